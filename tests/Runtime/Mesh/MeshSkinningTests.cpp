/*
 * Checks CPU skinning and blend shapes by comparing output with hand-computed numbers, with the
 * source, or with a second route given equal input. Random-data tests build SkinJobFixture
 * objects, where one seed gives equal bones and influences, and turn them into SkinningJobData
 * with Job. Blend-shape tests use one hand-written vertex and a channel of simple deltas. A job is
 * a bundle of raw pointers into a fixture or the test's locals, so these must outlive the call, or
 * the whole batch when jobs are queued.
 */
#include "Runtime/Mesh/MeshRecords.h"
#include "Runtime/Mesh/MeshSkinning.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Vertices of one layout and what a job needs to skin them, made from one seed.
struct SkinJobFixture
{
    // Bytes from one vertex to the next, in source and output alike. It must be a multiple of 4,
    // since the constructor copies vertices * stride bytes out of an array of whole floats.
    int stride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool normals = false;
    bool tangents = false;
    int vertexCount = 0;
    int bones = 4;
    std::vector<std::uint8_t> source;
    std::vector<std::uint8_t> out;
    std::vector<Matrix4x4f> palette;
    std::vector<BoneInfluence> four;
    std::vector<BoneInfluence2> two;
    std::vector<std::int32_t> one;

    SkinJobFixture(int vertices, int strideBytes, bool withNormals, bool withTangents, int normalAt, int tangentAt,
                   unsigned seed)
        : stride(strideBytes), normalOffset(normalAt), tangentOffset(tangentAt), normals(withNormals),
          tangents(withTangents), vertexCount(vertices)
    {
        // One seed gives one sequence, so fixtures with equal arguments hold equal bytes. Adding
        // or reordering draws shifts the values of those after it; the two sides of a comparison
        // must keep the same order.
        std::mt19937 engine(seed);
        std::uniform_real_distribution<float> value(-2.0f, 2.0f);
        std::uniform_int_distribution<int> bone(0, 7);
        for (int b = 0; b < 8; ++b)
        {
            Matrix4x4f m;
            for (float& e : m.m_Data)
                e = value(engine);
            // These four elements are the bottom row of the column-major matrix. Set to 0, 0, 0, 1
            // they keep the bone affine, so a skinned position needs no divide by w.
            m.m_Data[3] = m.m_Data[7] = m.m_Data[11] = 0.0f;
            m.m_Data[15] = 1.0f;
            palette.push_back(m);
        }
        for (int v = 0; v < vertices; ++v)
        {
            BoneInfluence record{};
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                record.weight[k] = std::fabs(value(engine)) + 0.01f;
                record.boneIndex[k] = bone(engine);
                sum += record.weight[k];
            }
            for (float& w : record.weight)
                w /= sum;
            four.push_back(record);
            // The two weights are not rescaled after losing the other two, so they add up to less
            // than 1; both sides of a comparison get the same ones.
            two.push_back(BoneInfluence2{{record.weight[0], record.weight[1]},
                                         {record.boneIndex[0], record.boneIndex[1]}});
            one.push_back(record.boneIndex[0]);
        }
        // Last, so that fixtures of one seed share bones and influences
        // whatever their layout.
        std::vector<float> floats(size_t(vertices) * size_t(stride) / 4);
        for (float& f : floats)
            f = value(engine);
        source.resize(size_t(vertices) * size_t(stride));
        std::memcpy(source.data(), floats.data(), source.size());
        // Bytes the skinning never writes show up as 0xCD.
        out.assign(source.size(), 0xCD);
    }

    // The job borrows the fixture's buffers: keep the fixture alive and its vectors at their size
    // until the job has run. Tests overwrite single fields afterwards for special cases.
    SkinningJobData Job(int bonesPerVertex)
    {
        SkinningJobData job;
        job.bonesPerVertex = bonesPerVertex;
        // The influences travel as an untyped pointer, so bonesPerVertex alone says which record
        // they are and must match. Widths other than 1 and 2 get the four-bone records.
        job.boneInfluences = bonesPerVertex == 1   ? static_cast<const void*>(one.data())
                             : bonesPerVertex == 2 ? static_cast<const void*>(two.data())
                                                   : static_cast<const void*>(four.data());
        job.boneCount = int(palette.size());
        job.skinMatrices = palette.data();
        job.inVertices = source.data();
        job.outVertices = out.data();
        job.inStride = job.outStride = stride;
        job.normalOffset = normalOffset;
        job.tangentOffset = tangentOffset;
        job.hasNormals = normals;
        job.hasTangents = tangents;
        job.vertexCount = vertexCount;
        return job;
    }

    Vector3f Read3(const std::vector<std::uint8_t>& bytes, int vertex, int offset) const
    {
        Vector3f v;
        std::memcpy(&v, bytes.data() + size_t(vertex) * size_t(stride) + size_t(offset), sizeof(v));
        return v;
    }
};

