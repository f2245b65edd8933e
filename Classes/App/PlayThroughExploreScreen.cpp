/*
 * Parses the probe's tab-separated answer into an ExploreScreen and offers lookups on the result.
 * ReadExploreScreen takes a head line first, then lines for targets, ways back, tip and box in
 * whatever order they come, and rejects the answer at the first line it does not know. The
 * explorer reads a screen this way at each poll and compares successive ones to tell when a tap
 * has settled.
 */
#include "Classes/App/PlayThroughExploreScreen.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace PlayThrough
{
namespace
{
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(line.substr(from, at - from));
    // The rest after the last separator is added even when empty, so "a,,b," gives four parts and
    // an empty line one. Field counts stay exact and parts[0] always exists.
    parts.push_back(line.substr(from));
    return parts;
}

float ReadNumber(const std::string& text)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Text that does not start with a number gives -1, the value of a place not set.
    return end == text.c_str() ? -1.0f : value;
}

std::string Dash(const std::string& text)
{
    // The probe writes "-" for a field with nothing in it.
    return text == "-" ? std::string() : text;
}
} // namespace

std::string ExploreTarget::Plain() const
{
    // "List/Cell|Buy" gives "List/Cell"; a key without a bar comes back whole, since substr takes
    // npos as "to the end".
    return key.substr(0, key.find('|'));
}

std::string ExploreScreen::StackText() const
{
    std::string text;
    for (const std::string& window : stack)
        text += (text.empty() ? "" : " < ") + window;
    return text.empty() ? "no window" : text;
}

const ExploreTarget* ExploreScreen::Find(const std::string& path) const
{
    // The result points into targets, so it is void once the screen is read anew.
    for (const ExploreTarget& target : targets)
        if (target.path == path)
            return &target;
    return nullptr;
}

std::vector<std::string> ExploreScreen::Keys() const
{
    std::vector<std::string> keys;
    for (const ExploreTarget& target : targets)
        keys.push_back(target.Plain());
    // unique drops only neighbours that are equal, so the sort has to come first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool ReadExploreScreen(const std::string& answer, ExploreScreen& screen, std::string& error)
{
    // Cleared first so that nothing of the previous reading survives; after a failure the screen
    // may be partly filled.
    screen = ExploreScreen{};
    std::istringstream lines(answer);
    std::string line;
    if (!std::getline(lines, line))
    {
        error = "the probe gave no answer";
        return false;
    }
    std::vector<std::string> head = Split(line, '\t');
    // The count is exact: a tab inside a field would shift the ones after it, so such an answer is
    // refused.
    if (head.size() != 6 || head[0] != "screen")
    {
        error = "the probe's answer is no screen: " + line.substr(0, 200);
        return false;
    }
    screen.busy = head[1];
    // Split would turn an empty field into one nameless window, hence the test.
    if (!head[2].empty())
        screen.stack = Split(head[2], ',');
    if (!head[3].empty())
        for (const std::string& type : Split(head[3], ','))
            screen.types.push_back(std::atoi(type.c_str()));
    screen.top = head[4];
    screen.state = head[5];
    while (std::getline(lines, line))
    {
        std::vector<std::string> parts = Split(line, '\t');
        if (parts[0] == "target" && parts.size() == 9)
        {
            ExploreTarget target;
            target.path = parts[1];
            target.key = parts[2];
            target.caption = parts[3];
            target.x = ReadNumber(parts[4]);
            target.y = ReadNumber(parts[5]);
            target.reach = parts[6];
            target.handler = Dash(parts[7]);
            target.skip = Dash(parts[8]);
            screen.targets.push_back(target);
        }
        else if (parts[0] == "back" && parts.size() == 6)
        {
            ExploreWayBack back;
            // Here the caption comes last, after the place, unlike in a target line.
            back.window = parts[1];
            back.path = parts[2];
            back.x = ReadNumber(parts[3]);
            back.y = ReadNumber(parts[4]);
            back.caption = parts[5];
            screen.backs.push_back(back);
        }
        else if (parts[0] == "tip" && parts.size() == 2)
        {
            screen.tip = parts[1];
        }
        else if (parts[0] == "box" && parts.size() == 2)
        {
            screen.box = parts[1];
        }
        else
        {
            error = "the probe's screen has a line that is none: " + line.substr(0, 200);
            return false;
        }
    }
    return true;
}
} // namespace PlayThrough
