/*
 * Runs whole frames through PlayerLoop and checks what they leave behind in the journal, the log,
 * the input and the frame counters. The fixture installs a recording device, audio module and
 * screen manager, and these append their lines to the same PlayerJournal as the recording
 * behaviours, so one list shows the order across subsystems. A test shapes its frame beforehand,
 * by queuing delayed calls, listing the device's validity answers or hooking the behaviour's
 * update, and then compares or counts lines. The journal grows from frame to frame, so a test that
 * wants the lines of a single frame clears it just before that frame.
 */
#include "Classes/App/PlayerLoop.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void Record(const std::string& line)
{
    PlayerJournal().push_back(line);
}

// The user data is read as a C string when the call fires, not when it is queued, so it must still
// exist then; the tests pass string literals.
void RecordDelayedCall(Object*, void* userData)
{
    Record(static_cast<const char*>(userData));
}

// The follow-up has zero delay and the same mode as the call that makes it, so the place of its
// line in the journal shows whether a pass picks up calls added while it runs.
void RecordAndScheduleDynamicCall(Object* object, void* userData)
{
    Record(static_cast<const char*>(userData));
    GetDelayedCallManager().CallDelayed(&RecordDelayedCall, PPtr<Object>(object->GetInstanceID()), 0.0f,
                                        (void*)"delayed 2 after LateUpdate", 0.0f, nullptr, kRunDynamicFrameRate);
}

// The frame over the player core's managers, a recording device, audio
// module and screen manager; the other subsystems have not started, so
// their steps do nothing.
class PlayerLoopTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        SetPlayerGfxDevice(&device);
        SetIAudio(&audio);
        SetScreenManager(&screen);
    }
    // The input event queue is reached through a global accessor, so an event left in it would be
    // seen by the next test.
    void TearDown() override
    {
        SetScreenManager(nullptr);
        GetInputEventQueue().Clear();
        PlayerFixture::TearDown();
    }

    // Compares whole lines, so counting "Update" takes in neither "LateUpdate" nor "audio Update".
    int Count(const std::string& line) const
    {
        int count = 0;
        for (const std::string& entry : PlayerJournal())
            count += entry == line ? 1 : 0;
        return count;
    }

    // The validity list holds the answers to successive validity checks, one used up per check;
    // after the last one the device counts as valid. The recovers flag decides whether
    // HandleInvalidState succeeds, and it is true unless a test clears it.
    RecordingDevice device;
    RecordingAudio audio;
    RecordingScreenManager screen;
};
} // namespace

