#include "tests/Runtime/Player/PlayerFixture.h"

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/Transform.h"

namespace
{
// Seconds reported by ReadClock; time stands still until a test sets or advances it.
double s_Clock = 0.0;
std::vector<PlayerLogCapture::Entry> s_LogEntries;

// Keeps messages of every mode, with the mode beside the text, so a test can tell errors from
// other output itself.
void CapturingPreLogHook(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int)
{
    s_LogEntries.push_back({message, mode});
}

void RegisterSceneClassCallbacks()
{
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                   nullptr);
    RegisterBehaviourClassCallbacks();
}

void DeleteAllLiveObjects()
{
    // The pointers are copied into a list first, so the deletions do not alter a collection that
    // is still being walked.
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    ObjectRegistryLock lock;
    for (Object* object : live)
        Object::DeleteObject(object);
}

double ReadClock()
{
    return s_Clock;
}

// For classes that need no initialise or cleanup step; those callbacks stay null.
template <class T> void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

void RecordMessage(Object* receiver, int messageID, MessageData& data)
{
    (void)receiver;
    std::string line = GetMessageHandler().MessageIDToName(messageID);
    // Just messages registered with a bool parameter get a value appended: a pause gives
    // "OnApplicationPause true", while quit, registered with type 0, stays a bare name.
    if (data.type == MessageIdentifier::kBoolParameter)
        line += data.data != 0 ? " true" : " false";
    PlayerJournal().push_back(line);
    // The line is already in the journal when the action runs, so anything the action records
    // comes after it. The check is needed because calling an empty std::function throws.
    if (RecordingBehaviour::OnMessage())
        RecordingBehaviour::OnMessage()(line);
}

// The cast is unchecked: T must already be registered under its own class ID, so this works only
// after the class registration in SetUp.
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

void EmptyManagerTable()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        SetManagerInSlot(slot, nullptr);
}
} // namespace

PlayerLogCapture::PlayerLogCapture()
{
    // The entries are shared by all captures, not held per object. A second capture would erase
    // the first one's entries, and destroying either would remove the hook for both.
    s_LogEntries.clear();
    SetPreLogHook(&CapturingPreLogHook);
}

PlayerLogCapture::~PlayerLogCapture()
{
    SetPreLogHook(nullptr);
    s_LogEntries.clear();
}

const std::vector<PlayerLogCapture::Entry>& PlayerLogCapture::Entries() const
{
    return s_LogEntries;
}

