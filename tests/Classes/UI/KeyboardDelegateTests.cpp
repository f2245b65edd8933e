#include "Classes/UI/KeyboardDelegate.h"

#include "Classes/UI/KeyboardEntryPoints.h"
#include "Classes/UI/KeyboardServices.h"
#include "Runtime/foundation/logging/Logging.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
float s_DPI = 0.0f;

float TestDPI()
{
    return s_DPI;
}

std::vector<std::string> s_Logged;

void RecordLog(std::string& message, std::string&, std::string&, int, std::string&, int&, int, int)
{
    s_Logged.push_back(message);
}

class KeyboardDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeyboardDelegate::Destroy();
        gameView = std::make_shared<View>(MakeViewRect(0, 0, 320, 480));
        s_DPI = 0.0f;
    }
    void TearDown() override { KeyboardDelegate::Destroy(); }

    KeyboardDelegate& Keyboard()
    {
        KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
        keyboard.setGameView(gameView);
        keyboard.setScreenDPIQuery(&TestDPI);
        return keyboard;
    }
    // Opens the keyboard and runs the deferred UI, as the next run-loop turn does.
    KeyboardDelegate& Open(const char* text, bool multiline)
    {
        KeyboardDelegate& keyboard = Keyboard();
        ShowKeyboard(0, true, multiline, false, false, text, "placeholder");
        keyboard.performDeferredUI();
        return keyboard;
    }
    bool HasSubview(const std::shared_ptr<View>& child) const
    {
        for (const std::shared_ptr<View>& view : gameView->subviews())
        {
            if (view == child)
                return true;
        }
        return false;
    }

    std::shared_ptr<View> gameView;
};
} // namespace

TEST_F(KeyboardDelegateTest, Views_HaveTheirInitialFramesAndStyles)
{
    KeyboardDelegate& keyboard = Keyboard();
    EXPECT_EQ(keyboard.textView()->frame(), MakeViewRect(0, 480, 480, 30));
    EXPECT_FLOAT_EQ(keyboard.textView()->fontSize, 18.0f);
    EXPECT_TRUE(keyboard.textView()->hidden);
    EXPECT_EQ(keyboard.textField()->frame(), MakeViewRect(0, 0, 120, 30));
    EXPECT_FLOAT_EQ(keyboard.textField()->fontSize, 20.0f);
    EXPECT_EQ(keyboard.textField()->borderStyle, KeyboardTextInput::kBorderRoundedRect);
    EXPECT_TRUE(keyboard.textField()->clearButtonWhileEditing);
    EXPECT_EQ(keyboard.toolbar()->frame(), MakeViewRect(0, 160, 320, 64));
    EXPECT_TRUE(keyboard.toolbar()->hidden);
}

TEST_F(KeyboardDelegateTest, Cancel_IsDoneAndGivesBackTheInitialText)
{
    KeyboardDelegate& keyboard = Open("start", false);
    keyboard.typeText(" typed");
    EXPECT_EQ(GetKeyboardText(), "start typed");
    EXPECT_FALSE(IsKeyboardDone());
    keyboard.pressCancel();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_TRUE(keyboard.canceled());
    EXPECT_FALSE(keyboard.active());
    EXPECT_EQ(GetKeyboardText(), "start");
    EXPECT_FALSE(HasSubview(keyboard.toolbar()));
    EXPECT_FALSE(keyboard.textField()->isFirstResponder);
}

TEST_F(KeyboardDelegateTest, DoneAndReturn_KeepTheTypedText)
{
    for (const bool byReturn : {false, true})
    {
        SCOPED_TRACE(byReturn ? "Return" : "Done");
        KeyboardDelegate& keyboard = Open(nullptr, false);
        keyboard.typeText("abc");
        if (byReturn)
            EXPECT_TRUE(keyboard.textFieldShouldReturn());
        else
            keyboard.pressDone();
        EXPECT_TRUE(IsKeyboardDone());
        EXPECT_FALSE(keyboard.canceled());
        EXPECT_EQ(GetKeyboardText(), "abc");
    }
}

