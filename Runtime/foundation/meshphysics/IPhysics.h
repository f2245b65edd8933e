#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

class Component;
class Matrix4x4f;
class Mesh;
class Object;

// A shape the physics module cooked from a mesh; opaque outside the module.
using PhysicsShapeHandle = void*;

// A body's pose and velocities, as networking hands them over.
struct RigidbodyState
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity();
    Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f angularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
};

// A grid of heights for the terrain's collider, as the terrain fills it:
// rows x columns samples of four bytes (a signed 16-bit height, then two
// bytes of material index and tessellation bit), sampleStride bytes apart.
struct PhysicsHeightFieldDesc
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    const void* samples = nullptr;
    uint32_t sampleStride = 4;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    uint32_t flags = 0;
};

// The 3D physics module's interface, as far as the engine's lower layers call
// it. The physics module implements it and registers itself; before that (and
// in a player without physics) GetIPhysics is null and every caller checks.
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // Shape kinds: the two forms the module cooks from a mesh, a triangle mesh
    // (kind 0) and a convex hull (kind 1).
    static constexpr int kShapeKind0 = 0;
    static constexpr int kShapeKind1 = 1;

    // The mesh's kit mesh of the kind cooked under the transform (options:
    // the transform's scale class, 0 for none).
    virtual PhysicsShapeHandle CookShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int options) = 0;
    // For a mesh that has just been read on a loading thread: the cooked
    // stream of the kind, made without touching the kit.
    virtual PhysicsShapeHandle CookShapeForLoad(Mesh& mesh, int kind) = 0;
    // The kit mesh of the kind from a stream CookShapeForLoad made; the stream
    // itself is released separately (ReleaseReplacedShape).
    virtual PhysicsShapeHandle RecookShape(int kind, PhysicsShapeHandle oldShape) = 0;
    virtual void ReleaseShapeKind0(PhysicsShapeHandle shape) = 0;
    virtual void ReleaseShapeKind1(PhysicsShapeHandle shape) = 0;
    // Deletes a cooked stream; null is ignored.
    virtual void ReleaseReplacedShape(PhysicsShapeHandle oldShape) = 0;

    // The module's other operations: a module without bodies, colliders or
    // height fields keeps these defaults, which do nothing or answer nothing.
    // A body's state: set through its moves (kinematic moves on a kinematic
    // body; a dynamic body is placed and skips one interpolation), and read.
    virtual void SetRigidbodyState(Component& rigidbody, const RigidbodyState& state)
    {
        (void)rigidbody;
        (void)state;
    }
    virtual void GetRigidbodyState(Component& rigidbody, RigidbodyState& state)
    {
        (void)rigidbody;
        state = RigidbodyState();
    }
    virtual Vector3f GetRigidbodyVelocity(Component& rigidbody)
    {
        (void)rigidbody;
        return Vector3f(0, 0, 0);
    }
    // The managed collision a script receives for a collision record; null
    // without scripts. The result is a managed object of the scripting runtime.
    virtual void* ConvertCollisionToScripting(const void* collisionRecord)
    {
        (void)collisionRecord;
        return nullptr;
    }
    // The instance ID of the collider's physic material, and of a mesh collider's mesh; 0 for none.
    virtual int GetColliderMaterial(Component& collider)
    {
        (void)collider;
        return 0;
    }
    virtual int GetMeshColliderMesh(Component& meshCollider)
    {
        (void)meshCollider;
        return 0;
    }
    // Cooks the mesh into a stream CookShapeForLoad made (kind 1 convex).
    virtual bool CookMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleClass, PhysicsShapeHandle stream)
    {
        (void)mesh;
        (void)kind;
        (void)transform;
        (void)scaleClass;
        (void)stream;
        return false;
    }
    // A kit height field from the descriptor, or null; and its release.
    virtual void* CreateKitHeightField(const PhysicsHeightFieldDesc& desc)
    {
        (void)desc;
        return nullptr;
    }
    virtual void ReleaseKitHeightField(void* heightField) { (void)heightField; }
    // The kit's material index of a physic material (0 for the default);
    // the terrain's height-field samples carry it.
    virtual int GetPhysicMaterialIndex(Object& material)
    {
        (void)material;
        return 0;
    }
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
