// Natives of NexilEngine.Application: quitting, levels and their loading,
// platform and version queries, application folders, the frame-rate target,
// screenshots, URLs, the system language, the scripts' log callback,
// background-loading priority, reachability and user authorization.
#include "bindings/ApplicationBindings.h"

#include "bindings/AsyncOperationBindings.h"
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"
#include "bindings/ShellBindingHooks.h"

#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/RuntimePlatform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/PlatformIOS/InternetReachability.h"
#include "Runtime/PlatformIOS/SystemLanguage.h"
#include "Runtime/PlatformIOS/UserAuthorizationManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/VersionString.h"
#include "Runtime/objects/ManagerContext.h"

#include <mono/metadata/object.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The web players' platform codes.
constexpr int kWebPlayerPlatformA = 3;
// Compared together with the code above in Application_get_isWebPlayer; the two are not adjacent
// numbers, so a range test would also catch the platform between them.
constexpr int kWebPlayerPlatformB = 5;
// The stream-progress natives answer with one of these two values and nothing in between, since a
// level is either on the device or does not exist.
constexpr float kLevelFullyStreamed = 1.0f;
constexpr float kLevelNotStreamed = 0.0f;
// The fatal flags of "Intentionally caused fatal error".
constexpr int kFatalErrorMode = 0x8011;

// The numbers are the contract with the scripts, which pass the mode as a plain int. The enum is
// unscoped, so its names serve directly as case labels and in comparisons against that int.
enum CommitSuicideMode : int
{
    // Ends through the terminator, after a line on the console.
    kSuicideByNullPointer = 0,
    // Goes through the log with the fatal flags; the terminator is not called for this mode.
    kSuicideByFatalError = 1,
    // Ends through the terminator as well, but without a console line.
    kSuicideByAbort = 2,
};

// The default terminator. Mode 0 dies by a segmentation fault and every other value by abort, so
// no mode lets it return to the caller.
void TerminateProcess(int mode)
{
    // The runtime's own handlers would report a native crash in the runtime first.
    if (mode == kSuicideByNullPointer)
    {
        // The default action has to be back in place before the signal is raised; in the other
        // order an installed handler would still receive it.
        std::signal(SIGSEGV, SIG_DFL);
        // Raising the signal gives a definite crash, whereas a real null dereference is undefined
        // behaviour that a compiler may remove. Should raise come back, for instance because the
        // signal is blocked, control falls through to the abort below.
        std::raise(SIGSEGV);
    }
    // abort raises SIGABRT, and a handler still installed for it would run first.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Never null: it starts at the default, and SetCommitSuicideTerminator, the one place that stores
// to it, replaces null with the default. Application_CommitSuicide relies on this and calls the
// pointer without a check.
std::atomic<CommitSuicideTerminator> s_Terminator{&TerminateProcess};

// Every log entry to Application.CallLogCallback(message, stack text, type);
// the logging layer calls it only on the main thread unless it was installed
// as threaded. An exception the handler throws is logged, and that entry,
// logged from inside logging, is dropped.
void ForwardLogToScripts(const std::string& message, const std::string& trace, LogType type)
{
    // Logging can happen before the managed runtime is up. Such entries are not forwarded, and
    // nothing below may touch the runtime until this test has passed.
    if (!IsManagedRuntimeStarted())
        return;
    // A missing manager and a missing managed method both end as a null method, so one test below
    // covers the two cases and the entry is dropped for scripts.
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* method =
        manager != nullptr ? manager->GetCommonClasses().application_CallLogCallback : nullptr;
    if (method == nullptr)
        return;
    // With a threaded callback the entry may come from a thread the runtime does not know. The
    // scope is declared before the invocation, so it is destroyed after it and covers both
    // building the arguments and making the call.
    ScriptingThreadAttachScope attach;
    if (!attach.IsAttached())
        return;
    // Arguments are added in the order of the managed parameters. The first two are both strings,
    // so swapping them would raise no type error and scripts would simply receive them exchanged.
    ScriptingInvocation call(method);
    call.AddString(message.c_str());
    call.AddString(trace.c_str());
    call.AddInt(int32_t(type));
    call.InvokeNoException();
}

// The player reads the request at the end of the frame and ends then; without
// an input manager (no global managers loaded) there is no frame to end.
void Application_Quit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->QuitApplication();
}

