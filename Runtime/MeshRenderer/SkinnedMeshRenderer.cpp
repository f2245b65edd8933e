/*
 * Keeps a skinned mesh renderer's mesh, bones, bounds and blend-shape weights in step, and lets
 * animation curves drive those weights. Bone matrices come from the renderer's own bone list or,
 * when that is empty, from an animator bound on first use; bounds and skinning both draw on them.
 * Changes mostly just set dirty flags, and UpdateTransformInfo does the work when a box is asked
 * for. Renderers that are visible, enabled and active sit in one shared list. The blend-shape
 * binding turns curve names into hashes, and hashes into channel indices of the current mesh.
 */
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
// The event an animator raises as it goes away.
constexpr int kAnimatorDestroyedEvent = 3;
constexpr const char kBlendShapePrefix[] = "blendShape.";
// sizeof counts the closing null character, which must not take part in the comparison.
constexpr size_t kBlendShapePrefixLength = sizeof(kBlendShapePrefix) - 1;
constexpr const char kWeightsPathPrefix[] = "m_BlendShapeWeights.Array.data[";
constexpr size_t kWeightsPathPrefixLength = sizeof(kWeightsPathPrefix) - 1;
constexpr float kUniformScaleTolerance = 1e-5f;

const SkinnedMeshAnimatorHooks& AnimatorHooks()
{
    return SkinnedMeshAnimatorLink::Current();
}
// Links nodes that live inside the renderers, so a renderer must leave the list before its memory
// goes.
IntrusiveList<SkinnedMeshRenderer> s_SkinnedList;
// Owned here: InitializeClass creates it and CleanupClass deletes it.
BlendshapePropertyBinding* s_BlendShapeBinding = nullptr;

void OnBecameVisibleMessage(Object* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->BecameVisible();
}

void OnBecameInvisibleMessage(Object* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->BecameInvisible();
}

void OnDidModifyMeshDeleteMessage(Object* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshDeleted();
}

void OnDidModifyMeshMessage(Object* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshModified();
}

// Runs while the animator goes away and drops the cached pointer to it, which would otherwise
// dangle. Other events are ignored.
void OnAnimatorEvent(void* userData, Object*, int eventKind)
{
    if (eventKind == kAnimatorDestroyedEvent)
        static_cast<SkinnedMeshRenderer*>(userData)->ReleaseAnimatorBinding();
}

// Bone matrices of a bounds computation: on the stack while small.
class BoneMatrixBuffer
{
public:
    explicit BoneMatrixBuffer(int count)
    {
        const size_t bytes = size_t(std::max(count, 0)) * sizeof(Matrix4x4f);
        // The 15 spare bytes make 31 matrices fail the test, so up to 30 stay on the stack and
        // larger counts go to the heap. A negative count is treated as zero.
        if (bytes + 15 < sizeof(m_Stack))
            m_Matrices = m_Stack;
        else
        {
            m_Heap.resize(size_t(count));
            m_Matrices = m_Heap.data();
        }
    }
    Matrix4x4f* get() { return m_Matrices; }

private:
    alignas(16) Matrix4x4f m_Stack[31];
    std::vector<Matrix4x4f> m_Heap;
    // May point into this very object, so the buffer is to be used in place and not copied.
    Matrix4x4f* m_Matrices = nullptr;
};

