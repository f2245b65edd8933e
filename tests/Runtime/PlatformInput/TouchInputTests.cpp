#include "Runtime/PlatformInput/TouchInput.h"

#include "Runtime/Player/InputManager.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 960;
const char* const kStaleTouch = "Stale touch detected!";

std::vector<TouchMouseEvent>& MouseEvents()
{
    static std::vector<TouchMouseEvent> s_Events;
    return s_Events;
}

int s_AccelerometerClears = 0;
int s_ControllerPolls = 0;
int s_OrientationEnds = 0;

class TouchInputTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        MouseEvents().clear();
        s_AccelerometerClears = 0;
        s_ControllerPolls = 0;
        s_OrientationEnds = 0;
        TouchInputServices services;
        services.getScreenSize = [](int* width, int* height)
        {
            *width = kScreenWidth;
            *height = kScreenHeight;
        };
        services.pushMouseEvent = [](const TouchMouseEvent& event) { MouseEvents().push_back(event); };
        services.clearAccelerometerQueue = [] { ++s_AccelerometerClears; };
        services.pollGameControllers = [] { ++s_ControllerPolls; };
        services.endOrientationNotifications = [] { ++s_OrientationEnds; };
        m_Touches.emplace(services);
        gameView = TouchView{0.0f, 0.0f, 320.0f, 480.0f};
        SetTouchGameView(&gameView);
        InitTouches();
    }

    void TearDown() override
    {
        ShutdownTouches();
        UnregisterAdViewForTouches(&banner);
        SetTouchGameView(nullptr);
        m_Touches.reset();
        PlayerFixture::TearDown();
    }
    // The touch layer's link to this test's services, for the test's length.
    std::optional<TouchInputLink> m_Touches;

    // A touch in the game view moving from its last location to (x, y).
    static void Move(PlatformTouch& touch, int phase, float x, float y, double timestamp = 0.0)
    {
        touch.previousX = touch.x;
        touch.previousY = touch.y;
        if (phase == kTouchBegan)
        {
            touch.previousX = x;
            touch.previousY = y;
        }
        touch.x = x;
        touch.y = y;
        touch.phase = phase;
        touch.timestamp = timestamp;
    }

    PlatformTouch Touch(float x, float y)
    {
        PlatformTouch touch;
        touch.view = &gameView;
        Move(touch, kTouchBegan, x, y);
        touch.tapCount = 1;
        return touch;
    }

    static void Batch(std::initializer_list<const PlatformTouch*> touches,
                      std::initializer_list<const PlatformTouch*> all)
    {
        std::vector<const PlatformTouch*> changed(touches);
        std::vector<const PlatformTouch*> everything(all);
        ProcessTouches(changed.data(), changed.size(), everything.data(), everything.size());
    }

    static ScriptTouch Active(int index)
    {
        ScriptTouch touch{};
        EXPECT_TRUE(GetActiveTouch(index, touch)) << index;
        return touch;
    }

    TouchView gameView;
    TouchView banner{100.0f, 400.0f, 200.0f, 50.0f};
};
} // namespace

TEST(TouchPointToScreenTest, ScalesToPixelsAndFlipsTheYAxis)
{
    TouchInputServices services;
    services.getScreenSize = [](int* width, int* height)
    {
        *width = 640;
        *height = 960;
    };
    const TouchInputLink screen(services);
    const TouchView view{0.0f, 0.0f, 320.0f, 480.0f};
    struct Case
    {
        float x, y, screenX, screenY;
    };
    const Case cases[] = {{0, 0, 0, 960}, {320, 480, 640, 0}, {160, 240, 320, 480}, {12, 22, 24, 916}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        float x = 0.0f;
        float y = 0.0f;
        TouchPointToScreen(c.x, c.y, view, &x, &y);
        EXPECT_FLOAT_EQ(x, c.screenX);
        EXPECT_FLOAT_EQ(y, c.screenY);
    }
}

TEST_F(TouchInputTest, InitAndShutdown_FreeEverySlotWithPhaseCancelled)
{
    EXPECT_EQ(GetTouchInputFrame(), 1u);
    EXPECT_EQ(s_AccelerometerClears, 1);
    PlatformTouch a = Touch(1, 1);
    Batch({&a}, {&a});
    UpdateTouchesForFrame();
    ShutdownTouches();
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        SCOPED_TRACE(i);
        const TouchSlot& slot = GetTouchSlot(i);
        EXPECT_EQ(slot.record.fingerId, i);
        EXPECT_EQ(slot.platformTouch, nullptr);
        EXPECT_EQ(slot.lastFrame, 0u);
        EXPECT_EQ(slot.record.phase, kTouchCancelled);
        EXPECT_EQ(slot.pendingPhase, 0);
    }
    EXPECT_EQ(GetTouchInputFrame(), 2u);
    EXPECT_EQ(s_AccelerometerClears, 2);
    EXPECT_EQ(s_OrientationEnds, 1);
    EXPECT_EQ(GetActiveTouchCount(), 0);
}

