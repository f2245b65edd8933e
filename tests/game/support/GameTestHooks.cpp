#include "tests/game/support/GameTestHooks.h"
#include "tests/game/support/GameInputHooks.h"
#include "tests/game/support/GameTestAudio.h"
#include "tests/game/support/GameTestPhysics2D.h"
#include "tests/game/support/GameTestGUI.h"
#include "tests/game/support/GameLevelHooks.h"
#include "tests/game/support/GamePluginHooks.h"
#include "tests/game/support/GameTestFonts.h"
#include "tests/game/support/GameTestRendering.h"

#include "Classes/Nexil/URLConnection.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameRunningState.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/objects/Transform.h"
#include "bindings/ScriptingObjectConversion.h"
#include "bindings/WWWBindings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHost.h"

#include <mono/metadata/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Made and dropped on the main thread; the capture itself takes messages from any thread.
std::unique_ptr<LogCapture> s_Capture;

bool HasEntry(int32_t index, LogCapture::Entry& entry)
{
    if (s_Capture == nullptr || index < 0)
        return false;
    const std::vector<LogCapture::Entry> entries = s_Capture->Entries();
    if (static_cast<size_t>(index) >= entries.size())
        return false;
    entry = entries[static_cast<size_t>(index)];
    return true;
}

int32_t TestLog_Count()
{
    return s_Capture != nullptr ? static_cast<int32_t>(s_Capture->Entries().size()) : 0;
}

// A 2D box on a script's game object; false for no object.
bool TestPhysics2D_AddBoxCollider(MonoObject* gameObjectWrapper, float width, float height)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObject<GameObject>(gameObjectWrapper);
    return gameObject != nullptr && AddGameTestBox2D(*gameObject, width, height);
}

// Names a user layer, as a player's tag manager would from its data.
void TestLayers_Register(int layer, MonoString* name)
{
    if (name == nullptr || layer < TagManager::kFirstUserLayer || layer >= TagManager::kLayerCount)
        return;
    TagManager::RegisterLayer(static_cast<UInt32>(layer), ScriptingStringToStdString(name));
}

void TestLog_Clear()
{
    if (s_Capture != nullptr)
        s_Capture->Clear();
}

// Null for an index out of range.
MonoString* TestLog_Message(int32_t index)
{
    LogCapture::Entry entry;
    return HasEntry(index, entry) ? CreateScriptingStringFromStdString(entry.message) : nullptr;
}

// The entry's LogType (0 error, 2 warning, 3 log, 4 exception), -1 out of range.
int32_t TestLog_Type(int32_t index)
{
    LogCapture::Entry entry;
    return HasEntry(index, entry) ? static_cast<int32_t>(LogTypeFromMode(entry.mode)) : -1;
}

// The instance ID of the object the entry concerns (0 for none), 0 out of range.
int32_t TestLog_InstanceID(int32_t index)
{
    LogCapture::Entry entry;
    return HasEntry(index, entry) ? entry.instanceID : 0;
}
// The clock that the time manager reads while a test drives the frames: it
// moves only when the test runs a frame. Main thread only.
double s_TestClockSeconds = 0.0;
bool s_TestClockInstalled = false;

double ReadTestClock()
{
    return s_TestClockSeconds;
}

// Takes over the clock at 0, restarts the time manager on it and lets its two
// settling frames pass, so that the next frame's delta is the test's own.
void TestFrames_Begin()
{
    s_TestClockSeconds = 0.0;
    SetMonotonicClock(&ReadTestClock);
    s_TestClockInstalled = true;
    TimeManager& time = GetTimeManager();
    time.SetTimeScale(1.0f);
    time.ResetTime();
    time.Update();
    time.Update();
}

// Back to the real clock.
void TestFrames_End()
{
    if (!s_TestClockInstalled)
        return;
    SetMonotonicClock(nullptr);
    s_TestClockInstalled = false;
    GetTimeManager().SetTimeScale(1.0f);
    GetTimeManager().ResetTime();
}

// Real time moves by the seconds while no frame runs, as when the application
// stalls; the next frame's delta holds them. Only between Begin and End.
void TestFrames_AdvanceClock(double seconds)
{
    if (s_TestClockInstalled && seconds > 0.0)
        s_TestClockSeconds += seconds;
}

