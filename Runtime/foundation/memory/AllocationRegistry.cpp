// The registry of memory that the manager's allocators do not hand out (the
// graphics device's buffers and textures): an ordered map from key to entry,
// created on first use under the label NewDelete, its nodes allocated under the
// label MemoryProfiler, and guarded by one mutex.
#include "Runtime/foundation/memory/AllocationRegistry.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdio>
#include <functional>
#include <map>
#include <new>

namespace
{
constexpr int kDuplicateErrorLine = 1134;

template <class T>
class ProfilerNodeAllocator
{
public:
    using value_type = T;
    ProfilerNodeAllocator() = default;
    template <class U>
    ProfilerNodeAllocator(const ProfilerNodeAllocator<U>&)
    {
    }
    T* allocate(size_t count)
    {
        void* p = MemAlloc(count * sizeof(T), kMemMemoryProfiler, alignof(T) > 16 ? int(alignof(T)) : 16);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { MemFree(p, kMemMemoryProfiler); }
    template <class U>
    bool operator==(const ProfilerNodeAllocator<U>&) const
    {
        return true;
    }
};

using RegistryMap = std::map<const void*, RegisteredAllocation, std::less<const void*>,
                             ProfilerNodeAllocator<std::pair<const void* const, RegisteredAllocation>>>;

// Made on first use and never destroyed, so that registrations from static
// initializers and from threads outliving the shut-down find it.
Mutex& GetRegistryMutex()
{
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* const mutex = new (storage) Mutex();
    return *mutex;
}

// Guarded by the registry mutex.
RegistryMap* s_Registry = nullptr;

// Null only when the map cannot be had (the allocation was reported).
RegistryMap* GetRegistry()
{
    if (!s_Registry)
    {
        if (void* memory = MemAlloc(sizeof(RegistryMap), kMemNewDelete))
            s_Registry = new (memory) RegistryMap();
    }
    return s_Registry;
}

const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}
}

void RegisterAllocation(const void* key, size_t size, const void* owner, const char* file, int line)
{
    MutexLock lock(GetRegistryMutex());
    RegistryMap* registry = GetRegistry();
    if (!registry)
        return;
    auto found = registry->find(key);
    if (found != registry->end())
    {
        const RegisteredAllocation& entry = found->second;
        char message[1024];
        std::snprintf(message, sizeof(message),
                      "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", key,
                      TextOrEmpty(entry.file), entry.line, static_cast<int>(entry.size), TextOrEmpty(file), line,
                      static_cast<int>(size));
        LogString(message, 0, "", kDuplicateErrorLine, kLogModeError);
        return;
    }
    try
    {
        registry->emplace(key, RegisteredAllocation{size, owner ? owner : key, file, line});
    }
    catch (const std::bad_alloc&)
    {
        // The failed node allocation has been reported; the key stays unregistered.
    }
}

void UnregisterAllocation(const void* key)
{
    if (!key)
        return;
    MutexLock lock(GetRegistryMutex());
    if (RegistryMap* registry = GetRegistry())
        registry->erase(key);
}

bool FindRegisteredAllocation(const void* key, RegisteredAllocation& entry)
{
    MutexLock lock(GetRegistryMutex());
    RegistryMap* registry = GetRegistry();
    if (!registry)
        return false;
    auto found = registry->find(key);
    if (found == registry->end())
        return false;
    entry = found->second;
    return true;
}

size_t GetRegisteredAllocationCount()
{
    MutexLock lock(GetRegistryMutex());
    RegistryMap* registry = GetRegistry();
    return registry ? registry->size() : 0;
}
