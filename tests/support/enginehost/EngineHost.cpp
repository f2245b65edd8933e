/*
 * Builds an engine for a test and takes it down again. Start fills the object registry with
 * classes, then the manager table, then wakes a script manager on the assemblies. Stop deletes the
 * objects before the classes and the registry, and clears m_Manager, so Manager, ScriptImage and
 * EngineImage may be used only in between. The static helpers create objects of the registered
 * classes, so they too belong between Start and Stop.
 */
#include "tests/support/enginehost/EngineHost.h"

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"

#include <cstdio>

const char* const EngineHost::kEngineAssemblyName = "NexilEngine.dll";
const char* const EngineHost::kEditorAssemblyName = "NexilEditor.dll";

namespace
{
template <class T> void RegisterPlainClass()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// Works from a list taken beforehand, so the deletions don't disturb the search. Derived classes
// are included, which is how Stop removes everything left by passing Object's class ID.
void DeleteAllOfClass(int classID)
{
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(classID, &live, false);
    ObjectRegistryLock lock;
    for (Object* object : live)
        Object::DeleteObject(object);
}
} // namespace

bool EngineHost::Start(const EngineHostOptions& options)
{
    InitializeObjectRegistry();
    // GameObject brings an initialize and a cleanup callback, so it can't go through
    // RegisterPlainClass, which passes null for both.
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
    if (options.registerExtraClasses != nullptr)
        options.registerExtraClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    InitializeManagerTable();
    // A test may have left a manager of its own in a slot; the objects it held are gone.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        SetManagerInSlot(slot, nullptr);
    if (options.registerDefaultTags)
        TagManager::RegisterDefaultTagsAndLayers();

    SetManagerInSlot(ManagerContext::kDelayedCallManager, NewLooseObject(DelayedCallManager::kClassID));

    m_Manager = static_cast<MonoManager*>(NewLooseObject(MonoManager::kClassID));
    // The order decides the index each image is found under. With A.dll and B.dll in the options
    // the list is engine, editor, A, B, and ScriptImage(1) asks for B.
    std::vector<std::string> assemblies = {kEngineAssemblyName, kEditorAssemblyName};
    assemblies.insert(assemblies.end(), options.scriptAssemblies.begin(), options.scriptAssemblies.end());
    m_Manager->SetAssemblyNames(assemblies);
    SetManagerInSlot(ManagerContext::kMonoManager, m_Manager);
    // Names and slot are set before the manager wakes; the check below asks for an image only
    // afterwards.
    m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    if (!options.scriptAssemblies.empty() && ScriptImage() == nullptr)
    {
        std::fprintf(stderr, "the script manager did not load %s\n", options.scriptAssemblies.front().c_str());
        // Nothing is undone here: the registry, the managers and m_Manager stay, so the caller
        // still has to call Stop.
        return false;
    }
    return true;
}

void EngineHost::Stop()
{
    // Pending delayed calls free their data when the manager goes, so the
    // slot is emptied first; script objects go next, while the script manager
    // still holds the records they release.
    SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
    DeleteAllOfClass(MonoBehaviour::kClassID);
    DeleteAllOfClass(MonoScript::kClassID);
    SetManagerInSlot(ManagerContext::kMonoManager, nullptr);
    // Whatever is left goes while its classes are still registered; the class cleanup and the
    // registry follow the last object.
    DeleteAllOfClass(Object::kClassID);
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    m_Manager = nullptr;
}

MonoImage* EngineHost::ScriptImage(int index) const
{
    return m_Manager->GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex + index);
}

MonoImage* EngineHost::EngineImage() const
{
    return m_Manager->GetAssemblyImage(MonoManager::kEngineAssemblyIndex);
}

// Marks this object and its components, then calls itself for each child's game object. Null
// components, a missing Transform and children without a game object are skipped. A root with two
// children, one of them with a child of its own, takes four calls.
void EngineHost::MakeAsset(GameObject& gameObject)
{
    gameObject.SetIsPersistent(true);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentAtIndex(i))
            component->SetIsPersistent(true);
    }
    Transform* transform = gameObject.GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child != nullptr && child->GetGameObject() != nullptr)
            MakeAsset(*child->GetGameObject());
    }
}

GameObject* EngineHost::NewGameObject(const char* name, bool active, GameObject* parent)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(NewLooseObject(Transform::kClassID));
    gameObject->AttachComponent(*transform);
    // Linked before Activate, so the object becomes active already in its place under the parent.
    if (parent != nullptr)
        transform->SetParent(parent->GetTransform(), kSetParentDefault);
    if (active)
        gameObject->Activate();
    return gameObject;
}

Object* EngineHost::NewLooseObject(int classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
}

MonoScript* EngineHost::NewScript(const char* className, const char* nameSpace, const std::string& assemblyName,
                                  int executionOrder)
{
    auto* script = static_cast<MonoScript*>(NewLooseObject(MonoScript::kClassID));
    script->Init(std::string(), className, nameSpace, assemblyName, false);
    script->SetExecutionOrder(executionOrder);
    script->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return script;
}

MonoBehaviour* EngineHost::AttachScript(GameObject& gameObject, MonoScript& script, bool enabled)
{
    auto* behaviour = static_cast<MonoBehaviour*>(NewLooseObject(MonoBehaviour::kClassID));
    // Disabled before the script is bound and the component attached, so neither step sees it
    // enabled. Otherwise the behaviour keeps the state it was created with.
    if (!enabled)
        behaviour->SetEnabled(false);
    behaviour->SetScript(PPtr<MonoScript>(&script));
    gameObject.AttachComponent(*behaviour);
    return behaviour;
}

MonoObject* EngineHost::Wrapper(Object* object)
{
    // Only the exact MonoBehaviour class ID goes this way; null goes to GetScriptingWrapper.
    if (object != nullptr && object->GetCachedClassID() == MonoBehaviour::kClassID)
        return static_cast<MonoBehaviour*>(object)->GetInstance();
    return GetScriptingWrapper(object);
}
