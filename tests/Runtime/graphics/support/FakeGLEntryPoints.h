#pragma once

#include <set>
#include <string>
#include <vector>

// Answers GL entry-point lookups from a list of names for its lifetime (the
// addresses it hands out must never be called), and records every name asked.
class FakeGLEntryPoints
{
public:
    explicit FakeGLEntryPoints(std::set<std::string> found);
    ~FakeGLEntryPoints();
    FakeGLEntryPoints(const FakeGLEntryPoints&) = delete;
    FakeGLEntryPoints& operator=(const FakeGLEntryPoints&) = delete;

    const std::vector<std::string>& Asked() const { return m_Asked; }
    bool WasAsked(const std::string& name) const;

private:
    static void* Lookup(const char* name);

    std::set<std::string> m_Found;
    std::vector<std::string> m_Asked;
};
