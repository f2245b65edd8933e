#pragma once

#include "Runtime/Physics/Collider.h"

// A capsule of m_Radius and m_Height (end to end) along the local axis
// m_Direction (0 X, 1 Y, 2 Z) around m_Center. The kit capsule lies along its
// own y: the pose turns it onto the chosen axis. Its height always scales with
// the Transform's y and its radius with the larger of x and z.
class CapsuleCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode);
    ~CapsuleCollider() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void ResetToCreationDefaults() override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform, Vector3f& position,
                               Quaternionf& rotation) override;
    void TransformChanged(int flags) override;
    void FetchPoseFromTransform() override;
    KitCCDSkeleton* CreateCCDSkeleton(float fraction) override;

    void SetRadius(float radius);
    void SetHeight(float height);
    void SetCenter(const Vector3f& centre);
    void SetDirection(int direction) { m_Direction = direction; }
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    // The kit radius (x) and the distance between the end spheres' centres (y).
    Vector3f GetGlobalExtents() const;
    // The world pose of the kit capsule.
    void GetWorldPose(Vector3f& position, Quaternionf& rotation) const;

private:
    float m_Radius = 0.0f;
    float m_Height = 0.0f;
    int m_Direction = 1;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};

template <class TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", kColliderValueMetaFlags);
    transfer.Transfer(m_Height, "m_Height", kColliderValueMetaFlags);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}
