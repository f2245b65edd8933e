/*
 * Implements a named object's construction and its name setter, which compares the text before
 * assigning.
 */
#include "Runtime/objects/NamedObject.h"

#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>

NamedObject::NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

NamedObject::~NamedObject() = default;

void NamedObject::SetName(const char* name)
{
    // strcmp reads both strings, so name must not be null.
    if (std::strcmp(m_Name.c_str(), name) == 0)
        return;
    m_Name.assign(name, GetMemoryLabel());
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
