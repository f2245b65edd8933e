/*
 * Connects the player's subsystems by filling tables of function pointers and service objects and
 * handing them to the modules that call through them. InstallPlayerModules builds the tables and
 * keeps the resulting links in static optionals; UninstallPlayerModules resets those links and
 * sets several plain hooks back to null. In the other direction the shell calls the service
 * classes: its frame tick arrives in PlayerAppLoopServices, its device and surface requests in
 * PlayerGraphicsDeviceServices. Class registration is not part of the install: it goes into the
 * lifecycle table and runs when that entry is called. A link added to the install needs its reset
 * in the uninstall.
 */
#include "Classes/App/PlayerModules.h"
#include "Classes/App/PlayerGUIModule.h"
#include "Classes/App/PlayerPartConnections.h"
#include "Classes/App/PlayerParticlesModule.h"
#include "Classes/App/PlayerPhysicsModule.h"
#include "Classes/App/PlayerRenderingModule.h"

#include "Classes/App/GrabPassHooks.h"
#include "Classes/App/PlayerSettingsShellServices.h"
#include "Classes/App/PlayerShellServices.h"
#include "Classes/App/PlayerStartup.h"
#include "Classes/App/RegisterUsedClasses.h"
#include "Classes/App/ScreenManagerShellServices.h"
#include "Classes/App/PlayThrough.h"
#include "Classes/App/PlayerScreenshots.h"
#include "Classes/App/ScreenshotCameraServices.h"
#include "Classes/App/ShellLifecycleEntryPoints.h"
#include "Classes/Engine/GraphicsDeviceServices.h"
#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/RenderManagerServices.h"
#include "Classes/Engine/ScreenshotEngineServices.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Nexil/RuntimeStartup.h"
#include "Classes/Nexil/ShellHooks.h"
#include "Classes/Nexil/URLConnection.h"
#include "Classes/Nexil/iPhoneWWW.h"
#include "Classes/Platform/Application.h"
#include "Classes/UI/KeyboardEntryPoints.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/Animator/MotiveAnimation.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleCompatibilityHooks.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Download/WWWCachedHooks.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/GameCenter/GameCenterInternalCalls.h"
#include "Runtime/Geometry/StripBuilder.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/MeshRenderer/MeshRendererPrimitives.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Mono/GameObjectScriptMessages.h"
#include "Runtime/Mono/ManagedAssetReach.h"
#include "Runtime/Mono/PreloadThreadScripting.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/Mono/ScriptingBridgeHooks.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Physics/CollisionScripting.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Physics2D/Collision2DScripting.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/PlatformIOS/PropertyListBundleInfo.h"
#include "Runtime/PlatformIOS/DeferredShellEvents.h"
#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/PlatformIOS/SystemInfo.h"
#include "Runtime/PlatformInput/GameControllers.h"
#include "Runtime/PlatformInput/MotionSensors.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/LevelState.h"
#include "Classes/App/PlayerLevelSwitch.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LowerResBlit.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESDriverTiming.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/procedural/ProceduralModule.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureModule.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PrimitiveServices.h"
#include "Runtime/serialize/PersistentManager.h"
#include "bindings/CoreBindings.h"
#include "bindings/WWWBindings.h"
#include "Runtime/Player/SettingsGraphicsServices.h"

#include <mono/metadata/threads.h>

#include <memory>
#include <optional>

