#include "Runtime/Mono/ScriptingExceptionLog.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char kFrameStart[] = "(at ";
constexpr size_t kFrameStartLength = sizeof(kFrameStart) - 1;

// The file and line of the frame whose "(at " starts at position; false when
// the frame has no ":".
bool ReadFrame(const std::string& trace, size_t position, std::string& file, int& line)
{
    const size_t fileStart = position + kFrameStartLength;
    const size_t colon = trace.find(':', fileStart);
    if (colon == std::string::npos)
        return false;
    file = trace.substr(fileStart, colon - fileStart);
    std::replace(file.begin(), file.end(), '\\', '/');
    line = std::atoi(trace.c_str() + colon + 1);
    return true;
}

bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// Used when the engine's managed helper is not available: the class and message of the exception.
void ReadExceptionDirectly(MonoObject* exception, ScriptingExceptionStrings& out)
{
    MonoClass* klass = mono_object_get_class(exception);
    MonoProperty* messageProperty = nullptr;
    for (MonoClass* current = klass; current != nullptr && messageProperty == nullptr;
         current = mono_class_get_parent(current))
        messageProperty = mono_class_get_property_from_name(current, "Message");
    std::string message = mono_class_get_name(klass);
    if (messageProperty != nullptr)
    {
        MonoObject* secondException = nullptr;
        MonoObject* text = mono_property_get_value(messageProperty, exception, nullptr, &secondException);
        if (secondException == nullptr && text != nullptr)
            message += ": " + ScriptingStringToStdString(reinterpret_cast<MonoString*>(text));
    }
    out.message = message;
}
} // namespace

void ParseStackTraceLocation(const std::string& trace, int& line, std::string& file)
{
    file.clear();
    size_t position = trace.find(kFrameStart);
    if (position == std::string::npos)
        return;
    std::string firstFile;
    int firstLine = line;
    if (!ReadFrame(trace, position, firstFile, firstLine))
        return;
    file = firstFile;
    line = firstLine;

    const std::string currentDirectory = GetCurrentDirectory();
    const bool insideProject = !currentDirectory.empty() && file.compare(0, currentDirectory.size(), currentDirectory) == 0;
    if (insideProject || !IsAbsolutePath(file))
        return;

    // An absolute path outside the project (a library's source): show the
    // first frame that names a project-relative file instead.
    while ((position = trace.find(kFrameStart, position + kFrameStartLength)) != std::string::npos)
    {
        std::string frameFile;
        int frameLine = 0;
        if (!ReadFrame(trace, position, frameFile, frameLine))
            break;
        if (!IsAbsolutePath(frameFile))
        {
            file = frameFile;
            line = frameLine;
            return;
        }
    }
}

namespace
{
// The engine's update loop calls the scripts' updates from managed code; its
// frames are plumbing, as the native entry below them is, and the trace
// reads as it did when the engine entered each update itself.
void DropUpdateLoopFrames(std::string& trace)
{
    static constexpr const char* kLoopFrame = "NexilEngine.ScriptUpdatePass";
    std::string kept;
    size_t start = 0;
    while (start < trace.size())
    {
        size_t end = trace.find('\n', start);
        end = end == std::string::npos ? trace.size() : end + 1;
        if (trace.compare(start, std::strlen(kLoopFrame), kLoopFrame) != 0)
            kept.append(trace, start, end - start);
        start = end;
    }
    trace.swap(kept);
}
} // namespace

void ExtractScriptingExceptionStrings(MonoObject* exception, ScriptingExceptionStrings& out)
{
    out = ScriptingExceptionStrings();
    if (exception == nullptr)
        return;
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* extract =
        manager != nullptr ? manager->GetCommonClasses().stackTraceUtility_ExtractStringFromExceptionInternal : nullptr;
    if (extract == nullptr)
    {
        ReadExceptionDirectly(exception, out);
        return;
    }

    // The out strings live on this stack, which the collector scans.
    MonoString* message = nullptr;
    MonoString* stackTrace = nullptr;
    void* arguments[] = {exception, &message, &stackTrace};
    MonoObject* secondException = nullptr;
    mono_runtime_invoke(extract->method, nullptr, arguments, &secondException);
    if (secondException != nullptr)
    {
        std::string text = "Couldn't extract exception string from exception (another exception of class '";
        text += mono_class_get_name(mono_object_get_class(secondException));
        text += "' was thrown while processing the stack trace)";
        ErrorString(text.c_str());
        return;
    }
    out.message = ScriptingStringToStdString(message);
    out.rawStackTrace = ScriptingStringToStdString(stackTrace);
    if (!out.rawStackTrace.empty())
    {
        out.processedStackTrace = out.rawStackTrace;
        PostprocessStackTrace(out.rawStackTrace.c_str(), out.processedStackTrace);
        DropUpdateLoopFrames(out.processedStackTrace);
        ParseStackTraceLocation(out.processedStackTrace, out.line, out.file);
    }
}

void LogScriptingException(MonoObject* exception, int contextInstanceID, const char* prefix)
{
    ScriptingExceptionStrings strings;
    ExtractScriptingExceptionStrings(exception, strings);
    std::string message = prefix != nullptr ? prefix : "";
    message += strings.message;
    // The log core has no separate trace argument: the processed trace follows the message.
    if (!strings.processedStackTrace.empty())
    {
        message += '\n';
        message += strings.processedStackTrace;
    }
    LogString(message.c_str(), 0, strings.file.c_str(), strings.line, kLogModeScriptingException, contextInstanceID, 0);
}
