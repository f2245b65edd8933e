#pragma once

#include "Classes/App/PlayThroughExploreScreen.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// What the explorer taps next, and what each tap did: from the main city
// it taps every widget of the window a person is in that takes taps,
// breadth first over the window states it reaches (a state is a window and
// the things of it that take taps: a tab that shows other buttons is
// another state, a button that goes after its tap is none), each state
// explored once. After each tap it comes back to the state it explores:
// through the way back of each window opened over it, or, where that does
// not lead there, from the city again along the taps that first reached
// it. Like rows of a list are tapped a few at most; the taps the rules of
// the probe name (one that ends the session, leaves the game or pays real
// money) never. Bounded in taps, seconds and states per window. The plan
// only decides: the runner (PlayThroughExplorer.h) reads the screen, taps
// and tells it what came of each tap. The same screens give the same taps.
namespace PlayThrough
{
// The explorer's own checks: a way back that leads nowhere, and a tap that
// two things meet at one distance (which of them it reaches is not
// decided).
constexpr const char* kReturnCheck = "return";
constexpr const char* kTieCheck = "tie";

struct ExploreBudget
{
    // Taps of every kind (0: no bound), and seconds.
    int steps = 0;
    double seconds = 0.0;
    // States of one window explored at most.
    int statesPerWindow = 4;
    // Rows of one list (targets whose paths differ only in their numbers)
    // tapped at most in one state.
    int likeRows = 3;
    // Acts spent on the way back to one state before it is given up.
    int mostActsToReturn = 16;
};

// What came of a tap besides the screen after it, as the runner saw it.
struct TapEffects
{
    // "Name: answer" of each request sent and answered, "Name: no answer"
    // of each unanswered, in the order sent.
    std::vector<std::string> requests;
    // A floating tip or message box seen while it settled.
    std::string tip;
    std::string box;
    // A window that plays by itself (the fight) was up while it settled.
    std::string played;
    // The faults the checks found for the first time after it.
    std::vector<std::string> faults;
    // It did not settle in its time: why not.
    std::string unsettled;
    double seconds = 0.0;
};

// One tap on the way from the city to a state, and the screen after it.
struct ExploreHop
{
    std::string window;
    std::string path;
    std::vector<std::string> stack;
    std::string state;
};

enum class WidgetFate
{
    kPending,
    kTapped,
    // The rules of the probe leave it alone.
    kSkipped,
    // A like row of one tapped before it.
    kLike,
    // Not reachable by a tap when its turn came.
    kCovered,
    // No longer on the screen when its turn came.
    kGone,
    // Its state was not reached again, or the budget ended first.
    kUntapped,
};

struct ExploreWidget
{
    ExploreTarget target;
    WidgetFate fate = WidgetFate::kPending;
    // The skip's reason, the like row's first, why it was not tapped.
    std::string note;
    // What the tap did, in words: "opened X [n]", "changed the window
    // [n]", "closed X", "nothing on the screen".
    std::string did;
    // The path it was tapped at (a row that moved is tapped where it stands).
    std::string tappedAt;
    // The state it led to; -1 for none.
    int led = -1;
    TapEffects effects;
};

struct ExploreNode
{
    int id = 0;
    std::string window;
    int type = -1;
    std::string state;
    std::vector<std::string> stack;
    // What of it takes taps, by paths without numbers, sorted.
    std::vector<std::string> keys;
    // Other states the window moved on to by itself or by a tap that only
    // took things away: the same state to the explorer.
    std::set<std::string> aliases;
    // The taps from the city to it; the state and widget whose tap first
    // reached it (-1 for the city).
    std::vector<ExploreHop> path;
    int from = -1;
    int fromWidget = -1;
    std::string shot;
    std::vector<ExploreWidget> widgets;
    // Reached after a window that plays by itself: looked at, not explored
    // (each return would play it again).
    bool afterPlay = false;
    bool explored = false;
    // It could not be reached again: why.
    std::string unreached;
};

struct ExploreAct
{
    enum class Kind
    {
        kTap,
        kShot,
        // Every window but the city closed through the window manager: no
        // tap led back.
        kReset,
        kDone,
    };
    enum class Purpose
    {
        // A widget of the state explored.
        kExplore,
        // A way back out of a window over it.
        kBack,
        // A tap on the way from the city, or undoing a change of the window.
        kReplay,
    };
    Kind kind = Kind::kDone;
    Purpose purpose = Purpose::kExplore;
    std::string window;
    std::string path;
    std::string caption;
    float x = -1.0f;
    float y = -1.0f;
    // The state, and the widget of it, a tap explores or a shot shows.
    int node = -1;
    int widget = -1;
    // Why the exploration ended, why a reset.
    std::string why;
};

class ExplorePlan
{
public:
    explicit ExplorePlan(const ExploreBudget& budget) : m_Budget(budget) {}

