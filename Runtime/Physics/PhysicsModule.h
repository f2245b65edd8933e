#pragma once

#include "Runtime/foundation/meshphysics/IPhysics.h"

// The physics module as the engine's lower layers reach it: registered as
// the core's IPhysics from the physics manager's class set-up to its
// tear-down. Stateless.
class PhysicsModule final : public IPhysics
{
public:
    // Mesh shapes: this build cooks none (there is no mesh collider to use
    // them), so every cook answers no shape and nothing is ever released.
    PhysicsShapeHandle CookShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int options) override;
    PhysicsShapeHandle CookShapeForLoad(Mesh& mesh, int kind) override;
    PhysicsShapeHandle RecookShape(int kind, PhysicsShapeHandle oldShape) override;
    void ReleaseShapeKind0(PhysicsShapeHandle shape) override { (void)shape; }
    void ReleaseShapeKind1(PhysicsShapeHandle shape) override { (void)shape; }
    void ReleaseReplacedShape(PhysicsShapeHandle oldShape) override { (void)oldShape; }

    // The capsule collider's SetHeight.
    void SetCapsuleHeight(Component& capsuleCollider, float height) override;
    // The physics manager's gravity; none while no manager exists.
    Vector3f GetGravity() const override;
};
