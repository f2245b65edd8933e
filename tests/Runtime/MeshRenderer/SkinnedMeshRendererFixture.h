/*
 * Puts counting and recording doubles where the GPU would be, so that tests can read the vertices
 * that skinning wrote and see how often each step ran. SkinCountingDevice hands out SkinTargetVBO
 * buffers and, if told to, RecordingSkinningInfo objects, and passes CPU skinning on to the base
 * device. The fixture builds its own object world in SetUp but relies on the base fixture to take
 * it down. Its helpers build small meshes, bones and renderers whose results can be worked out by
 * hand.
 */
#pragma once

#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/graphics/device/GPUSkinningInfo.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/MeshRenderer/MeshRendererFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
// A vertex buffer whose stream 0 maps into memory the test reads, and that
// counts its draws.
class SkinTargetVBO final : public VBO
{
public:
    // A null buffer still counts as an upload and still updates stride and vertex count, but the
    // bytes of the previous upload stay as they were.
    void UpdateVertexData(const VertexBufferData& data) override
    {
        ++uploads;
        if (data.buffer != nullptr)
            bytes.assign(data.buffer, data.buffer + data.bufferSize);
        stride = data.streams[0].stride;
        vertexCount = data.vertexCount;
    }
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, int, uint32_t, uint32_t) override { ++draws; }
    void DrawCustomIndexed(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) override
    {
    }
    // The mapping points straight into bytes, whichever stream is asked for, and holds until a
    // later upload replaces them. Before any data has arrived it returns false, so there is
    // nothing to write to.
    bool MapVertexStream(VertexStreamMapping& out, unsigned) override
    {
        out.data = bytes.data();
        out.stride = stride;
        out.vertexCount = vertexCount;
        return !bytes.empty();
    }
    // Nothing needs copying back, since writes through the mapping have already landed in bytes.
    void UnmapVertexStream(unsigned) override {}
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }

    std::vector<uint8_t> bytes;
    int stride = 0;
    int vertexCount = 0;
    int uploads = 0;
    int draws = 0;
};

// A GPU skinning object that records what the renderer hands it.
class RecordingSkinningInfo final : public GPUSkinningInfo
{
public:
    void UpdateSourceData(const void*, const void*, bool force) override
    {
        ++sourceUploads;
        // Forced uploads are counted within sourceUploads as well, so one plain and one forced
        // upload give 2 and 1.
        forcedUploads += force ? 1 : 0;
    }
    void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) override
    {
        // The matrices are copied, so a test can read them after the caller's array is gone. Each
        // call replaces the previous set; only boneUploads tells how many there were.
        bones.assign(matrices, matrices + boneCount);
        ++boneUploads;
    }
    int SkinMesh(bool flushNow) override
    {
        // Flags are kept in call order, so a test can see which job asked for the flush as well as
        // how many jobs ran.
        flushes.push_back(flushNow);
        return 0;
    }

    int sourceUploads = 0;
    int forcedUploads = 0;
    int boneUploads = 0;
    std::vector<Matrix4x4f> bones;
    std::vector<bool> flushes;
};

// A device of such buffers that counts its skinning batches and, when asked
// to, skins on the GPU through recording objects.
class SkinCountingDevice final : public TestGfxDevice
{
public:
    // The device keeps a plain pointer beside the one it returns, so that tests can reach the
    // double's counters behind the VBO interface.
    VBO* CreateVBO() override
    {
        auto* buffer = new SkinTargetVBO();
        created.push_back(buffer);
        return buffer;
    }
    void DeleteVBO(VBO* vbo) override
    {
        // The pointer leaves the list before the base class disposes of the buffer, so created
        // holds live buffers only.
        created.erase(std::remove(created.begin(), created.end(), vbo), created.end());
        ++deletedBuffers;
        GfxDevice::DeleteVBO(vbo);
    }
    // Counting does not replace the work: this method and SkinMesh below both go on to the base
    // device, so CPU skinning really writes into the target.
    void BeginSkinning(int expectedJobs) override
    {
        ++batches;
        GfxDevice::BeginSkinning(expectedJobs);
    }
    bool SkinMesh(const SkinMeshInfo& info, VBO* target) override
    {
        ++cpuJobs;
        return GfxDevice::SkinMesh(info, target);
    }
    // A nullptr stands for a device without GPU skinning. Entries are not taken out of infos
    // again, unlike those in created, so one may be used only while its object is alive.
    GPUSkinningInfo* CreateGPUSkinningInfo() override
    {
        if (!offersGPUSkinning)
            return nullptr;
        infos.push_back(new RecordingSkinningInfo());
        return infos.back();
    }
    std::vector<SkinTargetVBO*> created;
    std::vector<RecordingSkinningInfo*> infos;
    bool offersGPUSkinning = false;
    int batches = 0;
    int cpuJobs = 0;
    int deletedBuffers = 0;
};

// The component the animation module's hooks find above a renderer.
class SkinTestAnimator final : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(SkinTestAnimator, Behaviour, 95, false)
public:
    SkinTestAnimator(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};

