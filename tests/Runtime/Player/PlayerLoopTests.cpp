#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
void Record(const std::string& line)
{
    PlayerJournal().push_back(line);
}

// A hook takes no argument and is a plain function pointer, so the slot number has to be part of
// the function itself. Each instantiation writes its own number and can also be told apart by
// address, which the hook table test relies on.
template <int Slot> void RecordHook()
{
    Record("hook " + std::to_string(Slot));
}

// The fold over the comma operator makes one SetPlayerLoopHook call per slot, from left to right.
// With the sequence 0, 1, 2 it installs RecordHook<0>, RecordHook<1> and RecordHook<2> in the
// slots of the same number.
template <int... Slots> void FillAllHooks(std::integer_sequence<int, Slots...>)
{
    (SetPlayerLoopHook(Slots, &RecordHook<Slots>), ...);
}

// A device that writes its frame operations and answers validity from a script
// of answers (valid once the script is used up).
class RecordingDevice : public PlayerGfxDevice
{
public:
    // Each call uses up one answer, so the position in the script selects which check of the frame
    // fails. With {true, false} the first check passes, the second fails and later ones pass.
    // Adding or removing a validity check in PlayerLoop therefore shifts the scripts of the tests
    // below.
    bool IsValidState() override
    {
        if (validity.empty())
            return true;
        const bool valid = validity.front();
        validity.pop_front();
        return valid;
    }
    // Reports the scripted outcome and leaves the validity script alone. After a successful
    // recovery the next IsValidState call still takes the next answer, which may be false again.
    bool HandleInvalidState() override
    {
        Record("HandleInvalidState");
        return recovers;
    }
    // BeginFrame and EndFrame pass the call on to the base class after recording it, so its own
    // frame handling still runs. The other overrides replace the base behaviour with a journal
    // line.
    void BeginFrame() override
    {
        Record("BeginFrame");
        PlayerGfxDevice::BeginFrame();
    }
    void EndFrame() override
    {
        Record("EndFrame");
        PlayerGfxDevice::EndFrame();
    }
    void PresentFrame() override { Record("PresentFrame"); }
    void ResetFrameStats() override { Record("ResetFrameStats"); }
    void BeforeExternalRendering() override { Record("BeforeExternalRendering"); }
    void AfterExternalRendering() override { Record("AfterExternalRendering"); }

    std::deque<bool> validity;
    // Decides what PlayerLoop does after a failed check: true lets it go on, false makes it skip
    // the work that needs the device.
    bool recovers = true;
};

// Holds no state, so a call shows up only as a journal line. The "audio " prefix keeps its Update
// and FixedUpdate apart from the lines of the behaviours. IsFormatSupported leaves no line.
class RecordingAudio : public IAudio
{
public:
    void SetPause(bool pause) override { Record(pause ? "audio SetPause true" : "audio SetPause false"); }
    void FixedUpdate() override { Record("audio FixedUpdate"); }
    void Update() override { Record("audio Update"); }
    void StopVideoTextures() override { Record("audio StopVideoTextures"); }
    void UpdateVideoTextures() override { Record("audio UpdateVideoTextures"); }
    void PauseVideoTextures() override { Record("audio PauseVideoTextures"); }
    bool IsFormatSupported(const char*) override { return false; }
    void AwakeAudioManager(int) override { Record("audio AwakeAudioManager"); }
};

// The user data is the text to record. The tests pass string literals, whose storage lasts for the
// whole program, so the pointer is still good when the call runs later and nothing has to be
// freed.
void RecordDelayedCall(Object*, void* userData)
{
    Record(static_cast<const char*>(userData));
}

// Schedules a second call from inside a running delayed call, with no delay and the same dynamic
// frame rate mode. If the manager picked up new entries during the current pass, the second line
// would directly follow the first instead of coming after "LateUpdate".
void RecordAndScheduleDynamicCall(Object* object, void* userData)
{
    Record(static_cast<const char*>(userData));
    GetDelayedCallManager().CallDelayed(&RecordDelayedCall, PPtr<Object>(object->GetInstanceID()), 0.0f,
                                        (void*)"delayed 2 after LateUpdate", 0.0f, nullptr, kRunDynamicFrameRate);
}

// Both flags are read by captureless lambdas in the subsystem table, which cannot reach fixture
// members. They are read at call time, so a test can change them between frames without filling
// the table again.
bool s_GuiUsedMouse = false;
bool s_UsesMouseEvents = true;

