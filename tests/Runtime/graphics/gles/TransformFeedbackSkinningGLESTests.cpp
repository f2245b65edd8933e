/*
 * Skins small random meshes on the GPU with transform feedback and checks the captured vertices,
 * the recorded GL calls and the state each skinning info reports. A mesh travels from
 * TFSkinFixtureData through MakeInfo, which describes it and uploads its source data, then
 * UpdateSkinBonePoses and, where output matters, SkinOnGPU. Method, program and bone count are
 * inspected after the poses are given, since the tests expect those to follow from the bone count.
 * The fixture owns the device, the infos and the destination buffers. Graphics capabilities are
 * shared global state, so a test may change them but TearDown puts them back.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/TransformFeedbackSkinningGLES.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kSkinVertexCount = 64;
// Six floats of four bytes: the position at byte 0 and the normal at byte 12.
constexpr int kSkinStride = 24;

// Positions and normals of a small mesh, its influences of each kind and a
// palette of rotations and translations.
struct TFSkinFixtureData
{
    std::vector<float> vertices;
    std::vector<int32_t> oneBone;
    std::vector<BoneInfluence2> twoBones;
    std::vector<BoneInfluence> fourBones;
    std::vector<Matrix4x4f> palette;

    explicit TFSkinFixtureData(int boneCount)
    {
        // The fixed seed repeats the same engine sequence on every run, so a failing vertex can be
        // looked at again.
        std::mt19937 engine(7);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        // Both ends are inclusive, so indices stay inside the palette, and boneCount must be at
        // least 1.
        std::uniform_int_distribution<int> bone(0, boneCount - 1);
        for (int b = 0; b < boneCount; ++b)
        {
            Matrix4x4f m;
            // Four random components do not form a unit quaternion; without Normalize the matrix
            // would not be a pure rotation. C++ leaves the evaluation order of these arguments
            // open, so the palette may differ between compilers, which is harmless because the GPU
            // and the CPU read the same one.
            m.SetTR(Vector3f(value(engine), value(engine), value(engine)),
                    Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))));
            palette.push_back(m);
        }
        for (int v = 0; v < kSkinVertexCount; ++v)
        {
            for (int k = 0; k < 6; ++k)
                vertices.push_back(value(engine));
            oneBone.push_back(bone(engine));
            // The weights of each kind add up to 1 (0.25 + 0.75, and 0.1 + 0.2 + 0.3 + 0.4) and
            // are the same for every vertex. The bones are drawn independently, so one vertex may
            // name the same bone twice.
            BoneInfluence2 two{{0.25f, 0.75f}, {bone(engine), bone(engine)}};
            twoBones.push_back(two);
            BoneInfluence four{{0.1f, 0.2f, 0.3f, 0.4f}, {bone(engine), bone(engine), bone(engine), bone(engine)}};
            fourBones.push_back(four);
        }
    }
    // Returns a pointer into this object's own vectors, so the data must outlive its use. Any
    // count other than 1 or 2 gets the four-bone records.
    const void* Influences(int bonesPerVertex) const
    {
        return bonesPerVertex == 1 ? static_cast<const void*>(oneBone.data())
                                   : (bonesPerVertex == 2 ? static_cast<const void*>(twoBones.data())
                                                          : static_cast<const void*>(fourBones.data()));
    }
};

class TransformFeedbackSkinningTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before a device is created.
        if (IsSkipped())
            return;
        SKIP_UNLESS_GLES_API(3);
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());
        // Taken once the device exists and before a test changes anything: this copy is the
        // starting point of each method case and what TearDown restores.
        m_SavedCaps = GetGraphicsCaps();
        // A failure leaves SetUp here with both GL names still 0. TearDown still runs, and
        // glDelete calls ignore the name 0.
        ASSERT_TRUE(GetGraphicsCaps().hasTransformFeedbackSkinning);
        // Draws need a complete framebuffer even with rasterisation off, and
        // a surfaceless context has none of its own.
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        // Drains errors left by the setup, so that a later glGetError check reports the test's own
        // calls.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }
    void TearDown() override
    {
        // A skipped SetUp leaves no device, and then nothing below exists to be released.
        if (!m_Device)
            return;
        // Infos go before the buffers they were given as destinations, and both go while the
        // device that made them is alive.
        for (GPUSkinningInfo* info : m_Infos)
            m_Device->DeleteGPUSkinningInfo(info);
        for (VBO* vbo : m_Buffers)
            m_Device->DeleteVBO(vbo);
        // Writes through the reference to the global record; otherwise a uniform limit of 0 set by
        // one test would reach the next.
        GetGraphicsCaps() = m_SavedCaps;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
        // The global device is cleared first, so it does not point at an object that reset has
        // destroyed.
        SetGfxDevice(nullptr);
        m_Device.reset();
        ForgetGLExtensionString();
    }

    // The destination buffer of a mesh of positions and normals.
    VBO* MakeDestination(const std::vector<float>& vertices)
    {
        VBO* vbo = m_Device->CreateVBO();
        VertexBufferData data;
        // Channels 0 and 1 are three floats each at bytes 0 and 12 of stream 0. The stream's mask
        // 0x3 has one bit for each of those two channels.
        data.channels[0] = {0, 0, kChannelFormatFloat, 3};
        data.channels[1] = {0, 12, kChannelFormatFloat, 3};
        data.streams[0] = {0x3, 0, kSkinStride, 0, 0};
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        // 64 vertices of 24 bytes make 1536 bytes.
        data.bufferSize = static_cast<int>(vertices.size() * sizeof(float));
        data.vertexCount = kSkinVertexCount;
        vbo->UpdateVertexData(data);
        // TearDown deletes whatever is in this list, so the caller must not delete the returned
        // buffer.
        m_Buffers.push_back(vbo);
        return vbo;
    }

    // Makes an info that is described and has its source data uploaded, but has no poses yet:
    // callers follow with UpdateSkinBonePoses. The destination holds positions and normals
    // whatever the mask, so a mask of 0x1 narrows the skinning and not the buffer.
    TransformFeedbackSkinningInfo* MakeInfo(const TFSkinFixtureData& data, int bonesPerVertex, uint32_t mask = 0x3)
    {
        GPUSkinningInfo* info = m_Device->CreateGPUSkinningInfo();
        m_Infos.push_back(info);
        info->SetVertexCount(kSkinVertexCount);
        info->SetChannelMask(mask);
        info->SetStride(kSkinStride);
        info->SetBonesPerVertex(bonesPerVertex);
        info->SetDestVBO(MakeDestination(data.vertices));
        m_Device->UpdateSkinSourceData(info, data.vertices.data(), data.Influences(bonesPerVertex), false);
        // The cast is unchecked and holds as long as this device creates infos of the transform
        // feedback kind.
        return static_cast<TransformFeedbackSkinningInfo*>(info);
    }

    // Expects six tightly packed floats per vertex, so it suits infos made with both channels. It
    // leaves no array buffer bound.
    std::vector<float> ReadOutput(GLuint buffer)
    {
        std::vector<float> out(static_cast<size_t>(kSkinVertexCount) * 6);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const void* mapped =
            glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(out.size() * sizeof(float)), GL_MAP_READ_BIT);
        // If mapping fails the result stays all zeros, which cannot match the unit-length normals
        // the caller compares with.
        if (mapped != nullptr)
            std::memcpy(out.data(), mapped, out.size() * sizeof(float));
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return out;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GraphicsCapabilities m_SavedCaps;
    std::vector<GPUSkinningInfo*> m_Infos;
    std::vector<VBO*> m_Buffers;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};

TEST_F(TransformFeedbackSkinningTest, EveryBoneMethodSkinsLikeTheCpuKernel)
{
    constexpr int kBones = 20;
    const TFSkinFixtureData data(kBones);
    struct Case
    {
        int method;
        int bonesPerVertex;
    };
    const Case cases[] = {{kTFMethodUniform, 1},       {kTFMethodUniform, 2},       {kTFMethodUniform, 4},
                          {kTFMethodUniformBuffer, 1}, {kTFMethodUniformBuffer, 2}, {kTFMethodUniformBuffer, 4},
                          {kTFMethodTexture, 1},       {kTFMethodTexture, 2},       {kTFMethodTexture, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "method " << c.method << ", bones " << c.bonesPerVertex);
        GraphicsCapabilities& caps = GetGraphicsCaps();
        // Start from the saved limits, or the settings of one case would carry over into the next.
        caps = m_SavedCaps;
        // With no uniform components a palette cannot go into plain uniforms, which leaves the
        // uniform block or the texture; the flag below decides between them. The check of GetKind
        // confirms that the intended method was really taken.
        if (c.method != kTFMethodUniform)
            caps.maxVertexUniformComponents = 0;
        caps.useUniformBlockBones = c.method == kTFMethodUniformBuffer;
        // Raises a small limit so that size does not rule out the block; a larger limit reported
        // by the driver is kept.
        caps.maxUniformBlockSize = std::max(caps.maxUniformBlockSize, 16384);

        TransformFeedbackSkinningInfo* info = MakeInfo(data, c.bonesPerVertex);
        m_Device->UpdateSkinBonePoses(info, kBones, data.palette.data());
        ASSERT_NE(info->GetMethod(), nullptr);
        EXPECT_EQ(info->GetMethod()->GetKind(), c.method);
        ASSERT_NE(info->GetProgram(), nullptr);
        // Passing true flushes at once, and 0 means that no mesh is left waiting.
        EXPECT_EQ(m_Device->SkinOnGPU(info, true), 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_NE(info->GetLastOutputBuffer(), 0u);
        const std::vector<float> gpu = ReadOutput(info->GetLastOutputBuffer());

        std::vector<float> cpu(gpu.size());
        const uint8_t* begin = reinterpret_cast<const uint8_t*>(data.vertices.data());
        // The CPU kernel reads the same palette, vertices and influences, and writes six floats
        // per vertex, so both results can be compared float by float.
        SkinVerticesKernel::Select(c.bonesPerVertex, true, false)(
            data.palette.data(), begin, begin + data.vertices.size() * sizeof(float), data.Influences(c.bonesPerVertex),
            reinterpret_cast<uint8_t*>(cpu.data()));
        // The program's sampler takes the vertex stage's default (low)
        // precision, which the driver honours: texture bones come back rounded.
        const float tolerance = c.method == kTFMethodTexture ? 2e-3f : 1e-4f;
        for (int v = 0; v < kSkinVertexCount; ++v)
        {
            const float* g = gpu.data() + v * 6;
            const float* r = cpu.data() + v * 6;
            // The source normals are random vectors and not of unit length. The CPU normal is
            // therefore divided by its own length before it is compared with the GPU's normalised
            // one.
            const float length = std::sqrt(r[3] * r[3] + r[4] * r[4] + r[5] * r[5]);
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_NEAR(g[k], r[k], tolerance) << "vertex " << v;
                EXPECT_NEAR(g[3 + k], r[3 + k] / length, tolerance) << "normal " << v;
            }
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TransformFeedbackSkinningTest, BoneCountsRoundToEightAndOnlyAChangeRebuilds)
{
    const TFSkinFixtureData data(31);
    TransformFeedbackSkinningInfo* info = MakeInfo(data, 2);
    {
        // The recorder lives for this block only, so the upload count covers just the first poses
        // and their dispatch.
        GLCallRecorder recorder;
        m_Device->UpdateSkinBonePoses(info, 13, data.palette.data());
        EXPECT_EQ(info->GetBoneCount(), 16);
        EXPECT_EQ(m_Device->SkinOnGPU(info, true), 0);
        // 16 bones of three rows: 48 vectors, though only 13 bones were given.
        const std::vector<std::string> uploads = recorder.CallsOf("Uniform4fv");
        ASSERT_EQ(uploads.size(), 1u);
        // The commas and spaces around 48 keep numbers such as 148 or 480 from matching.
        EXPECT_NE(uploads[0].find(", 48, "), std::string::npos) << uploads[0];
    }
    // The rounded bone count is a constant in the shader text, which is why a different rounded
    // count needs a different program.
    EXPECT_NE(BuildTFVertexShaderText(0x3, 2, kTFMethodUniform, 16).find("const int max_bone_count = 16;"),
              std::string::npos);

    // 30 rounds to 32, a change from 16. The 31 given next also rounds to 32, so the vertex array
    // and the method must be the very same ones as before.
    m_Device->UpdateSkinBonePoses(info, 30, data.palette.data());
    const GLuint vertexArray = info->GetVertexArray();
    const TFMethod* method = info->GetMethod();
    EXPECT_EQ(info->GetBoneCount(), 32);
    m_Device->UpdateSkinBonePoses(info, 31, data.palette.data());
    EXPECT_EQ(info->GetBoneCount(), 32);
    EXPECT_EQ(info->GetVertexArray(), vertexArray);
    EXPECT_EQ(info->GetMethod(), method);

    // Equal keys share one program.
    const int programs = GetTransformFeedbackProgramCount();
    TransformFeedbackSkinningInfo* twin = MakeInfo(data, 2);
    // 25 rounds to 32 as well, and mask and bones per vertex match, so the twin finds the existing
    // program. The unchanged count shows that none was added.
    m_Device->UpdateSkinBonePoses(twin, 25, data.palette.data());
    EXPECT_EQ(twin->GetProgram(), info->GetProgram());
    EXPECT_EQ(GetTransformFeedbackProgramCount(), programs);
}

TEST_F(TransformFeedbackSkinningTest, QueuedMeshesSkinTogetherAtTheFlush)
{
    const TFSkinFixtureData data(8);
    std::vector<TransformFeedbackSkinningInfo*> infos;
    for (int i = 0; i < 4; ++i)
    {
        infos.push_back(MakeInfo(data, 1));
        m_Device->UpdateSkinBonePoses(infos.back(), 8, data.palette.data());
    }
    // With false a mesh is only queued, and the result is the number now waiting: 1, 2, 3. The
    // last call passes true, skins all four and returns 0.
    EXPECT_EQ(m_Device->SkinOnGPU(infos[0], false), 1);
    EXPECT_EQ(m_Device->SkinOnGPU(infos[1], false), 2);
    EXPECT_EQ(m_Device->SkinOnGPU(infos[2], false), 3);
    // Recording starts after three meshes are queued, so counting four begins proves that the
    // queued ones were drawn at the flush and not earlier.
    GLCallRecorder recorder;
    EXPECT_EQ(m_Device->SkinOnGPU(infos[3], true), 0);
    EXPECT_EQ(recorder.Count("BeginTransformFeedback"), 4);
    // A single Enable for four meshes: rasterisation is switched off once for the batch, not once
    // per mesh.
    EXPECT_EQ(recorder.CallsOf("Enable"), std::vector<std::string>{GLCall("Enable", GL_RASTERIZER_DISCARD)});
    for (TransformFeedbackSkinningInfo* info : infos)
        EXPECT_NE(info->GetLastOutputBuffer(), 0u);
    // The flush emptied the queue, so counting starts again at 1.
    EXPECT_EQ(m_Device->SkinOnGPU(infos[0], false), 1);
}

TEST_F(TransformFeedbackSkinningTest, SourceUploadsOnceUnlessForcedAndPositionsAloneCaptureOneVarying)
{
    const TFSkinFixtureData data(8);
    TransformFeedbackSkinningInfo* info = MakeInfo(data, 4);
    EXPECT_EQ(info->GetSourceUploads(), 1);
    // Three position floats, three normal floats, four weights and four bone indices make 14.
    EXPECT_EQ(info->GetSourceStrideFloats(), 14);
    m_Device->UpdateSkinSourceData(info, data.vertices.data(), data.fourBones.data(), false);
    EXPECT_EQ(info->GetSourceUploads(), 1);
    m_Device->UpdateSkinSourceData(info, data.vertices.data(), data.fourBones.data(), true);
    EXPECT_EQ(info->GetSourceUploads(), 2);

    // A mesh of positions only: a program of its own capturing "out_pos" alone.
    TransformFeedbackSkinningInfo* positions = MakeInfo(data, 1, 0x1);
    // Started after MakeInfo, because the program and its varyings are expected to be made when
    // the poses arrive.
    GLCallRecorder recorder;
    m_Device->UpdateSkinBonePoses(positions, 8, data.palette.data());
    const std::vector<std::string> varyings = recorder.CallsOf("TransformFeedbackVaryings");
    ASSERT_EQ(varyings.size(), 1u);
    // The number before the pointer is the count of captured varyings.
    EXPECT_NE(varyings[0].find(", 1, ptr, 35980)"), std::string::npos) << varyings[0];
    EXPECT_EQ(BuildTFVertexShaderText(0x1, 1, kTFMethodUniform, 8).find("out_normal"), std::string::npos);
}
} // namespace
