/*
 * Draws a terrain's heightmap as a quadtree of patches with pooled vertex buffers.
 * SelectLevelOfDetail has the tree choose which patches are drawn, split or covered; Render then
 * walks it from the root and compares each patch's state with that of the previous walk to decide
 * what to refill, reuse or release. Neighbour links should be settled before Render, since edge
 * masks are computed during the walk. A buffer belongs either to one patch or to the free list.
 */
#include "Runtime/Terrain/TerrainPatchRenderer.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"

#include <cmath>
#include <limits>

namespace
{
constexpr unsigned char kRefillFlags = PatchTreeNode::kRefillVertices | PatchTreeNode::kRefillIndices;
} // namespace

TerrainPatchRenderer::TerrainPatchRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_Position(position), m_SplatMaterials(std::make_unique<SplatMaterialSet>(terrainData)),
      m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex)
{
    Build();
}

// The buffers are raw pointers, so they must be deleted before the patches and the free list go.
TerrainPatchRenderer::~TerrainPatchRenderer()
{
    UnloadVertexBuffers();
}

TerrainData* TerrainPatchRenderer::GetTerrainData() const
{
    return m_TerrainData;
}

void TerrainPatchRenderer::Build()
{
    TerrainData* data = GetTerrainData();
    // Without data the tree is left empty, and Render checks for that before it asks for the root.
    if (data == nullptr)
    {
        m_Scale = Vector3f(1.0f, 1.0f, 1.0f);
        m_Levels = 0;
        m_Patches.GetPatches().clear();
        return;
    }
    const Heightmap& heightmap = data->GetHeightmap();
    m_Scale = heightmap.m_Scale;
    m_Patches.Build(heightmap, m_Position);
    m_Levels = m_Patches.GetLevels();
    // Building forgets the neighbours' trees; keep the tree's links in step.
    SetNeighbours(m_Neighbours[PatchTree::kLeft], m_Neighbours[PatchTree::kTop], m_Neighbours[PatchTree::kRight],
                  m_Neighbours[PatchTree::kBottom]);
}

// Keeps the renderers as well as linking their trees, so that Build can repeat the linking. The
// pointers are not owned.
void TerrainPatchRenderer::SetNeighbours(TerrainPatchRenderer* left, TerrainPatchRenderer* top,
                                         TerrainPatchRenderer* right, TerrainPatchRenderer* bottom)
{
    m_Neighbours[PatchTree::kLeft] = left;
    m_Neighbours[PatchTree::kTop] = top;
    m_Neighbours[PatchTree::kRight] = right;
    m_Neighbours[PatchTree::kBottom] = bottom;
    const auto tree = [](TerrainPatchRenderer* renderer)
    { return renderer != nullptr ? &renderer->m_Patches : nullptr; };
    m_Patches.SetNeighbours(tree(left), tree(top), tree(right), tree(bottom));
}

// A positive near distance cancels out, leaving pixelHeight / (2 * pixelError * tan(halfAngle)).
// With 90 degrees, 1000 pixels and an error of 5, the tangent is 1 and the factor is 1 / 0.01 =
// 100; halving the error doubles it.
float TerrainPatchRenderer::ComputeLodFactor(float nearClip, float fieldOfViewDegrees, float pixelHeight,
                                             float pixelError)
{
    const float halfAngle = fieldOfViewDegrees * 0.5f / 360.0f * 2.0f * float(M_PI);
    return (nearClip / std::abs(nearClip * std::tan(halfAngle))) / (2.0f * pixelError / pixelHeight);
}

void TerrainPatchRenderer::SelectLevelOfDetail(const Camera& camera, int maxLod, float pixelError,
                                               float basemapDistance)
{
    const float pixelHeight = camera.GetPixelRect(false).height;
    const float lodFactor = ComputeLodFactor(camera.GetNear(), camera.GetFieldOfView(), pixelHeight, pixelError);
    SelectLevelOfDetail(camera.GetPosition(), lodFactor, maxLod, basemapDistance);
}

