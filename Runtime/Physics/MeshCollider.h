#pragma once

#include "Runtime/Physics/Collider.h"
#include "Runtime/objects/UserList.h"

class Mesh;

// A collision shape made from a mesh: a kit triangle mesh, or with m_Convex
// its convex hull. An unscaled collider shares the mesh's own cooked kit mesh
// of the kind with every other such collider; a scaled one, or one whose mesh
// changed after its shared copies were cooked, cooks a private copy with the
// scale baked in and releases it with its shape. The collider is on the mesh's
// user list, so that a mesh that goes takes the shape with it.
class MeshCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    MeshCollider(MemoryLabel label, ObjectCreationMode mode);
    ~MeshCollider() override;

    // Registers the handler of the mesh's "OnDidModifyMeshDelete".
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override { Create(nullptr); }
    void Cleanup() override;
    // Onto another body with the same cooked mesh.
    void ReCreate() override;
    void TransformChanged(int flags) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Nothing when it names the mesh the shape was made from; else the shape
    // is made again while the game object is active.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // Stored only: the next Create, or AwakeAfterLoad, uses them.
    void SetConvex(bool convex) { m_Convex = convex; }
    bool GetConvex() const { return m_Convex; }
    void SetSmoothSphereCollisions(bool smooth) { m_SmoothSphereCollisions = smooth; }
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    bool UsesSharedCookedMesh() const { return m_UsesSharedCookedMesh; }
    // The instance ID of the mesh the current shape was made from; 0 for none.
    int GetCookedMeshID() const { return m_CookedMeshID; }
    // The shape's kit mesh (KitConvexMesh or KitTriangleMesh); null without a shape.
    void* GetShapeKitMesh() const;

private:
    // The kit mesh goes back to the kit unless the mesh shares it.
    void ReleaseCookedMesh(void* kitMesh, bool convex);
    void FinalizeMeshShape(void* kitMesh, bool convex, Rigidbody* ignoreRigidbody);

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_UsesSharedCookedMesh = false;
    PPtr<Mesh> m_Mesh;
    int m_CookedMeshID = 0;
    UserListNode m_MeshUser;
};

template <class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
        transfer.Transfer(m_Convex, "m_Convex");
        transfer.Align();
    }
    transfer.Transfer(m_Mesh, "m_Mesh");
}
