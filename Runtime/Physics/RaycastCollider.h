#pragma once

#include "Runtime/Physics/Collider.h"

// A collider of one line segment along the Transform's local y: a kit capsule
// of almost no radius (0.05 as a trigger), m_Length long, set half its length
// below m_Center and turned a half turn about x. It adds no mass to its body.
class RaycastCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(RaycastCollider, Collider, 140, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kSolidRadius = 0.00001f;
    static constexpr float kTriggerRadius = 0.05f;

    RaycastCollider(MemoryLabel label, ObjectCreationMode mode);
    ~RaycastCollider() override;

    // Registers its own Transform-change handler.
    static void InitializeClass();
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

    void SetLength(float length);
    void SetCenter(const Vector3f& centre);
    float GetLength() const { return m_Length; }
    const Vector3f& GetCenter() const { return m_Center; }
    float GetScaledLength();
    // The segment's middle in the Transform's space: half its length below m_Center.
    Vector3f GetSegmentCentre() const;

private:
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    float m_Length = 0.0f;
};

template <class TransferFunction> void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", kColliderValueMetaFlags);
    transfer.Transfer(m_Length, "m_Length", kColliderValueMetaFlags);
}
