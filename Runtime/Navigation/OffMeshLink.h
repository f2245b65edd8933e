#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshFormat.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/Transform.h"

// Joins two points of the navigation mesh that the walkable surface does
// not join. A baked link only labels, prices and switches its built-in
// connector; a dynamic one (no baked reference, or following its end
// transforms) adds a run-time connector between m_Start and m_End and
// rebuilds it when they move.
class OffMeshLink : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(OffMeshLink, Behaviour, 191, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The "Not Walkable" navigation layer: such a link never connects.
    static constexpr uint32_t kNotWalkableLayer = 1;

    OffMeshLink(MemoryLabel label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    static void InitializeClass() {}
    static void CleanupClass() {}
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override {}
    void AddToManager() override;
    void RemoveFromManager() override;

    void RemoveConnection(bool unregister);
    void CreateConnection();
    void Rebuild();
    bool HasMoved() const;
    // The manager's per-frame check while the game runs.
    void UpdatePositions();
    void ForgetConnection() { m_ConnectionRef = 0; }
    void MarkForRebuild();

    void SetManagerIndex(int index) { m_ManagerIndex = index; }
    int GetManagerIndex() const { return m_ManagerIndex; }
    dtPolyRef GetConnectionRef() const { return m_ConnectionRef; }
    bool NeedsUpdate() const { return m_NeedsUpdate; }

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    bool m_AutoUpdatePositions = false;
    dtPolyRef m_DtPolyRef = 0;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;

private:
    void Register();

    bool m_NeedsUpdate = false;
    dtPolyRef m_ConnectionRef = 0;
    int32_t m_ManagerIndex = -1;
};

template <class TransferFunction> void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_End, "m_End");
        return;
    }
    else
    {
        transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_End, "m_End");
        transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1);
        transfer.Transfer(m_CostOverride, "m_CostOverride");
        transfer.Align();
        transfer.Transfer(m_BiDirectional, "m_BiDirectional");
        transfer.Transfer(m_Activated, "m_Activated");
        transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
    }
}