// One frame as the display tick and the player loop run it for scripts: the
// touches injected since the last frame arrive, real time moves by the given
// seconds (game time by that times the time scale), the input axes update,
// then the fixed steps, the updates, the legacy animation (in each fixed step
// and after the updates), the late updates and their delayed calls
// (coroutines, end-of-frame destruction) with the particle systems' update
// around the late updates and the older emitters' after them; the frame's keys and typed text end
// with it. A level being loaded takes its preloading step first; web requests
// deliver what arrived first, and the plugins' script messages after the late
// updates, as in the player's frame.
void TestFrames_Run(float seconds)
{
    BeginGameTestInputFrame();
    UpdateGameLevelLoading();
    PumpURLConnections();
    ReleaseWWWRequestsDroppedOffMainThread();
    s_TestClockSeconds += double(seconds);
    TimeManager& time = GetTimeManager();
    DelayedCallManager& calls = GetDelayedCallManager();
    time.Update();
    ProcessGameTestInput();
    calls.Update(kRunStartupFrame);
    while (time.StepFixed())
    {
        GetFixedBehaviourManager().Update();
        AnimationManager::Update();
        calls.Update(kRunFixedFrameRate);
    }
    GetBehaviourManager().Update();
    calls.Update(kRunDynamicFrameRate);
    AnimationManager::Update();
    ParticleSystem::BeginUpdateAll();
    GetLateBehaviourManager().Update();
    calls.Update(kRunDynamicFrameRate);
    ParticleEmitter::UpdateAllParticleSystems();
    ParticleSystem::EndUpdateAll();
    DeliverGameScriptMessages();
    calls.Update(kEndOfFrame);
    EndGameTestInputFrame();
}

// The resource table of the built-in resources, made on first use; the
// assets it names live until the host stops.
ResourceManager& TestResourceTable()
{
    ResourceManager* table = GetResourceManager();
    if (table == nullptr)
    {
        table = static_cast<ResourceManager*>(EngineHost::NewLooseObject(ResourceManager::kClassID));
        SetManagerInSlot(ManagerContext::kResourceManager, table);
    }
    return *table;
}

// A text asset of these bytes under the path (the table looks paths up in
// lower case), named after the path's last part.
void TestResources_AddText(MonoString* path, MonoArray* bytes)
{
    if (path == nullptr || bytes == nullptr)
        return;
    const std::string pathText = ScriptingStringToStdString(path);
    const std::string content(mono_array_addr_with_size(bytes, 1, 0), mono_array_length(bytes));
    auto* asset = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
    const size_t cut = pathText.find_last_of('/');
    asset->SetName(cut == std::string::npos ? pathText.c_str() : pathText.c_str() + cut + 1);
    asset->AssignScriptText(content);
    std::string key = pathText;
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    TestResourceTable().AddResource(key, asset);
}

std::string LowerCasePath(MonoString* path)
{
    std::string key = ScriptingStringToStdString(path);
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// A prefab under the path. The tests build it in code while it is inactive
// (so that nothing of it wakes); here it becomes an asset whose root is
// marked active, so that its clones come out active. Any other engine object
// is put under the path as it is.
void TestResources_AddObject(MonoString* path, MonoObject* asset)
{
    Object* object = Bindings::ScriptingObjectToObject<Object>(asset);
    if (path == nullptr || object == nullptr)
        return;
    if (Object::IsDerivedFromClassID(object->GetCachedClassID(), GameObject::kClassID))
    {
        GameObject& prefab = *static_cast<GameObject*>(object);
        EngineHost::MakeAsset(prefab);
        prefab.SetSelfActiveFlagWithoutActivation(true);
    }
    TestResourceTable().AddResource(LowerCasePath(path), object);
}

// Empties the table (the assets stay until the host stops). The table goes
// too: a level load takes the first of the resource tables still alive for
// its manager, which would be a stale one.
void TestResources_Clear()
{
    ResourceManager* table = GetResourceManager();
    if (table == nullptr)
        return;
    SetManagerInSlot(ManagerContext::kResourceManager, nullptr);
    ObjectRegistryLock lock;
    Object::DeleteObject(table);
}
// The host's screen: a portrait phone screen until a test lays it out anew.
ScreenManagerIPhone& TestScreenManager()
{
    static ScreenManagerIPhone s_Screen;
    return s_Screen;
}

// The cameras' window takes the same size.
void TestScreen_SetSize(int width, int height)
{
    TestScreenManager().UpdateSurfaceSize(width, height, 1);
    SetGameTestWindowSize(width, height);
}

int TestScreen_SleepTimeout()
{
    return GetScreenManager().GetSleepTimeout();
}

// The quality settings of the tests that set a level: six levels that all
// hold the values of a fresh level, so that choosing one changes nothing
// else the engine draws with. Made at the first use, in the slot only
// between SetLevel and Remove.
QualitySettings* TestQualitySettings()
{
    static QualitySettings* s_Settings = nullptr;
    if (s_Settings == nullptr)
    {
        s_Settings = static_cast<QualitySettings*>(EngineHost::NewLooseObject(QualitySettings::kClassID));
        const std::vector<QualitySetting> levels(size_t(QualitySettings::kDefaultLevelCount), s_Settings->GetCurrent());
        s_Settings->SetLevels(levels);
    }
    return s_Settings;
}

// Chooses the level as the player does at load, from the preference that
// names it; the preference is removed again.
MonoBoolean TestQuality_SetLevel(int level)
{
    QualitySettings* settings = TestQualitySettings();
    SetManagerInSlot(ManagerContext::kQualitySettings, settings);
    PlayerPrefs::SetInt(QualitySettings::kGraphicsQualityPreference, level);
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    PlayerPrefs::DeleteKey(QualitySettings::kGraphicsQualityPreference);
    return settings->GetCurrentIndex() == level;
}

void TestQuality_Remove()
{
    SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
}

// Whether the engine reports play mode to scripts; tests put it back.
void TestPlaying_Set(MonoBoolean playing)
{
    SetGameRunning(playing != 0);
}

int TestQuality_ShaderMaximumLOD()
{
    return Shader::GetGlobalMaximumLOD();
}
} // namespace

