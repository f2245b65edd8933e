#include "Runtime/Mono/ScriptingComponentQueries.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <vector>

namespace
{
// The first growth of a result list.
constexpr size_t kInitialResultCapacity = 10;

// The queried class as an engine class ID, or a script class (class ID -1).
struct QueriedClass
{
    ScriptingClassPtr klass = nullptr;
    int classID = -1;
};

QueriedClass Classify(MonoReflectionType* type)
{
    QueriedClass queried;
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return queried;
    queried.klass = manager->GetScriptingTypeCache().GetTypeFromSystemType(type);
    if (queried.klass != nullptr)
        queried.classID = manager->ClassIDForScriptingClass(queried.klass);
    return queried;
}

// Transform, Camera and Animation are matched by exact class ID only.
bool MatchesExactlyOnly(int classID)
{
    return classID == Transform::kClassID || classID == kCameraClassID || classID == kAnimationClassID;
}

bool Matches(const QueriedClass& queried, int entryClassID, Component* component)
{
    if (component == nullptr || queried.klass == nullptr)
        return false;
    if (queried.classID > 0)
        return entryClassID == queried.classID ||
               (!MatchesExactlyOnly(queried.classID) && Object::IsDerivedFromClassID(entryClassID, queried.classID));
    if (entryClassID != MonoBehaviour::kClassID)
        return false;
    ScriptingClassPtr scriptClass = static_cast<MonoBehaviour*>(component)->GetClass();
    return scriptClass != nullptr && ScriptingClassIsSubclassOf(scriptClass, queried.klass);
}

void CollectFrom(GameObject& gameObject, const QueriedClass& queried, bool includeInactive,
                 std::vector<Component*>& found)
{
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const int classID = gameObject.GetComponentClassIDAtIndex(i);
        Component* component = gameObject.GetComponentAtIndex(i);
        if (Matches(queried, classID, component))
        {
            if (found.capacity() == 0)
                found.reserve(kInitialResultCapacity);
            found.push_back(component);
        }
    }
}

void CollectDownwards(GameObject& gameObject, const QueriedClass& queried, bool includeInactive,
                      std::vector<Component*>& found)
{
    CollectFrom(gameObject, queried, includeInactive, found);
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child != nullptr && child->GetGameObject() != nullptr)
            CollectDownwards(*child->GetGameObject(), queried, includeInactive, found);
    }
}
} // namespace

MonoObject* GetComponentByScriptingType(GameObject& gameObject, MonoReflectionType* type)
{
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    const QueriedClass queried = Classify(type);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (Matches(queried, gameObject.GetComponentClassIDAtIndex(i), component))
            return GetScriptingWrapper(component);
    }
    return nullptr;
}

MonoArray* GetComponentsByScriptingType(GameObject& gameObject, MonoReflectionType* type, bool typedResult,
                                        bool recursive, bool includeInactive, bool towardsParents)
{
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    const QueriedClass queried = Classify(type);
    ScriptingClassPtr componentClass = GetScriptingClassForClassID(Component::kClassID);
    if (queried.klass == nullptr)
        return CreateScriptingArray(componentClass, 0);

    std::vector<Component*> found;
    if (recursive && towardsParents)
    {
        for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
            if (GameObject* owner = transform->GetGameObject())
                CollectFrom(*owner, queried, includeInactive, found);
        if (gameObject.GetTransform() == nullptr)
            CollectFrom(gameObject, queried, includeInactive, found);
    }
    else if (recursive)
        CollectDownwards(gameObject, queried, includeInactive, found);
    else
        CollectFrom(gameObject, queried, includeInactive, found);

    MonoArray* array = CreateScriptingArray(typedResult ? queried.klass : componentClass, int(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayElementPtr(array, int(i), GetScriptingWrapper(found[i]));
    return array;
}

int FillComponentsByScriptingType(GameObject& gameObject, MonoReflectionType* type, bool recursive,
                                  bool includeInactive, MonoArray** buffer)
{
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    const QueriedClass queried = Classify(type);
    if (queried.klass == nullptr)
        return 0;

    // Kept between calls: layouts search every cell each arrange, and the
    // walk calls no script code, so nothing can search again meanwhile.
    static std::vector<Component*> found;
    found.clear();
    if (recursive)
        CollectDownwards(gameObject, queried, includeInactive, found);
    else
        CollectFrom(gameObject, queried, includeInactive, found);

    const int count = int(found.size());
    MonoArray* array = *buffer;
    // A buffer of another element class could not hold the components.
    if (array == nullptr || GetScriptingArrayLength(array) < count ||
        mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array))) != queried.klass)
    {
        array = CreateScriptingArray(queried.klass, count);
        mono_gc_wbarrier_generic_store(buffer, reinterpret_cast<MonoObject*>(array));
    }
    // A caller that searches the same objects again into the entries it left
    // finds its components already in place: those stores, each with the
    // collector's write barrier, are skipped.
    for (int i = 0; i < count; ++i)
    {
        MonoObject* wrapper = GetScriptingWrapper(found[size_t(i)]);
        if (GetScriptingArrayObject(array, i) != wrapper)
            SetScriptingArrayElementPtr(array, i, wrapper);
    }
    // No stale entries past the count: they would keep old wrappers alive.
    // Every fill leaves the entries past its count null, so the clearing
    // stops at the first null one instead of running over a long buffer.
    for (int i = count, n = GetScriptingArrayLength(array); i < n && GetScriptingArrayObject(array, i) != nullptr; ++i)
        SetScriptingArrayElementPtr(array, i, nullptr);
    found.clear();
    return count;
}
