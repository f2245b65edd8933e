/*
 * Runs the managed touch-keyboard scenarios against the KeyboardDelegate singleton and checks both
 * sides: the strings scripts get back and the state of the native editor. The fixture destroys the
 * singleton around each test, so an open keyboard and its text do not carry over. Tests open a
 * keyboard from script, type or press done on the native side, then read the result through script
 * again.
 */
#include "Classes/UI/KeyboardDelegate.h"
#include "tests/bindings/ServicesFixture.h"

#include <memory>

namespace
{
class KeyboardBindings : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // Any leftover delegate goes first, so the view below is given to the instance this test
        // will use.
        KeyboardDelegate::Destroy();
        KeyboardDelegate::Instance().setGameView(m_GameView);
    }
    void TearDown() override
    {
        // The delegate is destroyed while m_GameView is still alive, since members outlast
        // TearDown.
        KeyboardDelegate::Destroy();
        ServicesFixture::TearDown();
    }

    KeyboardDelegate& Shell() { return KeyboardDelegate::Instance(); }

    std::shared_ptr<View> m_GameView = std::make_shared<View>(MakeViewRect(0, 0, 320, 480));
};

TEST_F(KeyboardBindings, Open_ShowsTheKeyboardWithTheTextTypeFlagsAndPlaceholder)
{
    for (bool multiline : {false, true})
    {
        SCOPED_TRACE(multiline);
        // Numbers and flags are passed as addresses of locals, which must live until Call returns;
        // strings are passed as managed objects.
        int numberPad = 4;
        EXPECT_EQ(Call("KeyboardScenarios", "OpenFull",
                       {ManagedString("1234"), &numberPad, &multiline, ManagedString("PIN")}),
                  "1234");
        EXPECT_TRUE(Shell().active());
        EXPECT_EQ(Shell().multiline(), multiline);
        // The multiline flag selects which of two editors is in use, so the checks below must look
        // at the matching one.
        const KeyboardTextInput* editor = multiline ? Shell().textView().get() : Shell().textField().get();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->keyboardType, 4);
        // Autocorrection false turns it off; secure and alert reach the editor.
        EXPECT_EQ(editor->autocorrectionType, 1);
        EXPECT_TRUE(editor->secureTextEntry);
        EXPECT_NE(editor->keyboardAppearance, 0);
        // Only the one-line field shows a placeholder.
        if (!multiline)
        {
            EXPECT_EQ(editor->placeholder, "PIN");
        }
    }
}

TEST_F(KeyboardBindings, ShortOpen_PassesTheOtherFlagsOffAndNoPlaceholder)
{
    int email = 7;
    EXPECT_EQ(Call("KeyboardScenarios", "OpenShort", {ManagedString("a@b"), &email}), "a@b");
    EXPECT_FALSE(Shell().multiline());
    const KeyboardTextInput* editor = Shell().textField().get();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->keyboardType, 7);
    EXPECT_FALSE(editor->secureTextEntry);
    EXPECT_EQ(editor->keyboardAppearance, 0);
    EXPECT_EQ(editor->placeholder, "");
}

TEST_F(KeyboardBindings, TextDoneAndActive_DriveTheShellsKeyboard)
{
    int type = 0;
    Call("KeyboardScenarios", "OpenShort", {ManagedString("start"), &type});
    Shell().performDeferredUI();
    EXPECT_EQ(Call("KeyboardScenarios", "SetText", {ManagedString("changed")}), "changed");
    // Typing appends to the text the script set, "changed" plus "!". Pressing done then turns the
    // flag to True and keeps the text.
    Shell().typeText("!");
    EXPECT_EQ(Call("KeyboardScenarios", "State"), "changed! | False");
    Shell().pressDone();
    EXPECT_EQ(Call("KeyboardScenarios", "State"), "changed! | True");

    bool on = true;
    Call("KeyboardScenarios", "SetActive", {&on});
    // Activating after done starts afresh: the text is empty and done reads False again.
    EXPECT_TRUE(Shell().active());
    EXPECT_EQ(Call("KeyboardScenarios", "State"), " | False");
    bool off = false;
    Call("KeyboardScenarios", "SetActive", {&off});
    EXPECT_FALSE(Shell().active());
}

TEST_F(KeyboardBindings, DestroyedRecord_LeavesNeutralAnswersAndTheKeyboardAlone)
{
    int type = 0;
    Call("KeyboardScenarios", "OpenShort", {ManagedString("kept"), &type});
    // Reads through the destroyed record give an empty text, shown between the brackets, and False
    // instead of an exception.
    EXPECT_EQ(Call("KeyboardScenarios", "DestroyThenUse"), "[] | False");
    // The keyboard itself stays open with its text.
    EXPECT_TRUE(Shell().active());
    EXPECT_EQ(Shell().getText(), "kept");
    EXPECT_EQ(Call("KeyboardScenarios", "DestroyOlderKeyboard"), "destroyed");
}
} // namespace