namespace
{
// Also the code of a run that reached its frame limit, because the limit quits by the same path as
// a script.
constexpr int kScriptQuitExitCode = 0;
// Differs from the normal quit's 0, so that whoever started the process can tell unreadable data
// from a finished run.
constexpr int kUnreadableDataExitCode = 1;

// Main thread only.
int s_FrameLimit = 0;
// Counts the frames since SetPlayerFrameLimit last put it back to zero, and is compared with the
// limit after each frame.
int s_FramesRun = 0;

// The shell's frame: the player's loop, then the end of the process when a
// script asked to quit in it (or the frame limit is reached).
class PlayerAppLoopServices final : public PlayerShellLoopServices
{
public:
    // Pumps the network, runs one timed frame, then looks for reasons to end the process in a
    // fixed order: an unreadable level, an unreadable data file, a quit. The first that applies
    // ends the process and the later ones are not looked at.
    void runFrame() override
    {
        // Ahead of the frame, so that the scripts' updates can already see what has arrived.
        PumpURLConnections();
        // Requests let go on other threads wait for this point, on the main thread and outside the
        // player's loop.
        ReleaseWWWRequestsDroppedOffMainThread();
        // Opened after the pumping and ended before the checks, so the measured time is the base
        // class's runFrame alone, without the network work or the screenshots.
        const GLESDriverTiming::Span frame;
        PlayerShellLoopServices::runFrame();
        const GLESDriverTiming::Split split = frame.End();
        // The split gives engine and driver time as separate shares, so the frame's total is their
        // sum: 0.006 s of engine and 0.002 s of driver make 0.008 s.
        const double frameCpu = split.engineSeconds + split.driverSeconds;
        const double frameDriver = split.driverSeconds;
        ++s_FramesRun;
        // Both paths are asked for after the frame, because loads happen inside it. If both are
        // set, only the level is reported, since its branch returns.
        const std::string unreadable = TakeUnreadableLevelPath();
        const std::string unreadableData = GetPersistentManager().TakeUnreadableDataPath();
        if (!unreadable.empty())
        {
            // The reader named the file; the scene it should have become is empty.
            PrintConsole("The level '%s' could not be read: the game cannot run.\n",
                         PathToAbsolutePath(unreadable).c_str());
            // The engine is shut down before the process ends. The return after the exit keeps the
            // screenshots and the quit check from running on a player that is already shut down,
            // should the exit call come back.
            ShellTerminate();
            ShellExitProcess(kUnreadableDataExitCode);
            return;
        }
        if (!unreadableData.empty())
        {
            // A data file another one needs (the resources of the scripts'
            // loads, shared assets): what it holds is missing from the game.
            PrintConsole("The data file '%s' could not be read: the game cannot run.\n", unreadableData.c_str());
            ShellTerminate();
            ShellExitProcess(kUnreadableDataExitCode);
            return;
        }
        // The counter was raised above, so the first frame after a new limit is passed on as
        // number 1.
        PlayerScreenshotsAfterFrame(s_FramesRun, s_FrameLimit);
        PlayThrough::AfterFrame(frameCpu, frameDriver);
        // The quit request lives in the input manager. Without one neither a script's quit nor the
        // frame limit can end the process in this frame.
        InputManager* input = GetInputManagerPtr();
        if (input == nullptr)
            return;
        // The limit asks for a quit as a script would, and the check below acts on it at once.
        // With a limit of 3, frames 1 and 2 pass and frame 3 asks; a limit of 0 means no limit.
        if (s_FrameLimit > 0 && s_FramesRun >= s_FrameLimit)
            input->QuitApplication();
        if (!input->GetShouldQuit())
            return;
        ShellTerminate();
        ShellExitProcess(kScriptQuitExitCode);
    }
    int targetFrameRate() override { return GetTargetFrameRate(); }
};

// The shell's table stores the address of this object and of the other service objects below, so
// they are statics that live longer than an installed link.
PlayerAppLoopServices s_LoopServices;

// The engine's OpenGL ES device on the main display's context, by the
// context's API; it becomes the global device (which the player's device
// seam forwards to) and decides the shadow capability.
class PlayerGraphicsDeviceServices final : public GraphicsDeviceServices
{
public:
    // Collects what the device must know about the platform, then leaves creation to
    // InitializeGfxDevice, which gets a factory to call. The answer is the global device itself,
    // or null when none could be made.
    void* createDevice(int api) override
    {
        GfxDevicePlatform platform;
        platform.physicalMemoryMB = GetPhysicalMemoryMB();
        platform.deviceGeneration = ShellDeviceGeneration();
        platform.systemVersion = GetSystemVersion();
        // The shell does not read the frame statistics a device could pass.
        // The present and its swap are the driver's time too, though they
        // call it outside the device's table.
        platform.presentFrame = [] {
            GLESDriverTiming::Scope driver;
            ShellPresent(nullptr);
        };
        // The API number is captured by value, so the factory does not refer back to this call's
        // variables. Whatever GfxDeviceForAPI does not answer as GLES2 gets the GLES3 device.
        const bool created = InitializeGfxDevice(platform, [api]() -> GfxDevice* {
            return GfxDeviceForAPI(api) == kGfxDeviceGLES2 ? CreateGfxDeviceGLES20() : CreateGfxDeviceGLES30();
        });
        return created ? &GetGfxDevice() : nullptr;
    }
    void finishRendering() override
    {
        // The shell may ask while no device exists; then there is nothing to finish.
        if (IsGfxDevice())
            GetGfxDevice().FinishRendering();
    }
    bool queryGLExtension(const char* name) override { return QueryGLExtension(name); }
    void blitTargetToSystemBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                  int systemHeight) override
    {
        BlitLowerResTargetToBackBuffer(texture, targetWidth, targetHeight, systemWidth, systemHeight);
    }

