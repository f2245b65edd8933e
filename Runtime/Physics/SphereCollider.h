/*
 * Declares a sphere collider that stores its radius and centre unscaled and derives the kit's
 * values from them when needed. The overrides answer the base's create, scale, pose and load
 * calls, and Transfer carries the two stored values.
 */
#pragma once

#include "Runtime/Physics/Collider.h"

// A sphere of m_Radius around m_Center; the kit radius takes the largest
// axis of the Transform's lossy scale and never goes below 0.00001.
class SphereCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    SphereCollider(MemoryLabel label, ObjectCreationMode mode);
    ~SphereCollider() override;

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

    // Both setters return early on an equal value; otherwise they store it and update the shape if
    // there is one.
    void SetRadius(float radius);
    void SetCenter(const Vector3f& centre);
    float GetRadius() const { return m_Radius; }
    const Vector3f& GetCenter() const { return m_Center; }
    float GetScaledRadius() const;

private:
    float m_Radius = 0.0f;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};

template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // A remap pass deals with object references, and neither field below holds one, so the base's
    // part is enough.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", kColliderValueMetaFlags);
    transfer.Transfer(m_Center, "m_Center");
}
