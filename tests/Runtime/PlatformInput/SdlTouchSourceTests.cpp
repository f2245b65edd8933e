/*
 * Feeds hand-built SDL finger and mouse events into the touch source and checks the resulting
 * touches and mouse state. Tests send events, run the per-frame update and then read the active
 * touches, because the update is what publishes them. Finger positions arrive as fractions of the
 * window and become points through the view, which has the same 320 x 480 size as the screen. Raw
 * positions count y from the top, while the touch position and the mouse position count it from
 * the bottom.
 */
#include "Runtime/PlatformInput/SdlTouchSource.h"

#include "Runtime/Player/InputManager.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
class SdlTouchSourceTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        TouchInputServices services;
        services.getScreenSize = [](int* width, int* height)
        {
            *width = 320;
            *height = 480;
        };
        // The services have to be linked before InitTouches. TearDown undoes the steps in reverse.
        m_Touches.emplace(services);
        InitTouches();
    }
    void TearDown() override
    {
        ShutdownTouches();
        m_Touches.reset();
        PlayerFixture::TearDown();
    }
    // The touch layer's link to this test's services, for the test's length.
    std::optional<TouchInputLink> m_Touches;

    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 milliseconds,
                            SDL_TouchID device = 7)
    {
        // Zeroes the whole event, so fields not set below have a known value.
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.timestamp = milliseconds;
        return event;
    }

    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = type;
        // Zero stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate an event
        // that SDL made from a touch.
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.clicks = 1;
        return event;
    }

    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }

    static ScriptTouch Active(int index)
    {
        ScriptTouch touch{};
        // A missing touch fails the test with its index but does not stop it; the caller then gets
        // a zeroed touch.
        EXPECT_TRUE(GetActiveTouch(index, touch)) << index;
        return touch;
    }

    // Declared before the source because members are built in this order and the source takes its
    // address.
    TouchView view{0.0f, 0.0f, 320.0f, 480.0f};
    SdlTouchSource source{&view};
};
} // namespace

TEST_F(SdlTouchSourceTest, Fingers_BecomeTouchesInWindowPoints_WithTheirPhases)
{
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f, 1000)));
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.0f, 1.0f, 1000)));
    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 2);
    // 0.5 of 320 is 160, and 0.25 of 480 is 120.
    EXPECT_FLOAT_EQ(Active(0).rawPosition[0], 160.0f);
    EXPECT_FLOAT_EQ(Active(0).rawPosition[1], 120.0f);
    // The second finger is at 1.0, the bottom edge, which is 0 when counted from the bottom.
    EXPECT_FLOAT_EQ(Active(1).position[1], 0.0f);

    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.75f, 0.25f, 1250)));
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERUP, 2, 0.0f, 1.0f, 1250)));
    UpdateTouchesForFrame();
    EXPECT_EQ(Active(0).phase, kTouchMoved);
    // The finger moved by 0.75 - 0.5 of 320 points, which is 80.
    EXPECT_FLOAT_EQ(Active(0).deltaPosition[0], 80.0f);
    // Timestamps are in milliseconds: 1250 - 1000 gives 0.25 s.
    EXPECT_FLOAT_EQ(Active(0).deltaTime, 0.25f);
    EXPECT_EQ(Active(1).phase, kTouchEnded);
    // The lifted finger leaves the source's tracking at once, though its ended touch is still
    // reported in this frame.
    EXPECT_EQ(source.GetTrackedTouchCount(), 1);
}

TEST_F(SdlTouchSourceTest, AFingerLiftedAndANewOneDown_AreTwoTouchesAlthoughTheStorageIsReused)
{
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, 0));
    source.HandleEvent(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f, 10));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f, 20));
    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 2);
    // The finger went down and up before one update. Its end is held back to the next update, so
    // that a reader sees both phases.
    EXPECT_EQ(Active(0).phase, kTouchBegan);
    EXPECT_EQ(Active(1).phase, kTouchBegan);
    UpdateTouchesForFrame();
    EXPECT_EQ(Active(0).phase, kTouchEnded);
    EXPECT_EQ(Active(1).phase, kTouchStationary);
}

TEST_F(SdlTouchSourceTest, LeftMouseButton_IsTouchZero_OtherButtonsAndSynthesizedEventsAreLeft)
{
    // Without a pressed button, motion is not a touch. A false result leaves the event to other
    // handlers.
    EXPECT_FALSE(source.HandleEvent(MouseMotion(5, 5)));
    EXPECT_FALSE(source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT)));
    // SDL marks mouse events made from touches, and touches made from the mouse, with special ids.
    // Accepting either would count one input twice.
    EXPECT_FALSE(source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source.HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)));
    UpdateTouchesForFrame();
    EXPECT_EQ(GetActiveTouchCount(), 0);

    EXPECT_TRUE(source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 80)));
    EXPECT_TRUE(source.HandleEvent(MouseMotion(60, 80)));
    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 1);
    EXPECT_EQ(Active(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Active(0).rawPosition[0], 60.0f);
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_FLOAT_EQ(input->GetMousePosition()[0], 60.0f);
    // The event's y of 80 counts from the top, so from the bottom it is 480 - 80 = 400.
    EXPECT_FLOAT_EQ(input->GetMousePosition()[1], 400.0f);
    // The end of the player's frame.
    input->NextFrame();

    EXPECT_TRUE(source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 60, 80)));
    UpdateTouchesForFrame();
    EXPECT_EQ(Active(0).phase, kTouchEnded);
    EXPECT_FALSE(input->GetMouseButton(0));
    // The release ended the touch, so motion is left unhandled again.
    EXPECT_FALSE(source.HandleEvent(MouseMotion(70, 80)));
}

TEST_F(SdlTouchSourceTest, MotionOrLiftOfAnUnknownFinger_SendsNothing)
{
    // Returns true because the finger event is consumed, even though no tracked touch matches it
    // and none is created.
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f, 0)));
    EXPECT_TRUE(source.HandleEvent(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f, 0)));
    UpdateTouchesForFrame();
    EXPECT_EQ(GetActiveTouchCount(), 0);
    EXPECT_EQ(source.GetTrackedTouchCount(), 0);
}
