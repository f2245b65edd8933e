/*
 * Keeps a particle renderer's scene state, bounds and mesh cache in step with the particle system
 * on its game object. ComputeBounds folds a system and its children into one box, SetLocalAABB
 * stores a box and queues a scene update, and UpdateTransformInfo turns the stored box into the
 * world box. RefreshMeshCache resolves the mesh references into packed raw pointers with index
 * lists and links user-list nodes to the meshes. Through those links the delete message reaches
 * OnMeshDeleted, which drops the raw pointers.
 */
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <vector>

namespace
{
void OnMeshDeletedMessage(Object* receiver, int, MessageData& data)
{
    // The message carries the mesh pointer as plain data. OnMeshDeleted compares it with the
    // cached pointers and does not dereference it.
    static_cast<ParticleSystemRenderer*>(receiver)->OnMeshDeleted(reinterpret_cast<Mesh*>(data.data));
}

// A mesh-mode renderer draws its own meshes one by one; the others share chunks.
bool CanCollect(const BaseRenderer& renderer)
{
    // The downcasts hold because InitializeClass installs this check under kRendererType, the type
    // the ParticleSystemRenderer constructor hands to Renderer.
    return static_cast<const ParticleSystemRenderer&>(static_cast<const Renderer&>(renderer)).GetRenderMode() !=
           kParticleRenderMesh;
}

ParticleSystem* SystemOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<ParticleSystem*>(gameObject->QueryComponentDerived(198)) : nullptr;
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererType, label, mode),
      m_MeshNodes{UserListNode(this), UserListNode(this), UserListNode(this), UserListNode(this)}
{
    // Outside the culling scene until an update finds a particle system.
    m_Visible = false;
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // Unlinks from the meshes' user lists, so that none of them goes on naming a destroyed
    // renderer as a user.
    for (UserListNode& node : m_MeshNodes)
        node.Clear();
}

void ParticleSystemRenderer::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &OnMeshDeletedMessage,
                                            kOnDidModifyMeshDelete.parameterClassId);
    BatchRoutine routine;
    routine.drawBatch = &ParticleSystemRenderer::RenderMultiple;
    routine.canCollect = &CanCollect;
    SetBatchRoutine(kRendererType, routine);
}

void ParticleSystemRenderer::CleanupClass()
{
    // A default-constructed routine replaces the one from InitializeClass, so the table no longer
    // holds this class's functions.
    SetBatchRoutine(kRendererType, BatchRoutine());
}

void ParticleSystemRenderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ParticleSystemRenderer::RegisterClass,
                                   &ParticleSystemRenderer::InitializeClass, nullptr,
                                   &ParticleSystemRenderer::CleanupClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)

void ParticleSystemRenderer::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The cached pointers and index lists are not serialized, so they are rebuilt here from the
    // references that were just loaded.
    RefreshMeshCache();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN becomes 0 in both.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    // The greater-than test is false for NaN, which is why it comes before std::min. 1.7 becomes
    // 1, -0.2 becomes 0 and 0.4 stays.
    m_NormalDirection = m_NormalDirection > 0.0f ? std::min(m_NormalDirection, 1.0f) : 0.0f;
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    // These values repeat the member initialisers in the class; change both together. The mesh
    // cache is left as it is until the next RefreshMeshCache.
    m_RenderMode = kParticleRenderBillboard;
    m_SortMode = kParticleSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    for (PPtr<Mesh>& mesh : m_Mesh)
        mesh = PPtr<Mesh>();
    m_LocalBounds = AABB::zero;
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = SystemOf(*this))
        system->OnBecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    // Only a renderer the cameras stopped seeing culls its system, not one
    // that left the scene (switched off, its object deactivated).
    if (!IsInScene())
        return;
    if (ParticleSystem* system = SystemOf(*this))
        system->OnBecameInvisible();
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = m_LocalBounds;
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    // The base runs first because the boxes it leaves are overwritten below. Without a render
    // transform its results stand.
    Super::UpdateTransformInfo();
    Transform* transform = GetRenderTransform();
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    TransformAABBByTR(m_LocalBounds, position, rotation, m_TransformInfo.worldAABB);
    m_TransformInfo.localAABB = m_LocalBounds;
}