// Gives the callbacks of the table a recorder or a fixed answer. The query callbacks
// getScreenSize, guiUsedMouse and usesMouseEvents write no line, so their calls cannot be seen in
// the journal.
void FillAllSubsystems()
{
    PlayerLoopSubsystems& s = GetPlayerLoopSubsystems();
    // The fixed 640 by 480 screen sets the bounds that the cursor test uses for its positions on
    // and just past the edges.
    s.getScreenSize = [](int* width, int* height)
    {
        *width = 640;
        *height = 480;
    };
    s.setCursorInside = [](bool inside) { Record(inside ? "cursorInside true" : "cursorInside false"); };
    s.setCursorLock = [](bool locked) { Record(locked ? "cursorLock true" : "cursorLock false"); };
    s.showCursor = [](bool shown) { Record(shown ? "showCursor true" : "showCursor false"); };
    s.applyPendingResolution = [] { Record("applyPendingResolution"); };
    s.deliverPlatformEvents = [] { Record("deliverPlatformEvents"); };
    s.updateProceduralTextures = [] { Record("updateProceduralTextures"); };
    // The frame count handed over becomes part of the line, so the order test also pins the
    // argument: 15 here, and 5 for expireTextMeshes.
    s.collectTemporaryRenderTextures = [](int frames)
    { Record("collectTemporaryRenderTextures " + std::to_string(frames)); };
    s.shaderEndOfFrame = [] { Record("shaderEndOfFrame"); };
    s.updateStreamedLevels = [] { Record("updateStreamedLevels"); };
    s.updatePreloading = [] { Record("updatePreloading"); };
    s.stopPreloadManager = [] { Record("stopPreloadManager"); };
    s.updateChangedRenderers = [] { Record("updateChangedRenderers"); };
    s.updateAllRenderers = [] { Record("updateAllRenderers"); };
    s.updateSkinnedMeshes = [] { Record("updateSkinnedMeshes"); };
    s.renderOffscreenCameras = [] { Record("renderOffscreenCameras"); };
    s.renderCameras = [] { Record("renderCameras"); };
    s.rendererSceneEndOfFrame = [] { Record("rendererSceneEndOfFrame"); };
    s.expireTextMeshes = [](int frames) { Record("expireTextMeshes " + std::to_string(frames)); };
    s.processGUIInputEvents = [] { Record("processGUIInputEvents"); };
    s.guiUsedMouse = [] { return s_GuiUsedMouse; };
    s.guiRepaint = [] { Record("guiRepaint"); };
    s.clearGUIInputEvents = [] { Record("clearGUIInputEvents"); };
    s.beginParticleUpdate = [] { Record("beginParticleUpdate"); };
    s.updateLegacyParticleEmitters = [] { Record("updateLegacyParticleEmitters"); };
    s.endParticleUpdate = [] { Record("endParticleUpdate"); };
    s.usesMouseEvents = [] { return s_UsesMouseEvents; };
    // Both arguments are integers, so they print as 0 or 1. The first carries the answer of
    // guiUsedMouse, as the mouse event test shows.
    s.sendMouseEventsToScripts = [](int guiUsedMouse, int allowed)
    { Record("sendMouseEventsToScripts " + std::to_string(guiUsedMouse) + " " + std::to_string(allowed)); };
    s.deliverScriptMessages = [] { Record("deliverScriptMessages"); };
    s.deliverGameCenterCallback = [] { Record("deliverGameCenterCallback"); };
}

class PlayerLoopTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The flags are file-level and outlive a test, so a value left by an earlier test has to
        // be undone here.
        s_GuiUsedMouse = false;
        s_UsesMouseEvents = true;
        SetPlayerGfxDevice(&device);
        SetIAudio(&audio);
    }

    // Compares whole lines, so "Update" does not count "LateUpdate" or "audio Update", and "hook
    // 1" does not count "hook 12".
    int Count(const std::string& line) const
    {
        int count = 0;
        for (const std::string& entry : PlayerJournal())
            count += entry == line ? 1 : 0;
        return count;
    }

    RecordingDevice device;
    RecordingAudio audio;
};
} // namespace

