// Runs the NUnit console runner inside the engine, for the tests of the game's
// C#: the managed runtime on the build's Data folder with the engine's
// bindings registered, an engine host whose script manager loaded the game's
// assemblies, and the runner in the runtime's root domain on the main thread,
// so that the tests' game objects and script behaviours are the engine's own.
//
//   nexil_game_test_host <nunit-console.exe> [runner arguments...]
//
// Returns the runner's exit code (its count of failures and errors), clamped
// so that no count reads as success once the process status wraps at 256.

#include "tests/game/support/GameInputHooks.h"
#include "tests/game/support/GameLevelHooks.h"
#include "tests/game/support/GamePluginHooks.h"
#include "tests/game/support/GameTestFonts.h"
#include "tests/game/support/GameTestHooks.h"
#include "tests/game/support/GameTestPhysics2D.h"
#include "tests/game/support/GameTestRendering.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "tests/support/enginehost/EngineTestHooks.h"

#include "Classes/Nexil/iPhoneWWW.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/CollisionScripting.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics2D/Collision2DScripting.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/CoreBindings.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kUsageError = 2;
constexpr int kRunnerMissing = 3;
constexpr int kEngineFailed = 4;
// Largest status that still reads as "this many failed" rather than a signal.
constexpr int kMaxFailureStatus = 100;

// In the order the player loads them.
const char* const kGameAssemblies[] = {"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"};

void InstallGameTestBindings()
{
    InstallCoreBindings();
    InstallGameTestHooks();
    // The battle tests seed the scripts' random generator.
    AddInternalCallRegistrar(&RegisterEngineTestHooks);
    // Script fields travel with clones and loads as in the player, so that a
    // prefab's copies carry its settings.
    // Web requests run over the platform's HTTP client, so that the game's
    // downloads reach the tests' loopback servers.
    InstallIPhoneWWWFactory();
}

