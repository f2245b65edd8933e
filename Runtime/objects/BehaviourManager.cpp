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
    m_Runner.reset();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    Lists& lists = m_Lists[executionOrder];
    if (lists.active == nullptr)
    {
        lists.active = new BehaviourList();
        lists.pending = new BehaviourList();
    }
    // Leaving the active list is a removal for the pass snapshots.
    node.RemoveFromList();
    lists.pending->PushBack(node);
}

bool BaseBehaviourManager::JoinPendingLists()
{
    bool joined = false;
    for (auto& [order, lists] : m_Lists)
    {
        joined = joined || !lists.pending->IsEmpty();
        lists.active->SpliceBack(*lists.pending);
    }
    return joined;
}

void BaseBehaviourManager::IntegrateLists()
{
    if (JoinPendingLists())
        m_SnapshotTaken = false;
}

int BaseBehaviourManager::CountBehaviours(int executionOrder) const
{
    auto found = m_Lists.find(executionOrder);
    if (found == m_Lists.end())
        return 0;
    return found->second.active->Count() + found->second.pending->Count();
}

void BaseBehaviourManager::ResetPassRunner()
{
    m_Runner.reset();
    m_RunnerFactory = nullptr;
    m_SnapshotTaken = false;
    m_SnapshotPrepared = false;
    m_Snapshot.clear();
}

namespace
{
BehaviourPassRunnerFactory s_PassRunnerFactory = nullptr;
} // namespace

bool BaseBehaviourManager::RunThroughRunner(bool joined, BehaviourPass pass)
{
    // A pass started from inside a pass makes its calls itself: the outer
    // pass's snapshot stays as it is.
    if (m_InPass)
        return false;
    if (m_RunnerFactory != s_PassRunnerFactory)
    {
        ResetPassRunner();
        m_RunnerFactory = s_PassRunnerFactory;
        if (m_RunnerFactory != nullptr)
            m_Runner = m_RunnerFactory(pass);
    }
    if (m_Runner == nullptr)
        return false;
    if (joined || !m_SnapshotTaken || m_SnapshotRemovals != BehaviourListNode::RemovalCount())
    {
        m_Snapshot.clear();
        for (auto& [order, lists] : m_Lists)
            for (BehaviourListNode* node = lists.active->First(); node != nullptr; node = lists.active->Next(*node))
                m_Snapshot.push_back(node);
        m_SnapshotPrepared = m_Runner->Prepare(m_Snapshot);
        m_SnapshotTaken = true;
        m_SnapshotRemovals = BehaviourListNode::RemovalCount();
    }
    if (!m_SnapshotPrepared)
        return false;
    m_InPass = true;
    m_Runner->Run();
    m_InPass = false;
    return true;
}

void BaseBehaviourManager::CommonUpdate(UpdateOperation operation, BehaviourPass pass)
{
    const bool joined = JoinPendingLists();
    if (RunThroughRunner(joined, pass))
        return;
    // Moving the nodes below clears their pass cells: a snapshot is taken anew.
    m_SnapshotTaken = false;
    // Orders first used during the pass are inserted into the map, which keeps
    // the iterators of the other entries valid; their nodes wait in pending.
    const bool outerPass = m_InPass;
    m_InPass = true;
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
    m_InPass = outerPass;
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

void SetBehaviourPassRunnerFactory(BehaviourPassRunnerFactory factory)
{
    s_PassRunnerFactory = factory;
    if (!BehaviourManagersExist())
        return;
    s_BehaviourManager->ResetPassRunner();
    s_FixedBehaviourManager->ResetPassRunner();
    s_LateBehaviourManager->ResetPassRunner();
    s_UpdateManager->ResetPassRunner();
}
