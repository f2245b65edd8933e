#pragma once

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/SceneNode.h"
#include "Runtime/Terrain/TreeBatchNode.h"
#include "Runtime/Terrain/TreeImposterTexture.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <memory>
#include <vector>

class Camera;
class Light;
class Material;
class Mesh;
class MeshIntermediateRenderer;

// Draws the trees of one terrain for one camera. Near trees are their
// prototype meshes through persistent renderers, one per tree and material,
// which the camera's culling collects (CollectNearTreeRenderers); every frame
// each gets its tint, cut-off, scale, wind bend and the squash that fades it
// into its billboard. Trees beyond the mesh distance are billboards from the
// imposter: whole leaves of the partition as one mesh each, the trees of
// straddling leaves through one mesh a frame. It also publishes up to four
// lights for the tree shaders. Inactive (draws nothing) when no prototype
// has a material. Main thread only.
class TreeInstanceRenderer
{
public:
    static constexpr int kMaximumLeafSize = 500;

    // Looks the shader property names up; the terrain classes' start-up runs it.
    static void InitializePropertyNames();

    TreeInstanceRenderer(TreeStore& trees, const Vector3f& terrainPosition, int lightmapIndex);
    ~TreeInstanceRenderer();
    TreeInstanceRenderer(const TreeInstanceRenderer&) = delete;
    TreeInstanceRenderer& operator=(const TreeInstanceRenderer&) = delete;

    // The per-frame step for the camera being culled. The full-LOD count is
    // accepted and changes nothing.
    void RenderTrees(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                     float crossFadeLength, int maximumFullLODCount, int layer);
    // Appends this frame's near trees' renderers and their world boxes, in
    // tree order, to the camera's culling input.
    void CollectNearTreeRenderers(dynamic_array<SceneNode>& nodes, dynamic_array<AABB>& bounds) const;
    // After the trees changed: the partition and every tree renderer again.
    void RebuildTrees();

    bool IsActive() const { return m_Trees != nullptr; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }

    // The cross-fade of a tree at that horizontal distance: 1 at the mesh
    // distance and nearer, 0 at its end.
    static float ComputeFade(float meshDistance, float crossFadeLength, float distance);
    // The wind's bend (7 degrees a unit of horizontal force, scaled by k)
    // after the turbulence from the noise at the tree's place and time t.
    static Matrix4x4f ComputeBendMatrix(const Vector4f& wind, float k, const Vector3f& position, float t);

    // For tests and the culling hook.
    const TreeBatchNode* GetRoot() const { return m_Root.get(); }
    const TreeCullState& GetCullState() const { return m_Cull; }
    const TreeImposterTexture* GetImposter() const { return m_Imposter.get(); }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    Mesh* GetSingleBillboardMesh() const { return m_SingleBillboardMesh; }
    const std::vector<int>& GetSingleBillboards() const { return m_SingleBillboards; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    float GetMeshDistance() const { return m_MeshDistance; }
    size_t GetTreeRendererCount() const { return m_Renderers.size(); }
    // The renderers of one tree (none for a tree without a mesh or materials).
    std::vector<MeshIntermediateRenderer*> GetRenderersOf(int instance) const;
    const MaterialPropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }

private:
    struct InstanceRenderers
    {
        int first = -1;
        int count = 0;
    };

    void CreateRenderers(int instance);
    void DestroyRenderers();
    void SetBillboardCameraProperties(const Vector3f& cameraPosition);
    void PrepareNearTrees(const Vector3f& cameraForward, int layer);
    void QueueBillboardMesh(Mesh* mesh, Camera& camera, int layer);
    void ReplaceImposter();

    TreeStore* m_Trees = nullptr;
    Material* m_BillboardMaterial = nullptr;
    MaterialPropertyBlock m_BillboardProperties{kMemDynamicArray};
    MaterialPropertyBlock m_NearTreeProperties{kMemDynamicArray};
    std::unique_ptr<TreeBatchNode> m_Root;
    TreeCullState m_Cull;
    float m_CrossFadeLength = 0.0f;
    float m_MeshDistance = 0.0f;
    int m_LightmapIndex = -1;
    Mesh* m_SingleBillboardMesh = nullptr;
    std::vector<int> m_SingleBillboards;
    std::unique_ptr<TreeImposterTexture> m_Imposter;
    // The near-tree renderers (from the mesh intermediate renderers' pool),
    // their culling entries and world boxes, and each tree's range of them.
    std::vector<MeshIntermediateRenderer*> m_Renderers;
    dynamic_array<SceneNode> m_RendererNodes{kMemDynamicArray};
    dynamic_array<AABB> m_RendererBounds{kMemDynamicArray};
    std::vector<InstanceRenderers> m_InstanceRenderers;
};
