#pragma once

#include "Runtime/objects/Behaviour.h"

#include <cstdint>
#include <map>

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

protected:
    using UpdateOperation = void (Behaviour::*)();
    // One pass: pending lists joined, then every order in ascending order.
    void CommonUpdate(UpdateOperation operation);

private:
    struct Lists
    {
        BehaviourList* active = nullptr;
        BehaviourList* pending = nullptr;
    };
    // Both heads are made on the first use of an order and stay until the
    // manager goes.
    std::map<int32_t, Lists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::Update); }
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::FixedUpdate); }
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::LateUpdate); }
};

// Calls Behaviour::Update as BehaviourManager does; no class of the object
// model joins it.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&Behaviour::Update); }
};

// The managers exist from Behaviour::CreateBehaviourManagers to
// Behaviour::DestroyBehaviourManagers; null outside that time.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
bool BehaviourManagersExist();