// Pins the complete sequence of a first frame. Any step that is added, dropped or moved in
// PlayerLoop makes this comparison fail, so the list has to change together with the loop.
TEST_F(PlayerLoopTest, FrameOrder_EveryHookAndStepOverAFrameWithOneFixedStep)
{
    FillAllHooks(std::make_integer_sequence<int, kPlayerLoopHookCount>());
    FillAllSubsystems();
    RecordingBehaviour* behaviour = NewRecordingBehaviour("Player");
    Object* updatable =
        Object::Produce(RecordingUpdatable::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    behaviour->GetGameObject()->AttachComponent(*static_cast<Component*>(updatable));
    SetManagerInSlot(
        ManagerContext::kNetworkManager,
        Object::Produce(RecordingNetworkManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const PPtr<Object> target(behaviour->GetInstanceID());
    // The four calls share the target and have no delay, so the mode alone decides where each one
    // lands: startup before the platform events, fixed inside the fixed step, dynamic after
    // Update, and end of frame between guiRepaint and EndFrame.
    delayedCalls->CallDelayed(&RecordDelayedCall, target, 0.0f, (void*)"delayed 4", 0.0f, nullptr, kRunStartupFrame);
    delayedCalls->CallDelayed(&RecordDelayedCall, target, 0.0f, (void*)"delayed 1", 0.0f, nullptr, kRunFixedFrameRate);
    // Made inside the pass after Update, so it waits for the pass after LateUpdate.
    delayedCalls->CallDelayed(&RecordAndScheduleDynamicCall, target, 0.0f, (void*)"delayed 2", 0.0f, nullptr,
                              kRunDynamicFrameRate);
    delayedCalls->CallDelayed(&RecordDelayedCall, target, 0.0f, (void*)"delayed 32", 0.0f, nullptr, kEndOfFrame);
    // Drops lines written while the scene was built, since the comparison below covers the whole
    // journal.
    PlayerJournal().clear();
    const int framesBefore = GetGlobalFrameCount();

    ASSERT_TRUE(PlayerLoop());

    // Hook 12 appears twice on purpose: once in the fixed step, after FixedUpdate and hook 3, and
    // once after Update, between hooks 2 and 1. The device's validity checks leave no line because
    // they all pass.
    const std::vector<std::string> expected = {
        "updateProceduralTextures",
        "cursorInside true",
        "updateStreamedLevels",
        "updatePreloading",
        "updateChangedRenderers",
        "collectTemporaryRenderTextures 15",
        "expireTextMeshes 5",
        "hook 15",
        "delayed 4",
        "deliverPlatformEvents",
        "hook 8",
        "audio FixedUpdate",
        "FixedUpdate",
        "hook 3",
        "hook 12",
        "hook 4",
        "hook 10",
        "hook 0",
        "delayed 1",
        "hook 5",
        "hook 9",
        "processGUIInputEvents",
        "sendMouseEventsToScripts 0 1",
        "hook 11",
        "Update",
        "delayed 2",
        "hook 2",
        "hook 12",
        "hook 1",
        "StepNetwork",
        "beginParticleUpdate",
        "LateUpdate",
        "delayed 2 after LateUpdate",
        "audio Update",
        "updateLegacyParticleEmitters",
        "hook 7",
        "endParticleUpdate",
        "updateAllRenderers",
        "updateSkinnedMeshes",
        "deliverScriptMessages",
        "UpdateManager",
        "audio UpdateVideoTextures",
        "hook 13",
        "BeginFrame",
        "renderOffscreenCameras",
        "renderCameras",
        "hook 14",
        "guiRepaint",
        "delayed 32",
        "EndFrame",
        "PresentFrame",
        "rendererSceneEndOfFrame",
        "applyPendingResolution",
        "clearGUIInputEvents",
        "shaderEndOfFrame",
        "deliverGameCenterCallback",
        "ResetFrameStats",
    };
    EXPECT_EQ(PlayerJournal(), expected);
    EXPECT_EQ(GetGlobalFrameCount(), framesBefore + 1);
    EXPECT_EQ(time->GetFrameCount(), 1);
    // Slot 6 is kHookPhysicsPaused, which has no place in a frame whose time scale is not zero.
    EXPECT_EQ(Count("hook 6"), 0);
}

// No slot of the table is dead: a frame with a fixed step and a paused frame
// between them call every slot at least once.
TEST_F(PlayerLoopTest, EverySlot_IsCalledByAFrame)
{
    FillAllHooks(std::make_integer_sequence<int, kPlayerLoopHookCount>());
    NewRecordingBehaviour("Player");
    PlayerLoop();
    AdvanceClock(0.02);
    PlayerLoop();
    // The running frame of the order test leaves slot 6 uncalled, so the last frame has to run at
    // time scale zero to reach it.
    time->SetTimeScale(0.0f);
    AdvanceClock(0.02);
    PlayerLoop();
    for (int slot = 0; slot < kPlayerLoopHookCount; ++slot)
        EXPECT_GT(Count("hook " + std::to_string(slot)), 0) << "slot " << slot;
}

// Removes the device, the audio object and three managers, and leaves the hook and subsystem
// tables unfilled. PlayerLoop has to check each of them before use and still drive the behaviours.
// The second frame shows that the first one left nothing behind that blocks the loop.
TEST_F(PlayerLoopTest, EveryAbsentSubsystem_FrameStillRuns)
{
    SetPlayerGfxDevice(nullptr);
    SetIAudio(nullptr);
    NewRecordingBehaviour("Player");
    for (int slot : {int(ManagerContext::kTimeManager), int(ManagerContext::kInputManager),
                     int(ManagerContext::kDelayedCallManager)})
        SetManagerInSlot(slot, nullptr);
    // The global counter is used because the time manager, which has its own frame count, has been
    // taken out. It must rise even so.
    const int framesBefore = GetGlobalFrameCount();

    EXPECT_TRUE(PlayerLoop());
    EXPECT_TRUE(PlayerLoop());

    // Without a time manager no fixed step is granted.
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(GetGlobalFrameCount(), framesBefore + 2);
}

// The inner call is turned away with a log line and returns true, so a caller cannot tell it from
// a normal frame by the result. The outer frame goes on after it: Update, LateUpdate and
// PresentFrame each run once, and the frame count rises by one.
TEST_F(PlayerLoopTest, LoopFromInsideUpdate_IsRefusedAndTheOuterFrameCompletes)
{
    NewRecordingBehaviour("Player");
    // Starts as false, so a true value afterwards proves that the inner call was made and
    // returned.
    bool innerResult = false;
    RecordingBehaviour::OnUpdate() = [&innerResult] { innerResult = PlayerLoop(); };
    PlayerLogCapture log;

    EXPECT_TRUE(PlayerLoop());

    EXPECT_TRUE(innerResult);
    EXPECT_EQ(log.CountContaining("PlayerLoop called recursively!"), 1);
    EXPECT_EQ(Count("Update"), 1);
    EXPECT_EQ(Count("LateUpdate"), 1);
    EXPECT_EQ(Count("PresentFrame"), 1);
    EXPECT_EQ(time->GetFrameCount(), 1);

    // The guard is released once the outer frame ends.
    RecordingBehaviour::OnUpdate() = nullptr;
    // The callback is already removed, otherwise the next frame would recurse and log again. The
    // journal is not cleared, which is why Update is expected twice at the end.
    log.Clear();
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(log.CountContaining("PlayerLoop called recursively!"), 0);
    EXPECT_EQ(Count("Update"), 2);
}

// The first frame runs one fixed step even at time scale zero. After that scaled time stands still
// and no further step falls due, while Update and the paused hook keep running: four frames give
// one FixedUpdate and four of each of the others.
TEST_F(PlayerLoopTest, TimeScaleZero_HookSixEveryFrame_NoFixedStepAfterTheFirst)
{
    SetPlayerLoopHook(kHookPhysicsPaused, &RecordHook<6>);
    NewRecordingBehaviour("Player");
    time->SetTimeScale(0.0f);
    for (int frame = 0; frame < 4; ++frame)
    {
        AdvanceClock(0.02);
        PlayerLoop();
    }
    EXPECT_EQ(Count("hook 6"), 4);
    EXPECT_EQ(Count("FixedUpdate"), 1);
    EXPECT_EQ(Count("Update"), 4);
}

// The clock jumps ten seconds at once, yet the frame may run only 16 or 17 fixed steps, so a long
// stall is not caught up in full.
TEST_F(PlayerLoopTest, StalledFrame_RunsTheFixedStepsTheTimeManagerGrants)
{
    SetPlayerLoopHook(kHookPhysicsBeforeFirstFixedStep, &RecordHook<8>);
    NewRecordingBehaviour("Player");
    // Two ordinary frames come first, so the measured one is not a startup frame. Clearing the
    // journal then removes their steps from the count.
    PlayerLoop();
    AdvanceClock(0.02);
    PlayerLoop();
    PlayerJournal().clear();
    AdvanceClock(10.0);
    PlayerLoop();
    const int steps = Count("FixedUpdate");
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 17);
    // Hook 8 only before the first step of the frame.
    EXPECT_EQ(Count("hook 8"), 1);
}

// Covers the check at the start of the frame. When recovery fails there, PlayerLoop returns false
// before any other step: the journal holds the recovery attempt alone and the time manager does
// not count a frame.
TEST_F(PlayerLoopTest, LostDeviceThatCannotRecover_SkipsTheWholeFrame)
{
    SetPlayerLoopHook(kHookNavigationUpdate, &RecordHook<11>);
    NewRecordingBehaviour("Player");
    device.validity = {false};
    device.recovers = false;
    PlayerLogCapture log;

    EXPECT_FALSE(PlayerLoop());

    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"HandleInvalidState"}));
    EXPECT_EQ(log.CountContaining("Skipped frame because GfxDevice is in invalid state (device lost)"), 1);
    EXPECT_EQ(time->GetFrameCount(), 0);

    // Nothing stays locked: the next frame runs.
    device.recovers = true;
    // The first frame used up the single scripted answer, so this one finds the device valid. Hook
    // 11 has run once in total, which also shows that the skipped frame did not reach it.
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count("hook 11"), 1);
}