    // The shell's drawable surfaces go to the back-buffer functions of the
    // device kind; the last flag says whether they are the back buffer.
    RenderSurfaceHandle createColorSurface(GfxDeviceKind device, RenderSurfaceHandle existing, unsigned texture,
                                           unsigned renderbuffer, int width, int height, bool use32bitColor,
                                           int samples, int flags) override
    {
        // Without a device nothing can be made, so the shell gets its own handle back and goes on
        // holding what it had.
        if (!IsGfxDevice())
            return existing;
        // The GLES2 function receives the existing handle and its answer goes straight back; the
        // separate release below belongs to GLES3 only.
        if (device == kGfxDeviceGLES2)
            return CreateBackBufferColorSurfaceGLES2(existing, texture, renderbuffer, width, height, use32bitColor,
                                                     samples, flags != 0);
        // The new surface is made first because the call is still given the existing one. Only
        // then is the old record released, so the shell must go on with the returned handle and
        // drop the one it passed in.
        RenderSurfaceHandle made = CreateBackBufferColorSurfaceGLES3(existing, texture, renderbuffer, width, height,
                                                                     use32bitColor, samples, flags != 0);
        ReleaseReplacedGLES3(existing);
        return made;
    }
    RenderSurfaceHandle createDepthSurface(GfxDeviceKind device, RenderSurfaceHandle existing, unsigned texture,
                                           unsigned renderbuffer, int width, int height, bool use24bitDepth,
                                           int samples, int flags) override
    {
        if (!IsGfxDevice())
            return existing;
        if (device == kGfxDeviceGLES2)
            return CreateBackBufferDepthSurfaceGLES2(existing, texture, renderbuffer, width, height, use24bitDepth,
                                                     samples, flags != 0);
        // The same order as for colour: make the new surface while the old one is alive, then
        // release the old one.
        RenderSurfaceHandle made = CreateBackBufferDepthSurfaceGLES3(existing, texture, renderbuffer, width, height,
                                                                     use24bitDepth, samples, flags != 0);
        ReleaseReplacedGLES3(existing);
        return made;
    }
    // Colour and depth share one path, since the way to destroy a surface depends on the device
    // kind and the record, not on its role.
    void destroyColorSurface(GfxDeviceKind device, RenderSurfaceHandle surface) override { Destroy(device, surface); }
    void destroyDepthSurface(GfxDeviceKind device, RenderSurfaceHandle surface) override { Destroy(device, surface); }
    void registerFramebuffer(GfxDeviceKind device, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                             unsigned framebuffer) override
    {
        if (!IsGfxDevice())
            return;
        if (device == kGfxDeviceGLES2)
            RegisterFramebufferGLES2(color, depth, framebuffer);
        else
            RegisterFramebufferGLES3(color, depth, framebuffer);
    }
    // Tells the device which wrapped surfaces stand for the screen. The handles must come from the
    // create functions of the same device kind, as the branch passes them on unchecked.
    void setBackBufferSurfaces(GfxDeviceKind device, RenderSurfaceHandle color, RenderSurfaceHandle depth) override
    {
        if (!IsGfxDevice())
            return;
        if (device == kGfxDeviceGLES2)
            SetBackBufferSurfacesGLES2(color, depth);
        else
            SetBackBufferSurfacesGLES3(color, depth);
    }

private:
    // The GL names stay the shell's: the device forgets the record and every
    // framebuffer that holds it, without deleting the names.
    static void ForgetWrappedName(RenderSurfaceHandle surface)
    {
        // The cast is unchecked. It holds because only the GLES3 branches lead here: the create
        // functions and Destroy have returned before this point for GLES2.
        auto* surface3 = static_cast<RenderSurfaceGLES30*>(surface);
        // OpenGL ES ignores the name 0 when deleting, so clearing the field leaves the shell's
        // renderbuffer alive when the record is destroyed. A texture is known to the device by its
        // ID, so there the ID's entry is forgotten instead. Other kinds are left as they are.
        if (surface3->kind == RenderSurfaceGLES30::kRenderbuffer)
            static_cast<RenderBufferGLES30*>(surface3)->renderbuffer = 0;
        else if (surface3->kind == RenderSurfaceGLES30::kTexture2D)
            ForgetTextureID(surface3->textureID);
    }
    static void ReleaseReplacedGLES3(RenderSurfaceHandle existing)
    {
        // Null is the usual case at the first creation, when there is nothing to replace.
        if (existing == nullptr || !IsGfxDevice())
            return;
        // Has to come before the destruction: DestroyRenderSurface would otherwise still find the
        // GL name in the record, and that name belongs to the shell.
        ForgetWrappedName(existing);
        GetGfxDevice().DestroyRenderSurface(existing);
    }
    // The handle must not be used after this. A null one is accepted and ignored, so the shell can
    // destroy a surface it never made.
    static void Destroy(GfxDeviceKind device, RenderSurfaceHandle surface)
    {
        if (surface == nullptr)
            return;
        // The GLES2 function is called whether or not a device exists, while the GLES3 path checks
        // for the device itself.
        if (device == kGfxDeviceGLES2)
        {
            DestroyBackBufferSurfaceGLES2(surface);
            return;
        }
        ReleaseReplacedGLES3(surface);
    }
};