AABB ToAABB(const MinMaxAABB& box)
{
    // A box from 2 to 6 on one axis becomes centre 4 and extent 2; the extent is half the size.
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

// Standard reflected CRC-32, worked out bit by bit without a table. It must agree with the hashes
// the mesh looks its channels up by, or curves find no channel. An empty name gives 0.
uint32_t BlendShapeNameHash(const char* name, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
    {
        crc ^= static_cast<unsigned char>(name[i]);
        // The bracket is all ones when the lowest bit is set and zero otherwise, which applies the
        // polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kSkinnedMeshRendererType, label, mode), m_MeshNode(this), m_SkinnedListNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The animator holds a callback with this object's address, so it has to be withdrawn before
    // the object is gone.
    ReleaseAnimatorBinding();
    // Device objects can only be handed back while a device exists; without one the pointers are
    // just dropped.
    if (IsGfxDevice())
    {
        GfxDevice* device = &GetGfxDevice();
        if (m_GPUSkinningInfo != nullptr)
            device->DeleteGPUSkinningInfo(m_GPUSkinningInfo);
        if (m_VBO != nullptr)
            device->DeleteVBO(m_VBO);
    }
    m_GPUSkinningInfo = nullptr;
    m_VBO = nullptr;
    m_MeshNode.Clear();
    m_SkinnedListNode.RemoveFromList();
}

void SkinnedMeshRenderer::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnBecameVisible, &OnBecameVisibleMessage,
                                            MessageIdentifier::kNoParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnBecameInvisible, &OnBecameInvisibleMessage,
                                            MessageIdentifier::kNoParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &OnDidModifyMeshDeleteMessage,
                                            kOnDidModifyMeshDelete.parameterClassId);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMesh, &OnDidModifyMeshMessage,
                                            MessageIdentifier::kNoParameter);
    // Data stored under the older field name is read into m_Mesh.
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    s_BlendShapeBinding = new BlendshapePropertyBinding();
    RegisterAnimationBinding(kClassID, kBlendShapeBindingType, s_BlendShapeBinding);
}

void SkinnedMeshRenderer::CleanupClass()
{
    // The registration goes first, so that the animation system is not left with a deleted
    // binding.
    RegisterAnimationBinding(kClassID, kBlendShapeBindingType, nullptr);
    delete s_BlendShapeBinding;
    s_BlendShapeBinding = nullptr;
}

void SkinnedMeshRenderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &SkinnedMeshRenderer::RegisterClass, &SkinnedMeshRenderer::InitializeClass,
                                   nullptr, &SkinnedMeshRenderer::CleanupClass);
}

// The order of the fields and the Align calls make up the stored layout, so moving one changes how
// existing data is read.
template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 2048);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 2048);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

IntrusiveList<SkinnedMeshRenderer>& SkinnedMeshRenderer::GetSkinnedList()
{
    return s_SkinnedList;
}

// ---- Lifecycle ----

void SkinnedMeshRenderer::AwakeAfterLoad(int awakeMode)
{
    if (m_GPUSkinningInfo == nullptr && IsGfxDevice())
        m_GPUSkinningInfo = GetGfxDevice().CreateGPUSkinningInfo();
    Super::AwakeAfterLoad(awakeMode);
    // Must come before the resize below, because it sets m_BlendShapeCount from the mesh.
    RefreshCachedMesh();
    UpdateSkinnedListMembership();
    TransformChanged();
    // Fits the stored weights to the mesh: two weights on a mesh with five channels gain three
    // zeros, and surplus weights are cut off.
    m_BlendShapeWeights.resize(size_t(m_BlendShapeCount), 0.0f);
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

void SkinnedMeshRenderer::Deactivate(int operation)
{
    Super::Deactivate(operation);
    m_SkinnedListNode.RemoveFromList();
    // Also takes back the animator callback; the next request for bone matrices binds again.
    ReleaseAnimatorBinding();
}

uint32_t SkinnedMeshRenderer::GetMeshIdentifier() const
{
    return m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->GetInstanceID()) : 0;
}

// ---- The mesh ----

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    RefreshCachedMesh();
}

// Resolves the mesh reference again. Even when the mesh is the same object, its channels and bones
// may have changed, so the channel count is read anew and the animator binding is dropped in
// either case.
void SkinnedMeshRenderer::RefreshCachedMesh()
{
    Mesh* mesh = m_Mesh;
    if (mesh != m_CachedMesh)
    {
        m_SourceDirty = true;
        m_CachedMesh = mesh;
        m_BoundsDirty = true;
        m_TransformInfoDirty = true;
        BoundsChanged();
        // Leaves the old mesh's user list before joining the new one, so that messages come only
        // from the mesh in use.
        m_MeshNode.Clear();
        if (mesh == nullptr)
        {
            m_BlendShapeCount = 0;
            ReleaseAnimatorBinding();
            return;
        }
        m_MeshNode.SetTarget(&mesh->GetObjectUsers());
    }
    m_BlendShapeCount = mesh != nullptr ? mesh->GetBlendShapeChannelCount() : 0;
    ReleaseAnimatorBinding();
}

