/*
 * Feeds key, mouse, axis and touch state into the engine's input layer and checks what scripts
 * read back from it. Key, button and axis tests write to the input manager directly, while touches
 * go through the touch layer, which the fixture links to a pretend screen and a recorder for the
 * multi-touch switch. Changes such as "went down" last until NextFrame, so the tests step frames
 * by hand. Sent touches are read after UpdateTouchesForFrame. The touch layer is started after its
 * link and view are set, and shut down before they go.
 */
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/InputManager.h"
#include "tests/bindings/ServicesFixture.h"

#include <optional>
#include <string>

namespace
{
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 960;

// Lambdas without captures cannot reach the fixture's members, so the recorded switch and its call
// count live at file scope.
bool s_MultiTouch = false;
int s_MultiTouchCalls = 0;

class InputBindings : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        TouchInputServices services;
        services.getScreenSize = [](int* width, int* height)
        {
            *width = kScreenWidth;
            *height = kScreenHeight;
        };
        services.setMultipleTouchEnabled = [](bool enabled)
        {
            s_MultiTouch = enabled;
            ++s_MultiTouchCalls;
        };
        m_Touches.emplace(services);
        SetTouchGameView(&m_GameView);
        InitTouches();
        // Cleared after InitTouches, so a call made during start-up does not count towards the
        // test's own.
        s_MultiTouchCalls = 0;
    }

    void TearDown() override
    {
        // The touch layer shuts down while its view and services are still there, the reverse of
        // SetUp.
        ShutdownTouches();
        SetTouchGameView(nullptr);
        m_Touches.reset();
        ServicesFixture::TearDown();
    }
    // The touch layer's link to this test's services, for the test's length.
    std::optional<TouchInputLink> m_Touches;

    // The three answers are held, went down this frame and went up this frame. Mono takes
    // value-type arguments by address, hence &code.
    std::string Key(int code) { return Call("InputScenarios", "KeyResult", {&code}); }
    std::string Mouse(int button) { return Call("InputScenarios", "MouseButton", {&button}); }

    // A touch that has just begun has not moved, so the previous position equals the current one.
    // Coordinates are points of the view, not screen pixels.
    PlatformTouch Touch(float x, float y, int taps)
    {
        PlatformTouch touch;
        touch.view = &m_GameView;
        touch.phase = kTouchBegan;
        touch.x = touch.previousX = x;
        touch.y = touch.previousY = y;
        touch.tapCount = taps;
        return touch;
    }

    TouchView m_GameView{0.0f, 0.0f, 320.0f, 480.0f};
};

TEST_F(InputBindings, Keys_ReadTheFramesKeySets)
{
    const int space = 32;
    EXPECT_EQ(Key(space), "False | False | False");
    Input().SetKeyState(space, true);
    // Held from the frame it went down on.
    EXPECT_EQ(Key(space), "True | True | False");
    // A new frame clears the down and up marks but keeps the key held until it is released.
    Input().NextFrame();
    EXPECT_EQ(Key(space), "True | False | False");
    Input().SetKeyState(space, false);
    EXPECT_EQ(Key(space), "False | False | True");
    Input().NextFrame();
    EXPECT_EQ(Key(space), "False | False | False");
}

TEST_F(InputBindings, KeyCodes_OutsideTheKeySets_AreRefused)
{
    // 569 is the last code accepted and 570 the first refused. Code 0 is within the range and
    // simply reads as not pressed.
    const struct
    {
        int code;
        const char* expected;
    } cases[] = {
        {0, "False | False | False"},
        {569, "False | False | False"},
        {570, "NexilEngine.NexilException: Invalid KeyCode enum."},
        {-1, "NexilEngine.NexilException: Invalid KeyCode enum."},
        {100000, "NexilEngine.NexilException: Invalid KeyCode enum."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Key(c.code), c.expected);
    }
}