PlayerGraphicsDeviceServices s_GraphicsDeviceServices;

// The shell's window size reaches the render manager, which lets cameras with
// a derived aspect follow it. Nothing to tell before the manager exists.
class PlayerRenderManagerServices final : public RenderManagerServices
{
public:
    void setWindowRect(float x, float y, float width, float height) override
    {
        // The shell's four numbers are an origin and a size, not two corners. A size told before
        // the manager exists is dropped here and not kept for later.
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->SetWindowRect(Rectf(x, y, width, height));
    }
    void releaseCamerasOfSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth) override
    {
        ReleaseCamerasOfSurface(color, depth);
    }
};

PlayerRenderManagerServices s_RenderManagerServices;

// Screenshots read the render manager's window through the device, which
// resolves multi-sampled targets first.
class PlayerScreenshotEngineServices final : public ScreenshotCameraServices
{
public:
    bool readbackImage(int x, int y, int width, int height, uint8_t* rgba) override
    {
        // Whatever the device cannot serve goes to the base class: no device yet, an empty or
        // negative size, or no buffer to fill.
        if (!IsGfxDevice() || width <= 0 || height <= 0 || rgba == nullptr)
            return ScreenshotEngineServices::readbackImage(x, y, width, height, rgba);
        // Wraps the caller's buffer, so the pixels land in it directly. RGBA32 takes four bytes a
        // pixel and the rows have no padding: 100 by 50 pixels need rows of 400 bytes and 20000
        // bytes in all.
        ImageRef image(width, height, width * 4, RGBA32, rgba);
        return GetGfxDevice().ReadbackImage(image, x, y, width, height, 0, 0);
    }
    // What the screen cameras draw into.
    Rectf windowRect() override { return ScreenWindowRect(); }
    std::vector<int> onScreenCameras() override { return ScreenCameraInstanceIDs(); }
    // Draws the screen's cameras once more, outside the player's loop. The GUI is not part of it,
    // so a screenshot that wants it also calls repaintGUI, in that order.
    void renderCameras() override { RenderScreenCamerasOnce(); }
    void repaintGUI() override { RepaintGUIForScreenshot(); }
};

PlayerScreenshotEngineServices s_ScreenshotEngineServices;
ScreenManagerShellServices s_ScreenManagerServices;
PlayerSettingsShellServices s_PlayerSettingsServices;

// The shell's link to this player's engine, and loading's and the
// lifecycle's links to the player's subsystems, made by InstallPlayerModules.
std::optional<ShellEngineLink> s_ShellEngineLink;
// The natives' link to the shell.
std::optional<ShellBindingLink> s_ShellBindingLink;
// An optional lets a link begin at the install and end at the uninstall instead of with the
// program. Its emplace destroys a link already there before it builds the new one.
std::optional<LoadingLink> s_LoadingLink;
std::optional<EngineLifecycleLink> s_LifecycleLink;
// The download cache's and the bundle check's links to the platform and the scripts.
std::optional<DownloadCacheLink> s_DownloadCacheLink;
std::optional<AssetBundleCompatibilityLink> s_BundleCompatibilityLink;
// The touch layer's link to the screen, the GUI's queue and the game view.
std::optional<TouchInputLink> s_TouchInputLink;
// The fonts' link to the scripts' rebuild callbacks.
std::optional<FontLink> s_FontLink;
// Primitive creation's link to the meshes and the default material.
std::optional<PrimitiveLink> s_PrimitiveLink;
// Culling's link to the terrains; posing's and the skinned renderers' links
// to the animators.
std::optional<CameraCullingLink> s_CameraCullingLink;
// The GPU-resource reload's link to the textures, shaders and render textures.
std::optional<GpuResourceReloadLink> s_GpuResourceReloadLink;
// The settings' link to the device and the LOD groups.
std::optional<SettingsGraphicsLink> s_SettingsGraphicsLink;
std::optional<SampleAnimationLink> s_SampleAnimationLink;
std::optional<SkinnedMeshAnimatorLink> s_SkinnedMeshAnimatorLink;
// The shader language's link to the textures and materials; the shader
// runtime's to the materials, the render settings' fog and the grab passes.
std::optional<ShaderLanguageLink> s_ShaderLanguageLink;
std::optional<Prismal::ShaderRuntimeLink> s_ShaderRuntimeLink;
// The object model's link to the scripting bridge; script behaviours' to the
// render objects, the GUI, the audio filters and the collision records.
std::optional<ScriptingLink> s_ScriptingLink;
std::optional<MonoBehaviourLink> s_MonoBehaviourLink;
// Script-made sounds' link to their scripts' readers.
std::optional<AudioClipUserSoundLink> s_AudioClipUserSoundLink;

