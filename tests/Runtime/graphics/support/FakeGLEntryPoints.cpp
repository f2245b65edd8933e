/*
 * Installs a static lookup for the object's lifetime; it finds the object through s_Current, logs
 * each name and answers a marker address or null. Only one instance may live at a time.
 */
#include "tests/Runtime/graphics/support/FakeGLEntryPoints.h"

#include "Runtime/graphics/gles/GLESEntryPoints.h"

#include <algorithm>
#include <utility>

namespace
{
FakeGLEntryPoints* s_Current = nullptr;
// Stands for every function found; it is only compared with null.
char s_FoundMarker;
} // namespace

FakeGLEntryPoints::FakeGLEntryPoints(std::set<std::string> found) : m_Found(std::move(found))
{
    s_Current = this;
    SetGLEntryPointLookup(&Lookup);
}

FakeGLEntryPoints::~FakeGLEntryPoints()
{
    // Unhooked first, so that Lookup is not installed while s_Current is null.
    SetGLEntryPointLookup(nullptr);
    s_Current = nullptr;
}

bool FakeGLEntryPoints::WasAsked(const std::string& name) const
{
    return std::find(m_Asked.begin(), m_Asked.end(), name) != m_Asked.end();
}

void* FakeGLEntryPoints::Lookup(const char* name)
{
    s_Current->m_Asked.push_back(name);
    return s_Current->m_Found.count(name) != 0 ? &s_FoundMarker : nullptr;
}