// Because a quit is carried out only at the end of the frame, a request can still be withdrawn
// before then. Without an input manager there is no request to withdraw, and the call does
// nothing.
void Application_CancelQuit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->CancelQuitApplication();
}

int Application_get_loadedLevel()
{
    return GetLoadedLevel();
}

MonoString* Application_get_loadedLevelName()
{
    return CreateScriptingStringFromStdString(GetLoadedLevelName());
}

// Works in three steps: the name or index is resolved to paths, a preload operation is started
// from them, and the operation is wrapped for the script. The script gets null when the level
// cannot be resolved, and also when no managed wrapper can be made.
MonoObject* Application_LoadLevelAsync(MonoString* monoLevelName, int index, MonoBoolean additive,
                                       MonoBoolean mustCompleteNextFrame)
{
    // These three are filled in by GetLevelPathNames and are only meaningful once it has returned
    // true.
    std::string levelPath;
    std::string assetPath;
    int levelIndex = -1;
    // Both the name and the index are handed over, and the lookup decides between them. Failing
    // here is free of cleanup, since no operation exists yet.
    if (!GetLevelPathNames(ScriptingStringToStdString(monoLevelName), index, levelPath, assetPath, levelIndex))
        return nullptr;
    // The managed booleans are bytes, so any nonzero value counts as true for both flags.
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(
        levelPath, assetPath, levelIndex, additive ? kLoadLevelAdditive : kLoadLevel, mustCompleteNextFrame != 0);
    // The operation's reference passes to the managed wrapper here. It must not be released or
    // used as owned afterwards, because CreateScriptingAsyncOperation releases it itself if the
    // wrapper cannot be made.
    return CreateScriptingAsyncOperation(operation);
}

MonoBoolean Application_get_isLoadingLevel()
{
    return IsLoadingLevel();
}

int Application_get_levelCount()
{
    return GetLevelCount();
}

// Every level of this player is on the device: nothing streams.
float Application_GetStreamProgressForLevelByName(MonoString*)
{
    return kLevelFullyStreamed;
}

// An index outside the build reports 0 instead of raising. With three levels, 0, 1 and 2 give 1.0,
// while -1 and 3 give 0.0.
float Application_GetStreamProgressForLevel(int levelIndex)
{
    return levelIndex >= 0 && levelIndex < GetLevelCount() ? kLevelFullyStreamed : kLevelNotStreamed;
}

// Nothing is downloaded in this player, so the count stays 0 even though the levels report full
// progress.
int Application_get_streamedBytes()
{
    return 0;
}

// Looks in two places: first the scene list of the build settings, then the level files
// themselves. A name absent from the list can therefore still be loadable, and without build
// settings the file check alone decides.
MonoBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* levelName)
{
    const std::string name = ScriptingStringToStdString(levelName);
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    // Index 0 is a valid scene, so the test is for 0 or more and not for a nonzero result.
    if (buildSettings != nullptr && buildSettings->GetSceneIndex(name) >= 0)
        return 1;
    return IsLevelFileAvailable(name);
}

// Uses the same range as Application_GetStreamProgressForLevel, so an index is loadable exactly
// when its progress is 1.0. Keep the two in step.
MonoBoolean Application_CanStreamedLevelBeLoaded(int levelIndex)
{
    return levelIndex >= 0 && levelIndex < GetLevelCount();
}

MonoBoolean Application_get_isPlaying()
{
    return IsGameRunning();
}

// A constant: this is player code, and scripts that branch on the editor take the other path.
MonoBoolean Application_get_isEditor()
{
    return 0;
}

