#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>

#include <sstream>

const char* const kFixtureAssemblyName = "BehaviourFixtures.dll";

namespace
{
std::vector<RecordedLog> s_Logged;

void RecordPreLog(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int instanceID)
{
    RecordedLog entry;
    entry.message = message;
    entry.mode = mode;
    entry.instanceID = instanceID;
    s_Logged.push_back(entry);
}

// Called after the pre-log hook for the same message.
void RecordDetail(const std::string&, int, const char* file, int, int, int, int identifier)
{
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
    if (auto* behaviour = dynamic_cast<Behaviour*>(GetCachedPtrFromScriptingWrapper(target)))
        behaviour->SetEnabled(enabled != 0);
}

// Script objects register themselves from their managed constructor; the
// fixtures make them from native code, which binds them already.
void NativeCreateScriptableObject(MonoObject*) {}

// The script base class's constructor is the engine's, and does nothing.
void NativeMonoBehaviourConstructor(MonoObject*) {}

void DeleteAllLiveObjects()
{
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    ObjectRegistryLock lock;
    for (Object* object : live)
        Object::DeleteObject(object);
}

template <class T> void RegisterPlainClass()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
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
    return s_Logged;
}

std::vector<RecordedLog> ScriptLogRecorder::Containing(const std::string& text) const
{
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

void ManagedRuntimeEnvironment::SetUp()
{
    // The Managed folder of the data folder holds the engine and fixture assemblies.
    SetCurrentDirectory(NEXIL_TEST_DATA_FOLDER);
    // The class libraries come from the system's runtime.
    ASSERT_TRUE(StartManagedRuntime({"/usr/lib"}, "/etc"));
    mono_add_internal_call("BehaviourFixtures.TestNatives::DestroyImmediate",
                           reinterpret_cast<const void*>(&NativeDestroyImmediate));
    mono_add_internal_call("NexilEngine.ScriptableObject::Internal_CreateScriptableObject",
                           reinterpret_cast<const void*>(&NativeCreateScriptableObject));
    mono_add_internal_call("BehaviourFixtures.TestNatives::SetEnabled",
                           reinterpret_cast<const void*>(&NativeSetEnabled));
    mono_add_internal_call("NexilEngine.MonoBehaviour::.ctor",
                           reinterpret_cast<const void*>(&NativeMonoBehaviourConstructor));
}

void BehaviourTestFixture::SetUp()
{
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    RegisterPlainClass<Component>();
    RegisterPlainClass<Transform>();
    RegisterPlainClass<EditorExtension>();
    RegisterPlainClass<NamedObject>();
    RegisterPlainClass<GameManager>();
    RegisterPlainClass<GlobalGameManager>();
    RegisterPlainClass<DelayedCallManager>();
    MonoManager::ClassRegistrationStub();
    RegisterMonoScriptClassCallbacks();
    RegisterMonoBehaviourClassCallbacks();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    InitializeManagerTable();

    SetPreLogHook(&RecordPreLog);
    SetLogDetailCallback(&RecordDetail);

    Object* delayed =
        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(delayed, nullptr);
    SetManagerInSlot(ManagerContext::kDelayedCallManager, delayed);

    m_Manager = static_cast<MonoManager*>(
        Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(m_Manager, nullptr);
    m_Manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", kFixtureAssemblyName});
    SetManagerInSlot(ManagerContext::kMonoManager, m_Manager);
    m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex), nullptr);
    ASSERT_NE(m_Manager->GetCommonClasses().monoBehaviour, nullptr);
    TakeJournal();
    m_Log.Clear();
}

void BehaviourTestFixture::TearDown()
{
    // Script objects first, while the manager still holds the records they release.
    std::vector<Object*> behaviours;
    Object::FindAllDerivedObjectPointers(MonoBehaviour::kClassID, &behaviours, false);
    {
        ObjectRegistryLock lock;
        for (Object* behaviour : behaviours)
            Object::DeleteObject(behaviour);
    }
    std::vector<Object*> scripts;
    Object::FindAllDerivedObjectPointers(MonoScript::kClassID, &scripts, false);
    {
        ObjectRegistryLock lock;
        for (Object* script : scripts)
            Object::DeleteObject(script);
    }
    SetManagerInSlot(ManagerContext::kMonoManager, nullptr);
    SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
    DeleteAllLiveObjects();
    SetPreLogHook(nullptr);
    SetLogDetailCallback(nullptr);
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    m_Manager = nullptr;
}

ScriptingClassPtr BehaviourTestFixture::FixtureClass(const char* className, const char* nameSpace)
{
    ScriptingClassPtr klass =
        mono_class_from_name(m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex), nameSpace, className);
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    return klass;
}

MonoScript* BehaviourTestFixture::NewScript(const char* className, const char* nameSpace, int executionOrder)
{
    auto* script = static_cast<MonoScript*>(
        Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_NE(script, nullptr);
    script->Init(std::string(), className, nameSpace, kFixtureAssemblyName, false);
    script->SetExecutionOrder(executionOrder);
    script->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return script;
}

GameObject* BehaviourTestFixture::NewGameObject(const char* name, bool active)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    EXPECT_NE(gameObject, nullptr);
    gameObject->SetName(name);
    Object* transform = Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_NE(transform, nullptr);
    gameObject->AttachComponent(*static_cast<Transform*>(transform));
    if (active)
        gameObject->Activate();
    return gameObject;
}

MonoBehaviour* BehaviourTestFixture::AddScript(GameObject& gameObject, MonoScript& script, bool enabled)
{
    auto* behaviour = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_NE(behaviour, nullptr);
    if (!enabled)
        behaviour->SetEnabled(false);
    behaviour->SetScript(PPtr<MonoScript>(&script));
    gameObject.AttachComponent(*behaviour);
    return behaviour;
}

std::vector<std::string> BehaviourTestFixture::TakeJournal()
{
    ScriptingClassPtr journal = FixtureClass("Journal", "BehaviourFixtures");
    MonoMethod* take = mono_class_get_method_from_name(journal, "Take", 0);
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(take, nullptr, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    std::vector<std::string> lines;
    if (result == nullptr)
        return lines;
    char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(result));
    std::istringstream stream(text != nullptr ? text : "");
    mono_free(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

void BehaviourTestFixture::RunUpdatePasses()
{
    GetFixedBehaviourManager().Update();
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
}

void BehaviourTestFixture::RunDelayedCalls(int modeMask)
{
    GetDelayedCallManager().Update(modeMask);
}

// The managed runtime keeps a few small blocks until the process ends; leak
// checking of sanitizer builds leaves them out (read only by LeakSanitizer).
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:libmono-2.0\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ManagedRuntimeEnvironment());
    return RUN_ALL_TESTS();
}