// One vertex of position, normal and tangent at (0,0,0), (0,0,1), (1,0,0,-1).
std::vector<float> SkinTestOriginVertex()
{
    return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, -1.0f};
}

// One channel over the frames [0, fullWeights.size()), frame k moving vertex
// 0 by (k + 1, 0, 0) and its normal and tangent by (0, k + 1, 0).
BlendShapeData SkinTestChannel(const std::vector<float>& fullWeights)
{
    // Frame k owns the one delta at position k, so firstVertex equals the frame number. With full
    // weights {50, 100} the frames move x by 1 and 2, and x shows their mix directly.
    BlendShapeData data;
    for (size_t k = 0; k < fullWeights.size(); ++k)
    {
        BlendShapeVertex delta;
        delta.vertex = Vector3f(float(k + 1), 0.0f, 0.0f);
        delta.normal = Vector3f(0.0f, float(k + 1), 0.0f);
        delta.tangent = Vector3f(0.0f, float(k + 1), 0.0f);
        delta.index = 0;
        data.vertices.push_back(delta);
        MeshBlendShape shape;
        shape.firstVertex = UInt32(k);
        shape.vertexCount = 1;
        shape.hasNormals = true;
        shape.hasTangents = true;
        data.shapes.push_back(shape);
    }
    MeshBlendShapeChannel channel;
    channel.frameIndex = 0;
    channel.frameCount = int(fullWeights.size());
    data.channels.push_back(channel);
    data.fullWeights = fullWeights;
    return data;
}

// Sets no bone fields, so the job blends without skinning until a test adds bones. The offsets fit
// SkinTestOriginVertex: 12 bytes of position, 12 of normal and 16 of tangent make 40.
SkinningJobData SkinTestBlendJob(const std::vector<float>& source, std::vector<float>& out, const BlendShapeData& data,
                                 float* weight)
{
    SkinningJobData job;
    job.inVertices = source.data();
    job.outVertices = out.data();
    job.inStride = job.outStride = 40;
    job.normalOffset = 12;
    job.tangentOffset = 24;
    job.hasNormals = job.hasTangents = true;
    job.vertexCount = 1;
    job.blendShapeData = &data;
    job.blendShapeWeights = weight;
    job.blendShapeWeightCount = 1;
    return job;
}
} // namespace

TEST(MeshSkinningTest, AJobWithoutBonesAndWeightsCopiesTheSourceByteForByte)
{
    // The channels fill 40 of the 48 bytes. The other 8 must arrive too: out starts as 0xCD, so a
    // copy made channel by channel would fail the comparison.
    SkinJobFixture fixture(7, 48, true, true, 12, 24, 3);
    SkinningJobData job = fixture.Job(4);
    job.boneCount = 0;
    job.skinMatrices = nullptr;
    EXPECT_EQ(SkinJobFunction(&job), nullptr);
    EXPECT_EQ(fixture.out, fixture.source);
}

