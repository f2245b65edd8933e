// Labels and buttons: what a button answers to the mouse and the keyboard,
// which events it takes, when a label sets its tooltip, and the shared
// content record.
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// The four numbers are position and size, so the button covers x from 10 up to 60 and y from 10 up
// to 30. The mouse positions in the cases below are chosen against these edges.
const Rectf kButtonRect(10, 10, 50, 20);

// Runs a single button through whole passes. The content, the style and the fixture's ID list
// outlive a pass, so a press in one pass and its release in the next reach the same control.
class GUIControlsTest : public IMGUIFixture
{
protected:
    struct Outcome
    {
        bool clicked;
        int typeAfter;
    };

    // One pass of the event with a button; what it answered and the event type it left.
    Outcome Button(const InputEvent& event)
    {
        BeginPass(event);
        GUIState& state = GetGUIState();
        const bool clicked = DoGUIButton(state, kButtonRect, content, style);
        // Read while the pass is still open, so it is the type that the button itself left in the
        // event.
        const Outcome outcome{clicked, state.Event().type};
        EndPass();
        return outcome;
    }

    // The button's control ID, handed out by a Layout pass.
    int ButtonID()
    {
        // The ID stays in passList after the pass, and a later pass with the same request gets it
        // again. That is how a test can know the ID before the event it measures.
        Button(Event(kGUILayout));
        return passList.ids.at(0).id;
    }

    GUIContent content;
    GUIStyle style;
};