void CreateScreenManager()
{
    InitScreenManager();
}

void DestroyScreenManager()
{
    ReleaseScreenManager();
}

void EndDeviceOrientationNotifications()
{
    SharedApplication().generatesDeviceOrientationNotifications = false;
}

// Tells the bundle check whether a script class exists in this player, and its full name and
// property hash if so. On false neither output has been written, so the caller must not read them.
bool FindBundleScript(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                      std::string* fullClassName, uint32_t* hash)
{
    // Without a script manager no class can be looked up, and the answer is the same as for an
    // unknown class.
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return false;
    // Class, namespace and assembly are all given, so two classes of the same name in different
    // namespaces are told apart.
    MonoScript* script = MonoScriptSet::FindByClassNamespaceAssembly(manager->GetScripts(), className.c_str(),
                                                                     nameSpace.c_str(), assemblyName.c_str());
    if (script == nullptr)
        return false;
    *fullClassName = script->GetScriptFullClassName();
    *hash = script->GetPropertiesHash();
    return true;
}

std::string LibraryFolder()
{
    return GetUserDirectory(kLibraryDirectory);
}

void ReleaseErrorShader()
{
    Shader::CleanupDefault();
}

Object* DefaultDiffuseMaterial()
{
    return Material::GetDefaultDiffuseMaterial();
}

// The managed side calls the font's rebuild callback when one is set; its
// exception is logged and never leaves the call.
void InvokeFontTextureRebuildCallback(Font& font)
{
    // Two cases mean there is nobody to call: no script manager, or managed classes without the
    // callback method. The font's rebuild goes on without it in both.
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || manager->GetCommonClasses().font_InvokeFontTextureRebuildCallback == nullptr)
        return;
    MonoObject* wrapper = GetScriptingWrapper(&font);
    // The callback is called on the font's managed object, so without a wrapper there is nothing
    // to call it on.
    if (wrapper == nullptr)
        return;
    ScriptingInvocation invocation(manager->GetCommonClasses().font_InvokeFontTextureRebuildCallback);
    invocation.object = wrapper;
    // Ties a logged exception to the font it came from, by the font's instance ID.
    invocation.logContext = font.GetInstanceID();
    invocation.InvokeNoException();
}

uint32_t RuntimeClassHash(int classID)
{
    BuildSettings* settings = GetBuildSettingsPtr();
    // Without build settings the answer is 0, so a caller cannot tell that case from a hash that
    // is itself 0.
    return settings != nullptr ? settings->GetRuntimeClassHash(classID) : 0;
}

// Script objects without a game object hear OnDisable before they go.
void WillUnloadScriptObject(Object* behaviour)
{
    // The loader passes plain objects. Those that are not script behaviours fail the cast and are
    // left alone, and so is null.
    if (auto* script = dynamic_cast<MonoBehaviour*>(behaviour))
        script->WillUnloadScriptObject();
}

// Touches and the cursor are measured in the screen's pixels; without a screen manager there are none.
void ScreenSizeInPixels(int* width, int* height)
{
    // Both outputs are written in either case, so a caller need not set them beforehand, but must
    // cope with a size of 0 by 0.
    ScreenManager* screen = GetScreenManagerPtr();
    *width = screen != nullptr ? screen->GetWidth() : 0;
    *height = screen != nullptr ? screen->GetHeight() : 0;
}
} // namespace