TEST_F(KeyboardDelegateTest, Show_SetsTheEditorAndDefersTheViews)
{
    KeyboardDelegate& keyboard = Keyboard();
    ShowKeyboard(5, false, false, true, true, "hi", "name");
    EXPECT_TRUE(keyboard.active());
    EXPECT_FALSE(keyboard.done());
    EXPECT_EQ(keyboard.inputView(), keyboard.textField().get());
    EXPECT_EQ(keyboard.textField()->text, "hi");
    EXPECT_EQ(keyboard.textField()->placeholder, "name");
    EXPECT_EQ(keyboard.textField()->keyboardType, 5);
    EXPECT_EQ(keyboard.textField()->autocorrectionType, 1);
    EXPECT_EQ(keyboard.textField()->keyboardAppearance, 1);
    EXPECT_TRUE(keyboard.textField()->secureTextEntry);
    EXPECT_EQ(keyboard.toolbar()->items,
              (std::vector<KeyboardToolbar::Item>{KeyboardToolbar::kTextFieldItem, KeyboardToolbar::kDoneItem,
                                                  KeyboardToolbar::kCancelItem}));
    // Nothing joins the game view before the deferred work runs.
    EXPECT_FALSE(HasSubview(keyboard.toolbar()));
    EXPECT_TRUE(keyboard.hasDeferredUI());
    keyboard.performDeferredUI();
    EXPECT_TRUE(HasSubview(keyboard.toolbar()));
    EXPECT_FALSE(HasSubview(keyboard.textView()));
    EXPECT_TRUE(keyboard.textField()->isFirstResponder);
    EXPECT_FALSE(keyboard.toolbar()->hidden);
}

TEST_F(KeyboardDelegateTest, SingleLineInput_FieldIsTheKeyboardWidthLessTheButtons)
{
    KeyboardDelegate& keyboard = Open("", false);
    keyboard.setStatusBarHeight(20.7f);
    keyboard.keyboardDidChangeFrame(MakeViewRect(0, 264, 320, 216));
    EXPECT_FLOAT_EQ(keyboard.textField()->frame().size.width, 166.0f);
    EXPECT_FLOAT_EQ(keyboard.textField()->frame().size.height, 30.0f);
    EXPECT_EQ(keyboard.toolbar()->frame(), MakeViewRect(0, 264 - 48 - 20, 320, 48));
    EXPECT_FALSE(keyboard.toolbar()->hidden);
    EXPECT_EQ(keyboard.textField()->returnKeyType, 0);
}

TEST_F(KeyboardDelegateTest, MultiLineInput_TextViewHeightFollowsTheScreenDensity)
{
    const struct
    {
        float dpi;
        float height;
    } cases[] = {{163.0f, 100.0f}, {300.0f, 100.0f}, {326.0f, 75.0f}, {0.0f, 100.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dpi);
        s_DPI = c.dpi;
        KeyboardDelegate& keyboard = Open("lines", true);
        EXPECT_EQ(keyboard.inputView(), keyboard.textView().get());
        EXPECT_TRUE(HasSubview(keyboard.textView()));
        EXPECT_EQ(keyboard.toolbar()->items,
                  (std::vector<KeyboardToolbar::Item>{KeyboardToolbar::kDoneItem, KeyboardToolbar::kCancelItem}));
        keyboard.keyboardDidChangeFrame(MakeViewRect(0, 300, 320, 180));
        EXPECT_EQ(keyboard.toolbar()->frame(), MakeViewRect(0, 252, 320, 48));
        EXPECT_EQ(keyboard.textView()->frame(), MakeViewRect(0, 252 - c.height, 320, c.height));
        EXPECT_FALSE(keyboard.textView()->hidden);
    }
}

TEST_F(KeyboardDelegateTest, FrameBelowTheGameView_MakesTheInputInactiveWithoutDone)
{
    KeyboardDelegate& keyboard = Open("x", true);
    ASSERT_TRUE(keyboard.active());
    keyboard.keyboardDidChangeFrame(MakeViewRect(0, 480, 320, 216));
    EXPECT_FALSE(keyboard.active());
    EXPECT_FALSE(keyboard.done());
    EXPECT_TRUE(keyboard.toolbar()->hidden);
    EXPECT_TRUE(keyboard.textView()->hidden);
    // Coming back up makes it active again.
    keyboard.keyboardDidChangeFrame(MakeViewRect(0, 264, 320, 216));
    EXPECT_TRUE(keyboard.active());
}

