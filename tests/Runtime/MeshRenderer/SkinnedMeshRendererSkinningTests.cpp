/*
 * Exercises the routes by which a renderer's vertices get skinned: on the GPU, on the CPU, into
 * the copy handed to a cloth, from an animator's pose, and into a baked mesh. Apart from the bake,
 * the tests install the recording device, make a renderer visible, run a batch or a draw, and then
 * read back vertex bytes and counters. Bones stand at whole distances along x, so expected
 * positions can be worked out by hand. The animator hooks report through file-level state, which
 * has to be reset before a case counts on it.
 */
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "tests/Runtime/MeshRenderer/SkinnedMeshRendererFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Half of pi, in radians as EulerToQuaternion takes them. Turned by this about z, (1, 0, 0)
// becomes (0, 1, 0).
constexpr float kQuarterTurn = 1.57079632679f;

// A physics module whose cloth moves every handed vertex 100 along x, as a
// simulation writing its result back would.
class ClothRecordingPhysics final : public IPhysics
{
public:
    // The shape overrides only make the class concrete; the cloth test looks at
    // SetUpSkinnedBuffers alone.
    PhysicsShapeHandle CookShape(Mesh&, int, const Matrix4x4f&, int) override { return nullptr; }
    PhysicsShapeHandle CookShapeForLoad(Mesh&, int) override { return nullptr; }
    PhysicsShapeHandle RecookShape(int, PhysicsShapeHandle) override { return nullptr; }
    void ReleaseShapeKind0(PhysicsShapeHandle) override {}
    void ReleaseShapeKind1(PhysicsShapeHandle) override {}
    void ReleaseReplacedShape(PhysicsShapeHandle) override {}
    // Notes the pointers exactly as handed over and then edits the positions in place, so the test
    // can check both which memory was passed and that the edit travels on to the vertex buffer.
    // The memory stays the caller's.
    void SetUpSkinnedBuffers(Component& cloth, void* positions, void* normals, void* tangents, int stride) override
    {
        clothes.push_back(&cloth);
        handedNormals = normals;
        handedTangents = tangents;
        handedPositions = positions;
        handedStride = stride;
        // Fixed at the three vertices of NewBoneMesh(2, 1); a smaller mesh would be written past
        // its end. The stride counts bytes, so at 24 vertex 1 starts at byte 24.
        for (int v = 0; v < 3; ++v)
        {
            float x = 0.0f;
            uint8_t* at = static_cast<uint8_t*>(positions) + v * stride;
            // Copying through memcpy avoids treating raw bytes as a float object, whatever their
            // alignment.
            std::memcpy(&x, at, sizeof(x));
            x += 100.0f;
            std::memcpy(at, &x, sizeof(x));
        }
    }

    // Gains an entry per call, so comparing it with a one-element list also shows that the cloth
    // was handed over just once.
    std::vector<Component*> clothes;
    void* handedPositions = nullptr;
    void* handedNormals = nullptr;
    void* handedTangents = nullptr;
    int handedStride = 0;
};

// The animation module's side of a renderer bound to an animator: skeleton
// bone k stands k along x.
struct AnimatorCalls
{
    // What the findAnimator hook answers. The test produces this object and deletes it at the end
    // of the case.
    Object* animator = nullptr;
    // The two counters tell the routes apart: a pass is expected to raise one of them and leave
    // the other at 0.
    int boneMatrixCalls = 0;
    int jobCalls = 0;
    // A copy of the record, but its pointers still lead to arrays of the renderer and the mesh, so
    // they can be compared by address while those live.
    DeferredSkinMatricesRecord lastRecord;
};
// The hook lambdas capture nothing and reach their counters here. A fresh AnimatorCalls is
// assigned for each case so that the counts start at 0.
AnimatorCalls s_AnimatorCalls;
// Matters by address alone: the hooks hand it out as the opaque pose and the test looks for the
// same pointer in the record.
int s_SkeletonPose = 0;

