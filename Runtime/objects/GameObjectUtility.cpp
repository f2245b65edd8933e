/*
 * Destroys objects at once: single components, whole game object hierarchies, or lists of instance
 * IDs. A hierarchy goes through fixed stages: deactivate the root, mark and count every object
 * reached, unlink the root from its parent, collect into a DestroyBatch, then delete the batch in
 * order. In each batch built here, components come before the game object that owns them. The
 * checked entry point refuses and logs requests that arrive at a bad moment, and otherwise picks
 * the path by class. The last hierarchy's counts stay in one shared record.
 */
#include "Runtime/objects/GameObjectUtility.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "Runtime/objects/Transform.h"

#include <cstring>
#include <string>

namespace
{
constexpr const char* kDestroyedMultipleTimes =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr const char* kCannotDestroyWhileActivating =
    "Cannot destroy GameObject while it is being activated or deactivated.";

// Main thread only.
DestroyBatchStatistics s_LastStatistics;

void LogError(const char* message, int32_t instanceID = 0)
{
    LogString(message, 0, __FILE__, __LINE__, kLogModeError, instanceID);
}

// Compares the pointer with the registry's answer and never dereferences it, so it can be asked
// after a callback that may have deleted the object. An ID that now names another object also
// counts as gone.
bool IsGone(int32_t instanceID, const Object* object)
{
    return Object::FindLoadedObject(instanceID) != object;
}

// Marks parents before children and adds one per component entry plus one for the game object. A
// root with two components and a child with one gives 3 + 2 = 5. The count only sizes the batch.
void BeginHierarchyDestruction(GameObject& gameObject, size_t& count)
{
    if (gameObject.IsActivating())
    {
        LogError(kCannotDestroyWhileActivating, gameObject.GetInstanceID());
        return;
    }
    gameObject.BeginDestruction();
    count += size_t(gameObject.GetComponentCount()) + 1;
    Transform* transform = gameObject.GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject != nullptr)
            BeginHierarchyDestruction(*childObject, count);
    }
}

// Children are collected before their parent, and an object's components before the object itself.
// For a root with components A and B and a child with C, the batch reads C, child, A, B, root.
void CollectHierarchyForDestruction(GameObject& gameObject, DestroyBatch& batch)
{
    Transform* transform = gameObject.GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject != nullptr)
            CollectHierarchyForDestruction(*childObject, batch);
    }
    if (gameObject.IsActivating())
    {
        if (transform != nullptr)
            transform->RemoveFromParent();
        LogError(kCannotDestroyWhileActivating, gameObject.GetInstanceID());
        return;
    }
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        AddToDestroyBatch(gameObject.GetComponentAtIndex(i), batch);
    AddToDestroyBatch(&gameObject, batch);
}
} // namespace

DestroyBatch AllocateDestroyBatch(size_t capacity)
{
    DestroyBatch batch;
    batch.capacity = capacity;
    if (capacity > 0)
    {
        batch.objects =
            static_cast<Object**>(MemAlloc(capacity * sizeof(Object*), kMemGarbageCollector, kDefaultMemoryAlignment));
        // Capacity must match the storage held: at 0, the batch counts as full and the next
        // addition tries to allocate again.
        if (batch.objects == nullptr)
            batch.capacity = 0;
    }
    return batch;
}

void AddToDestroyBatch(Object* object, DestroyBatch& batch)
{
    if (object == nullptr)
        return;
    // Growth doubles from 1 (1, 2, 4, 8), so the initial capacity is only a hint. It precedes the
    // persistence step: if the allocation fails, the batch and the object are both left as they
    // were.
    if (batch.count == batch.capacity)
    {
        const size_t grown = batch.capacity == 0 ? 1 : batch.capacity * 2;
        void* memory = MemAlloc(grown * sizeof(Object*), kMemGarbageCollector, kDefaultMemoryAlignment);
        if (memory == nullptr)
            return;
        if (batch.count > 0)
            std::memcpy(memory, batch.objects, batch.count * sizeof(Object*));
        if (batch.objects != nullptr)
            MemFree(batch.objects, kMemGarbageCollector);
        batch.objects = static_cast<Object**>(memory);
        batch.capacity = grown;
    }
    // The store is told to forget the ID while the object is still alive and marked persistent;
    // the flag is cleared after that.
    if (object->IsPersistent())
    {
        IPersistentStore* store = GetPersistentStore();
        if (store != nullptr)
            store->ForgetObject(object->GetInstanceID(), 1);
        object->SetIsPersistent(false);
    }
    batch.objects[batch.count++] = object;
}

// One registry lock spans all deletions and is released before the array is freed. The batch ends
// up empty, so it holds no pointer to freed memory and can be filled again.
void DeleteDestroyBatch(DestroyBatch& batch)
{
    {
        ObjectRegistryLock lock;
        for (size_t i = 0; i < batch.count; ++i)
            if (batch.objects[i] != nullptr)
                Object::DeleteObject(batch.objects[i]);
    }
    if (batch.objects != nullptr)
        MemFree(batch.objects, kMemGarbageCollector);
    batch = DestroyBatch();
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    gameObject.Deactivate(kWillDestroyGameObjectDeactivate);
    size_t count = 0;
    BeginHierarchyDestruction(gameObject, count);
    Transform* transform = gameObject.GetTransform();
    if (transform != nullptr)
        transform->RemoveFromParent();
    DestroyBatch batch = AllocateDestroyBatch(count);
    CollectHierarchyForDestruction(gameObject, batch);
    // Recorded before the deletion, which resets batch.count to 0.
    s_LastStatistics.counted = count;
    s_LastStatistics.deleted = batch.count;
    DeleteDestroyBatch(batch);
}