// With recovery succeeding, the same failed check costs only the HandleInvalidState call at the
// front of the journal, and the frame then runs as usual.
TEST_F(PlayerLoopTest, LostDeviceThatRecovers_FrameRuns)
{
    NewRecordingBehaviour("Player");
    device.validity = {false};
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(PlayerJournal().front(), "HandleInvalidState");
    EXPECT_EQ(Count("Update"), 1);
}

// A device lost at this point does not fail the frame as it does at the start. PlayerLoop still
// returns true, and cameras and GUI are left out while presenting and the reset of the statistics
// still happen.
TEST_F(PlayerLoopTest, RenderStepWithALostDevice_SkipsRenderingButFinishesTheFrame)
{
    FillAllSubsystems();
    // Valid at the frame start and for the three late checks, lost in the render step.
    device.validity = {true, true, true, true, false};
    device.recovers = false;
    PlayerLogCapture log;

    EXPECT_TRUE(PlayerLoop());

    EXPECT_EQ(log.CountContaining("Skipped rendering frame because GfxDevice is in invalid state (device lost)"), 1);
    EXPECT_EQ(Count("renderCameras"), 0);
    EXPECT_EQ(Count("guiRepaint"), 0);
    EXPECT_EQ(Count("PresentFrame"), 1);
    EXPECT_EQ(Count("ResetFrameStats"), 1);
}

