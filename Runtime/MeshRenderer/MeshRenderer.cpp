/*
 * Draws a mesh for a game object, substituting a transformed copy when the object is scaled
 * non-uniformly. Messages from the transform and the mesh set the flags m_CheckScale,
 * m_MeshChanged and m_BoundsDirty, and the costly work waits until GetMeshUsed or UpdateLocalAABB
 * runs. m_Mesh is the stored reference and m_CachedMesh the pointer resolved from it, which
 * UpdateCachedMesh keeps in step. Renderers with subset indices draw parts of a mesh and do not
 * build a scaled copy.
 */
#include "Runtime/MeshRenderer/MeshRenderer.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr float kScaleMatrixEpsilon = 0.00001f;
// Hidden and not saved: the scaled copy belongs to no file.
constexpr int kScaledMeshHideFlags = 13;

void OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<MeshRenderer*>(receiver)->OnTransformChanged(int(data.data));
}

void OnDidModifyMeshBoundsMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshBoundsChanged();
}

void OnDidModifyMeshDeleteMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshDeleted();
}

void OnDidModifyMeshMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshModified();
}
} // namespace

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kMeshRendererType, label, mode), m_MeshNode(this)
{
    UsePlainSceneUpdate<MeshRenderer>();
}

MeshRenderer::~MeshRenderer()
{
    FreeScaledMesh();
    // Takes the renderer off the mesh's user list, so that the mesh holds no link to a destroyed
    // object.
    m_MeshNode.Clear();
}

void MeshRenderer::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMeshBounds, &OnDidModifyMeshBoundsMessage,
                                            MessageIdentifier::kNoParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &OnDidModifyMeshDeleteMessage,
                                            kOnDidModifyMeshDelete.parameterClassId);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMesh, &OnDidModifyMeshMessage,
                                            MessageIdentifier::kNoParameter);
    BatchRoutine routine;
    routine.drawBatch = &MeshRenderer::RenderMultiple;
    SetBatchRoutine(kMeshRendererType, routine);
}

void MeshRenderer::CleanupClass()
{
    // An empty routine replaces the registered one, so the type no longer points at
    // RenderMultiple.
    SetBatchRoutine(kMeshRendererType, BatchRoutine());
}

void MeshRenderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &MeshRenderer::RegisterClass, &MeshRenderer::InitializeClass, nullptr,
                                   &MeshRenderer::CleanupClass);
}

template <class TransferFunction> void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MeshRenderer)

void MeshRenderer::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(int operation)
{
    Super::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int slot, int subset)
{
    Renderer::SetSubsetIndex(slot, subset);
    // GetMeshUsed builds no scaled copy once subsets are set, and it would go on returning an
    // existing one, so that copy has to go.
    FreeScaledMesh();
}

void MeshRenderer::OnTransformChanged(int changeMask)
{
    // Moves and rotations leave the flag alone, so they do not cause the scale to be examined
    // again.
    if ((changeMask & kScaleChanged) != 0)
        m_CheckScale = true;
    TransformChanged();
}

void MeshRenderer::OnMeshBoundsChanged()
{
    m_BoundsDirty = true;
    BoundsChanged();
}

void MeshRenderer::OnMeshDeleted()
{
    // The pointer is cleared without touching m_Mesh, since the object it refers to is going away.
    m_CachedMesh = nullptr;
}

