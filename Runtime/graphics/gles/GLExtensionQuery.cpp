/*
 * Answers whether the current GL context lists an extension, from one kept copy of its extension
 * string. The first successful query fills the copy and later ones search it without calling GL,
 * so after a context change ForgetGLExtensionString must run first, or the old context's list
 * still answers.
 */
#include "Runtime/graphics/gles/GLExtensionQuery.h"

#include "Runtime/graphics/gles/GLESCallTable.h"

#include <cstring>
#include <string>

namespace
{
// The current context's extension string once fetched; main thread only.
std::string s_Extensions;
bool s_Fetched = false;
} // namespace

bool ExtensionListContains(const char* extensions, const char* name)
{
    if (extensions == nullptr || name == nullptr || name[0] == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    const char* search = extensions;
    while (const char* found = std::strstr(search, name))
    {
        const bool startsWord = found == extensions || found[-1] == ' ';
        const char end = found[length];
        if (startsWord && (end == ' ' || end == '\0'))
            return true;
        // Skipping the whole hit loses nothing: name holds no space, so a whole word can only
        // start beyond it. Looking for "ab" in "abc ab", the hit at 0 ends in 'c', the search
        // resumes at 2, and the hit at 4 matches.
        search = found + length;
    }
    return false;
}

bool QueryGLExtension(const char* name)
{
    if (!s_Fetched)
    {
        const GLubyte* text = GLES().GetString(GL_EXTENSIONS);
        if (text == nullptr)
            return false;
        s_Extensions = reinterpret_cast<const char*>(text);
        s_Fetched = true;
    }
    return ExtensionListContains(s_Extensions.c_str(), name);
}

const char* GetCachedGLExtensionString()
{
    return s_Fetched ? s_Extensions.c_str() : nullptr;
}

void ForgetGLExtensionString()
{
    s_Extensions.clear();
    s_Fetched = false;
}