// Counts messages, not occurrences: a message holding the text twice adds one. An empty text
// matches every entry.
int PlayerLogCapture::CountContaining(const std::string& text) const
{
    int count = 0;
    for (const Entry& entry : s_LogEntries)
    {
        if (entry.message.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

void PlayerLogCapture::Clear()
{
    s_LogEntries.clear();
}

std::vector<std::string>& PlayerJournal()
{
    // Created on first use, so it is ready even for code that runs during static initialisation.
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

namespace
{
void Record(const std::string& line)
{
    PlayerJournal().push_back(line);
}
} // namespace

// Each call uses up one scripted answer: with {false, true} the calls give false, true, then true
// from there on. The query leaves no journal line, so it does not disturb expected sequences.
bool RecordingDevice::IsValidState()
{
    if (validity.empty())
        return true;
    const bool valid = validity.front();
    validity.pop_front();
    return valid;
}

// Returns the preset answer and leaves the validity script alone; what IsValidState says next is
// still up to the script.
bool RecordingDevice::HandleInvalidState()
{
    Record("HandleInvalidState");
    return recovers;
}

void RecordingDevice::BeginFrame()
{
    // Written before the base call, so the journal shows the operation even ahead of anything the
    // base does. EndFrame works the same way, whereas the remaining operations are recorded
    // without calling the base.
    Record("BeginFrame");
    PlayerGfxDevice::BeginFrame();
}

void RecordingDevice::EndFrame()
{
    Record("EndFrame");
    PlayerGfxDevice::EndFrame();
}

void RecordingDevice::PresentFrame()
{
    Record("PresentFrame");
}

void RecordingDevice::ResetFrameStats()
{
    Record("ResetFrameStats");
}

void RecordingDevice::BeforeExternalRendering()
{
    Record("BeforeExternalRendering");
}

void RecordingDevice::AfterExternalRendering()
{
    Record("AfterExternalRendering");
}

void RecordingAudio::SetPause(bool pause)
{
    Record(pause ? "audio SetPause true" : "audio SetPause false");
}

void RecordingAudio::FixedUpdate()
{
    Record("audio FixedUpdate");
}

void RecordingAudio::Update()
{
    Record("audio Update");
}

void RecordingAudio::StopVideoTextures()
{
    Record("audio StopVideoTextures");
}

void RecordingAudio::UpdateVideoTextures()
{
    Record("audio UpdateVideoTextures");
}

void RecordingAudio::PauseVideoTextures()
{
    Record("audio PauseVideoTextures");
}

void RecordingAudio::AwakeAudioManager(int)
{
    Record("audio AwakeAudioManager");
}

bool RecordingScreenManager::ApplyRequestedResolution()
{
    // The journal text differs from the method's name, so expected sequences must use this
    // spelling. The false returned is fixed.
    Record("applyPendingResolution");
    return false;
}

void RecordingScreenManager::SetShowCursor(bool shown)
{
    Record(shown ? "showCursor true" : "showCursor false");
}

void RecordingScreenManager::SetLockCursor(bool locked)
{
    Record(locked ? "cursorLock true" : "cursorLock false");
}

void RecordingScreenManager::SetCursorInWindow(bool inside)
{
    Record(inside ? "cursorInside true" : "cursorInside false");
}

// The behaviour sits in three managers at once, and a list node can be linked into one list at a
// time, hence a node per pass. RemoveFromManager must pair the same nodes with the same managers.
void RecordingBehaviour::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
    GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
}

void RecordingBehaviour::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedNode);
    GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
    GetLateBehaviourManager().RemoveBehaviour(m_LateNode);
}

void RecordingBehaviour::Update()
{
    // Recorded before the action, so the lines the action causes follow "Update". The action is
    // shared by all recording behaviours: with two of them active it runs twice per pass.
    PlayerJournal().push_back("Update");
    if (OnUpdate())
        OnUpdate()();
}

std::function<void(const std::string&)>& RecordingBehaviour::OnMessage()
{
    static std::function<void(const std::string&)> s_Action;
    return s_Action;
}

std::function<void()>& RecordingBehaviour::OnUpdate()
{
    static std::function<void()> s_Action;
    return s_Action;
}

void PlayerFixture::SetClock(double seconds)
{
    s_Clock = seconds;
}

void PlayerFixture::AdvanceClock(double seconds)
{
    s_Clock += seconds;
}

void PlayerFixture::SetUp()
{
    // Every test starts at 100 seconds, so AdvanceClock(0.5) makes the clock read 100.5. The clock
    // is installed before any manager is made, so none of them starts from real time.
    s_Clock = 100.0;
    SetMonotonicClock(&ReadClock);

    InitializeObjectRegistry();
    // Callbacks must be in place before RegisterAllClasses and InitializeAllClasses go through
    // them. A new class used by player tests belongs in this block.
    RegisterSceneClassCallbacks();
    TimeManager::ClassRegistrationStub();
    InputManager::ClassRegistrationStub();
    RegisterCallbacksOf<DelayedCallManager>();
    RegisterCallbacksOf<RecordingBehaviour>();
    RegisterCallbacksOf<RecordingUpdatable>();
    RegisterCallbacksOf<RecordingNetworkManager>();
    RegisterCallbacksOf<BuildSettings>();
    RegisterCallbacksOf<PlayerSettings>();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    InitializeManagerTable();
    // All slots start empty; StartEngine relies on that to see which settings are still missing.
    EmptyManagerTable();

    CreateMessageHandler();
    // Just the recording behaviour's class is given handlers, and they are registered before
    // Initialize is called.
    MessageHandler::RegisterMessageCallback(RecordingBehaviour::kClassID, kOnApplicationPause, &RecordMessage,
                                            MessageIdentifier::kBoolParameter);
    MessageHandler::RegisterMessageCallback(RecordingBehaviour::kClassID, kOnApplicationQuit, &RecordMessage, 0);
    GetMessageHandler().Initialize();

    time = Produce<TimeManager>();
    input = Produce<InputManager>();
    delayedCalls = Produce<DelayedCallManager>();
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    SetManagerInSlot(ManagerContext::kInputManager, input);
    SetManagerInSlot(ManagerContext::kDelayedCallManager, delayedCalls);

    SetPlayerGfxDevice(nullptr);
    SetIAudio(nullptr);
    // Cleared at the end of set-up, so a test's journal starts with its own first call.
    PlayerJournal().clear();
    RecordingBehaviour::OnUpdate() = nullptr;
    RecordingBehaviour::OnMessage() = nullptr;
}

void PlayerFixture::TearDown()
{
    // Pause is global state and would carry over into the next test. Resuming comes first, while
    // managers and message handler still exist, and StartEngine fills the settings slots
    // beforehand.
    if (GetPlayerPause() != kPlayerRunning)
    {
        StartEngine();
        SetPlayerPause(kPlayerRunning);
    }
    RecordingBehaviour::OnUpdate() = nullptr;
    RecordingBehaviour::OnMessage() = nullptr;
    SetPlayerGfxDevice(nullptr);
    SetIAudio(nullptr);
    // The managers are objects too, so time, input and delayedCalls are invalid from here on, and
    // the slots are emptied next to drop their stale pointers. This has to come before the message
    // handler, classes and registry go.
    DeleteAllLiveObjects();
    EmptyManagerTable();
    SetGameTimeSource(GameTimeSource());
    DestroyMessageHandler();
    DestroyComponentRuleTables();
    SetPersistentStore(nullptr);
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    SetMonotonicClock(nullptr);
    // Cleared last, because resuming and deleting objects above may still write lines.
    PlayerJournal().clear();
}

RecordingBehaviour* PlayerFixture::NewRecordingBehaviour(const char* name)
{
    // The list of component names ends with the null pointer. The recording behaviour is not in
    // it; it is produced separately and attached afterwards.
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    EXPECT_NE(gameObject, nullptr);
    RecordingBehaviour* behaviour = Produce<RecordingBehaviour>();
    gameObject->AttachComponent(*behaviour);
    return behaviour;
}

// Fills just the slots that are empty, so settings a test installed itself are kept and calling it
// twice, as TearDown may do, changes nothing.
void PlayerFixture::StartEngine()
{
    if (GetManagerFromSlotIfExists(ManagerContext::kBuildSettings) == nullptr)
        SetManagerInSlot(ManagerContext::kBuildSettings, Produce<BuildSettings>());
    if (GetManagerFromSlotIfExists(ManagerContext::kPlayerSettings) == nullptr)
        SetManagerInSlot(ManagerContext::kPlayerSettings, Produce<PlayerSettings>());
}