void ParticleSystemRenderer::UpdateRenderer()
{
    if (SystemOf(*this) != nullptr)
    {
        // With a system present, the renderer is made visible and its bounds are marked changed on
        // each update, so newly stored bounds reach the scene.
        SetVisible(true);
        BoundsChanged();
    }
    else
        QueueSceneUpdate(false);
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::SetLocalAABB(const AABB& bounds)
{
    m_LocalBounds = bounds;
    QueueSceneUpdate(true);
}

void ParticleSystemRenderer::ComputeBounds(const ParticleSystem& system, MinMaxAABB& box, bool isRoot)
{
    // A child with its own renderer ends the walk here, so neither its particles nor those of
    // systems below it widen this box. If the root has no game object, the box is left untouched.
    GameObject* gameObject = system.GetGameObject();
    if (gameObject == nullptr || (!isRoot && gameObject->QueryComponentDerived(kClassID) != nullptr))
        return;
    const ParticleSystemUpdateState& state = system.GetState();
    // Turns corners into centre and half-size: -1 to 3 on an axis gives centre 1 and extent 2.
    AABB bounds((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    Transform* transform = gameObject->GetTransform();
    // World-space particles are brought into the system's own frame, unscaled.
    if (!system.GetSettings().moveWithTransform && transform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        AABB local;
        InverseTransformAABBByTR(bounds, position, rotation, local);
        bounds = local;
    }
    const Vector3f lo = bounds.m_Center - bounds.m_Extent;
    const Vector3f hi = bounds.m_Center + bounds.m_Extent;
    if (isRoot)
        box = MinMaxAABB(lo, hi);
    else
    {
        // Both corners enter both the minimum and the maximum, so it does not matter which is
        // larger. A box from 0 to 2 merged with lo 3 and hi -1 becomes -1 to 3.
        box.m_Min = Vector3f(std::min({box.m_Min.x, lo.x, hi.x}), std::min({box.m_Min.y, lo.y, hi.y}),
                             std::min({box.m_Min.z, lo.z, hi.z}));
        box.m_Max = Vector3f(std::max({box.m_Max.x, lo.x, hi.x}), std::max({box.m_Max.y, lo.y, hi.y}),
                             std::max({box.m_Max.z, lo.z, hi.z}));
    }
    if (transform == nullptr)
        return;
    // Children are merged in their own frames: only the root's is the renderer's.
    for (int i = 0; i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        // The walk goes on only through children that carry a system; a system below a plain
        // object is not reached.
        auto* childSystem =
            childObject != nullptr ? static_cast<ParticleSystem*>(childObject->QueryComponentDerived(198)) : nullptr;
        if (childSystem != nullptr)
            ComputeBounds(*childSystem, box, false);
    }
}

void ParticleSystemRenderer::FillMeshIndices(const Mesh& mesh, dynamic_array<std::uint16_t>& indices) const
{
    // Emptied first, so every early return below leaves an empty list and not the indices of an
    // earlier mesh. The caller must pass a mesh that has sub-mesh 0; RefreshMeshCache checks for
    // exactly one.
    indices.resize_uninitialized(0);
    const SubMesh& subMesh = mesh.GetSubMesh(0);
    const std::uint16_t* source = mesh.GetSubMeshIndexPointer(0);
    const std::size_t bufferIndices = mesh.GetIndexBuffer().size() / sizeof(std::uint16_t);
    // Byte offsets become 16-bit index positions. With 60 indices in the buffer and a sub-mesh
    // claiming 48 from byte 40, firstIndex is 20, 40 indices remain, count is 40 and a triangle
    // list yields 13 whole triangles.
    const std::size_t firstIndex = subMesh.firstByte / sizeof(std::uint16_t);
    if (source == nullptr || firstIndex > bufferIndices)
        return;
    // Never past the index buffer, whatever the sub-mesh claims.
    const int count = int(std::min<std::size_t>(subMesh.indexCount, bufferIndices - firstIndex));
    std::vector<std::uint16_t> destripified;
    const std::uint16_t* triangles = source;
    int triangleCount = 0;
    if (subMesh.topology == kPrimitiveTriangles)
        triangleCount = count / 3;
    else if (subMesh.topology == kPrimitiveTriangleStrip)
    {
        // The output is sized from the strip's triangle count before Destripify writes to it. The
        // vector is declared outside this branch because triangles points into it during the copy
        // below.
        triangleCount = CountTrianglesInStrip(source, count);
        destripified.resize(std::size_t(triangleCount) * 3);
        Destripify(source, count, destripified.data());
        triangles = destripified.data();
    }
    else
        return;
    if (!indices.reserve(std::size_t(triangleCount) * 3))
        return;
    // A triangle naming a vertex the mesh does not have is left out.
    const std::uint32_t vertexCount = std::uint32_t(mesh.GetVertexCount());
    for (int t = 0; t < triangleCount; ++t)
    {
        const std::uint16_t* corner = triangles + 3 * t;
        if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount)
            continue;
        for (int k = 0; k < 3; ++k)
            indices.push_back(corner[k]);
    }
}

void ParticleSystemRenderer::RefreshMeshCache()
{
    // The next packed slot, never greater than j, so the node and pointer at n were already
    // cleared when n is filled. References A, null, A, B give slots A, A, B.
    int n = 0;
    for (int j = 0; j < kMaxMeshes; ++j)
    {
        m_CachedMeshes[j] = nullptr;
        m_MeshNodes[j].Clear();
        Mesh* mesh = m_Mesh[j];
        if (mesh == nullptr)
            continue;
        // FillMeshIndices reads sub-mesh 0 alone, so a mesh with any other number of sub-meshes is
        // not cached and takes no slot.
        if (mesh->GetSubMeshCount() != 1)
        {
            m_MeshIndices[j].resize_uninitialized(0);
            continue;
        }
        m_CachedMeshes[n] = mesh;
        FillMeshIndices(*mesh, m_MeshIndices[n]);
        UserList& users = mesh->GetObjectUsers();
        bool linked = false;
        // A mesh referenced twice is linked once. For slots A, A, B, nodes 0 and 2 have targets
        // and node 1 stays empty, so IsMeshLinked can be false for a filled slot.
        for (int k = 0; k < n; ++k)
            linked = linked || m_MeshNodes[k].GetTarget() == &users;
        if (!linked)
            m_MeshNodes[n].SetTarget(&users);
        ++n;
    }
}

void ParticleSystemRenderer::OnMeshDeleted(Mesh* mesh)
{
    // Goes through all slots, since one link may stand for several slots with the same mesh. The
    // others are not repacked, so a null gap can remain before a filled slot.
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        // The null test keeps a null argument from matching the empty slots.
        if (m_CachedMeshes[slot] != mesh || mesh == nullptr)
            continue;
        m_CachedMeshes[slot] = nullptr;
        m_MeshNodes[slot].Clear();
    }
}