// A pure translation, so the skeleton index shows directly in a skinned vertex: index 3 moves x
// from 0 to 3.
Matrix4x4f SkeletonBone(int index)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(float(index), 0.0f, 0.0f));
    return m;
}

// Both variants can supply bone matrices; the deferred one also offers a pose and a job. Since the
// matrices stay available, the test shows that the job is preferred where it exists.
SkinnedMeshAnimatorHooks SkeletonHooks(bool deferred)
{
    SkinnedMeshAnimatorHooks hooks;
    hooks.findAnimator = [](Component&) { return s_AnimatorCalls.animator; };
    // Mesh bone 0 maps to skeleton bone 3 and mesh bone 1 to skeleton bone 0. The order differs
    // from the mesh's on purpose of the check: using mesh indices unmapped would put vertex 0 at x
    // 0 instead of 3.
    hooks.bindBones = [](Object&, const std::vector<uint32_t>&, std::vector<int>& indices)
    {
        indices = {3, 0};
        return true;
    };
    // Fills the matrices in mesh bone order by way of the mapped indices, so out[0] comes from
    // skeleton bone 3. The index list must hold at least count entries.
    hooks.getBoneMatrices = [](Object&, const std::vector<int>& indices, Matrix4x4f* out, int count)
    {
        ++s_AnimatorCalls.boneMatrixCalls;
        for (int i = 0; i < count; ++i)
            out[i] = SkeletonBone(indices[size_t(i)]);
        return true;
    };
    if (deferred)
    {
        hooks.getSkeletonPose = [](Object&) -> void* { return &s_SkeletonPose; };
        hooks.skinMatricesJob = [](void* data) -> void*
        {
            auto* record = static_cast<DeferredSkinMatricesRecord*>(data);
            ++s_AnimatorCalls.jobCalls;
            // Copied by value, so the checks after the pass do not depend on how long the job's
            // record lives.
            s_AnimatorCalls.lastRecord = *record;
            for (int i = 0; i < record->boneCount; ++i)
            {
                Matrix4x4f bone;
                // The bind pose applies first, then the bone, then the root's inverse: a vertex
                // goes from the mesh into the bone's space, out to where the bone stands, and
                // finally into the root's space. Swapping the factors gives other results as soon
                // as a rotation is involved.
                MultiplyMatrices3x4(SkeletonBone(record->boneIndexMap[i]), record->bindPoses[i], bone);
                MultiplyMatrices3x4(record->rootInverse, bone, record->destination[i]);
            }
            return nullptr;
        };
    }
    return hooks;
}

// An offset whose four bytes do not fit yields 0 instead of a read past the end. An expected 0
// therefore says nothing about the size, which is why the cloth test asserts the copy's size
// first.
float FloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float value = 0.0f;
    if (offset + sizeof(value) <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

class SkinnedMeshSkinningTests : public SkinnedMeshRendererTests
{
protected:
    // A renderer of NewBoneMesh(2, 1), visible, with bone 0 at (3, 0, 0) and
    // bone 1 at the origin: its first two vertices ride 3 along x.
    SkinnedMeshRenderer* VisibleBoneRenderer(Mesh* mesh = nullptr)
    {
        SkinnedMeshRenderer* renderer = NewSkinnedRenderer(mesh != nullptr ? mesh : NewBoneMesh(2, 1));
        renderer->SetBones({PPtr<Transform>(NewBone(Vector3f(3, 0, 0))), PPtr<Transform>(NewBone(Vector3f()))});
        // Comes after the mesh and bones are in place, because from here on a batch may pick the
        // renderer up.
        renderer->BecameVisible();
        return renderer;
    }

    // One channel whose single frame (full weight 100) moves vertex 0 up by 10.
    static void AddLiftChannel(Mesh& mesh)
    {
        BlendShapeData& shapes = mesh.GetBlendShapeDataForChange();
        BlendShapeVertex lift;
        lift.vertex = Vector3f(0, 10, 0);
        // The counts have to agree across the arrays: one vertex delta, one shape covering one
        // vertex, one full weight, and one channel with one frame.
        shapes.vertices = {lift};
        MeshBlendShape frame;
        frame.vertexCount = 1;
        shapes.shapes = {frame};
        shapes.fullWeights = {100.0f};
        shapes.channels.resize(1);
        shapes.channels[0].name.assign("lift", kMemDefault);
        shapes.channels[0].frameCount = 1;
    }

    // Dereferences without a check, so call it only once a pass or a draw has created the buffer.
    // The cast relies on that buffer coming from skinDevice.
    static SkinTargetVBO& BufferOf(SkinnedMeshRenderer& renderer)
    {
        return *static_cast<SkinTargetVBO*>(renderer.GetVertexBuffer());
    }
};
} // namespace

