#include "Runtime/PlatformIOS/OnScreenKeyboard.h"

#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/KeyboardEntryPoints.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class OnScreenKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallKeyboardEntryPoints();
        KeyboardDelegate::Destroy();
        KeyboardDelegate::Instance().setGameView(gameView);
    }
    void TearDown() override
    {
        SetScreenDPIQuery(nullptr);
        KeyboardDelegate::Destroy();
        SetOnScreenKeyboardShell(OnScreenKeyboardShell());
    }

    std::shared_ptr<View> gameView = std::make_shared<View>(MakeViewRect(0, 0, 320, 480));
};
} // namespace

TEST_F(OnScreenKeyboardTest, Create_OpensTheKeyboardWithTheTextAndOptions)
{
    OnScreenKeyboard::Options options;
    options.keyboardType = 4;
    options.autocorrection = false;
    options.secure = true;
    options.placeholder = "PIN";
    OnScreenKeyboard keyboard("1234", options);
    KeyboardDelegate& shell = KeyboardDelegate::Instance();
    EXPECT_TRUE(shell.active());
    EXPECT_EQ(keyboard.GetText(), "1234");
    EXPECT_EQ(shell.textField()->keyboardType, 4);
    EXPECT_EQ(shell.textField()->autocorrectionType, 1);
    EXPECT_TRUE(shell.textField()->secureTextEntry);
    EXPECT_EQ(shell.textField()->placeholder, "PIN");
    EXPECT_FALSE(keyboard.IsDone());
}

TEST_F(OnScreenKeyboardTest, SetActiveTrueAfterAClose_ReopensEmptyWithTheSameOptions)
{
    OnScreenKeyboard::Options options;
    options.multiline = true;
    options.alert = true;
    OnScreenKeyboard keyboard("first", options);
    KeyboardDelegate& shell = KeyboardDelegate::Instance();
    shell.performDeferredUI();
    shell.pressDone();
    EXPECT_TRUE(keyboard.IsDone());

    keyboard.SetActive(true);
    EXPECT_FALSE(keyboard.IsDone());
    EXPECT_EQ(keyboard.GetText(), "");
    EXPECT_TRUE(shell.multiline());
    EXPECT_EQ(shell.textView()->keyboardAppearance, 1);

    keyboard.SetText("typed");
    EXPECT_EQ(keyboard.GetText(), "typed");
    keyboard.SetActive(false);
    EXPECT_TRUE(keyboard.IsDone());
    EXPECT_EQ(keyboard.GetText(), "typed");
}

TEST_F(OnScreenKeyboardTest, Destroy_LeavesTheKeyboardOpen_HideOnScreenKeyboardCloses)
{
    {
        OnScreenKeyboard keyboard("x", OnScreenKeyboard::Options());
    }
    EXPECT_TRUE(KeyboardDelegate::Instance().active());
    HideOnScreenKeyboard();
    EXPECT_TRUE(KeyboardDelegate::Instance().done());
}

TEST_F(OnScreenKeyboardTest, TextViewHeight_UsesTheScreensDensity)
{
    SetScreenDPIQuery([] { return 401.0f; });
    OnScreenKeyboard::Options options;
    options.multiline = true;
    OnScreenKeyboard keyboard("", options);
    KeyboardDelegate& shell = KeyboardDelegate::Instance();
    shell.performDeferredUI();
    EXPECT_FLOAT_EQ(shell.textView()->frame().size.height, 75.0f);
}