TEST(MeshSkinningTest, BlendShapeFramesAreWeightedByTheirFullWeights)
{
    struct Case
    {
        const char* what;
        std::vector<float> fullWeights;
        float weight;
        float x;
    };
    // Below the first frame the share is weight / full weight, 25 / 100 = 0.25. Between frames it
    // is (75 - 50) / (100 - 50) = 0.5, so x is 0.5 * 1 + 0.5 * 2 = 1.5. Past the last frame
    // nothing is extrapolated: 200 on a frame of 100 still gives 1.
    const Case cases[] = {
        {"a weight of exactly 0.0001 is skipped", {100.0f}, 0.0001f, 0.0f},
        {"below the first frame: a part of it", {100.0f}, 25.0f, 0.25f},
        {"one frame at twice its full weight counts once", {100.0f}, 200.0f, 1.0f},
        {"halfway between two frames: half of each", {50.0f, 100.0f}, 75.0f, 0.5f * 1.0f + 0.5f * 2.0f},
        {"on the second of three frames: that frame whole", {10.0f, 20.0f, 30.0f}, 20.0f, 2.0f},
        {"past the last frame: the last frame whole", {50.0f, 100.0f}, 150.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<float> source = SkinTestOriginVertex();
        std::vector<float> out(10, -7.0f);
        const BlendShapeData data = SkinTestChannel(c.fullWeights);
        float weight = c.weight;
        SkinningJobData job = SkinTestBlendJob(source, out, data, &weight);
        DeformSkinnedMesh(job);
        // Blending the weight 0.0001 would give x = 0.000001, which fails here: against 0 this
        // comparison allows a few units in the last place, not a fixed margin.
        EXPECT_FLOAT_EQ(out[0], c.x);
        EXPECT_FLOAT_EQ(out[1], 0.0f);
        // Normal and tangent move by the same share; tangent w is never touched.
        EXPECT_FLOAT_EQ(out[4], c.x);
        EXPECT_FLOAT_EQ(out[5], 1.0f);
        EXPECT_FLOAT_EQ(out[7], c.x);
        EXPECT_FLOAT_EQ(out[9], -1.0f);
    }
}

TEST(MeshSkinningTest, BlendShapeNormalsNeedBothTheJobAndTheFrameAndBadDeltasAreSkipped)
{
    const std::vector<float> source = SkinTestOriginVertex();
    BlendShapeData data = SkinTestChannel({100.0f});
    // A delta naming a vertex the job does not have writes nowhere.
    BlendShapeVertex stray;
    stray.vertex = Vector3f(9.0f, 9.0f, 9.0f);
    stray.index = 1;
    data.vertices.push_back(stray);
    // The frame's run now covers both deltas, so the stray one is reached and must be refused by
    // its index. Vertex 1 would start at byte 40, just past out.
    data.shapes[0].vertexCount = 2;
    float weight = 100.0f;

    std::vector<float> out(10);
    SkinningJobData job = SkinTestBlendJob(source, out, data, &weight);
    ApplyBlendShapes(job, reinterpret_cast<std::uint8_t*>(out.data()));
    EXPECT_EQ(out, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f}));

    job.hasTangents = false;
    // Position x stays 1 instead of reaching 2, and tangent y falls back to 0: the call starts
    // again from the source and does not add to what out held.
    ApplyBlendShapes(job, reinterpret_cast<std::uint8_t*>(out.data()));
    EXPECT_EQ(out, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, -1.0f}));

    job.hasTangents = true;
    // The frame keeps its tangent flag, yet the expected tangent is the source's (1, 0, 0, -1):
    // without normals in the frame, its tangent deltas are dropped too.
    data.shapes[0].hasNormals = false;
    ApplyBlendShapes(job, reinterpret_cast<std::uint8_t*>(out.data()));
    EXPECT_EQ(out, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, -1.0f}));
}

