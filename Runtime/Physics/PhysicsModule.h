#pragma once

#include "Runtime/foundation/meshphysics/IPhysics.h"

// The physics module as the engine's lower layers reach it: registered as
// the core's IPhysics from the physics manager's class set-up to its
// tear-down. Stateless: each operation forwards to the part that owns the
// work (the cooking, the bodies, the colliders, the kit).
class PhysicsModule final : public IPhysics
{
public:
    // The mesh side: kind 0 a triangle mesh, kind 1 a convex mesh.
    PhysicsShapeHandle CookShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int options) override;
    PhysicsShapeHandle CookShapeForLoad(Mesh& mesh, int kind) override;
    PhysicsShapeHandle RecookShape(int kind, PhysicsShapeHandle oldShape) override;
    void ReleaseShapeKind0(PhysicsShapeHandle shape) override;
    void ReleaseShapeKind1(PhysicsShapeHandle shape) override;
    void ReleaseReplacedShape(PhysicsShapeHandle oldShape) override;
    bool CookMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleClass,
                  PhysicsShapeHandle stream) override;

    void SetRigidbodyState(Component& rigidbody, const RigidbodyState& state) override;
    void GetRigidbodyState(Component& rigidbody, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(Component& rigidbody) override;
    // The physics manager's gravity; none while no manager exists.
    Vector3f GetGravity() const override;
    // The capsule collider's SetHeight.
    void SetCapsuleHeight(Component& capsuleCollider, float height) override;
    void* ConvertCollisionToScripting(const void* collisionRecord) override;
    int GetColliderMaterial(Component& collider) override;
    int GetMeshColliderMesh(Component& meshCollider) override;
    void* CreateKitHeightField(const PhysicsHeightFieldDesc& desc) override;
    void ReleaseKitHeightField(void* heightField) override;
    int GetPhysicMaterialIndex(Object& material) override;
    // The skinned cloth's SetUpSkinnedBuffers.
    void SetUpSkinnedBuffers(Component& cloth, void* positions, void* normals, void* tangents, int stride) override;
};
