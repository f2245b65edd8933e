#pragma once

#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/Terrain/TreeInstanceRenderer.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Camera;
class GameObject;
class Heightmap;
class Object;
class TerrainData;

// What one camera draws of one terrain. The set is handed out to its camera
// each frame it culls the terrain and dropped after 100 frames unused.
struct TerrainCameraRenderers
{
    Camera* camera = nullptr;
    // Declared first: it goes last, after the tree and patch renderers.
    std::unique_ptr<DetailPatchRenderer> detailRenderer;
    std::unique_ptr<TerrainPatchRenderer> terrainRenderer;
    // Declared after the patch renderer: it goes first.
    std::unique_ptr<TreeInstanceRenderer> treeRenderer;
    uint32_t lastUsedFrame = 0;
};

// One terrain as the manager lists it: the native record of a terrain
// component, its asset, placement, drawing settings and the entries of the
// terrains adjoining it. The terrain component fills and owns it; every
// setting starts at zero until it does.
struct TerrainEntry
{
    PPtr<TerrainData> terrainData;
    Vector3f cachedPosition = Vector3f(0.0f, 0.0f, 0.0f);
    GameObject* gameObject = nullptr;
    float heightmapPixelError = 0.0f;
    int32_t heightmapMaximumLOD = 0;
    float basemapDistance = 0.0f;
    int32_t lightmapIndex = 0;
    float treeDistance = 0.0f;
    float treeBillboardDistance = 0.0f;
    float treeCrossFadeLength = 0.0f;
    int32_t treeMaximumFullLODCount = 0;
    float detailObjectDistance = 0.0f;
    float detailObjectDensity = 0.0f;
    bool castShadows = false;
    bool drawTreesAndDetails = false;
    bool detailRenderFlag = false;
    MaterialRef materialTemplate;
    TerrainEntry* leftNeighbour = nullptr;
    TerrainEntry* rightNeighbour = nullptr;
    TerrainEntry* bottomNeighbour = nullptr;
    TerrainEntry* topNeighbour = nullptr;
    // Bit 0 the heightmap, bit 1 trees, bit 2 details.
    uint32_t drawFlags = 0;
    uint32_t changedFlags = 0;
    std::vector<TerrainCameraRenderers> cameraRenderers;

    // Bit 0 of changedFlags reloads the heightmap's and the details'
    // renderers, bit 2 the patch errors (bits 0 and 1 the trees').
    enum ChangedFlags : uint32_t
    {
        kChangedHeightmap = 1,
        kChangedTreeInstances = 2,
        kChangedDelayedHeightmapUpdate = 4,
    };

    // The world position of the game object's Transform (zero without one).
    Vector3f GetPosition() const;
    bool IsSeenBy(const Camera& camera) const;
    // The camera's set, made on first request; null when the camera's
    // culling mask leaves out the terrain's layer or the data does not resolve.
    TerrainCameraRenderers* GetCameraRenderers(Camera& camera);
    // The patch renderer of the camera's existing set; never makes one.
    TerrainPatchRenderer* GetTerrainPatchRendererForCamera(const Camera& camera);
    // Drops the sets without a camera or unused for more than 100 frames.
    void CollectUnusedCameraRenderers();
    void ApplyChangedFlags();
    void ClearCameraRenderers();
    void SetLightmapIndex(int index);
};

// The terrain module's interface, as the core, the terrain collider and the
// navigation height query reach it (GetITerrainManager; null without the module).
class ITerrainManager
{
public:
    using TerrainList = std::list<TerrainEntry*>;

    virtual ~ITerrainManager() = default;
    // The heightmap's kit height field, made on first request; null without a physics module.
    virtual void* GetPhysicsHeightField(Heightmap& heightmap) = 0;
    virtual int GetPhysicsMaterialIndex(const Heightmap& heightmap) = 0;
    virtual Vector3f GetTerrainSize(const Heightmap& heightmap) = 0;
    // The world height of the terrain asset `object` placed at `terrainPosition`
    // under `worldPosition`; false for no terrain asset or a point off its
    // x-z rectangle (its edges count as on it). Any thread that may read the asset.
    virtual bool SampleHeight(const Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                              float& height) const = 0;
    virtual void SetLightmapIndexForAll(int index) = 0;
    // Lists the entry once (at the end) and makes it the current terrain.
    virtual void RegisterTerrain(TerrainEntry& entry) = 0;
    // Unlists it; the current terrain is cleared when it was this entry, listed or not.
    virtual void UnregisterTerrain(TerrainEntry& entry) = 0;
    virtual TerrainEntry* GetCurrentTerrain() = 0;
    virtual const TerrainList& GetRegisteredTerrains() const = 0;
    // Chooses and emits, for the camera being culled, the heightmap patches
    // of every active terrain on a layer of the mask (camera culling calls it).
    virtual void CullTerrainsForCamera(Camera& camera, uint32_t cullingMask) = 0;
    // Appends, for the camera being culled, the renderers of the trees drawn
    // as meshes this frame and their world boxes (camera culling calls it).
    virtual void CollectNearTreeRenderers(Camera& camera, dynamic_array<SceneNode>& nodes,
                                          dynamic_array<AABB>& bounds) = 0;
    // For a lost device: every set's patch renderer deletes its buffers.
    virtual void ReleaseTerrainBuffers() = 0;
    // Buffers come back as patches are drawn again.
    virtual void RestoreTerrainBuffers() = 0;
};

// The one implementation, made by the terrain data class's set-up.
class TerrainManager final : public ITerrainManager
{
public:
    void* GetPhysicsHeightField(Heightmap& heightmap) override;
    int GetPhysicsMaterialIndex(const Heightmap& heightmap) override;
    Vector3f GetTerrainSize(const Heightmap& heightmap) override;
    bool SampleHeight(const Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                      float& height) const override;
    void SetLightmapIndexForAll(int index) override;
    void RegisterTerrain(TerrainEntry& entry) override;
    void UnregisterTerrain(TerrainEntry& entry) override;
    TerrainEntry* GetCurrentTerrain() override { return m_ActiveTerrain; }
    const TerrainList& GetRegisteredTerrains() const override { return m_ActiveTerrains; }
    void CullTerrainsForCamera(Camera& camera, uint32_t cullingMask) override;
    void CollectNearTreeRenderers(Camera& camera, dynamic_array<SceneNode>& nodes,
                                  dynamic_array<AABB>& bounds) override;
    void ReleaseTerrainBuffers() override;
    void RestoreTerrainBuffers() override {}

    // The largest float: a terrain that draws only its heightmap never switches to the base map.
    static constexpr float kHeightmapOnlyBasemapDistance = 3.4028235e38f;

private:
    TerrainList m_ActiveTerrains;
    TerrainList m_CulledTerrains;
    TerrainEntry* m_ActiveTerrain = nullptr;
};
