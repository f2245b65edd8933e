#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>

class Rigidbody;
class Transform;

// What the colliders ask of the game object's renderers, which live above
// physics: the player fills it. Null entries answer that there is no mesh.
struct ColliderMeshHooks
{
    // The local box of the game object's mesh (its skinned mesh relative to
    // the root bone, else its mesh filter's); false when it has none.
    bool (*localMeshBounds)(GameObject& gameObject, Vector3f& centre, Vector3f& extents) = nullptr;
    // The instance ID of the game object's mesh filter's shared mesh; 0 without one.
    int (*meshFilterMesh)(GameObject& gameObject) = nullptr;
};
// The colliders' link to it (ServiceLink.h), made by the player's physics module.
using ColliderMeshLink = ServiceLink<ColliderMeshHooks>;

inline const ColliderMeshHooks& GetColliderMeshHooks()
{
    return ColliderMeshLink::Current();
}
// True and the box of the game object's mesh; false and a zero box without one.
bool CalculateLocalAABB(GameObject& gameObject, Vector3f& centre, Vector3f& extents);

// The change masks a collider passes to its own TransformChanged.
constexpr int kColliderChangedItself = int(0x80000000u);
constexpr int kColliderCentreChanged = int(0x80000003u);

// The base of every 3D collider: at most one kit shape, kept on the actor of
// the nearest active Rigidbody on its game object or an ancestor, or else on
// a static actor of its own. The shape's user data is the collider; the
// body is always read back through the shape's actor, never kept. Main
// thread only.
class Collider : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Collider, Component, 56, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Collider(MemoryLabel label, ObjectCreationMode mode);
    ~Collider() override;

    // Registers the layer, re-creation and Transform-change handlers.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void HandledMessagesChanged(uint32_t mask) override;
    void Deactivate(int operation) override;

    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    // Centre and half extents of the world box around the shape.
    virtual void GetBounds(Vector3f& centre, Vector3f& extents);
    virtual void Create(Rigidbody* ignoreRigidbody) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void ReCreate();
    virtual bool GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform, Vector3f& position,
                                       Quaternionf& rotation);
    virtual void TransformChanged(int flags);
    virtual void FetchPoseFromTransform();
    virtual KitCCDSkeleton* CreateCCDSkeleton(float fraction)
    {
        (void)fraction;
        return nullptr;
    }

    bool GetEnabled() const { return m_Enabled; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    // The body whose actor carries the shape; null without a shape or on a static actor.
    Rigidbody* GetRigidbody() const;
    // Creates the shape first when there is none and the collider is active.
    KitShape* GetShape();
    KitShape* GetShapeIfExists() const { return m_Shape; }
    bool IsActiveAndEnabled();
    void RecreateIfActive(Rigidbody* ignoreRigidbody);
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignoreRigidbody);
    void FinalizeCreate(KitShapeDesc& desc, bool withMaterial, Rigidbody* ignoreRigidbody);
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    int GetMaterialIndex() const;
    void UpdateBodyMass();
    void RebuildCCDSkeleton();
    // The shape at the Transform's point localOffset, turned by the
    // Transform's rotation and then by localTurn.
    void SetShapeWorldPose(const Vector3f& localOffset, const Quaternionf& localTurn = Quaternionf::identity());
    bool GetRelativeToBodyPoseWithOffset(Transform& colliderTransform, Transform& bodyTransform,
                                         const Vector3f& localOffset, Vector3f& position, Quaternionf& rotation);
    // The part of TransformChanged every primitive kind shares after the
    // base's body check; a kind that adds no mass leaves the body's alone.
    void ApplyTransformChange(int flags, bool addsMass = true);

    // The group of a static actor whose game object handles the messages of the mask.
    static int StaticActorGroup(uint32_t mask);
    // A kit shape descriptor on the kit's defaults.
    static KitShapeDesc DefaultShapeDesc(int type);

protected:
    PPtr<PhysicMaterial> m_Material;
    KitShape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

constexpr int kColliderValueMetaFlags = 0x800;
constexpr int kColliderEnabledMetaFlags = 0x101;

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", kColliderValueMetaFlags);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kColliderValueMetaFlags);
    transfer.Transfer(m_Enabled, "m_Enabled", kColliderEnabledMetaFlags);
    transfer.Align();
}
