/*
 * Keeps callback lists whose heads belong to the callers, while the entries come from one pool
 * held by a single manager. Adding, removing and clearing therefore need the instance for its
 * pool, whereas searching and invoking only follow links and are static. The registration at the
 * end ties creation and clean-up to the runtime's own start-up and shutdown.
 */
#include "Runtime/objects/EventManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/MemoryPool.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include <new>

namespace
{
constexpr int kEventPoolBubbleSize = 4096;

EventManager* s_EventManager = nullptr;
} // namespace

EventManager::EventManager()
{
    void* memory = MemAlloc(sizeof(MemoryPool), kMemManager);
    m_Pool =
        new (memory) MemoryPool(false, "EventManager", int(sizeof(EventEntry)), kEventPoolBubbleSize, kMemPoolAlloc);
}

EventManager::~EventManager()
{
    // The pool was built by placement new, so its destructor is called by hand before the memory
    // goes back under the label it was allocated with.
    m_Pool->~MemoryPool();
    MemFree(m_Pool, kMemManager);
}

void EventManager::AddEvent(EventEntry*& head, EventCallback callback, void* userData)
{
    void* block = m_Pool->Allocate();
    if (block == nullptr)
        return;
    // The braces read the old head before the assignment replaces it. The same pair added twice
    // yields two entries, and RemoveEvent takes off one per call.
    head = new (block) EventEntry{userData, head, callback};
}

void EventManager::RemoveEvent(EventEntry*& head, EventCallback callback, void* userData)
{
    for (EventEntry** link = &head; *link != nullptr; link = &(*link)->next)
    {
        EventEntry* entry = *link;
        if (entry->callback == callback && entry->userData == userData)
        {
            *link = entry->next;
            m_Pool->Deallocate(entry);
            return;
        }
    }
}

bool EventManager::HasEvent(const EventEntry* head, EventCallback callback, void* userData)
{
    for (const EventEntry* entry = head; entry != nullptr; entry = entry->next)
    {
        if (entry->callback == callback && entry->userData == userData)
            return true;
    }
    return false;
}

void EventManager::InvokeEvent(EventEntry* head, Object* sender, int eventKind)
{
    EventEntry* entry = head;
    while (entry != nullptr)
    {
        EventEntry* next = entry->next;
        // An entry added by a callback goes in front of the head, so this walk does not reach it.
        entry->callback(entry->userData, sender, eventKind);
        entry = next;
    }
}

void EventManager::ClearEvents(EventEntry*& head)
{
    EventEntry* entry = head;
    while (entry != nullptr)
    {
        EventEntry* next = entry->next;
        m_Pool->Deallocate(entry);
        entry = next;
    }
    head = nullptr;
}

EventManager& GetEventManager()
{
    if (s_EventManager == nullptr)
        InitializeEventManager();
    return *s_EventManager;
}

void InitializeEventManager()
{
    if (s_EventManager == nullptr)
        s_EventManager = new EventManager();
}

void CleanupEventManager()
{
    delete s_EventManager;
    s_EventManager = nullptr;
}

namespace
{
RegisterRuntimeInitializeAndCleanup s_EventManagerInitialization(InitializeEventManager, CleanupEventManager, 0);
} // namespace