// What the frame's collaborators see of one frame with one fixed step, in
// order: the screen, the delayed calls of every kind, the audio, the
// behaviours' passes, the network managers, the engine's updatables and the
// device's frame.
TEST_F(PlayerLoopTest, FrameOrder_OverAFrameWithOneFixedStep)
{
    RecordingBehaviour* behaviour = NewRecordingBehaviour("Player");
    Object* updatable =
        Object::Produce(RecordingUpdatable::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    behaviour->GetGameObject()->AttachComponent(*static_cast<Component*>(updatable));
    SetManagerInSlot(
        ManagerContext::kNetworkManager,
        Object::Produce(RecordingNetworkManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const PPtr<Object> target(behaviour->GetInstanceID());
    // All four calls are due at once, so the mode alone picks the pass: kRunStartupFrame before
    // the fixed step, kRunFixedFrameRate after FixedUpdate, kRunDynamicFrameRate after Update, and
    // kEndOfFrame between BeginFrame and EndFrame.
    delayedCalls->CallDelayed(&RecordDelayedCall, target, 0.0f, (void*)"delayed 4", 0.0f, nullptr, kRunStartupFrame);
    delayedCalls->CallDelayed(&RecordDelayedCall, target, 0.0f, (void*)"delayed 1", 0.0f, nullptr, kRunFixedFrameRate);
    // Made inside the pass after Update, so it waits for the pass after LateUpdate.
    delayedCalls->CallDelayed(&RecordAndScheduleDynamicCall, target, 0.0f, (void*)"delayed 2", 0.0f, nullptr,
                              kRunDynamicFrameRate);
    delayedCalls->CallDelayed(&RecordDelayedCall, target, 0.0f, (void*)"delayed 32", 0.0f, nullptr, kEndOfFrame);
    // The comparison below is exact, so lines from the set-up must not be in the list.
    PlayerJournal().clear();
    // The global count carries over from earlier tests and is compared as a difference; the time
    // manager's count starts at zero for each test.
    const int framesBefore = GetGlobalFrameCount();

    ASSERT_TRUE(PlayerLoop());

    const std::vector<std::string> expected = {
        "cursorInside true",
        "delayed 4",
        "audio FixedUpdate",
        "FixedUpdate",
        "delayed 1",
        "Update",
        "delayed 2",
        "StepNetwork",
        "LateUpdate",
        "delayed 2 after LateUpdate",
        "audio Update",
        "UpdateManager",
        "audio UpdateVideoTextures",
        "BeginFrame",
        "delayed 32",
        "EndFrame",
        "PresentFrame",
        "applyPendingResolution",
        "ResetFrameStats",
    };
    EXPECT_EQ(PlayerJournal(), expected);
    EXPECT_EQ(GetGlobalFrameCount(), framesBefore + 1);
    EXPECT_EQ(time->GetFrameCount(), 1);
}

// Two frames run, so the second also shows that the first left nothing behind that needs one of
// the removed parts.
TEST_F(PlayerLoopTest, EveryAbsentSubsystem_FrameStillRuns)
{
    SetPlayerGfxDevice(nullptr);
    SetIAudio(nullptr);
    SetScreenManager(nullptr);
    NewRecordingBehaviour("Player");
    for (int slot : {int(ManagerContext::kTimeManager), int(ManagerContext::kInputManager),
                     int(ManagerContext::kDelayedCallManager)})
        SetManagerInSlot(slot, nullptr);
    const int framesBefore = GetGlobalFrameCount();

    EXPECT_TRUE(PlayerLoop());
    EXPECT_TRUE(PlayerLoop());

    // Without a time manager no fixed step is granted.
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(GetGlobalFrameCount(), framesBefore + 2);
}

TEST_F(PlayerLoopTest, LoopFromInsideUpdate_IsRefusedAndTheOuterFrameCompletes)
{
    NewRecordingBehaviour("Player");
    // Starts false so that the check below proves the refused inner call answered true. A false
    // answer is what a frame skipped for a lost device gives.
    bool innerResult = false;
    RecordingBehaviour::OnUpdate() = [&innerResult] { innerResult = PlayerLoop(); };
    PlayerLogCapture log;

    EXPECT_TRUE(PlayerLoop());

    EXPECT_TRUE(innerResult);
    EXPECT_EQ(log.CountContaining("PlayerLoop called recursively!"), 1);
    EXPECT_EQ(Count("Update"), 1);
    EXPECT_EQ(Count("LateUpdate"), 1);
    EXPECT_EQ(Count("PresentFrame"), 1);
    // The refused call does not advance the time manager either.
    EXPECT_EQ(time->GetFrameCount(), 1);

    // The guard is released once the outer frame ends.
    RecordingBehaviour::OnUpdate() = nullptr;
    log.Clear();
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(log.CountContaining("PlayerLoop called recursively!"), 0);
    // The journal was not cleared, so this is one Update from each of the two outer frames.
    EXPECT_EQ(Count("Update"), 2);
}

TEST_F(PlayerLoopTest, TimeScaleZero_NoFixedStepAfterTheFirst)
{
    NewRecordingBehaviour("Player");
    time->SetTimeScale(0.0f);
    for (int frame = 0; frame < 4; ++frame)
    {
        // Real time passes before each frame, so the missing fixed steps come from the scale and
        // not from a clock that stands still.
        AdvanceClock(0.02);
        PlayerLoop();
    }
    EXPECT_EQ(Count("FixedUpdate"), 1);
    EXPECT_EQ(Count("Update"), 4);
}

TEST_F(PlayerLoopTest, StalledFrame_RunsTheFixedStepsTheTimeManagerGrants)
{
    NewRecordingBehaviour("Player");
    // Two ordinary frames come first, so the stall is measured on a clock that is already running.
    PlayerLoop();
    AdvanceClock(0.02);
    PlayerLoop();
    PlayerJournal().clear();
    AdvanceClock(10.0);
    PlayerLoop();
    // The 10 seconds are not caught up in full: the step count stays bounded, and the audio gets
    // one step for each step of the behaviours.
    const int steps = Count("FixedUpdate");
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 17);
    EXPECT_EQ(Count("audio FixedUpdate"), steps);
}

TEST_F(PlayerLoopTest, LostDeviceThatCannotRecover_SkipsTheWholeFrame)
{
    NewRecordingBehaviour("Player");
    device.validity = {false};
    device.recovers = false;
    PlayerLogCapture log;

    EXPECT_FALSE(PlayerLoop());

    // Even the cursor line that opens an ordinary frame is absent, and the time manager has not
    // counted a frame, so the device check comes before both.
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"HandleInvalidState"}));
    EXPECT_EQ(log.CountContaining("Skipped frame because GfxDevice is in invalid state (device lost)"), 1);
    EXPECT_EQ(time->GetFrameCount(), 0);

    // Nothing stays locked: the next frame runs.
    device.recovers = true;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count("Update"), 1);
}

TEST_F(PlayerLoopTest, LostDeviceThatRecovers_FrameRuns)
{
    NewRecordingBehaviour("Player");
    device.validity = {false};
    EXPECT_TRUE(PlayerLoop());
    // Recovery happens before anything else is journaled, ahead of the cursor line.
    EXPECT_EQ(PlayerJournal().front(), "HandleInvalidState");
    EXPECT_EQ(Count("Update"), 1);
}

