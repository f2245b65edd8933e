#pragma once

#include "Runtime/objects/Behaviour.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Which of the managers' passes a pass is.
enum class BehaviourPass
{
    kUpdate,
    kFixedUpdate,
    kLateUpdate
};

// Makes the calls of a whole pass in one go somewhere else: the scripting layer
// calls the script behaviours of a pass from one managed loop, entering managed
// code once per pass rather than once per behaviour. Same order and rules as
// the manager's own loop: a node that leaves its list before its turn is not
// called, one that joins during the pass waits for the next.
class BehaviourPassRunner
{
public:
    virtual ~BehaviourPassRunner() = default;
    // Takes the pass's nodes in call order and gives each a pass cell
    // (BehaviourListNode::SetPassCell) that stays non-zero while the node stays
    // linked. False, with no cell given, when it cannot make these calls: the
    // manager then makes them itself.
    virtual bool Prepare(const std::vector<BehaviourListNode*>& nodes) = 0;
    // Calls the prepared nodes whose cells are still non-zero, in order.
    virtual void Run() = 0;
    // Its destructor takes the cells back from the nodes still linked (those
    // whose cells are non-zero); the others have let go of theirs.
};

using BehaviourPassRunnerFactory = std::unique_ptr<BehaviourPassRunner> (*)(BehaviourPass pass);

// Keeps the behaviours one update pass calls, by execution order (ascending),
// and calls them safely while the set changes under the pass.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    // Unlinks every node of every list so their owners see them as unlinked.
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    virtual void Update() = 0;

    // Links the node into the pending list of the order; it is called from the
    // next pass on. An already linked node moves.
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    // Unlinks the node; an unlinked node is left alone.
    void RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }

    // Moves every pending list, in its order, to the end of its active list.
    void IntegrateLists();

    // Linked nodes of the order, active and pending together.
    int CountBehaviours(int executionOrder) const;

    // Drops the pass runner (its snapshot with it); the next pass asks the
    // factory again.
    void ResetPassRunner();

protected:
    using UpdateOperation = void (Behaviour::*)();
    // One pass: pending lists joined, then every order in ascending order.
    void CommonUpdate(UpdateOperation operation, BehaviourPass pass);

private:
    struct Lists
    {
        BehaviourList* active = nullptr;
        BehaviourList* pending = nullptr;
    };
    // Whether a pending node joined.
    bool JoinPendingLists();
    // The pass through the runner; false when the manager must make the calls.
    bool RunThroughRunner(bool joined, BehaviourPass pass);

    // Both heads are made on the first use of an order and stay until the
    // manager goes.
    std::map<int32_t, Lists> m_Lists;

    std::unique_ptr<BehaviourPassRunner> m_Runner;
    BehaviourPassRunnerFactory m_RunnerFactory = nullptr;
    // The runner's snapshot of the active nodes holds while no node was removed
    // anywhere and none joined since it was taken.
    bool m_SnapshotTaken = false;
    bool m_SnapshotPrepared = false;
    uint32_t m_SnapshotRemovals = 0;
    bool m_InPass = false;
    std::vector<BehaviourListNode*> m_Snapshot;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::Update, BehaviourPass::kUpdate); }
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::FixedUpdate, BehaviourPass::kFixedUpdate); }
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::LateUpdate, BehaviourPass::kLateUpdate); }
};

// Calls Behaviour::Update as BehaviourManager does; no class of the object
// model joins it.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::Update, BehaviourPass::kUpdate); }
};

// The managers exist from Behaviour::CreateBehaviourManagers to
// Behaviour::DestroyBehaviourManagers; null outside that time.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
bool BehaviourManagersExist();

// Where the managers get their pass runners from (null: they make every call
// themselves). Setting it drops the runners of the managers that exist.
void SetBehaviourPassRunnerFactory(BehaviourPassRunnerFactory factory);
