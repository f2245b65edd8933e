#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/foundation/memory/MemoryPool.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/graphics/device/VBO.h"

#include <new>

namespace
{
constexpr int kPoolBubbleSize = 65536;

MemoryPool* gNodeRendererPool = nullptr;

void CreateNodeRendererPool()
{
    if (gNodeRendererPool == nullptr)
        gNodeRendererPool = new MemoryPool(true, "QuadTreeNodeRenderer", int(sizeof(QuadTreeNodeRenderer)),
                                           kPoolBubbleSize, kMemRenderer);
}

void DestroyNodeRendererPool()
{
    // The scene's list may still hold renderers from the pool.
    GetGlobalIntermediateRenderers().Clear(0);
    delete gNodeRendererPool;
    gNodeRendererPool = nullptr;
}

const RegisterRuntimeInitializeAndCleanup s_NodeRendererPoolRecord(&CreateNodeRendererPool, &DestroyNodeRendererPool,
                                                                   0);
} // namespace

void* QuadTreeNodeRenderer::operator new(size_t size)
{
    // Code outside the runtime's start (tools, tests) makes the pool on first use.
    CreateNodeRendererPool();
    void* block = gNodeRendererPool->Allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void QuadTreeNodeRenderer::operator delete(void* block)
{
    if (gNodeRendererPool != nullptr)
        gNodeRendererPool->Deallocate(block);
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& localAABB,
                                                   PPtr<Material> material, int layer, bool castShadows,
                                                   bool receiveShadows, Camera* camera)
{
    QuadTreeNodeRenderer* renderer = new QuadTreeNodeRenderer();
    renderer->Initialize(matrix, localAABB, material, layer, castShadows, receiveShadows);
    IntermediateRendererList& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetGlobalIntermediateRenderers();
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}

void QuadTreeNodeRenderer::Render(int, const ChannelAssigns& channels)
{
    if (m_TerrainRenderer == nullptr || m_Node == nullptr)
        return;
    PatchTreeNode& node = *m_Node;
    if (node.vertexBuffer == nullptr)
        node.vertexBuffer = m_TerrainRenderer->AcquireVertexBuffer();
    TerrainData* data = m_TerrainRenderer->GetTerrainData();
    if (node.vertexBuffer == nullptr || data == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    // Vertices before indices: a new buffer has both flags set.
    if ((node.flags & PatchTreeNode::kRefillVertices) != 0)
    {
        heightmap.UpdatePatchMesh(*node.vertexBuffer, node.drawRecord, node.x, node.z, node.level, node.edgeMask,
                                  m_TerrainRenderer);
        node.flags &= static_cast<unsigned char>(~PatchTreeNode::kRefillVertices);
    }
    if ((node.flags & PatchTreeNode::kRefillIndices) != 0)
    {
        heightmap.UpdatePatchIndices(*node.vertexBuffer, node.drawRecord, node.x, node.z, node.level, node.edgeMask);
        node.flags &= static_cast<unsigned char>(~PatchTreeNode::kRefillIndices);
    }
    PassCustomPropertiesToDevice();
    const SubMesh& record = node.drawRecord;
    node.vertexBuffer->DrawVBO(channels, record.firstByte, record.indexCount, record.topology, record.firstVertex,
                               record.vertexCount);
}
