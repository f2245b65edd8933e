#pragma once

#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/objects/IAnimationBinding.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/UserList.h"

#include <cstdint>
#include <string>
#include <vector>

class GPUSkinningInfo;
struct MinMaxAABB;
class Mesh;
class Transform;
class VBO;
struct ChannelAssigns;

// The skin matrices of one renderer whose bones come from an Animator's
// skeleton, computed by the animation module's job on a worker before the
// skinning batch starts: for each of boneCount bones, rootInverse * the
// skeleton bone boneIndexMap[i] of the pose * bindPoses[i] (no bind pose when
// null) into destination. The arrays belong to the renderer and its job and
// stay unchanged until the batch ends.
struct DeferredSkinMatricesRecord
{
    void* skeletonPose = nullptr;
    const int* boneIndexMap = nullptr;
    Matrix4x4f rootInverse;
    int boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* destination = nullptr;
};

// What the skinned renderer asks of the animation module for a renderer whose
// bones come from an Animator's skeleton; all null (no animator binds) until
// that module installs them.
struct SkinnedMeshAnimatorHooks
{
    // The Animator (class 95) on the game object or an ancestor, or null.
    Object* (*findAnimator)(Component& renderer) = nullptr;
    // Fills indices (sized to the bind poses) with the skeleton bone of each
    // bone name hash; false when a name has no bone.
    bool (*bindBones)(Object& animator, const std::vector<uint32_t>& nameHashes, std::vector<int>& indices) = nullptr;
    // count world matrices of the skeleton's bones through the index map.
    bool (*getBoneMatrices)(Object& animator, const std::vector<int>& indices, Matrix4x4f* out, int count) = nullptr;
    // The animator's skeleton pose for a deferred record, or null (the bone
    // matrices are then computed at once). Used only with the job below.
    void* (*getSkeletonPose)(Object& animator) = nullptr;
    // The scheduler's job over one DeferredSkinMatricesRecord.
    void* (*skinMatricesJob)(void* record) = nullptr;
};
// The skinned renderers' link to it (ServiceLink.h), made by the player's
// modules with the animators' table; tests make their own.
using SkinnedMeshAnimatorLink = ServiceLink<SkinnedMeshAnimatorHooks>;

struct SkinningJobData;

