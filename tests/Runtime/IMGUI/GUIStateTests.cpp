// The GUI state: what every pass starts with, control IDs inside and outside
// a pass, the keyboard bookkeeping of a KeyDown pass, control names and
// tooltips.
#include "Runtime/IMGUI/GUIState.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class GUIStateTest : public IMGUIFixture
{
protected:
    GUIState& State() { return GetGUIState(); }
};

TEST_F(GUIStateTest, EveryPass_StartsAtDepthOneWithWhiteColoursEnabledAndUnchanged_WhateverTheLastLeft)
{
    GUIState& state = State();
    EXPECT_EQ(state.depth, 0) << "before any pass";
    BeginPass(Event(kGUIRepaint));
    EXPECT_EQ(state.onGUIDepth, 1);
    // Every value differs from what a pass starts with, so the second pass can only show the right
    // ones by setting them itself.
    state.depth = -4;
    state.color = ColorRGBAf(1, 0, 0, 1);
    state.backgroundColor = ColorRGBAf(0, 1, 0, 0.5f);
    state.contentColor = ColorRGBAf(0, 0, 1, 0);
    state.enabled = 0;
    state.changed = 1;
    EndPass();
    EXPECT_EQ(state.onGUIDepth, 0);

    BeginPass(Event(kGUIRepaint));
    EXPECT_EQ(state.depth, 1);
    EXPECT_EQ(state.color, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(state.backgroundColor, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(state.contentColor, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(state.changed, 0);
    // The state points at the fixture's list while the pass runs and lets go of it at the end. It
    // does not own the list.
    EXPECT_EQ(state.objectIDList, &passList);
    EndPass();
    EXPECT_EQ(state.objectIDList, nullptr);
}

TEST_F(GUIStateTest, ControlIDsOutsideAPass_ArePermanentAndNeverReused)
{
    GUIState& state = State();
    std::set<int> seen;
    std::vector<int> outside;
    // Outside a pass there is no list to match the hint against, so even the same hint gets a new
    // number each time.
    outside.push_back(state.GetControlID(5, 0));
    outside.push_back(state.GetControlID(5, 1));
    EXPECT_EQ(outside[1], outside[0] + 1);

    BeginPass(Event(kGUIRepaint));
    const int first = state.GetControlID(10, 0);
    const int second = state.GetControlID(11, 1);
    EndPass();
    // Asked after the pass with the hint used before it, to show that the earlier ID does not come
    // back.
    outside.push_back(state.GetControlID(5, 0));

    seen.insert(outside.begin(), outside.end());
    seen.insert(first);
    seen.insert(second);
    // Three IDs from outside and two from the pass. A repeated one would collapse in the set and
    // make it smaller.
    EXPECT_EQ(seen.size(), 5u) << "no ID is handed out twice";
    // The IDs inside and outside a pass come from one rising count, so a later request gets the
    // higher number.
    EXPECT_GT(outside[2], std::max(first, second));
}

TEST_F(GUIStateTest, APass_GetsTheSameIDsForTheSameRequests_AndANewOneWhereTheHintChanges)
{
    GUIState& state = State();
    BeginPass(Event(kGUILayout));
    const int a = state.GetControlID(1, 0);
    const int b = state.GetControlID(2, 0);
    EndPass();
    BeginPass(Event(kGUIRepaint));
    // Asked in the order of the Layout pass. This is why a GUI function has to make the same
    // requests for every event.
    EXPECT_EQ(state.GetControlID(1, 0), a);
    EXPECT_EQ(state.GetControlID(2, 0), b);
    EndPass();
    BeginPass(Event(kGUIRepaint));
    EXPECT_EQ(state.GetControlID(1, 0), a);
    // The list holds hints 1 and 2. Hint 3 matches no entry after the first, so the request gets a
    // new ID instead of taking over that of hint 2.
    const int changed = state.GetControlID(3, 0);
    EXPECT_NE(changed, b);
    EXPECT_NE(changed, a);
    EndPass();
}

TEST_F(GUIStateTest, AUsedEvent_AnswersMinusOneForEveryRequest)
{
    GUIState& state = State();
    BeginPass(Event(kGUIUsed));
    // A used event concerns no control any more, so nothing is looked up. The request with a
    // rectangle gets the same answer.
    EXPECT_EQ(state.GetControlID(1, 0), -1);
    EXPECT_EQ(state.GetControlID(2, 1, Rectf(0, 0, 5, 5)), -1);
    EndPass();
}

TEST_F(GUIStateTest, TheControlRectangle_IsKeptOnlyOutsideLayoutAndForKeyboardFocusTypes)
{
    struct Case
    {
        int eventType;
        int focusType;
        bool kept;
    };
    // Types 1 and 3 keep the rectangle, types 0 and 2 do not, and a Layout pass keeps none even
    // for type 1.
    const Case cases[] = {
        {kGUIRepaint, 1, true}, {kGUIMouseDown, 3, true}, {kGUILayout, 1, false},
        {kGUIRepaint, 0, false}, {kGUIRepaint, 2, false},
    };
    const Rectf rect(3, 4, 50, 20);
    for (const Case& c : cases)
    {
        // A fresh list for each case. Otherwise hint 7 would find the entry of the case before,
        // together with the rectangle kept there.
        passList = GUIControlIDList();
        BeginPass(Event(c.eventType));
        State().GetControlID(7, c.focusType, rect);
        EndPass();
        ASSERT_EQ(passList.ids.size(), 1u);
        EXPECT_EQ(passList.ids[0].rect == rect, c.kept) << "event " << c.eventType << ", focus type " << c.focusType;
    }
}

TEST_F(GUIStateTest, AKeyDownPass_RecordsTheKeyboardControlsAroundTheFocusedOne)
{
    struct Case
    {
        const char* what;
        int eventType;
        int enabled;
        int focusedIndex; // of the four controls; -1 for a control elsewhere
        int first, previous, next, last;
        bool hasFocus;
    };
    // Indices of the four keyboard controls, -1 for none.
    const Case cases[] = {
        {"focus on the second", kGUIKeyDown, 1, 1, 0, 0, 2, 3, true},
        {"focus on the last", kGUIKeyDown, 1, 3, 0, 2, -1, 3, true},
        {"focus elsewhere", kGUIKeyDown, 1, -1, 0, 3, -1, 3, false},
        {"GUI disabled", kGUIKeyDown, 0, 1, -1, -1, -1, -1, false},
        {"not a KeyDown", kGUIRepaint, 1, 1, -1, -1, -1, -1, false},
    };
    for (const Case& c : cases)
    {
        passList = GUIControlIDList();
        // A first pass hands the IDs out; the second is the measured one.
        BeginPass(Event(kGUILayout));
        // Comes before the keyboard controls, so the first keyboard control is not simply the
        // first entry of the list.
        State().GetControlID(8, 0);
        int ids[4];
        for (int& id : ids)
            id = State().GetControlID(9, 1);
        EndPass();

        GUIState& state = State();
        BeginPass(Event(c.eventType));
        // Set inside the pass, before the controls ask for their IDs, because each request is
        // compared with the focus as it is made. 999999 is an ID that none of these controls has.
        state.keyboardControl = c.focusedIndex >= 0 ? ids[c.focusedIndex] : 999999;
        // Has to follow BeginPass, which sets enabled back to 1.
        state.enabled = c.enabled;
        state.GetControlID(8, 0); // focus type 0 is not a keyboard control
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(state.GetControlID(9, 1), ids[i]);
        EndPass();

        // Turns an index of the table into the ID handed out in the first pass and keeps -1 for
        // none.
        auto expected = [&](int index) { return index >= 0 ? ids[index] : -1; };
        SCOPED_TRACE(c.what);
        EXPECT_EQ(passList.firstKeyboardControl, expected(c.first));
        EXPECT_EQ(passList.previousKeyboardControl, expected(c.previous));
        EXPECT_EQ(passList.nextKeyboardControl, expected(c.next));
        EXPECT_EQ(passList.lastKeyboardControl, expected(c.last));
        EXPECT_EQ(passList.hasKeyboardFocus, c.hasFocus);
    }
}

TEST_F(GUIStateTest, APendingName_SurvivesAFocusTypeTwoControl_AndNamesTheNextOther)
{
    GUIState& state = State();
    BeginPass(Event(kGUIRepaint));
    state.SetNameOfNextControl("field");
    const int passive = state.GetControlID(1, 2);
    // The name waits until a control of another focus type takes it, so the passive control in
    // between stays nameless.
    ASSERT_NE(state.nextControlName, nullptr) << "focus type 2 takes no name";
    const int named = state.GetControlID(2, 1);
    EXPECT_EQ(state.nextControlName, nullptr);

    state.keyboardControl = passive;
    // A focused control without a name answers with the empty string, just as when nothing is
    // focused.
    EXPECT_EQ(state.GetNameOfFocusedControl(), "");
    state.keyboardControl = named;
    EXPECT_EQ(state.GetNameOfFocusedControl(), "field");
    // The name is stored with the window it was registered in, and -1 stands for none.
    EXPECT_EQ(state.namedControls->Find("field")->windowID, -1) << "outside any window";
    EndPass();
}

TEST_F(GUIStateTest, FocusingAnUnknownName_ClearsTheKeyboardFocusAndTheFocusedWindow)
{
    GUIState& state = State();
    state.windows = new GUIWindowState;
    // Window and control are set to other values first, so both have to be cleared by the call.
    state.windows->focusedWindowID = 3;
    state.keyboardControl = 42;
    state.FocusKeyboardControl("nobody");
    EXPECT_EQ(state.keyboardControl, 0);
    EXPECT_EQ(state.windows->focusedWindowID, -1);
    EXPECT_EQ(state.GetNameOfFocusedControl(), "");
}

TEST_F(GUIStateTest, ANameRegisteredInsideAWindow_KeepsTheWindowSoFocusingItFocusesTheWindow)
{
    GUIState& state = State();
    state.windows = new GUIWindowState;
    BeginPass(Event(kGUIRepaint));
    // Makes the state look as it does inside window 4. The name and the control request both fall
    // between this line and the reset below.
    state.windows->currentWindowID = 4;
    state.SetNameOfNextControl("ok");
    const int ok = state.GetControlID(1, 1);
    state.windows->currentWindowID = -1;
    EndPass();
    EXPECT_EQ(state.namedControls->Find("ok")->windowID, 4);

    state.FocusKeyboardControl("ok");
    EXPECT_EQ(state.keyboardControl, ok);
    // The focus had not been on window 4 before; it comes from the window ID stored with the name.
    EXPECT_EQ(state.windows->focusedWindowID, 4);

    // A modal window of another ID keeps the focus where it is.
    state.windows->focusedWindowID = 9;
    state.windows->hasModalWindow = true;
    state.windows->modalWindowID = 9;
    state.FocusKeyboardControl("ok");
    EXPECT_EQ(state.keyboardControl, ok);
    // The control belongs to window 4 while window 9 is modal, so the request is turned down and
    // window 9 keeps the focus.
    EXPECT_EQ(state.windows->focusedWindowID, 9);
}

TEST_F(GUIStateTest, TheEndOfAPass_DropsBothTooltipsAndThePendingName)
{
    GUIState& state = State();
    BeginPass(Event(kGUIRepaint));
    state.SetMouseTooltip(UTF16String("mouse"));
    state.SetKeyboardTooltip(UTF16String("keys"));
    // No control follows to take the name. If it outlived the pass, it would go to the first
    // control of the next one.
    state.SetNameOfNextControl("later");
    ASSERT_NE(state.mouseTooltip, nullptr);
    EXPECT_EQ(AsciiOf(*state.mouseTooltip), "mouse");
    EndPass();
    EXPECT_EQ(state.mouseTooltip, nullptr);
    EXPECT_EQ(state.keyboardTooltip, nullptr);
    EXPECT_EQ(state.nextControlName, nullptr);
}

TEST_F(GUIStateTest, SetEvent_CopiesTheEvent)
{
    GUIState& state = State();
    state.SetEvent(Event(kGUIMouseDown, 5, 6));
    // The second event replaces the first one completely: type, position and character are all the
    // new ones.
    state.SetEvent(Event(kGUIKeyDown, 7, 8, 'a'));
    EXPECT_EQ(state.Event().type, kGUIKeyDown);
    EXPECT_EQ(state.Event().mousePosition, Vector2f(7, 8));
    EXPECT_EQ(state.Event().character, 'a');

    // The managed side may point the state at its own event record.
    InputEvent external;
    // From here on SetEvent writes through the pointer into this record, not into the state's own
    // event.
    state.SetCurrentEventPointer(&external);
    state.SetEvent(Event(kGUIMouseUp));
    EXPECT_EQ(external.type, kGUIMouseUp);
    // Must happen before external goes out of scope, or the state would keep a pointer to a dead
    // local variable. Null brings back the state's own record.
    state.SetCurrentEventPointer(nullptr);
}
} // namespace