TEST_F(TouchInputTest, BeganAndEndedBetweenTicks_BeganOneFrame_EndedWithNoDeltaTheNext)
{
    PlatformTouch a = Touch(10, 20);
    Batch({&a}, {&a});
    Move(a, kTouchEnded, 12, 22);
    Batch({&a}, {&a});
    EXPECT_EQ(GetActiveTouchCount(), 0);

    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 1);
    ScriptTouch touch = Active(0);
    EXPECT_EQ(touch.phase, kTouchBegan);
    EXPECT_FLOAT_EQ(touch.position[0], 24.0f);
    EXPECT_FLOAT_EQ(touch.position[1], 916.0f);
    EXPECT_FLOAT_EQ(touch.rawPosition[0], 12.0f);
    EXPECT_FLOAT_EQ(touch.rawPosition[1], 22.0f);

    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 1);
    touch = Active(0);
    EXPECT_EQ(touch.phase, kTouchEnded);
    EXPECT_EQ(touch.deltaPosition[0], 0.0f);
    EXPECT_EQ(touch.deltaPosition[1], 0.0f);

    // Visible for exactly the frame it ended in.
    UpdateTouchesForFrame();
    EXPECT_EQ(GetActiveTouchCount(), 0);
}

TEST_F(TouchInputTest, TouchNotHeardFrom_IsStationaryWithNoDeltaAndKeepsItsDeltaTime)
{
    PlatformTouch a = Touch(10, 20);
    Move(a, kTouchBegan, 10, 20, 1.0);
    Batch({&a}, {&a});
    Move(a, kTouchMoved, 15, 20, 1.25);
    Batch({&a}, {&a});
    UpdateTouchesForFrame();
    ScriptTouch touch = Active(0);
    EXPECT_EQ(touch.phase, kTouchBegan);
    EXPECT_FLOAT_EQ(touch.deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(touch.deltaPosition[0], 10.0f);

    UpdateTouchesForFrame();
    touch = Active(0);
    EXPECT_EQ(touch.phase, kTouchStationary);
    EXPECT_EQ(touch.deltaPosition[0], 0.0f);
    EXPECT_EQ(touch.deltaPosition[1], 0.0f);
    EXPECT_FLOAT_EQ(touch.deltaTime, 0.25f);
}

TEST_F(TouchInputTest, MovedEventsOfOneFrame_AddUp_AndTurnStationaryIntoMoved)
{
    PlatformTouch a = Touch(0, 0);
    Batch({&a}, {&a});
    UpdateTouchesForFrame();

    Move(a, kTouchStationary, 0, 0, 1.0);
    Batch({&a}, {&a});
    Move(a, kTouchMoved, 5, 0, 1.5);
    Batch({&a}, {&a});
    Move(a, kTouchMoved, 10, -3, 1.75);
    Batch({&a}, {&a});
    // A later stationary event changes nothing.
    Move(a, kTouchStationary, 10, -3, 2.0);
    Batch({&a}, {&a});
    UpdateTouchesForFrame();

    const ScriptTouch touch = Active(0);
    EXPECT_EQ(touch.phase, kTouchMoved);
    EXPECT_FLOAT_EQ(touch.deltaPosition[0], 20.0f);
    EXPECT_FLOAT_EQ(touch.deltaPosition[1], 6.0f);
    // From the began event at time 0: every processed event adds its gap.
    EXPECT_FLOAT_EQ(touch.deltaTime, 2.0f);
}

TEST_F(TouchInputTest, FingerIdsAreSlotIndices_ANewTouchTakesTheFreedSlot)
{
    PlatformTouch a = Touch(10, 10);
    PlatformTouch b = Touch(50, 50);
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();
    Move(a, kTouchEnded, 10, 10);
    Batch({&a}, {&a, &b});
    UpdateTouchesForFrame();
    EXPECT_EQ(Active(0).phase, kTouchEnded);

    PlatformTouch c = Touch(100, 100);
    Batch({&c}, {&b, &c});
    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 2);
    EXPECT_EQ(GetTouchSlot(0).platformTouch, &c);
    const ScriptTouch first = Active(0);
    const ScriptTouch second = Active(1);
    EXPECT_EQ(first.fingerId, 0);
    EXPECT_EQ(first.phase, kTouchBegan);
    EXPECT_FLOAT_EQ(first.rawPosition[0], 100.0f);
    EXPECT_EQ(second.fingerId, 1);
    EXPECT_EQ(second.phase, kTouchStationary);
}

