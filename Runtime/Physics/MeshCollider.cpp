/*
 * Builds, rebuilds and releases the kit shape of a mesh. Create picks a shared or private kit mesh
 * and hands it to FinalizeMeshShape; Cleanup undoes both, and ReCreate changes the shape but keeps
 * the kit mesh. m_UsesSharedCookedMesh describes the kit mesh of the current shape and decides who
 * releases it, so it may change only after the old shape has been cleaned up. m_CookedMeshID
 * records the mesh last built from, which lets SetSharedMesh skip needless work.
 */
#include "Runtime/Physics/MeshCollider.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The cast relies on the callback being registered under MeshCollider's own class ID.
void OnMeshDeleted(Object* receiver, int, MessageData&)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}
} // namespace

MeshCollider::MeshCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode), m_MeshUser(this) {}

MeshCollider::~MeshCollider()
{
    // The base's destructor would release the shape but not a private kit mesh.
    Cleanup();
}

void MeshCollider::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &OnMeshDeleted, Mesh::kClassID);
}

void* MeshCollider::GetShapeKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    if (m_Shape->GetType() == kKitShapeConvex)
        return m_Shape->GetConvexMesh();
    return m_Shape->GetTriangleMesh();
}

void MeshCollider::ReleaseCookedMesh(void* kitMesh, bool convex)
{
    KitSDK* sdk = PhysicsManager::GetSDK();
    // A shared kit mesh belongs to the Mesh, and other colliders may still use it.
    if (m_UsesSharedCookedMesh || kitMesh == nullptr || sdk == nullptr)
        return;
    if (convex)
        sdk->ReleaseConvexMesh(static_cast<KitConvexMesh*>(kitMesh));
    else
        sdk->ReleaseTriangleMesh(static_cast<KitTriangleMesh*>(kitMesh));
}

void MeshCollider::FinalizeMeshShape(void* kitMesh, bool convex, Rigidbody* ignoreRigidbody)
{
    KitShapeDesc desc = DefaultShapeDesc(convex ? kKitShapeConvex : kKitShapeMesh);
    if (convex)
        desc.convexMesh = static_cast<KitConvexMesh*>(kitMesh);
    else
        desc.triangleMesh = static_cast<KitTriangleMesh*>(kitMesh);
    desc.meshFlags = m_SmoothSphereCollisions ? kKitMeshShapeSmoothSphereCollisions : 0u;
    FinalizeCreate(desc, true, ignoreRigidbody);
    // A shape the kit refused leaves a private mesh nobody would release.
    if (m_Shape == nullptr)
        ReleaseCookedMesh(kitMesh, convex);
}

void MeshCollider::Create(Rigidbody* ignoreRigidbody)
{
    // Must run before m_UsesSharedCookedMesh is set below: the old kit mesh is released or kept by
    // the old flag.
    Cleanup();
    Mesh* mesh = m_Mesh;
    GameObject* gameObject = GetGameObject();
    if (mesh == nullptr || gameObject == nullptr)
    {
        m_CookedMeshID = 0;
        return;
    }
    // Recorded before the checks that can still fail, so setting the same empty mesh again through
    // SetSharedMesh does nothing.
    m_CookedMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;

    Matrix4x4f scaleMatrix;
    const int scaleClass = gameObject->GetTransform()->GetWorldScaleMatrixFast(scaleMatrix);
    void* kitMesh = nullptr;
    // The shared copies hold the mesh unscaled and as it was when cooked, so a scale or a later
    // change of the mesh needs a private one.
    if (scaleClass != 0 || mesh->GetCollisionData().IsDirty())
    {
        m_UsesSharedCookedMesh = false;
        kitMesh = CreateKitMesh(*mesh, m_Convex, scaleMatrix, scaleClass);
    }
    else
    {
        m_UsesSharedCookedMesh = true;
        kitMesh = m_Convex ? mesh->GetCookedConvexMesh() : mesh->GetCookedTriangleMesh();
    }
    if (kitMesh == nullptr)
        return;
    m_MeshUser.SetTarget(&mesh->GetObjectUsers());
    FinalizeMeshShape(kitMesh, m_Convex, ignoreRigidbody);
}

void MeshCollider::Cleanup()
{
    // Cleared even without a shape, because Create links the user before it knows whether the kit
    // accepts the shape.
    m_MeshUser.Clear();
    if (m_Shape == nullptr)
        return;
    // The kind and the kit mesh are read from the shape, so both must be fetched before the base
    // releases it. The kit mesh goes last, when the shape no longer uses it.
    const bool convex = m_Shape->GetType() == kKitShapeConvex;
    void* kitMesh = GetShapeKitMesh();
    Collider::Cleanup();
    ReleaseCookedMesh(kitMesh, convex);
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    // Taken from the shape and not from m_Convex, which SetConvex may have changed since; the kit
    // mesh would then be cast to the wrong type.
    const bool convex = m_Shape->GetType() == kKitShapeConvex;
    void* kitMesh = GetShapeKitMesh();
    // The base releases the shape and keeps the kit mesh.
    Collider::Cleanup();
    FinalizeMeshShape(kitMesh, convex, nullptr);
}

void MeshCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    // An earlier Create may have ended without a shape, so a move of an active, enabled collider
    // tries again.
    if (m_Shape == nullptr)
    {
        if (IsActiveAndEnabled())
            Create(nullptr);
        return;
    }
    ApplyTransformChange(flags);
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Compared with the mesh the shape was made from, not with m_Mesh: AwakeAfterLoad passes
    // m_Mesh itself, which loading may already have replaced.
    if (mesh.GetInstanceID() == m_CookedMeshID)
        return;
    m_Mesh = mesh;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        Create(nullptr);
}

void MeshCollider::AwakeAfterLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        if (m_Convex != (m_Shape->GetType() == kKitShapeConvex))
            Create(nullptr);
        // Tested again because the Create above may have left no shape.
        if (m_Shape != nullptr &&
            ((m_Shape->GetMeshFlags() & kKitMeshShapeSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
            Create(nullptr);
        SetSharedMesh(m_Mesh);
    }
    Super::AwakeAfterLoad(awakeMode);
}

void MeshCollider::Reset()
{
    Super::Reset();
    GameObject* gameObject = GetGameObject();
    const ColliderMeshHooks& hooks = GetColliderMeshHooks();
    // The mesh filter's mesh is only a default: it is taken when no mesh is set and the hook is
    // installed, and an ID of 0 means the filter has none.
    if (gameObject != nullptr && m_Mesh.GetInstanceID() == 0 && hooks.meshFilterMesh != nullptr)
        if (const int filterMesh = hooks.meshFilterMesh(*gameObject))
            SetSharedMesh(PPtr<Mesh>(filterMesh));
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)
