/*
 * Puts the road runner's questions to a managed class as tab-separated text and reads its answers
 * back. A step becomes a question through ArrivalQuestion, AskProbe carries it over, and the small
 * readers pick out a word, a place or a list of faults. The checks keep no state here:
 * ReadCheckAnswer fills a CheckMemory that the caller hands to the next CheckQuestion.
 */
#include "Classes/App/PlayThroughProbe.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace PlayThrough
{
namespace
{
constexpr const char* kProbeClass = "RoadProbe";
constexpr const char* kProbeMethod = "Ask";
} // namespace

// Each failure comes back as "error" and a reason in the form of an ordinary answer, so a caller
// tells them apart by the first word.
std::string AskProbe(const std::string& question)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return "error\tthe managed runtime is not running";
    // The class is looked up in the global namespace, hence the empty name.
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

// An answer with no tab or line break is returned whole, since substr takes npos as "to the end".
std::string AnswerWord(const std::string& answer)
{
    const size_t end = answer.find_first_of("\t\n");
    return answer.substr(0, end);
}

std::string AnswerRest(const std::string& answer)
{
    const size_t tab = answer.find('\t');
    const size_t line = answer.find('\n');
    // A tab on a later line does not count: "yes\nfault\tx" has no rest, while "no\twhy" gives
    // "why".
    if (tab == std::string::npos || (line != std::string::npos && line < tab))
        return {};
    return answer.substr(tab + 1, line == std::string::npos ? std::string::npos : line - tab - 1);
}
std::string ArrivalQuestion(const RoadStep& step, const std::string& stateFile)
{
    // The prefix tells the probe whether to look the target up by its caption or by its path.
    const std::string target = (step.byCaption ? "caption:" : "path:") + step.target;
    switch (step.kind)
    {
    case StepKind::kWait:
        return "open\t" + step.window;
    case StepKind::kGone:
        // Without a target the question is about the window itself, with one about that widget in
        // it.
        return "closed\t" + step.window + (step.target.empty() ? "" : "\t" + target);
    case StepKind::kTap:
    case StepKind::kType:
        return "place\t" + step.window + "\ttap\t" + target;
    case StepKind::kDrag:
        return "place\t" + step.window + "\tdrag\t" + target;
    case StepKind::kExpect:
    {
        std::string question = "texts\t" + step.window;
        for (const std::string& text : step.texts)
            question += "\t" + text;
        return question;
    }
    case StepKind::kServer:
    {
        char number[64];
        // Seventeen significant digits carry a double through text and back unchanged.
        std::snprintf(number, sizeof number, "%.17g", step.number);
        return "server\t" + stateFile + "\t" + step.path + "\t" + step.counted + "\t" + step.comparison + "\t" + number;
    }
    case StepKind::kPause:
        break;
    }
    return {};
}

// "yes\t120.5\t40\tpath" gives x 120.5 and y 40; the path is not read. On false x may already have
// been written, so use neither.
bool ReadPlace(const std::string& answer, float& x, float& y)
{
    std::istringstream place(answer);
    std::string yes;
    std::string left;
    std::string down;
    if (!std::getline(place, yes, '\t') || yes != "yes" || !std::getline(place, left, '\t') ||
        !std::getline(place, down, '\t'))
        return false;
    char* end = nullptr;
    x = std::strtof(left.c_str(), &end);
    // strtof leaves end at the start when it finds no number, which tells a bad field from a real
    // 0.
    if (end == left.c_str())
        return false;
    y = std::strtof(down.c_str(), &end);
    return end != down.c_str();
}

// The remembered fields go back in the order windows, tip, since, the same order in which the
// answer's first line returns them.
std::string CheckQuestion(bool acted, const CheckMemory& last, bool seen)
{
    return "check\t" + std::string(acted ? "1" : "0") + "\t" + last.windows + "\t" + last.tip + "\t" + last.tipSince +
           (seen ? "\tseen" : "");
}

// Found faults and labels are appended, so lists from earlier steps are kept. When the first line
// is refused, nothing is written.
bool ReadCheckAnswer(const std::string& answer, CheckMemory& now, std::vector<Fault>& faults,
                     std::vector<std::string>* seen)
{
    std::istringstream lines(answer);
    std::string head;
    std::getline(lines, head);
    std::vector<std::string> fields;
    std::istringstream words(head);
    for (std::string field; std::getline(words, field, '\t');)
        fields.push_back(field);
    // A last field left empty is no field to getline.
    while (fields.size() < 5 && !fields.empty() && fields[0] == "ok")
        fields.emplace_back();
    // "ok\t0\tMain\t\t" reads as four fields and is filled up to five above, so no tip is a valid
    // answer. The second field is not used; the fault lines below speak for themselves.
    if (fields.size() != 5 || fields[0] != "ok")
        return false;
    now.windows = fields[2];
    now.tip = fields[3];
    now.tipSince = fields[4];
    static const std::string kSeen = "seen\t";
    for (std::string line; std::getline(lines, line);)
    {
        Fault fault;
        // Label lines are recognised even when seen is null, and then skipped. A line that is
        // neither a label nor a fault is passed over without failing the answer.
        if (line.rfind(kSeen, 0) == 0)
        {
            if (seen != nullptr)
                seen->push_back(line.substr(kSeen.size()));
        }
        else if (ReadFaultLine(line, fault))
        {
            faults.push_back(fault);
        }
    }
    return true;
}
} // namespace PlayThrough
