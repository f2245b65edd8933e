#pragma once

#include "Classes/App/PlayThroughStep.h"

#include <functional>
#include <string>
#include <vector>

// A road: a named walk a person takes through the game, step by step, read
// from a text file of its own (tests/roads/<name>.road; tests/roads/README.md
// describes the format). A road names where the game server starts it and
// may take in the steps of other roads; a road meant only to be taken in
// says so and is not played alone.
namespace PlayThrough
{
struct Road
{
    // The file's name without its extension.
    std::string name;
    std::string title;
    // The game server's named starting state.
    std::string start;
    bool includeOnly = false;
    std::vector<RoadStep> steps;
};

constexpr const char* kRoadExtension = ".road";

// Another road's text by its name, for an include: false when there is none;
// file names it in errors.
using RoadSource = std::function<bool(const std::string& name, std::string& text, std::string& file)>;

// The road written in the text; false with the error, "<file>:<line>: <what
// is wrong>" (of the included file when the fault is there).
bool ParseRoad(const std::string& name, const std::string& file, const std::string& text, const RoadSource& source,
               Road& road, std::string& error);

// The road of the file; its includes come from the file's folder.
bool LoadRoad(const std::string& path, Road& road, std::string& error);

// A step's line as the road file says it, for reports ("tap MainCityWindow \"Stages\"").
std::string DescribeStep(const RoadStep& step);
} // namespace PlayThrough
