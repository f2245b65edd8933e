// The GUI manager's dispatch, driven by native behaviours that run the way
// script behaviours do: which behaviours see which events in which order,
// keyboard focus on Tab and on clicks, and the events of one frame. Where the
// windows go among the behaviours is tested with script windows
// (IMGUIScriptingTests).
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Lines = std::vector<std::string>;

// Drives the manager with probes, which write a journal line for each event they see. Journal()
// hands out the lines since its last call, so each check covers only what was dispatched after the
// previous one.
class GUIManagerTest : public IMGUIFixture
{
protected:
    GUIManager& Manager() { return GetGUIManager(); }

    // Events in the queue, dispatched as one frame's input.
    void ProcessFrame(const std::vector<InputEvent>& events)
    {
        SetQueuedEvents(events);
        Manager().ProcessInputEvents();
        // ProcessInputEvents leaves the events in the queue, so without this they would still be
        // there after the frame.
        GetInputEventQueue().Clear();
    }

    // A probe whose GUI function sets the depth and uses the events of the given type.
    GUIProbeBehaviour* NewDepthProbe(const char* name, int depth, int usesType = -1)
    {
        // The lambda captures by value, since it runs long after this function has returned. It
        // sets the depth each time it runs, because every pass starts at depth 1 again.
        return NewProbe(name, [depth, usesType](GUIState& state) {
            state.depth = depth;
            if (state.Event().type == usesType)
                state.Event().type = kGUIUsed;
        });
    }

    // Without the journal lines of the windows of the Layout pass, which every event starts with.
    static Lines WithoutLayout(const Lines& lines)
    {
        Lines out;
        for (const std::string& line : lines)
        {
            // Matches on the text of the line, so a probe's name must not contain the word Layout.
            if (line.find("Layout") == std::string::npos)
                out.push_back(line);
        }
        return out;
    }
};

TEST_F(GUIManagerTest, AFrameOfMouseMovesOnly_DispatchesNothing_ButTheNextRepaintUsesTheirPosition)
{
    Vector2f seen(-1, -1);
    NewProbe("a", [&seen](GUIState& state) { seen = state.Event().mousePosition; });
    // Of several moves the last position wins: the repaint sees (33, 44), not (10, 10).
    ProcessFrame({Event(kGUIMouseMove, 10, 10), Event(kGUIMouseMove, 33, 44)});
    EXPECT_TRUE(Journal().empty());
    Manager().DispatchRepaint();
    EXPECT_EQ(Journal(), (Lines{"a Layout", "a Repaint"}));
    EXPECT_EQ(seen, Vector2f(33, 44));

    // A frame without input repaints at the same place.
    ProcessFrame({});
    Manager().DispatchRepaint();
    EXPECT_EQ(seen, Vector2f(33, 44));
}

TEST_F(GUIManagerTest, WithoutBehaviours_AnEventOnlyClearsMouseUsed)
{
    // An arbitrary focus that must survive, though a MouseDown nobody uses clears it as soon as
    // there is a behaviour.
    Manager().GetKeyboardState().keyboardControl = 5;
    for (int type : {kGUIMouseDown, kGUIRepaint})
    {
        // Set again for each type, so each of the two events has to clear it by itself.
        Manager().SetMouseUsed(true);
        Manager().DoGUIEvent(Event(type, 5, 5), type != kGUIRepaint);
        EXPECT_FALSE(Manager().GetMouseUsed());
    }
    EXPECT_EQ(Manager().GetKeyboardState().keyboardControl, 5) << "not even a MouseDown clears the focus";
    EXPECT_TRUE(Journal().empty()) << "no windows either";
}

TEST_F(GUIManagerTest, AtTheDefaultDepth_TheEarlierBehaviourGetsInputFirstAndIsDrawnLast)
{
    NewProbe("a");
    NewProbe("b");
    ProcessFrame({Event(kGUIMouseDown, 5, 5)});
    // Both probes stay at depth 1, so the order of registration decides. The Layout pass visits
    // all behaviours before the first one gets the event itself.
    EXPECT_EQ(Journal(), (Lines{"a Layout", "b Layout", "a MouseDown", "b MouseDown"}));
    Manager().DispatchRepaint();
    // The repaint goes the other way round: what is drawn last lies on top, so the behaviour on
    // top is also the first to get input.
    EXPECT_EQ(Journal(), (Lines{"a Layout", "b Layout", "b Repaint", "a Repaint"}));
}