// Makes the player's classes known to the object system, so that objects in levels and bundles can
// be created from their class IDs. It runs through the lifecycle table's registerUsedClasses
// entry, and a class that new content needs has to be added here or in one of the module lists it
// calls.
void RegisterPlayerClasses()
{
    RegisterUsedClasses();
    PlayerSettings::ClassRegistrationStub();
    InputManager::ClassRegistrationStub();
    BuildSettings::ClassRegistrationStub();
    QualitySettings::ClassRegistrationStub();
    TimeManager::ClassRegistrationStub();
    // The physics module's whole class list: the game's classes, and the
    // joints and colliders its levels may carry beside them.
    RegisterPhysicsModuleClasses();
    // The same for 2D: its levels may carry the concrete colliders and joints.
    RegisterPhysics2DModuleClasses();
    RegisterAudioClasses();
    RegisterTerrainClasses();
    RegisterAnimationClasses();
    RegisterAnimatorClasses();
    // A scene's navigation settings load its baked mesh asset; its agents walk
    // on it around its obstacles and over its off-mesh links.
    NavMesh::ClassRegistrationStub();
    NavMeshAgent::ClassRegistrationStub();
    NavMeshObstacle::ClassRegistrationStub();
    OffMeshLink::ClassRegistrationStub();
    // Mesh hands over its callbacks directly, as MonoBehaviour does below. The null says that it
    // has none for that place in the list.
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    RegisterTextureClassCallbacks();
    RegisterProceduralClassCallbacks();
    RegisterMonoScriptClassCallbacks();
    RegisterAssetBundleClassCallbacks();
    MasterServerInterface::ClassRegistrationStub();
    RenderTexture::ClassRegistrationStub();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    ScriptMapper::ClassRegistrationStub();
    Font::ClassRegistrationStub();
    RegisterRenderingClasses();
    RegisterGUIClasses();
    RegisterParticleClasses();
    MeshFilter::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    SkinnedMeshRenderer::ClassRegistrationStub();
    GraphicsSettings::ClassRegistrationStub();
    Camera::ClassRegistrationStub();
    Light::ClassRegistrationStub();
    FlareLayer::ClassRegistrationStub();
    Flare::ClassRegistrationStub();
    LightProbes::ClassRegistrationStub();
    // Behaviour is in the bridge's list already; only the script behaviour is added.
    Object::RegisterClassCallbacks(MonoBehaviour::kClassID, &MonoBehaviour::RegisterClass,
                                   &MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass);
}

// Its address is what the install sets as the receiver of script messages; the uninstall sets null
// in its place. The answer of SendScriptMessage is passed through unchanged.
bool DeliverScriptMessageToGameObject(GameObject& target, const char* methodName, MonoObject* argument)
{
    return SendScriptMessage(target, methodName, argument);
}

int GetPlayerFrameLimit()
{
    return s_FrameLimit;
}

void SetPlayerFrameLimit(int frames)
{
    // Zero and negative numbers both mean no limit.
    s_FrameLimit = frames > 0 ? frames : 0;
    // The limit counts from this call, not from the start: after 100 frames, a limit of 30 ends
    // the run 30 frames later. When set from inside a frame, that frame counts as the first.
    s_FramesRun = 0;
}

// Builds a fresh table by value on each call, so a caller may change entries in its copy before
// linking it.
TouchInputServices PlayerTouchInputServices()
{
    TouchInputServices touches;
    touches.getScreenSize = &ScreenSizeInPixels;
    touches.pushMouseEvent = &QueueTouchMouseEvent;
    touches.clearAccelerometerQueue = &ClearAccelerationQueue;
    touches.pollGameControllers = &PollGameControllers;
    touches.endOrientationNotifications = &EndDeviceOrientationNotifications;
    touches.setMultipleTouchEnabled = &SetGameViewMultipleTouch;
    return touches;
}

ShellEngineServices PlayerShellEngineServices()
{
    // The table holds only pointers to the static service objects. Copies of it are cheap, but
    // they all lead to the same objects and the same state.
    ShellEngineServices shell;
    shell.playerLoop = &s_LoopServices;
    shell.graphicsDevice = &s_GraphicsDeviceServices;
    shell.renderManager = &s_RenderManagerServices;
    shell.screenManager = &s_ScreenManagerServices;
    shell.playerSettings = &s_PlayerSettingsServices;
    shell.screenshotEngine = &s_ScreenshotEngineServices;
    return shell;
}

LoadingHooks PlayerLoadingHooks()
{
    LoadingHooks loading;
    // With this entry a finished level goes to SwitchLevel, which also sets the flag that makes
    // the player's loop collect in the following frames.
    loading.playerLevelSwitch = &SwitchLevel;
    loading.playerMainDataIntegration = &IntegratePlayerMainData;
    loading.uploadPendingTextures = &Texture2D::UploadPendingTextures;
    loading.willUnloadScriptObject = &WillUnloadScriptObject;
    // The three Add calls fill further entries of the same table, so they must run before it is
    // returned.
    AddPreloadThreadScripting(loading);
    AddManagedAssetReach(loading);
    AddProceduralLoading(loading);
    return loading;
}

