#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"
#include "bindings/CoreBindings.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <map>
#include <sstream>

namespace
{
const char* const kScenarioAssemblyName = "ApiScenarios.dll";
const char* const kScenarioNamespace = "ApiScenarios";
// A user tag the scenarios use besides the built-in ones.
constexpr UInt32 kEnemyTag = TagManager::kFirstUserTag;

std::vector<std::string> s_Logged;
double s_GameTime = 0.0;
int s_FrameCount = 0;
std::map<std::string, MonoScript*> s_Scripts;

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
    return s_FrameCount;
}

template <class T> void RegisterPlainClass()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

void DeleteAllOfClass(int classID)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(classID, &objects, false);
    ObjectRegistryLock lock;
    for (Object* object : objects)
        Object::DeleteObject(object);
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

std::string DescribeResult(MonoObject* result)
{
    if (result == nullptr)
        return "<null>";
    if (mono_object_get_class(result) == mono_get_string_class())
        return ToStdString(reinterpret_cast<MonoString*>(result));
    MonoObject* exception = nullptr;
    MonoString* text = mono_object_to_string(result, &exception);
    return exception == nullptr ? ToStdString(text) : "<unprintable>";
}

std::string DescribeException(MonoObject* exception)
{
    MonoClass* exceptionClass = mono_object_get_class(exception);
    MonoProperty* messageProperty = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
    MonoObject* message = mono_property_get_value(messageProperty, exception, nullptr, nullptr);
    return std::string("threw ") + mono_class_get_namespace(exceptionClass) + "." +
           mono_class_get_name(exceptionClass) + ": " + ToStdString(reinterpret_cast<MonoString*>(message));
}
} // namespace

void EngineHostEnvironment::SetUp()
{
    SetCurrentDirectory(NEXIL_TEST_DATA_FOLDER);
    InstallCoreBindings();
    ASSERT_TRUE(StartManagedRuntime({"/usr/lib"}, "/etc"));
}

void EngineHostFixture::SetUp()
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
    TagManager::RegisterDefaultTagsAndLayers();
    TagManager::RegisterTag(kEnemyTag, "Enemy");

    s_Logged.clear();
    SetPreLogHook(&RecordPreLog);
    s_GameTime = 0.0;
    s_FrameCount = 1;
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
    Call("Journal", "Reset");
    s_Logged.clear();
}

void EngineHostFixture::TearDown()
{
    // Pending calls free their data when the manager goes; behaviours first.
    SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
    DeleteAllOfClass(MonoBehaviour::kClassID);
    DeleteAllOfClass(MonoScript::kClassID);
    s_Scripts.clear();
    SetManagerInSlot(ManagerContext::kMonoManager, nullptr);
    DeleteAllOfClass(Object::kClassID);
    SetPreLogHook(nullptr);
    SetGameTimeSource(GameTimeSource());
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    m_Manager = nullptr;
}

ScriptingClassPtr EngineHostFixture::ScenarioClass(const char* className)
{
    ScriptingClassPtr klass = mono_class_from_name(m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex),
                                                   kScenarioNamespace, className);
    EXPECT_NE(klass, nullptr) << className;
    return klass;
}

ScriptingClassPtr EngineHostFixture::EngineClass(const char* className)
{
    ScriptingClassPtr klass =
        mono_class_from_name(m_Manager->GetAssemblyImage(MonoManager::kEngineAssemblyIndex), "NexilEngine", className);
    EXPECT_NE(klass, nullptr) << className;
    return klass;
}

GameObject* EngineHostFixture::NewGameObject(const char* name, bool active, GameObject* parent)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    EXPECT_NE(gameObject, nullptr);
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject->AttachComponent(*transform);
    if (parent != nullptr)
        transform->SetParent(parent->GetTransform(), kSetParentDefault);
    if (active)
        gameObject->Activate();
    return gameObject;
}

MonoScript* EngineHostFixture::Script(const char* className)
{
    auto found = s_Scripts.find(className);
    if (found != s_Scripts.end())
        return found->second;
    auto* script = static_cast<MonoScript*>(
        Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    script->Init(std::string(), className, kScenarioNamespace, kScenarioAssemblyName, false);
    script->AwakeAfterLoad(kDefaultAwakeFromLoad);
    s_Scripts[className] = script;
    return script;
}

MonoBehaviour* EngineHostFixture::AddScript(GameObject& gameObject, const char* className)
{
    auto* behaviour = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    behaviour->SetScript(PPtr<MonoScript>(Script(className)));
    gameObject.AttachComponent(*behaviour);
    behaviour->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return behaviour;
}

MonoObject* EngineHostFixture::Wrapper(Object* object)
{
    if (object != nullptr && object->GetCachedClassID() == MonoBehaviour::kClassID)
        return static_cast<MonoBehaviour*>(object)->GetInstance();
    return GetScriptingWrapper(object);
}

MonoString* EngineHostFixture::Text(const char* text)
{
    return mono_string_new(mono_domain_get(), text);
}

std::string EngineHostFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    ScriptingClassPtr klass = ScenarioClass(className);
    if (klass == nullptr)
        return "<no class>";
    MonoMethod* method = mono_class_get_method_from_name(klass, methodName, int(arguments.size()));
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    if (method == nullptr)
        return "<no method>";
    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, nullptr, arguments.empty() ? nullptr : arguments.data(), &exception);
    return exception != nullptr ? DescribeException(exception) : DescribeResult(result);
}

std::vector<std::string> EngineHostFixture::TakeJournal()
{
    std::istringstream stream(Call("Journal", "Take"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

void EngineHostFixture::NextFrame(double deltaSeconds)
{
    s_GameTime += deltaSeconds;
    ++s_FrameCount;
}

void EngineHostFixture::RunFixedPass()
{
    GetDelayedCallManager().Update(kRunFixedFrameRate);
}

void EngineHostFixture::RunUpdatePass()
{
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void EngineHostFixture::RunEndOfFramePass()
{
    GetDelayedCallManager().Update(kEndOfFrame);
}

void EngineHostFixture::RunFrame(double deltaSeconds)
{
    NextFrame(deltaSeconds);
    RunFixedPass();
    RunUpdatePass();
    RunEndOfFramePass();
}

double EngineHostFixture::GameTime() const
{
    return s_GameTime;
}

std::vector<std::string> EngineHostFixture::LoggedContaining(const std::string& text) const
{
    std::vector<std::string> found;
    for (const std::string& message : s_Logged)
        if (message.find(text) != std::string::npos)
            found.push_back(message);
    return found;
}

void EngineHostFixture::ClearLog()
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
    ::testing::AddGlobalTestEnvironment(new EngineHostEnvironment());
    return RUN_ALL_TESTS();
}
