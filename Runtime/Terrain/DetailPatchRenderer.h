#pragma once

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/PoolAllocator.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <functional>
#include <map>

class Camera;
class Material;
class Mesh;
class TerrainData;
struct Plane;

// One patch's mesh for one render mode, as a detail renderer keeps it.
struct DetailPatchRecord
{
    // Owned; null when the patch holds nothing of the mode.
    Mesh* mesh = nullptr;
    bool visible = false;
    bool empty = false;
    bool built = false;
    int32_t lastUsedFrame = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Draws the grass and detail meshes of one terrain for one camera. Each
// render it visits the patches around the camera, has the detail database
// build a patch's mesh for a render mode the first time it is visited, culls
// the meshes by distance and view frustum and queues one mesh draw per
// visible patch and mode into the camera's intermediate renderers, with the
// waving and camera-facing values the detail shaders read. Modes: 0 grass
// billboards, 1 vertex-lit meshes, 2 waving meshes. Main thread only.
class DetailPatchRenderer
{
public:
    static constexpr int kRenderModeCount = 3;
    static constexpr float kCutoff = 0.375f;

    // Looks the shader property names up; the terrain classes' start-up runs it.
    static void InitializePropertyNames();
    // The shader each render mode's material is made with.
    static const char* GetShaderName(int renderMode);

    DetailPatchRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~DetailPatchRenderer();
    DetailPatchRenderer(const DetailPatchRenderer&) = delete;
    DetailPatchRenderer& operator=(const DetailPatchRenderer&) = delete;

    // The per-frame step for the camera: density is clamped to 0..1. With
    // dropStalePatches only the patches within the distance's reach are
    // visited and the others' records dropped afterwards; without, every
    // patch is built on first render and kept.
    void Render(Camera& camera, float viewDistance, int layer, float density, bool dropStalePatches);
    // After the details changed: every record and its mesh goes.
    void ReloadAllDetails();
    // The record of patch (x, y) for the mode, its mesh built on first use.
    DetailPatchRecord& GetPatch(int x, int y, int renderMode, float density);

    // 255 stands for no lightmap (-1), as the renderers store it.
    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    int GetLightmapIndex() const { return m_LightmapIndex; }

    using PatchMap = std::map<int32_t, DetailPatchRecord, std::less<int32_t>,
                              pool_allocator<std::pair<const int32_t, DetailPatchRecord>>>;

    // For tests and the benchmark.
    TerrainData* GetTerrainData() const;
    Material* GetMaterial(int renderMode) const { return m_Materials[renderMode]; }
    const PatchMap& GetPatches(int renderMode) const { return m_Patches[renderMode]; }
    const Vector3f& GetTerrainSize() const { return m_TerrainSize; }
    int GetFrameCounter() const { return m_FrameCounter; }
    float GetWavePhase() const { return m_WavePhase; }
    // The values queued with mode k's draws in the last render.
    const MaterialPropertyBlock& GetProperties() const { return m_Properties; }

private:
    void ErasePatch(PatchMap& map, PatchMap::iterator record);
    void TestVisibility(DetailPatchRecord& record, const Vector3f& relativeCamera, float distanceSquared,
                        const Plane* frustum) const;

    Material* m_Materials[kRenderModeCount] = {};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize = Vector3f(0.0f, 0.0f, 0.0f);
    uint8_t m_LightmapIndex = 255;
    PatchMap m_Patches[kRenderModeCount];
    Vector3f m_Position;
    int32_t m_FrameCounter = 0;
    float m_WavePhase = 0.0f;
    MaterialPropertyBlock m_Properties{kMemDynamicArray};
};
