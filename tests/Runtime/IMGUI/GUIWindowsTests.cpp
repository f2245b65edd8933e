// The windows' list: order and focus on presses, destruction of windows not
// shown, the modal window's rules, dragging and moving, and the logged misuses.
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Drives the window list directly, without window functions or drawing; the tests read the outcome
// from the list, the focused ID and the event type left behind.
class GUIWindowsTest : public IMGUIFixture
{
protected:
    GUIState& State() { return GetGUIState(); }

    struct Shown
    {
        int id;
        Rectf rect;
        bool modal = false;
    };

    // A Layout pass in which exactly these windows are shown; their answered rects.
    std::vector<Rectf> LayoutPass(const std::vector<Shown>& windows, bool ignoreModal = true)
    {
        // Showing a window means calling DoGUIWindow for it between the begin and the end of the
        // pass. A window left out of the vector is destroyed, so tests repeat each one they want
        // to keep. The answered rectangle can differ from the one passed in after a drag or a
        // move.
        GUIState& state = State();
        state.SetEvent(Event(kGUILayout));
        BeginGUIWindowPass(state, true, ignoreModal);
        std::vector<Rectf> rects;
        for (const Shown& shown : windows)
            rects.push_back(DoGUIWindow(state, shown.id, shown.rect, nullptr, GUIContent(), nullptr, nullptr, false,
                                        shown.modal));
        EndGUIWindowPass(state, ignoreModal);
        return rects;
    }

    // The event through the window pass; the type it leaves.
    int Dispatch(const InputEvent& event, bool ignoreModal = true)
    {
        // Presses are handled when the pass begins, so no window is shown and the pass isn't ended
        // here. The windows stay in the list, and several dispatches can follow one Layout pass.
        GUIState& state = State();
        state.SetEvent(event);
        BeginGUIWindowPass(state, true, ignoreModal);
        return state.Event().type;
    }

    // Index 0 of the list is the front window, the one that is hit first.
    std::vector<int> FrontToBack()
    {
        std::vector<int> ids;
        for (const GUIWindow* window : GetGUIWindowList(State())->windows)
            ids.push_back(window->id);
        return ids;
    }

    // The answer is -1 when no window has the focus.
    int Focused() { return State().windows->focusedWindowID; }
};

TEST_F(GUIWindowsTest, APressOnTheBackWindow_BringsItToTheFrontAndFocusesIt)
{
    LayoutPass({{1, Rectf(0, 0, 50, 50)}, {2, Rectf(30, 30, 50, 50)}});
    // Windows that are new in the same pass keep the order in which they were shown, so window 1
    // is in front.
    ASSERT_EQ(FrontToBack(), (std::vector<int>{1, 2}));
    EXPECT_EQ(GetGUIWindowList(State())->windows[0]->order, 0) << "renumbered after the sort";

    // In the overlap the front window is hit; beside it, the back one.
    Dispatch(Event(kGUIMouseDown, 40, 40));
    EXPECT_EQ(Focused(), 1);
    EXPECT_EQ(FrontToBack(), (std::vector<int>{1, 2}));
    Dispatch(Event(kGUIMouseDown, 70, 70));
    EXPECT_EQ(Focused(), 2);
    EXPECT_EQ(FrontToBack(), (std::vector<int>{2, 1})) << "drawn last in the next repaint";
    EXPECT_EQ(GetGUIWindowList(State())->windows[0]->order, 0);
    // A press on no window unfocuses all.
    Dispatch(Event(kGUIMouseDown, 150, 90));
    EXPECT_EQ(Focused(), -1);
}

