/*
 * Swaps the active GL call table for one whose functions log their call as text and pass it on.
 * The generated functions are plain function pointers, so they find the recorder through
 * s_Current. Calls go on to m_Forward, the earlier table with two query functions replaced; these
 * answer from the fakes or fall back to m_Previous.
 */
#include "tests/Runtime/graphics/support/GLCallRecorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
GLCallRecorder* s_Current = nullptr;

// Splices a parenthesised argument list after a leading argument.
#define NEXIL_TRAILING_ARGUMENTS(...) __VA_OPT__(, ) __VA_ARGS__

// Expands to one function per table entry. The call is logged before it is forwarded, and the
// forwarded result is returned to the caller.
#define NEXIL_GLES_RECORDING_CALL(result, name, parameters, arguments)                                              \
    result GL_APIENTRY Record##name parameters                                                                      \
    {                                                                                                               \
        GLCallRecorder* recorder = GLCallRecorder::Current();                                                       \
        recorder->Record(GLCall(#name NEXIL_TRAILING_ARGUMENTS arguments));                                          \
        return recorder->Forward().name arguments;                                                                  \
    }
NEXIL_GLES_CALLS(NEXIL_GLES_RECORDING_CALL)
#undef NEXIL_GLES_RECORDING_CALL

const GLubyte* GL_APIENTRY FakeAwareGetString(GLenum name)
{
    GLCallRecorder* recorder = GLCallRecorder::Current();
    const char* value = nullptr;
    if (recorder->FakedString(name, value))
        return reinterpret_cast<const GLubyte*>(value);
    return recorder->Previous().GetString(name);
}

// A query faked to write nothing returns with *data untouched, and the driver is not asked either.
void GL_APIENTRY FakeAwareGetIntegerv(GLenum name, GLint* data)
{
    GLCallRecorder* recorder = GLCallRecorder::Current();
    int value = 0;
    bool writes = false;
    if (!recorder->FakedInteger(name, value, writes))
    {
        recorder->Previous().GetIntegerv(name, data);
        return;
    }
    if (writes)
        *data = value;
}
} // namespace

// Both copies must be taken before SetGLESCalls; copied later, they would hold the recording
// functions, which would then forward to themselves.
GLCallRecorder::GLCallRecorder() : m_Previous(GLES()), m_Forward(GLES())
{
    s_Current = this;
    m_Forward.GetString = &FakeAwareGetString;
    m_Forward.GetIntegerv = &FakeAwareGetIntegerv;
    GLESCallTable recording;
#define NEXIL_GLES_RECORDING_ENTRY(result, name, parameters, arguments) recording.name = &Record##name;
    NEXIL_GLES_CALLS(NEXIL_GLES_RECORDING_ENTRY)
#undef NEXIL_GLES_RECORDING_ENTRY
    SetGLESCalls(recording);
}

GLCallRecorder::~GLCallRecorder()
{
    SetGLESCalls(m_Previous);
    s_Current = nullptr;
}

GLCallRecorder* GLCallRecorder::Current()
{
    return s_Current;
}

std::vector<std::string> GLCallRecorder::Calls() const
{
    return m_Calls;
}

std::vector<std::string> GLCallRecorder::CallsOf(const std::string& function) const
{
    std::vector<std::string> calls;
    // The parenthesis makes the match exact: "Enable(" does not match a call to
    // EnableVertexAttribArray.
    const std::string prefix = function + "(";
    for (const std::string& call : m_Calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            calls.push_back(call);
    return calls;
}

int GLCallRecorder::Count(const std::string& function) const
{
    return static_cast<int>(CallsOf(function).size());
}

void GLCallRecorder::Clear()
{
    m_Calls.clear();
}

void GLCallRecorder::FakeString(GLenum name, const std::string& value)
{
    // FakedString looks at the null set first, so a name left there would hide the new value.
    m_NullStrings.erase(name);
    m_Strings[name] = value;
}

void GLCallRecorder::FakeNullString(GLenum name)
{
    m_Strings.erase(name);
    m_NullStrings.insert(name);
}

void GLCallRecorder::FakeInteger(GLenum name, int value)
{
    m_Integers[name] = value;
    m_Writes[name] = true;
}

void GLCallRecorder::FakeIntegerWritesNothing(GLenum name)
{
    // The 0 is never written to the caller; the entry just marks the query as faked.
    m_Integers[name] = 0;
    m_Writes[name] = false;
}

void GLCallRecorder::Record(std::string call)
{
    m_Calls.push_back(std::move(call));
}

bool GLCallRecorder::FakedString(GLenum name, const char*& value) const
{
    if (m_NullStrings.count(name) != 0)
    {
        value = nullptr;
        return true;
    }
    auto it = m_Strings.find(name);
    if (it == m_Strings.end())
        return false;
    // Points into m_Strings, so it is valid until this name is faked again or the recorder is
    // destroyed.
    value = it->second.c_str();
    return true;
}

bool GLCallRecorder::FakedInteger(GLenum name, int& value, bool& writes) const
{
    auto it = m_Integers.find(name);
    if (it == m_Integers.end())
        return false;
    value = it->second;
    // at() cannot throw here, because both fakes fill the two maps together.
    writes = m_Writes.at(name);
    return true;
}

std::string FormatGLArgument(long long value)
{
    return std::to_string(value);
}

std::string FormatGLArgument(double value)
{
    char text[32];
    // %g keeps six significant digits, so 0.25 stays "0.25" and 1.0 becomes "1".
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string FormatGLArgument(const void* value)
{
    return value != nullptr ? "ptr" : "null";
}
