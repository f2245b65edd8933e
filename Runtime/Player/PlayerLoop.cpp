/*
 * Runs one frame from the clock update to the present, and handles pausing and quitting.
 * PlayerLoop calls the subsystem table, the hooks, the behaviour managers and the delayed calls in
 * a fixed order: input, fixed steps, update, late update, rendering, end-of-frame work. Later
 * stages use what earlier ones produced, so moving a call changes what scripts see. Null table
 * entries are skipped, which lets the loop run with only some subsystems installed. The pause
 * state, the frame count and the recursion flag are shared by the functions here.
 */
#include "Runtime/Player/PlayerLoop.h"

#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"

#include <cmath>

namespace
{
// The frame threshold of the temporary render-texture pool.
constexpr int kTemporaryRenderTextureFrames = 15;
// Generated text meshes unused for more frames than this are destroyed.
constexpr int kTextMeshUnusedFrames = 5;
constexpr float kTimeScalePausedTolerance = 1e-6f;
constexpr int kMouseEventsAllowed = 1;

// Main thread only; a plain flag, not a lock.
bool s_InPlayerLoop = false;
int s_PauseState = kPlayerRunning;
int s_GlobalFrameCount = 0;
PlayerLoopSubsystems s_Subsystems;

// Arguments are passed by value, so a function that returns results, such as getScreenSize,
// receives pointers to them.
template <class Function, class... Arguments> void CallIfPresent(Function* function, Arguments... arguments)
{
    if (function != nullptr)
        function(arguments...);
}

DelayedCallManager* DelayedCalls()
{
    return static_cast<DelayedCallManager*>(GetManagerFromSlotIfExists(ManagerContext::kDelayedCallManager));
}

void UpdateDelayedCalls(int modeMask)
{
    if (DelayedCallManager* calls = DelayedCalls())
        calls->Update(modeMask);
}

// Takes the getter and not the manager, so the getter runs only after the check that the managers
// exist.
template <class Manager> void UpdateBehaviours(Manager& (*getManager)())
{
    if (BehaviourManagersExist())
        getManager().Update();
}

void ForNetworkManagers(void (GameManager::*operation)())
{
    // The network manager goes first, then the master server interface; an empty slot is skipped.
    // The same walk serves the step of each frame and the shutdown at quit.
    for (int slot : {int(ManagerContext::kNetworkManager), int(ManagerContext::kMasterServerInterface)})
    {
        if (Object* manager = GetManagerFromSlotIfExists(slot))
            (static_cast<GameManager*>(manager)->*operation)();
    }
}

void UpdateCursorInside(const InputManager* input)
{
    if (s_Subsystems.setCursorInside == nullptr)
        return;
    int width = 0;
    int height = 0;
    CallIfPresent(s_Subsystems.getScreenSize, &width, &height);
    bool inside = false;
    if (input != nullptr)
    {
        const float* position = input->GetMousePosition();
        // Both edges count as inside: on a screen 640 wide, x = 640 still does. Without an input
        // manager the cursor is reported as outside.
        inside =
            position[0] >= 0.0f && position[0] <= float(width) && position[1] >= 0.0f && position[1] <= float(height);
    }
    s_Subsystems.setCursorInside(inside);
}

void RunFixedSteps(TimeManager* time)
{
    if (time == nullptr)
        return;
    bool firstStep = true;
    // The time manager bounds the steps of one frame through the maximum allowed timestep.
    while (time->StepFixed())
    {
        // Runs only when the frame has at least one step due, and once however many steps follow.
        if (firstStep)
            CallPlayerLoopHook(kHookPhysicsBeforeFirstFixedStep);
        firstStep = false;
        if (IAudio* audio = GetIAudio())
            audio->FixedUpdate();
        // Within a step, the fixed behaviours run before the animation and physics hooks, so
        // forces or moves they set are there for the same step. The delayed calls come last and
        // see the step's result.
        UpdateBehaviours(&GetFixedBehaviourManager);
        CallPlayerLoopHook(kHookAnimatorFixedStep);
        CallPlayerLoopHook(kHookLegacyAnimationUpdate);
        CallPlayerLoopHook(kHookPhysicsFixedUpdate);
        CallPlayerLoopHook(kHookPhysics2DFixedUpdate);
        CallPlayerLoopHook(kHookAnimatorFixedUpdate);
        UpdateDelayedCalls(kRunFixedFrameRate);
    }
}

void SendMouseEvents()
{
    if (s_Subsystems.usesMouseEvents == nullptr || !s_Subsystems.usesMouseEvents())
        return;
    const int guiUsedMouse = s_Subsystems.guiUsedMouse != nullptr && s_Subsystems.guiUsedMouse() ? 1 : 0;
    CallIfPresent(s_Subsystems.sendMouseEventsToScripts, guiUsedMouse, kMouseEventsAllowed);
}
} // namespace

