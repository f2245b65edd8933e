#pragma once

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Rendering/BaseRenderer.h"

#include <cstddef>
#include <cstdint>

// A renderer without a component that draws for one frame: its transform
// cache is filled once by Initialize and never goes dirty.
class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    // A layer of 32 or more becomes 0.
    void Initialize(const Matrix4x4f& matrix, const AABB& localAABB, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return m_Material; }
    // 1 << layer; 0 for a layer of 32 or more.
    uint32_t GetLayerMask() const { return m_Layer < 32 ? (1u << m_Layer) : 0u; }

    // The renderer's own copy of a property block; custom properties point
    // here afterwards and the hash is recomputed.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // For a renderer kept from frame to frame (a terrain's near trees):
    // this frame's layer (one outside 0..31 becomes 0) and shadow flags.
    void SetFrameState(int layer, bool castShadows, bool receiveShadows)
    {
        m_Layer = layer >= 0 && layer < 32 ? layer : 0;
        m_CastShadows = castShadows;
        m_ReceiveShadows = receiveShadows;
    }

protected:
    // Hands the custom property block, if any, to the device before a draw.
    void PassCustomPropertiesToDevice() const;

    PPtr<Material> m_Material;
    MaterialPropertyBlock m_OwnProperties{kMemDynamicArray};
    int m_Layer = 0;
};

// Draws one submesh of a mesh. It links itself into the mesh's user list, so
// a mesh destroyed first leaves it drawing nothing. Allocated from the
// "MeshIntermediateRenderer" pool.
class MeshIntermediateRenderer final : public IntermediateRenderer, public MeshIntermediateUser
{
public:
    MeshIntermediateRenderer() = default;
    ~MeshIntermediateRenderer() override;

    // A submesh index that is negative or past the mesh's submeshes becomes 0.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localAABB, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows, int subMeshIndex);

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void OnMeshDestroyed() override;

    Mesh* GetMesh() const { return m_Mesh; }
    int GetSubMeshIndex() const { return m_SubMeshIndex; }

    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

// The pools of the mesh and sprite intermediate renderers: made on first use
// (or here, at start-up) and destroyed at shut-down, when no renderer from
// them may be left.
void InitializeIntermediateRendererPools();
void CleanupIntermediateRendererPools();

// One entry of an intermediate renderer list, laid out as the culling scene's
// nodes are.
struct IntermediateRendererNode
{
    BaseRenderer* renderer;
    int32_t layer;
    int32_t sceneData;
    uint32_t reserved[2];
    // Would ask for "OnWillRenderObject"; intermediate renderers never do.
    uint8_t needsRenderCallback;
    uint8_t boundsDirty;
    uint8_t padding[2];
};

// The intermediate renderers of a camera or of the scene, with their world
// boxes in a parallel array. The list owns its renderers.
class IntermediateRendererList
{
public:
    IntermediateRendererList() = default;
    ~IntermediateRendererList() { Clear(0); }
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    void Add(BaseRenderer* renderer, int layer);
    // Destroys the renderers from keepCount on.
    void Clear(size_t keepCount);

    size_t GetCount() const { return m_Nodes.size(); }
    const dynamic_array<IntermediateRendererNode>& GetNodes() const { return m_Nodes; }
    const dynamic_array<AABB>& GetBounds() const { return m_Bounds; }

private:
    dynamic_array<IntermediateRendererNode> m_Nodes{kMemDynamicArray};
    dynamic_array<AABB> m_Bounds{kMemDynamicArray};
};

// The scene's own list, cleared once a frame; it stands where the culling
// scene's global list goes once the culling scene exists in this tree.
IntermediateRendererList& GetGlobalIntermediateRenderers();

// Queues a draw of the mesh's submesh for this frame, into the given list
// (a camera's) or, when it is null, into the scene's global list. Without a
// mesh the renderer gets a zero box at the matrix's position.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material,
                                                      int layer, bool castShadows, bool receiveShadows,
                                                      int subMeshIndex, IntermediateRendererList* cameraList);