TEST_F(TouchInputTest, StaleTouch_NotUpdatedThisFrame_IsCancelledOnceAndDisappears)
{
    PlatformTouch a = Touch(10, 10);
    PlatformTouch b = Touch(50, 50);
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();
    PlayerLogCapture log;
    Move(b, kTouchMoved, 60, 50);
    Batch({&b}, {&b});
    Batch({&b}, {&b});
    EXPECT_EQ(log.CountContaining(kStaleTouch), 1);
    EXPECT_EQ(GetTouchSlot(0).record.phase, kTouchCancelled);

    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 1);
    EXPECT_EQ(Active(0).fingerId, 1);
}

TEST_F(TouchInputTest, StaleTouch_UpdatedThisFrame_IsSeenCancelled)
{
    PlatformTouch a = Touch(10, 10);
    PlatformTouch b = Touch(50, 50);
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();
    Move(a, kTouchMoved, 12, 10);
    Move(b, kTouchMoved, 52, 50);
    Batch({&a, &b}, {&a, &b});
    PlayerLogCapture log;
    Batch({&b}, {&b});
    EXPECT_EQ(log.CountContaining(kStaleTouch), 1);

    UpdateTouchesForFrame();
    ASSERT_EQ(GetActiveTouchCount(), 2);
    EXPECT_EQ(Active(0).phase, kTouchCancelled);
    EXPECT_EQ(Active(1).phase, kTouchMoved);
}

TEST_F(TouchInputTest, SeventeenthTouch_IsDroppedUntilASlotFrees)
{
    std::vector<PlatformTouch> touches;
    touches.reserve(kMaxTouchCount + 1);
    for (int i = 0; i <= kMaxTouchCount; ++i)
        touches.push_back(Touch(float(i), float(i)));
    std::vector<const PlatformTouch*> pointers;
    for (const PlatformTouch& touch : touches)
        pointers.push_back(&touch);
    PlayerLogCapture log;
    ProcessTouches(pointers.data(), pointers.size(), pointers.data(), pointers.size());
    UpdateTouchesForFrame();
    EXPECT_EQ(GetActiveTouchCount(), kMaxTouchCount);
    EXPECT_EQ(log.Entries().size(), 0u);

    // The first lifts; once its slot frees, the waiting touch gets it at its next event.
    Move(touches[0], kTouchEnded, 0, 0);
    ProcessTouches(pointers.data(), 1, pointers.data(), pointers.size());
    UpdateTouchesForFrame();
    Move(touches[kMaxTouchCount], kTouchMoved, 40, 40);
    const PlatformTouch* last = &touches[kMaxTouchCount];
    ProcessTouches(&last, 1, pointers.data() + 1, pointers.size() - 1);
    UpdateTouchesForFrame();
    EXPECT_EQ(GetTouchSlot(0).platformTouch, last);
    EXPECT_EQ(Active(0).phase, kTouchMoved);
    EXPECT_EQ(GetActiveTouchCount(), kMaxTouchCount);
}

TEST_F(TouchInputTest, GetActiveTouch_OutOfRange_LeavesTheRecordUntouched)
{
    PlatformTouch a = Touch(10, 10);
    Batch({&a}, {&a});
    UpdateTouchesForFrame();
    ScriptTouch record{};
    record.fingerId = 77;
    EXPECT_FALSE(GetActiveTouch(1, record));
    EXPECT_FALSE(GetActiveTouch(-1, record));
    EXPECT_EQ(record.fingerId, 77);
    EXPECT_TRUE(GetActiveTouch(0, record));
    EXPECT_EQ(record.fingerId, 0);
}

