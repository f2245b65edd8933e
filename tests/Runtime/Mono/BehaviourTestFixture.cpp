/*
 * Supplies the base fixture, the log recorder and the main function for tests that run real
 * scripts in a managed runtime. main hands the runner a function that queues the native side of
 * the scripts' internal calls, to be entered when the runtime starts. SetUp hooks the log before
 * the host starts, then discards what start-up journaled and logged, so a test sees its own
 * output. The two log hooks fill one file-level list, which ScriptLogRecorder reads and clears.
 */
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <mono/metadata/loader.h>

const char* const kFixtureAssemblyName = "BehaviourFixtures.dll";

namespace
{
// The hooks are plain functions without a context argument, so the entries live here and not in a
// recorder object.
std::vector<RecordedLog> s_Logged;

void RecordPreLog(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int instanceID)
{
    // identifier and file are not known yet and keep their defaults until RecordDetail fills them
    // in.
    RecordedLog entry;
    entry.message = message;
    entry.mode = mode;
    entry.instanceID = instanceID;
    s_Logged.push_back(entry);
}

// Called after the pre-log hook for the same message.
void RecordDetail(const std::string&, int, const char* file, int, int, int, int identifier)
{
    // Without an entry to complete, the detail is dropped.
    if (s_Logged.empty())
        return;
    s_Logged.back().identifier = identifier;
    s_Logged.back().file = file != nullptr ? file : "";
}

// What the fixture scripts' internal calls do on the engine side.
void NativeDestroyImmediate(MonoObject* target)
{
    DestroyObjectWithChecks(GetCachedPtrFromScriptingWrapper(target));
}

void NativeSetEnabled(MonoObject* target, MonoBoolean enabled)
{
    // dynamic_cast gives null both for a null pointer and for an object of another type, so either
    // way the call does nothing.
    if (auto* behaviour = dynamic_cast<Behaviour*>(GetCachedPtrFromScriptingWrapper(target)))
        behaviour->SetEnabled(enabled != 0);
}

void NativeSetGameObjectActive(MonoObject* component, MonoBoolean active)
{
    // Scripts pass one of their components; the object switched on or off is the game object that
    // owns it.
    if (auto* owner = dynamic_cast<Component*>(GetCachedPtrFromScriptingWrapper(component)))
        if (GameObject* gameObject = owner->GetGameObject())
            gameObject->SetActive(active != 0);
}

// Script objects register themselves from their managed constructor; the
// fixtures make them from native code, which binds them already.
void NativeCreateScriptableObject(MonoObject*) {}

// The script base class's constructor is the engine's, and does nothing.
void NativeMonoBehaviourConstructor(MonoObject*) {}

// The fixture scripts' internal calls, entered when the runtime starts.
void RegisterFixtureNatives()
{
    // The runtime finds the function by this text and does not compare signatures, so name,
    // parameters and return type must agree with the managed declaration.
    mono_add_internal_call("BehaviourFixtures.TestNatives::DestroyImmediate",
                           reinterpret_cast<const void*>(&NativeDestroyImmediate));
    mono_add_internal_call("NexilEngine.ScriptableObject::Internal_CreateScriptableObject",
                           reinterpret_cast<const void*>(&NativeCreateScriptableObject));
    mono_add_internal_call("BehaviourFixtures.TestNatives::SetEnabled",
                           reinterpret_cast<const void*>(&NativeSetEnabled));
    mono_add_internal_call("BehaviourFixtures.TestNatives::SetGameObjectActive",
                           reinterpret_cast<const void*>(&NativeSetGameObjectActive));
    mono_add_internal_call("NexilEngine.MonoBehaviour::.ctor",
                           reinterpret_cast<const void*>(&NativeMonoBehaviourConstructor));
}

void InstallFixtureNatives()
{
    AddInternalCallRegistrar(&RegisterFixtureNatives);
}
} // namespace

ScriptLogRecorder::ScriptLogRecorder()
{
    s_Logged.clear();
}

ScriptLogRecorder::~ScriptLogRecorder()
{
    s_Logged.clear();
}

const std::vector<RecordedLog>& ScriptLogRecorder::Entries() const
{
    // This is the live list: it grows with each logged message and is emptied by Clear.
    return s_Logged;
}

std::vector<RecordedLog> ScriptLogRecorder::Containing(const std::string& text) const
{
    // The matches are copies, so they outlast a later Clear. The comparison is a case-sensitive
    // substring search.
    std::vector<RecordedLog> found;
    for (const RecordedLog& entry : s_Logged)
        if (entry.message.find(text) != std::string::npos)
            found.push_back(entry);
    return found;
}

void ScriptLogRecorder::Clear()
{
    s_Logged.clear();
}

BehaviourTestFixture::BehaviourTestFixture() : EngineHostTest(EngineHostOptions({kFixtureAssemblyName}))
{
    // The fixture scripts see no tags.
    Options().registerDefaultTags = false;
}

void BehaviourTestFixture::SetUp()
{
    // The hooks go in before the base SetUp so that messages logged while the host starts are
    // recorded too.
    SetPreLogHook(&RecordPreLog);
    SetLogDetailCallback(&RecordDetail);
    EngineHostTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before the host is used.
    if (HasFatalFailure())
        return;
    ASSERT_NE(Manager().GetCommonClasses().monoBehaviour, nullptr);
    TakeJournal();
    m_Log.Clear();
}

void BehaviourTestFixture::TearDown()
{
    // The hooks stay in place until the base is done, so messages logged during its teardown still
    // reach the list.
    EngineHostTest::TearDown();
    SetPreLogHook(nullptr);
    SetLogDetailCallback(nullptr);
}

ScriptingClassPtr BehaviourTestFixture::FixtureClass(const char* className, const char* nameSpace)
{
    // Mono takes the namespace before the class name, the reverse of this method's parameters. A
    // missing class is a non-fatal failure, so the caller still receives null.
    ScriptingClassPtr klass = mono_class_from_name(Host().ScriptImage(), nameSpace, className);
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    return klass;
}

MonoScript* BehaviourTestFixture::NewScript(const char* className, const char* nameSpace, int executionOrder)
{
    return EngineHost::NewScript(className, nameSpace, kFixtureAssemblyName, executionOrder);
}

std::vector<std::string> BehaviourTestFixture::TakeJournal()
{
    // The leading :: is needed because the member of the same name hides the free function.
    return ::TakeJournal(Host().ScriptImage());
}

void BehaviourTestFixture::RunUpdatePasses()
{
    // The managers run in the order of a frame: fixed step, per-frame update, late update.
    GetFixedBehaviourManager().Update();
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
}

void BehaviourTestFixture::RunDelayedCalls(int modeMask)
{
    // The mask may combine several passes with |.
    GetDelayedCallManager().Update(modeMask);
}

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallFixtureNatives);
}