PlayerLoopSubsystems& GetPlayerLoopSubsystems()
{
    return s_Subsystems;
}

void ResetPlayerLoopSubsystems()
{
    s_Subsystems = PlayerLoopSubsystems();
}

int GetGlobalFrameCount()
{
    return s_GlobalFrameCount;
}

bool PlayerLoop()
{
    // The flag is left set here, because it belongs to the outer call, which clears it when its
    // frame ends.
    if (s_InPlayerLoop)
    {
        LogString("PlayerLoop called recursively!", 0, __FILE__, __LINE__, kLogModeError);
        return true;
    }
    s_InPlayerLoop = true;

    // The reference is used until the end of the frame, so a device must not be destroyed while a
    // frame is running.
    PlayerGfxDevice& device = GetPlayerGfxDevice();
    if (!device.IsValidState() && !device.HandleInvalidState())
    {
        LogString("Skipped frame because GfxDevice is in invalid state (device lost)", 0, __FILE__, __LINE__,
                  kLogModeLog);
        // This return skips the end of the function; with the flag still set, each later call
        // would be taken for a recursive one. A skipped frame advances neither the time nor the
        // frame count.
        s_InPlayerLoop = false;
        return false;
    }

    CallIfPresent(s_Subsystems.updateProceduralTextures);
    InputManager* input = GetInputManagerPtr();
    UpdateCursorInside(input);

    TimeManager* time = GetTimeManagerPtr();
    // The clock moves first, so input, fixed steps and behaviours below work with this frame's
    // time.
    if (time != nullptr)
        time->Update();

    CallIfPresent(s_Subsystems.updateStreamedLevels);
    CallIfPresent(s_Subsystems.updatePreloading);
    CallIfPresent(s_Subsystems.updateChangedRenderers);
    CallIfPresent(s_Subsystems.collectTemporaryRenderTextures, kTemporaryRenderTextureFrames);
    CallIfPresent(s_Subsystems.expireTextMeshes, kTextMeshUnusedFrames);
    CallPlayerLoopHook(kHookCanvasLayoutUpdate);

    // The axes are updated before the fixed steps and the behaviours, so scripts in both read this
    // frame's values.
    if (input != nullptr)
        input->ProcessInput();
    UpdateDelayedCalls(kRunStartupFrame);

    if (time != nullptr && std::fabs(time->GetTimeScale()) < kTimeScalePausedTolerance)
        CallPlayerLoopHook(kHookPhysicsPaused);
    CallIfPresent(s_Subsystems.deliverPlatformEvents);

    RunFixedSteps(time);
    CallPlayerLoopHook(kHookPhysicsAfterFixedSteps);
    CallPlayerLoopHook(kHookPhysics2DInterpolation);

    // Read before the GUI events and the update scripts run, so the end of the frame can tell
    // whether a text field took over the input in between.
    const bool textFieldInputBefore = input != nullptr && input->GetTextFieldInput();
    CallIfPresent(s_Subsystems.processGUIInputEvents);
    SendMouseEvents();
    CallPlayerLoopHook(kHookNavigationUpdate);

    UpdateBehaviours(&GetBehaviourManager);
    UpdateDelayedCalls(kRunDynamicFrameRate);
    CallPlayerLoopHook(kHookAnimatorFirstPass);
    CallPlayerLoopHook(kHookLegacyAnimationUpdate);
    CallPlayerLoopHook(kHookAnimatorSecondPass);
    ForNetworkManagers(&GameManager::StepNetwork);

    // Opens a span that endParticleUpdate closes below; the late behaviours, the audio update and
    // the legacy emitters run inside it. Keep the two calls in this order.
    CallIfPresent(s_Subsystems.beginParticleUpdate);
    UpdateBehaviours(&GetLateBehaviourManager);
    // A second pass with the mode already used after the ordinary behaviours, this time following
    // the late ones.
    UpdateDelayedCalls(kRunDynamicFrameRate);

    if (IAudio* audio = GetIAudio())
        audio->Update();
    CallIfPresent(s_Subsystems.updateLegacyParticleEmitters);
    const bool deviceValid = device.IsValidState();
    if (deviceValid)
        CallPlayerLoopHook(kHookPhysicsLateUpdate);
    CallIfPresent(s_Subsystems.endParticleUpdate);
    CallIfPresent(s_Subsystems.updateAllRenderers);
    // Asked again instead of reusing deviceValid, since the calls in between may have changed the
    // answer.
    if (device.IsValidState())
        CallIfPresent(s_Subsystems.updateSkinnedMeshes);

    CallIfPresent(s_Subsystems.deliverScriptMessages);
    UpdateBehaviours(&GetUpdateManager);
    if (device.IsValidState())
    {
        if (IAudio* audio = GetIAudio())
            audio->UpdateVideoTextures();
    }
    CallPlayerLoopHook(kHookCanvasCameraUpdate);

    PlayerRender();
    // Runs after the cameras have drawn but before EndFrame and the present, so these calls still
    // come ahead of the finished frame being handed over.
    UpdateDelayedCalls(kEndOfFrame);
    device.EndFrame();
    device.PresentFrame();

    CallIfPresent(s_Subsystems.rendererSceneEndOfFrame);
    CallIfPresent(s_Subsystems.applyPendingResolution);
    // The frame may have lost its input manager to a script; look it up again.
    input = GetInputManagerPtr();
    // Clears the keys that went down or up this frame, so it must follow everything that reads
    // them.
    if (input != nullptr)
        input->NextFrame();
    CallIfPresent(s_Subsystems.clearGUIInputEvents);
    ++s_GlobalFrameCount;
    CallIfPresent(s_Subsystems.shaderEndOfFrame);
    // Only the change from off to on counts. Keys held when a text field takes over would
    // otherwise stay held for the game; a field that was already active causes no reset.
    if (input != nullptr && !textFieldInputBefore && input->GetTextFieldInput())
        input->ResetInput();

    GetMemoryManager().FrameMaintenance(false);
    CallIfPresent(s_Subsystems.deliverGameCenterCallback);
    device.ResetFrameStats();

    s_InPlayerLoop = false;
    return true;
}

