/*
 * Carries out object requests that come from scripts and translates between managed classes and
 * engine class IDs. Destruction may run script callbacks, so objects are held by instance ID
 * across those calls and looked up again afterwards. Searches first narrow by engine class ID,
 * then check the managed class where the ID is too coarse, because script classes share
 * MonoBehaviour's ID. GetClassIDForScriptingClass supplies that ID to FindAllObjectsOfType, while
 * GetComponentByName starts from a name and tries engine classes before scripts.
 */
#include "Runtime/Mono/ObjectScriptServices.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Objects with this hide-flag value stay out of scene searches.
constexpr int kHideFlagHideFromSearch = 4;
// Up to this many selected objects the list lives on the stack.
constexpr size_t kStackSelectionCapacity = 250;

// Disabling runs OnDisable, whose script may destroy the game object at once:
// the object is found again by its ID after every call.
void DisableBehavioursOf(int32_t gameObjectID)
{
    for (int i = 0;; ++i)
    {
        auto* gameObject = dynamic_cast<GameObject*>(Object::FindLoadedObject(gameObjectID));
        // The count is read anew each round, because scripts run by SetEnabled can change it.
        if (gameObject == nullptr || i >= gameObject->GetComponentCount())
            return;
        if (Object::IsDerivedFromClassID(gameObject->GetComponentClassIDAtIndex(i), Behaviour::kClassID))
            if (auto* behaviour = static_cast<Behaviour*>(gameObject->GetComponentAtIndex(i)))
                behaviour->SetEnabled(false);
    }
}

// Decides by kind: a game object answers for itself, an object that is no component counts as
// shown, and a component follows its game object.
bool IsSelectedForScene(Object& object)
{
    const int classID = object.GetCachedClassID();
    if (classID == GameObject::kClassID)
        return static_cast<GameObject&>(object).IsActive();
    if (!Object::IsDerivedFromClassID(classID, Component::kClassID))
        return true;
    // A scriptable object also has a MonoBehaviour class ID, so it passes for a component above.
    // Without this case the game object test below would decide, and one without a game object
    // would be left out.
    if (Object::IsDerivedFromClassID(classID, MonoBehaviour::kClassID) &&
        static_cast<MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObjectDerived)
        return true;
    GameObject* gameObject = static_cast<Component&>(object).GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// A list of native objects, on the stack while it is small. Native pointers,
// not wrappers: the collector moves managed objects that only native memory holds.
class SelectedObjects
{
public:
    // The first 250 go to m_Small. The 251st finds m_Large empty, copies those 250 over and
    // appends itself, so from then on m_Large holds the whole list in order.
    void Add(Object* object)
    {
        if (m_Count < kStackSelectionCapacity)
            m_Small[m_Count] = object;
        else
        {
            if (m_Large.empty())
                m_Large.assign(m_Small, m_Small + kStackSelectionCapacity);
            m_Large.push_back(object);
        }
        ++m_Count;
    }
    size_t Size() const { return m_Count; }
    // A non-empty m_Large is complete, so one test picks the storage for every index. The index
    // must be below Size().
    Object* operator[](size_t index) const { return m_Large.empty() ? m_Small[index] : m_Large[index]; }

private:
    Object* m_Small[kStackSelectionCapacity];
    std::vector<Object*> m_Large;
    size_t m_Count = 0;
};
} // namespace

void DestroyObjectFromScript(int32_t instanceID, float delay)
{
    if (!IsGameRunning())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* object = PPtr<Object>(instanceID);
    if (object == nullptr)
        return;
    // With a delay of 2.5 this block is skipped and the behaviours stay enabled for now; with 0
    // they are switched off before the destruction is queued.
    if (delay <= 0.0f)
    {
        if (Object::IsDerivedFromClassID(object->GetCachedClassID(), Behaviour::kClassID))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (object->GetCachedClassID() == GameObject::kClassID)
        {
            DisableBehavioursOf(instanceID);
            // The IDs are gathered before any child is disabled, because a child's OnDisable may
            // change the hierarchy being walked. Grandchildren are not included.
            std::vector<int32_t> childIDs;
            auto* gameObject = dynamic_cast<GameObject*>(Object::FindLoadedObject(instanceID));
            if (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
                for (int i = 0; i < transform->GetChildCount(); ++i)
                    if (Transform* child = transform->GetChild(i);
                        child != nullptr && child->GetGameObject() != nullptr)
                        childIDs.push_back(child->GetGameObject()->GetInstanceID());
            for (int32_t childID : childIDs)
                DisableBehavioursOf(childID);
        }
        // An OnDisable may have destroyed it already.
        object = Object::FindLoadedObject(instanceID);
        if (object == nullptr)
            return;
    }
    DestroyObjectDelayed(object, delay);
}

void DestroyImmediateFromScript(Object* object, bool)
{
    if (object != nullptr)
        DestroyObjectWithChecks(object, false);
}

void CreateScriptableObjectFromScript(MonoObject* instance)
{
    // A nonzero ID means the instance already has its native half, so no second one is made.
    if (instance == nullptr || GetInstanceIDFromScriptingWrapper(instance) != 0)
        return;
    ScriptingClassPtr klass = GetScriptingObjectClass(instance);
    const char* nameSpace = mono_class_get_namespace(klass);
    const char* className = GetScriptingClassName(klass);
    // Namespace "Game" and class "Item" give "Game.Item must be instantiated"; with an empty
    // namespace the dot is dropped as well, giving "Item must be instantiated".
    LogString(FormatString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new "
                           "%s.",
                           nameSpace, nameSpace[0] != '\0' ? "." : "", className, className)
                  .c_str(),
              0, __FILE__, __LINE__, kLogModeWarning, 0, 0);
    auto* scriptObject = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (scriptObject == nullptr)
        return;
    // Passing the instance ties the new native object to the managed one the script already holds.
    // This comes before ResetAndAwake, which needs the class and instance in place.
    scriptObject->SetScriptClass(klass, instance);
    scriptObject->ResetAndAwake();
}

