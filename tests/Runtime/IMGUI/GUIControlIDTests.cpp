// Control IDs handed out by hint and call order, the event types GUI code and
// single controls see, the toggle, and focusing controls by name.
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"

#include <gtest/gtest.h>

namespace
{
class GUIControlIDTest : public IMGUIFixture
{
protected:
    GUIState& State() { return GetGUIState(); }
    // Runs one complete pass that asks for an ID per hint, in order. The records in passList
    // outlive the pass, while the read position starts again at the front, which is how a later
    // pass finds the IDs of an earlier one.
    std::vector<int> Pass(int eventType, std::initializer_list<int> hints)
    {
        BeginPass(Event(eventType));
        std::vector<int> ids;
        for (int hint : hints)
            ids.push_back(State().GetControlID(hint, 1));
        EndPass();
        return ids;
    }
};

TEST_F(GUIControlIDTest, TheSameHintsInLayoutAndRepaint_GetTheSameIDs)
{
    const std::vector<int> layout = Pass(kGUILayout, {5, 5, 7});
    EXPECT_EQ(Pass(kGUIRepaint, {5, 5, 7}), layout);
    // Equal hints still get separate IDs, because the first match moves the read position past its
    // record.
    EXPECT_NE(layout[0], layout[1]);
    // Still three records, so the Repaint found all of its hints and appended none.
    EXPECT_EQ(passList.ids.size(), 3u);
}

TEST_F(GUIControlIDTest, AHintIsLookedForFromTheReadPositionOn_AndAMissingOneIsAppendedAtTheEnd)
{
    const std::vector<int> first = Pass(kGUILayout, {1, 2, 3});
    // Skipping the control of hint 1: hint 2 is found further on, hint 3 after it.
    EXPECT_EQ(Pass(kGUIRepaint, {2, 3}), (std::vector<int>{first[1], first[2]}));
    // A hint that lies behind the read position is not searched backwards.
    const std::vector<int> again = Pass(kGUIRepaint, {3, 1});
    EXPECT_EQ(again[0], first[2]);
    EXPECT_NE(again[1], first[0]);
    ASSERT_EQ(passList.ids.size(), 4u) << "the new hint-1 record goes to the end";
    EXPECT_EQ(passList.ids.back().id, again[1]);
}

TEST_F(GUIControlIDTest, AUsedEvent_AnswersMinusOneAndAppendsNothing)
{
    Pass(kGUILayout, {5});
    // Even hint 5, which has a record from the layout pass, gets -1.
    EXPECT_EQ(Pass(kGUIUsed, {5, 6, 7}), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(passList.ids.size(), 1u);
}

TEST_F(GUIControlIDTest, TheEventType_ThatGUICodeAndSingleControlsSee)
{
    struct Case
    {
        const char* what;
        int type;
        bool enabled;
        bool mouseInClip;
        int hotControl; // 0: none; 7: the asking control; 8: another
        int keyboardControl;
        // What GetEventType answers for GUI code in general; the next field is the answer for one
        // control, which also depends on the hot and the keyboard control.
        int seen;
        int seenByControl; // asked as control 7
    };
    // The two answers differ in two cases. A release outside the clip is ignored for GUI code but
    // reaches the hot control 7, which can so finish a drag that left its group. A key pressed
    // while 8 is hot reaches GUI code, and control 7 only if it holds the keyboard: with 9 holding
    // it, 7 sees Ignore. Layout and Repaint pass in each case listed, even when disabled or
    // outside.
    const Case cases[] = {
        {"disabled: a press is ignored", kGUIMouseDown, false, true, 0, 0, kGUIIgnore, kGUIIgnore},
        {"disabled: repaint passes", kGUIRepaint, false, true, 0, 0, kGUIRepaint, kGUIRepaint},
        {"disabled: layout passes", kGUILayout, false, false, 0, 0, kGUILayout, kGUILayout},
        {"disabled: a key is ignored", kGUIKeyDown, false, true, 0, 0, kGUIIgnore, kGUIIgnore},
        {"enabled, inside", kGUIMouseUp, true, true, 0, 0, kGUIMouseUp, kGUIMouseUp},
        {"outside the clip: a press is ignored", kGUIMouseDown, true, false, 0, 0, kGUIIgnore, kGUIIgnore},
        {"outside the clip: a drag passes", kGUIMouseDrag, true, false, 0, 0, kGUIMouseDrag, kGUIMouseDrag},
        {"outside the clip: drag-and-drop is ignored", kGUIDragPerform, true, false, 0, 0, kGUIIgnore, kGUIIgnore},
        {"another control is hot, outside: a release", kGUIMouseUp, true, false, 8, 0, kGUIIgnore, kGUIIgnore},
        {"this control is hot, outside: a release", kGUIMouseUp, true, false, 7, 0, kGUIIgnore, kGUIMouseUp},
        {"another hot, outside: a key for the keyboard control", kGUIKeyDown, true, false, 8, 7, kGUIKeyDown,
         kGUIKeyDown},
        {"another hot, outside: a key for someone else", kGUIKeyDown, true, false, 8, 9, kGUIKeyDown, kGUIIgnore},
        {"another hot, disabled: a wheel", kGUIScrollWheel, false, true, 8, 7, kGUIIgnore, kGUIIgnore},
        {"another hot: a repaint", kGUIRepaint, true, false, 8, 0, kGUIRepaint, kGUIRepaint},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Inside or outside a 10 x 10 group at the origin.
        InputEvent event = Event(c.type, c.mouseInClip ? 5.0f : 50.0f, 5.0f);
        BeginPass(event);
        GUIState& state = State();
        // The group makes the difference between inside and outside: x 5 lies within its width of
        // 10, x 50 does not.
        state.clip.Push(state.Event(), Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
        state.enabled = c.enabled ? 1 : 0;
        state.eternal->hotControl = c.hotControl;
        state.keyboardControl = c.keyboardControl;
        EXPECT_EQ(GetEventType(state, state.Event()), c.seen);
        EXPECT_EQ(GetEventTypeForControl(state, 7), c.seenByControl);
        state.clip.Pop(state.Event());
        // The hot control lives in the eternal state and would carry over into the next pass, so
        // it is cleared by hand. The keyboard control needs no reset, since each case writes it.
        state.eternal->hotControl = 0;
        state.enabled = 1;
        EndPass();
    }
}

class GUIToggleTest : public IMGUIFixture
{
protected:
    // One pass with one toggle in it. The toggle does not store its value: it takes the current
    // one and answers the new one, so a caller that passes false sees a flip as true.
    bool Toggle(const InputEvent& event, bool value, int* typeAfter = nullptr)
    {
        BeginPass(event);
        GUIState& state = GetGUIState();
        const bool answer = DoGUIToggle(state, kRect, value, content, style, kID);
        // The event type and the changed flag are read while the pass is still open.
        if (typeAfter != nullptr)
            *typeAfter = state.Event().type;
        changed = state.changed != 0;
        EndPass();
        return answer;
    }

    // Must not be 0, which as a hot control means none.
    static constexpr int kID = 42;
    // Covers 10 to 30 on both axes, so (15, 15) is inside and (80, 80) outside.
    const Rectf kRect{10, 10, 20, 20};
    GUIContent content;
    GUIStyle style;
    bool changed = false;
};

TEST_F(GUIToggleTest, PressedAndReleasedInside_ItFlips_ReleasedOutside_ItKeepsItsValueAndLetsGo)
{
    struct Case
    {
        const char* what;
        Vector2f up;
        bool flipped;
    };
    const Case cases[] = {{"released inside", {15, 15}, true}, {"released outside", {80, 80}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int type = 0;
        // The press alone flips nothing; it only uses the event and makes the toggle hot. Press,
        // drag and release are separate passes, so the hot control has to survive the end of a
        // pass for the release to find its toggle.
        EXPECT_FALSE(Toggle(Event(kGUIMouseDown, 15, 15), false, &type));
        EXPECT_EQ(type, kGUIUsed);
        EXPECT_EQ(GetGUIEternalState().hotControl, kID);
        EXPECT_FALSE(Toggle(Event(kGUIMouseDrag, 80, 80), false, &type));
        EXPECT_EQ(type, kGUIUsed) << "the drag belongs to the hot toggle";
        // A release outside still uses the event and clears the hot control, or the toggle would
        // go on taking the mouse. Only the flip and the changed flag depend on the position.
        EXPECT_EQ(Toggle(Event(kGUIMouseUp, c.up.x, c.up.y), false, &type), c.flipped);
        EXPECT_EQ(type, kGUIUsed);
        EXPECT_EQ(changed, c.flipped);
        EXPECT_EQ(GetGUIEternalState().hotControl, 0);
    }
}

TEST_F(GUIToggleTest, SpaceFlipsItOnlyWithKeyboardFocus)
{
    BeginPass(Event(kGUIKeyDown, 0, 0, ' '));
    GUIState& state = GetGUIState();
    // Without focus the key must stay unused, because the second call in the same pass needs the
    // same event. The mouse at (0, 0) is outside the toggle, so focus alone decides.
    EXPECT_FALSE(DoGUIToggle(state, kRect, false, content, style, kID));
    EXPECT_EQ(state.Event().type, kGUIKeyDown);
    state.keyboardControl = kID;
    EXPECT_TRUE(DoGUIToggle(state, kRect, false, content, style, kID));
    EXPECT_EQ(state.Event().type, kGUIUsed);
    EXPECT_EQ(state.changed, 1);
    EndPass();
}

TEST_F(GUIControlIDTest, NamedControls_FocusByNameAndAnswerTheFocusedName)
{
    GUIState& state = State();
    // Creates the list that state.windows points to, which the next line writes through. The 3 is
    // there so that the later change to -1 can be seen.
    GetOrCreateGUIWindowList(state);
    state.windows->focusedWindowID = 3;
    BeginPass(Event(kGUIRepaint));
    // The name goes to the next ID handed out, so each name has to be set right before its
    // GetControlID call.
    state.SetNameOfNextControl("b");
    const int b = state.GetControlID(1, 1);
    state.SetNameOfNextControl("a");
    const int a = state.GetControlID(2, 1);
    EndPass();

    // Called after the pass has ended, so the names must outlive it.
    state.FocusKeyboardControl("b");
    EXPECT_EQ(state.keyboardControl, b);
    EXPECT_EQ(state.GetNameOfFocusedControl(), "b");
    EXPECT_EQ(state.windows->focusedWindowID, -1) << "named outside every window";
    state.keyboardControl = a;
    EXPECT_EQ(state.GetNameOfFocusedControl(), "a");

    // Set again because the first focus call already changed it to -1.
    state.windows->focusedWindowID = 3;
    // An unknown name does not leave the focus where it was: the keyboard control goes from `a` to
    // 0, and the window loses its focus as well.
    state.FocusKeyboardControl("unknown");
    EXPECT_EQ(state.keyboardControl, 0);
    EXPECT_EQ(state.windows->focusedWindowID, -1);
    EXPECT_EQ(state.GetNameOfFocusedControl(), "");
}
} // namespace
