/*
 * Reads a road's text into a list of steps, and writes a step back as a line. LoadRoad reads the
 * file and builds a source that finds included roads beside it; ParseRoad resets the road, lets
 * ParseInto go through the lines and then checks what only the finished road can show. ParseInto
 * calls itself for an include and appends to the same road, so the steps stand in the order their
 * lines are met. The first fault ends the parse and leaves the road partly filled.
 */
#include "Classes/App/PlayThroughRoad.h"

#include "Classes/App/PlayThroughRoadLine.h"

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
// Roads taken in by roads taken in by ...: a loop stops here at the latest.
constexpr size_t kDeepestInclude = 16;

using Word = RoadWord;

struct Reader
{
    // Held by reference, so the function passed to ParseRoad must live until the parse is over.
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

// A header line's value: what follows the key, without a comment.
std::string HeaderValue(const std::string& line)
{
    // The caller has matched the key as the line's first word, so the colon is there. A # begins a
    // comment only after a blank: "road: Level#2 # note" gives "Level#2".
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

bool ParseInto(const std::string& name, const std::string& file, const std::string& text, Reader& reader, Road& road,
               bool outermost, std::string& error)
{
    // The name stays in the list while the road's lines are read and leaves it at the end, so a
    // road may be taken in twice, one after the other, but not from within itself.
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
        if (!SplitRoadLine(line, words, fault))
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
            // A title is refused when one was already read, a start when none was, so the title
            // comes first and once.
            if (title ? titled : !titled)
            {
                error = where + (title ? "a road has one title" : "a road begins with its title: \"road: <what the road does>\"");
                return false;
            }
            // Counted per file, because road.steps may already hold the outer road's steps when an
            // included road names its start.
            if (!title && stepsOfFile > 0)
            {
                error = where + "the start is named before the first step";
                return false;
            }
            const std::string value = HeaderValue(line);
            if (value.empty() || (!title && !IsRoadName(value, true)))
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
            // In an included road the word is accepted without effect: setting the flag there
            // would free the outer road from the checks for a start and for steps.
            if (outermost)
                road.includeOnly = true;
            continue;
        }
        if (!words[0].quoted && first == "include")
        {
            if (words.size() != 2 || words[1].quoted || !IsRoadName(words[1].text, true))
            {
                error = where + "\"include\" is written with a road's name: include <road>";
                return false;
            }
            const std::string& included = words[1].text;
            // The outermost road counts too, so roads nest at most 16 deep, and an include in the
            // 16th is refused with the same message as a loop.
            if (std::find(reader.reading.begin(), reader.reading.end(), included) != reader.reading.end() ||
                reader.reading.size() >= kDeepestInclude)
            {
                error = where + "the road " + included + " takes itself in";
                return false;
            }
            std::string includedText;
            std::string includedFile;
            // Calling an empty function would throw, so a parse without a source reports the
            // included road as missing.
            if (!reader.source || !reader.source(included, includedText, includedFile))
            {
                error = where + "there is no road " + included;
                return false;
            }
            // The error already names the included file and its line, so it is passed up as it is.
            if (!ParseInto(included, includedFile, includedText, reader, road, false, error))
                return false;
            continue;
        }
        RoadStep step;
        step.origin = file + ":" + std::to_string(number);
        step.name = RoadStepName(words);
        if (words[0].quoted || !ReadRoadStep(first, std::vector<Word>(words.begin() + 1, words.end()), step, fault))
        {
            error = where + (words[0].quoted ? "a line begins with a step, not a text" : fault);
            return false;
        }
        road.steps.push_back(step);
        ++stepsOfFile;
    }
    // Without a title the loop gets this far only if the file holds nothing but blank lines and
    // comments, so there is no line to name.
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
    // Binary mode keeps the line ends as they are; the \r of a CRLF file is later skipped as a
    // blank. An empty file counts as read and gives an empty text.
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
    // Included steps count as well, so a road made up of includes alone passes.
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
    // The stem is the name an include would use: "buy-hat.road" is read as "buy-hat", which lets
    // the loop check recognise an include of the outermost road.
    return ParseRoad(file.stem().string(), path, text, source, road, error);
}

std::string DescribeStep(const RoadStep& step)
{
    const auto quote = [](const std::string& text) { return "\"" + text + "\""; };
    // A caption goes back into quotes and a path stays bare, which is how the reader tells them
    // apart. A step's timeout is not part of the line written here.
    const auto target = [&]() { return step.byCaption ? quote(step.target) : step.target; };
    std::ostringstream line;
    switch (step.kind)
    {
    case StepKind::kWait:
        line << "wait " << step.window;
        break;
    case StepKind::kGone:
        line << "gone " << step.window << (step.target.empty() ? "" : " " + target());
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
