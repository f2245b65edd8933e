// A window's mouse and finger events on their road to the immediate-mode GUI:
// the game view's touch handlers, the touch layer's input frame and simulated
// mouse, the player's touch services and the GUI's input event queue, read by
// the GUI manager's dispatch of a frame.
#include "Classes/App/GameViewTouches.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/Platform/View.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The fixture's screen is 200 x 100 pixels; the game view is half as many points.
const ViewRect kGameViewFrame = MakeViewRect(0, 0, 100, 50);

struct SeenEvent
{
    int type;
    float x, y;
    int button;
};

class GameViewTouchesTest : public IMGUIFixture
{
protected:
    void RegisterExtraClasses() override
    {
        IMGUIFixture::RegisterExtraClasses();
        InputManager::ClassRegistrationStub();
    }
    void SetUp() override
    {
        IMGUIFixture::SetUp();
        m_Input = NewObject<InputManager>();
        SetManagerInSlot(ManagerContext::kInputManager, m_Input);
        m_Touches.emplace(PlayerTouchInputServices());
        InitTouches();
    }
    void TearDown() override
    {
        ShutdownTouches();
        m_Touches.reset();
        SetManagerInSlot(ManagerContext::kInputManager, nullptr);
        IMGUIFixture::TearDown();
    }
    // The touch layer's link to this test's services, for the test's length.
    std::optional<TouchInputLink> m_Touches;

    // One display tick closes the input frame, then the GUI dispatches the
    // frame's events to a behaviour that notes the mouse events it sees; the
    // queue is cleared as the player loop does at the end of the frame.
    std::vector<SeenEvent> Frame()
    {
        std::vector<SeenEvent> seen;
        UpdateTouchesForFrame();
        m_Queued.clear();
        for (int i = 0; i < GetInputEventQueue().GetCount(); ++i)
            m_Queued.push_back(GetInputEventQueue().Get(i));
        GUIProbeBehaviour* probe =
            NewProbe("view",
                     [&seen](GUIState& state)
                     {
                         const InputEvent& event = state.Event();
                         if (event.type <= kGUIMouseDrag)
                             seen.push_back({event.type, event.mousePosition.x, event.mousePosition.y, event.button});
                     });
        GetGUIManager().ProcessInputEvents();
        probe->guiNode.RemoveFromList();
        GetInputEventQueue().Clear();
        return seen;
    }

    static SDL_Event MouseButton(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.clicks = 1;
        return event;
    }

    static SDL_Event Finger(Uint32 type, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = 1;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    InputManager* m_Input = nullptr;
    std::vector<InputEvent> m_Queued;
};

// The left mouse button in the window: pressed at (30, 10) points, that is
// (60, 20) screen pixels from the top-left, then released there.
TEST_F(GameViewTouchesTest, AMouseClickInTheWindow_ReachesTheGUIAsMouseDownAndUpAtItsPixel)
{
    View view(kGameViewFrame);
    GameViewTouches touches(view);
    EXPECT_TRUE(touches.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 10)));
    std::vector<SeenEvent> seen = Frame();
    // The mouse moved onto the point first: the queue holds the move, the GUI skips it.
    ASSERT_EQ(m_Queued.size(), 2u);
    EXPECT_EQ(m_Queued[0].type, kGUIMouseMove);
    EXPECT_EQ(m_Queued[1].clickCount, 1);
    EXPECT_FLOAT_EQ(m_Queued[1].pressure, 1.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, kGUIMouseDown);
    EXPECT_FLOAT_EQ(seen[0].x, 60.0f);
    EXPECT_FLOAT_EQ(seen[0].y, 20.0f);
    EXPECT_EQ(seen[0].button, 0);
    // The input manager's mouse counts from the bottom-left.
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition()[0], 60.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition()[1], 80.0f);

    EXPECT_TRUE(touches.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 30, 10)));
    seen = Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, kGUIMouseUp);
    EXPECT_FLOAT_EQ(seen[0].x, 60.0f);
    EXPECT_FLOAT_EQ(seen[0].y, 20.0f);
    // Then a mouse up far away, so that no control stays hovered.
    EXPECT_EQ(seen[1].type, kGUIMouseUp);
    EXPECT_EQ(seen[1].x, FLT_MAX);
    EXPECT_EQ(seen[1].y, FLT_MAX);

    EXPECT_TRUE(Frame().empty()) << "nothing more once the finger is up";
}

// A finger lands at the view's centre, moves right by a tenth of the window
// and lifts: down, drag and up at the screen pixels under it.
TEST_F(GameViewTouchesTest, AFingerOnTheWindow_DownDragAndUp_ReachTheGUI)
{
    View view(kGameViewFrame);
    GameViewTouches touches(view);
    EXPECT_TRUE(touches.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f)));
    std::vector<SeenEvent> seen = Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, kGUIMouseDown);
    EXPECT_FLOAT_EQ(seen[0].x, 100.0f);
    EXPECT_FLOAT_EQ(seen[0].y, 50.0f);

    EXPECT_TRUE(touches.HandleEvent(Finger(SDL_FINGERMOTION, 0.6f, 0.5f)));
    seen = Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, kGUIMouseDrag);
    EXPECT_NEAR(seen[0].x, 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(seen[0].y, 50.0f);

    EXPECT_TRUE(touches.HandleEvent(Finger(SDL_FINGERUP, 0.6f, 0.5f)));
    seen = Frame();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].type, kGUIMouseUp);
    EXPECT_NEAR(seen[0].x, 120.0f, 1e-3f);
}

// Other window events are not touches; without any touch nothing is queued.
TEST_F(GameViewTouchesTest, KeysAndAMouseMovingWithoutAButton_AreNoTouches)
{
    View view(kGameViewFrame);
    GameViewTouches touches(view);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    EXPECT_FALSE(touches.HandleEvent(key));
    EXPECT_FALSE(touches.HandleEvent(motion));
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(m_Queued.empty());
}
} // namespace