void PlayerRender()
{
    PlayerGfxDevice& device = GetPlayerGfxDevice();
    // Normally one pass. After a recovered device the loop goes round again, because the recovery
    // may have ended the frame, and BeginFrame must then be called anew before drawing.
    for (;;)
    {
        if (!device.IsInsideFrame())
            device.BeginFrame();
        if (device.IsValidState())
            break;
        if (!device.HandleInvalidState())
        {
            LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, __FILE__,
                      __LINE__, kLogModeLog);
            return;
        }
    }
    CallIfPresent(s_Subsystems.renderOffscreenCameras);
    CallIfPresent(s_Subsystems.renderCameras);
    CallPlayerLoopHook(kHookCanvasOverlayRender);
    CallIfPresent(s_Subsystems.guiRepaint);
}

void SetPlayerPause(int state)
{
    // A repeated state is ignored, so scripts get one message per change.
    if (state == s_PauseState)
        return;
    // Leaves before the state is stored, so the same request made again once the build settings
    // exist still takes effect.
    if (GetManagerFromSlotIfExists(ManagerContext::kBuildSettings) == nullptr)
        return;
    if (IAudio* audio = GetIAudio())
        audio->SetPause(state == kPlayerPausedByOS);
    if (TimeManager* time = GetTimeManagerPtr())
        time->RestartTimingOnNextFrame();
    if (state == kPlayerPausedByOS)
    {
        CallIfPresent(s_Subsystems.setCursorInside, false);
        CallIfPresent(s_Subsystems.setCursorLock, false);
    }
    // Stored before the message goes out: a script that asks for the pause state sees the new one,
    // and a nested call with the same state returns at once.
    s_PauseState = state;

    MessageData data;
    data.type = MessageIdentifier::kBoolParameter;
    data.data = state == kPlayerPausedByOS ? 1 : 0;
    SendMessageToAllActiveGameObjects(kOnApplicationPause, data);
}

int GetPlayerPause()
{
    return s_PauseState;
}

bool NotifyPlayerQuit(bool force)
{
    // True means the player may quit, false that a script cancelled. With no player settings there
    // is nobody to ask, so the quit goes ahead without a message.
    if (GetManagerFromSlotIfExists(ManagerContext::kPlayerSettings) == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    // The request is set before the message, so a handler can withdraw it with
    // CancelQuitApplication; the test below then finds it cleared.
    if (input != nullptr)
        input->QuitApplication();
    MessageData data;
    SendMessageToAllActiveGameObjects(kOnApplicationQuit, data);
    // A script may have destroyed the manager; look it up again.
    input = GetInputManagerPtr();
    // A forced quit still sends the message but ignores a cancellation. Without an input manager
    // nothing can hold the cancellation, so the quit proceeds.
    if (!force && input != nullptr && !input->GetShouldQuit())
        return false;

    // The shutdown starts only past the point where a script can cancel, since a cancelled quit
    // has to leave the game running.
    if (IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
    ForNetworkManagers(&GameManager::OnNetworkShutdown);
    CallIfPresent(s_Subsystems.showCursor, true);
    CallIfPresent(s_Subsystems.setCursorInside, false);
    CallIfPresent(s_Subsystems.setCursorLock, false);
    CallIfPresent(s_Subsystems.stopPreloadManager);
    return true;
}
