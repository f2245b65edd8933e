/*
 * Runs one frame as a straight list of direct calls. PlayerLoop asks for each manager through its
 * getter and skips the step when the answer is null, so a frame can run before all of them exist.
 * The order carries the data: time and input first, then the fixed steps, the behaviours' updates,
 * animation, particles and renderers, until PlayerRender draws what they left and the device
 * presents it. The FramePhases::Enter calls name the phase that the calls after them belong to.
 * The one piece of state the file keeps is the flag that refuses a nested frame.
 */
#include "Classes/App/PlayerLoop.h"

#include "Classes/App/FramePhases.h"
#include "Classes/App/PlayerLevelSwitch.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/PlatformIOS/DeferredShellEvents.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/ManagerContext.h"

#include <cmath>

namespace
{
// The frame threshold of the temporary render-texture pool.
constexpr int kTemporaryRenderTextureFrames = 15;
// Generated text meshes unused for more frames than this are destroyed.
constexpr int kTextMeshUnusedFrames = 5;
// A scale closer to zero than this counts as stopped: 0 and 0.0000005 take the paused path, while
// 0.001 is still slow motion.
constexpr float kTimeScalePausedTolerance = 1e-6f;
constexpr int kMouseEventsAllowed = 1;

// Main thread only; a plain flag, not a lock.
bool s_InPlayerLoop = false;

// The mask picks the kind of delayed calls that run, so a frame comes here at several points with
// different masks. With nothing in the manager's slot no call runs.
void UpdateDelayedCalls(int modeMask)
{
    if (auto* calls = static_cast<DelayedCallManager*>(GetManagerFromSlotIfExists(ManagerContext::kDelayedCallManager)))
        calls->Update(modeMask);
}

// Takes the getter itself, not its result: it answers a reference and so cannot report an absent
// manager, which is why it is called only after the check.
template <class Manager> void UpdateBehaviours(Manager& (*getManager)())
{
    if (BehaviourManagersExist())
        getManager().Update();
}

void StepNetworkManagers()
{
    for (int slot : {int(ManagerContext::kNetworkManager), int(ManagerContext::kMasterServerInterface)})
    {
        // The slot hands out a plain Object and the cast is unchecked, so both slots must hold
        // classes derived from GameManager.
        if (Object* manager = GetManagerFromSlotIfExists(slot))
            static_cast<GameManager*>(manager)->StepNetwork();
    }
}

// The screen manager hears whether the mouse is over the screen.
void UpdateCursorInside(ScreenManager* screen, const InputManager* input)
{
    if (screen == nullptr)
        return;
    // Without an input manager the cursor counts as outside.
    bool inside = false;
    if (input != nullptr)
    {
        const float* position = input->GetMousePosition();
        // Both edges count as inside: on a screen 1024 wide, x = 0 and x = 1024 pass, x = -1 and x
        // = 1025 do not.
        inside = position[0] >= 0.0f && position[0] <= float(screen->GetWidth()) && position[1] >= 0.0f &&
                 position[1] <= float(screen->GetHeight());
    }
    screen->SetCursorInWindow(inside);
}

// The fixed-step loop: the time manager bounds the steps of one frame
// through the maximum allowed timestep.
void RunFixedSteps(TimeManager* time)
{
    if (time == nullptr)
        return;
    bool firstStep = true;
    // Each true answer runs one whole pass, so a frame may hold no step, one or several.
    while (time->StepFixed())
    {
        // InterpolateBodies left the bodies at in-between poses for drawing. The first step puts
        // the simulated ones back before scripts and the simulation read them; further steps of
        // the frame already start from simulated poses.
        if (firstStep)
        {
            if (PhysicsManager* physics = GetStartedPhysicsManager())
                physics->RestoreInterpolatedPoses();
        }
        firstStep = false;
        if (IAudio* audio = GetIAudio())
            audio->FixedUpdate();
        // The scripts' fixed updates come before the simulation, so that what they do to a body
        // counts in this same step.
        UpdateBehaviours(&GetFixedBehaviourManager);
        if (AnimatorManager* animators = GetAnimatorManager())
            animators->FixedFirstPass();
        AnimationManager::Update();
        if (PhysicsManager* physics = GetStartedPhysicsManager())
            physics->SimulateStep();
        if (Physics2DManager* physics2D = GetPhysics2DManager())
            physics2D->FixedUpdate();
        if (AnimatorManager* animators = GetAnimatorManager())
            animators->FixedSecondPass();
        // Runs inside the loop, so once per fixed step and not once per frame, after both physics
        // engines have moved.
        UpdateDelayedCalls(kRunFixedFrameRate);
    }
}

// The scripts' mouse messages, when the build's scripts listen for them.
void SendMouseEvents()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    // GUIUsedMouse is asked after the GUI has processed this frame's events, so a click the GUI
    // took is passed on as used.
    if (build != nullptr && build->usesOnMouseEvents)
        SendMouseEventsToScripts(GUIUsedMouse() ? 1 : 0, kMouseEventsAllowed);
}
} // namespace

