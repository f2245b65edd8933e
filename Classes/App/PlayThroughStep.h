#pragma once

#include <string>
#include <vector>

// One step of a road (PlayThroughRoad.h): what it waits for and what a
// finger then does.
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

} // namespace PlayThrough