void TerrainPatchRenderer::SelectLevelOfDetail(const Vector3f& cameraPosition, float lodFactor, int maxLod,
                                               float basemapDistance)
{
    m_Patches.SelectLevelOfDetail(cameraPosition, maxLod, lodFactor, basemapDistance);
}

PatchTreeNode& TerrainPatchRenderer::Child(const PatchTreeNode& patch, int child)
{
    return m_Patches.Child(patch, child);
}

void TerrainPatchRenderer::Render(Camera* camera, int layer, bool castShadows, PPtr<Material> templateMaterial)
{
    // Kept as members because Draw reads them during the walk.
    m_Layer = layer;
    m_Camera = camera;
    m_CastShadows = castShadows;
    Material* chosen = templateMaterial;
    int passCount = 0;
    Material* const* passes = m_SplatMaterials->GetMaterials(chosen, passCount);
    m_PassMaterials.assign(passes, passes + passCount);
    m_BasemapMaterial = m_SplatMaterials->GetSplatBaseMaterial(chosen);
    if (!m_Patches.GetPatches().empty())
        VisitRender(m_Patches.GetRoot());
}

void TerrainPatchRenderer::VisitRender(PatchTreeNode& patch)
{
    switch (patch.state)
    {
    case PatchTreeNode::kDrawn:
    {
        const int mask = m_Patches.ComputeEdgeMask(patch);
        // A patch that was not drawn last time gets new bounds and a full refill; one that stays
        // drawn keeps its buffer and refills only what changed.
        if (patch.previousState != PatchTreeNode::kDrawn)
        {
            RefreshPatch(patch);
            patch.edgeMask = mask;
        }
        else
        {
            // A patch without a finite error is rebuilt from the heights every frame.
            if (patch.maxError == std::numeric_limits<float>::infinity())
                patch.flags |= PatchTreeNode::kRefillVertices;
            // A different edge mask affects the indices alone, so the vertices can stay.
            if (mask != patch.edgeMask)
            {
                patch.flags |= PatchTreeNode::kRefillIndices;
                patch.edgeMask = mask;
            }
        }
        Draw(patch);
        if (patch.previousState == PatchTreeNode::kSplit)
            for (int child = 0; child < 4; ++child)
                ReleaseSubtree(Child(patch, child));
        break;
    }
    case PatchTreeNode::kSplit:
        // The parent's buffer is already back in the pool when the children are visited.
        if (patch.previousState == PatchTreeNode::kDrawn)
            ReturnToPool(patch);
        for (int child = 0; child < 4; ++child)
            VisitRender(Child(patch, child));
        break;
    default:
        if (patch.previousState == PatchTreeNode::kDrawn)
            ReturnToPool(patch);
        else if (patch.previousState == PatchTreeNode::kSplit)
            for (int child = 0; child < 4; ++child)
                ReleaseSubtree(Child(patch, child));
        break;
    }
    // Recorded last, after the cases have compared the two states; the next walk relies on it to
    // tell which patches were drawn.
    patch.previousState = patch.state;
}

// Follows previousState, not state, because the buffers belong to what the last walk drew. If one
// child was split into four drawn patches and its three siblings were drawn, the calls for the
// four children return up to seven buffers. Marking them covered makes each refresh when it is
// next drawn.
void TerrainPatchRenderer::ReleaseSubtree(PatchTreeNode& patch)
{
    if (patch.previousState == PatchTreeNode::kCovered)
        return;
    if (patch.previousState == PatchTreeNode::kSplit)
        for (int child = 0; child < 4; ++child)
            ReleaseSubtree(Child(patch, child));
    else
        ReturnToPool(patch);
    patch.previousState = PatchTreeNode::kCovered;
}

