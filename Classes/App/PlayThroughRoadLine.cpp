/*
 * Cuts one line of a road file into words and turns them into a step. SplitRoadLine marks the
 * quoted words, and that mark later tells a caption or text from a path, a number or an option.
 * ReadRoadStep takes the words after the verb, removes the options, checks how many are left and
 * then fills the fields that verb uses. RoadStepName works from the same words, verb included.
 * When ReadRoadStep returns false the step may be partly filled, so the caller must drop it.
 */
#include "Classes/App/PlayThroughRoadLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace PlayThrough
{
namespace
{
constexpr const char* kTimeoutOption = "timeout=";
// A step waits at most this long: a road that stalls must end.
constexpr double kLongestTimeout = 600.0;
constexpr size_t kLongestStepName = 48;
const char* const kComparisons[] = {">=", "<=", "==", "!=", ">", "<"};
using Word = RoadWord;

bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    // strtod sets errno on overflow but does not clear it on success. "1e999" fails by errno,
    // "12px" because reading stops at the p, and "inf", which parses without an error, by
    // isfinite.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}
} // namespace

bool SplitRoadLine(const std::string& line, std::vector<RoadWord>& words, std::string& error)
{
    size_t i = 0;
    while (i < line.size())
    {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        // Tested where a word begins, so "a#b" stays one word.
        if (c == '#')
            return true;
        Word word;
        if (c == '"')
        {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                const char q = line[i++];
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                {
                    word.text += line[i++];
                    continue;
                }
                if (q == '"')
                {
                    closed = true;
                    break;
                }
                word.text += q;
            }
            if (!closed)
            {
                error = "a quoted text is not closed";
                return false;
            }
            // A closing quote must be followed by a blank or the line's end: "abc"def is refused,
            // and the error shows def.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            {
                error = "a quoted text runs into \"" + line.substr(i) + "\"";
                return false;
            }
        }
        else
        {
            // A quote inside a bare word is an ordinary character: a"b is one unquoted word.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.text += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool IsRoadName(const std::string& text, bool dashes)
{
    // The casts keep bytes above 127, as in UTF-8 text, from reaching the character tests as
    // negative values, for which their behaviour is undefined.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
        return false;
    return std::all_of(text.begin(), text.end(), [dashes](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (dashes && c == '-');
    });
}


std::string RoadStepName(std::vector<RoadWord> words)
{
    // Options say how a step is taken, not what it does.
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const Word& word) { return !word.quoted && word.text.rfind(kTimeoutOption, 0) == 0; }),
                words.end());
    std::string name;
    // At most three words count. The line tap Shop "Buy (2)!" gives "tap-shop-buy--2---" here and
    // "tap-shop-buy-2" once the runs of dashes are squeezed and the end is trimmed. Lines with the
    // same first three words get the same name.
    for (size_t i = 0; i < words.size() && i < 3; ++i)
    {
        for (char c : words[i].text)
        {
            const unsigned char u = static_cast<unsigned char>(c);
            name += std::isalnum(u) ? char(std::tolower(u)) : '-';
        }
        name += '-';
    }
    std::string squeezed;
    for (char c : name)
    {
        if (c != '-' || (!squeezed.empty() && squeezed.back() != '-'))
            squeezed += c;
    }
    while (!squeezed.empty() && squeezed.back() == '-')
        squeezed.pop_back();
    if (squeezed.size() > kLongestStepName)
        squeezed.resize(kLongestStepName);
    // The cut to 48 characters can land just after a dash, so the end is trimmed a second time.
    while (!squeezed.empty() && squeezed.back() == '-')
        squeezed.pop_back();
    return squeezed;
}