EngineLifecycleHooks PlayerLifecycleHooks()
{
    // Only collects the entries; nothing is created or destroyed here. The screen manager, for
    // one, comes into being when the lifecycle calls createScreenManager.
    EngineLifecycleHooks lifecycle;
    lifecycle.registerUsedClasses = &RegisterPlayerClasses;
    lifecycle.createScreenManager = &CreateScreenManager;
    lifecycle.destroyScreenManager = &DestroyScreenManager;
    lifecycle.releaseErrorShader = &ReleaseErrorShader;
    lifecycle.materialsDropPropertySheets = &Material::ClearPropertiesOfAllMaterials;
    // Parts with entries of their own add them here. An Add that assigned one of the entries set
    // above would replace it, as it runs later.
    AddPartConnectionsLifecycle(lifecycle);
    AddGUILifecycle(lifecycle);
    AddRenderTextureLifecycle(lifecycle);
    return lifecycle;
}

void InstallPlayerModules()
{
    // The player's own tables. A caller that wants something different can take
    // PlayerShellEngineServices(), swap one entry and pass the result to the overload below.
    InstallPlayerModules(PlayerShellEngineServices(), PlayerLoadingHooks());
}

void InstallPlayerModules(const ShellEngineServices& shell, const LoadingHooks& loading)
{
    // Installing again (tests do) ends the earlier links before the new ones.
    s_ShellEngineLink.emplace(shell);
    s_LoadingLink.emplace(loading);
    s_LifecycleLink.emplace(PlayerLifecycleHooks());
    s_ScriptingLink.emplace(ScriptingBridgeHooks());
    // Each Add call contributes its part to this local table, and the link is made once it is
    // complete. An Add placed after the emplace might no longer reach the link.
    MonoBehaviourHooks behaviours;
    AddRenderObjectList(behaviours);
    AddGUIScriptHooks(behaviours);
    AddAudioScriptFilterHooks(behaviours);
    AddCollisionScripting(behaviours);
    AddCollision2DScripting(behaviours);
    s_MonoBehaviourLink.emplace(behaviours);
    // Hands over the address only; PlayerInitializeRuntime does not run during the install.
    SetPlayerRuntimeInitializer(&PlayerInitializeRuntime);
    InstallShellHooks();
    s_ShellBindingLink.emplace(ShellBindingTable());
    InstallKeyboardEntryPoints();
    // The audio module records itself at the module walk; its interface is
    // stored again when its classes are registered.
    GetModuleRegistry().GetRegistrars().registerAudioModule = &RegisterAudioModule;
    // As with the audio entry, these assignments only record functions for the module walk. They
    // have to be in place before the walk, which would otherwise not find these modules.
    GetModuleRegistry().GetRegistrars().registerAnimationModule = &RegisterAnimationModule;
    GetModuleRegistry().GetRegistrars().registerNavMeshModule = &RegisterNavMeshModule;
    GetModuleRegistry().GetRegistrars().registerTerrainModule = &RegisterTerrainModule;

    // The internal calls are handed to the bridge before the runtime starts.
    InstallCoreBindings();
    s_AudioClipUserSoundLink.emplace(AudioClipUserSoundTable());
    InstallGameCenterInternalCalls();

    // The two shader tables are filled together, because AddShaderAndMaterialHooks writes into
    // both. So neither link is made before the last Add call has run.
    ShaderLanguageHooks shaderLanguage;
    Prismal::ShaderRuntimeHooks shaderRuntime;
    AddTextureShaderLanguageHooks(shaderLanguage);
    AddShaderAndMaterialHooks(shaderLanguage, shaderRuntime);
    // Assigned after AddShaderAndMaterialHooks, so this function is the one used for the fog mode,
    // whatever that call put there.
    shaderRuntime.getGlobalFogMode = &GetActiveFogMode;
    AddGrabPassHooks(shaderRuntime);
    s_ShaderLanguageLink.emplace(shaderLanguage);
    s_ShaderRuntimeLink.emplace(shaderRuntime);
    // Starts from the meshes' table and adds the material, so that primitive creation gets both
    // through one link.
    PrimitiveServices primitives = MeshPrimitiveServices();
    primitives.getDefaultDiffuseMaterial = &DefaultDiffuseMaterial;
    s_PrimitiveLink.emplace(primitives);

    FontHooks fonts;
    fonts.invokeTextureRebuildCallback = &InvokeFontTextureRebuildCallback;
    s_FontLink.emplace(fonts);

    // The table brings together functions of several modules: the screen's size, the GUI's event
    // queue, the motion sensors and the game controllers. The touch layer reaches them through
    // these pointers alone.
    s_TouchInputLink.emplace(PlayerTouchInputServices());
    InstallProceduralModuleHooks();

    SetScriptMessageReceiver(&DeliverScriptMessageToGameObject);
    InstallApplicationShellFolders();
    // The bundle's path is looked up at this moment and passed on as a value.
    InstallBundleInfoFromBundle(GetBundlePath());
    InstallPlayerPrefsAsPreferenceStore();
    InstallScreenWindowSizeListener();
    InstallIPhoneWWWFactory();
    InstallNexilWebStreams();
    // The same function that runFrame calls ahead of each frame, given to the platform layer as
    // well, so that requests can also move on at other times.
    SetPlatformRequestPump(&PumpURLConnections);
    DownloadCacheHooks cacheHooks;
    cacheHooks.getLibraryFolder = &LibraryFolder;
    cacheHooks.excludeFromBackup = &SetExcludeFromBackup;
    s_DownloadCacheLink.emplace(cacheHooks);
    // The bundle check gets two questions it can ask: a script's hash by its names, and an engine
    // class's hash by its ID.
    AssetBundleCompatibilityHooks bundleHooks;
    bundleHooks.findScript = &FindBundleScript;
    bundleHooks.getRuntimeClassHash = &RuntimeClassHash;
    s_BundleCompatibilityLink.emplace(bundleHooks);
    InstallStripBuilder();
    InstallPlayerShellServices();
    InstallScreenshotPNGEncoder();
    InstallRenderTextureModule();
    // One table for the three kinds of GPU resources. Each Add call enters how its own kind is
    // brought back, and the link is made when all three are in.
    GpuResourceReloadHooks reload;
    AddTextureReloads(reload);
    AddShaderReloads(reload);
    AddRenderTextureReloads(reload);
    s_GpuResourceReloadLink.emplace(reload);
    SetOrientationReevaluation(&AttemptRotationToDeviceOrientation);
    InstallRenderingModule();
    // RenderingSettingsGraphics answers a reference, and the link receives the address of that
    // object. The object therefore has to live until the uninstall resets the link.
    s_SettingsGraphicsLink.emplace(&RenderingSettingsGraphics());
    InstallGUIModule();
    InstallPartConnections();
    InstallParticlesModule();
    InstallPhysicsModule();
    // The last three links are made from tables that the terrain and animator code supply
    // ready-made, so nothing is filled in here.
    s_CameraCullingLink.emplace(TerrainData::GetCameraCullingHooks());
    s_SampleAnimationLink.emplace(Animator::GetSampleAnimationHooks());
    s_SkinnedMeshAnimatorLink.emplace(MotiveSkinnedMeshAnimatorHooks());
}