void TerrainPatchRenderer::RefreshPatch(PatchTreeNode& patch)
{
    // The buffer must go back before the flags are set: ReturnToPool clears the refill flags when
    // it takes a buffer, and the request would be lost.
    ReturnToPool(patch);
    if (TerrainData* data = GetTerrainData())
        patch.drawRecord.localAABB = data->GetHeightmap().GetPatchBounds(patch.x, patch.z, patch.level);
    patch.flags |= kRefillFlags;
}

// A patch without a buffer is left untouched, flags included. Flags other than the two refill bits
// survive in either case.
void TerrainPatchRenderer::ReturnToPool(PatchTreeNode& patch)
{
    if (patch.vertexBuffer == nullptr)
        return;
    m_FreeVertexBuffers.push_back(patch.vertexBuffer);
    patch.vertexBuffer = nullptr;
    patch.flags &= static_cast<unsigned char>(~kRefillFlags);
}

// A reused buffer may still carry its former patch's data, which is why a newly drawn patch asks
// for both refills. The result is null when the pool is empty and there is no device.
VBO* TerrainPatchRenderer::AcquireVertexBuffer()
{
    if (!m_FreeVertexBuffers.empty())
    {
        VBO* buffer = m_FreeVertexBuffers.back();
        m_FreeVertexBuffers.pop_back();
        return buffer;
    }
    return IsGfxDevice() ? GetGfxDevice().CreateVBO() : nullptr;
}

// A patch nearer than the base map distance emits one renderer per pass material, all bound to the
// same patch, so three passes give three renderers. Farther patches emit a single one with the
// base map material.
void TerrainPatchRenderer::Draw(PatchTreeNode& patch)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    const auto emit = [&](PPtr<Material> material)
    {
        QuadTreeNodeRenderer* renderer = QuadTreeNodeRenderer::Create(matrix, patch.drawRecord.localAABB, material,
                                                                      m_Layer, m_CastShadows, true, m_Camera);
        renderer->Bind(this, &patch);
        renderer->SetLightmapIndex(m_LightmapIndex);
    };
    if ((patch.flags & PatchTreeNode::kNearerThanBasemap) != 0)
        for (PPtr<Material> material : m_PassMaterials)
            emit(material);
    else
        emit(m_BasemapMaterial);
}

void TerrainPatchRenderer::ReloadAll()
{
    // Only drawn patches hold buffers; they go to the pool before the patches are rebuilt.
    for (PatchTreeNode& patch : m_Patches.GetPatches())
    {
        ReturnToPool(patch);
        patch.state = patch.previousState = PatchTreeNode::kCovered;
    }
    // The pooled buffers outlive the rebuild and can serve the new patches.
    Build();
    m_SplatMaterials = std::make_unique<SplatMaterialSet>(m_TerrainData);
}

// Changes the errors only: tree, states and buffers stay, and the new values count from the next
// level selection. A patch given a finite error here is no longer refilled on every walk.
void TerrainPatchRenderer::ReloadPrecomputedError()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    for (PatchTreeNode& patch : m_Patches.GetPatches())
        patch.maxError = heightmap.GetPatchError(patch.x, patch.z, patch.level);
}

void TerrainPatchRenderer::UnloadVertexBuffers()
{
    for (PatchTreeNode& patch : m_Patches.GetPatches())
    {
        // Moving the buffers to the pool first lets one loop delete them all. The flags are set
        // afterwards because the return clears them, and they are needed because VisitRender does
        // not refresh a patch that stays drawn.
        ReturnToPool(patch);
        patch.flags |= kRefillFlags;
    }
    // The device is used only while one exists; otherwise the buffer objects are deleted directly.
    const bool device = IsGfxDevice();
    for (VBO* buffer : m_FreeVertexBuffers)
    {
        if (device)
            GetGfxDevice().DeleteVBO(buffer);
        else
            delete buffer;
    }
    m_FreeVertexBuffers.clear();
}