// The render step repeats check and recovery until a check passes. The fifth answer is false and
// is recovered, the sixth is false and is recovered, and the next check finds the script empty and
// counts as valid. That makes two recoveries and one rendering.
TEST_F(PlayerLoopTest, RenderStep_RetriesRecoveryWhileItSucceeds)
{
    FillAllSubsystems();
    device.validity = {true, true, true, true, false, false};
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count("HandleInvalidState"), 2);
    EXPECT_EQ(Count("renderCameras"), 1);
}

// The first answer lets the frame start, and the three false ones meet the checks before hook 7,
// the skinned meshes and the video textures. updateAllRenderers lies between them but does not
// depend on the device, so it still runs.
TEST_F(PlayerLoopTest, DeviceLostLate_SkipsTheDeviceBoundUpdates)
{
    FillAllSubsystems();
    SetPlayerLoopHook(kHookPhysicsLateUpdate, &RecordHook<7>);
    device.validity = {true, false, false, false};
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count("hook 7"), 0);
    EXPECT_EQ(Count("updateSkinnedMeshes"), 0);
    EXPECT_EQ(Count("audio UpdateVideoTextures"), 0);
    EXPECT_EQ(Count("updateAllRenderers"), 1);
}

// The reset depends on the change from off to on, not on the setting itself. With the text field
// off before the frame, the callback switches it on and both key and joystick are cleared. With it
// already on, nothing changes and both keep their values, so onBefore is also the expected result.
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
        // In the second pass the key and the joystick survive the frame, so they are cleared here
        // by hand.
        input->ResetInput();
    }
}