// Derived from the same value that Application_get_platform returns, so the two answers cannot
// disagree.
MonoBoolean Application_get_isWebPlayer()
{
    const int platform = GetRuntimePlatform();
    return platform == kWebPlayerPlatformA || platform == kWebPlayerPlatformB;
}

int Application_get_platform()
{
    return GetRuntimePlatform();
}

// The file is written inside the documents folder at the end of the frame;
// the factor is clamped to 0..16.
void Application_CaptureScreenshot(MonoString* filename, int superSize)
{
    // The work belongs to the shell's hook; if none is set, the request is ignored without an
    // error. The factor is passed on unchanged, so the clamping is up to the hook and not done
    // here.
    if (ShellBindingLink::Current().queueScreenshot != nullptr)
        ShellBindingLink::Current().queueScreenshot(ScriptingStringToStdString(filename), superSize);
}

MonoBoolean Application_get_runInBackground()
{
    return GetRunInBackground();
}

void Application_set_runInBackground(MonoBoolean value)
{
    SetRunInBackground(value != 0);
}

// Uses the conversion that does not raise, so a null or destroyed object causes no managed
// exception at this step.
void Application_DontDestroyOnLoad(MonoObject* mono)
{
    DontDestroyOnLoad(Bindings::ScriptingObjectToObject<Object>(mono));
}

MonoString* Application_get_dataPath()
{
    return CreateScriptingStringFromStdString(GetAppDataPath());
}

MonoString* Application_get_streamingAssetsPath()
{
    return CreateScriptingStringFromStdString(GetStreamingAssetsPath());
}

MonoString* Application_get_persistentDataPath()
{
    return CreateScriptingStringFromStdString(GetPersistentDataPath());
}

MonoString* Application_get_temporaryCachePath()
{
    return CreateScriptingStringFromStdString(GetTemporaryCachePath());
}

// Without player settings the script gets an empty string, so it does not need to tell missing
// settings from an empty value. Application_get_absoluteURL follows the same rule.
MonoString* Application_get_srcValue()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return CreateScriptingStringFromStdString(settings != nullptr ? settings->GetSrcValue() : std::string());
}

MonoString* Application_get_absoluteURL()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return CreateScriptingStringFromStdString(settings != nullptr ? settings->GetAbsoluteURL() : std::string());
}

// This player has no host page: the call is only logged.
void Application_Internal_ExternalCall(MonoString* script)
{
    const std::string message = "External Call: " + ScriptingStringToStdString(script);
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog);
}

MonoString* Application_get_nexilVersion()
{
    return CreateScriptingString(GetEngineReleaseString());
}

// Returns 0 when no build settings are loaded, so a caller comparing versions should treat 0 as
// unknown and not as a very old build.
int Application_GetBuildNexilVersion()
{
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    return buildSettings != nullptr ? int(buildSettings->GetNumericVersion()) : 0;
}

// Lets scripts turn version text into a number they can compare. The temporary string lives until
// the end of the full expression, so the pointer from c_str() stays valid during the parse.
int Application_GetNumericNexilVersion(MonoString* version)
{
    return int(VersionStringToNumber(ScriptingStringToStdString(version).c_str()));
}

// Fixed at off, which goes with the empty host URL returned by the next native.
MonoBoolean Application_get_webSecurityEnabled()
{
    return 0;
}

MonoString* Application_get_webSecurityHostUrl()
{
    return CreateScriptingString("");
}

// Only http, https and mailto URLs reach the system's opener.
void Application_OpenURL(MonoString* url)
{
    // The URL goes to the hook as the script gave it; the check of the scheme is not made here.
    // Without a hook the call does nothing.
    if (ShellBindingLink::Current().openURL != nullptr)
        ShellBindingLink::Current().openURL(ScriptingStringToStdString(url));
}

