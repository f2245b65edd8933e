#pragma once

#include "Runtime/Physics/Collider.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/objects/PPtr.h"

#include <vector>

class TerrainData;

// The collider that makes a terrain solid: a kit height-field shape under
// the terrain asset's heightmap, placed at the game object's position (a
// terrain is never turned or scaled in physics), and, while the game runs,
// one static capsule actor for each tree whose prefab carries a capsule
// collider. The heightmap lists it, so a refresh of its height field
// re-creates it; "OnTerrainChanged" 256 (the asset goes) drops everything.
class TerrainCollider : public Collider, public HeightmapCollider
{
    NEXIL_DECLARE_OBJECT_CLASS(TerrainCollider, Collider, 154, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    TerrainCollider(MemoryLabel label, ObjectCreationMode mode);
    ~TerrainCollider() override;

    // Registers the "OnTerrainChanged" handler.
    static void InitializeClass();
    static void CleanupClass() {}

    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override {}
    void Cleanup() override;
    void TransformChanged(int flags) override;
    void FetchPoseFromTransform() override { UpdatePose(); }

    // The shape at the game object's world position, unturned.
    void UpdatePose();
    void CreateTreeColliders();
    void OnTerrainChanged(int flags);

    void RecreateForHeightmap() override;
    void ReleaseForHeightmap() override { Cleanup(); }

    void SetTerrainData(PPtr<TerrainData> terrainData) { m_TerrainData = terrainData; }
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    // The first shape of every tree actor this collider made.
    const std::vector<KitShape*>& GetTreeShapes() const { return m_TreeShapes; }
    // 1 / the terrain's size per axis, from the last successful create.
    const Vector3f& GetInverseSize() const { return m_InverseSize; }

    static constexpr const char* kTreeCollidersFailed =
        "Could not create tree colliders. Maybe there are more Trees then PhysX can handle?";

private:
    void ReleaseTreeActors();
    void Unlink();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    // The asset whose heightmap lists this collider; resolved again to unlist, so a gone asset is never touched.
    PPtr<TerrainData> m_LinkedTerrain;
    std::vector<KitShape*> m_TreeShapes;
    Vector3f m_InverseSize = Vector3f(1.0f, 1.0f, 1.0f);
};

template <class TransferFunction> void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}