// The renderer of a mesh deformed every frame by its bones and its weighted
// blend shapes. It keeps the bone list, the blend-shape weights, the bounds
// culling sees and, while visible, a place in the list of renderers to skin
// this frame. Main thread only.
class SkinnedMeshRenderer : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr uint8_t kSkinnedMeshRendererType = 2;
    // The animation binding cache's custom binding type of blend shapes.
    static constexpr int kBlendShapeBindingType = 20;

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void Deactivate(int operation) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    uint32_t GetMeshIdentifier() const override;

    // Message handlers.
    void BecameVisible();
    void BecameInvisible();
    void OnMeshDeleted();
    void OnMeshModified() { m_SourceDirty = true; }

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh);
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones);
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);
    AABB GetLocalAABB();
    void SetLocalAABB(const AABB& box);
    const AABB& GetStoredAABB() const { return m_AABB; }
    bool IsAABBDirty() const { return m_DirtyAABB; }

    int GetBlendShapeCount() const { return m_BlendShapeCount; }
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float value);
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }

    // The root bone when it resolves, else the render transform.
    Transform* GetActualRootBone();
    // Resolves the mesh reference again and follows a change.
    void RefreshCachedMesh();
    // Binds the bind poses to the animator's skeleton bones by name.
    void BindToAnimator();
    void ReleaseAnimatorBinding();
    const std::vector<int>& GetBoneIndexMap() const { return m_BoneIndexMap; }

    // World matrices of the first count bones (identity for a bone that does
    // not resolve); false when none resolves or there are too few.
    bool GetBoneMatrices(Matrix4x4f* out, int count);
    // rootInverse * bone * bind pose.
    bool GetSkinMatrices(const Matrix4x4f& rootInverse, Matrix4x4f* out, int count);
    // rootInverse * bone.
    bool GetBoneMatricesRelative(const Matrix4x4f& rootInverse, Matrix4x4f* out, int count);
    // The union of the mesh's per-bone boxes moved by the matrices.
    bool CalculateBonesBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& out);

    // Skin flags: no vertex buffers made, output into the cloth copy, bones
    // relative to the root bone's position only, GPU skinning allowed.
    static constexpr int kSkinNoVertexBuffer = 1;
    static constexpr int kSkinToClothCopy = 2;
    static constexpr int kSkinRootPositionOnly = 4;
    static constexpr int kSkinAllowGPU = 8;

    // Bones per vertex: m_Quality, else the current quality level's.
    int GetBonesPerVertex() const;
    // Fills a skin job for this frame; false (and nothing to draw) when the
    // renderer has nothing to skin or its mesh does not fit its bones. With a
    // record, bones from an animator's skeleton may be left to the animation
    // module's job (the record's pose is then set).
    bool PrepareSkin(uint32_t channels, int flags, SkinningJobData& job, DeferredSkinMatricesRecord* record);
    bool PrepareVertexBuffer(bool skinned, bool blendShapes, bool useGPU, int flags);
    // PrepareSkin, then a GPU job's skinning object set up over the mesh's
    // vertices and influences when it is new or the mesh changed.
    bool PrepareSkinWithGPU(uint32_t channels, int flags, SkinningJobData& job, DeferredSkinMatricesRecord* record);
    // Hands a prepared job to the device: a GPU job's bones, then its
    // skinning (every queued GPU job at once after the last of the batch); a
    // CPU job to the skinning batch.
    void CommitSkin(SkinningJobData& job, bool lastGPUJob, int fence, int flags);
    // One skinning batch of this renderer alone, on the CPU.
    bool SkinNow(uint32_t channels);
    // Skins in one batch every renderer waiting in the skinned list: the
    // normal pass those without a running cloth (into their vertex buffers),
    // the cloth pass those with one (into their cloth copies, handed to the
    // cloth). The renderers skinned go into the list when one is given.
    static void UpdateAllSkinnedMeshes(bool normalPass, std::vector<SkinnedMeshRenderer*>* renderers);
    // The player loop's entry: the normal pass.
    static void UpdateAllSkinnedMeshesOfFrame();
    // After the cloth pass and the cloth's simulation: every listed
    // renderer's cloth copy into its vertex buffer.
    static void CopyClothVerticesToVertexBuffers(const std::vector<SkinnedMeshRenderer*>& renderers);
    // The job's skinned output to the renderer's cloth.
    void PassSkinToCloth(const SkinningJobData& job);
    // The deformed vertices, bounds from the bones around the renderer's own
    // transform, into another mesh.
    void BakeMesh(Mesh& target);
    VBO* GetVertexBuffer() const { return m_VBO; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinningInfo; }
    bool NeedsSkin() const { return m_NeedsSkin; }

    // The skinned cloth the physics module attaches (null: none). A renderer
    // with a cloth is never skinned on the GPU and skins its normals too. It
    // is held by instance ID and looked up again: a cloth destroyed in one
    // batch with its renderer need not reach the renderer to unlink.
    void SetCloth(Component* cloth) { m_ClothID = cloth != nullptr ? cloth->GetInstanceID() : 0; }
    Component* GetCloth() const
    {
        return m_ClothID != 0 ? static_cast<Component*>(Object::FindLoadedObject(m_ClothID)) : nullptr;
    }
    // The vertices of the last cloth pass, in the skinned stream's layout.
    std::vector<uint8_t>& GetClothVertexCopy() { return m_ClothVertexCopy; }

    bool IsInSkinnedList() const { return m_SkinnedListNode.IsInList(); }
    bool IsVisibleToCamera() const { return m_IsVisible; }
    // The renderers to skin this frame, in the order they became visible.
    static IntrusiveList<SkinnedMeshRenderer>& GetSkinnedList();

private:
    void UpdateSkinnedListMembership();
    bool ActiveAndEnabled();

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    std::vector<int> m_BoneIndexMap;
    Object* m_CachedAnimator = nullptr;
    int m_BlendShapeCount = 0;
    std::vector<float> m_BlendShapeWeights;
    AABB m_AABB = AABB::zero;
    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_IsVisible = false;
    bool m_SourceDirty = false;
    bool m_NeedsSkin = false;
    VBO* m_VBO = nullptr;
    std::vector<uint8_t> m_ClothVertexCopy;
    uint32_t m_SkinnedChannels = 0;
    int32_t m_ClothID = 0;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
    UserListNode m_MeshNode;
    IntrusiveListNode<SkinnedMeshRenderer> m_SkinnedListNode;
};

// Lets curves named "blendShape.<channel name>" drive a skinned renderer's
// blend-shape weights: the generated attribute is the CRC-32 of the channel
// name, the bound curve's attribute the channel.
class BlendshapePropertyBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget& bound) const override;
    void SetFloatValue(const CurveTarget& bound, float value) const override;
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    // A float curve whose name begins with "blendShape.".
    bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                         GenericBinding& outBinding) const override;
    // The float value code 100002 when the target's mesh has the channel
    // of the binding's name hash, else -1.
    int BindValue(Object& target, const GenericBinding& binding, CurveTarget& outBound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const override;
    std::string BoundCurveToSerializedPropertyPath(const CurveTarget& bound) const override;

    // The channel of the target's mesh whose name hash is the given one, or -1.
    static int FindChannel(Object& target, uint32_t nameHash);
};

// The CRC-32 zlib computes, over the name's bytes.
uint32_t BlendShapeNameHash(const char* name, size_t length);