// Forgets only the cached pointer. The m_Mesh reference stays, so a later RefreshCachedMesh can
// resolve it again.
void SkinnedMeshRenderer::OnMeshDeleted()
{
    m_CachedMesh = nullptr;
    m_BlendShapeCount = 0;
}

// ---- Bones ----

void SkinnedMeshRenderer::SetBones(const std::vector<PPtr<Transform>>& bones)
{
    m_Bones = bones;
    // An explicit bone list takes precedence over the animator, which makes the binding useless.
    if (!m_Bones.empty())
        ReleaseAnimatorBinding();
}

// Falls back to the renderer's own transform. The result can still be null, which
// UpdateTransformInfo checks for.
Transform* SkinnedMeshRenderer::GetActualRootBone()
{
    Transform* root = m_RootBone;
    return root != nullptr ? root : GetRenderTransform();
}

// Finds the animator and has it fill m_BoneIndexMap, with one entry per bind pose. Releasing the
// old binding first keeps a single callback registered however often this runs.
void SkinnedMeshRenderer::BindToAnimator()
{
    ReleaseAnimatorBinding();
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    // Bones are matched by name hash, so each bind pose needs exactly one.
    if (mesh->GetBindposes().size() != mesh->GetBoneNameHashes().size())
    {
        ErrorStringObject("Bones do not match bindpose.", mesh->GetInstanceID());
        return;
    }
    if (AnimatorHooks().findAnimator == nullptr || AnimatorHooks().bindBones == nullptr)
        return;
    Object* animator = AnimatorHooks().findAnimator(*this);
    if (animator == nullptr || !Object::IsDerivedFromClassID(animator->GetClassID(), kAnimatorClassID))
        return;
    m_BoneIndexMap.assign(mesh->GetBindposes().size(), 0);
    // An empty map marks the failure, but the animator is still cached and watched.
    // GetBoneMatrices then returns false and tries to bind again on its next call.
    if (!AnimatorHooks().bindBones(*animator, mesh->GetBoneNameHashes(), m_BoneIndexMap))
        m_BoneIndexMap.clear();
    m_CachedAnimator = animator;
    animator->AddEventCallback(&OnAnimatorEvent, this);
}

void SkinnedMeshRenderer::ReleaseAnimatorBinding()
{
    if (m_CachedAnimator != nullptr)
        m_CachedAnimator->RemoveEventCallback(&OnAnimatorEvent, this);
    m_CachedAnimator = nullptr;
    m_BoneIndexMap.clear();
}

// Writes count bone-to-world matrices, or returns false when the bones cannot be had. The animator
// is asked only if the bone list is empty and the mesh has bind poses; otherwise the list must
// hold at least count entries, and extra ones are ignored.
bool SkinnedMeshRenderer::GetBoneMatrices(Matrix4x4f* out, int count)
{
    Mesh* mesh = m_CachedMesh;
    if (m_Bones.empty() && mesh != nullptr && !mesh->GetBindposes().empty())
    {
        if (m_BoneIndexMap.empty())
            BindToAnimator();
        if (m_BoneIndexMap.empty() || m_CachedAnimator == nullptr || AnimatorHooks().getBoneMatrices == nullptr)
            return false;
        return AnimatorHooks().getBoneMatrices(*m_CachedAnimator, m_BoneIndexMap, out, count);
    }
    if (int(m_Bones.size()) < count)
        return false;
    // One live bone is enough for success. With three bones of which the second is missing, out[1]
    // becomes identity and the result is true; with all missing, or a count of 0, it is false.
    bool anyBone = false;
    for (int i = 0; i < count; ++i)
    {
        Transform* bone = m_Bones[size_t(i)];
        if (bone != nullptr)
        {
            bone->GetLocalToWorldMatrix(out[i]);
            anyBone = true;
        }
        else
            out[i].SetIdentity();
    }
    return anyBone;
}