TEST_F(KeyboardDelegateTest, KeyboardFrames_AreConvertedIntoGameViewCoordinates)
{
    auto window = std::make_shared<View>(MakeViewRect(0, 0, 320, 520));
    gameView->setFrame(MakeViewRect(0, 40, 320, 480));
    window->addSubview(gameView);
    KeyboardDelegate& keyboard = Open("", false);
    keyboard.keyboardDidChangeFrame(MakeViewRect(0, 304, 320, 216));
    EXPECT_FLOAT_EQ(keyboard.toolbar()->frame().origin.y, 264.0f - 48.0f);
    keyboard.keyboardDidChangeFrame(MakeViewRect(0, 520, 320, 216));
    EXPECT_FALSE(keyboard.active());
}

TEST_F(KeyboardDelegateTest, SecondShow_ClosesTheFirstInput)
{
    KeyboardDelegate& keyboard = Open("one", true);
    ShowKeyboard(0, true, false, false, false, "two", "");
    EXPECT_FALSE(HasSubview(keyboard.textView()));
    EXPECT_TRUE(keyboard.active());
    EXPECT_FALSE(keyboard.done());
    keyboard.performDeferredUI();
    EXPECT_EQ(GetKeyboardText(), "two");
}

TEST_F(KeyboardDelegateTest, HideBeforeTheDeferredUI_NeverAddsTheViews)
{
    KeyboardDelegate& keyboard = Keyboard();
    ShowKeyboard(0, true, false, false, false, "a", "");
    HideKeyboard();
    keyboard.performDeferredUI();
    EXPECT_FALSE(HasSubview(keyboard.toolbar()));
    EXPECT_FALSE(keyboard.textField()->isFirstResponder);
    EXPECT_TRUE(IsKeyboardDone());
}

TEST_F(KeyboardDelegateTest, EntryPoints_BeforeTheDelegateExists)
{
    HideKeyboard();
    EXPECT_FALSE(IsKeyboardDone());
    EXPECT_EQ(KeyboardDelegate::InstanceIfExists(), nullptr);
    SetKeyboardText("made");
    ASSERT_NE(KeyboardDelegate::InstanceIfExists(), nullptr);
    EXPECT_EQ(GetKeyboardText(), "made");
}

TEST_F(KeyboardDelegateTest, InitializeAfterCreation_RaisesTheAssertion)
{
    KeyboardDelegate::Initialize();
    KeyboardDelegate* first = KeyboardDelegate::InstanceIfExists();
    s_Logged.clear();
    SetPreLogHook(&RecordLog);
    KeyboardDelegate::Initialize();
    SetPreLogHook(nullptr);
    ASSERT_EQ(s_Logged.size(), 1u);
    EXPECT_EQ(s_Logged[0], "[KeyboardDelegate Initialize] called after creating keyboard");
    EXPECT_EQ(KeyboardDelegate::InstanceIfExists(), first);
}

TEST_F(KeyboardDelegateTest, Reorientation_HidesAndShowsTheInputWhileActive)
{
    KeyboardDelegate& keyboard = Open("r", true);
    GetKeyboardServices().startReorientation();
    EXPECT_TRUE(keyboard.toolbar()->hidden);
    EXPECT_TRUE(keyboard.textView()->hidden);
    GetKeyboardServices().finishReorientation();
    EXPECT_FALSE(keyboard.toolbar()->hidden);
    EXPECT_FALSE(keyboard.textView()->hidden);
    EXPECT_TRUE(keyboard.textView()->isFirstResponder);

    keyboard.pressDone();
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(keyboard.toolbar()->hidden);
    KeyboardDelegate::FinishReorientation();
    EXPECT_TRUE(keyboard.toolbar()->hidden);
}

TEST_F(KeyboardDelegateTest, WindowSystemEvents_TypeEraseFinishAndCancel)
{
    KeyboardDelegate& keyboard = Open("", false);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "h\xC3\xA9");
    EXPECT_TRUE(keyboard.handleEvent(event));
    EXPECT_EQ(GetKeyboardText(), "h\xC3\xA9");

    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(keyboard.handleEvent(event));
    EXPECT_EQ(GetKeyboardText(), "h");
    event.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(keyboard.handleEvent(event));
    event.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(keyboard.handleEvent(event));
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_EQ(GetKeyboardText(), "h");
    // A closed keyboard takes no more events.
    EXPECT_FALSE(keyboard.handleEvent(event));

    Open("keep", true);
    event.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(keyboard.handleEvent(event));
    EXPECT_EQ(GetKeyboardText(), "keep\n");
    event.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(keyboard.handleEvent(event));
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_EQ(GetKeyboardText(), "keep");
}
