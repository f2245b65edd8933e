#pragma once

#include "Runtime/foundation/math/Vector3f.h"

class Component;
class Matrix4x4f;
class Mesh;

// A shape the physics module cooked from a mesh; opaque outside the module.
using PhysicsShapeHandle = void*;

// The 3D physics module's interface, as far as the engine's lower layers call
// it. The physics module implements it and registers itself; before that (and
// in a player without physics) GetIPhysics is null and every caller checks.
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // Shape kinds: the two forms the module cooks from a mesh.
    static constexpr int kShapeKind0 = 0;
    static constexpr int kShapeKind1 = 1;

    // Cooks a shape of the kind from the mesh under the transform.
    virtual PhysicsShapeHandle CookShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int options) = 0;
    // Cooks a shape for a mesh that has just been read on a loading thread.
    virtual PhysicsShapeHandle CookShapeForLoad(Mesh& mesh, int kind) = 0;
    // Cooks a replacement for the shape; the old one is released separately.
    virtual PhysicsShapeHandle RecookShape(int kind, PhysicsShapeHandle oldShape) = 0;
    virtual void ReleaseShapeKind0(PhysicsShapeHandle shape) = 0;
    virtual void ReleaseShapeKind1(PhysicsShapeHandle shape) = 0;
    // Releases a shape that a re-cook replaced.
    virtual void ReleaseReplacedShape(PhysicsShapeHandle oldShape) = 0;
    // Gives the capsule collider that height (m_Height) and rebuilds its shape
    // when it has one; an equal height changes nothing. A module without
    // capsule colliders keeps the default, which does nothing.
    virtual void SetCapsuleHeight(Component& capsuleCollider, float height)
    {
        (void)capsuleCollider;
        (void)height;
    }
    // Hands a skinned cloth its renderer's skinned vertices (stride bytes
    // each; normals and tangents null when the vertices have none); the cloth
    // writes its simulated vertices back into the same memory. A module
    // without cloth keeps the default, which does nothing.
    virtual void SetUpSkinnedBuffers(Component& cloth, void* positions, void* normals, void* tangents, int stride)
    {
        (void)cloth;
        (void)positions;
        (void)normals;
        (void)tangents;
        (void)stride;
    }
    // The world's gravity in world space; a module without a world keeps
    // the default, no gravity.
    virtual Vector3f GetGravity() const { return Vector3f(0, 0, 0); }
};

// Null until the physics module registers. The module registers at start-up
// and stays; the pointer is read on loading threads as well.
IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
