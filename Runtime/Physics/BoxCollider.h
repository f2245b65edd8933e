#pragma once

#include "Runtime/Physics/Collider.h"

// A box of size m_Size around m_Center, in the local space of its Transform;
// the kit box takes the Transform's lossy scale into its half extents.
class BoxCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    BoxCollider(MemoryLabel label, ObjectCreationMode mode);
    ~BoxCollider() override;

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

    void SetSize(const Vector3f& size);
    void SetCenter(const Vector3f& centre);
    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    // The kit box's half extents: |scale x size| / 2 on each axis, with no lower bound.
    Vector3f GetGlobalExtents() const;

private:
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Size = Vector3f(0.0f, 0.0f, 0.0f);
};

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Align();
    // The size comes first in the stream, though the centre comes first in memory.
    transfer.Transfer(m_Size, "m_Size", kColliderValueMetaFlags);
    transfer.Transfer(m_Center, "m_Center");
}