TEST(MeshSkinningTest, GenericAndOptimisedSkinningGiveIdenticalBytesForEveryWidthAndChannelSet)
{
    struct Layout
    {
        int stride;
        bool normals;
        bool tangents;
    };
    const Layout layouts[] = {{12, false, false}, {24, true, false}, {40, true, true}};
    for (const Layout& layout : layouts)
        for (int bones : {1, 2, 4})
        {
            SCOPED_TRACE(testing::Message() << "stride " << layout.stride << ", " << bones << " bones");
            // An odd count leaves one vertex over for a loop that works on two, four or eight at a
            // time.
            SkinJobFixture generic(257, layout.stride, layout.normals, layout.tangents, 12, 24, 11);
            SkinJobFixture optimised(257, layout.stride, layout.normals, layout.tangents, 12, 24, 11);
            SkinVerticesGeneric(generic.Job(bones));
            ASSERT_TRUE(SkinVerticesOptimized(optimised.Job(bones)));
            EXPECT_EQ(generic.out, optimised.out);
            EXPECT_NE(generic.out, generic.source);
        }
}

TEST(MeshSkinningTest, InterleavedVerticesSkinLikePackedOnesAndKeepTheirOtherBytes)
{
    // Position, then 8 bytes of something else, then normal and tangent.
    SkinJobFixture interleaved(33, 48, true, true, 20, 32, 5);
    // The bones match through the seed, but another stride deals the random floats out
    // differently. So the loop rebuilds the packed vertices: 12 bytes of position, then 28 of
    // normal and tangent from offset 20.
    SkinJobFixture packed(33, 40, true, true, 12, 24, 5);
    for (int v = 0; v < 33; ++v)
    {
        std::uint8_t* to = packed.source.data() + v * 40;
        const std::uint8_t* from = interleaved.source.data() + v * 48;
        std::memcpy(to, from, 12);
        std::memcpy(to + 12, from + 20, 28);
    }
    SkinningJobData job = interleaved.Job(2);
    // A layout with a gap is turned down by returning false, and DeformSkinnedMesh must still
    // reach the packed result by itself.
    EXPECT_FALSE(SkinVerticesOptimized(job));
    DeformSkinnedMesh(job);
    SkinningJobData packedJob = packed.Job(2);
    DeformSkinnedMesh(packedJob);
    for (int v = 0; v < 33; ++v)
    {
        const std::uint8_t* skinned = interleaved.out.data() + v * 48;
        const std::uint8_t* reference = packed.out.data() + v * 40;
        EXPECT_EQ(std::memcmp(skinned, reference, 12), 0) << v;
        EXPECT_EQ(std::memcmp(skinned + 20, reference + 12, 28), 0) << v;
        // First and last byte of the gap. With bones the channels are written one by one and the
        // gap keeps its fill, unlike the boneless job, which copies whole vertices.
        EXPECT_EQ(skinned[12], 0xCD);
        EXPECT_EQ(skinned[19], 0xCD);
    }
}

TEST(MeshSkinningTest, TangentsWithoutNormalsSkinPositionsOnly)
{
    // Tangents count only together with normals: bytes 12 to 39 must keep their fill although the
    // tangent flag is set.
    SkinJobFixture fixture(9, 40, false, true, 12, 24, 8);
    SkinningJobData job = fixture.Job(4);
    EXPECT_FALSE(SkinVerticesOptimized(job));
    DeformSkinnedMesh(job);
    SkinJobFixture positions(9, 12, false, false, 0, 0, 8);
    for (int v = 0; v < 9; ++v)
        std::memcpy(positions.source.data() + v * 12, fixture.source.data() + v * 40, 12);
    SkinVerticesGeneric(positions.Job(4));
    for (int v = 0; v < 9; ++v)
    {
        EXPECT_EQ(std::memcmp(fixture.out.data() + v * 40, positions.out.data() + v * 12, 12), 0) << v;
        for (int b = 12; b < 40; ++b)
            EXPECT_EQ(fixture.out[size_t(v * 40 + b)], 0xCD) << v << ":" << b;
    }
}

