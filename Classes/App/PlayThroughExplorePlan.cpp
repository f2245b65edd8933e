/*
 * Drives a breadth-first walk over window states as a dialogue with a runner. Next stores the
 * screen in m_Before, takes the state at m_Cursor in m_Order and returns a tap on its first
 * pending widget, or an act from Toward when the screen is not at that state. Tapped compares the
 * new screen with m_Before, and Classify queues states not met before through AddNode. Each tap or
 * reset therefore has to be reported, by Tapped or Refused, before Next is called again. A node's
 * id is its index in m_Nodes, so nodes are appended and not removed or reordered.
 */
#include "Classes/App/PlayThroughExplorePlan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace PlayThrough
{
namespace
{
// Toward compares the window stack with this name to tell whether there is still something to
// close. AtNode knows the starting state by id 0 instead.
constexpr const char* kCity = "MainCityWindow";
// The probe's reach of a target a tap meets at one distance with another.
constexpr const char* kTie = "tie ";

// Names of from that in lacks, each once and in the order of from. Classify calls it both ways
// round: after against before gives the windows opened, before against after those closed.
std::vector<std::string> Missing(const std::vector<std::string>& from, const std::vector<std::string>& in)
{
    std::vector<std::string> missing;
    for (const std::string& name : from)
        if (std::find(in.begin(), in.end(), name) == in.end() &&
            std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    return missing;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The sorted keys of a that b lacks.
size_t Gained(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // set_difference needs both lists sorted by the same order and counts repeats: {x, x, y}
    // against {x} gains 2, one x and y. A result of 0 means nothing was added, though things may
    // have gone.
    std::vector<std::string> gained;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gained));
    return gained.size();
}
} // namespace

const char* WidgetFateName(WidgetFate fate)
{
    switch (fate)
    {
    case WidgetFate::kPending:
        return "pending";
    case WidgetFate::kTapped:
        return "tapped";
    case WidgetFate::kSkipped:
        return "skipped";
    case WidgetFate::kLike:
        return "like";
    case WidgetFate::kCovered:
        return "covered";
    case WidgetFate::kGone:
        return "gone";
    case WidgetFate::kUntapped:
        return "untapped";
    }
    // Reached by a value outside the enumerators. Without a default label, compilers that check
    // switches over enums can warn when a new fate is not named here.
    return "?";
}

void ExplorePlan::Seen(const ExploreScreen& screen)
{
    // Negative types are left out, as -1 stands for no type in a node.
    for (int type : screen.types)
        if (type >= 0)
            m_Types.insert(type);
}

ExploreAct ExplorePlan::Stop(const std::string& why, bool finished)
{
    // The first ending stands: later calls change nothing and return the same reason again. Next
    // passes m_Ending itself as why once the run is over, which works because this block is then
    // skipped.
    if (m_Ending.empty())
    {
        m_Ending = why;
        m_Finished = finished;
        for (ExploreNode& node : m_Nodes)
            for (ExploreWidget& widget : node.widgets)
                if (widget.fate == WidgetFate::kPending)
                {
                    // After the end no widget is left pending, so each one carries either a result
                    // or a reason.
                    widget.fate = WidgetFate::kUntapped;
                    widget.note = "the exploration ended first: " + why;
                }
    }
    ExploreAct act;
    act.kind = ExploreAct::Kind::kDone;
    act.why = m_Ending;
    return act;
}

int ExplorePlan::FindNode(const std::string& window, const std::string& state) const
{
    // Aliases count as the node's own state, so a window that merely lost a button is found as the
    // node it was before and is not queued a second time.
    for (const ExploreNode& node : m_Nodes)
        if (node.window == window && (node.state == state || node.aliases.count(state) != 0))
            return node.id;
    return -1;
}

int ExplorePlan::StatesOf(const std::string& window) const
{
    // Counts nodes, not aliases, so states that only lost things do not use up statesPerWindow.
    return int(std::count_if(m_Nodes.begin(), m_Nodes.end(), [&](const ExploreNode& node) { return node.window == window; }));
}

int ExplorePlan::AddNode(const ExploreScreen& screen, int from, int fromWidget, bool afterPlay)
{
    ExploreNode node;
    // Must be the size before the push_back below, since the rest of the class uses ids as
    // indexes.
    node.id = int(m_Nodes.size());
    node.window = screen.top;
    node.type = screen.types.empty() ? -1 : screen.types[0];
    node.state = screen.state;
    node.stack = screen.stack;
    node.keys = screen.Keys();
    node.from = from;
    node.fromWidget = fromWidget;
    node.afterPlay = afterPlay;
    if (from >= 0)
    {
        // The way to a state is its parent's way plus one hop. The hop takes tappedAt, not the
        // target's first path, because a row may have moved before it was tapped; m_Before is
        // still the screen that tap was decided on.
        node.path = m_Nodes[size_t(from)].path;
        const ExploreWidget& tapped = m_Nodes[size_t(from)].widgets[size_t(fromWidget)];
        node.path.push_back(ExploreHop{m_Before.top, tapped.tappedAt, screen.stack, screen.state});
    }
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, int>> rows;
    for (const ExploreTarget& target : screen.targets)
    {
        ExploreWidget widget;
        widget.target = target;
        // Counts targets by their Plain() text, which groups the rows of one list for the likeRows
        // bound.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& seen) { return seen.first == target.Plain(); });
        if (row == rows.end())
        {
            rows.emplace_back(target.Plain(), 0);
            // Taken anew because emplace_back may have moved the rows and invalidated the
            // iterator.
            row = rows.end() - 1;
        }
        // The order of these cases matters: skipped targets and repeated keys do not reach the
        // ++row->second below, so they use up none of the list's allowance. With likeRows at 3 and
        // rows of one list keyed a, a, b, c, d, the first a, b and c stay pending, the second a is
        // a repeat, and d is the fourth counted and so past the bound.
        if (!target.skip.empty())
        {
            widget.fate = WidgetFate::kSkipped;
            widget.note = target.skip;
        }
        else if (std::find(keys.begin(), keys.end(), target.key) != keys.end())
        {
            widget.fate = WidgetFate::kLike;
            widget.note = "the same as a row tapped before it";
        }
        else if (++row->second > m_Budget.likeRows)
        {
            widget.fate = WidgetFate::kLike;
            char note[96];
            std::snprintf(note, sizeof note, "a row of a list past the first %d", m_Budget.likeRows);
            widget.note = note;
        }
        // Recorded before the afterPlay case changes the fate, so later repeats are still marked
        // as like rows there.
        if (widget.fate == WidgetFate::kPending)
            keys.push_back(target.key);
        if (afterPlay && widget.fate == WidgetFate::kPending)
        {
            // With nothing pending, Next passes over this node without travelling back to it. It
            // can still get its shot, since m_PendingShot is set below either way.
            widget.fate = WidgetFate::kUntapped;
            widget.note = "its window came after one that plays by itself: each tap would need that again";
        }
        node.widgets.push_back(widget);
    }
    m_Nodes.push_back(node);
    m_Order.push_back(node.id);
    // Holds one node only; Next asks for the shot if the screen still shows this state when it is
    // called.
    m_PendingShot = node.id;
    return node.id;
}

bool ExplorePlan::AtNode(const ExploreNode& node, const ExploreScreen& now) const
{
    // The whole stack must match, not just the top window: the same window over other ones is
    // another place.
    if (now.stack != node.stack)
        return false;
    // m_Arrived vouches for a state whose last replayed tap brought up the right windows, even if
    // their contents differ by now. Without it, a window with changing contents could be replayed
    // until the acts ran out.
    if (now.state == node.state || m_Arrived == node.id)
        return true;
    // The window moved on only by losing things (a claim that went): the
    // same state, unless it is another's. The city in a state of no other
    // is where the exploration began.
    const int other = FindNode(now.top, now.state);
    // The screen belongs to a known state, by its own name or an alias, so that node decides.
    if (other >= 0)
        return other == node.id;
    // Fewer things than at first still pass, but one new key makes it another state.
    return node.id == 0 || Gained(now.Keys(), node.keys) == 0;
}

bool ExplorePlan::InPlace(const ExploreNode& node) const
{
    // The starting node has from at -1 and so is never in place.
    return node.from >= 0 && m_Nodes[size_t(node.from)].stack == node.stack;
}

ExploreAct ExplorePlan::TapOf(const ExploreTarget& target, const std::string& window, ExploreAct::Purpose purpose) const
{
    ExploreAct act;
    act.kind = ExploreAct::Kind::kTap;
    act.purpose = purpose;
    act.window = window;
    act.path = target.path;
    act.caption = target.caption;
    act.x = target.x;
    act.y = target.y;
    return act;
}

// Picks one act that should bring the screen nearer to node, trying in turn: the next tap down the
// recorded way, undoing a change in place, a way back, then a reset. It is asked afresh on each
// screen, so a way of several taps is made one call at a time. On kGiveUp, node.unreached holds
// the reason that Next copies into the widgets' notes.
ExplorePlan::Way ExplorePlan::Toward(ExploreNode& node, const ExploreScreen& now, ExploreAct& act)
{
    // Counts calls since the state was last reached or its turn began. With mostActsToReturn at
    // 16, the 17th call gives up, which also ends loops where each act succeeds but leads nowhere.
    if (++m_Returning > m_Budget.mostActsToReturn)
    {
        char why[128];
        std::snprintf(why, sizeof why, "not reached again in %d acts", m_Budget.mostActsToReturn);
        node.unreached = why;
        return Way::kGiveUp;
    }
    // Down: a state on the way from the city to it stands; the next tap of
    // the way. The states of the way are the node's forebears, the city first.
    std::vector<int> way;
    for (int at = node.id; at >= 0; at = m_Nodes[size_t(at)].from)
        way.insert(way.begin(), at);
    std::string blocked;
    // Starts at the parent and goes back to the city, so the nearest standing forebear wins and
    // the fewest taps are replayed. For a way of city, B, C with B on the screen, i is 1 and the
    // tap is the last hop of C's path. The starting node has a way of one entry, so the loop does
    // not run.
    for (size_t i = way.size() - 1; i-- > 0;)
    {
        if (!AtNode(m_Nodes[size_t(way[i])], now))
            continue;
        const ExploreHop& hop = m_Nodes[size_t(way[i + 1])].path.back();
        const ExploreTarget* target = now.Find(hop.path);
        if (target == nullptr || target->reach != "tap")
        {
            // Farther forebears are not tried once a standing one has its tap blocked. The text is
            // kept for the give-up message, while the steps below still look for another way.
            blocked = "; its way's tap " + hop.path + (target == nullptr ? " is not there" : " is out of a tap's reach");
            break;
        }
        act = TapOf(*target, now.top, ExploreAct::Purpose::kReplay);
        act.node = node.id;
        // Set only for the last hop. Tapped turns it into m_Arrived if the expected windows are
        // up; after an earlier hop the way simply goes on.
        m_Arriving = way[i + 1] == node.id ? node.id : -1;
        return Way::kAct;
    }
    // Up: a state the window changed to in place changes back by the same
    // tap again (a menu, a toggle), tried once on the way.
    const int current = FindNode(now.top, now.state);
    if (current >= 0 && InPlace(m_Nodes[size_t(current)]) && m_Undone.count(current) == 0)
    {
        // Marked before the target is looked up, so a state is tried once even if its tap is
        // missing. Otherwise a tap that does not toggle back could be repeated until the acts ran
        // out.
        m_Undone.insert(current);
        const ExploreTarget* target = now.Find(m_Nodes[size_t(current)].path.back().path);
        if (target != nullptr && target->reach == "tap")
        {
            act = TapOf(*target, now.top, ExploreAct::Purpose::kReplay);
            act.node = node.id;
            return Way::kAct;
        }
    }
    // Up: a window over the way, out by its best way back that has not
    // done nothing on this way. The city alone has nothing over it: its own
    // City closes the windows over it, and with none there it can only
    // stand still.
    const bool cityAlone = now.stack.size() == 1 && now.stack[0] == kCity;
    for (const ExploreWayBack& back : now.backs)
    {
        if (cityAlone)
            break;
        // The key must be built just as in Tapped and Refused, which put ways back that failed
        // into this set.
        if (m_DeadBacks.count(back.window + "/" + back.path) != 0)
            continue;
        act = ExploreAct{};
        act.kind = ExploreAct::Kind::kTap;
        act.purpose = ExploreAct::Purpose::kBack;
        act.window = back.window;
        act.path = back.path;
        act.caption = back.caption;
        act.x = back.x;
        act.y = back.y;
        act.node = node.id;
        return Way::kAct;
    }
    // No tap leads back: every window but the city closed for the explorer.
    if (now.stack.size() > 1 || (!now.stack.empty() && now.stack[0] != kCity))
    {
        // Fields are split by tabs as check, window, where, text; where is empty here because the
        // fault belongs to the whole window.
        m_Faults.push_back(std::string(kReturnCheck) + "\t" + now.top + "\t\tno way back out of it leads anywhere: nothing of it that takes taps reads "
                                           "Close, Back or the like, or its way back did nothing (" +
                                 now.StackText() + ")");
        act = ExploreAct{};
        act.kind = ExploreAct::Kind::kReset;
        act.node = node.id;
        act.why = "no way back out of " + now.top;
        ++m_Resets;
        return Way::kAct;
    }
    node.unreached = "no tap of the city leads back to it (the city stood as " + now.state + blocked + ")";
    return Way::kGiveUp;
}

ExploreAct ExplorePlan::Next(const ExploreScreen& now, double elapsedSeconds)
{
    // Tapped and Classify measure a tap's effect against this copy, so it is taken before anything
    // is decided.
    m_Before = now;
    Seen(now);
    if (!m_Ending.empty())
        return Stop(m_Ending, m_Finished);
    if (!m_Started)
    {
        m_Started = true;
        AddNode(now, -1, -1, false);
    }
    if (m_PendingShot >= 0)
    {
        const ExploreNode& node = m_Nodes[size_t(m_PendingShot)];
        // Cleared before the comparison, so a screen that has moved on loses its shot instead of
        // holding up the walk, and the next call does not ask for it again.
        m_PendingShot = -1;
        if (now.stack == node.stack && now.state == node.state)
        {
            ExploreAct act;
            act.kind = ExploreAct::Kind::kShot;
            act.node = node.id;
            act.window = node.window;
            return act;
        }
    }
    char why[96];
    // Checked after the shot, so a state just found can still be pictured when the budget is
    // spent. Shots do not count as steps.
    if (m_Budget.steps > 0 && m_Steps >= m_Budget.steps)
    {
        std::snprintf(why, sizeof why, "its budget of %d acts was spent", m_Budget.steps);
        return Stop(why, false);
    }
    if (m_Budget.seconds > 0.0 && elapsedSeconds >= m_Budget.seconds)
    {
        std::snprintf(why, sizeof why, "its budget of %.0f seconds was spent", m_Budget.seconds);
        return Stop(why, false);
    }
    while (m_Cursor < m_Order.size())
    {
        ExploreNode& node = m_Nodes[size_t(m_Order[m_Cursor])];
        auto next = std::find_if(node.widgets.begin(), node.widgets.end(),
                                 [](const ExploreWidget& widget) { return widget.fate == WidgetFate::kPending; });
        if (next == node.widgets.end())
        {
            // A state seen after a window that plays by itself passes here at once, but is not
            // called explored.
            node.explored = !node.afterPlay;
            ++m_Cursor;
            // These belong to the way back to one state, so the next state starts with a full
            // allowance of acts.
            m_Returning = 0;
            m_Arrived = -1;
            m_Undone.clear();
            continue;
        }
        if (AtNode(node, now))
        {
            // Remembered so that FindNode knows this variant as the same state later, when
            // m_Arrived no longer vouches for it.
            if (now.state != node.state)
                node.aliases.insert(now.state);
            m_Returning = 0;
            m_Undone.clear();
            // Arrival ends the way back, so a way back that failed on it may be tried again on the
            // next one.
            m_DeadBacks.clear();
            const ExploreTarget* target = now.Find(next->target.path);
            // A row may have moved: one of the same key stands for it.
            for (size_t i = 0; target == nullptr && i < now.targets.size(); ++i)
                if (now.targets[i].key == next->target.key)
                    target = &now.targets[i];
            if (target == nullptr)
            {
                next->fate = WidgetFate::kGone;
                next->note = "not on the screen when its turn came";
                // The screen has not changed, so the loop goes on to the next pending widget
                // without spending an act.
                continue;
            }
            if (target->reach.rfind(kTie, 0) == 0)
            {
                // Which of the two a tap reaches is the physics' order: no tap
                // the explorer could repeat.
                const std::string other = target->reach.substr(std::strlen(kTie));
                next->fate = WidgetFate::kCovered;
                next->note = "a tap at its place meets it and " + other + " at one distance";
                m_Faults.push_back(std::string(kTieCheck) + "\t" + now.top + "\t" + target->path +
                                   "\ta tap at its place meets it and " + other +
                                   " first, at one distance: which of them it reaches is not decided");
                continue;
            }
            if (target->reach != "tap")
            {
                next->fate = WidgetFate::kCovered;
                next->note = target->reach == "off" ? "off the screen when its turn came"
                                                    : "a tap at its place reached something else when its turn came";
                continue;
            }
            // Kept for the hop that AddNode records, so a later replay looks where the row really
            // stood.
            next->tappedAt = target->path;
            ExploreAct act = TapOf(*target, now.top, ExploreAct::Purpose::kExplore);
            act.node = node.id;
            act.widget = int(next - node.widgets.begin());
            return act;
        }
        ExploreAct act;
        const Way way = Toward(node, now, act);
        if (way == Way::kAct)
            return act;
        for (ExploreWidget& widget : node.widgets)
            if (widget.fate == WidgetFate::kPending)
            {
                // The state is given up as a whole: its remaining widgets get the reason and the
                // walk moves on to the next state.
                widget.fate = WidgetFate::kUntapped;
                widget.note = "its state was " + node.unreached;
            }
        ++m_Cursor;
        m_Returning = 0;
        m_Arrived = -1;
        m_Undone.clear();
    }
    return Stop("every state reached was explored", true);
}

void ExplorePlan::Classify(ExploreNode& node, int widgetIndex, const ExploreScreen& after, const TapEffects& effects)
{
    ExploreWidget& widget = node.widgets[size_t(widgetIndex)];
    const ExploreScreen& before = m_Before;
    const std::vector<std::string> opened = Missing(after.stack, before.stack);
    const std::vector<std::string> closed = Missing(before.stack, after.stack);
    bool newState = false;
    if (after.stack != before.stack)
    {
        if (!opened.empty())
            widget.did = "opened " + Joined(opened) + (closed.empty() ? "" : ", closed " + Joined(closed));
        else if (!closed.empty())
            widget.did = "closed " + Joined(closed);
        else
            widget.did = "put the windows in another order: " + after.StackText();
        // A top window that stayed while others below it closed is no new state. When the top
        // window closed, the one beneath is looked up further down and usually linked by led.
        newState = after.top != before.top || !opened.empty();
    }
    else if (after.state != before.state)
    {
        // The node's own id is let through: if its window gained things but stands in a state
        // already filed as its alias, the lookup below links the widget back to the node itself.
        const int known = FindNode(after.top, after.state);
        if (known >= 0 && known != node.id)
        {
            // Back to a state of its own (a menu closed again).
            widget.did = "changed the window to another of its states";
            widget.led = known;
        }
        else if (Gained(after.Keys(), before.Keys()) == 0)
        {
            // Only things went (a claim, a button used up): the same state.
            widget.did = "took things of the window away";
            // Only the state's name is added; the node's keys stay as first seen, so AtNode keeps
            // measuring against the fullest view.
            node.aliases.insert(after.state);
        }
        else
        {
            widget.did = "changed the window: it shows other things that take taps";
            newState = true;
        }
    }
    else
    {
        widget.did = "nothing on the screen";
    }
    if (!effects.unsettled.empty())
        widget.did += " (the screen did not settle: " + effects.unsettled + ")";
    // The words in did are kept even here, but a screen with no window, or one neither Ready() nor
    // DrawsNothing(), is not filed as a state.
    if (!newState || after.stack.empty() || (!after.Ready() && !after.DrawsNothing()))
        return;
    const int known = FindNode(after.top, after.state);
    if (known >= 0)
    {
        widget.led = known;
        return;
    }
    // With statesPerWindow at 4, a fifth state of the window is noted in did but not queued, and
    // led stays -1. This bounds windows whose contents keep changing.
    if (StatesOf(after.top) >= m_Budget.statesPerWindow)
    {
        char note[96];
        std::snprintf(note, sizeof note, " (a state of %s past the first %d: not explored)", after.top.c_str(),
                      m_Budget.statesPerWindow);
        widget.did += note;
        return;
    }
    widget.led = AddNode(after, node.id, widgetIndex, !effects.played.empty());
}

void ExplorePlan::Tapped(const ExploreAct& act, const ExploreScreen& after, const TapEffects& effects)
{
    // Taps of each purpose and resets count against the step budget, so the way back costs as much
    // as exploring.
    ++m_Steps;
    Seen(after);
    if (act.kind == ExploreAct::Kind::kReset)
    {
        m_Arrived = -1;
        return;
    }
    // m_Taps is indexed by Purpose and has three places, one for each enumerator; a new purpose
    // needs another. Resets left above and are counted by m_Resets.
    ++m_Taps[int(act.purpose)];
    if (act.purpose == ExploreAct::Purpose::kExplore && act.node >= 0 && act.widget >= 0)
    {
        ExploreNode& node = m_Nodes[size_t(act.node)];
        ExploreWidget& widget = node.widgets[size_t(act.widget)];
        widget.fate = WidgetFate::kTapped;
        widget.effects = effects;
        m_Arrived = -1;
        Classify(node, act.widget, after, effects);
        return;
    }
    // Both stack and state must be unchanged. A way back that changed something within the window
    // counts as having worked and may be tapped again.
    if (act.purpose == ExploreAct::Purpose::kBack && after.stack == m_Before.stack && after.state == m_Before.state)
    {
        m_DeadBacks.insert(act.window + "/" + act.path);
        m_Faults.push_back(std::string(kReturnCheck) + "\t" + act.window + "\t" + act.path + "\tits way back \"" +
                           act.caption + "\" did nothing: the window stayed");
    }
    // An undoing tap is a replay too but has m_Arriving at -1, so it claims no arrival and the
    // next screen is judged by its state alone.
    if (act.purpose == ExploreAct::Purpose::kReplay)
        m_Arrived = m_Arriving >= 0 && after.stack == m_Nodes[size_t(m_Arriving)].stack ? m_Arriving : -1;
    m_Arriving = -1;
}

void ExplorePlan::Shot(const ExploreAct& act, const std::string& file)
{
    if (act.node >= 0 && size_t(act.node) < m_Nodes.size())
        m_Nodes[size_t(act.node)].shot = file;
}

void ExplorePlan::Refused(const ExploreAct& act, const std::string& why)
{
    // Counted although no tap was made, so a run of refusals still uses up the step budget.
    ++m_Steps;
    if (act.purpose == ExploreAct::Purpose::kExplore && act.node >= 0 && act.widget >= 0)
    {
        ExploreWidget& widget = m_Nodes[size_t(act.node)].widgets[size_t(act.widget)];
        widget.fate = WidgetFate::kCovered;
        widget.note = why;
    }
    else if (act.purpose == ExploreAct::Purpose::kBack)
    {
        // Unlike in Tapped, no fault is filed: the way back was not tried, only ruled out for this
        // return. A refused replay is not ruled out; mostActsToReturn bounds its repeats.
        m_DeadBacks.insert(act.window + "/" + act.path);
    }
    m_Arriving = -1;
}

std::vector<std::string> ExplorePlan::TakeFaults()
{
    std::vector<std::string> taken;
    // The swap leaves m_Faults empty, so each fault is handed over once.
    taken.swap(m_Faults);
    return taken;
}
} // namespace PlayThrough
