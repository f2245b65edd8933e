#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"

class GameObject;

// Where a carving obstacle's box comes from: the box of what its game object
// shows, in its own space (the renderers are above this library).
struct NavMeshObstacleHooks
{
    bool (*localBounds)(GameObject& gameObject, AABB& box) = nullptr;
};
// The obstacles' link to it (ServiceLink.h), made by the player at start-up.
using NavMeshObstacleLink = ServiceLink<NavMeshObstacleHooks>;

// Marks its game object as something crowd members avoid. While enabled and
// active it is registered with the navigation manager and takes part in one
// of two ways: as a crowd obstacle, an upright cylinder that follows its
// transform and, through "OnDidVelocityChange", its rigid body's velocity; or,
// with m_Carve, as a box the manager's carving cuts out of the mesh.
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
    // Carving: the box to cut (the transform, and the half size of the
    // object's local bounds or, without any, of the obstacle), remembered as
    // the place it was last carved at.
    void TakeCarveSnapshot(Matrix4x4f& transform, Vector3f& extents);
    // True when the obstacle moved, turned or grew beyond its threshold since
    // the last snapshot, or must be carved again anyway.
    bool NeedsRecarve() const;
    // Joins or leaves the carving as m_Carve says.
    void UpdateCarveRegistration();
    void SetCarvingHandle(int handle) { m_CarvingHandle = handle; }
    int GetCarvingHandle() const { return m_CarvingHandle; }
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

    // The change flags since the carve snapshot.
    enum : uint8_t
    {
        kMoved = 1,
        kRotated = 2,
        kRescaled = 4,
        kMustRecarve = 8
    };

    int32_t m_ManagerIndex = -1;
    int32_t m_CrowdHandle = -1;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
    Vector3f m_CarvePosition{0.0f, 0.0f, 0.0f};
    Quaternionf m_CarveRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3f m_CarveScale{0.0f, 0.0f, 0.0f};
    float m_CarveExtentLengthSquared = 0.0f;
    uint8_t m_ChangeFlags = kMustRecarve;
    int32_t m_CarvingHandle = -1;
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