TEST_F(TouchInputTest, TwoFingers_HoldMouseButtonsAtTheirMidpoint_LiftSendsUpsWithFarAwayUps)
{
    PlatformTouch a = Touch(10, 20);
    PlatformTouch b = Touch(30, 60);
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();

    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_FALSE(input->GetMouseButton(2));
    // Screen positions (20, 920) and (60, 840).
    EXPECT_FLOAT_EQ(input->GetMousePosition()[0], 40.0f);
    EXPECT_FLOAT_EQ(input->GetMousePosition()[1], 880.0f);
    ASSERT_EQ(MouseEvents().size(), 3u);
    EXPECT_EQ(MouseEvents()[0].type, kTouchMouseMove);
    EXPECT_FLOAT_EQ(MouseEvents()[0].position[0], 40.0f);
    EXPECT_FLOAT_EQ(MouseEvents()[0].position[1], 80.0f);
    EXPECT_FLOAT_EQ(MouseEvents()[0].delta[0], 40.0f);
    EXPECT_EQ(MouseEvents()[0].pressure, 1.0f);
    EXPECT_EQ(MouseEvents()[1].type, kTouchMouseDown);
    EXPECT_EQ(MouseEvents()[1].button, 0);
    EXPECT_EQ(MouseEvents()[2].type, kTouchMouseDown);
    EXPECT_EQ(MouseEvents()[2].button, 1);
    input->NextFrame();

    // Moving with both held drags with button 1.
    MouseEvents().clear();
    Move(a, kTouchMoved, 20, 20);
    Move(b, kTouchMoved, 40, 60);
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();
    ASSERT_EQ(MouseEvents().size(), 1u);
    EXPECT_EQ(MouseEvents()[0].type, kTouchMouseDrag);
    EXPECT_EQ(MouseEvents()[0].button, 1);
    EXPECT_FLOAT_EQ(input->GetMouseDelta()[0], 20.0f);
    input->NextFrame();

    MouseEvents().clear();
    Move(a, kTouchEnded, 20, 20);
    Move(b, kTouchEnded, 40, 60);
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetKeyUp(kMouseButtonKey0));
    EXPECT_TRUE(input->GetKeyUp(kMouseButtonKey0 + 1));
    ASSERT_EQ(MouseEvents().size(), 4u);
    for (int button = 0; button < 2; ++button)
    {
        SCOPED_TRACE(button);
        const TouchMouseEvent& up = MouseEvents()[size_t(button) * 2];
        const TouchMouseEvent& away = MouseEvents()[size_t(button) * 2 + 1];
        EXPECT_EQ(up.type, kTouchMouseUp);
        EXPECT_EQ(up.button, button);
        EXPECT_FLOAT_EQ(up.position[0], 60.0f);
        EXPECT_EQ(away.type, kTouchMouseUp);
        EXPECT_EQ(away.button, 0);
        EXPECT_EQ(away.position[0], FLT_MAX);
        EXPECT_EQ(away.position[1], FLT_MAX);
        EXPECT_EQ(away.pressure, 0.0f);
    }
}

TEST_F(TouchInputTest, MouseFromTouchesOff_LeavesTheButtonsButMovesTheMouse)
{
    input->SetSimulateMouseWithTouches(false);
    PlatformTouch a = Touch(10, 20);
    Batch({&a}, {&a});
    UpdateTouchesForFrame();
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_FLOAT_EQ(input->GetMousePosition()[0], 20.0f);
}

TEST_F(TouchInputTest, ClickCount_IsTheLargestTapCountOfTheFingersDown)
{
    PlatformTouch a = Touch(10, 20);
    a.tapCount = 2;
    PlatformTouch b = Touch(30, 60);
    b.tapCount = 3;
    Batch({&a, &b}, {&a, &b});
    UpdateTouchesForFrame();
    ASSERT_FALSE(MouseEvents().empty());
    EXPECT_EQ(MouseEvents()[0].clickCount, 3);
}

TEST_F(TouchInputTest, AdViews_MeasuredInGameViewCoordinates_IgnoredDropped)
{
    PlatformTouch onBanner;
    onBanner.view = &banner;
    Move(onBanner, kTouchBegan, 150, 420);

    RegisterAdViewForTouches(&banner, 1);
    Batch({&onBanner}, {&onBanner});
    UpdateTouchesForFrame();
    EXPECT_FLOAT_EQ(Active(0).rawPosition[0], 150.0f);
    EXPECT_FLOAT_EQ(Active(0).rawPosition[1], 420.0f);
    ShutdownTouches();
    InitTouches();

    UnregisterAdViewForTouches(&banner);
    Batch({&onBanner}, {&onBanner});
    UpdateTouchesForFrame();
    EXPECT_FLOAT_EQ(Active(0).rawPosition[0], 50.0f);
    EXPECT_FLOAT_EQ(Active(0).rawPosition[1], 20.0f);
    // In the banner's own 200 x 50 points: (50 / 200 x 640, (1 - 20 / 50) x 960).
    EXPECT_FLOAT_EQ(Active(0).position[0], 160.0f);
    EXPECT_FLOAT_EQ(Active(0).position[1], 576.0f);
    ShutdownTouches();
    InitTouches();

    RegisterAdViewForTouches(&banner, 0);
    Batch({&onBanner}, {&onBanner});
    UpdateTouchesForFrame();
    EXPECT_EQ(GetActiveTouchCount(), 0);

    // Any other mode only removes the view.
    RegisterAdViewForTouches(&banner, 7);
    Batch({&onBanner}, {&onBanner});
    UpdateTouchesForFrame();
    EXPECT_EQ(GetActiveTouchCount(), 1);
}

TEST_F(TouchInputTest, FrameTick_PollsTheGameControllers)
{
    UpdateTouchesForFrame();
    UpdateTouchesForFrame();
    EXPECT_EQ(s_ControllerPolls, 2);
    EXPECT_EQ(GetTouchInputFrame(), 3u);
}