void InstallGameTestScreen()
{
    SetIdleTimerApplyFunction([](bool) {});
    TestScreen_SetSize(720, 1280);
    SetScreenManager(&TestScreenManager());
}

void RegisterGameTestHooks()
{
    AddInternalCall("TestResources::AddText", reinterpret_cast<const void*>(&TestResources_AddText));
    AddInternalCall("TestResources::AddObject", reinterpret_cast<const void*>(&TestResources_AddObject));
    AddInternalCall("TestResources::Clear", reinterpret_cast<const void*>(&TestResources_Clear));
    AddInternalCall("TestLayers::RegisterLayer", reinterpret_cast<const void*>(&TestLayers_Register));
    AddInternalCall("TestPhysics2D::AddBoxCollider", reinterpret_cast<const void*>(&TestPhysics2D_AddBoxCollider));
    AddInternalCall("TestLog::Count", reinterpret_cast<const void*>(&TestLog_Count));
    AddInternalCall("TestLog::Clear", reinterpret_cast<const void*>(&TestLog_Clear));
    AddInternalCall("TestLog::Message", reinterpret_cast<const void*>(&TestLog_Message));
    AddInternalCall("TestLog::Type", reinterpret_cast<const void*>(&TestLog_Type));
    AddInternalCall("TestLog::InstanceID", reinterpret_cast<const void*>(&TestLog_InstanceID));
    AddInternalCall("TestFrames::Begin", reinterpret_cast<const void*>(&TestFrames_Begin));
    AddInternalCall("TestFrames::End", reinterpret_cast<const void*>(&TestFrames_End));
    AddInternalCall("TestFrames::Run", reinterpret_cast<const void*>(&TestFrames_Run));
    AddInternalCall("TestFrames::AdvanceClock", reinterpret_cast<const void*>(&TestFrames_AdvanceClock));
    AddInternalCall("TestScreen::SetSize", reinterpret_cast<const void*>(&TestScreen_SetSize));
    AddInternalCall("TestScreen::SleepTimeout", reinterpret_cast<const void*>(&TestScreen_SleepTimeout));
    AddInternalCall("TestQuality::SetLevel", reinterpret_cast<const void*>(&TestQuality_SetLevel));
    AddInternalCall("TestQuality::Remove", reinterpret_cast<const void*>(&TestQuality_Remove));
    AddInternalCall("TestPlaying::Set", reinterpret_cast<const void*>(&TestPlaying_Set));
    AddInternalCall("TestQuality::ShaderMaximumLOD", reinterpret_cast<const void*>(&TestQuality_ShaderMaximumLOD));
    RegisterGamePluginHooks();
    RegisterGameLevelHooks();
    RegisterGameInputHooks();
    RegisterGameTestRenderingHooks();
    RegisterGameTestFontHooks();
    RegisterGameTestGUIHooks();
    RegisterGameTestAudioHooks();
}

void InstallGameTestHooks()
{
    AddInternalCallRegistrar(&RegisterGameTestHooks);
}

void StartGameTestLog()
{
    s_Capture = std::make_unique<LogCapture>();
}

void StopGameTestLog()
{
    s_Capture.reset();
}