// The mesh renderer fixture with the real skinned renderer in place of its
// stand-in, the player settings (GPU skinning switched off) in their slot and
// an animator class.
class SkinnedMeshRendererTests : public MeshRendererFixture
{
protected:
    void TearDown() override
    {
        // The animator link and the settings slot are cleared first, because the base TearDown
        // then destroys the objects they lead to.
        animatorLink.reset();
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        MeshRendererFixture::TearDown();
    }

    void SetUp() override
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksExcept({Mesh::kClassID, Renderer::kClassID, MeshRenderer::kClassID,
                                             MeshFilter::kClassID, SkinnedMeshRenderer::kClassID});
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
        SkinnedMeshRenderer::ClassRegistrationStub();
        PlayerSettings::ClassRegistrationStub();
        // This has to come before RegisterAllClasses, like the other registrations.
        Object::RegisterClassCallbacks(SkinTestAnimator::kClassID, &SkinTestAnimator::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        m_PlayerSettings = static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kPlayerSettings, m_PlayerSettings);
    }

    // The switch is not enough by itself: skinDevice must have offersGPUSkinning set too, or it
    // gives out no skinning object.
    void SwitchGPUSkinning(bool on) { m_PlayerSettings->gpuSkinning = on; }
    // The animators the renderers reach; none unless a test links them.
    std::optional<SkinnedMeshAnimatorLink> animatorLink;

    // A mesh of one triangle with the named blend-shape channels (hashes as
    // the stored data has them) and the bind poses and bone-name hashes given.
    Mesh* NewSkinMesh(const std::vector<const char*>& channels, int bindPoses, int nameHashes)
    {
        // The two counts are independent, so a test can build a mesh whose bind poses and
        // bone-name hashes disagree in number. An empty channel list gives a mesh without blend
        // shapes.
        Mesh* mesh = NewMesh();
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        const uint32_t triangle[] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, 0);
        BlendShapeData& shapes = mesh->GetBlendShapeDataForChange();
        shapes.channels.resize(channels.size());
        for (size_t i = 0; i < channels.size(); ++i)
        {
            shapes.channels[i].name.assign(channels[i], kMemDefault);
            // Name and hash are stored side by side and do not follow each other, so both are set
            // here. The hash covers the characters without the closing zero.
            shapes.channels[i].nameHash = BlendShapeNameHash(channels[i], std::strlen(channels[i]));
        }
        std::vector<Matrix4x4f> poses(static_cast<size_t>(bindPoses));
        // With identity bind poses, the bone's own placement is all that moves a vertex.
        for (Matrix4x4f& pose : poses)
            pose.SetIdentity();
        mesh->SetBindposes(poses.data(), bindPoses);
        // Each entry has the same value, so the hashes give the right count but cannot tell one
        // bone from another.
        mesh->GetBoneNameHashes().assign(size_t(nameHashes), 7u);
        return mesh;
    }

    // A triangle skinned to bone 0 at full weight (bone 1 named but unused
    // unless maxBone says otherwise), with one identity bind pose per bone.
    Mesh* NewBoneMesh(int bindPoses, int maxBone)
    {
        Mesh* mesh = NewSkinMesh({}, bindPoses, bindPoses);
        // The zeroed array leaves each influence on bone 0 with no weight; the loop then gives its
        // first slot the full weight.
        BoneInfluence influences[3] = {};
        for (BoneInfluence& influence : influences)
            influence.weight[0] = 1.0f;
        // Only vertex 2 moves to maxBone: with maxBone 1, vertices 0 and 1 follow bone 0 and
        // vertex 2 follows bone 1. A value of bindPoses or more names a bone that has no pose.
        influences[2].boneIndex[0] = maxBone;
        mesh->SetBoneWeights(influences, 3);
        return mesh;
    }

    Transform* NewBone(const Vector3f& position)
    {
        const char* boneComponents[] = {"Transform", nullptr};
        GameObject* boneObject = CreateGameObject("Bone", boneComponents);
        auto* bone = static_cast<Transform*>(boneObject->QueryComponentExact(Transform::kClassID));
        bone->SetPosition(position);
        return bone;
    }

    static float VertexX(const SkinTargetVBO& vbo, int vertex)
    {
        float x = 0.0f;
        // Assumes vertices of three floats, position only, so vertex 2 starts at byte 24. The
        // buffer must already hold that vertex, as the size is not checked.
        std::memcpy(&x, vbo.bytes.data() + size_t(vertex) * 12, sizeof(x));
        return x;
    }

    SkinCountingDevice skinDevice;
    PlayerSettings* m_PlayerSettings = nullptr;

    SkinnedMeshRenderer* NewSkinnedRenderer(Mesh* mesh)
    {
        const char* components[] = {"SkinnedMeshRenderer", nullptr};
        GameObject* gameObject = CreateGameObject("Skinned", components);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // only recorded here.
        EXPECT_NE(gameObject, nullptr);
        auto* renderer =
            static_cast<SkinnedMeshRenderer*>(gameObject->QueryComponentExact(SkinnedMeshRenderer::kClassID));
        // The renderer has neither bones nor visibility at this point; a test that needs them sets
        // them itself.
        renderer->SetMesh(PPtr<Mesh>(mesh));
        return renderer;
    }
};
} // namespace