// Ends every link held in the statics above, mostly in the reverse of the install's order.
// Resetting an empty optional does nothing, so for the links a second call, or one without an
// install before it, has no effect.
void UninstallPlayerModules()
{
    s_SkinnedMeshAnimatorLink.reset();
    s_SampleAnimationLink.reset();
    s_CameraCullingLink.reset();
    s_GpuResourceReloadLink.reset();
    s_SettingsGraphicsLink.reset();
    // Plain function hooks have no link object to end them, so they are set back to null by hand,
    // here and further down.
    SetOrientationReevaluation(nullptr);
    UninstallParticlesModule();
    UninstallPhysicsModule();
    UninstallPartConnections();
    UninstallGUIModule();
    UninstallRenderTextureModule();
    s_PrimitiveLink.reset();
    s_FontLink.reset();
    // The runtime's link goes before the language's, the reverse of how they were made.
    s_ShaderRuntimeLink.reset();
    s_ShaderLanguageLink.reset();
    UninstallStripBuilder();
    UninstallScreenshotPNGEncoder();
    s_BundleCompatibilityLink.reset();
    s_DownloadCacheLink.reset();
    SetPlatformRequestPump(nullptr);
    SetWebStreamFactory(nullptr);
    UninstallPlayerShellServices();
    SetScriptMessageReceiver(nullptr);
    s_TouchInputLink.reset();
    UninstallProceduralModuleHooks();
    s_LoadingLink.reset();
    s_LifecycleLink.reset();
    SetPlayerRuntimeInitializer(nullptr);
    s_AudioClipUserSoundLink.reset();
    // The behaviours' link was made after the scripting link and ends before it, so that the
    // bridge's hooks stay in place longer than the behaviours' own.
    s_MonoBehaviourLink.reset();
    s_ScriptingLink.reset();
    s_ShellBindingLink.reset();
    // The first link made is the last to go: until this line the shell's services are still
    // reachable for whatever the steps above call.
    s_ShellEngineLink.reset();
}