TEST_F(SkinnedMeshSkinningTests, PlainSkinnedMeshesSkinOnTheGpuWhereTheSwitchAndTheDeviceAllowIt)
{
    struct Case
    {
        const char* name;
        bool deviceSkinsOnGPU;
        bool switchedOn;
        float liftWeight;
        bool onGPU;
    };
    // The first row allows everything, and each later row takes away a single condition, so a
    // failing case names the condition at fault.
    const Case cases[] = {{"everything allows it", true, true, 0.0f, true},
                          {"the player settings' switch is off", true, false, 0.0f, false},
                          {"the device has no GPU skinning", false, true, 0.0f, false},
                          {"a blend shape applies", true, true, 50.0f, false}};
    SetGfxDevice(&skinDevice);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        skinDevice.offersGPUSkinning = c.deviceSkinsOnGPU;
        SwitchGPUSkinning(c.switchedOn);
        Mesh* mesh = NewBoneMesh(2, 1);
        AddLiftChannel(*mesh);
        SkinnedMeshRenderer* renderer = VisibleBoneRenderer(mesh);
        renderer->SetBlendShapeWeight(0, c.liftWeight);
        // The job count runs on across the cases and is compared with this starting value, while
        // the frame statistics are reset to 0.
        const int cpuJobs = skinDevice.cpuJobs;
        skinDevice.GetFrameStats().ResetCounters();

        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
        EXPECT_EQ(renderer->GetVertexBuffer()->IsGPUSkinningTarget(), c.onGPU);
        auto* info = static_cast<RecordingSkinningInfo*>(renderer->GetGPUSkinningInfo());
        // Whether a skinning object exists depends on the device alone. With the switch off or a
        // blend shape weighted it is still there, but its list of flushes stays empty.
        EXPECT_EQ(info != nullptr, c.deviceSkinsOnGPU);
        if (c.onGPU)
        {
            EXPECT_EQ(skinDevice.cpuJobs, cpuJobs);
            ASSERT_EQ(info->bones.size(), 2u);
            EXPECT_EQ(info->bones[0].Get(0, 3), 3.0f);
            // A lone renderer's job is also the last of its batch, hence a single entry that is
            // true.
            EXPECT_EQ(info->flushes, std::vector<bool>{true});
            EXPECT_EQ(skinDevice.GetFrameStats().skinnedMeshes, 1);
            EXPECT_EQ(skinDevice.GetFrameStats().skinnedVertices, 3);
        }
        else
        {
            EXPECT_EQ(skinDevice.cpuJobs, cpuJobs + 1);
            if (info != nullptr)
            {
                EXPECT_TRUE(info->flushes.empty());
            }
            // The skinned mesh statistic counts GPU work, so a mesh skinned on the CPU leaves it
            // at 0.
            EXPECT_EQ(skinDevice.GetFrameStats().skinnedMeshes, 0);
            // In these rows x is 0 + 3 from bone 0. Byte 4 is vertex 0's y: weight 50 of 100
            // applies half of the lift of 10, giving 5, and weight 0 gives 0.
            const SkinTargetVBO& vbo = BufferOf(*renderer);
            EXPECT_EQ(VertexX(vbo, 0), 3.0f);
            // Lifted by half the frame, then carried by bone 0.
            EXPECT_EQ(FloatAt(vbo.bytes, 4), c.liftWeight / 10.0f);
        }
        // Takes the renderer off the waiting list; otherwise the next case's batch would skin it
        // too and the counts would no longer be those of one mesh.
        renderer->BecameInvisible();
    }
}

