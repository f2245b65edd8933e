#include "Classes/App/PlayThroughProbe.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"

namespace PlayThrough
{
namespace
{
constexpr const char* kProbeClass = "RoadProbe";
constexpr const char* kProbeMethod = "Ask";
} // namespace

std::string AskProbe(const std::string& question)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return "error\tthe managed runtime is not running";
    ScriptingClassPtr probe = manager->GetScriptingClass("", kProbeClass);
    if (probe == nullptr)
        return "error\tno assembly of the Managed folder has the class RoadProbe (NexilRoads.dll is not loaded)";
    ScriptingInvocation invocation(probe, kProbeMethod);
    // The probe answers its own exceptions; one that escapes is the answer,
    // not a line of the game's log.
    invocation.logException = false;
    invocation.AddString(question.c_str());
    MonoException* exception = nullptr;
    MonoObject* answer = invocation.Invoke(&exception);
    if (exception != nullptr)
        return "error\tthe probe threw on \"" + question + "\"";
    if (answer == nullptr)
        return "error\tthe probe gave no answer to \"" + question + "\"";
    return ScriptingStringToStdString(reinterpret_cast<MonoString*>(answer));
}

std::string AnswerWord(const std::string& answer)
{
    const size_t end = answer.find_first_of("\t\n");
    return answer.substr(0, end);
}

std::string AnswerRest(const std::string& answer)
{
    const size_t tab = answer.find('\t');
    const size_t line = answer.find('\n');
    if (tab == std::string::npos || (line != std::string::npos && line < tab))
        return {};
    return answer.substr(tab + 1, line == std::string::npos ? std::string::npos : line - tab - 1);
}
} // namespace PlayThrough