// The application's home for this run, so that what the game writes stays
// out of the user's folders; removed at the end.
std::filesystem::path TestApplicationHome()
{
    return std::filesystem::temp_directory_path() / ("nexil-game-tests-" + std::to_string(getpid()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <nunit-console.exe> [runner arguments...]\n", argv[0]);
        return kUsageError;
    }
    const std::string runnerPath = argv[1];

    // Mono 6.8's default hybrid suspend can abort when a caught exception's
    // trace is printed from embedded code; preemptive suspend does not.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    // The preferences live in the home's Documents, as the player's main puts
    // them: each run keeps its own, and none lands in the user's folders.
    const std::filesystem::path home = TestApplicationHome();
    setenv("XDG_CONFIG_HOME", (home / "Documents").c_str(), 1);

    // The game's "__Internal" calls reach the studio's plugins, as in the player.
    InstallGamePluginEntryPoints();
    // Script behaviours reach the audio filters and the collision records as in the player.
    MonoBehaviourHooks behaviours;
    AddAudioScriptFilterHooks(behaviours);
    AddCollisionScripting(behaviours);
    AddCollision2DScripting(behaviours);
    const MonoBehaviourLink behaviourLink(behaviours);
    if (!StartEngineRuntime(NEXIL_GAME_TEST_DATA_FOLDER, &InstallGameTestBindings))
    {
        std::fprintf(stderr, "the managed runtime did not start on %s\n", NEXIL_GAME_TEST_DATA_FOLDER);
        return kEngineFailed;
    }
    // The headless context sets up folders of its own when it is made; the
    // application's folders replace them.
    const bool rendering = MakeGameTestRenderingContext();
    SetApplicationHome(home.string());
    InstallApplicationShellFolders();

    // The player's time manager, so that the game's Time reads as it does in the player.
    EngineHostOptions options(std::vector<std::string>(std::begin(kGameAssemblies), std::end(kGameAssemblies)));
    // The resource table too, which the tests fill with text assets, the
    // game's 3D physics classes and the rendering classes.
    options.registerExtraClasses = []
    {
        TimeManager::ClassRegistrationStub();
        ParticleSystem::ClassRegistrationStub();
        ParticleEmitter::ClassRegistrationStub();
        EllipsoidParticleEmitter::ClassRegistrationStub();
        MeshParticleEmitter::ClassRegistrationStub();
        ParticleAnimator::ClassRegistrationStub();
        ParticleRenderer::ClassRegistrationStub();
        RegisterAudioClasses();
        RegisterLoadingClassCallbacks();
        RegisterAnimationClasses();
        RegisterPhysicsClasses();
        RegisterGameTestPhysics2DClasses();
        RegisterGameTestRenderingClasses();
        RegisterGameTestFontClasses();
        RegisterGameTestInputClasses();
    };
    EngineHost host;
    if (!host.Start(options))
    {
        host.Stop();
        return kEngineFailed;
    }
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    // The legacy animation binds its clips as in the player.
    CreateAnimationBindingCache();
    CreateAnimationBinder();
    // Scripts' physics queries go through the physics manager, as in the player.
    Object* physics = EngineHost::NewLooseObject(PhysicsManager::kClassID);
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    physics->AwakeAfterLoad(0);
    // The 2D queries go to the module's world, whose settings stand in their slot.
    StartGameTestPhysics2D(EngineHost::NewLooseObject(GameTestPhysics2DSettingsClassID()));
    // Sources play on the audio kit's manual output: no device, and the
    // tests mix what they want to hear.
    SetAudioKitOutputOverride(audiokit::kOutputManual);
    Object* audio = EngineHost::NewLooseObject(AudioManager::kClassID);
    SetManagerInSlot(ManagerContext::kAudioManager, audio);
    audio->AwakeAfterLoad(0);
    // Coroutines of the game's behaviours run as the player runs them.
    InstallCoroutineSupport();
    // The engine finds a level's file, like every relative path, in its
    // current directory. From here on that is a data folder of this run's own
    // (the assemblies came from the build's): the levels a test writes are
    // never loaded by another test process running beside it, where a level
    // switch landing in the middle of a test would destroy its objects.
    std::error_code ignored;
    const std::filesystem::path dataFolder = home / "Data";
    std::filesystem::create_directories(dataFolder, ignored);
    SetCurrentDirectory(dataFolder.string());
    InstallGameLevelLoading();
    InstallGameTestScreen();
    // Touches, keys and the mouse reach scripts through the player's own input layers.
    InstallGameTestInput();
    // The cameras' window is the test screen.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 720, 1280));
    if (rendering)
        StartGameTestRendering();
    StartGameTestLog();

    MonoDomain* domain = GetScriptingRootDomain();
    // The runner reads its own configuration file; without a configuration
    // System.Configuration fails in an embedded runtime.
    const std::string configFile = GetLastPathNameComponent(runnerPath) + ".config";
    const std::string runnerFolder = DeleteLastPathNameComponent(runnerPath) + "/";
    mono_domain_set_config(domain, runnerFolder.c_str(), configFile.c_str());

    MonoAssembly* runner = mono_domain_assembly_open(domain, runnerPath.c_str());
    if (runner == nullptr)
    {
        std::fprintf(stderr, "cannot load the test runner %s\n", runnerPath.c_str());
        host.Stop();
        return kRunnerMissing;
    }

    // The runner's Main sees argv[1..] as its arguments. The tests run in this
    // domain, where the script manager loaded the game's assemblies, and on
    // this thread, the engine's main thread.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    arguments.push_back("-domain=None");
    arguments.push_back("-nothread");
    std::vector<char*> runnerArgs;
    for (std::string& argument : arguments)
        runnerArgs.push_back(argument.data());
    const int status = mono_jit_exec(domain, runner, static_cast<int>(runnerArgs.size()), runnerArgs.data());

    StopGameTestLog();
    RemoveGameTestLevels();
    SetManagerInSlot(ManagerContext::kResourceManager, nullptr);
    SetManagerInSlot(ManagerContext::kPhysicsManager, nullptr);
    StopGameTestPhysics2D();
    SetManagerInSlot(ManagerContext::kTimeManager, nullptr);
    StopGameTestRendering();
    DestroyAnimationBinder();
    DestroyAnimationBindingCache();
    host.Stop();
    ReleaseGameTestRendering();
    std::filesystem::remove_all(home, ignored);
    if (status < 0)
        return kMaxFailureStatus;
    return status > kMaxFailureStatus ? kMaxFailureStatus : status;
}