// Separates the input that lasts one frame from the input that persists. The key press edge and
// the mouse delta are gone after the frame, while the key itself still reads as held.
TEST_F(PlayerLoopTest, EndOfFrame_ClearsThePerFrameInput)
{
    const int key = StringToKey("space");
    input->SetKeyState(key, true);
    input->SetMouseDelta(3.0f, 4.0f, 0.0f);
    bool pressedDuringFrame = false;
    NewRecordingBehaviour("Player");
    RecordingBehaviour::OnUpdate() = [&] { pressedDuringFrame = input->GetKeyDown(key); };
    PlayerLoop();
    EXPECT_TRUE(pressedDuringFrame);
    EXPECT_FALSE(input->GetKeyDown(key));
    EXPECT_TRUE(input->GetKey(key));
    EXPECT_EQ(input->GetMouseDelta()[0], 0.0f);
}

// The key is set before the frame and read through the axis inside Update. If input were processed
// after the behaviours, the axis would still be 0 there and the press would arrive a frame late.
TEST_F(PlayerLoopTest, ProcessInput_RunsBeforeTheBehavioursRead)
{
    NewRecordingBehaviour("Player");
    float seen = 0.0f;
    RecordingBehaviour::OnUpdate() = [&] { seen = input->GetAxis("Jump"); };
    input->SetKeyState(StringToKey("space"), true);
    PlayerLoop();
    EXPECT_NEAR(seen, 1.0f, 1e-6);
}

// Both edges count as inside: 0, 0 and 640, 480 give true, while -1, 481 and 641 give false. A
// single coordinate out of range is enough.
TEST_F(PlayerLoopTest, CursorInside_FollowsTheMousePositionAgainstTheScreen)
{
    FillAllSubsystems();
    struct Case
    {
        float x;
        float y;
        const char* expected;
    };
    const Case cases[] = {{0.0f, 0.0f, "cursorInside true"},     {640.0f, 480.0f, "cursorInside true"},
                          {320.0f, 240.0f, "cursorInside true"}, {-1.0f, 10.0f, "cursorInside false"},
                          {10.0f, 481.0f, "cursorInside false"}, {641.0f, 10.0f, "cursorInside false"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        input->SetMousePosition(c.x, c.y);
        PlayerJournal().clear();
        PlayerLoop();
        // The cursor line is the second of the frame, after updateProceduralTextures, hence index
        // 1. This works only because the journal is cleared before each frame.
        EXPECT_EQ(PlayerJournal().at(1), c.expected);
    }
}

// The build setting decides whether anything is sent, and the GUI flag only travels along as the
// first number. In the last case the setting is off, so the line that the GUI flag would have
// produced must be absent.
TEST_F(PlayerLoopTest, MouseEvents_SentOnlyWhenTheBuildSettingsAskWithTheGUIFlag)
{
    FillAllSubsystems();
    struct Case
    {
        bool usesMouseEvents;
        bool guiUsedMouse;
        int expectedSends;
        const char* line;
    };
    const Case cases[] = {{true, false, 1, "sendMouseEventsToScripts 0 1"},
                          {true, true, 1, "sendMouseEventsToScripts 1 1"},
                          {false, true, 0, "sendMouseEventsToScripts 1 1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        s_UsesMouseEvents = c.usesMouseEvents;
        s_GuiUsedMouse = c.guiUsedMouse;
        PlayerJournal().clear();
        PlayerLoop();
        EXPECT_EQ(Count(c.line), c.expectedSends);
    }
}

// Without StartEngine the request is dropped: the state stays running, and neither the audio
// object nor the scripts hear of it.
TEST_F(PlayerLoopTest, SetPlayerPause_BeforeTheEngineStarted_ChangesNothing)
{
    NewRecordingBehaviour("Player");
    SetPlayerPause(kPlayerPausedByOS);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(PlayerJournal().empty());
}

// Pausing twice gives one set of lines, because a call that does not change the state does
// nothing. Audio is paused first, then the cursor is released, then the scripts are told. Resuming
// restores audio and tells the scripts but leaves the cursor alone.
TEST_F(PlayerLoopTest, SetPlayerPause_SendsOneMessagePerChange_PausesAudio_RestartsTiming)
{
    FillAllSubsystems();
    StartEngine();
    NewRecordingBehaviour("Player");
    AdvanceClock(0.02);
    PlayerLoop();
    AdvanceClock(0.02);
    PlayerLoop();
    AdvanceClock(0.02);
    PlayerLoop();
    PlayerJournal().clear();

    SetPlayerPause(kPlayerPausedByOS);
    SetPlayerPause(kPlayerPausedByOS);
    EXPECT_EQ(GetPlayerPause(), kPlayerPausedByOS);
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"audio SetPause true", "cursorInside false",
                                                         "cursorLock false", "OnApplicationPause true"}));

    PlayerJournal().clear();
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"audio SetPause false", "OnApplicationPause false"}));

    // The frame after the pause steps nominally instead of jumping the paused time.
    const double before = time->GetCurTime();
    // A minute passes on the clock, but resuming restarted the timing, so game time moves by 0.02
    // rather than by 60.
    AdvanceClock(60.0);
    PlayerLoop();
    EXPECT_NEAR(time->GetCurTime() - before, 0.02, 1e-7);
}

