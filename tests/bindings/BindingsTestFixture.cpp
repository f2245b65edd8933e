#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"
#include "bindings/CoreBindings.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <sstream>

namespace
{
const char* const kScenarioAssemblyName = "BindingsFixtures.dll";
// A user tag the scenarios use besides the built-in ones.
constexpr UInt32 kEnemyTag = TagManager::kFirstUserTag;

std::vector<std::string> s_Logged;
double s_GameTime = 0.0;

void RecordPreLog(std::string& message, std::string&, std::string&, int, std::string&, int&, int, int)
{
    s_Logged.push_back(message);
}

double ReadGameTime()
{
    return s_GameTime;
}

int ReadFrameCount()
{
    return 1;
}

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

std::string ToStdString(MonoString* text)
{
    if (text == nullptr)
        return "<null>";
    char* utf8 = mono_string_to_utf8(text);
    std::string result = utf8 != nullptr ? utf8 : "";
    mono_free(utf8);
    return result;
}
} // namespace

void BindingsRuntimeEnvironment::SetUp()
{
    SetCurrentDirectory(NEXIL_TEST_DATA_FOLDER);
    InstallCoreBindings();
    ASSERT_TRUE(StartManagedRuntime({"/usr/lib"}, "/etc"));
}

void BindingsTestFixture::SetUp()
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
    RegisterExtraClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    InitializeManagerTable();
    TagManager::RegisterDefaultTagsAndLayers();
    TagManager::RegisterTag(kEnemyTag, "Enemy");

    s_Logged.clear();
    SetPreLogHook(&RecordPreLog);
    s_GameTime = 0.0;
    GameTimeSource clock;
    clock.getCurTime = &ReadGameTime;
    clock.getFrameCount = &ReadFrameCount;
    SetGameTimeSource(clock);

    Object* delayed =
        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(delayed, nullptr);
    SetManagerInSlot(ManagerContext::kDelayedCallManager, delayed);

    m_Manager = static_cast<MonoManager*>(
        Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(m_Manager, nullptr);
    m_Manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", kScenarioAssemblyName});
    SetManagerInSlot(ManagerContext::kMonoManager, m_Manager);
    m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex), nullptr);
    InstallCoroutineSupport();
    TakeJournal();
    s_Logged.clear();
}

void BindingsTestFixture::TearDown()
{
    // Pending invokes free their names when the manager goes; behaviours first.
    SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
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
    DeleteAllLiveObjects();
    SetPreLogHook(nullptr);
    SetGameTimeSource(GameTimeSource());
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    m_Manager = nullptr;
}

ScriptingClassPtr BindingsTestFixture::FixtureClass(const char* className)
{
    ScriptingClassPtr klass = mono_class_from_name(m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex),
                                                   "BindingsFixtures", className);
    EXPECT_NE(klass, nullptr) << className;
    return klass;
}

GameObject* BindingsTestFixture::NewGameObject(const char* name, bool active)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    EXPECT_NE(gameObject, nullptr);
    gameObject->SetName(name);
    Object* transform = NewLooseObject(Transform::kClassID);
    gameObject->AttachComponent(*static_cast<Transform*>(transform));
    if (active)
        gameObject->Activate();
    return gameObject;
}

Object* BindingsTestFixture::NewLooseObject(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_NE(object, nullptr);
    return object;
}

MonoScript* BindingsTestFixture::NewScript(const char* className)
{
    auto* script = static_cast<MonoScript*>(NewLooseObject(MonoScript::kClassID));
    script->Init(std::string(), className, "BindingsFixtures", kScenarioAssemblyName, false);
    script->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return script;
}

MonoBehaviour* BindingsTestFixture::AddScript(GameObject& gameObject, MonoScript& script)
{
    auto* behaviour = static_cast<MonoBehaviour*>(NewLooseObject(MonoBehaviour::kClassID));
    behaviour->SetScript(PPtr<MonoScript>(&script));
    gameObject.AttachComponent(*behaviour);
    return behaviour;
}

MonoObject* BindingsTestFixture::Wrapper(Object* object)
{
    if (object != nullptr && object->GetCachedClassID() == MonoBehaviour::kClassID)
        return static_cast<MonoBehaviour*>(object)->GetInstance();
    return GetScriptingWrapper(object);
}

std::string BindingsTestFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    ScriptingClassPtr klass = FixtureClass(className);
    if (klass == nullptr)
        return "<no class>";
    MonoMethod* method = mono_class_get_method_from_name(klass, methodName, int(arguments.size()));
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    if (method == nullptr)
        return "<no method>";
    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, nullptr, arguments.empty() ? nullptr : arguments.data(), &exception);
    if (exception != nullptr)
    {
        MonoClass* exceptionClass = mono_object_get_class(exception);
        MonoProperty* messageProperty = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
        MonoObject* message = mono_property_get_value(messageProperty, exception, nullptr, nullptr);
        return std::string("threw ") + mono_class_get_namespace(exceptionClass) + "." +
               mono_class_get_name(exceptionClass) + ": " + ToStdString(reinterpret_cast<MonoString*>(message));
    }
    return ToStdString(reinterpret_cast<MonoString*>(result));
}

std::vector<std::string> BindingsTestFixture::TakeJournal()
{
    std::istringstream stream(Call("Journal", "Take"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

void BindingsTestFixture::SetGameTime(double seconds)
{
    s_GameTime = seconds;
}

void BindingsTestFixture::RunDelayedCalls()
{
    GetDelayedCallManager().Update(kRunFixedFrameRate | kRunDynamicFrameRate);
}

std::vector<std::string> BindingsTestFixture::LoggedContaining(const std::string& text) const
{
    std::vector<std::string> found;
    for (const std::string& message : s_Logged)
        if (message.find(text) != std::string::npos)
            found.push_back(message);
    return found;
}

void BindingsTestFixture::ClearLog()
{
    s_Logged.clear();
}

// The managed runtime keeps a few small blocks until the process ends.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:libmono-2.0\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new BindingsRuntimeEnvironment());
    return RUN_ALL_TESTS();
}
