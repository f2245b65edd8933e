/*
 * Collects joining and leaving elements by instance ID and changes the element set only when
 * ApplyPendingChanges runs.
 */
#include "Runtime/GUIElements/GUIElementRegistry.h"

namespace
{
GUIElementRegistry* g_Registry = nullptr;
} // namespace

void GUIElementRegistry::QueueChange(bool add, SInt32 instanceID)
{
    // The size before the push is the index the new entry will get. A later change for the same ID
    // overwrites it in place, so add then remove leaves one remove.
    const auto [entry, inserted] = m_PendingIndex.emplace(instanceID, m_Pending.size());
    if (!inserted)
    {
        m_Pending[entry->second].add = add ? 1 : 0;
        return;
    }
    m_Pending.push_back(GUIElementChange{UInt8(add ? 1 : 0), instanceID});
}

void GUIElementRegistry::ApplyPendingChanges()
{
    for (const GUIElementChange& change : m_Pending)
    {
        if (change.add != 0)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
    // Cleared together with the list, as its indices point into it.
    m_PendingIndex.clear();
}

GUIElementRegistry* GetGUIElementRegistry()
{
    return g_Registry;
}

void CreateGUIElementRegistry()
{
    if (g_Registry == nullptr)
        g_Registry = new GUIElementRegistry;
}

void DestroyGUIElementRegistry()
{
    delete g_Registry;
    // Lets the getter report null and a later create start afresh.
    g_Registry = nullptr;
}
