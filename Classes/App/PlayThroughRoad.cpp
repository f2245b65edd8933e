#include "Classes/App/PlayThroughRoad.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace PlayThrough
{
namespace
{
constexpr const char* kTitleKey = "road:";
constexpr const char* kStartKey = "start:";
constexpr const char* kIncludeOnlyWord = "include-only";
constexpr const char* kTimeoutOption = "timeout=";
// A step waits at most this long: a road that stalls must end.
constexpr double kLongestTimeout = 600.0;
constexpr size_t kLongestStepName = 48;
// Roads taken in by roads taken in by ...: a loop stops here at the latest.
constexpr size_t kDeepestInclude = 16;
const char* const kComparisons[] = {">=", "<=", "==", "!=", ">", "<"};

struct Word
{
    std::string text;
    bool quoted = false;
};

struct Reader
{
    const RoadSource& source;
    // The roads being read, the outermost first: an include of one of them loops.
    std::vector<std::string> reading;
};

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The line's words: runs of non-blanks, or quoted texts ("a \"b\" c", with \"
// and \\); a word that starts with # outside quotes begins a comment.
bool SplitWords(const std::string& line, std::vector<Word>& words, std::string& error)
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
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            {
                error = "a quoted text runs into \"" + line.substr(i) + "\"";
                return false;
            }
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.text += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

// A header line's value: what follows the key, without a comment.
std::string HeaderValue(const std::string& line)
{
    std::string value = line.substr(line.find(':') + 1);
    for (size_t i = 1; i < value.size(); ++i)
    {
        if (value[i] == '#' && (value[i - 1] == ' ' || value[i - 1] == '\t'))
        {
            value.resize(i);
            break;
        }
    }
    return Trim(value);
}

bool IsName(const std::string& text, bool dashes)
{
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
        return false;
    return std::all_of(text.begin(), text.end(), [dashes](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (dashes && c == '-');
    });
}

bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

std::string StepName(std::vector<Word> words)
{
    // Options say how a step is taken, not what it does.
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const Word& word) { return !word.quoted && word.text.rfind(kTimeoutOption, 0) == 0; }),
                words.end());
    std::string name;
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
    while (!squeezed.empty() && squeezed.back() == '-')
        squeezed.pop_back();
    return squeezed;
}

// What the verb takes after it; false with what is wrong.
bool ReadStep(const std::string& verb, std::vector<Word> args, RoadStep& step, std::string& error)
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
        args.erase(args.begin() + std::ptrdiff_t(i));
    }
    const auto needs = [&](size_t least, size_t most, const char* form) {
        if (args.size() >= least && args.size() <= most)
            return true;
        error = "\"" + verb + "\" is written " + form;
        return false;
    };
    const auto window = [&]() {
        if (!args[0].quoted && IsName(args[0].text, false))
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
    if (verb == "wait" || verb == "gone")
    {
        step.kind = verb == "wait" ? StepKind::kWait : StepKind::kGone;
        return needs(1, 1, "with a window: wait <Window>") && window();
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
        step.texts.push_back(args[2].text);
        return true;
    }
    if (verb == "expect")
    {
        step.kind = StepKind::kExpect;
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
        const bool counted = args.size() == 4;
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
        step.timeoutSeconds = std::max(step.timeoutSeconds, step.pauseSeconds + 1.0);
        return true;
    }
    error = "\"" + verb + "\" is no step (wait, gone, tap, drag, type, expect, server, pause, include)";
    return false;
}