// Modes 0 and 2 go through the replaceable terminator, while mode 1 relies on the logging layer
// alone. A recorder installed by a test therefore sees only 0 and 2.
void Application_CommitSuicide(int mode)
{
    switch (mode)
    {
    case kSuicideByNullPointer:
        // Printed first because the default terminator does not return, so anything after the call
        // would be lost.
        PrintConsole("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        // The acquire load pairs with the release store in SetCommitSuicideTerminator. The break
        // after it is reached only with a substitute that returns.
        s_Terminator.load(std::memory_order_acquire)(mode);
        break;
    case kSuicideByFatalError:
        LogString("Intentionally caused fatal error", 0, __FILE__, __LINE__, kFatalErrorMode);
        break;
    case kSuicideByAbort:
        s_Terminator.load(std::memory_order_acquire)(mode);
        break;
    // An unknown mode, such as 3, is ignored and the process keeps running.
    default:
        break;
    }
}

int Application_get_targetFrameRate()
{
    return GetTargetFrameRate();
}

void Application_set_targetFrameRate(int value)
{
    SetTargetFrameRate(value);
}

int Application_get_systemLanguage()
{
    return GetSystemLanguage();
}

// Installs the forwarder, or removes it by passing null when the script has no handler. The
// threaded flag decides whether ForwardLogToScripts may run off the main thread, which is why that
// function attaches its thread.
void Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    SetLogCallback(defined ? &ForwardLogToScripts : nullptr, threaded != 0);
}

int Application_get_backgroundLoadingPriority()
{
    return GetPreloadManager().GetPriority();
}

void Application_set_backgroundLoadingPriority(int value)
{
    GetPreloadManager().SetPriority(value);
}

// Scripts receive the bare number, so the managed enum has to keep the same values as the
// engine's.
int Application_get_internetReachability()
{
    return int(GetInternetReachability());
}

// The managed wrapper takes over the operation's reference, as in Application_LoadLevelAsync. If
// the manager returns no operation, the script gets null.
MonoObject* Application_RequestUserAuthorization(int mode)
{
    return CreateScriptingAsyncOperation(GetUserAuthorizationManager().RequestUserAuthorization(mode));
}

MonoBoolean Application_HasUserAuthorization(int mode)
{
    return GetUserAuthorizationManager().HasUserAuthorization(mode);
}

// Answers a request made through Application_RequestUserAuthorization. All four authorization
// natives go to the same manager, which keeps the state between the calls.
void Application_ReplyToUserAuthorizationRequest(MonoBoolean reply, MonoBoolean remember)
{
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(reply != 0, remember != 0);
}

int Application_GetUserAuthorizationRequestMode_Internal()
{
    return GetUserAuthorizationManager().GetRequestedModes();
}

// Each line provides the Register_Application_ function for the native of that name. A new native
// needs three things: its function, a line here and a call in RegisterApplicationBindings.
NEXIL_REGISTER_INTERNAL_CALL(Application, Quit)
NEXIL_REGISTER_INTERNAL_CALL(Application, CancelQuit)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_loadedLevel)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_loadedLevelName)
NEXIL_REGISTER_INTERNAL_CALL(Application, LoadLevelAsync)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_isLoadingLevel)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_levelCount)
NEXIL_REGISTER_INTERNAL_CALL(Application, GetStreamProgressForLevelByName)
NEXIL_REGISTER_INTERNAL_CALL(Application, GetStreamProgressForLevel)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_streamedBytes)
NEXIL_REGISTER_INTERNAL_CALL(Application, CanStreamedLevelBeLoadedByName)
NEXIL_REGISTER_INTERNAL_CALL(Application, CanStreamedLevelBeLoaded)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_isPlaying)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_isEditor)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_isWebPlayer)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_platform)
NEXIL_REGISTER_INTERNAL_CALL(Application, CaptureScreenshot)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_runInBackground)
NEXIL_REGISTER_INTERNAL_CALL(Application, set_runInBackground)
NEXIL_REGISTER_INTERNAL_CALL(Application, DontDestroyOnLoad)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_dataPath)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_streamingAssetsPath)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_persistentDataPath)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_temporaryCachePath)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_srcValue)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_absoluteURL)
NEXIL_REGISTER_INTERNAL_CALL(Application, Internal_ExternalCall)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_nexilVersion)
NEXIL_REGISTER_INTERNAL_CALL(Application, GetBuildNexilVersion)
NEXIL_REGISTER_INTERNAL_CALL(Application, GetNumericNexilVersion)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_webSecurityEnabled)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_webSecurityHostUrl)
NEXIL_REGISTER_INTERNAL_CALL(Application, OpenURL)
NEXIL_REGISTER_INTERNAL_CALL(Application, CommitSuicide)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_targetFrameRate)
NEXIL_REGISTER_INTERNAL_CALL(Application, set_targetFrameRate)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_systemLanguage)
NEXIL_REGISTER_INTERNAL_CALL(Application, SetLogCallbackDefined)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_backgroundLoadingPriority)
NEXIL_REGISTER_INTERNAL_CALL(Application, set_backgroundLoadingPriority)
NEXIL_REGISTER_INTERNAL_CALL(Application, get_internetReachability)
NEXIL_REGISTER_INTERNAL_CALL(Application, RequestUserAuthorization)
NEXIL_REGISTER_INTERNAL_CALL(Application, HasUserAuthorization)
NEXIL_REGISTER_INTERNAL_CALL(Application, ReplyToUserAuthorizationRequest)
NEXIL_REGISTER_INTERNAL_CALL(Application, GetUserAuthorizationRequestMode_Internal)
} // namespace