// The reference is to the shared record, which the next hierarchy destruction overwrites;
// DestroyObjectsBatch leaves it alone.
const DestroyBatchStatistics& GetLastDestroyBatchStatistics()
{
    return s_LastStatistics;
}

void DestroyObjectsBatch(const int32_t* instanceIDs, size_t count)
{
    // The IDs come in any order (the registry's, for unused objects), but a
    // component's teardown may reach its game object: game objects go last,
    // as a hierarchy's destruction deletes them.
    DestroyBatch batch = AllocateDestroyBatch(count);
    // The first pass takes everything but game objects, the second only game objects. IDs with no
    // loaded object are skipped, and repeats are not filtered, so each ID must appear once. If the
    // allocation failed, capacity is 0 and nothing is deleted.
    for (const bool gameObjects : {false, true})
        for (size_t i = 0; i < count && batch.count < batch.capacity; ++i)
        {
            Object* object = Object::FindLoadedObject(instanceIDs[i]);
            if (object != nullptr && (object->GetCachedClassID() == GameObject::kClassID) == gameObjects)
                batch.objects[batch.count++] = object;
        }
    DeleteDestroyBatch(batch);
}

void DestroyObjectWithChecks(Object* object, bool skipDependencyCheck)
{
    if (object == nullptr)
        return;
    const int classID = object->GetCachedClassID();
    // Read up front, because the callbacks below may delete the object and IsGone then needs the
    // ID without touching it.
    const int32_t instanceID = object->GetInstanceID();

    if (Object::IsDerivedFromClassID(classID, Component::kClassID))
    {
        Component* component = static_cast<Component*>(object);
        const ScriptingHooks& hooks = GetScriptingHooks();
        if (hooks.isBehaviourDestroying != nullptr && hooks.isBehaviourDestroying(component))
        {
            LogError(kDestroyedMultipleTimes);
            return;
        }
        GameObject* gameObject = component->GetGameObject();
        // With no game object there is no component list to leave and no activity to end, so only
        // the teardown call and the deletion remain.
        if (gameObject == nullptr)
        {
            component->BeforeComponentDestroyed();
            if (!IsGone(instanceID, component))
                DeleteObjectImmediate(component);
            return;
        }
        if (IsImmediateDestroyForbidden())
        {
            LogError("Destroying components immediately is not permitted during physics trigger/contact, animation "
                     "event callbacks or OnValidate. You must use Destroy instead.",
                     instanceID);
            return;
        }
        if (gameObject->IsDestroying())
        {
            LogError(kDestroyedMultipleTimes);
            return;
        }
        if (gameObject->IsActivating())
        {
            LogError("Cannot destroy Component while GameObject is being activated or deactivated.",
                     gameObject->GetInstanceID());
            return;
        }
        // CanRemoveComponent fills the text with the reason for a refusal, which is logged against
        // the component.
        if (!skipDependencyCheck)
        {
            std::string text;
            if (!CanRemoveComponent(*component, text))
            {
                LogError(text.c_str(), instanceID);
                return;
            }
        }
        if (gameObject->IsActive())
        {
            // Deactivation and the teardown call below can each end with the component already
            // deleted, so each is followed by an IsGone test before the pointer is used again.
            component->Deactivate(kWillDestroySingleComponentDeactivate);
            if (IsGone(instanceID, component))
                return;
        }
        component->BeforeComponentDestroyed();
        if (IsGone(instanceID, component))
            return;
        // Looked up only now, since the calls above may have shifted the entries. The entry goes
        // before the component does, so the list never names a deleted one; a missing entry is
        // logged and the deletion still happens.
        const int index = gameObject->GetComponentIndex(component);
        if (index == -1)
            LogError("Component Removing internal failure");
        else
            gameObject->RemoveComponentAtIndex(index);
        DeleteObjectImmediate(component);
        return;
    }

    if (Object::IsDerivedFromClassID(classID, GameObject::kClassID))
    {
        GameObject* gameObject = static_cast<GameObject*>(object);
        if (IsImmediateDestroyForbidden())
        {
            LogError("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                     "event callbacks or OnValidate. You must use Destroy instead.",
                     instanceID);
            return;
        }
        if (gameObject->IsDestroying())
        {
            LogError(kDestroyedMultipleTimes);
            return;
        }
        Transform* transform = gameObject->GetTransform();
        Transform* father = transform != nullptr ? transform->GetParent() : nullptr;
        GameObject* fatherObject = father != nullptr ? father->GetGameObject() : nullptr;
        // The direct parent counts too, because the destruction unlinks this object from that
        // parent's children.
        if (gameObject->IsActivating() || (fatherObject != nullptr && fatherObject->IsActivating()))
        {
            LogError(kCannotDestroyWhileActivating, instanceID);
            return;
        }
        DestroyGameObjectHierarchy(*gameObject);
        return;
    }

    if (Object::IsDerivedFromClassID(classID, kAssetBundleClassID))
    {
        LogError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset "
                 "bundle.",
                 instanceID);
        return;
    }
    DeleteObjectImmediate(object);
}