// The scripts are told first, while everything still runs, and the shutdown steps follow in a
// fixed order that ends with the preload manager.
TEST_F(PlayerLoopTest, NotifyPlayerQuit_SetsTheRequestAndTellsTheScripts)
{
    FillAllSubsystems();
    NewRecordingBehaviour("Player");
    // Before the player settings exist the quit goes on at once.
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(PlayerJournal().empty());
    EXPECT_FALSE(input->GetShouldQuit());

    StartEngine();
    SetManagerInSlot(
        ManagerContext::kMasterServerInterface,
        Object::Produce(RecordingNetworkManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(input->GetShouldQuit());
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"OnApplicationQuit", "audio StopVideoTextures",
                                                         "OnNetworkShutdown", "showCursor true", "cursorInside false",
                                                         "cursorLock false", "stopPreloadManager"}));
}

TEST_F(PlayerLoopTest, NotifyPlayerQuit_CancelledByAScript_StopsUnlessForced)
{
    FillAllSubsystems();
    StartEngine();
    NewRecordingBehaviour("Player");
    // The callback withdraws the quit request while the message is being delivered, as a script
    // would. It stays installed for both calls below, so the forced quit is cancelled as well and
    // still goes through.
    RecordingBehaviour::OnMessage() = [this](const std::string& line)
    {
        if (line == "OnApplicationQuit")
            input->CancelQuitApplication();
    };

    EXPECT_FALSE(NotifyPlayerQuit(false));
    // Nothing follows the message, so the cancellation is noticed before the first shutdown step.
    EXPECT_EQ(PlayerJournal(), (std::vector<std::string>{"OnApplicationQuit"}));

    PlayerJournal().clear();
    EXPECT_TRUE(NotifyPlayerQuit(true));
    EXPECT_EQ(Count("stopPreloadManager"), 1);
}

// The device is told before and after the callbacks, so that it can hand over and take back its
// state. Without a device the callbacks are not called at all.
TEST_F(PlayerLoopTest, RenderEventCallbacks_BracketedByTheDevice_NoneWithoutADevice)
{
    AddRenderEventCallback([](int eventID) { Record("event " + std::to_string(eventID)); });
    InvokeRenderEventCallbacks(7);
    EXPECT_EQ(PlayerJournal(),
              (std::vector<std::string>{"BeforeExternalRendering", "event 7", "AfterExternalRendering"}));

    PlayerJournal().clear();
    SetPlayerGfxDevice(nullptr);
    InvokeRenderEventCallbacks(7);
    EXPECT_TRUE(PlayerJournal().empty());
    // The callback was added through a free function and does not belong to the fixture, so the
    // test takes it out again.
    ClearRenderEventCallbacks();
}

// Uses no fixture, so it clears the table itself before and after. Valid slots run from 0 to
// kPlayerLoopHookCount - 1. The two calls just outside that range must leave each entry null, and
// a valid call afterwards shows that the setter still works.
TEST(PlayerLoopHooksTest, SlotsOutsideTheTable_AreIgnored)
{
    ClearPlayerLoopHooks();
    SetPlayerLoopHook(-1, &RecordHook<0>);
    SetPlayerLoopHook(kPlayerLoopHookCount, &RecordHook<0>);
    for (PlayerLoopHook hook : GetPlayerLoopHooks().hooks)
        EXPECT_EQ(hook, nullptr);
    SetPlayerLoopHook(kHookNavigationUpdate, &RecordHook<11>);
    EXPECT_EQ(GetPlayerLoopHooks().hooks[11], &RecordHook<11>);
    ClearPlayerLoopHooks();
}
