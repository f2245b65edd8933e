#pragma once

#include "Runtime/Navigation/PathFinding/Crowd.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"

// Lets its game object walk on the navigation mesh. While enabled and active
// it is registered with the navigation manager and holds one crowd member;
// each frame after the crowd step the manager has it decide about stopping
// and replanning, then copy the member's position and heading to the
// transform. Moving the transform any other way teleports the member.
class NavMeshAgent : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour, 195, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // State flag bits.
    static constexpr uint8_t kSyncPosition = 1;
    static constexpr uint8_t kSyncRotation = 2;
    static constexpr uint8_t kWithinStoppingDistance = 4;
    static constexpr uint8_t kHalted = 8;
    static constexpr uint8_t kHaltedFrozen = 16;
    static constexpr uint8_t kHasDestination = 32;

    NavMeshAgent(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    static void InitializeClass();
    static void CleanupClass() {}
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Called by the navigation manager.
    void OnNavMeshAdded();
    void OnNavMeshCleanup();
    void UpdateState();
    void UpdateTransform(float deltaTime);
    void SetManagerIndex(int index) { m_ManagerIndex = index; }
    int GetManagerIndex() const { return m_ManagerIndex; }
    dtPolyRef GetCurrentPolyRef() const;
    void SetCurrentPolyRef(dtPolyRef ref);

    bool SetDestination(const Vector3f& destination);
    float GetRemainingDistance();
    void SetBaseOffset(float offset);
    void SetSyncPosition(bool on);
    void PushParameters();
    void OnTransformChanged(int mask);

    bool IsInCrowd() const { return m_CrowdHandle != -1; }
    bool IsTraversingLink() const;
    bool IsPathOutdated() const;
    bool HasActivePath() const;
    bool IsCorridorValid() const;
    bool IsCorridorPartial() const;
    dtCrowdMemberParams BuildCrowdParams() const;

    int GetCrowdHandle() const { return m_CrowdHandle; }
    uint8_t GetStateFlags() const { return m_StateFlags; }
    const Vector3f& GetDestinationOnMesh() const { return m_DestinationOnMesh; }
    float GetCurrentYaw() const { return m_CurrentYaw; }

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    int32_t m_ObstacleAvoidanceType = 4;
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int32_t avoidancePriority = 50;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;

private:
    void AddToCrowd();
    void ResnapToNavMesh();
    void UpdateRotation(float deltaTime);
    Vector3f FeetPoint() const;
    dtAgentCrowd* Crowd() const;

    Vector3f m_DestinationOnMesh;
    Vector3f m_RequestedDestination;
    // Radians about +y; +inf: read it from the transform before the next turn.
    float m_CurrentYaw;
    int32_t m_CrowdHandle = -1;
    int32_t m_ManagerIndex = -1;
    // -1: none.
    int64_t m_TargetPolygon = -1;
    uint8_t m_StateFlags = kSyncPosition | kSyncRotation;
};

template <class TransferFunction> void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(avoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}
