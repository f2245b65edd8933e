#pragma once

#include "Runtime/Rendering/BatchInstance.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/UserList.h"

#include <cstddef>
#include <cstdint>

class Mesh;
struct ChannelAssigns;

// The renderer that draws the mesh its game object's mesh filter names. It
// is a user of that mesh, so the mesh's changes reach it as messages, and for
// a non-uniformly scaled transform it draws a hidden copy with the scale
// baked in. Main thread only.
class MeshRenderer final : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr uint8_t kMeshRendererType = 1;

    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    // Registers the transform and mesh message handlers, and RenderMultiple
    // as the batch routine of mesh renderers.
    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;
    void UpdateLocalAABB() override;
    // The renderer's, then the scaled copy goes (a batched renderer is never scaled).
    void SetSubsetIndex(int slot, int subset) override;

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    // The cached mesh's instance ID while the renderer draws part of a
    // combined mesh; 0 otherwise.
    uint32_t GetStaticBatchIndex() const override;
    uint32_t GetMeshIdentifier() const override;

    // Set by the filter.
    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Resolves the reference again; a change of mesh drops any static batch.
    void UpdateCachedMesh();
    // The mesh to draw: the cached mesh, or its scaled copy.
    Mesh* GetMeshUsed();
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The hidden scaled copy; null while there is none.
    Mesh* GetScaledMesh() const { return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : nullptr; }
    void FreeScaledMesh();

    // Draws a run of mesh renderers with one material pass: statically
    // batched runs from their combined mesh, small meshes as dynamic batches,
    // the rest one by one.
    static void RenderMultiple(const BatchInstance* instances, size_t count, const ChannelAssigns& channels);

    // Message handlers.
    void OnTransformChanged(int changeMask);
    void OnMeshBoundsChanged();
    void OnMeshDeleted();
    void OnMeshModified();

private:
    struct ScaledMesh
    {
        Matrix4x4f matrix;
        Mesh* mesh;
    };

    UserListNode m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_CheckScale = true;
    bool m_MeshChanged = false;
};

// Dynamic batching takes a mesh only when it is uncompressed, has indices
// and its vertexCount vertices carry at most 900 attributes of the mask's
// channels (and at most 300 vertices).
bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