// What the verb takes after it; false with what is wrong.
bool ReadRoadStep(const std::string& verb, std::vector<RoadWord> args, RoadStep& step, std::string& error)
{
    // The options, wherever they stand after the verb.
    for (size_t i = 0; i < args.size();)
    {
        if (args[i].quoted || args[i].text.rfind(kTimeoutOption, 0) != 0)
        {
            ++i;
            continue;
        }
        double seconds = 0.0;
        if (!ReadNumber(args[i].text.substr(std::string(kTimeoutOption).size()), seconds) || seconds <= 0.0 ||
            seconds > kLongestTimeout)
        {
            error = "the timeout \"" + args[i].text + "\" is not a number of seconds above 0 and at most 600";
            return false;
        }
        step.timeoutSeconds = seconds;
        // The next word moves into this place, so i stays where it is. With the options gone, the
        // counts and positions below hold wherever an option stood. Of two timeouts the later one
        // wins.
        args.erase(args.begin() + std::ptrdiff_t(i));
    }
    // Must run before window and target, which read args[0] and args[1] without a check of their
    // own; the && and || of the calls below keep that order.
    const auto needs = [&](size_t least, size_t most, const char* form) {
        if (args.size() >= least && args.size() <= most)
            return true;
        error = "\"" + verb + "\" is written " + form;
        return false;
    };
    const auto window = [&]() {
        if (!args[0].quoted && IsRoadName(args[0].text, false))
        {
            step.window = args[0].text;
            return true;
        }
        error = "\"" + args[0].text + "\" is no window class name";
        return false;
    };
    const auto target = [&]() {
        step.target = args[1].text;
        step.byCaption = args[1].quoted;
        if (!step.target.empty())
            return true;
        error = "the widget is named by nothing";
        return false;
    };
    if (verb == "wait")
    {
        step.kind = StepKind::kWait;
        return needs(1, 1, "with a window: wait <Window>") && window();
    }
    if (verb == "gone")
    {
        step.kind = StepKind::kGone;
        // With one word the target stays empty, which stands for the window as a whole.
        return needs(1, 2, "gone <Window> [path or \"caption\"]") && window() && (args.size() == 1 || target());
    }
    if (verb == "tap")
    {
        step.kind = StepKind::kTap;
        return needs(2, 2, "tap <Window> <path or \"caption\">") && window() && target();
    }
    if (verb == "drag")
    {
        step.kind = StepKind::kDrag;
        if (!needs(4, 4, "drag <Window> <path or \"caption\"> <right> <down>") || !window() || !target())
            return false;
        double x = 0.0;
        double y = 0.0;
        // Negative numbers are accepted: -40 as the first one drags 40 pixels to the left.
        if (args[2].quoted || args[3].quoted || !ReadNumber(args[2].text, x) || !ReadNumber(args[3].text, y))
        {
            error = "a drag's distance is two numbers of pixels";
            return false;
        }
        step.dragX = float(x);
        step.dragY = float(y);
        return true;
    }
    if (verb == "type")
    {
        step.kind = StepKind::kType;
        if (!needs(3, 3, "type <Window> <path or \"caption\"> \"text\"") || !window() || !target())
            return false;
        if (!args[2].quoted)
        {
            error = "the text typed is quoted";
            return false;
        }
        // An empty quoted text is accepted here, unlike in an expect step.
        step.texts.push_back(args[2].text);
        return true;
    }
    if (verb == "expect")
    {
        step.kind = StepKind::kExpect;
        // size_t(-1) is the largest size there is, so the number of texts has no upper limit.
        if (!needs(2, size_t(-1), "expect <Window> \"text\" ...") || !window())
            return false;
        for (size_t i = 1; i < args.size(); ++i)
        {
            if (!args[i].quoted || args[i].text.empty())
            {
                error = "the texts expected are quoted and not empty: " + args[i].text;
                return false;
            }
            step.texts.push_back(args[i].text);
        }
        return true;
    }
    if (verb == "server")
    {
        step.kind = StepKind::kServer;
        if (!needs(3, 4, "server <path> [\"text counted\"] <comparison> <number>"))
            return false;
        // Four words mean that a counted text stands second and moves the rest by one: server
        // items "hat" >= 2 has its comparison at index 2, server gold >= 100 at index 1.
        const bool counted = args.size() == 4;
        // The test for an empty path comes before front() and back(), which are undefined on an
        // empty string.
        if (args[0].quoted || args[0].text.empty() || args[0].text.front() == '.' || args[0].text.back() == '.' ||
            !std::all_of(args[0].text.begin(), args[0].text.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }))
        {
            error = "\"" + args[0].text + "\" is no path into the player's state (names and numbers joined by dots)";
            return false;
        }
        step.path = args[0].text;
        if (counted)
        {
            if (!args[1].quoted)
            {
                error = "the text a list holds is quoted";
                return false;
            }
            step.counted = args[1].text;
        }
        const Word& comparison = args[counted ? 2 : 1];
        if (comparison.quoted || std::find(std::begin(kComparisons), std::end(kComparisons), comparison.text) ==
                                     std::end(kComparisons))
        {
            error = "\"" + comparison.text + "\" is no comparison (>= <= == != > <)";
            return false;
        }
        step.comparison = comparison.text;
        const Word& number = args[counted ? 3 : 2];
        if (number.quoted || !ReadNumber(number.text, step.number))
        {
            error = "\"" + number.text + "\" is no number";
            return false;
        }
        return true;
    }
    if (verb == "pause")
    {
        step.kind = StepKind::kPause;
        if (!needs(1, 1, "with seconds: pause <seconds>"))
            return false;
        if (args[0].quoted || !ReadNumber(args[0].text, step.pauseSeconds) || step.pauseSeconds <= 0.0 ||
            step.pauseSeconds > kLongestTimeout)
        {
            error = "a pause is a number of seconds above 0 and at most 600";
            return false;
        }
        // Keeps the timeout at least a second longer than the pause: pause 30 raises the default
        // 20 to 31, while pause 5 leaves it at 20. A shorter timeout written in the line is raised
        // too, so pause 10 timeout=3 ends up with 11.
        step.timeoutSeconds = std::max(step.timeoutSeconds, step.pauseSeconds + 1.0);
        return true;
    }
    error = "\"" + verb + "\" is no step (wait, gone, tap, drag, type, expect, server, pause, include)";
    return false;
}

} // namespace PlayThrough