// Replaces the function that ends the process; null is turned into the default here, which keeps
// the stored pointer callable at all times.
void SetCommitSuicideTerminator(CommitSuicideTerminator terminator)
{
    // The release store makes whatever the caller prepared for its terminator visible to a thread
    // that loads the pointer with acquire.
    s_Terminator.store(terminator != nullptr ? terminator : &TerminateProcess, std::memory_order_release);
}

// Has to run before scripts use the Application class. A native missing from this list would still
// compile, but the runtime could not find it when a script first called it.
void RegisterApplicationBindings()
{
    Register_Application_Quit();
    Register_Application_CancelQuit();
    Register_Application_get_loadedLevel();
    Register_Application_get_loadedLevelName();
    Register_Application_LoadLevelAsync();
    Register_Application_get_isLoadingLevel();
    Register_Application_get_levelCount();
    Register_Application_GetStreamProgressForLevelByName();
    Register_Application_GetStreamProgressForLevel();
    Register_Application_get_streamedBytes();
    Register_Application_CanStreamedLevelBeLoadedByName();
    Register_Application_CanStreamedLevelBeLoaded();
    Register_Application_get_isPlaying();
    Register_Application_get_isEditor();
    Register_Application_get_isWebPlayer();
    Register_Application_get_platform();
    Register_Application_CaptureScreenshot();
    Register_Application_get_runInBackground();
    Register_Application_set_runInBackground();
    Register_Application_DontDestroyOnLoad();
    Register_Application_get_dataPath();
    Register_Application_get_streamingAssetsPath();
    Register_Application_get_persistentDataPath();
    Register_Application_get_temporaryCachePath();
    Register_Application_get_srcValue();
    Register_Application_get_absoluteURL();
    Register_Application_Internal_ExternalCall();
    Register_Application_get_nexilVersion();
    Register_Application_GetBuildNexilVersion();
    Register_Application_GetNumericNexilVersion();
    Register_Application_get_webSecurityEnabled();
    Register_Application_get_webSecurityHostUrl();
    Register_Application_OpenURL();
    Register_Application_CommitSuicide();
    Register_Application_get_targetFrameRate();
    Register_Application_set_targetFrameRate();
    Register_Application_get_systemLanguage();
    Register_Application_SetLogCallbackDefined();
    Register_Application_get_backgroundLoadingPriority();
    Register_Application_set_backgroundLoadingPriority();
    Register_Application_get_internetReachability();
    Register_Application_RequestUserAuthorization();
    Register_Application_HasUserAuthorization();
    Register_Application_ReplyToUserAuthorizationRequest();
    Register_Application_GetUserAuthorizationRequestMode_Internal();
}