TEST_F(GUIWindowsTest, AWindowNotShownInALayoutPass_IsDestroyed_AndComesBackInFront)
{
    LayoutPass({{1, Rectf(0, 0, 10, 10)}, {2, Rectf(20, 0, 10, 10)}});
    Dispatch(Event(kGUIMouseDown, 25, 5));
    EXPECT_EQ(Focused(), 2);
    LayoutPass({{1, Rectf(0, 0, 10, 10)}});
    EXPECT_EQ(FrontToBack(), (std::vector<int>{1}));
    EXPECT_EQ(Focused(), -1) << "the focused window went";
    // An ID that is not in the list gives an empty rectangle.
    EXPECT_EQ(GetGUIWindowRect(State(), 2), Rectf(0, 0, 0, 0));

    BringGUIWindowToBack(State(), 1);
    // Window 1 is shown first, yet window 2 ends up in front: existing windows are numbered from
    // 0, and the -1 of a new one sorts before them.
    LayoutPass({{1, Rectf(0, 0, 10, 10)}, {2, Rectf(20, 0, 10, 10)}});
    EXPECT_EQ(FrontToBack(), (std::vector<int>{2, 1})) << "new with order -1";
}

// All three windows share one rectangle, so only the two calls can decide the order. The
// unmentioned window 2 ends up in the middle.
TEST_F(GUIWindowsTest, BringingToFrontAndBack_Reorders)
{
    LayoutPass({{1, Rectf(0, 0, 10, 10)}, {2, Rectf(0, 0, 10, 10)}, {3, Rectf(0, 0, 10, 10)}});
    BringGUIWindowToFront(State(), 3);
    BringGUIWindowToBack(State(), 1);
    LayoutPass({{1, Rectf(0, 0, 10, 10)}, {2, Rectf(0, 0, 10, 10)}, {3, Rectf(0, 0, 10, 10)}});
    EXPECT_EQ(FrontToBack(), (std::vector<int>{3, 2, 1}));
}

TEST_F(GUIWindowsTest, WhileAModalWindowIsShown_NothingBehindItReacts)
{
    // Passing ignoreModal as false turns the modal rules on, and it has to be the same at the
    // begin and the end of the pass.
    LayoutPass({{1, Rectf(0, 0, 50, 50)}, {9, Rectf(100, 0, 50, 50), true}}, false);
    ASSERT_TRUE(State().windows->hasModalWindow);
    EXPECT_EQ(FrontToBack(), (std::vector<int>{1})) << "the modal window stands outside the list";

    // The point 10, 10 is over window 1, not over the modal window, which starts at x 100. Mouse
    // events there become kGUIIgnore, while a key press keeps its type.
    EXPECT_EQ(Dispatch(Event(kGUIMouseDown, 10, 10), false), kGUIIgnore) << "a press on the window behind";
    EXPECT_EQ(Focused(), 9);
    EXPECT_EQ(Dispatch(Event(kGUIScrollWheel, 10, 10), false), kGUIIgnore);
    EXPECT_EQ(Dispatch(Event(kGUIMouseUp, 10, 10), false), kGUIIgnore);
    EXPECT_EQ(Dispatch(Event(kGUIKeyDown), false), kGUIKeyDown) << "keys go to the modal window's controls";

    FocusGUIWindow(State(), 1);
    EXPECT_EQ(Focused(), 9) << "refused while the modal window is shown";
    // Without the modal rules the press reaches the window.
    EXPECT_EQ(Dispatch(Event(kGUIMouseDown, 10, 10), true), kGUIMouseDown);
    EXPECT_EQ(Focused(), 1);

    LayoutPass({{1, Rectf(0, 0, 50, 50)}}, false);
    EXPECT_FALSE(State().windows->hasModalWindow) << "not shown: gone";
}

