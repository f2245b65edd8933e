#pragma once

#include <string>
#include <vector>

// What the road runner finds wrong, and the list of faults that are open
// work. A fault is named by the check that found it, the window it is in,
// where in it (a widget's path; empty for the window itself), what is wrong
// and the step whose screen showed it.
namespace PlayThrough
{
// The check of the log ("log") and of a step that did not arrive ("step");
// the others are the probe's (PlayerEyeChecks.cs).
constexpr const char* kLogCheck = "log";
constexpr const char* kStepCheck = "step";

struct Fault
{
    std::string check;
    std::string window;
    std::string where;
    std::string text;
    // The step's name and its "<file>:<line>".
    std::string step;
    std::string origin;
};

// A probe's fault line ("check<TAB>window<TAB>where<TAB>text"); false for a
// line that is none.
bool ReadFaultLine(const std::string& line, Fault& fault);

// The log, as the engine's logging front hands it on: every error,
// assertion and exception, and every line that says an answer went unread
// ("has no receiver", "holds no ..."), since the last take. Any thread may
// log; the watch keeps its lines under its own lock.
void StartLogWatch();
std::vector<std::string> TakeLoggedFaults();
// The game's requests and answers logged since the last take, in order:
// "Request <name>: <what it sends>", "Answer <name>: <text>", a line each
// (a packed answer's size line and where a request goes left out).
std::vector<std::string> TakeLoggedTraffic();
// Whether a log line of the type is one of the above.
bool IsLoggedFault(int logType, const std::string& message);

// One line of tests/roads/known-faults.txt:
//   road | check | window | where | fault text | issue | reason
// road: the road's name (several separated by commas), with a ? after it
// for a fault the road shows only at times (on a screen that passes in a
// moment: a road that does not show it is no sign that it is mended);
// window: the class or *; where: the step's name or the widget's path, *
// standing for any run of characters; fault text: a part of the fault's
// text, * likewise.
struct KnownFault
{
    std::vector<std::string> roads;
    // The roads that show it only at times.
    std::vector<std::string> atTimes;
    std::string check;
    std::string window;
    std::string where;
    std::string pattern;
    std::string issue;
    std::string reason;
    // "<file>:<line>".
    std::string origin;
    bool seen = false;
};

class KnownFaults
{
public:
    // False with "<file>:<line>: what is wrong"; a missing file is an empty list.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& file, const std::string& text, std::string& error);

    // The line that lists the fault for the road (marked seen); null when none does.
    const KnownFault* Match(const std::string& road, const Fault& fault);
    // The road's lines no fault matched, but those it shows only at times.
    std::vector<const KnownFault*> Unseen(const std::string& road) const;
    size_t Count() const { return m_Lines.size(); }

private:
    std::vector<KnownFault> m_Lines;
};

// Whether the text matches the pattern, * standing for any run of characters.
bool GlobMatches(const std::string& pattern, const std::string& text);
} // namespace PlayThrough
