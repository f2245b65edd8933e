#pragma once

#include <string>
#include <vector>

// The screen as the explorer reads it, from the probe's "explore" answer
// (ExploreScreen.cs): the windows up, the window a person is in and what of
// it takes taps, its way back, the floating tip and the message box.
namespace PlayThrough
{
struct ExploreTarget
{
    // Under the window's object, like-named siblings numbered ("Cell(Clone)#2").
    std::string path;
    // The path without numbers and the caption: like rows share it.
    std::string key;
    std::string caption;
    float x = -1.0f;
    float y = -1.0f;
    // "tap" (a tap there reaches it), "covered" or "off" (the screen).
    std::string reach;
    // "Class.Method" of its click handler; empty for none.
    std::string handler;
    // Why the explorer leaves it alone; empty when it taps it.
    std::string skip;

    // The path without numbers: the rows of one list share it.
    std::string Plain() const;
};

struct ExploreWayBack
{
    std::string window;
    std::string path;
    std::string caption;
    float x = -1.0f;
    float y = -1.0f;
};

struct ExploreScreen
{
    // Empty when the screen stands still and takes taps, else why not.
    std::string busy;
    // The windows up, the topmost first, and their types (-1 for the
    // message box and the items popup).
    std::vector<std::string> stack;
    std::vector<int> types;
    // The window a person is in, and its state.
    std::string top;
    std::string state;
    std::vector<ExploreTarget> targets;
    // The ways out of the window, the best first: its own, then those of
    // the windows under it.
    std::vector<ExploreWayBack> backs;
    std::string tip;
    std::string box;

    bool Ready() const { return busy.empty(); }
    // A window is up that draws nothing yet: its widgets may come with its
    // data, or never.
    bool DrawsNothing() const { return busy.rfind("empty: ", 0) == 0; }
    // "Top < Under < ...".
    std::string StackText() const;
    const ExploreTarget* Find(const std::string& path) const;
    // The targets' paths without numbers, sorted, each once.
    std::vector<std::string> Keys() const;
};

// False with the reason for an answer that is none (the probe's error).
bool ReadExploreScreen(const std::string& answer, ExploreScreen& screen, std::string& error);
} // namespace PlayThrough
