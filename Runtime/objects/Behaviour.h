#pragma once

#include "Runtime/objects/Component.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

#include <cstdint>

class Behaviour;

// One link of a behaviour into one manager list. A node is either unlinked
// (both links null) or in exactly one circular list; a class updated by several
// managers embeds one node per manager.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr) : m_Owner(owner) {}
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    Behaviour* GetOwner() const { return m_Owner; }

    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        Unlink();
        ++s_Removals;
    }

    // The cell of a pass snapshot that stands for this node (see
    // BaseBehaviourManager): set to 0 when the node leaves its list, so a pass
    // made from the snapshot skips it.
    void SetPassCell(int32_t* cell) { m_PassCell = cell; }
    // The cell given last, null once the node left its list.
    int32_t* GetPassCell() const { return m_PassCell; }
    // Grows on every RemoveFromList of a linked node: a snapshot of list members
    // taken at one count holds as long as the count is unchanged and nothing joined.
    static uint32_t RemovalCount() { return s_Removals; }
    // Counts as a removal: for an owner whose calls changed while it stayed linked.
    static void InvalidatePassSnapshots() { ++s_Removals; }

private:
    friend class BehaviourList;
    void Unlink()
    {
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
        if (m_PassCell != nullptr)
        {
            *m_PassCell = 0;
            m_PassCell = nullptr;
        }
    }

    BehaviourListNode* m_Previous = nullptr;
    BehaviourListNode* m_Next = nullptr;
    Behaviour* m_Owner;
    int32_t* m_PassCell = nullptr;
    // Main thread only, as the lists are.
    static inline uint32_t s_Removals = 0;
};

// A circular list through a head node that has no owner. The head of an empty
// list points at itself.
class BehaviourList
{
public:
    BehaviourList() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    ~BehaviourList() { UnlinkAll(); }
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    BehaviourListNode* First() const { return IsEmpty() ? nullptr : m_Head.m_Next; }
    // The node after a node of this list; null after the last.
    BehaviourListNode* Next(const BehaviourListNode& node) const
    {
        return node.m_Next == &m_Head ? nullptr : node.m_Next;
    }

    // Links the node at the end, unlinking it from wherever it was (a move,
    // which RemovalCount does not count; its pass cell is cleared all the same).
    void PushBack(BehaviourListNode& node)
    {
        if (node.m_Next != nullptr)
            node.Unlink();
        node.m_Previous = m_Head.m_Previous;
        node.m_Next = &m_Head;
        m_Head.m_Previous->m_Next = &node;
        m_Head.m_Previous = &node;
    }
    // Moves every node of other, in its order, to the end of this list.
    void SpliceBack(BehaviourList& other)
    {
        if (other.IsEmpty())
            return;
        BehaviourListNode* first = other.m_Head.m_Next;
        BehaviourListNode* last = other.m_Head.m_Previous;
        other.m_Head.m_Previous = other.m_Head.m_Next = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        last->m_Next = &m_Head;
        m_Head.m_Previous->m_Next = first;
        m_Head.m_Previous = last;
    }
    // Clears the links of every node so their owners see them as unlinked.
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Head.m_Next->RemoveFromList();
    }
    int Count() const
    {
        int count = 0;
        for (const BehaviourListNode* node = m_Head.m_Next; node != &m_Head; node = node->m_Next)
            ++count;
        return count;
    }

private:
    BehaviourListNode m_Head;
};

// A component that can be switched on and off and takes part in the per-frame
// update passes while it is enabled and its game object is active.
class Behaviour : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Behaviour, Component, 8, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Behaviour(MemoryLabel label, ObjectCreationMode mode);
    ~Behaviour() override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    // Each concrete class links its nodes into the managers it uses. Empty
    // here so classes without updates need not say so; the class stays
    // registered as abstract.
    virtual void AddToManager() {}
    virtual void RemoveFromManager() {}
    // What the render manager calls on the behaviours of its render-object list
    // once the cameras have drawn (script behaviours answer both): the pending
    // first Start, which may destroy the behaviour, then OnRenderObject.
    virtual void EnsureStarted() {}
    virtual void CallOnRenderObject() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;

    bool GetEnabled() const { return m_Enabled != 0; }
    // True while AddToManager has run and RemoveFromManager has not run since.
    bool IsAddedToManager() const { return m_IsAddedToManager != 0; }

    // The membership rule: AddToManager and RemoveFromManager always alternate.
    void UpdateEnabledState(bool active);

    // Creates and deletes the four managers (the class's initialize and
    // cleanup callbacks).
    static void CreateBehaviourManagers();
    static void DestroyBehaviourManagers();

private:
    bool IsGameObjectActive() const;

    UInt8 m_Enabled = 1;
    UInt8 m_IsAddedToManager = 0;
};

// Enters Behaviour's register, initialize (CreateBehaviourManagers) and
// cleanup (DestroyBehaviourManagers) callbacks.
void RegisterBehaviourClassCallbacks();

constexpr int kBehaviourEnabledMetaFlags = kHideInEditorMask | kTreatIntegerValueAsBoolean;

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Enabled, "m_Enabled", kBehaviourEnabledMetaFlags);
        transfer.Align();
    }
}
