/*
 * Translates the engine's untyped physics calls into calls on concrete types: handles become kit
 * meshes or cooked streams, and Component references become bodies and colliders. Most casts are
 * unchecked, so the caller must pass the right type. A PhysicsShapeHandle may stand for a
 * MemoryStream or for a kit mesh, and each has its own release method. Calls that need the kit SDK
 * or the manager fetch it each time and do nothing, or return null or zero, while there is none.
 */
#include "Runtime/Physics/PhysicsModule.h"

#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/CollisionScripting.h"
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMessages.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"

// The comparison becomes the convex flag: kShapeKind1 asks for a convex mesh, and any other value
// for a triangle mesh.
PhysicsShapeHandle PhysicsModule::CookShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int options)
{
    return CreateKitMesh(mesh, kind == kShapeKind1, transform, options);
}

PhysicsShapeHandle PhysicsModule::CookShapeForLoad(Mesh& mesh, int kind)
{
    return ::CookToNewStream(mesh, kind == kShapeKind1);
}

// Builds the kit mesh from an already cooked stream. The handle must be a MemoryStream, not a kit
// mesh; it is not deleted here, which is left to ReleaseReplacedShape.
PhysicsShapeHandle PhysicsModule::RecookShape(int kind, PhysicsShapeHandle oldShape)
{
    if (oldShape == nullptr)
        return nullptr;
    return CreateKitMeshFromStream(kind == kShapeKind1, *static_cast<MemoryStream*>(oldShape));
}

// The handle must be a triangle mesh, as the cast cannot check it; convex meshes go through
// ReleaseShapeKind1. Without an SDK or a shape nothing happens.
void PhysicsModule::ReleaseShapeKind0(PhysicsShapeHandle shape)
{
    if (KitSDK* sdk = PhysicsManager::GetSDK(); sdk != nullptr && shape != nullptr)
        sdk->ReleaseTriangleMesh(static_cast<KitTriangleMesh*>(shape));
}

void PhysicsModule::ReleaseShapeKind1(PhysicsShapeHandle shape)
{
    if (KitSDK* sdk = PhysicsManager::GetSDK(); sdk != nullptr && shape != nullptr)
        sdk->ReleaseConvexMesh(static_cast<KitConvexMesh*>(shape));
}

// Deletes a cooked stream, which is plain memory and needs no SDK; null is harmless. A kit mesh
// must not be passed here, since it belongs to the SDK.
void PhysicsModule::ReleaseReplacedShape(PhysicsShapeHandle oldShape)
{
    delete static_cast<MemoryStream*>(oldShape);
}

// Cooks into a stream the caller already owns, and answers false without cooking if there is none.
// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
bool PhysicsModule::CookMesh(Mesh& mesh, int kind, const Matrix4x4f& transform, int scaleClass,
                             PhysicsShapeHandle stream)
{
    return stream != nullptr &&
           ::CookMesh(mesh, kind == kShapeKind1, transform, scaleClass, *static_cast<MemoryStream*>(stream));
}

// The component must be a Rigidbody. The pose is set before the velocities, and the four values
// are those that GetRigidbodyState reads back.
void PhysicsModule::SetRigidbodyState(Component& rigidbody, const RigidbodyState& state)
{
    auto& body = static_cast<Rigidbody&>(rigidbody);
    body.SetPositionAndMove(state.position);
    body.SetRotationAndMove(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(Component& rigidbody, RigidbodyState& state)
{
    const auto& body = static_cast<const Rigidbody&>(rigidbody);
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Component& rigidbody)
{
    return static_cast<const Rigidbody&>(rigidbody).GetVelocity();
}

// Here the class is tested before the cast, so a component that is not a SkinnedCloth is ignored.
void PhysicsModule::SetUpSkinnedBuffers(Component& cloth, void* positions, void* normals, void* tangents, int stride)
{
    if (Object::IsDerivedFromClassID(cloth.GetClassID(), SkinnedCloth::kClassID))
        static_cast<SkinnedCloth&>(cloth).SetUpSkinnedBuffers(positions, normals, tangents, stride);
}

Vector3f PhysicsModule::GetGravity() const
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0, 0, 0);
}

void PhysicsModule::SetCapsuleHeight(Component& capsuleCollider, float height)
{
    static_cast<CapsuleCollider&>(capsuleCollider).SetHeight(height);
}

// Takes the pointer that a collision message carries as its data, so it must point to a
// CollisionRecord that is still alive.
void* PhysicsModule::ConvertCollisionToScripting(const void* collisionRecord)
{
    if (collisionRecord == nullptr)
        return nullptr;
    return ::ConvertCollisionToScripting(*static_cast<const CollisionRecord*>(collisionRecord));
}

// Materials and meshes are named to the lower layers by instance ID, so those layers need not know
// the physics types.
int PhysicsModule::GetColliderMaterial(Component& collider)
{
    return static_cast<const Collider&>(collider).GetMaterial().GetInstanceID();
}

int PhysicsModule::GetMeshColliderMesh(Component& meshCollider)
{
    return static_cast<const MeshCollider&>(meshCollider).GetSharedMesh().GetInstanceID();
}

// Copies the engine's description field by field into the kit's own. The result is null without an
// SDK; otherwise it goes back through ReleaseKitHeightField.
void* PhysicsModule::CreateKitHeightField(const PhysicsHeightFieldDesc& desc)
{
    KitSDK* sdk = PhysicsManager::GetSDK();
    if (sdk == nullptr)
        return nullptr;
    KitHeightFieldDesc kitDesc;
    kitDesc.rows = desc.rows;
    kitDesc.columns = desc.columns;
    kitDesc.samples = desc.samples;
    kitDesc.sampleStride = desc.sampleStride;
    kitDesc.verticalExtent = desc.verticalExtent;
    kitDesc.thickness = desc.thickness;
    kitDesc.convexEdgeThreshold = desc.convexEdgeThreshold;
    kitDesc.flags = desc.flags;
    return sdk->CreateHeightField(kitDesc);
}

void PhysicsModule::ReleaseKitHeightField(void* heightField)
{
    if (KitSDK* sdk = PhysicsManager::GetSDK(); sdk != nullptr && heightField != nullptr)
        sdk->ReleaseHeightField(static_cast<KitHeightField*>(heightField));
}

// Negative indices are folded into 0: -1 gives 0, while 3 stays 3.
int PhysicsModule::GetPhysicMaterialIndex(Object& material)
{
    const int index = static_cast<const PhysicMaterial&>(material).GetMaterialIndex();
    return index > 0 ? index : 0;
}