TEST_F(InputBindings, MouseButtons_AreTheKeysFrom323)
{
    Input().SetKeyState(323 + 1, true);
    EXPECT_EQ(Mouse(1), "True | True | False");
    EXPECT_EQ(Mouse(0), "False | False | False");
    Input().NextFrame();
    Input().SetKeyState(323 + 1, false);
    EXPECT_EQ(Mouse(1), "False | False | True");
    // Buttons whose key would lie outside the sets read as not pressed, without an exception.
    Input().SetKeyState(569, true);
    EXPECT_EQ(Mouse(246), "True | True | False");
    // Button 246 was the last with a key, 323 + 246 = 569. Here 247 gives 570 and -324 gives -1,
    // one step outside at either end, while 2147483647 + 323 no longer fits in an int, so the
    // range check must not depend on that sum.
    for (int outside : {247, -324, -100000, 2147483647})
    {
        SCOPED_TRACE(outside);
        EXPECT_EQ(Mouse(outside), "False | False | False");
    }
}

TEST_F(InputBindings, Axis_IsTheLargestMagnitudeOfItsName_UndefinedIsZero)
{
    auto& axes = Input().GetAxes();
    axes.clear();
    const struct
    {
        const char* name;
        float value;
    } configured[] = {{"Horizontal", 0.25f}, {"Vertical", 0.9f}, {"Horizontal", -0.75f}, {"Horizontal", 0.75f}};
    for (const auto& axis : configured)
    {
        axes.emplace_back(axis.name);
        axes.back().value = axis.value;
    }
    // -0.75 and 0.75 tie in magnitude and the earlier axis wins, its sign kept; 0.25 is smaller.
    // Vertical's 0.9 is larger still but has another name.
    EXPECT_EQ(Call("InputScenarios", "Axis", {ManagedString("Horizontal")}), "-0.75");
    EXPECT_EQ(Call("InputScenarios", "Axis", {ManagedString("Vertical")}), "0.9");
    EXPECT_EQ(Call("InputScenarios", "Axis", {ManagedString("Undefined")}), "0");
    // Asking for an undefined axis is silent: it gives zero and logs nothing.
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(InputBindings, MouseTextAndComposition_ComeFromTheInputManager)
{
    Input().SetMousePosition(12.5f, 300.0f);
    Input().GetCompositionString() = "かな";
    EXPECT_EQ(Call("InputScenarios", "MouseAndText"), "12.5 | 300 | 0 |  | かな");

    int mode = 2;
    float x = 4.0f;
    float y = 9.5f;
    EXPECT_EQ(Call("InputScenarios", "SetComposition", {&mode, &x, &y}), "set");
    EXPECT_EQ(Input().GetIMECompositionMode(), 2);
    EXPECT_EQ(Input().GetCompositionCursorPos()[0], 4.0f);
    EXPECT_EQ(Input().GetCompositionCursorPos()[1], 9.5f);

    bool enabled = true;
    EXPECT_EQ(Call("InputScenarios", "SetMultiTouch", {&enabled}), "set");
    // One assignment in the script must reach the platform service exactly once.
    EXPECT_EQ(s_MultiTouchCalls, 1);
    EXPECT_TRUE(s_MultiTouch);
}

TEST_F(InputBindings, Touches_AreTheFramesTouches_IndicesOutsideThemRaise)
{
    EXPECT_EQ(Call("InputScenarios", "Touches"),
              "0: | past the end: NexilEngine.NexilException: Index out of bounds. | before the start: "
              "NexilEngine.NexilException: Index out of bounds.");

    // The screen has two pixels to a point: 640 / 320 and 960 / 480. So (10, 20) becomes x 20 and
    // y 960 - 40 = 920, and the view's centre (160, 240) becomes (320, 480).
    PlatformTouch first = Touch(10.0f, 20.0f, 1);
    PlatformTouch second = Touch(160.0f, 240.0f, 2);
    const PlatformTouch* both[] = {&first, &second};
    SendTouchesBegin(both, 2, both, 2);
    // Moves the touches sent so far into the frame's list, which is what the script then counts
    // and indexes.
    UpdateTouchesForFrame();
    // Points of a 320 x 480 view on a 640 x 960 screen, the y axis flipped.
    EXPECT_EQ(Call("InputScenarios", "Touches"),
              "2: 0@20,920 tap 1 Began 1@320,480 tap 2 Began | past the end: NexilEngine.NexilException: Index out "
              "of bounds. | before the start: NexilEngine.NexilException: Index out of bounds.");
}
} // namespace
