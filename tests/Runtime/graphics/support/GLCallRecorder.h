#pragma once

#include "Runtime/graphics/gles/GLESCallTable.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

// Puts a table in front of the active GL call table for its lifetime: every
// call is recorded as text ("FrontFace(2304)") and then forwarded, and chosen
// strings and integer queries can be answered with fakes instead of the
// driver. One recorder at a time; main thread.
class GLCallRecorder
{
public:
    GLCallRecorder();
    ~GLCallRecorder();
    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    // Every call since the recorder was made (or cleared), in order.
    std::vector<std::string> Calls() const;
    // The calls of one function, by its name without "gl".
    std::vector<std::string> CallsOf(const std::string& function) const;
    int Count(const std::string& function) const;
    void Clear();

    // glGetString(name) answers value (or null) from now on.
    void FakeString(GLenum name, const std::string& value);
    void FakeNullString(GLenum name);
    // glGetIntegerv(name) writes value; WritesNothing leaves the caller's value.
    void FakeInteger(GLenum name, int value);
    void FakeIntegerWritesNothing(GLenum name);

    // What the recording table's functions use.
    static GLCallRecorder* Current();
    void Record(std::string call);
    // The table calls go on to: the one active before, with the fakes in front.
    const GLESCallTable& Forward() const { return m_Forward; }
    const GLESCallTable& Previous() const { return m_Previous; }
    // False when the string is not faked; value is null for a faked null.
    bool FakedString(GLenum name, const char*& value) const;
    // False when the query is not faked; writes is false for a query that writes nothing.
    bool FakedInteger(GLenum name, int& value, bool& writes) const;

private:
    GLESCallTable m_Previous;
    GLESCallTable m_Forward;
    std::vector<std::string> m_Calls;
    std::map<GLenum, std::string> m_Strings;
    std::set<GLenum> m_NullStrings;
    std::map<GLenum, int> m_Integers;
    std::map<GLenum, bool> m_Writes;
};

// The text a recorded call has: the function's name without "gl" and its
// arguments in decimal ("FrontFace(2304)"), floats as %g, pointers as "ptr".
std::string FormatGLArgument(long long value);
std::string FormatGLArgument(double value);
std::string FormatGLArgument(const void* value);

template <typename T> std::string FormatGLArgumentOf(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return FormatGLArgument(static_cast<const void*>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return FormatGLArgument(static_cast<double>(value));
    else
        return FormatGLArgument(static_cast<long long>(value));
}

template <typename... Arguments> std::string GLCall(const char* function, Arguments... arguments)
{
    std::string text = std::string(function) + "(";
    bool first = true;
    ((text += (first ? "" : ", ") + FormatGLArgumentOf(arguments), first = false), ...);
    return text + ")";
}
