/*
 * Checks the nine skinning kernels, one for each pairing of 1, 2 or 4 bones with three channel
 * sets, against scalar templates and against results worked out by hand. The tests build a bone
 * palette, a packed float vertex stream and raw influence records, then pass them through
 * RunKernel, which also watches for writes past the end. Input and output streams share one
 * layout: position, then normal, then tangent with its handedness. Selection of a kernel by bone
 * count and channels is tested last.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"
#include "Runtime/foundation/skinning/SkinVerticesScalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Fills the output buffer before a run, so that a byte changed behind the last vertex shows up.
constexpr std::uint8_t kGuard = 0xEE;
constexpr int kBoneCount = 6;

// Pairs a kernel with the scalar template for the same bone count and channel set. The two numbers
// repeat those template arguments so that the tests can build matching input; they must agree with
// them.
struct KernelCase
{
    const char* name;
    SkinVerticesKernel::Function kernel;
    SkinVerticesKernel::Function scalar;
    int bones;
    int channelSet;
};

const KernelCase kKernels[] = {
    {"SkinPos1Bone", &SkinVerticesKernel::SkinPos1Bone, &skinscalar::SkinVertices<1, kSkinPosition>, 1, kSkinPosition},
    {"SkinPosNormal1Bone", &SkinVerticesKernel::SkinPosNormal1Bone, &skinscalar::SkinVertices<1, kSkinPositionNormal>,
     1, kSkinPositionNormal},
    {"SkinPosNormalTangent1Bone", &SkinVerticesKernel::SkinPosNormalTangent1Bone,
     &skinscalar::SkinVertices<1, kSkinPositionNormalTangent>, 1, kSkinPositionNormalTangent},
    {"SkinPos2Bones", &SkinVerticesKernel::SkinPos2Bones, &skinscalar::SkinVertices<2, kSkinPosition>, 2,
     kSkinPosition},
    {"SkinPosNormal2Bones", &SkinVerticesKernel::SkinPosNormal2Bones, &skinscalar::SkinVertices<2, kSkinPositionNormal>,
     2, kSkinPositionNormal},
    {"SkinPosNormalTangent2Bones", &SkinVerticesKernel::SkinPosNormalTangent2Bones,
     &skinscalar::SkinVertices<2, kSkinPositionNormalTangent>, 2, kSkinPositionNormalTangent},
    {"SkinPos4Bones", &SkinVerticesKernel::SkinPos4Bones, &skinscalar::SkinVertices<4, kSkinPosition>, 4,
     kSkinPosition},
    {"SkinPosNormal4Bones", &SkinVerticesKernel::SkinPosNormal4Bones, &skinscalar::SkinVertices<4, kSkinPositionNormal>,
     4, kSkinPositionNormal},
    {"SkinPosNormalTangent4Bones", &SkinVerticesKernel::SkinPosNormalTangent4Bones,
     &skinscalar::SkinVertices<4, kSkinPositionNormalTangent>, 4, kSkinPositionNormalTangent},
};

int RecordSize(int bones)
{
    // One bone needs a 4-byte index and no weight. Otherwise a record holds a 4-byte weight and a
    // 4-byte index per bone: 16 bytes for two bones, 32 for four.
    return bones == 1 ? 4 : (bones == 2 ? 16 : 32);
}

// One bone index per vertex, or BoneInfluence2 / BoneInfluence records, as raw bytes.
std::vector<std::uint8_t> MakeInfluences(int bones, const std::vector<std::vector<std::pair<float, int>>>& vertices)
{
    std::vector<std::uint8_t> bytes(vertices.size() * RecordSize(bones));
    for (size_t v = 0; v < vertices.size(); ++v)
    {
        // Records are packed without gaps: with two bones, vertex 3 starts at byte 48.
        std::uint8_t* record = bytes.data() + v * RecordSize(bones);
        for (int k = 0; k < bones; ++k)
        {
            // Copied into a 32-bit integer first, because the record layout wants exactly four
            // bytes. With one bone the weight of the pair is ignored.
            const std::int32_t index = vertices[v][k].second;
            if (bones == 1)
                std::memcpy(record, &index, 4);
            else
            {
                // All weights come before all indices. For four bones, influence 2 has its weight
                // at byte 8 and its index at byte 16 + 8 = 24.
                std::memcpy(record + 4 * k, &vertices[v][k].first, 4);
                std::memcpy(record + 4 * bones + 4 * k, &index, 4);
            }
        }
    }
    return bytes;
}

// The output bytes without the guard area, and whether that area was left untouched.
struct SkinRun
{
    std::vector<std::uint8_t> out;
    bool guardIntact;
};

// Runs a kernel or its scalar counterpart on the same terms. The output is as long as the input,
// since skinning keeps the vertex layout.
SkinRun RunKernel(SkinVerticesKernel::Function kernel, const std::vector<Matrix4x4f>& palette,
                  const std::vector<float>& source, const std::vector<std::uint8_t>& influences)
{
    const size_t bytes = source.size() * sizeof(float);
    std::vector<std::uint8_t> in(bytes);
    std::memcpy(in.data(), source.data(), bytes);
    // Leaves 16 guard bytes behind the last vertex.
    std::vector<std::uint8_t> out(bytes + 16, kGuard);
    // No vertex count is passed: the kernel stops at the end pointer. The influences must
    // therefore hold a record for each vertex in the source.
    kernel(palette.data(), in.data(), in.data() + bytes, influences.data(), out.data());
    SkinRun run;
    run.guardIntact = true;
    for (size_t i = bytes; i < out.size(); ++i)
        run.guardIntact = run.guardIntact && out[i] == kGuard;
    // Has to follow the guard check, as it cuts the guard bytes off.
    out.resize(bytes);
    run.out = std::move(out);
    return run;
}

// Copies the bytes instead of casting the pointer, which keeps clear of aliasing rules. The byte
// count must be a multiple of four, because the target has room for whole floats only.
std::vector<float> Floats(const std::vector<std::uint8_t>& bytes)
{
    std::vector<float> f(bytes.size() / sizeof(float));
    std::memcpy(f.data(), bytes.data(), bytes.size());
    return f;
}

// Makes a bone with translation, rotation and uneven, possibly negative scale. C++ leaves the
// order of evaluating function arguments open, so one seed may give different matrices on
// different compilers. Callers compare runs that share a palette and never rely on particular
// numbers.
Matrix4x4f SomeBone(std::mt19937& engine)
{
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    Matrix4x4f m;
    m.SetTRS(Vector3f(value(engine), value(engine), value(engine)),
             Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))),
             Vector3f(value(engine), value(engine), value(engine)));
    return m;
}

TEST(SkinVerticesKernel, EveryMemberGivesTheScalarDefinitionsBytes)
{
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    // The weights of a vertex are not made to add up to 1, so a kernel that relied on such a sum,
    // for instance by deriving the last weight, would differ from the scalar result.
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
    std::vector<Matrix4x4f> palette;
    for (int b = 0; b < kBoneCount; ++b)
        palette.push_back(SomeBone(engine));

    for (const KernelCase& c : kKernels)
    {
        SCOPED_TRACE(c.name);
        for (int vertexCount : {1, 2, 7, 64})
        {
            SCOPED_TRACE(vertexCount);
            // The stride is in bytes, hence the division by 4: seven vertices with all channels
            // take 7 * 40 / 4 = 70 floats.
            std::vector<float> source(vertexCount * SkinStreamStride(c.channelSet) / 4);
            for (float& f : source)
                f = value(engine);
            std::vector<std::vector<std::pair<float, int>>> vertices(vertexCount);
            for (auto& v : vertices)
                for (int k = 0; k < c.bones; ++k)
                    v.emplace_back(weight(engine), bone(engine));
            const std::vector<std::uint8_t> influences = MakeInfluences(c.bones, vertices);

            const SkinRun kernel = RunKernel(c.kernel, palette, source, influences);
            const SkinRun scalar = RunKernel(c.scalar, palette, source, influences);
            EXPECT_TRUE(kernel.guardIntact) << "wrote past the last vertex";
            // Compares bytes, not values within a tolerance. A different order of additions or a
            // fused multiply-add in one of the two can fail here through rounding alone.
            EXPECT_EQ(kernel.out, scalar.out);
        }
    }
}

// Position (1, 2, 3), normal (0, 1, 0), tangent (1, 0, 0, -1).
const std::vector<float> kOneVertex = {1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f};

std::vector<float> VertexOf(int channelSet)
{
    // A smaller channel set is a prefix of the full vertex, so cutting the array short is enough.
    return std::vector<float>(kOneVertex.begin(), kOneVertex.begin() + SkinStreamStride(channelSet) / 4);
}

TEST(SkinVerticesKernel, IdentityBoneLeavesTheVertexAsItIs)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    const std::vector<Matrix4x4f> palette = {identity};
    for (const KernelCase& c : kKernels)
    {
        SCOPED_TRACE(c.name);
        // The unused influences also name bone 0, since the palette has a single matrix and an
        // index has to stay valid even at weight 0.
        std::vector<std::pair<float, int>> influence(c.bones, {0.0f, 0});
        influence[0].first = 1.0f;
        const std::vector<float> vertex = VertexOf(c.channelSet);
        const SkinRun run = RunKernel(c.kernel, palette, vertex, MakeInfluences(c.bones, {influence}));
        EXPECT_EQ(Floats(run.out), vertex);
    }
}

TEST(SkinVerticesKernel, TwoWeightsOfAQuarterOnOneBoneGiveHalfItsTransform)
{
    Matrix4x4f m;
    // The quaternion is a quarter turn about z, which takes (1, 2, 3) to (-2, 1, 3). With the
    // translation that is (8, 21, 33), and at half weight (4, 10.5, 16.5).
    m.SetTR(Vector3f(10.0f, 20.0f, 30.0f), Quaternionf(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)));
    // The identity at index 0 is there to be left out: a kernel that misread the bone indices
    // would blend it in and miss the expected values.
    const std::vector<Matrix4x4f> palette = {Matrix4x4f().SetIdentity(), m};
    const std::vector<std::uint8_t> influences = MakeInfluences(2, {{{0.25f, 1}, {0.25f, 1}}});
    const SkinRun run = RunKernel(&SkinVerticesKernel::SkinPosNormalTangent2Bones, palette,
                                  VertexOf(kSkinPositionNormalTangent), influences);
    const std::vector<float> out = Floats(run.out);

    const Vector3f position = m.MultiplyPoint3(Vector3f(1.0f, 2.0f, 3.0f)) * 0.5f;
    // Normals and tangents go through the vector product, which leaves out the translation that
    // the position takes in.
    const Vector3f normal = m.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f)) * 0.5f;
    const Vector3f tangent = m.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f)) * 0.5f;
    // The last float is the tangent's handedness, copied unchanged and not halved with the rest.
    const float expected[10] = {position.x, position.y, position.z, normal.x,  normal.y,
                                normal.z,   tangent.x,  tangent.y,  tangent.z, -1.0f};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-5f) << "float " << i;
    // The translation enters at half weight: (10, 20, 30) / 2 plus half the turned point.
    EXPECT_NEAR(out[0], 5.0f - 1.0f, 1e-5f);
}

TEST(SkinVerticesKernel, FourBonesWeightedOneZeroZeroZeroMatchOneBone)
{
    std::mt19937 engine(3);
    const std::vector<Matrix4x4f> palette = {SomeBone(engine), SomeBone(engine), SomeBone(engine)};
    const std::vector<float> vertex = VertexOf(kSkinPositionNormalTangent);
    // The zero-weight influences name bone 2 as well. Adding zero times a finite matrix changes
    // nothing, so the bytes can be required to equal those of the one-bone kernel.
    const SkinRun four = RunKernel(&SkinVerticesKernel::SkinPosNormalTangent4Bones, palette, vertex,
                                   MakeInfluences(4, {{{1, 2}, {0, 2}, {0, 2}, {0, 2}}}));
    const SkinRun one =
        RunKernel(&SkinVerticesKernel::SkinPosNormalTangent1Bone, palette, vertex, MakeInfluences(1, {{{1, 2}}}));
    EXPECT_EQ(four.out, one.out);
}

TEST(SkinVerticesKernel, KeepsTheTangentHandednessAndDoesNotNormalise)
{
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    std::mt19937 engine(5);
    const std::vector<Matrix4x4f> palette = {scale, SomeBone(engine)};
    const std::vector<float> vertex = VertexOf(kSkinPositionNormalTangent);
    struct Case
    {
        SkinVerticesKernel::Function kernel;
        int bones;
    };
    for (const Case& c : {Case{&SkinVerticesKernel::SkinPosNormalTangent1Bone, 1},
                          Case{&SkinVerticesKernel::SkinPosNormalTangent2Bones, 2},
                          Case{&SkinVerticesKernel::SkinPosNormalTangent4Bones, 4}})
    {
        SCOPED_TRACE(c.bones);
        // Starts with every influence on bone 1 at weight 0, then gives the first one bone 0 at
        // full weight, so the scale matrix alone counts.
        std::vector<std::pair<float, int>> onScale(c.bones, {0.0f, 1});
        onScale[0] = {1.0f, 0};
        const std::vector<float> scaled =
            Floats(RunKernel(c.kernel, palette, vertex, MakeInfluences(c.bones, {onScale})).out);
        // Float 4 is the normal's y, float 6 the tangent's x and float 9 the handedness. A kernel
        // that normalised would give 1 for the first two.
        EXPECT_EQ(scaled[4], 2.0f) << "normal length doubles";
        EXPECT_EQ(scaled[6], 2.0f) << "tangent length doubles";
        EXPECT_EQ(scaled[9], -1.0f);

        // The weights add up to 1 with two bones and to 2 with four, and the one-bone kernel
        // ignores them. The handedness has to stay -1 in all three cases.
        std::vector<std::pair<float, int>> mixed(c.bones, {0.5f, 1});
        const std::vector<float> other =
            Floats(RunKernel(c.kernel, palette, vertex, MakeInfluences(c.bones, {mixed})).out);
        EXPECT_EQ(other[9], -1.0f);
    }
}

TEST(SkinVerticesKernel, SelectTakesTheMemberForTheBonesAndChannels)
{
    using K = SkinVerticesKernel;
    EXPECT_EQ(K::Select(1, false, false), &K::SkinPos1Bone);
    EXPECT_EQ(K::Select(1, true, false), &K::SkinPosNormal1Bone);
    EXPECT_EQ(K::Select(1, true, true), &K::SkinPosNormalTangent1Bone);
    EXPECT_EQ(K::Select(2, false, false), &K::SkinPos2Bones);
    EXPECT_EQ(K::Select(2, true, false), &K::SkinPosNormal2Bones);
    EXPECT_EQ(K::Select(2, true, true), &K::SkinPosNormalTangent2Bones);
    EXPECT_EQ(K::Select(4, false, false), &K::SkinPos4Bones);
    EXPECT_EQ(K::Select(4, true, false), &K::SkinPosNormal4Bones);
    EXPECT_EQ(K::Select(4, true, true), &K::SkinPosNormalTangent4Bones);
    // Null marks a combination without a kernel: a bone count other than 1, 2 or 4, or, on the
    // next line, tangents without normals. Callers have to check for it.
    EXPECT_EQ(K::Select(3, true, true), nullptr);
    EXPECT_EQ(K::Select(4, false, true), nullptr);
}
} // namespace