// Each result is rootInverse * bone * bindPose: a vertex goes from mesh space into the bone's
// space, from there to the world, and then into the root's space.
bool SkinnedMeshRenderer::GetSkinMatrices(const Matrix4x4f& rootInverse, Matrix4x4f* out, int count)
{
    if (m_CachedMesh == nullptr || int(m_CachedMesh->GetBindposes().size()) < count || !GetBoneMatrices(out, count))
        return false;
    const std::vector<Matrix4x4f>& bindPoses = m_CachedMesh->GetBindposes();
    for (int i = 0; i < count; ++i)
    {
        Matrix4x4f boneBind;
        MultiplyMatrices3x4(out[i], bindPoses[size_t(i)], boneBind);
        MultiplyMatrices3x4(rootInverse, boneBind, out[i]);
    }
    return true;
}

bool SkinnedMeshRenderer::GetBoneMatricesRelative(const Matrix4x4f& rootInverse, Matrix4x4f* out, int count)
{
    if (!GetBoneMatrices(out, count))
        return false;
    for (int i = 0; i < count; ++i)
        MultiplyMatrices3x4(rootInverse, out[i], out[i]);
    return true;
}

// Joins the boxes of all bones after moving each by its matrix. The mesh keeps these boxes in bone
// space, so the matrices must not contain the bind poses.
bool SkinnedMeshRenderer::CalculateBonesBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& out)
{
    Mesh* mesh = m_CachedMesh;
    // Each bone the vertices refer to needs a matrix: a highest index of 4 requires a count of at
    // least 5.
    if (mesh == nullptr || mesh->GetMaxBoneIndex() >= count)
        return false;
    const std::vector<MinMaxAABB>& boxes = mesh->GetCachedBonesBounds();
    if (int(boxes.size()) < count)
        return false;
    out.Init();
    for (int i = 0; i < count; ++i)
    {
        const MinMaxAABB& box = boxes[size_t(i)];
        // An empty box has no meaningful centre or extent and must not widen the result.
        if (box.IsEmpty())
            continue;
        AABB moved;
        TransformAABB(ToAABB(box), matrices[i], moved);
        const Vector3f lo = moved.m_Center - moved.m_Extent;
        const Vector3f hi = moved.m_Center + moved.m_Extent;
        out.m_Min = Vector3f(std::min(out.m_Min.x, lo.x), std::min(out.m_Min.y, lo.y), std::min(out.m_Min.z, lo.z));
        out.m_Max = Vector3f(std::max(out.m_Max.x, hi.x), std::max(out.m_Max.y, hi.y), std::max(out.m_Max.z, hi.z));
    }
    return true;
}

// ---- Bounds and the render transform ----

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    GameObject* gameObject = GetGameObject();
    QueueSceneUpdate(gameObject != nullptr && gameObject->IsActive());
    BoundsChanged();
}

AABB SkinnedMeshRenderer::GetLocalAABB()
{
    // Needed even when m_AABB is returned, because the update also recomputes m_AABB while
    // m_DirtyAABB is set.
    if (m_TransformInfoDirty)
        UpdateTransformInfo();
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& box)
{
    m_AABB = box;
    // Keeps UpdateTransformInfo from replacing the box just given with a computed one.
    m_DirtyAABB = false;
}

