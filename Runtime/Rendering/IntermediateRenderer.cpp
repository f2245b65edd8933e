/*
 * Creates, keeps and draws renderers that belong to no component. AddMeshIntermediateRenderer
 * allocates one from the mesh pool, fills it in from a matrix, mesh and material, and adds it to a
 * camera's list or the global one, which then owns it. Render later hands its properties to the
 * device and draws its submesh. Clearing the list deletes the renderer, which unlinks it from its
 * mesh and returns its block to the pool, so lists must be emptied before the pools are destroyed.
 */
#include "Runtime/Rendering/IntermediateRenderer.h"

#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/memory/MemoryPool.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <new>

namespace
{
constexpr float kTransformTypeEpsilon = 0.00001f;
constexpr int kPoolBubbleBlocks = 64;
// The sprite variant is not drawn in this system; its pool only has to exist
// beside the mesh one, sized for a renderer of the same shape.
constexpr int kSpriteRendererBlockSize = int(sizeof(MeshIntermediateRenderer));

MemoryPool* gMeshRendererPool = nullptr;
MemoryPool* gSpriteRendererPool = nullptr;

MemoryPool& MeshRendererPool()
{
    if (gMeshRendererPool == nullptr)
        InitializeIntermediateRendererPools();
    return *gMeshRendererPool;
}
} // namespace

void InitializeIntermediateRendererPools()
{
    // The mesh pool's pointer stands for both pools, so a second call changes nothing.
    if (gMeshRendererPool != nullptr)
        return;
    const int blockSize = int(sizeof(MeshIntermediateRenderer));
    gMeshRendererPool = new MemoryPool(true, "MeshIntermediateRenderer", blockSize, blockSize * kPoolBubbleBlocks,
                                       kMemRenderer);
    gSpriteRendererPool = new MemoryPool(true, "SpriteIntermediateRenderer", kSpriteRendererBlockSize,
                                         kSpriteRendererBlockSize * kPoolBubbleBlocks, kMemRenderer);
}

void CleanupIntermediateRendererPools()
{
    // Deleting the renderers returns their blocks, so this has to come while the pool still
    // exists. Only the global list is emptied here; a camera's list must be cleared by its owner
    // beforehand.
    GetGlobalIntermediateRenderers().Clear(0);
    delete gMeshRendererPool;
    delete gSpriteRendererPool;
    gMeshRendererPool = nullptr;
    gSpriteRendererPool = nullptr;
}

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kIntermediateRendererType) {}

IntermediateRenderer::~IntermediateRenderer()
{
    m_SeenByCamera = false;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localAABB, PPtr<Material> material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    // A negative layer becomes 0 as well, which keeps the shift in GetLayerMask within 0 to 31.
    m_Layer = layer >= 0 && layer < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    float scale = 1.0f;
    m_TransformInfo.transformType = uint32_t(ComputeTransformType(matrix, scale, kTransformTypeEpsilon));
    // The inverse is stored: a scale of 2 is kept as 0.5.
    m_TransformInfo.invScale = 1.0f / scale;
    m_TransformInfo.localAABB = localAABB;
    TransformAABB(localAABB, matrix, m_TransformInfo.worldAABB);
    RendererBecameVisible();
    // UpdateTransformInfo does nothing for these renderers, so a flag left dirty would ask for an
    // update that never comes.
    m_TransformInfoDirty = false;
    m_BoundsDirty = false;
}

void IntermediateRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    // The renderer keeps a copy so that it does not depend on the caller's block living until the
    // draw.
    m_OwnProperties = block;
    m_CustomProperties = &m_OwnProperties;
    ComputeCustomPropertiesHash();
}

void IntermediateRenderer::PassCustomPropertiesToDevice() const
{
    if (m_CustomProperties != nullptr)
        SetRendererPropertiesOnDevice(GetGfxDevice(), *m_CustomProperties);
}

MeshIntermediateRenderer::~MeshIntermediateRenderer()
{
    // Without this the mesh would keep a deleted renderer in its user list and call it when the
    // mesh is destroyed.
    if (m_UserOfMesh != nullptr)
        m_UserOfMesh->RemoveIntermediateUser(*this);
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localAABB,
                                          PPtr<Material> material, int layer, bool castShadows, bool receiveShadows,
                                          int subMeshIndex)
{
    m_Mesh = mesh;
    if (mesh != nullptr)
        mesh->AddIntermediateUser(*this);
    // In a mesh with two submeshes, index 1 is kept, while 2 and -1 become 0.
    const bool inRange = mesh != nullptr && subMeshIndex >= 0 && subMeshIndex < mesh->GetSubMeshCount();
    m_SubMeshIndex = inRange ? subMeshIndex : 0;
    IntermediateRenderer::Initialize(matrix, localAABB, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int, const ChannelAssigns& channels)
{
    if (m_Mesh == nullptr)
        return;
    PassCustomPropertiesToDevice();
    DrawMeshRaw(channels, *m_Mesh, m_SubMeshIndex);
}

void MeshIntermediateRenderer::OnMeshDestroyed()
{
    if (m_UserOfMesh != nullptr)
        m_UserOfMesh->RemoveIntermediateUser(*this);
    // Render tests this pointer, so a renderer still waiting in a list skips its draw instead of
    // using a destroyed mesh.
    m_Mesh = nullptr;
}

void* MeshIntermediateRenderer::operator new(size_t size)
{
    void* block = MeshRendererPool().Allocate(size);
    // A plain operator new may not return null, since the constructor would then run on it.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void MeshIntermediateRenderer::operator delete(void* block)
{
    // Once the pool is gone its blocks are gone too, and there is nothing to give back.
    if (gMeshRendererPool != nullptr)
        gMeshRendererPool->Deallocate(block);
}

void IntermediateRendererList::Add(BaseRenderer* renderer, int layer)
{
    IntermediateRendererNode node{};
    node.renderer = renderer;
    node.layer = layer;
    node.sceneData = -1;
    m_Nodes.push_back(node);
    AABB bounds;
    // The box is read once, at this moment, so the renderer must be initialized before it is
    // added.
    renderer->GetWorldAABB(bounds);
    m_Bounds.push_back(bounds);
}

void IntermediateRendererList::Clear(size_t keepCount)
{
    // This also keeps the resize below from growing the arrays with unset entries. With five
    // renderers and keepCount 2, those at 2, 3 and 4 are deleted.
    if (keepCount >= m_Nodes.size())
        return;
    for (size_t i = keepCount; i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    m_Nodes.resize_uninitialized(keepCount);
    m_Bounds.resize_uninitialized(keepCount);
}

IntermediateRendererList& GetGlobalIntermediateRenderers()
{
    static IntermediateRendererList list;
    return list;
}

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material,
                                                      int layer, bool castShadows, bool receiveShadows,
                                                      int subMeshIndex, IntermediateRendererList* cameraList)
{
    const AABB localAABB = mesh != nullptr ? mesh->GetBounds() : AABB::zero;
    MeshIntermediateRenderer* renderer = new MeshIntermediateRenderer();
    renderer->Initialize(matrix, mesh, localAABB, material, layer, castShadows, receiveShadows, subMeshIndex);
    IntermediateRendererList& list = cameraList != nullptr ? *cameraList : GetGlobalIntermediateRenderers();
    // The layer is read back from the renderer, so the node holds the corrected value: 40 is
    // listed as 0. The returned pointer stays owned by the list and is valid until the list is
    // cleared.
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}