bool ParseInto(const std::string& name, const std::string& file, const std::string& text, Reader& reader, Road& road,
               bool outermost, std::string& error)
{
    reader.reading.push_back(name);
    bool titled = false;
    size_t stepsOfFile = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const std::string where = file + ":" + std::to_string(number) + ": ";
        std::vector<Word> words;
        std::string fault;
        if (!SplitWords(line, words, fault))
        {
            error = where + fault;
            return false;
        }
        if (words.empty())
            continue;
        const std::string& first = words[0].text;
        if (!words[0].quoted && (first == kTitleKey || first == kStartKey))
        {
            const bool title = first == kTitleKey;
            if (title ? titled : !titled)
            {
                error = where + (title ? "a road has one title" : "a road begins with its title: \"road: <what the road does>\"");
                return false;
            }
            if (!title && stepsOfFile > 0)
            {
                error = where + "the start is named before the first step";
                return false;
            }
            const std::string value = HeaderValue(line);
            if (value.empty() || (!title && !IsName(value, true)))
            {
                error = where + (value.empty() ? "\"" + first + "\" names nothing"
                                               : "the start \"" + value + "\" is no name of a starting state");
                return false;
            }
            titled = true;
            // An included road's title and start are its own: the steps are what it gives.
            if (outermost)
                (title ? road.title : road.start) = value;
            continue;
        }
        if (!titled)
        {
            error = where + "a road begins with its title: \"road: <what the road does>\"";
            return false;
        }
        if (words.size() == 1 && !words[0].quoted && first == kIncludeOnlyWord)
        {
            if (outermost)
                road.includeOnly = true;
            continue;
        }
        if (!words[0].quoted && first == "include")
        {
            if (words.size() != 2 || words[1].quoted || !IsName(words[1].text, true))
            {
                error = where + "\"include\" is written with a road's name: include <road>";
                return false;
            }
            const std::string& included = words[1].text;
            if (std::find(reader.reading.begin(), reader.reading.end(), included) != reader.reading.end() ||
                reader.reading.size() >= kDeepestInclude)
            {
                error = where + "the road " + included + " takes itself in";
                return false;
            }
            std::string includedText;
            std::string includedFile;
            if (!reader.source || !reader.source(included, includedText, includedFile))
            {
                error = where + "there is no road " + included;
                return false;
            }
            if (!ParseInto(included, includedFile, includedText, reader, road, false, error))
                return false;
            continue;
        }
        RoadStep step;
        step.origin = file + ":" + std::to_string(number);
        step.name = StepName(words);
        if (words[0].quoted || !ReadStep(first, std::vector<Word>(words.begin() + 1, words.end()), step, fault))
        {
            error = where + (words[0].quoted ? "a line begins with a step, not a text" : fault);
            return false;
        }
        road.steps.push_back(step);
        ++stepsOfFile;
    }
    if (!titled)
    {
        error = file + ": the road has no title (\"road: <what the road does>\")";
        return false;
    }
    reader.reading.pop_back();
    return true;
}

bool ReadRoadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return true;
}
} // namespace

bool ParseRoad(const std::string& name, const std::string& file, const std::string& text, const RoadSource& source,
               Road& road, std::string& error)
{
    road = Road{};
    road.name = name;
    Reader reader{source, {}};
    if (!ParseInto(name, file, text, reader, road, true, error))
        return false;
    if (!road.includeOnly && road.start.empty())
    {
        error = file + ": the road names no start (\"start: <the server's starting state>\")";
        return false;
    }
    if (!road.includeOnly && road.steps.empty())
    {
        error = file + ": the road has no steps";
        return false;
    }
    return true;
}

bool LoadRoad(const std::string& path, Road& road, std::string& error)
{
    const std::filesystem::path file(path);
    std::string text;
    if (!ReadRoadFile(path, text))
    {
        error = path + ": the road cannot be read";
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    const RoadSource source = [folder](const std::string& name, std::string& included, std::string& includedFile) {
        // Names are checked words (no slash, no dots), so the file stays in the folder.
        const std::filesystem::path other = folder / (name + kRoadExtension);
        includedFile = other.string();
        return ReadRoadFile(includedFile, included);
    };
    return ParseRoad(file.stem().string(), path, text, source, road, error);
}

std::string DescribeStep(const RoadStep& step)
{
    const auto quote = [](const std::string& text) { return "\"" + text + "\""; };
    const auto target = [&]() { return step.byCaption ? quote(step.target) : step.target; };
    std::ostringstream line;
    switch (step.kind)
    {
    case StepKind::kWait:
        line << "wait " << step.window;
        break;
    case StepKind::kGone:
        line << "gone " << step.window;
        break;
    case StepKind::kTap:
        line << "tap " << step.window << ' ' << target();
        break;
    case StepKind::kDrag:
        line << "drag " << step.window << ' ' << target() << ' ' << step.dragX << ' ' << step.dragY;
        break;
    case StepKind::kType:
        line << "type " << step.window << ' ' << target() << ' ' << quote(step.texts.empty() ? "" : step.texts[0]);
        break;
    case StepKind::kExpect:
        line << "expect " << step.window;
        for (const std::string& text : step.texts)
            line << ' ' << quote(text);
        break;
    case StepKind::kServer:
        line << "server " << step.path << (step.counted.empty() ? "" : " " + quote(step.counted)) << ' '
             << step.comparison << ' ' << step.number;
        break;
    case StepKind::kPause:
        line << "pause " << step.pauseSeconds;
        break;
    }
    return line.str();
}
} // namespace PlayThrough