TEST_F(SkinnedMeshSkinningTests, AGpuSkinningObjectTakesItsMeshOnceAndTheBonesEveryFrame)
{
    skinDevice.offersGPUSkinning = true;
    SwitchGPUSkinning(true);
    SetGfxDevice(&skinDevice);
    Mesh* mesh = NewBoneMesh(2, 1);
    SkinnedMeshRenderer* renderer = VisibleBoneRenderer(mesh);
    renderer->SetQuality(2);
    // The same object is read after all three passes, so its counters add up over the test.
    auto* info = static_cast<RecordingSkinningInfo*>(renderer->GetGPUSkinningInfo());
    ASSERT_NE(info, nullptr);

    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    EXPECT_EQ(info->GetVertexCount(), 3);
    // One channel of three 4-byte floats makes the stride of 12. The bone count of 2 below follows
    // the quality set above.
    EXPECT_EQ(info->GetChannelMask(), 1u);
    EXPECT_EQ(info->GetStride(), 12);
    EXPECT_EQ(info->GetBonesPerVertex(), 2);
    EXPECT_EQ(info->GetDestVBO(), renderer->GetVertexBuffer());
    EXPECT_EQ(info->sourceUploads, 1);
    EXPECT_EQ(info->forcedUploads, 1);

    // Moving a bone changes no vertex data: the source upload count must stay at 1 while the bone
    // uploads go from 1 to 2.
    Transform* bone = renderer->GetBones()[0];
    bone->SetPosition(Vector3f(5, 0, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    EXPECT_EQ(info->sourceUploads, 1);
    EXPECT_EQ(info->boneUploads, 2);
    EXPECT_EQ(info->bones[0].Get(0, 3), 5.0f);

    // A changed mesh goes to the buffer and to the skinning object again.
    const int bufferUploads = BufferOf(*renderer).uploads;
    // Still three vertices, now at z 1, so a new upload cannot be put down to a changed size.
    const Vector3f moved[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    mesh->SetVertices(moved, 3);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    EXPECT_EQ(info->sourceUploads, 2);
    EXPECT_EQ(BufferOf(*renderer).uploads, bufferUploads + 1);
    EXPECT_EQ(skinDevice.cpuJobs, 0);
}

TEST_F(SkinnedMeshSkinningTests, OnlyTheLastGpuJobOfABatchSkinsTheQueue)
{
    skinDevice.offersGPUSkinning = true;
    SwitchGPUSkinning(true);
    SetGfxDevice(&skinDevice);
    SkinnedMeshRenderer* first = VisibleBoneRenderer();
    SkinnedMeshRenderer* second = VisibleBoneRenderer();
    skinDevice.GetFrameStats().ResetCounters();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    // The renderers are queued in the order they became visible. The first job passes false and
    // the second true, and the single entry in each list shows that neither was skinned twice.
    EXPECT_EQ(static_cast<RecordingSkinningInfo*>(first->GetGPUSkinningInfo())->flushes, std::vector<bool>{false});
    EXPECT_EQ(static_cast<RecordingSkinningInfo*>(second->GetGPUSkinningInfo())->flushes, std::vector<bool>{true});
    EXPECT_EQ(skinDevice.GetFrameStats().skinnedMeshes, 2);
    // Two meshes of three vertices each.
    EXPECT_EQ(skinDevice.GetFrameStats().skinnedVertices, 6);
}

TEST_F(SkinnedMeshSkinningTests, ADrawBeforeTheBatchSkinsOnTheCpuAndTheBatchTakesTheGpuBack)
{
    skinDevice.offersGPUSkinning = true;
    SwitchGPUSkinning(true);
    SetGfxDevice(&skinDevice);
    SkinnedMeshRenderer* renderer = VisibleBoneRenderer();
    auto* info = static_cast<RecordingSkinningInfo*>(renderer->GetGPUSkinningInfo());

    // No batch has run yet, so the draw has to produce the vertices itself. It does so with one
    // CPU job and uploads no bones to the skinning object.
    renderer->Render(0, PositionChannels());
    // Valid only up to the batch below, which deletes this buffer. Afterwards the buffer has to be
    // fetched from the renderer again.
    VBO* cpuBuffer = renderer->GetVertexBuffer();
    ASSERT_NE(cpuBuffer, nullptr);
    EXPECT_FALSE(cpuBuffer->IsGPUSkinningTarget());
    EXPECT_EQ(VertexX(BufferOf(*renderer), 0), 3.0f);
    EXPECT_EQ(BufferOf(*renderer).draws, 1);
    EXPECT_EQ(skinDevice.cpuJobs, 1);
    EXPECT_EQ(info->boneUploads, 0);

    // The next frame's batch: the CPU's buffer makes way for one the GPU writes.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    EXPECT_EQ(skinDevice.deletedBuffers, 1);
    ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
    EXPECT_TRUE(renderer->GetVertexBuffer()->IsGPUSkinningTarget());
    EXPECT_EQ(info->GetDestVBO(), renderer->GetVertexBuffer());
    EXPECT_EQ(info->boneUploads, 1);
    // Draws what the batch skinned, so the CPU job count stays at 1. The draw count is 1 again
    // because it belongs to the new buffer.
    renderer->Render(0, PositionChannels());
    EXPECT_EQ(skinDevice.cpuJobs, 1);
    EXPECT_EQ(BufferOf(*renderer).draws, 1);
}

TEST_F(SkinnedMeshSkinningTests, TheClothPassSkinsAroundTheRootPositionIntoTheClothCopyForTheCloth)
{
    struct Case
    {
        const char* name;
        bool physics;
        // Vertex 0's x in the copy after the pass: bone 0 at 3 less the root's
        // position 10 (its quarter turn left out), then moved by the cloth.
        float copiedX;
    };
    // Vertex 0 starts at x 0: 0 + 3 - 10 = -7, and the cloth's shift of 100 makes it 93.
    const Case cases[] = {{"with a physics module", true, 93.0f}, {"without one", false, -7.0f}};
    skinDevice.offersGPUSkinning = true;
    SwitchGPUSkinning(true);
    SetGfxDevice(&skinDevice);
    // The module pointer is global and the cases point it at an object local to the loop body, so
    // the former module has to be put back after the loop.
    IPhysics* const savedPhysics = GetIPhysics();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClothRecordingPhysics physics;
        SetIPhysics(c.physics ? &physics : nullptr);
        Mesh* mesh = NewBoneMesh(2, 1);
        // Normals add 12 bytes to each vertex, which gives the stride of 24 and the normals'
        // offset of 12. No tangents are set, so a null pointer is expected for them.
        const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh->SetNormals(normals, 3);
        SkinnedMeshRenderer* renderer = VisibleBoneRenderer(mesh);
        Transform* root = NewBone(Vector3f(10, 0, 0));
        // The turn makes a wrong root space visible: were it undone as well, vertex 0 would land
        // at x 0, y 7 rather than x -7, y 0.
        root->SetRotation(EulerToQuaternion(Vector3f(0, 0, kQuarterTurn)));
        renderer->SetRootBone(PPtr<Transform>(root));
        // The root's Transform serves as the cloth component, since the test compares nothing but
        // its address.
        renderer->SetCloth(root);
        const int batches = skinDevice.batches;

        // The player loop's pass leaves a renderer with a running cloth alone.
        std::vector<SkinnedMeshRenderer*> skinned;
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, &skinned);
        EXPECT_TRUE(skinned.empty());
        EXPECT_EQ(skinDevice.batches, batches);

        // Passing false runs the cloth pass. The list it fills is needed again below to copy the
        // cloth's vertices into the buffers.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false, &skinned);
        EXPECT_EQ(skinned, std::vector<SkinnedMeshRenderer*>{renderer});
        // Held by reference because the handed pointers are compared with the address of the
        // renderer's own storage.
        std::vector<uint8_t>& copy = renderer->GetClothVertexCopy();
        ASSERT_EQ(copy.size(), 3u * 24u);
        EXPECT_FLOAT_EQ(FloatAt(copy, 0), c.copiedX);
        EXPECT_FLOAT_EQ(FloatAt(copy, 4), 0.0f);
        // The CPU does this work although device and switch would allow the GPU, because the cloth
        // reads and writes the vertices in memory.
        EXPECT_FALSE(renderer->GetVertexBuffer()->IsGPUSkinningTarget());
        EXPECT_EQ(static_cast<RecordingSkinningInfo*>(renderer->GetGPUSkinningInfo())->boneUploads, 0);
        if (c.physics)
        {
            EXPECT_EQ(physics.clothes, std::vector<Component*>{root});
            EXPECT_EQ(physics.handedPositions, copy.data());
            EXPECT_EQ(physics.handedNormals, copy.data() + 12);
            EXPECT_EQ(physics.handedTangents, nullptr);
            EXPECT_EQ(physics.handedStride, 24);
        }

        // The cloth's vertices reach the buffer, and the frame's draw takes them as they are.
        EXPECT_NE(VertexX(BufferOf(*renderer), 0), c.copiedX);
        // Has to follow the cloth pass, whose list it takes. Until then the buffer does not hold
        // the cloth's result, as the check above shows.
        SkinnedMeshRenderer::CopyClothVerticesToVertexBuffers(skinned);
        EXPECT_FLOAT_EQ(FloatAt(BufferOf(*renderer).bytes, 0), c.copiedX);
        // Skinning again in the draw would overwrite what the cloth wrote, so the job count must
        // not move.
        const int cpuJobs = skinDevice.cpuJobs;
        renderer->Render(0, PositionChannels());
        EXPECT_EQ(skinDevice.cpuJobs, cpuJobs);
        EXPECT_EQ(BufferOf(*renderer).draws, 1);
        renderer->BecameInvisible();
    }
    SetIPhysics(savedPhysics);
}

TEST_F(SkinnedMeshSkinningTests, AnAnimatorsPoseBecomesSkinMatricesInTheAnimationJobBeforeTheBatch)
{
    struct Case
    {
        const char* name;
        bool deferred;
    };
    const Case cases[] = {{"the module offers poses and their job", true}, {"bone matrices only", false}};
    SetGfxDevice(&skinDevice);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_AnimatorCalls = AnimatorCalls();
        s_AnimatorCalls.animator =
            Object::Produce(SkinTestAnimator::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        animatorLink.emplace(SkeletonHooks(c.deferred));
        Mesh* mesh = NewBoneMesh(2, 1);
        // No bones are set on this renderer, so its pose has to come through the animator hooks.
        SkinnedMeshRenderer* renderer = NewSkinnedRenderer(mesh);
        renderer->BecameVisible();

        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
        // Skeleton bone 3 carries the first two vertices, bone 0 the third.
        EXPECT_EQ(VertexX(BufferOf(*renderer), 0), 3.0f);
        // Vertex 1 starts at x 1, and skeleton bone 3 adds 3.
        EXPECT_EQ(VertexX(BufferOf(*renderer), 1), 4.0f);
        EXPECT_EQ(VertexX(BufferOf(*renderer), 2), 0.0f);
        EXPECT_EQ(renderer->GetBoneIndexMap(), (std::vector<int>{3, 0}));
        EXPECT_EQ(s_AnimatorCalls.jobCalls, c.deferred ? 1 : 0);
        EXPECT_EQ(s_AnimatorCalls.boneMatrixCalls, c.deferred ? 0 : 1);
        if (c.deferred)
        {
            const DeferredSkinMatricesRecord& record = s_AnimatorCalls.lastRecord;
            EXPECT_EQ(record.skeletonPose, &s_SkeletonPose);
            // The record borrows the renderer's index map and the mesh's bind poses instead of
            // copying them, so both must stay unchanged until the job has run.
            EXPECT_EQ(record.boneIndexMap, renderer->GetBoneIndexMap().data());
            EXPECT_EQ(record.boneCount, 2);
            EXPECT_EQ(record.bindPoses, mesh->GetBindposes().data());
        }
        renderer->BecameInvisible();
        // Let go of the binding before the animator it refers to is deleted.
        renderer->ReleaseAnimatorBinding();
        DeleteObjectImmediate(s_AnimatorCalls.animator);
    }
}

TEST_F(SkinnedMeshSkinningTests, BakingKeepsTheSourcesStreamsColourOrderAndIndices)
{
    Mesh* mesh = NewBoneMesh(2, 1);
    const Vector3f normals[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    const Vector2f uv[] = {{0.25f, 0.5f}, {1, 0}, {0, 1}};
    const ColorRGBA32 colors[] = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(5, 6, 7, 8), ColorRGBA32(9, 10, 11, 12)};
    mesh->SetNormals(normals, 3);
    mesh->SetUv(0, uv, 3);
    mesh->SetColors32(colors, 3);
    // A precondition for the check on the baked mesh: the source's colours are in device order,
    // and the bake has to carry that state along with the bytes.
    ASSERT_TRUE(mesh->IsColorInDeviceOrder());
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(mesh);
    Transform* bone = NewBone(Vector3f(3, 0, 0));
    bone->SetRotation(EulerToQuaternion(Vector3f(0, 0, kQuarterTurn)));
    renderer->SetBones({PPtr<Transform>(bone), PPtr<Transform>(NewBone(Vector3f()))});

    Mesh* baked = NewMesh();
    renderer->BakeMesh(*baked);
    ASSERT_EQ(baked->GetVertexCount(), 3);
    // Sized up front, because the getters write through bare pointers.
    std::vector<Vector3f> positions(3), bakedNormals(3);
    std::vector<Vector2f> bakedUv(3);
    std::vector<ColorRGBA32> bakedColors(3);
    baked->GetVertices(positions.data());
    baked->GetNormals(bakedNormals.data());
    baked->GetUv(0, bakedUv.data());
    baked->GetColors32(bakedColors.data());
    // Turned a quarter about z and carried to (3, 0, 0) by bone 0.
    EXPECT_NEAR(positions[1].x, 3.0f, 1e-5f);
    // Vertex 1 goes from (1, 0, 0) to (0, 1, 0) by the turn and to (3, 1, 0) by the move. The
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(positions[1].y, 1.0f, 1e-5f);
    // A normal takes the turn but not the move: (1, 0, 0) becomes (0, 1, 0), without the 3 along
    // x.
    EXPECT_NEAR(bakedNormals[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(bakedNormals[0].y, 1.0f, 1e-5f);
    // The third vertex rides bone 1, which stands unturned at the origin, so it can be compared
    // exactly.
    EXPECT_EQ(positions[2], Vector3f(0, 1, 0));
    EXPECT_EQ(bakedUv[0], uv[0]);
    EXPECT_EQ(bakedColors[2], colors[2]);
    EXPECT_TRUE(baked->IsColorInDeviceOrder());
    EXPECT_EQ(baked->GetIndexBuffer(), mesh->GetIndexBuffer());
    ASSERT_EQ(baked->GetSubMeshCount(), 1);
    EXPECT_EQ(baked->GetSubMesh(0).indexCount, 3u);
    // The baked vertices are already posed; influences left on the mesh would let the pose be
    // applied a second time.
    EXPECT_FALSE(baked->HasBoneInfluences());
}