void MeshRenderer::OnMeshModified()
{
    // The scale may be unchanged, but a scaled copy made from the old geometry is stale.
    // m_MeshChanged makes GetMeshUsed rebuild it even when the matrices match.
    m_CheckScale = true;
    m_MeshChanged = true;
    m_BoundsDirty = true;
    BoundsChanged();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    if (mesh == m_CachedMesh)
        return;
    // Subset indices refer to the submeshes of the mesh being replaced. On the first assignment
    // there is no such mesh, and indices that are already set survive.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_CheckScale = true;
    m_MeshChanged = true;
    m_CachedMesh = mesh;
    m_BoundsDirty = true;
    BoundsChanged();
    m_MeshNode.SetTarget(mesh != nullptr ? &mesh->GetObjectUsers() : nullptr);
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB::zero;
        return;
    }
    if (!!m_SubsetIndices.empty())
    {
        local = m_CachedMesh->GetBounds();
        return;
    }
    const int subMeshCount = m_CachedMesh->GetSubMeshCount();
    const int materials = GetMaterialCount();
    // A single subset outside the mesh gives a zero box; in the loop for several materials such
    // subsets are skipped.
    if (materials == 1)
    {
        const int subset = GetSubsetIndex(0);
        local = subset >= 0 && subset < subMeshCount ? m_CachedMesh->GetSubMesh(subset).localAABB : AABB::zero;
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf);
    Vector3f hi(-inf, -inf, -inf);
    for (int m = 0; m < materials; ++m)
    {
        const int subset = GetSubsetIndex(m);
        if (subset < 0 || subset >= subMeshCount)
            continue;
        const AABB& box = m_CachedMesh->GetSubMesh(subset).localAABB;
        const Vector3f boxLo = box.m_Center - box.m_Extent;
        const Vector3f boxHi = box.m_Center + box.m_Extent;
        lo = Vector3f(std::min(lo.x, boxLo.x), std::min(lo.y, boxLo.y), std::min(lo.z, boxLo.z));
        hi = Vector3f(std::max(hi.x, boxHi.x), std::max(hi.y, boxHi.y), std::max(hi.z, boxHi.z));
    }
    // If no subset was valid, lo is still +infinity and hi -infinity.
    if (lo.x > hi.x)
    {
        local = AABB::zero;
        return;
    }
    // Boxes with centre 0 and centre 4 and extent 1 on x span -1 to 5, which gives centre 2 and
    // extent 3.
    local = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledMesh != nullptr)
    {
        // The mesh is deleted first, while the struct that holds its pointer still exists.
        DeleteObjectImmediate(m_ScaledMesh->mesh);
        delete m_ScaledMesh;
        m_ScaledMesh = nullptr;
    }
    m_CheckScale = false;
}

// Returns the mesh to draw, building or refreshing the scaled copy on demand. While m_CheckScale
// is clear, the previous answer is reused without looking at the transform. Otherwise the scale is
// examined once: a uniform one frees the copy and returns the cached mesh, and a non-uniform one
// returns a copy matching the present matrix and geometry. The result is null when there is no
// cached mesh.
Mesh* MeshRenderer::GetMeshUsed()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    if (!m_CheckScale || !m_SubsetIndices.empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : m_CachedMesh;
    m_CheckScale = false;
    Matrix4x4f world;
    Matrix4x4f scale;
    float uniformScale = 1.0f;
    Transform* transform = GetRenderTransform();
    const TransformScaleType type =
        transform != nullptr ? transform->GetLocalToWorldMatrixAndScaleType(world, scale, uniformScale) : 0;
    // Without a vertex block there is nothing to transform, so the cached mesh is used whatever
    // the scale. A missing transform counts as uniform, with type 0.
    if ((type & kNonUniformScaleTransform) == 0 || m_CachedMesh->GetVertexData().GetDataPtr() == nullptr)
    {
        FreeScaledMesh();
        m_MeshChanged = false;
        return m_CachedMesh;
    }
    if (m_ScaledMesh != nullptr)
    {
        if (CompareApproximately(m_ScaledMesh->matrix, scale, kScaleMatrixEpsilon) && !m_MeshChanged)
            return m_ScaledMesh->mesh;
    }
    else
    {
        auto* hidden =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, GetMemoryLabel(), ObjectCreationMode::CreateDefault));
        if (hidden == nullptr)
            return m_CachedMesh;
        hidden->Reset();
        hidden->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        hidden->SetHideFlags(kScaledMeshHideFlags);
        m_ScaledMesh = new ScaledMesh{Matrix4x4f().SetZero(), hidden};
    }
    m_MeshChanged = false;
    m_ScaledMesh->matrix = scale;
    // The source is the cached mesh and not the earlier copy, so successive scales do not
    // accumulate.
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMeshUsed();
    if (mesh == nullptr)
        return;
    // The renderer's own properties have to be on the device before the draw call that uses them.
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        SetRendererPropertiesOnDevice(GetGfxDevice(), *block);
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

uint32_t MeshRenderer::GetStaticBatchIndex() const
{
    // Renderers showing subsets of the same mesh share its instance id as their batch index; the
    // others get 0.
    return !m_SubsetIndices.empty() && m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->GetInstanceID()) : 0u;
}

uint32_t MeshRenderer::GetMeshIdentifier() const
{
    return m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->GetMeshID()) : 0u;
}