TEST_F(GUIWindowsTest, ADraggedOrMovedRect_IsWhatTheNextDoWindowAnswers)
{
    LayoutPass({{1, Rectf(10, 10, 40, 30)}});
    GUIState& state = State();
    GUIWindowList& list = *GetGUIWindowList(state);
    GUIWindow* window = list.windows[0];
    // Stands in for a window callback: the list's current window and the window's own ID list are
    // set by hand and put back before the pass ends. Restarting the ID list each time gives the
    // drag the same control ID in all three events, so the one made hot by the press is recognised
    // again.
    auto drag = [&](int type, float x, float y) {
        BeginPass(Event(type, x, y));
        list.current = window;
        state.objectIDList = &window->idList;
        window->idList.BeginPass();
        // The window function runs in the window's own space.
        DragGUIWindow(state, Rectf(0, 0, 40, 10));
        const int after = state.Event().type;
        list.current = nullptr;
        state.objectIDList = &passList;
        EndPass();
        return after;
    };
    EXPECT_EQ(drag(kGUIMouseDown, 5, 5), kGUIUsed);
    // The point 20, 25 is below the drag area, which is only 10 high. The event is used all the
    // same, because the press made the drag the hot control; releasing the mouse sets that back to
    // 0.
    EXPECT_EQ(drag(kGUIMouseDrag, 20, 25), kGUIUsed);
    EXPECT_EQ(drag(kGUIMouseUp, 20, 25), kGUIUsed);
    EXPECT_EQ(GetGUIEternalState().hotControl, 0);
    // Taken 5, 5 into the window at 10, 10, it follows the mouse from 5, 5 to 20, 25.
    EXPECT_EQ(LayoutPass({{1, Rectf(10, 10, 40, 30)}})[0], Rectf(25, 30, 40, 30));
    // The dragged rectangle overrides the caller's for one Layout pass only. A caller that doesn't
    // store the answer gets its own rectangle back in the next.
    EXPECT_EQ(LayoutPass({{1, Rectf(10, 10, 40, 30)}})[0], Rectf(10, 10, 40, 30)) << "once only";

    MoveGUIWindow(state, 1, Rectf(1, 2, 3, 4));
    EXPECT_EQ(GetGUIWindowRect(state, 1), Rectf(1, 2, 3, 4));
    // A move replaces the whole rectangle, size included, and is answered in place of the caller's
    // just like a drag.
    EXPECT_EQ(LayoutPass({{1, Rectf(10, 10, 40, 30)}})[0], Rectf(1, 2, 3, 4));
}

TEST_F(GUIWindowsTest, Misuses_AreLoggedNamingTheWindowsSource_AndChangeNothing)
{
    LogCapture log;
    LayoutPass({{1, Rectf(0, 0, 10, 10)}, {9, Rectf(0, 0, 10, 10), true}, {8, Rectf(5, 5, 10, 10), true}}, false);
    EXPECT_EQ(log.CountContaining("You cannot show two modal windows at once"), 1);
    EXPECT_EQ(GetGUIWindowRect(State(), 8), Rectf(0, 0, 0, 0)) << "the second modal window is not made";

    // Window 1 already exists as a normal window and is now asked to be modal while 9 still is.
    // Although it is shown first, the request is logged and 9 stays the modal window.
    LayoutPass({{1, Rectf(0, 0, 10, 10), true}, {9, Rectf(0, 0, 10, 10), true}}, false);
    EXPECT_EQ(log.CountContaining("Attempting to show modal windows at once; the newer windows will not be modal"), 1);
    EXPECT_EQ(State().windows->modalWindowID, 9);

    BeginPass(Event(kGUIMouseDown, 1, 1));
    // No window is current here, so the drag is refused. The press at 1, 1 lies inside the drag
    // area, and the unchanged event type shows that it wasn't used.
    DragGUIWindow(State(), Rectf(0, 0, 10, 10));
    EXPECT_EQ(State().Event().type, kGUIMouseDown);
    EndPass();
    EXPECT_EQ(log.CountContaining("Dragwindow can only be called within a window callback"), 1);
    // Goes over all captured entries, so a message logged under another source name would fail the
    // test too.
    for (const LogCapture::Entry& entry : log.Entries())
        EXPECT_EQ(entry.file, "Runtime/IMGUI/GUIWindows");
}
} // namespace
