#pragma once

#include "Runtime/Rendering/IntermediateRenderer.h"

#include <cstddef>

class Camera;
class TerrainPatchRenderer;
struct PatchTreeNode;

// The renderer of one terrain patch and one material for one frame. It owns
// neither the patch nor its buffer: drawing takes a buffer from the patch's
// TerrainPatchRenderer when the patch has none and refills vertices and
// indices only when that renderer marked them stale, so uploads happen only
// for patches that are really drawn. Blocks come from the
// "QuadTreeNodeRenderer" pool. Main thread only.
class QuadTreeNodeRenderer final : public IntermediateRenderer
{
public:
    // Adds the renderer with its layer to the camera's intermediate
    // renderers (the scene's global list without a camera), which own it
    // from then on. Unbound, it draws nothing.
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& localAABB, PPtr<Material> material,
                                        int layer, bool castShadows, bool receiveShadows, Camera* camera);

    void Bind(TerrainPatchRenderer* terrainRenderer, PatchTreeNode* node)
    {
        m_TerrainRenderer = terrainRenderer;
        m_Node = node;
    }
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    QuadTreeNodeRenderer() = default;

    TerrainPatchRenderer* m_TerrainRenderer = nullptr;
    PatchTreeNode* m_Node = nullptr;
};
