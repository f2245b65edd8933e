#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"

// Marks its game object as an upright cylinder that crowd members avoid and
// are pushed away from. While enabled and active it is registered with the
// navigation manager and holds one crowd obstacle that follows its
// transform and, through "OnDidVelocityChange", its rigid body's velocity.
class NavMeshObstacle : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour, 208, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The supported-message bit that makes physics report velocities.
    static constexpr uint32_t kHandledMessages = 32;

    NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    static void InitializeClass();
    static void CleanupClass() {}
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t ListHandledMessages() override { return kHandledMessages; }
    void AddToManager() override;
    void RemoveFromManager() override;

    // Called by the navigation manager.
    void OnNavMeshAdded();
    void OnNavMeshCleanup();
    void SetManagerIndex(int index) { m_ManagerIndex = index; }
    int GetManagerIndex() const { return m_ManagerIndex; }

    void SetRadius(float radius);
    void SetHeight(float height);
    void OnTransformChanged(int mask);
    void OnDidVelocityChange(const Vector3f& velocity);

    bool IsInCrowd() const { return m_CrowdHandle != -1; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // The crowd's radius and height: the serialized ones under the transform's lossy scale.
    float ScaledRadius() const;
    float ScaledHeight() const;

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_MoveThreshold = 0.0f;
    bool m_Carve = false;

private:
    void AddToCrowd();
    void RemoveFromCrowd();
    void PushPositionAndSize();
    Vector3f LossyScale() const;

    int32_t m_ManagerIndex = -1;
    int32_t m_CrowdHandle = -1;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
};

template <class TransferFunction> void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}