bool PlayerLoop()
{
    if (s_InPlayerLoop)
    {
        LogString("PlayerLoop called recursively!", 0, __FILE__, __LINE__, kLogModeError);
        return true;
    }
    // Both exits further down clear this again. A new early return must do so too, or every later
    // frame would be refused as recursive.
    s_InPlayerLoop = true;
    FramePhases::BeginFrame();

    PlayerGfxDevice& device = GetPlayerGfxDevice();
    // An invalid device first gets its chance to recover; the frame is given up only when that
    // fails as well.
    if (!device.IsValidState() && !device.HandleInvalidState())
    {
        LogString("Skipped frame because GfxDevice is in invalid state (device lost)", 0, __FILE__, __LINE__,
                  kLogModeLog);
        s_InPlayerLoop = false;
        return false;
    }

    UpdateProceduralTextures();
    InputManager* input = GetInputManagerPtr();
    ScreenManager* screen = GetScreenManagerPtr();
    UpdateCursorInside(screen, input);

    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        time->Update();

    NexilWebStream::UpdateAllStreamedLevels();
    // The last frame's level switch left its unused assets for this one.
    FramePhases::Enter(FramePhases::kCollection);
    // Stands before UpdatePreloading, so a level switched in by this frame's preloading is
    // collected in the next frame at the earliest.
    const bool collected = CollectAfterLevelSwitch();
    FramePhases::Enter(FramePhases::kLoading);
    // The script that waited for the level goes on a frame later when the
    // collection took this one: it opens the level's first window (5-11 ms
    // on a return to the town), and the two made one frame of 40 ms.
    GetPreloadManager().UpdatePreloading(collected);
    FramePhases::Enter(FramePhases::kOther);
    if (RendererScene* scene = GetRendererScenePtr())
        scene->UpdateDirtyBounds();
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        pool->GarbageCollect(kTemporaryRenderTextureFrames);
    ExpireTextMeshGenerators(kTextMeshUnusedFrames);
    FramePhases::Enter(FramePhases::kLayout);
    CanvasManager::LayoutUpdate();

    FramePhases::Enter(FramePhases::kInput);
    if (input != nullptr)
        input->ProcessInput();
    FramePhases::Enter(FramePhases::kCoroutines);
    UpdateDelayedCalls(kRunStartupFrame);
    FramePhases::Enter(FramePhases::kOther);

    if (time != nullptr && std::fabs(time->GetTimeScale()) < kTimeScalePausedTolerance)
    {
        if (PhysicsManager* physics = GetStartedPhysicsManager())
            physics->UpdateWhenTimeStopped();
    }
    DeliverDeferredShellEvents();

    FramePhases::Enter(FramePhases::kFixedSteps);
    RunFixedSteps(time);
    // Comes after the steps, to blend towards their newest poses. A frame without a step still
    // interpolates, which keeps motion smooth when frames outnumber steps.
    if (PhysicsManager* physics = GetStartedPhysicsManager())
        physics->InterpolateBodies();
    if (Physics2DManager* physics2D = GetPhysics2DManager())
        physics2D->Interpolate();

    // Kept from before the GUI and the scripts run, for the comparison at the frame's end.
    const bool textFieldInputBefore = input != nullptr && input->GetTextFieldInput();
    FramePhases::Enter(FramePhases::kInput);
    ProcessGUIInputEvents();
    SendMouseEvents();
    if (NavMeshManager* navigation = GetNavMeshManager())
        navigation->Update();

    FramePhases::Enter(FramePhases::kScripts);
    UpdateBehaviours(&GetBehaviourManager);
    FramePhases::Enter(FramePhases::kCoroutines);
    UpdateDelayedCalls(kRunDynamicFrameRate);
    FramePhases::Enter(FramePhases::kAnimation);
    if (AnimatorManager* animators = GetAnimatorManager())
        animators->FirstPass();
    AnimationManager::Update();
    if (AnimatorManager* animators = GetAnimatorManager())
        animators->SecondPass();
    StepNetworkManagers();

    FramePhases::Enter(FramePhases::kRenderers);
    // Opens the particle update that EndUpdateAll closes after the late scripts. The two calls are
    // a pair, and the legacy emitters update between them.
    ParticleSystem::BeginUpdateAll();
    FramePhases::Enter(FramePhases::kLateScripts);
    UpdateBehaviours(&GetLateBehaviourManager);
    FramePhases::Enter(FramePhases::kCoroutines);
    // The second round of the same calls in this frame: the first follows the scripts' updates,
    // this one their late updates.
    UpdateDelayedCalls(kRunDynamicFrameRate);

    FramePhases::Enter(FramePhases::kAudio);
    if (IAudio* audio = GetIAudio())
        audio->Update();
    FramePhases::Enter(FramePhases::kRenderers);
    ParticleEmitter::UpdateAllParticleSystems();
    // Asked again because the device may have become invalid since the frame began. Only the
    // guarded steps are left out then; the rest goes on.
    if (device.IsValidState())
    {
        if (PhysicsManager* physics = GetStartedPhysicsManager())
            physics->UpdateClothScenes();
    }
    // The trails are queued for the renderer update that follows.
    ParticleSystem::EndUpdateAll();
    TrailRenderer::QueueTrailsForUpdate();
    UpdateAllRenderers();
    if (device.IsValidState())
        SkinnedMeshRenderer::UpdateAllSkinnedMeshesOfFrame();

    FramePhases::Enter(FramePhases::kMessages);
    ScriptMessageQueue::Get().DeliverAll();
    FramePhases::Enter(FramePhases::kScripts);
    UpdateBehaviours(&GetUpdateManager);
    if (device.IsValidState())
    {
        if (IAudio* audio = GetIAudio())
            audio->UpdateVideoTextures();
    }
    FramePhases::Enter(FramePhases::kRender);
    CanvasManager::CameraUpdate();

    PlayerRender();
    FramePhases::Enter(FramePhases::kCoroutines);
    // After drawing but before the present, so calls that wait for the end of the frame find its
    // finished image still in the back buffer.
    UpdateDelayedCalls(kEndOfFrame);
    FramePhases::Enter(FramePhases::kPresent);
    device.EndFrame();
    device.PresentFrame();
    FramePhases::Enter(FramePhases::kFrameEnd);

    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->NotifyInvisible();
        scene->ClearIntermediateRenderers();
    }
    // A script may have asked for another resolution, or destroyed a manager.
    if (ScreenManager* current = GetScreenManagerPtr())
        current->ApplyRequestedResolution();
    input = GetInputManagerPtr();
    if (input != nullptr)
        input->NextFrame();
    // The GUI's events last until here because the repaint in PlayerRender comes after their
    // processing.
    ClearGUIInputEvents();
    AdvanceGlobalFrameCount();
    Shader::ApplyErrorFallbacks();
    // Resets only when text input went from off to on in this frame. A field that was already
    // active is left alone, so typing is not wiped frame after frame.
    if (input != nullptr && !textFieldInputBefore && input->GetTextFieldInput())
        input->ResetInput();

    GetMemoryManager().FrameMaintenance(false);
    DeliverGameCenterCallback();
    device.ResetFrameStats();

    FramePhases::EndFrame();
    s_InPlayerLoop = false;
    return true;
}

void PlayerRender()
{
    PlayerGfxDevice& device = GetPlayerGfxDevice();
    // Goes round until a frame is open on a valid device. BeginFrame may itself find the device
    // invalid: a successful recovery leads to another try, a failed one leaves without drawing.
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
    if (RenderManager* cameras = GetRenderManagerPtr())
    {
        // Offscreen cameras go first, so that the screen's cameras can show this frame's textures
        // and not the last one's.
        cameras->RenderOffscreenCameras();
        cameras->RenderCameras();
    }
    // The overlay goes over the cameras' image and the GUI repaint over both, so this order
    // decides what covers what.
    CanvasManager::OverlayRender();
    RepaintGUI();
}
