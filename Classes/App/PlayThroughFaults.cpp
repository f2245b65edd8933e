/*
 * Collects what goes wrong on a road and sorts out which of it is already listed. A log handler
 * files each line of interest into one of two lists, faults or traffic, which share one mutex
 * because any thread may log; the take functions empty a list by swapping it out. StartLogWatch
 * has to run before there is anything to take. Known faults are parsed into a list with its own
 * marks: Match sets them as faults come in, so Unseen means something only after the road's faults
 * have been matched. That list has no lock.
 */
#include "Classes/App/PlayThroughFaults.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace PlayThrough
{
namespace
{
// A logged fault is cut to this many characters (its first line).
constexpr size_t kLongestLoggedFault = 400;
// Texts of the game's refusals of an answer it could not read.
const char* const kUnreadAnswerTexts[] = {"has no receiver", "holds no "};

// The game's lines of its requests to the server and their answers.
const char* const kTrafficPrefixes[] = {"Request ", "Answer "};
// Lines of the traffic that carry no request or answer of their own: where
// a request goes, and a packed answer's size before its text.
const char* const kTrafficNoise[] = {"Request to "};
// Looked for only at the end of lines that begin with "Answer ": "Answer Foo: 512 bytes" is
// dropped, "Request Foo: 512 bytes" is kept.
constexpr const char* kAnswerSizeEnd = " bytes";

struct LogWatch
{
    // Guards lines and traffic: the log reaches the watch from any thread.
    std::mutex lock;
    std::vector<std::string> lines;
    std::vector<std::string> traffic;
    // Stays true once the handler is added, so that a second start clears the lists without adding
    // the handler again, which would file every line twice.
    bool started = false;
};

// Both prefixes must stand at the very start of the message; the same words further in do not make
// it traffic.
bool IsTraffic(const std::string& message)
{
    const bool traffic = std::any_of(std::begin(kTrafficPrefixes), std::end(kTrafficPrefixes),
                                     [&](const char* prefix) { return message.rfind(prefix, 0) == 0; });
    if (!traffic)
        return false;
    if (std::any_of(std::begin(kTrafficNoise), std::end(kTrafficNoise),
                    [&](const char* prefix) { return message.rfind(prefix, 0) == 0; }))
        return false;
    const size_t end = std::strlen(kAnswerSizeEnd);
    // The size test comes first: for a shorter message, size() - end would wrap around and compare
    // would throw.
    return !(message.rfind("Answer ", 0) == 0 && message.size() > end &&
             message.compare(message.size() - end, end, kAnswerSizeEnd) == 0);
}

// Built on first use, which the language makes safe for whichever thread gets here first.
LogWatch& Watch()
{
    static LogWatch s_Watch;
    return s_Watch;
}

// Runs on the thread that logs. A line taken as traffic returns before the fault test, whatever
// its type, so no line lands in both lists.
void OnLog(LogType type, const char* format, va_list args)
{
    char text[2048];
    va_list copy;
    // vsnprintf uses up the list it is given, so it gets a copy and the caller's args stay usable.
    va_copy(copy, args);
    std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    std::string message(text);
    // Only the first line is kept, so a stack trace below the message is dropped and each entry
    // stays one line.
    const size_t end = message.find_first_of("\r\n");
    if (end != std::string::npos)
        message.resize(end);
    if (IsTraffic(message))
    {
        if (message.size() > kLongestLoggedFault)
            message.resize(kLongestLoggedFault);
        LogWatch& watch = Watch();
        std::lock_guard<std::mutex> guard(watch.lock);
        watch.traffic.push_back(message);
        return;
    }
    if (!IsLoggedFault(type, message))
        return;
    if (message.size() > kLongestLoggedFault)
        message.resize(kLongestLoggedFault);
    // Indexed by the type's value, so the order must follow the LogType enum, with
    // kLogTypeException last; a value outside it is named "log".
    static const char* const kTypeNames[] = {"error", "assertion", "warning", "log", "exception"};
    const char* typeName = type >= 0 && type <= kLogTypeException ? kTypeNames[type] : "log";
    LogWatch& watch = Watch();
    std::lock_guard<std::mutex> guard(watch.lock);
    watch.lines.push_back(std::string(typeName) + ": " + message);
}

// Strips the \r too, so a list saved with Windows line ends parses the same.
std::string TrimLine(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> SplitLine(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline yields no field after a closing separator, so it is added here: "a|b|" gives three
    // parts, the last empty. An empty line gives none.
    if (!line.empty() && line.back() == separator)
        parts.emplace_back();
    return parts;
}
} // namespace

// Needs exactly four fields, so a text that holds a tab is refused. The fault is untouched on
// false; step and origin are left to the caller on true.
bool ReadFaultLine(const std::string& line, Fault& fault)
{
    const std::vector<std::string> parts = SplitLine(line, '\t');
    if (parts.size() != 4 || parts[0].empty())
        return false;
    fault.check = parts[0];
    fault.window = parts[1];
    fault.where = parts[2];
    fault.text = parts[3];
    return true;
}

// Warnings and plain log lines count only by their text, found anywhere in the message.
bool IsLoggedFault(int logType, const std::string& message)
{
    if (logType == kLogTypeError || logType == kLogTypeAssert || logType == kLogTypeException)
        return true;
    return std::any_of(std::begin(kUnreadAnswerTexts), std::end(kUnreadAnswerTexts),
                       [&](const char* text) { return message.find(text) != std::string::npos; });
}

void StartLogWatch()
{
    LogWatch& watch = Watch();
    {
        std::lock_guard<std::mutex> guard(watch.lock);
        watch.lines.clear();
        watch.traffic.clear();
        if (watch.started)
            return;
        watch.started = true;
    }
    // Added outside the lock: OnLog takes the same mutex, which is not recursive, so a line logged
    // on this thread meanwhile would deadlock.
    AddLogHandler(OnLog);
}

std::vector<std::string> TakeLoggedFaults()
{
    LogWatch& watch = Watch();
    std::lock_guard<std::mutex> guard(watch.lock);
    std::vector<std::string> taken;
    // The swap empties the list under the lock, so a line logged during a take is neither lost nor
    // returned twice.
    taken.swap(watch.lines);
    return taken;
}

std::vector<std::string> TakeLoggedTraffic()
{
    LogWatch& watch = Watch();
    std::lock_guard<std::mutex> guard(watch.lock);
    std::vector<std::string> taken;
    taken.swap(watch.traffic);
    return taken;
}

// The whole text must match. With "a*c" on "abcc", the star first takes "b", the c matches too
// early, and the star then grows to "bc" so that the last c ends both.
bool GlobMatches(const std::string& pattern, const std::string& text)
{
    // Iterative wildcard match: the last * seen takes one more character on a mismatch.
    size_t p = 0;
    size_t t = 0;
    size_t star = std::string::npos;
    size_t resume = 0;
    while (t < text.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            resume = t;
        }
        else if (p < pattern.size() && pattern[p] == text[t])
        {
            ++p;
            ++t;
        }
        else if (star != std::string::npos)
        {
            // Only the last star needs another try: anything an earlier one could take, the later
            // one can take as well.
            p = star + 1;
            t = ++resume;
        }
        else
        {
            return false;
        }
    }
    // Stars left over match nothing, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool KnownFaults::Load(const std::string& path, std::string& error)
{
    m_Lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return true;
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(path, text.str(), error);
}

// Stops at the first bad line, with the lines before it already in the list. Numbers count blank
// and # lines too, so they agree with an editor's.
bool KnownFaults::Parse(const std::string& file, const std::string& text, std::string& error)
{
    m_Lines.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const std::string trimmed = TrimLine(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const std::string where = file + ":" + std::to_string(number);
        std::vector<std::string> parts = SplitLine(line, '|');
        // A | inside the fault text would make an eighth part; a * can stand in its place.
        if (parts.size() != 7)
        {
            error = where + ": a known fault is seven parts separated by |: road | check | window | where | fault "
                            "text | issue | reason";
            return false;
        }
        for (std::string& part : parts)
            part = TrimLine(part);
        KnownFault known;
        for (const std::string& named : SplitLine(parts[0], ','))
        {
            std::string road = TrimLine(named);
            // "town, arena?" gives the roads town and arena, with arena also in atTimes.
            const bool atTimes = !road.empty() && road.back() == '?';
            if (atTimes)
                road = TrimLine(road.substr(0, road.size() - 1));
            if (road.empty())
                continue;
            known.roads.push_back(road);
            if (atTimes)
                known.atTimes.push_back(road);
        }
        known.check = parts[1];
        known.window = parts[2];
        known.where = parts[3];
        known.pattern = parts[4];
        known.issue = parts[5];
        known.reason = parts[6];
        known.origin = where;
        // No part may be left empty: a line for any window or place has to say * there. The issue
        // is digits only.
        if (known.roads.empty() || known.check.empty() || known.window.empty() || known.where.empty() ||
            known.pattern.empty() || known.reason.empty() || known.issue.empty() ||
            !std::all_of(known.issue.begin(), known.issue.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            error = where + ": a known fault names its road, check, window, where, fault text, reason and the number "
                            "of the issue that mends it";
            return false;
        }
        m_Lines.push_back(known);
    }
    return true;
}

// The first fitting line in file order wins and is the only one marked, so a broad line above a
// narrow one leaves the narrow one unseen. The pointer holds until the next Load or Parse.
const KnownFault* KnownFaults::Match(const std::string& road, const Fault& fault)
{
    for (KnownFault& known : m_Lines)
    {
        if (std::find(known.roads.begin(), known.roads.end(), road) == known.roads.end() || known.check != fault.check)
            continue;
        if (known.window != "*" && known.window != fault.window)
            continue;
        // The pattern may name either the widget's path or the step, so both are tried.
        if (!GlobMatches(known.where, fault.where) && !GlobMatches(known.where, fault.step))
            continue;
        if (!GlobMatches("*" + known.pattern + "*", fault.text))
            continue;
        known.seen = true;
        return &known;
    }
    return nullptr;
}

// The mark belongs to the line, not to a road: a line listing two roads counts as seen for both
// once either has matched it.
std::vector<const KnownFault*> KnownFaults::Unseen(const std::string& road) const
{
    std::vector<const KnownFault*> unseen;
    for (const KnownFault& known : m_Lines)
    {
        if (!known.seen && std::find(known.roads.begin(), known.roads.end(), road) != known.roads.end() &&
            std::find(known.atTimes.begin(), known.atTimes.end(), road) == known.atTimes.end())
            unseen.push_back(&known);
    }
    return unseen;
}
} // namespace PlayThrough