TEST(MeshSkinningTest, BlendShapesComeBeforeTheBonesAndTheSourceStays)
{
    const std::vector<float> source = SkinTestOriginVertex();
    std::vector<float> out(10);
    const BlendShapeData data = SkinTestChannel({100.0f});
    float weight = 50.0f;
    SkinningJobData job = SkinTestBlendJob(source, out, data, &weight);
    // One bone that turns +x into +y and moves by (0, 0, 5).
    Matrix4x4f bone;
    bone.SetIdentity();
    // Get takes row, then column. Blending first gives x = 0.5, which the bone takes to (0, 0.5,
    // 5); the bone first and the delta after it would give (0.5, 0, 5).
    bone.Get(0, 0) = 0.0f;
    bone.Get(1, 0) = 1.0f;
    bone.Get(0, 1) = -1.0f;
    bone.Get(1, 1) = 0.0f;
    bone.Get(2, 3) = 5.0f;
    const std::int32_t index = 0;
    job.bonesPerVertex = 1;
    job.boneInfluences = &index;
    job.boneCount = 1;
    job.skinMatrices = &bone;
    DeformSkinnedMesh(job);
    // Blended: position (0.5, 0, 0), normal (0, 0.5, 1), tangent (1, 0.5, 0, -1).
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.5f, 5.0f, -0.5f, 0.0f, 1.0f, -0.5f, 1.0f, 0.0f, -1.0f}));
    EXPECT_EQ(source, SkinTestOriginVertex());
    EXPECT_EQ(job.inVertices, source.data());
}

TEST(MeshSkinningTest, AllocateGivesOneAlignedBlockOfMatricesThenWeights)
{
    SkinningJobData job;
    SkinningJobData::Allocate(job);
    EXPECT_EQ(job.memoryBlock, nullptr);

    job.boneCount = 3;
    // Three matrices of 64 bytes come first, so the weights begin 192 bytes in. Both pointers look
    // into one allocation, and Free has to clear them along with memoryBlock.
    job.blendShapeWeightCount = 5;
    SkinningJobData::Allocate(job);
    ASSERT_NE(job.memoryBlock, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(job.memoryBlock) % 64, 0u);
    EXPECT_EQ(static_cast<void*>(job.skinMatrices), job.memoryBlock);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(job.blendShapeWeights),
              static_cast<std::uint8_t*>(job.memoryBlock) + 3 * 64);
    SkinningJobData::Free(job);
    EXPECT_EQ(job.memoryBlock, nullptr);
    EXPECT_EQ(job.skinMatrices, nullptr);
    EXPECT_EQ(job.blendShapeWeights, nullptr);
}

TEST(MeshSkinningTest, TheDeviceBatchRunsQueuedJobsOnTheWorkersAndTheirBlocksGoWithThem)
{
    CreateJobScheduler();
    ASSERT_NE(GetJobScheduler(), nullptr);
    MeshTestDevice device;
    constexpr int kJobs = 24;
    std::vector<std::unique_ptr<SkinJobFixture>> queued;
    std::vector<std::unique_ptr<SkinJobFixture>> reference;
    device.BeginSkinning(kJobs / 2);
    for (int i = 0; i < kJobs; ++i)
    {
        // Jobs large enough to be still running when the batch ends.
        queued.push_back(std::make_unique<SkinJobFixture>(4000, 40, true, true, 12, 24, unsigned(i)));
        reference.push_back(std::make_unique<SkinJobFixture>(4000, 40, true, true, 12, 24, unsigned(i)));
        SkinningJobData job = queued.back()->Job(4);
        job.boneCount = 8;
        // Allocate points skinMatrices at new memory in place of the fixture's palette, so the
        // matrices are copied in after it.
        SkinningJobData::Allocate(job);
        std::memcpy(job.skinMatrices, queued.back()->palette.data(), 8 * sizeof(Matrix4x4f));
        ASSERT_TRUE(QueueSkinningJob(device, job, nullptr));
        // A null block shows that queueing took over its ownership; the caller must not free it.
        EXPECT_EQ(job.memoryBlock, nullptr);
    }
    // Workers write straight into the fixtures' out buffers, so read these after the batch has
    // ended, not before.
    device.EndSkinning();
    DestroyJobScheduler();
    for (int i = 0; i < kJobs; ++i)
    {
        SkinVerticesGeneric(reference[size_t(i)]->Job(4));
        EXPECT_EQ(queued[size_t(i)]->out, reference[size_t(i)]->out) << i;
    }
}
