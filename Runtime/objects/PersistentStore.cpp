#include "Runtime/objects/PersistentStore.h"

#include "Runtime/objects/Object.h"

#include <atomic>

namespace
{
// Loading threads read it, so the pointer is atomic; the store itself locks.
std::atomic<IPersistentStore*> s_PersistentStore{nullptr};
} // namespace

IPersistentStore* SetPersistentStore(IPersistentStore* store)
{
    return s_PersistentStore.exchange(store, std::memory_order_acq_rel);
}

IPersistentStore* GetPersistentStore()
{
    return s_PersistentStore.load(std::memory_order_acquire);
}

void IPersistentStore::GetObjectsOfLoadedFile(const char*, std::vector<StoredObjectInfo>&) {}

void IPersistentStore::ReserveLowInstanceIDs()
{
    Object::ReserveRuntimeInstanceIDs();
}