    // What to do on a screen that stands still; the first screen is the
    // city the exploration starts from.
    ExploreAct Next(const ExploreScreen& now, double elapsedSeconds);
    // The tap of the act was made and the screen settled (or not, in the
    // effects) as the screen after shows.
    void Tapped(const ExploreAct& act, const ExploreScreen& after, const TapEffects& effects);
    // The shot of the act was saved under the name.
    void Shot(const ExploreAct& act, const std::string& file);
    // A tap could not be made (the probe refused its place): why.
    void Refused(const ExploreAct& act, const std::string& why);
    // A window that plays by itself was seen (the fight): its type counts
    // as reached.
    void Seen(const ExploreScreen& screen);

    const std::vector<ExploreNode>& Nodes() const { return m_Nodes; }
    // The window types seen up, and the acts made.
    const std::set<int>& TypesSeen() const { return m_Types; }
    int Steps() const { return m_Steps; }
    // The taps made for the purpose, and the resets.
    int Taps(ExploreAct::Purpose purpose) const { return m_Taps[int(purpose)]; }
    int Resets() const { return m_Resets; }
    // Why the exploration ended ("" while it goes on).
    const std::string& Ending() const { return m_Ending; }
    // Every state reached was explored (no bound ended it).
    bool Finished() const { return m_Finished; }
    // Faults the plan saw, "check<TAB>window<TAB>where<TAB>text": a way back
    // that leads nowhere (kReturnCheck), a tap whose place two things take
    // at one distance (kTieCheck).
    std::vector<std::string> TakeFaults();

private:
    // What the way back to a state gives: an act, or nothing more to try.
    enum class Way
    {
        kAct,
        kGiveUp,
    };

    int AddNode(const ExploreScreen& screen, int from, int fromWidget, bool afterPlay);
    int FindNode(const std::string& window, const std::string& state) const;
    int StatesOf(const std::string& window) const;
    bool AtNode(const ExploreNode& node, const ExploreScreen& now) const;
    // The window changed to the state in place: the state it came from has
    // the same windows up.
    bool InPlace(const ExploreNode& node) const;
    Way Toward(ExploreNode& node, const ExploreScreen& now, ExploreAct& act);
    ExploreAct TapOf(const ExploreTarget& target, const std::string& window, ExploreAct::Purpose purpose) const;
    ExploreAct Stop(const std::string& why, bool finished);
    void Classify(ExploreNode& node, int widgetIndex, const ExploreScreen& after, const TapEffects& effects);

    ExploreBudget m_Budget;
    std::vector<ExploreNode> m_Nodes;
    // The states in the order they are explored (breadth first), and the
    // one explored now.
    std::vector<int> m_Order;
    size_t m_Cursor = 0;
    // The screen the last act was decided on.
    ExploreScreen m_Before;
    bool m_Started = false;
    int m_PendingShot = -1;
    // The last tap of a path to the state was made: it is there, whatever
    // its state moved on to; the state such a tap is being made for.
    int m_Arrived = -1;
    int m_Arriving = -1;
    // Acts spent on the way back to the state explored now.
    int m_Returning = 0;
    // The states changed in place that a tap was made to change back, on
    // the way to the state explored now.
    std::set<int> m_Undone;
    std::set<int> m_Types;
    int m_Steps = 0;
    int m_Taps[3] = {0, 0, 0};
    int m_Resets = 0;
    std::string m_Ending;
    bool m_Finished = false;
    std::vector<std::string> m_Faults;
    // Ways back that did nothing, by "window/path".
    std::set<std::string> m_DeadBacks;
};

const char* WidgetFateName(WidgetFate fate);
} // namespace PlayThrough
