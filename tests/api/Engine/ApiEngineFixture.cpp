#include "tests/api/Engine/ApiEngineFixture.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"
#include "bindings/CoreBindings.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

namespace
{
const char* const kScenarioAssemblyName = "ApiScenarios.dll";
// Holds a class named like the engine's log class, apart from the scenarios that log.
const char* const kNoLocationAssemblyName = "ApiNoLocationScenario.dll";
constexpr int kNoLocationAssemblyIndex = MonoManager::kFirstScriptAssemblyIndex + 1;
const char* const kScenarioNamespace = "ApiScenarios";
const char* const kEngineNamespace = "NexilEngine";

template <class T> void RegisterPlainClass()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

void DeleteAll(int classID)
{
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(classID, &live, false);
    ObjectRegistryLock lock;
    for (Object* object : live)
        Object::DeleteObject(object);
}

// Starts the runtime once for the test program, with the core bindings installed.
class ApiRuntimeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        SetCurrentDirectory(NEXIL_TEST_DATA_FOLDER);
        InstallCoreBindings();
        ASSERT_TRUE(StartManagedRuntime({"/usr/lib"}, "/etc"));
    }
};
} // namespace

std::string ToStdString(MonoString* text)
{
    if (text == nullptr)
        return "<null>";
    char* utf8 = mono_string_to_utf8(text);
    std::string result = utf8 != nullptr ? utf8 : "";
    mono_free(utf8);
    return result;
}

void ApiEngineFixture::SetUp()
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

    Object* delayed =
        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(delayed, nullptr);
    SetManagerInSlot(ManagerContext::kDelayedCallManager, delayed);

    m_Manager = static_cast<MonoManager*>(
        Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(m_Manager, nullptr);
    m_Manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", kScenarioAssemblyName, kNoLocationAssemblyName});
    SetManagerInSlot(ManagerContext::kMonoManager, m_Manager);
    m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex), nullptr);
    m_Log = std::make_unique<LogCapture>();
}

void ApiEngineFixture::TearDown()
{
    m_Log.reset();
    SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
    DeleteAll(MonoBehaviour::kClassID);
    DeleteAll(MonoScript::kClassID);
    SetManagerInSlot(ManagerContext::kMonoManager, nullptr);
    DeleteAll(Object::kClassID);
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    m_Manager = nullptr;
}

MonoImage* ApiEngineFixture::ImageOf(const char* nameSpace)
{
    const bool engine = std::string(nameSpace) == kEngineNamespace;
    return m_Manager->GetAssemblyImage(engine ? MonoManager::kEngineAssemblyIndex
                                              : MonoManager::kFirstScriptAssemblyIndex);
}

std::string ApiEngineFixture::CallNoLocationTrace()
{
    MonoClass* klass =
        mono_class_from_name(m_Manager->GetAssemblyImage(kNoLocationAssemblyIndex), kEngineNamespace, "Debug");
    EXPECT_NE(klass, nullptr);
    if (klass == nullptr)
        return "<no class>";
    std::vector<void*> none;
    return CallMethod(mono_class_get_method_from_name(klass, "TraceHere", 0), none);
}

MonoObject* ApiEngineFixture::Invoke(const char* nameSpace, const char* className, const char* methodName,
                                     std::vector<void*> arguments)
{
    MonoClass* klass = mono_class_from_name(ImageOf(nameSpace), nameSpace, className);
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    if (klass == nullptr)
        return nullptr;
    MonoMethod* method = mono_class_get_method_from_name(klass, methodName, int(arguments.size()));
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    if (method == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, nullptr, arguments.empty() ? nullptr : arguments.data(), &exception);
    EXPECT_EQ(exception, nullptr) << className << "." << methodName << " " << Describe(nullptr, exception);
    return exception == nullptr ? result : nullptr;
}

std::string ApiEngineFixture::Describe(MonoObject* result, MonoObject* exception)
{
    if (exception != nullptr)
    {
        MonoClass* exceptionClass = mono_object_get_class(exception);
        MonoProperty* messageProperty = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
        MonoObject* message = mono_property_get_value(messageProperty, exception, nullptr, nullptr);
        return std::string("threw ") + mono_class_get_namespace(exceptionClass) + "." +
               mono_class_get_name(exceptionClass) + ": " + ToStdString(reinterpret_cast<MonoString*>(message));
    }
    if (result == nullptr)
        return "<null>";
    if (mono_object_get_class(result) == mono_get_string_class())
        return ToStdString(reinterpret_cast<MonoString*>(result));
    MonoObject* toStringException = nullptr;
    MonoString* text = mono_object_to_string(result, &toStringException);
    return toStringException == nullptr ? ToStdString(text) : "<ToString threw>";
}

std::string ApiEngineFixture::CallIn(const char* nameSpace, const char* className, const char* methodName,
                                     std::vector<void*>& arguments)
{
    MonoClass* klass = mono_class_from_name(ImageOf(nameSpace), nameSpace, className);
    EXPECT_NE(klass, nullptr) << className;
    if (klass == nullptr)
        return "<no class>";
    MonoMethod* method = mono_class_get_method_from_name(klass, methodName, int(arguments.size()));
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    return CallMethod(method, arguments);
}

std::string ApiEngineFixture::CallMethod(MonoMethod* method, std::vector<void*>& arguments)
{
    if (method == nullptr)
        return "<no method>";
    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, nullptr, arguments.empty() ? nullptr : arguments.data(), &exception);
    return Describe(result, exception);
}

std::string ApiEngineFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallIn(kScenarioNamespace, className, methodName, arguments);
}

std::string ApiEngineFixture::CallEngine(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallIn(kEngineNamespace, className, methodName, arguments);
}

GameObject* ApiEngineFixture::NewGameObject(const char* name)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    EXPECT_NE(gameObject, nullptr);
    gameObject->SetName(name);
    gameObject->AttachComponent(*static_cast<Transform*>(NewLooseObject(Transform::kClassID)));
    gameObject->Activate();
    return gameObject;
}

Object* ApiEngineFixture::NewLooseObject(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_NE(object, nullptr);
    return object;
}

MonoObject* ApiEngineFixture::Wrapper(Object* object)
{
    return GetScriptingWrapper(object);
}

MonoString* ApiEngineFixture::ManagedString(const std::string& text)
{
    return mono_string_new_len(mono_domain_get(), text.data(), unsigned(text.size()));
}

std::string ApiEngineFixture::ScenarioSource(const char* fileName)
{
    return std::string(NEXIL_API_SCENARIO_FOLDER) + "/" + fileName;
}

// The managed runtime keeps a few small blocks until the process ends.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:libmono-2.0\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ApiRuntimeEnvironment());
    return RUN_ALL_TESTS();
}