TEST_F(GUIControlsTest, AButton_AnswersTrueOnlyWhenPressedAndReleasedOverIt_AndTakesTheMouseUpEitherWay)
{
    struct Case
    {
        const char* what;
        Vector2f down, up;
        bool pressed; // the MouseDown made the button hot
        bool clicked;
        int upTypeAfter;
    };
    // An edge counts as inside at the left and top only: x = 60 is 10 + 50 and y = 30 is 10 + 20,
    // so a press at (60, 30) misses, while one at (10, 10) hits. A press that missed leaves the
    // later MouseUp alone, even when that one is over the button.
    const Case cases[] = {
        {"pressed and released inside", {20, 15}, {30, 20}, true, true, kGUIUsed},
        {"pressed inside, released outside", {20, 15}, {100, 90}, true, false, kGUIUsed},
        {"pressed outside", {100, 90}, {20, 15}, false, false, kGUIMouseUp},
        {"the right and bottom edges are outside", {60, 30}, {20, 15}, false, false, kGUIMouseUp},
        {"the left and top edges are inside", {10, 10}, {10, 10}, true, true, kGUIUsed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUIState& state = GetGUIState();
        const int id = ButtonID();
        const Outcome down = Button(Event(kGUIMouseDown, c.down.x, c.down.y));
        EXPECT_FALSE(down.clicked);
        EXPECT_EQ(down.typeAfter, c.pressed ? kGUIUsed : kGUIMouseDown);
        // The hot control is kept in the eternal state and not in the pass, which lets the drag
        // and the MouseUp of later passes find the button.
        EXPECT_EQ(state.eternal->hotControl, c.pressed ? id : 0);
        if (c.pressed)
        {
            // The drag is at (0, 0), outside the rectangle: being hot decides who takes it, not
            // the mouse position.
            EXPECT_EQ(Button(Event(kGUIMouseDrag, 0, 0)).typeAfter, kGUIUsed) << "a drag goes to the hot button";
        }

        // The release is written out instead of going through Button(), so that changed can be
        // read inside the open pass.
        BeginPass(Event(kGUIMouseUp, c.up.x, c.up.y));
        const bool clicked = DoGUIButton(state, kButtonRect, content, style);
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_EQ(state.Event().type, c.upTypeAfter);
        EXPECT_EQ(state.changed, c.clicked ? 1 : 0);
        // Zero in every case, also after a release outside. The next case therefore starts without
        // a hot control.
        EXPECT_EQ(state.eternal->hotControl, 0);
        EndPass();
    }
}

TEST_F(GUIControlsTest, AButtonWithKeyboardFocus_AnswersTheSpaceCharacterOnly)
{
    struct Case
    {
        const char* what;
        uint16_t character;
        bool focused;
        bool clicked;
    };
    const Case cases[] = {
        {"space, focused", 32, true, true},
        {"a letter, focused", 'a', true, false},
        {"return, focused", 13, true, false},
        {"space, not focused", 32, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The Layout pass comes first because the focus has to be set to the button's ID before
        // the button runs in the KeyDown pass.
        const int id = ButtonID();
        GUIState& state = GetGUIState();
        BeginPass(Event(kGUIKeyDown, 0, 0, c.character));
        state.keyboardControl = c.focused ? id : 0;
        EXPECT_EQ(DoGUIButton(state, kButtonRect, content, style), c.clicked);
        // A character that the button does not answer stays a KeyDown, so others can still react
        // to it, for instance to a return.
        EXPECT_EQ(state.Event().type, c.clicked ? kGUIUsed : kGUIKeyDown);
        EXPECT_EQ(state.changed, c.clicked ? 1 : 0);
        EndPass();
    }
}

TEST_F(GUIControlsTest, AButtonInADisabledGUI_SeesThePressAsIgnored)
{
    // Gives the button its ID in an enabled pass first, so only the press itself happens in the
    // disabled GUI.
    ButtonID();
    BeginPass(Event(kGUIMouseDown, 20, 15));
    GUIState& state = GetGUIState();
    // Has to come after BeginPass, since each pass starts with enabled set to 1 again.
    state.enabled = 0;
    EXPECT_FALSE(DoGUIButton(state, kButtonRect, content, style));
    EXPECT_EQ(state.Event().type, kGUIMouseDown) << "the event stays for others";
    EndPass();
    // The press did not make the button hot, so no later release can complete a click.
    EXPECT_EQ(GetGUIEternalState().hotControl, 0);
}

TEST_F(GUIControlsTest, ALabelsTooltip_IsSetOnlyInARepaintWithTheMouseOverItInsideTheVisibleArea)
{
    struct Case
    {
        const char* what;
        int type;
        Vector2f mouse;
        bool set;
    };
    // The label lies at (10, 10, 50, 20) of a group (0, 0, 40, 100): its right part is clipped away.
    const Case cases[] = {
        {"repaint, over the visible part", kGUIRepaint, {20, 15}, true},
        {"repaint, over the clipped part", kGUIRepaint, {50, 15}, false},
        {"repaint, beside it", kGUIRepaint, {5, 15}, false},
        {"mouse down over it", kGUIMouseDown, {20, 15}, false},
    };
    content.tooltip = UTF16String("tip");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUIState& state = GetGUIState();
        BeginPass(Event(c.type, c.mouse.x, c.mouse.y));
        // The group starts at (0, 0), so the mouse position stays the same and only the clipping
        // counts. The label spans x from 10 to 60 but is visible up to 40: x = 50 is over the
        // label and still sets nothing.
        state.clip.Push(state.Event(), Rectf(0, 0, 40, 100), Vector2f(0, 0), Vector2f(0, 0), false);
        DoGUILabel(state, kButtonRect, content, style);
        // Fatal on a mismatch, because the check below dereferences the pointer.
        ASSERT_EQ(state.mouseTooltip != nullptr, c.set);
        if (c.set)
        {
            EXPECT_EQ(AsciiOf(*state.mouseTooltip), "tip");
        }
        EXPECT_EQ(state.keyboardTooltip, nullptr);
        // Balances the Push above before the pass ends; a clip left over would be reported as an
        // error there.
        state.clip.Pop(state.Event());
        EndPass();
    }
}

TEST_F(GUIControlsTest, ANullManagedContent_IsAWarningAndConvertsToTheEmptyContent)
{
    GUIContent& shared = GetTempGUIContent();
    // All three fields are filled first, so that finding them empty afterwards proves the
    // conversion resets them.
    shared.text = UTF16String("left over");
    shared.tooltip = UTF16String("old tip");
    shared.image = 77;
    LogCapture log;
    GUIContent& converted = ManagedToTempGUIContent(nullptr);
    // The result is a reference to the shared record, so the next conversion overwrites it. A
    // caller that needs two contents at once has to copy the first.
    EXPECT_EQ(&converted, &shared) << "every conversion fills the one shared record";
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[not an error] GUIContent is null. Use GUIContent.none."}));
    EXPECT_TRUE(converted.text.IsEmpty());
    EXPECT_TRUE(converted.tooltip.IsEmpty());
    EXPECT_EQ(converted.image, 0);
}
} // namespace
