#pragma once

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
constexpr double kDefaultStepTimeout = 20.0;

enum class StepKind
{
    // A window is up and still.
    kWait,
    // No window of the class is up (or the widget it names is not drawn).
    kGone,
    // A finger taps the widget at its place.
    kTap,
    // A finger drags from the widget's place by a distance.
    kDrag,
    // The field is tapped, the text typed on the keyboard and Done pressed.
    kType,
    // Visible labels of the window show the texts.
    kExpect,
    // The server's state of the run's player meets a condition.
    kServer,
    // Time passes.
    kPause,
};

struct RoadStep
{
    StepKind kind = StepKind::kWait;
    // The window, by its class name.
    std::string window;
    // A widget of the window: the caption it shows, or its path under the
    // window's object.
    std::string target;
    bool byCaption = false;
    // A drag's distance in screen pixels, rightwards and downwards.
    float dragX = 0.0f;
    float dragY = 0.0f;
    // What a type step types (one text); what an expect step must see.
    std::vector<std::string> texts;
    // A server condition: the path into the player, the text a list must
    // hold (empty: none), the comparison and the number.
    std::string path;
    std::string counted;
    std::string comparison;
    double number = 0.0;
    double pauseSeconds = 0.0;
    double timeoutSeconds = kDefaultStepTimeout;
    // Names the step's screenshot ("tap-maincitywindow-stages").
    std::string name;
    // "<file>:<line>" of the step's line.
    std::string origin;
};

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