TEST_F(PlayerLoopTest, RenderStepWithALostDevice_SkipsRenderingButFinishesTheFrame)
{
    NewRecordingBehaviour("Player");
    // Valid at the frame start and for the three late checks, lost in the render step.
    device.validity = {true, true, true, true, false};
    device.recovers = false;
    PlayerLogCapture log;

    // The answer is still true: only a loss at the frame start makes the loop answer false.
    EXPECT_TRUE(PlayerLoop());

    EXPECT_EQ(log.CountContaining("Skipped rendering frame because GfxDevice is in invalid state (device lost)"), 1);
    EXPECT_EQ(Count("BeginFrame"), 1);
    EXPECT_EQ(Count("PresentFrame"), 1);
    EXPECT_EQ(Count("ResetFrameStats"), 1);
}

TEST_F(PlayerLoopTest, RenderStep_RetriesRecoveryWhileItSucceeds)
{
    // Four valid answers carry the frame to the render step. There the device is lost, recovers,
    // is found lost again and recovers again, and the next check finds it valid: two
    // HandleInvalidState lines and one rendered frame.
    device.validity = {true, true, true, true, false, false};
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count("HandleInvalidState"), 2);
    EXPECT_EQ(Count("BeginFrame"), 1);
    EXPECT_EQ(Count("PresentFrame"), 1);
}

TEST_F(PlayerLoopTest, DeviceLostLate_SkipsTheDeviceBoundUpdates)
{
    // The first answer lets the frame start and the other three fail the late checks. The video
    // textures need the device and are skipped, while the plain audio update is not.
    device.validity = {true, false, false, false};
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count("audio UpdateVideoTextures"), 0);
    EXPECT_EQ(Count("audio Update"), 1);
}

// Only the change from off to on resets the input. With false before, the update switches it on,
// and the key and the joystick's 0.5 are gone afterwards; with true before, nothing changes and
// both stay. Each expectation therefore equals onBefore.
TEST_F(PlayerLoopTest, TextFieldInputSwitchedOnDuringTheFrame_ResetsAllInputAtItsEnd)
{
    NewRecordingBehaviour("Player");
    const int key = StringToKey("w");
    for (bool onBefore : {false, true})
    {
        SCOPED_TRACE(onBefore);
        input->SetTextFieldInput(onBefore);
        input->SetKeyState(key, true);
        input->SetJoystickPosition(1, 0, 0.5f);
        RecordingBehaviour::OnUpdate() = [this] { input->SetTextFieldInput(true); };
        PlayerLoop();
        EXPECT_EQ(input->GetKey(key), onBefore);
        EXPECT_EQ(input->GetJoystickPosition(1, 0) != 0.0f, onBefore);
        // Releases the key and the joystick so the next pass does not inherit them.
        input->ResetInput();
    }
}

TEST_F(PlayerLoopTest, EndOfFrame_ClearsThePerFrameInputAndTheGUIsInputEvents)
{
    const int key = StringToKey("space");
    input->SetKeyState(key, true);
    input->SetMouseDelta(3.0f, 4.0f, 0.0f);
    InputEvent event;
    event.type = kGUIMouseDown;
    GetInputEventQueue().Push(event);
    // Proves that the press was visible to the behaviours, so the clearing happens after Update.
    // Afterwards only the edge is gone: GetKeyDown is false while GetKey still reports the key as
    // held.
    bool pressedDuringFrame = false;
    NewRecordingBehaviour("Player");
    RecordingBehaviour::OnUpdate() = [&] { pressedDuringFrame = input->GetKeyDown(key); };
    PlayerLoop();
    EXPECT_TRUE(pressedDuringFrame);
    EXPECT_FALSE(input->GetKeyDown(key));
    EXPECT_TRUE(input->GetKey(key));
    EXPECT_EQ(input->GetMouseDelta()[0], 0.0f);
    EXPECT_EQ(GetInputEventQueue().GetCount(), 0);
}

TEST_F(PlayerLoopTest, ProcessInput_RunsBeforeTheBehavioursRead)
{
    NewRecordingBehaviour("Player");
    float seen = 0.0f;
    // The axis is derived from the key state, so reading 1 here means the input was processed
    // earlier in this same frame and not at the end of the one before.
    RecordingBehaviour::OnUpdate() = [&] { seen = input->GetAxis("Jump"); };
    input->SetKeyState(StringToKey("space"), true);
    PlayerLoop();
    EXPECT_NEAR(seen, 1.0f, 1e-6);
}

TEST_F(PlayerLoopTest, CursorInside_FollowsTheMousePositionAgainstTheScreen)
{
    struct Case
    {
        float x;
        float y;
        const char* expected;
    };
    // The edges belong to the screen: 0, 0 and 640, 480 are both inside, while one unit beyond, at
    // -1, 481 or 641, is outside.
    const Case cases[] = {{0.0f, 0.0f, "cursorInside true"},     {640.0f, 480.0f, "cursorInside true"},
                          {320.0f, 240.0f, "cursorInside true"}, {-1.0f, 10.0f, "cursorInside false"},
                          {10.0f, 481.0f, "cursorInside false"}, {641.0f, 10.0f, "cursorInside false"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        input->SetMousePosition(c.x, c.y);
        PlayerJournal().clear();
        PlayerLoop();
        // The cursor line is the first of a frame, hence the clearing before each one. If nothing
        // was journaled, at() throws instead of reading past the end.
        EXPECT_EQ(PlayerJournal().at(0), c.expected);
    }
}