TEST_F(GUIManagerTest, TheFirstBehaviourToUseAnEvent_EndsItsDispatch)
{
    // Depth 1 is what a pass starts with, so a ties with b and goes first because it was
    // registered first.
    NewDepthProbe("a", 1, kGUIKeyDown);
    NewProbe("b");
    ProcessFrame({Event(kGUIKeyDown, 0, 0, 'x')});
    // Using the KeyDown stops only the KeyDown. The Layout pass before it has already reached b.
    EXPECT_EQ(Journal(), (Lines{"a Layout", "b Layout", "a KeyDown"}));
}

TEST_F(GUIManagerTest, LowerDepths_GetInputFirstAndAreDrawnOverHigherOnes)
{
    NewDepthProbe("a", 5);
    NewDepthProbe("b", -2);
    NewDepthProbe("c", 5);
    ProcessFrame({Event(kGUIMouseDown)});
    // With depths 5, -2 and 5, b goes first, and a stays before c because equal depths keep the
    // registration order. The depths already count for the very first event, since the Layout pass
    // before it has run the functions that set them.
    EXPECT_EQ(WithoutLayout(Journal()), (Lines{"b MouseDown", "a MouseDown", "c MouseDown"}));
    Manager().DispatchRepaint();
    // The exact reverse of the input order, ties included, so c is drawn before a.
    EXPECT_EQ(WithoutLayout(Journal()), (Lines{"c Repaint", "a Repaint", "b Repaint"}));
}

TEST_F(GUIManagerTest, TabAndShiftTab_MoveTheKeyboardFocusAcrossTheBehavioursInOrder)
{
    // a has two keyboard controls, b one; c has none.
    auto controls = [](int count) {
        return [count](GUIState& state) {
            // Focus type 1 makes it a keyboard control. The hints differ from one control to the
            // next.
            for (int i = 0; i < count; ++i)
                state.GetControlID(100 + i, 1);
        };
    };
    GUIProbeBehaviour* a = NewProbe("a", controls(2));
    GUIProbeBehaviour* b = NewProbe("b", controls(1));
    NewProbe("c", controls(0));
    Manager().DispatchRepaint(); // hands the IDs out
    // The IDs are read from each probe's own list, and later passes hand out the same ones. at()
    // throws if a control was not registered.
    const int a0 = a->idList.ids.at(0).id, a1 = a->idList.ids.at(1).id, b0 = b->idList.ids.at(0).id;

    struct Step
    {
        uint16_t character;
        uint32_t modifiers;
        int focused;
    };
    // Character 9 and character 0x19 both count as Tab, and the modifier alone gives the
    // direction: 0x19 without it goes forward from a1 to b0, with it back from a1 to a0. The walk
    // wraps at both ends, from b0 to a0 and from a0 to b0. The letter q leaves the focus at a0.
    const Step steps[] = {
        {9, 0, a0}, {9, 0, a1}, {0x19, 0, b0}, {9, 0, a0}, {9, 1, b0}, {9, 1, a1}, {0x19, 1, a0}, {'q', 0, a0},
    };
    // Each step starts from the focus the previous one left, so the order of the steps matters.
    for (const Step& step : steps)
    {
        ProcessFrame({Event(kGUIKeyDown, 0, 0, step.character, step.modifiers)});
        EXPECT_EQ(Manager().GetKeyboardState().keyboardControl, step.focused)
            << "character " << step.character << ", modifiers " << step.modifiers;
    }
}

