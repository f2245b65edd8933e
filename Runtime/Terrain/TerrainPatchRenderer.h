#pragma once

#include "Runtime/Terrain/PatchTree.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/PPtr.h"

#include <memory>
#include <vector>

class Camera;
class Material;
class TerrainData;
class VBO;

// Draws the heightmap of one terrain for one camera: each frame it chooses
// the patches (PatchTree), keeps their vertex buffers, and emits one
// QuadTreeNodeRenderer per drawn patch and material into the camera's
// intermediate renderers: near patches once per splat pass, in order, far
// ones once with the base-map material (SplatMaterialSet). Buffers of patches that stop being drawn go to a
// pool, last in first out, and only destruction and device loss delete them.
// The manager calls, per camera and frame, SelectLevelOfDetail on every
// terrain, then SetNeighbours, then EnforceNeighbourLevels, then Render.
// Main thread only.
class TerrainPatchRenderer
{
public:
    TerrainPatchRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~TerrainPatchRenderer();
    TerrainPatchRenderer(const TerrainPatchRenderer&) = delete;
    TerrainPatchRenderer& operator=(const TerrainPatchRenderer&) = delete;

    // The renderers (same camera) of the terrains adjoining at -x, +z, +x, -z; any may be null.
    void SetNeighbours(TerrainPatchRenderer* left, TerrainPatchRenderer* top, TerrainPatchRenderer* right,
                       TerrainPatchRenderer* bottom);

    // The distance at which one world unit of error covers pixelError pixels
    // of a view pixelHeight high (vertical field of view in degrees).
    static float ComputeLodFactor(float nearClip, float fieldOfViewDegrees, float pixelHeight, float pixelError);
    void SelectLevelOfDetail(const Camera& camera, int maxLod, float pixelError, float basemapDistance);
    void SelectLevelOfDetail(const Vector3f& cameraPosition, float lodFactor, int maxLod, float basemapDistance);
    void EnforceNeighbourLevels() { m_Patches.EnforceNeighbourLevels(); }

    // Moves the patches' buffers in and out of the pool from the last
    // frame's states to this one's, raises the refill flags and emits the
    // drawn patches' renderers into the camera's list (the scene's global
    // list without a camera).
    void Render(Camera* camera, int layer, bool castShadows, PPtr<Material> templateMaterial);

    // After the heightmap changed: drops the drawn patches' buffers into the
    // pool, re-reads scale and levels, rebuilds every patch and makes the
    // splat materials again.
    void ReloadAll();
    void ReloadPrecomputedError();
    // For a lost device: every buffer is deleted and every patch refills
    // when it is next drawn. Nothing is needed when the device comes back.
    void UnloadVertexBuffers();
    // The most recently pooled buffer, else a new one from the device.
    VBO* AcquireVertexBuffer();

    TerrainData* GetTerrainData() const;
    TerrainPatchRenderer* GetNeighbour(int direction) const { return m_Neighbours[direction]; }
    PatchTree& GetPatchTree() { return m_Patches; }
    const Vector3f& GetPosition() const { return m_Position; }
    const Vector3f& GetScale() const { return m_Scale; }
    int GetLevels() const { return m_Levels; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    size_t GetFreeVertexBufferCount() const { return m_FreeVertexBuffers.size(); }
    SplatMaterialSet& GetSplatMaterials() { return *m_SplatMaterials; }

private:
    void Build();
    void VisitRender(PatchTreeNode& patch);
    void ReleaseSubtree(PatchTreeNode& patch);
    void RefreshPatch(PatchTreeNode& patch);
    void ReturnToPool(PatchTreeNode& patch);
    void Draw(PatchTreeNode& patch);
    PatchTreeNode& Child(const PatchTreeNode& patch, int child);

    TerrainPatchRenderer* m_Neighbours[4] = {}; // by PatchTree::Direction
    Vector3f m_Scale = Vector3f(1.0f, 1.0f, 1.0f);
    PatchTree m_Patches;
    int m_Levels = 0;
    Vector3f m_Position;
    bool m_CastShadows = false;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    std::unique_ptr<SplatMaterialSet> m_SplatMaterials;
    // This frame's: the splat passes and the base-map material.
    std::vector<PPtr<Material>> m_PassMaterials;
    PPtr<Material> m_BasemapMaterial;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
    std::vector<VBO*> m_FreeVertexBuffers;
};