// Rebuilds the world matrix, scale and both boxes from the root bone. The box comes from the
// current bones when m_UpdateWhenOffscreen is set and they can be had, and otherwise from m_AABB,
// which is itself computed first if it is still dirty.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* root = GetActualRootBone();
    // The dirty flags stay set, so the next request tries again.
    if (root == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    root->GetPositionAndRotation(position, rotation);
    Matrix4x4f localToWorld;
    const int rootType = int(root->GetLocalToWorldMatrix(localToWorld));
    Mesh* mesh = m_CachedMesh;
    // For a mesh with skin data the root's scale is left out of the matrix, as the bone matrices
    // bring it along. Only an unskinned mesh under a scaled root takes the full matrix.
    const bool positionAndRotation = mesh == nullptr || !mesh->GetSkin().empty() || (rootType & 3) == 0;
    if (positionAndRotation)
    {
        info.worldMatrix.SetTR(position, rotation);
        info.invScale = 1.0f;
        // Keeps bit 4 and drops the two scale bits, as the matrix has no scale: type 6 becomes 4.
        info.transformType = uint32_t(rootType & 4);
    }
    else
    {
        info.worldMatrix = localToWorld;
        float uniformScale = 1.0f;
        info.transformType = uint32_t(ComputeTransformType(localToWorld, uniformScale, kUniformScaleTolerance));
        info.invScale = 1.0f / uniformScale;
    }
    if (GetBonesPerVertex() != 1)
        info.transformType |= uint32_t(kNonUniformScaleTransform);
    m_TransformInfoDirty = false;
    m_BoundsDirty = false;

    const int boneCount = mesh != nullptr ? int(mesh->GetBindposes().size()) : 0;
    if (m_UpdateWhenOffscreen && positionAndRotation)
    {
        BoneMatrixBuffer matrices(boneCount);
        MinMaxAABB bounds;
        if (GetBoneMatrices(matrices.get(), boneCount) && CalculateBonesBounds(matrices.get(), boneCount, bounds))
        {
            // The bone matrices lead to world space, so the world box comes first and is then
            // taken back into the unscaled root space. m_AABB is left as it was.
            info.worldAABB = ToAABB(bounds);
            Matrix4x4f worldToRoot;
            worldToRoot.SetTRInverse(position, rotation);
            TransformAABB(info.worldAABB, worldToRoot, info.localAABB);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        // This case implies a mesh, since positionAndRotation is true without one; that is why
        // mesh is not tested here.
        if (!positionAndRotation)
        {
            m_AABB = mesh->GetBounds();
            m_DirtyAABB = false;
        }
        else
        {
            BoneMatrixBuffer matrices(boneCount);
            Matrix4x4f rootInverse;
            // Includes the root's scale, so m_AABB is held in the root's full local space, unlike
            // info.localAABB.
            root->GetWorldToLocalMatrix(rootInverse);
            MinMaxAABB bounds;
            if (GetBoneMatricesRelative(rootInverse, matrices.get(), boneCount) &&
                CalculateBonesBounds(matrices.get(), boneCount, bounds))
            {
                m_AABB = ToAABB(bounds);
                m_DirtyAABB = false;
            }
            else
                m_AABB = AABB::zero;
        }
    }
    if ((rootType & 3) == 0)
    {
        info.localAABB = m_AABB;
        TransformAABBByTR(m_AABB, position, rotation, info.worldAABB);
    }
    else
    {
        TransformAABB(m_AABB, localToWorld, info.worldAABB);
        Matrix4x4f toRoot;
        toRoot.SetTRInverse(position, rotation);
        // Cancels position and rotation and leaves the scale: under a root scaled by 2, a box of
        // extent 1 gets a local extent of 2.
        toRoot *= localToWorld;
        TransformAABB(m_AABB, toRoot, info.localAABB);
    }
}

// ---- Blend shapes ----

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    // As unsigned, -1 becomes a huge number, so one comparison rejects both ends. A channel
    // without a stored weight reads as 0.
    const unsigned i = unsigned(index);
    return i < unsigned(m_BlendShapeCount) && i < m_BlendShapeWeights.size() ? m_BlendShapeWeights[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value)
{
    const unsigned i = unsigned(index);
    if (i >= unsigned(m_BlendShapeCount))
    {
        ErrorStringObject(
            FormatString("Array index (%d) is out of bounds (size=%d)", index, int(m_BlendShapeWeights.size())).c_str(),
            GetInstanceID());
        return;
    }
    // Grows to the full channel count at once, with zeros for the channels not yet set.
    if (m_BlendShapeWeights.size() < size_t(i) + 1)
        m_BlendShapeWeights.resize(size_t(m_BlendShapeCount), 0.0f);
    m_BlendShapeWeights[i] = value;
}

// ---- Visibility and the skinned list ----

bool SkinnedMeshRenderer::ActiveAndEnabled()
{
    GameObject* gameObject = GetGameObject();
    return GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

void SkinnedMeshRenderer::UpdateSkinnedListMembership()
{
    const bool belongs = m_IsVisible && ActiveAndEnabled();
    // Acts only on a change, so a renderer is not linked twice.
    if (belongs == m_SkinnedListNode.IsInList())
        return;
    if (belongs)
        s_SkinnedList.push_back(m_SkinnedListNode);
    else
        m_SkinnedListNode.RemoveFromList();
}

void SkinnedMeshRenderer::BecameVisible()
{
    m_IsVisible = true;
    // While hidden, the bones or a separate root may have moved, so what was computed earlier is
    // discarded. The root is judged by its ID alone, without resolving it.
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        m_TransformInfoDirty = true;
    UpdateSkinnedListMembership();
    // The skinned vertices may also be out of date after a time out of view.
    m_NeedsSkin = true;
}

void SkinnedMeshRenderer::BecameInvisible()
{
    m_IsVisible = false;
    UpdateSkinnedListMembership();
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    // Queuing the renderer again from here would keep the update pass that
    // is draining the queue going for ever: the bounds are refreshed now, and
    // the frame's skinning pass queues such renderers again for the next one.
    if (ActiveAndEnabled() && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
        TransformChanged();
    UpdateSkinnedListMembership();
    Super::UpdateRenderer();
}

// ---- The blend-shape binding ----

int BlendshapePropertyBinding::FindChannel(Object& target, uint32_t nameHash)
{
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(&target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    return mesh != nullptr ? mesh->GetBlendShapeIndexByHash(nameHash) : -1;
}

// The plain cast relies on BindValue, whose FindChannel checked the target's class.
float BlendshapePropertyBinding::GetFloatValue(const CurveTarget& bound) const
{
    auto* renderer = static_cast<SkinnedMeshRenderer*>(bound.targetObject);
    return renderer != nullptr ? renderer->GetBlendShapeWeight(int(bound.attribute)) : 0.0f;
}

void BlendshapePropertyBinding::SetFloatValue(const CurveTarget& bound, float value) const
{
    if (auto* renderer = static_cast<SkinnedMeshRenderer*>(bound.targetObject))
        renderer->SetBlendShapeWeight(int(bound.attribute), value);
}

// Takes only float curves whose name has the prefix: "blendShape.Smile" yields the hash of
// "Smile". Names shorter than the prefix compare as unequal.
bool BlendshapePropertyBinding::GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                                                GenericBinding& outBinding) const
{
    if (isReferenceCurve || attributeName.compare(0, kBlendShapePrefixLength, kBlendShapePrefix) != 0)
        return false;
    outBinding.attribute = BlendShapeNameHash(attributeName.data() + kBlendShapePrefixLength,
                                              attributeName.size() - kBlendShapePrefixLength);
    return true;
}

// Swaps the name hash for a channel index, so that later reads and writes need no lookup. The
// index belongs to the mesh of this moment; bind again after the mesh changes.
int BlendshapePropertyBinding::BindValue(Object& target, const GenericBinding& binding, CurveTarget& outBound) const
{
    const int channel = FindChannel(target, binding.attribute);
    if (channel < 0)
        return -1;
    outBound.attribute = uint32_t(channel);
    return kAnimationFloatValueType;
}

// Turns a path such as "m_BlendShapeWeights.Array.data[12]" into "blendShape." and the name of
// channel 12. An empty string means the path, the object or the channel does not fit.
std::string BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const
{
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(&target);
    if (renderer == nullptr || path == nullptr || std::strncmp(path, kWeightsPathPrefix, kWeightsPathPrefixLength) != 0)
        return std::string();
    const char* digits = path + kWeightsPathPrefixLength;
    if (*digits < '0' || *digits > '9')
        return std::string();
    long index = 0;
    // Stops at the first character that is not a digit, here the closing bracket: 1, then 12.
    for (; *digits >= '0' && *digits <= '9' && index < 0x7FFFFFFF; ++digits)
        index = index * 10 + (*digits - '0');
    Mesh* mesh = renderer->GetMesh();
    if (mesh == nullptr || index >= mesh->GetBlendShapeChannelCount())
        return std::string();
    return std::string(kBlendShapePrefix) + mesh->GetBlendShapeName(int(index));
}

// The way back from a bound curve: channel 12 gives "m_BlendShapeWeights.Array.data[12]", which
// the method above accepts again.
std::string BlendshapePropertyBinding::BoundCurveToSerializedPropertyPath(const CurveTarget& bound) const
{
    // The attribute of a bound blend-shape curve is its channel index.
    return std::string(kWeightsPathPrefix) + std::to_string(bound.attribute) + "]";
}
