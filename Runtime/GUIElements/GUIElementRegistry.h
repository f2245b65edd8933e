#pragma once

#include "Runtime/foundation/memory/PoolAllocator.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

// One queued change of the element set.
struct GUIElementChange
{
    UInt8 add = 0; // 1 add, 0 remove
    SInt32 instanceID = 0;
};

// Every GUI element of the process, by instance ID in ascending order, with
// the joins and leaves queued since the last GUI layer render. Enabling or
// disabling an element only queues; the set changes when a GUI layer renders,
// so hit tests see the set as the last render left it. Only the last queued
// change of an element is kept: applying the queue in order gives the same
// set, and the queue cannot grow while no camera draws a GUI layer. Main
// thread only; the registry exists from the GUI layer's class start to its
// cleanup.
class GUIElementRegistry
{
public:
    using ElementSet = std::set<SInt32, std::less<SInt32>, pool_allocator<SInt32>>;

    void QueueChange(bool add, SInt32 instanceID);
    // In queue order: an add inserts (nothing when present), a remove erases
    // (nothing when absent); the queue empties and keeps its storage.
    void ApplyPendingChanges();

    const ElementSet& GetElements() const { return m_Elements; }
    const std::vector<GUIElementChange>& GetPendingChanges() const { return m_Pending; }

private:
    ElementSet m_Elements;
    std::vector<GUIElementChange> m_Pending;
    // Where each queued element's change sits in m_Pending.
    std::unordered_map<SInt32, size_t> m_PendingIndex;
};

// Null before the GUI layer's class start and after its cleanup.
GUIElementRegistry* GetGUIElementRegistry();
void CreateGUIElementRegistry();
void DestroyGUIElementRegistry();
