#include "Runtime/objects/BehaviourManager.h"

#include "Runtime/objects/GameObject.h"

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& [order, lists] : m_Lists)
    {
        lists.active->UnlinkAll();
        lists.pending->UnlinkAll();
        delete lists.active;
        delete lists.pending;
    }
    m_Lists.clear();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    Lists& lists = m_Lists[executionOrder];
    if (lists.active == nullptr)
    {
        lists.active = new BehaviourList();
        lists.pending = new BehaviourList();
    }
    lists.pending->PushBack(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& [order, lists] : m_Lists)
        lists.active->SpliceBack(*lists.pending);
}

int BaseBehaviourManager::CountBehaviours(int executionOrder) const
{
    auto found = m_Lists.find(executionOrder);
    if (found == m_Lists.end())
        return 0;
    return found->second.active->Count() + found->second.pending->Count();
}

void BaseBehaviourManager::CommonUpdate(UpdateOperation operation)
{
    IntegrateLists();
    // Orders first used during the pass are inserted into the map, which keeps
    // the iterators of the other entries valid; their nodes wait in pending.
    for (auto& [order, lists] : m_Lists)
    {
        // Nodes still to be called this pass. A node removed before its turn
        // leaves this list and is not called; a node added during the pass goes
        // to pending and waits for the next pass.
        BehaviourList remaining;
        remaining.SpliceBack(*lists.active);
        while (BehaviourListNode* node = remaining.First())
        {
            lists.active->PushBack(*node);
            (node->GetOwner()->*operation)();
        }
    }
}

namespace
{
// Owned between Behaviour::CreateBehaviourManagers and DestroyBehaviourManagers;
// main thread only.
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

void Behaviour::CreateBehaviourManagers()
{
    if (s_BehaviourManager != nullptr)
        return;
    s_BehaviourManager = new BehaviourManager();
    s_FixedBehaviourManager = new FixedBehaviourManager();
    s_LateBehaviourManager = new LateBehaviourManager();
    s_UpdateManager = new UpdateManager();
}

void Behaviour::DestroyBehaviourManagers()
{
    delete s_BehaviourManager;
    delete s_FixedBehaviourManager;
    delete s_LateBehaviourManager;
    delete s_UpdateManager;
    s_BehaviourManager = nullptr;
    s_FixedBehaviourManager = nullptr;
    s_LateBehaviourManager = nullptr;
    s_UpdateManager = nullptr;
}

bool BehaviourManagersExist()
{
    return s_BehaviourManager != nullptr;
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *s_UpdateManager;
}
