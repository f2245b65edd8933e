#pragma once

#include <cstddef>
#include <cstdint>

class GameObject;
class Object;

// Objects deleted together under one acquisition of the registry lock.
struct DestroyBatch
{
    size_t capacity = 0;
    size_t count = 0;
    Object** objects = nullptr;
};

DestroyBatch AllocateDestroyBatch(size_t capacity);
// Grows the batch when it is full, so objects the counting pass did not see
// (components added by destruction callbacks) still find a slot.
void AddToDestroyBatch(Object* object, DestroyBatch& batch);
// Unregisters and deletes every non-null slot in order, then frees the array.
void DeleteDestroyBatch(DestroyBatch& batch);

// Immediate destruction with the refusals of the destroy rules; refusals are logged.
void DestroyObjectWithChecks(Object* object, bool skipDependencyCheck = false);
// A game object with all its descendants and components.
void DestroyGameObjectHierarchy(GameObject& gameObject);
// No callbacks; IDs without a live object are skipped.
void DestroyObjectsBatch(const int32_t* instanceIDs, size_t count);

// The bookkeeping of the last hierarchy destruction, for tests: the counted
// slots and the objects finally deleted.
struct DestroyBatchStatistics
{
    size_t counted = 0;
    size_t deleted = 0;
};
const DestroyBatchStatistics& GetLastDestroyBatchStatistics();