// Works in two passes: the first collects the native objects that qualify, the second allocates
// the array once the final size is known and fills it with wrappers. A valid type with no matches
// gives an empty array, not null.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass =
        manager != nullptr && type != nullptr ? manager->GetScriptingTypeCache().GetTypeFromSystemType(type) : nullptr;
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    // For a script class this is the ID of its nearest engine base, so the search below returns
    // behaviours of unrelated scripts too. The managed class check further down removes them.
    const int classID = GetClassIDForScriptingClass(klass);
    if (classID < 0 || Object::ClassIDToString(classID).empty())
    {
        ErrorString((std::string("FindAllObjectsOfType: The type has to be derived from NexilEngine.Object. Type is ") +
                     GetScriptingClassName(klass) + ".")
                        .c_str());
        return nullptr;
    }

    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(classID, &ids, true);
    SelectedObjects selected;
    for (int32_t id : ids)
    {
        Object* object = PPtr<Object>(id);
        if (object == nullptr)
            continue;
        // The flag is tested as a bit: hide flags of 5 contain 4 and are skipped, 3 does not and
        // stays. Only kFindAllObjects bypasses this test.
        if (mode != kFindAllObjects && (object->GetHideFlags() & kHideFlagHideFromSearch) != 0)
            continue;
        if (mode == kFindSceneObjects && (object->IsPersistent() || !IsSelectedForScene(*object)))
            continue;
        MonoObject* wrapper = GetScriptingWrapper(object);
        if (wrapper == nullptr)
            continue;
        // A cubemap is a Texture2D to the engine but not to scripts; a script's
        // own class decides for behaviours.
        const int objectClassID = object->GetCachedClassID();
        if ((Object::IsDerivedFromClassID(objectClassID, MonoBehaviour::kClassID) ||
             Object::IsDerivedFromClassID(objectClassID, kCubemapClassID)) &&
            !ScriptingClassIsSubclassOf(GetScriptingObjectClass(wrapper), klass))
            continue;
        selected.Add(object);
    }

    MonoArray* array = mono_array_new(mono_domain_get(), klass, selected.Size());
    // Wrappers are fetched again here because the first pass kept only native pointers.
    // mono_array_setref stores each with the write barrier the collector needs.
    for (size_t i = 0; i < selected.Size(); ++i)
        mono_array_setref(array, i, GetScriptingWrapper(selected[i]));
    return array;
}

// Tries each class name from the given class up through its bases. A script class Enemy deriving
// from MonoBehaviour has no engine ID under its own name, so the walk moves on and returns
// MonoBehaviour's.
int GetClassIDForScriptingClass(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return -1;
    const EngineScriptingTypes& types = manager->GetCommonClasses();
    for (ScriptingClassPtr current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        // Checked at every step, so the walk ends with -1 once it climbs above the engine's Object
        // class.
        if (!ScriptingClassIsSubclassOf(current, types.engineObject))
            return -1;
        const char* name = GetScriptingClassName(current);
        // The engine has a single native class for both kinds of script object, so
        // ScriptableObject is looked up under MonoBehaviour's name.
        if (current == types.scriptableObject)
            name = "MonoBehaviour";
        const int classID = Object::StringToClassID(name);
        if (classID < 0)
            continue;
        // Names are compared without their namespace, so a script class can share one with an
        // engine class. A behaviour script called Light must not be taken for the engine's light;
        // the walk goes on to its base.
        if (ScriptingClassIsSubclassOf(current, types.monoBehaviour) &&
            !Object::IsDerivedFromClassID(classID, MonoBehaviour::kClassID))
            continue;
        return classID;
    }
    return -1;
}

MonoObject* GetComponentByName(GameObject& gameObject, const char* name)
{
    const int classID = Object::StringToClassID(name);
    // Engine components win over a script of the same name; if the game object has none, the
    // scripts are not tried.
    if (classID >= 0 && Object::IsDerivedFromClassID(classID, Component::kClassID))
        return GetScriptingWrapper(gameObject.QueryComponentDerived(classID));

    ScriptingClassPtr scriptClass = nullptr;
    if (MonoManager* manager = GetMonoManagerPtr())
        if (MonoScript* script = MonoScriptSet::FindByName(manager->GetScripts(), name))
            scriptClass = script->GetClass();
    // With no usable script asset of that name, the behaviours on this game object are compared by
    // full class name. An empty name is kept out so that it cannot match a behaviour that reports
    // an empty one.
    if (scriptClass == nullptr && name[0] != '\0')
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), MonoBehaviour::kClassID))
                continue;
            auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
            if (behaviour != nullptr && behaviour->GetClass() != nullptr && behaviour->GetScriptFullClassName() == name)
                scriptClass = behaviour->GetClass();
        }
    }
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), MonoBehaviour::kClassID))
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        // The class of the live instance is tested, so a behaviour derived from the requested
        // class matches too. Behaviours without a managed instance are passed over.
        if (behaviour != nullptr && behaviour->GetInstance() != nullptr &&
            ScriptingClassIsSubclassOf(GetScriptingObjectClass(behaviour->GetInstance()), scriptClass))
            return behaviour->GetInstance();
    }
    return nullptr;
}