TEST_F(GUIManagerTest, AKeyDownThatABehaviourUsed_MovesNoFocus)
{
    GUIProbeBehaviour* a = NewProbe("a", [](GUIState& state) {
        state.GetControlID(100, 1);
        if (state.Event().type == kGUIKeyDown)
            state.Event().type = kGUIUsed;
    });
    Manager().DispatchRepaint();
    // Shows that there is a control the Tab could have moved to, so the focus stays 0 only because
    // the event was used.
    ASSERT_EQ(a->idList.ids.size(), 1u);
    ProcessFrame({Event(kGUIKeyDown, 0, 0, 9)});
    EXPECT_EQ(Manager().GetKeyboardState().keyboardControl, 0);
}

TEST_F(GUIManagerTest, AMouseDownNobodyUses_ClearsTheKeyboardFocus)
{
    struct Case
    {
        const char* what;
        int type;
        bool used;
        int focusAfter;
    };
    // The focus starts at 5 in each case. Only a MouseDown that is still unused after all
    // behaviours takes it away; a MouseUp does not.
    const Case cases[] = {
        {"unused MouseDown", kGUIMouseDown, false, 0},
        {"used MouseDown", kGUIMouseDown, true, 5},
        {"unused MouseUp", kGUIMouseUp, false, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUIProbeBehaviour* probe = NewDepthProbe("a", 1, c.used ? c.type : -1);
        Manager().GetKeyboardState().keyboardControl = 5;
        ProcessFrame({Event(c.type)});
        EXPECT_EQ(Manager().GetKeyboardState().keyboardControl, c.focusAfter);
        // Takes the probe off the OnGUI list, so that the next case runs with its own probe alone.
        probe->guiNode.RemoveFromList();
    }
}

TEST_F(GUIManagerTest, MouseUsed_ComesFromMouseButtonsThatWereUsed_AndFromControlsUnderTheMouseInARepaint)
{
    const Rectf rect(10, 10, 50, 20);
    NewProbe("a", [rect](GUIState& state) { DoGUIButton(state, rect, GetTempGUIContent(), GUIStyle()); });
    struct Case
    {
        const char* what;
        std::vector<InputEvent> events;
        bool used;
    };
    // The flag collects over a frame. In the last case the click at (100, 90) misses, yet the flag
    // from the earlier click on the button stays. A release beside the button also counts as used,
    // because the hot button takes it. A key does not count, even with the mouse over the button.
    const Case cases[] = {
        {"a click beside the button", {Event(kGUIMouseDown, 100, 90)}, false},
        {"a click on it", {Event(kGUIMouseDown, 20, 15)}, true},
        {"a key over it", {Event(kGUIKeyDown, 20, 15, 'k')}, false},
        {"pressed on it, released beside it", {Event(kGUIMouseDown, 20, 15), Event(kGUIMouseUp, 100, 90)}, true},
        {"a used button stays used until the repaint",
         {Event(kGUIMouseDown, 20, 15), Event(kGUIMouseUp, 20, 15), Event(kGUIMouseDown, 100, 90)},
         true},
    };
    for (const Case& c : cases)
    {
        // Both values outlive a frame. The click case presses without releasing, so the button
        // would otherwise still be hot in the case after it.
        Manager().SetMouseUsed(false);
        GetGUIEternalState().hotControl = 0;
        ProcessFrame(c.events);
        EXPECT_EQ(Manager().GetMouseUsed(), c.used) << c.what;
    }
    // The repaint asks where the mouse is: the last event was beside the button.
    Manager().SetMouseUsed(true);
    Manager().DispatchRepaint();
    // The last position was (100, 90), outside the rectangle, so the repaint clears the flag that
    // was set by hand.
    EXPECT_FALSE(Manager().GetMouseUsed());
    // A move dispatches nothing by itself, but it changes the position the next repaint uses to
    // (20, 15), which is inside.
    ProcessFrame({Event(kGUIMouseMove, 20, 15)});
    Manager().DispatchRepaint();
    EXPECT_TRUE(Manager().GetMouseUsed()) << "over the button";
}

TEST_F(GUIManagerTest, EventsQueuedDuringTheDispatch_AreDispatchedInTheSameFrame)
{
    NewProbe("a", [](GUIState& state) {
        // Pushes for the MouseDown only. The KeyDown it adds comes back to this same function and
        // must not queue another one.
        if (state.Event().type == kGUIMouseDown)
            GetInputEventQueue().Push(Event(kGUIKeyDown, 0, 0, 'z'));
    });
    // Does without ProcessFrame, which would clear the queue before its count can be checked.
    SetQueuedEvents({Event(kGUIMouseDown)});
    Manager().ProcessInputEvents();
    EXPECT_EQ(WithoutLayout(Journal()), (Lines{"a MouseDown", "a KeyDown"}));
    // The original MouseDown and the KeyDown that was pushed while the queue was being walked.
    EXPECT_EQ(GetInputEventQueue().GetCount(), 2) << "the player loop clears the queue later";
    GetInputEventQueue().Clear();
}

TEST_F(GUIManagerTest, PushedEvents_QueueAsCopiesInOrder_ExceptTheNewEventType)
{
    InputEvent command = Event(kGUIKeyDown, 0, 0, 'a');
    command.SetCommandName("Copy");
    GetInputEventQueue().Push(command);
    // A default-constructed event has the new-event type and is dropped, so three pushes leave two
    // entries and the MouseUp ends up at index 1.
    GetInputEventQueue().Push(InputEvent());
    GetInputEventQueue().Push(Event(kGUIMouseUp, 5, 6));
    // Renaming the original after the push must not reach the queued event: the copy needs its own
    // command name, not a pointer shared with the source.
    command.SetCommandName("Paste");
    // Fatal on a mismatch, since the checks below read entries 0 and 1.
    ASSERT_EQ(GetInputEventQueue().GetCount(), 2);
    EXPECT_EQ(GetInputEventQueue().Get(0).type, kGUIKeyDown);
    EXPECT_STREQ(GetInputEventQueue().Get(0).commandName, "Copy");
    EXPECT_EQ(GetInputEventQueue().Get(1).type, kGUIMouseUp);
    EXPECT_EQ(GetInputEventQueue().Get(1).mousePosition, Vector2f(5, 6));
    GetInputEventQueue().Clear();
}

TEST_F(GUIManagerTest, AScriptQueueingAnEventPerEvent_IsCutOffAfterAThousandMore)
{
    int dispatched = 0;
    // Every MouseDown it sees queues another one, so the queue would never run out by itself.
    NewProbe("a", [&dispatched](GUIState& state) {
        if (state.Event().type == kGUIMouseDown)
        {
            ++dispatched;
            GetInputEventQueue().Push(Event(kGUIMouseDown));
        }
    });
    SetQueuedEvents({Event(kGUIMouseDown), Event(kGUIMouseDown)});
    LogCapture log;
    Manager().ProcessInputEvents();
    // The limit applies to events beyond those queued when the dispatch began, so the two original
    // ones come on top of it.
    EXPECT_EQ(dispatched, 2 + int(kGUIExtraEventsPerFrame));
    // The message appears once for the cut-off, not once for each event left behind.
    EXPECT_EQ(log.CountContaining("GUI events keep being queued"), 1);
    GetInputEventQueue().Clear();
    // Drops the many lines the probe has written.
    Journal();
}

TEST_F(GUIManagerTest, BehavioursWithoutLayout_RunAtOnceInRegistrationOrder_UntilOneUsesTheEvent)
{
    // The last argument makes a probe without a Layout pass. With no GUI function it just writes
    // its journal line.
    NewProbe("a", nullptr, false);
    NewProbe(
        "b",
        [](GUIState& state) {
            if (state.Event().type == kGUIMouseDown)
                state.Event().type = kGUIUsed;
        },
        false);
    NewProbe("c", nullptr, false);
    NewProbe("d");
    ProcessFrame({Event(kGUIMouseDown)});
    // The behaviours without layout run before those with one. Here b uses the MouseDown, so c
    // never runs and d still gets its Layout pass but not the event.
    EXPECT_EQ(Journal(), (Lines{"a MouseDown", "b MouseDown", "d Layout"}));
    ProcessFrame({Event(kGUIKeyDown)});
    // Nobody uses the KeyDown, so it reaches all four, and d again comes after the three without
    // layout.
    EXPECT_EQ(Journal(), (Lines{"a KeyDown", "b KeyDown", "c KeyDown", "d Layout", "d KeyDown"}));
}

TEST_F(GUIManagerTest, BehavioursRemovedDuringTheWalk_AreNotVisited_AndAddedOnesWaitForTheNextEvent)
{
    GUIProbeBehaviour* later = nullptr;
    GUIProbeBehaviour* removed = nullptr;
    NewProbe(
        "a",
        [&](GUIState&) {
            // True in the first frame only, so one behaviour is removed and one added during the
            // whole test.
            if (removed != nullptr)
            {
                // Unlinks the node that the walk would visit next. The walk must not hold on to
                // that node while a behaviour runs.
                removed->guiNode.RemoveFromList();
                removed = nullptr;
                later = NewProbe("late", nullptr, false);
            }
        },
        false);
    removed = NewProbe("b", nullptr, false);
    ProcessFrame({Event(kGUIMouseDown)});
    // Neither b, which left before its turn, nor the new probe, which was registered behind a,
    // sees this event.
    EXPECT_EQ(Journal(), (Lines{"a MouseDown"}));
    ASSERT_NE(later, nullptr);
    ProcessFrame({Event(kGUIMouseDown)});
    EXPECT_EQ(Journal(), (Lines{"a MouseDown", "late MouseDown"}));
}

TEST_F(GUIManagerTest, ALockedCursor_PutsTheMouseFarOutside)
{
    Vector2f seen(0, 0);
    NewProbe("a", [&seen](GUIState& state) { seen = state.Event().mousePosition; });
    screen.locked = true;
    ProcessFrame({Event(kGUIMouseDown, 20, 20)});
    // The event was at (20, 20), but the behaviour is shown a point that lies over no control.
    EXPECT_EQ(seen, Vector2f(-10000, -10000));
    screen.locked = false;
}

TEST_F(GUIManagerTest, GetNextKeyboardControlID_WalksTheListsBothWaysAndWraps)
{
    // Builds the record a KeyDown pass leaves in one behaviour's list, with -1 where there is no
    // such control.
    auto list = [](int first, int last, int previous, int next, bool focus) {
        GUIControlIDList l;
        l.firstKeyboardControl = first;
        l.lastKeyboardControl = last;
        l.previousKeyboardControl = previous;
        l.nextKeyboardControl = next;
        l.hasKeyboardFocus = focus;
        return l;
    };
    struct Case
    {
        const char* what;
        std::vector<GUIControlIDList> lists;
        bool forward;
        int expected;
    };
    // Past the end: the focused list has no next control, the second list has none at all, so the
    // search wraps to the first control of the list it came from, 1. Before the start: no previous
    // control in the second list, so the answer is the last one of the list before it, 2. The
    // answer for no control at all is 0, not the -1 of the lists.
    const Case cases[] = {
        {"no lists", {}, true, 0},
        {"nothing focused, forward", {list(-1, -1, -1, -1, false), list(3, 4, -1, -1, false)}, true, 3},
        {"nothing focused, backward", {list(1, 2, -1, -1, false), list(3, 4, -1, -1, false)}, false, 4},
        {"the next in the focused list", {list(1, 2, -1, 2, true)}, true, 2},
        {"past the focused list's end", {list(1, 2, 1, -1, true), list(-1, -1, -1, -1, false)}, true, 1},
        {"before the focused list's start", {list(1, 2, -1, 2, false), list(5, 6, -1, 6, true)}, false, 2},
        {"no control anywhere", {list(-1, -1, -1, -1, true), list(-1, -1, -1, -1, false)}, false, 0},
    };
    for (const Case& c : cases)
    {
        // The cases are const, so the function gets pointers into this copy. The vector must not
        // grow while they are in use.
        std::vector<GUIControlIDList> lists = c.lists;
        std::vector<GUIControlIDList*> pointers;
        for (GUIControlIDList& l : lists)
            pointers.push_back(&l);
        EXPECT_EQ(GetNextKeyboardControlID(pointers, c.forward), c.expected) << c.what;
    }
}
} // namespace
