// The heightmap: lookups, patch arithmetic and vertices, the refusal of
// assets whose sizes do not fit together, and the physics height field it
// describes to the physics module.
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Runtime/Terrain/TerrainFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
// A physics module that keeps what it was asked to make.
class RecordingPhysics : public IPhysics
{
public:
    // The mesh side of the interface is inert: shapes come back null and releases do nothing,
    // since the tests here watch just the height-field calls and the material lookup.
    PhysicsShapeHandle CookShape(Mesh&, int, const Matrix4x4f&, int) override { return nullptr; }
    PhysicsShapeHandle CookShapeForLoad(Mesh&, int) override { return nullptr; }
    PhysicsShapeHandle RecookShape(int, PhysicsShapeHandle) override { return nullptr; }
    void ReleaseShapeKind0(PhysicsShapeHandle) override {}
    void ReleaseShapeKind1(PhysicsShapeHandle) override {}
    void ReleaseReplacedShape(PhysicsShapeHandle) override {}

    // Counts the request even when it answers null, so a test can tell a repeated request from a
    // remembered failure. The samples are copied as rows * columns 32-bit words, so they can be
    // read after the call whatever becomes of the caller's buffer; desc.samples must therefore
    // hold that many tightly packed words.
    void* CreateKitHeightField(const PhysicsHeightFieldDesc& desc) override
    {
        ++created;
        lastDesc = desc;
        const auto* words = static_cast<const uint32_t*>(desc.samples);
        samples.assign(words, words + size_t(desc.rows) * desc.columns);
        return answerNull ? nullptr : &token;
    }
    void ReleaseKitHeightField(void* field) override
    {
        // The address of token is the one field handed out, so a null or foreign pointer fails
        // here.
        EXPECT_EQ(field, &token);
        ++released;
    }
    int GetPhysicMaterialIndex(Object&) override { return materialIndex; }

    int created = 0;
    int released = 0;
    int materialIndex = 0;
    bool answerNull = false;
    // Only the address matters, as the handle of the made field; the value is not read.
    int token = 0;
    PhysicsHeightFieldDesc lastDesc;
    std::vector<uint32_t> samples;
};

class HeightmapTest : public TerrainFixture
{
protected:
    // A recorder is a local of the test body and is already destroyed when this runs, so the
    // module pointer is cleared before the base fixture tears down whatever could still call it.
    void TearDown() override
    {
        SetIPhysics(nullptr);
        TerrainFixture::TearDown();
    }

    // Makes a terrain whose heightmap is filled from the formula and has passed Validate, so
    // lookups see accepted sizes. The side is 16 * 2^levels + 1 samples: 17 for levels 0, 33 for
    // levels 1. The reference points into the terrain and is good only as long as that lives.
    Heightmap& Filled(int levels, const Vector3f& scale, const terrain_assets::HeightFormula& formula)
    {
        TerrainData* terrain = NewTerrain();
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), levels, scale, formula);
        EXPECT_TRUE(terrain->GetHeightmap().Validate());
        return terrain->GetHeightmap();
    }
};

// Samples are stored column by column, y running fastest: (3, 4) on a 17-wide grid is element 4 +
// 3 * 17 = 55. There is no range check, and patch errors and bounds keep their old values.
void SetSample(Heightmap& heightmap, int x, int y, SInt16 value)
{
    heightmap.m_Heights[size_t(y) + size_t(x) * size_t(heightmap.m_Height)] = value;
}
} // namespace

TEST_F(HeightmapTest, Heights_ClampToTheGrid_AndUseTheDivisor32766)
{
    Heightmap& heightmap = Filled(0, Vector3f(1, 600, 1), &terrain_assets::Flat);
    // With a divisor of 32766 this sample is exactly the full height of 600, and 16383 is exactly
    // half of it, 300. Dividing by 32767 would give about 599.98 and fail the comparison.
    SetSample(heightmap, 0, 0, 32766);
    SetSample(heightmap, 16, 3, 16383);
    EXPECT_FLOAT_EQ(heightmap.GetHeight(0, 0), 600.0f);
    EXPECT_FLOAT_EQ(heightmap.GetHeight(16, 3), 300.0f);
    // Coordinates off the grid take the nearest edge sample: -5 becomes 0, and 19 becomes 16, the
    // last of the 17 samples.
    EXPECT_EQ(heightmap.GetHeight(-5, 0), heightmap.GetHeight(0, 0));
    EXPECT_EQ(heightmap.GetHeight(16 + 3, 3), heightmap.GetHeight(16, 3));
    EXPECT_EQ(heightmap.GetHeight(0, -1), heightmap.GetHeight(0, 0));
    // The size counts cells, not samples: 17 samples span 16 cells of width 1. The y scale is the
    // full height itself.
    EXPECT_EQ(heightmap.GetSize(), Vector3f(16, 600, 16));
}

TEST_F(HeightmapTest, InterpolatedHeights_FollowTheCellDiagonal)
{
    // A y scale equal to the divisor makes each height come out as its raw sample value, so the
    // expected numbers below can be read off the samples.
    Heightmap& heightmap = Filled(0, Vector3f(1, 32766, 1), &terrain_assets::Flat);
    // One cell with four distinct corners: (1, 1) = 100, (2, 1) = 700, (1, 2) = 300, (2, 2) = 500.
    SetSample(heightmap, 1, 1, 100);
    SetSample(heightmap, 2, 1, 700);
    SetSample(heightmap, 1, 2, 300);
    SetSample(heightmap, 2, 2, 500);
    // The lookup takes positions as fractions of the terrain, so sample units are divided by the
    // 16 cells; as 16 is a power of two, the cell fractions stay exact.
    const auto at = [&](float sx, float sy) { return heightmap.GetInterpolatedHeight(sx / 16.0f, sy / 16.0f); };
    EXPECT_FLOAT_EQ(at(1, 1), 100.0f);
    EXPECT_FLOAT_EQ(at(2, 2), 500.0f);
    // The centre takes the dx <= dy branch: the mean of h00 and h11.
    EXPECT_FLOAT_EQ(at(1.5f, 1.5f), 300.0f);
    // Below the diagonal the triangle (h00, h10, h11), above it (h00, h01, h11).
    EXPECT_NEAR(at(1.75f, 1.25f), 100.0f + 0.75f * 600.0f + 0.25f * -200.0f, 1e-3f);
    // Here dx = 0.25 and dy = 0.75, giving 100 + 50 + 150 = 300. Blending all four corners
    // bilinearly would give 325, so the check tells the two methods apart.
    EXPECT_NEAR(at(1.25f, 1.75f), 100.0f + 0.25f * 200.0f + 0.75f * 200.0f, 1e-3f);
}

TEST_F(HeightmapTest, Normals_AreUpOnFlatGround_AndLeanAwayFromASlope)
{
    Heightmap& flat = Filled(0, Vector3f(2, 50, 2), &terrain_assets::Flat);
    // The corners (0, 0) and (16, 16) have neighbours outside the grid, so the normal must come
    // out upright there as well as in the middle.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {8, 8}, {16, 16}})
        EXPECT_EQ(flat.ComputeNormal(x, y), Vector3f(0, 1, 0));
    EXPECT_EQ(flat.GetInterpolatedNormal(0.3f, 0.7f), Vector3f(0, 1, 0));

    // A height of 16 over 16 cells of width 1 gives a 45 degree slope along x.
    Heightmap& ramp = Filled(0, Vector3f(1, 16, 1), &terrain_assets::Ramp);
    const Vector3f n = ramp.ComputeNormal(8, 8);
    // The height rises one unit per sample along x: gx = 8, so n = (-8, 8, 0) / |.|.
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-3f);
    // Heights are stored as whole samples, and one unit of rise is 32766 / 16 = 2047.875 of them,
    // so x and y need the wider tolerance. The ramp does not change along z, so nothing is rounded
    // there.
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
}

TEST_F(HeightmapTest, Patches_AreIndexedFinestFirst_WithTheirErrorsAndBounds)
{
    // Each level up has a quarter of the patches, so the count is (4^(levels + 1) - 1) / 3: 1, 5,
    // and 4095 / 3 = 1365 for levels 5.
    EXPECT_EQ(Heightmap::GetPatchCount(0), 1);
    EXPECT_EQ(Heightmap::GetPatchCount(1), 5);
    EXPECT_EQ(Heightmap::GetPatchCount(5), 1365);
    Heightmap& heightmap = Filled(1, Vector3f(2, 100, 2), &terrain_assets::Waves);
    struct Case
    {
        int x, y, level, index;
    };
    // With levels 1 the finest level is a 2 x 2 block indexed x + 2 * y, taking 0 to 3; the root
    // follows at 4.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 1}, Case{0, 1, 0, 2}, Case{1, 1, 0, 3}, Case{0, 0, 1, 4}})
        EXPECT_EQ(heightmap.GetPatchIndex(c.x, c.y, c.level), c.index);
    heightmap.m_PrecomputedError[4] = 7.5f;
    EXPECT_EQ(heightmap.GetPatchError(0, 0, 1), 7.5f);

    // Bounds are stored as a minimum and maximum per patch, as fractions of the full height. For
    // patch 0 that is 25 to 75 of 100, so the box has its centre at 50 and an extent of 25.
    heightmap.m_MinMaxPatchHeights[0] = 0.25f;
    heightmap.m_MinMaxPatchHeights[1] = 0.75f;
    const AABB bounds = heightmap.GetPatchBounds(0, 0, 0);
    EXPECT_EQ(bounds.m_Center, Vector3f(16, 50, 16));
    EXPECT_EQ(bounds.m_Extent, Vector3f(16, 25, 16));
    // The root spans 32 cells of size 2, that is 64 units, so its centre and half size are both
    // 32.
    const AABB whole = heightmap.GetPatchBounds(0, 0, 1);
    EXPECT_EQ(whole.m_Center.x, 32.0f);
    EXPECT_EQ(whole.m_Extent.z, 32.0f);
}

TEST_F(HeightmapTest, PatchVertices_WalkXOutside_YInside_StepsOfTheLevel)
{
    // Different x and z scales make a mix-up of the two axes show in the positions.
    Heightmap& heightmap = Filled(1, Vector3f(2, 100, 3), &terrain_assets::Waves);
    struct Vertex
    {
        Vector3f position;
        Vector3f normal;
        Vector2f uv;
    };
    // The streams are written into one interleaved array with this size as their stride: 12 + 12 +
    // 8 bytes, with no padding.
    static_assert(sizeof(Vertex) == 32);
    std::vector<Vertex> vertices(Heightmap::kPatchVertices);
    ASSERT_TRUE(heightmap.FillPatchVertices(&vertices[0].position, sizeof(Vertex), &vertices[0].normal, sizeof(Vertex),
                                            &vertices[0].uv, sizeof(Vertex), 1, 0, 0));
    // Vertex 17 u + i stands on sample (16 + u, i).
    const Vertex& v = vertices[17 * 3 + 5];
    // Index 17 * 3 + 5 means u = 3 and i = 5 in patch (1, 0), which starts at sample 16 along x:
    // sample (19, 5), placed at x = 38 and z = 15.
    EXPECT_EQ(v.position, Vector3f(19 * 2.0f, heightmap.GetHeight(19, 5), 5 * 3.0f));
    EXPECT_EQ(v.normal, heightmap.ComputeNormal(19, 5));
    // Texture coordinates run over the whole terrain of 32 cells, not over the single patch.
    EXPECT_EQ(v.uv, Vector2f(19.0f / 32.0f, 5.0f / 32.0f));

    // The level 1 patch covers the terrain with the same 17 x 17 vertices, so it takes every
    // second sample.
    ASSERT_TRUE(heightmap.FillPatchVertices(&vertices[0].position, sizeof(Vertex), &vertices[0].normal, sizeof(Vertex),
                                            &vertices[0].uv, sizeof(Vertex), 0, 0, 1));
    // The last vertex, 16 * 17 + 16 = 288, stands on the far corner sample (32, 32).
    EXPECT_EQ(vertices[288].position, Vector3f(64, heightmap.GetHeight(32, 32), 96));
    // Vertex 1 is one step along y, which at this level is two samples.
    EXPECT_EQ(vertices[1].uv, Vector2f(0.0f, 2.0f / 32.0f));
    // Outside the quad tree nothing is written.
    EXPECT_FALSE(heightmap.FillPatchVertices(&vertices[0].position, sizeof(Vertex), &vertices[0].normal, sizeof(Vertex),
                                             &vertices[0].uv, sizeof(Vertex), 2, 0, 0));
    // Levels 1 means that level 1 is the root, so level 2 does not exist.
    EXPECT_FALSE(heightmap.FillPatchVertices(&vertices[0].position, sizeof(Vertex), &vertices[0].normal, sizeof(Vertex),
                                             &vertices[0].uv, sizeof(Vertex), 0, 0, 2));
}

TEST_F(HeightmapTest, SizesThatDoNotFitTogether_AreRefusedWithOneError_AndLookupsStillClamp)
{
    struct Case
    {
        const char* what;
        // Breaks one thing in a heightmap that is sound with levels 1: 33 x 33 samples, 5 patch
        // errors and 10 bounds values.
        std::function<void(Heightmap&)> spoil;
    };
    const Case cases[] = {
        {"a sample short", [](Heightmap& h) { h.m_Heights.pop_back(); }},
        {"errors short", [](Heightmap& h) { h.m_PrecomputedError.pop_back(); }},
        {"bounds short", [](Heightmap& h) { h.m_MinMaxPatchHeights.pop_back(); }},
        {"not 16 * 2^levels + 1", [](Heightmap& h) { h.m_Levels = 0; }},
        {"not square",
         [](Heightmap& h)
         {
             h.m_Height = 17;
             // The width comes to 33, which levels 1 calls for, so it is the height that does not
             // fit.
             h.m_Width = 17 * 2 + 1 - 2;
         }},
        {"levels beyond ten", [](Heightmap& h) { h.m_Levels = 11; }},
        {"negative levels", [](Heightmap& h) { h.m_Levels = -1; }},
    };
    // With a module installed, a null height field below must come from the refusal and not from
    // missing physics.
    RecordingPhysics physics;
    SetIPhysics(&physics);
    for (const Case& c : cases)
    {
        TerrainData* terrain = NewTerrain();
        Heightmap& heightmap = terrain->GetHeightmap();
        terrain_assets::FillHeightmap(heightmap, 1, Vector3f(1, 10, 1), &terrain_assets::Waves);
        c.spoil(heightmap);
        // Capture starts after the terrain is made and spoiled, so the count covers the awake
        // alone.
        LogCapture log;
        terrain->AwakeAfterLoad(0);
        EXPECT_EQ(log.Messages().size(), 1u) << c.what;
        EXPECT_FALSE(heightmap.IsValid()) << c.what;
        EXPECT_EQ(heightmap.GetHeightField(), nullptr) << c.what;
        Vector3f p, n;
        Vector2f uv;
        // Strides of 0 keep any write that should slip through inside the single p, n and uv.
        EXPECT_FALSE(heightmap.FillPatchVertices(&p, 0, &n, 0, &uv, 0, 0, 0, 0)) << c.what;
        // Clamped lookups never read past the arrays (the sanitizers watch).
        heightmap.GetHeight(1000, 1000);
        heightmap.GetInterpolatedHeight(1.0f, 1.0f);
        // Patch (9, 9) lies outside the 2 x 2 finest level, and (1, 1) of level 1 lies beside the
        // single root.
        heightmap.GetPatchError(9, 9, 0);
        heightmap.GetPatchBounds(1, 1, 1);
    }
    EXPECT_EQ(physics.created, 0);
}

TEST_F(HeightmapTest, TheHeightField_CarriesHeightsAndMaterial_AndIsMadeLazilyOncePresent)
{
    TerrainData* terrain = NewTerrain();
    Heightmap& heightmap = terrain->GetHeightmap();
    terrain_assets::FillHeightmap(heightmap, 0, Vector3f(1, 10, 1), &terrain_assets::Ramp);
    SetSample(heightmap, 3, 4, -2);
    // Without a physics module there is no height field.
    terrain->AwakeAfterLoad(0);
    // The missing module must not be remembered as a final answer: the same asset gets its field
    // further down, once a module is set.
    EXPECT_EQ(heightmap.GetHeightField(), nullptr);

    RecordingPhysics physics;
    // A value above 127 shows the masking to seven bits: 130 & 127 = 2.
    physics.materialIndex = 130;
    physics.answerNull = true;
    SetIPhysics(&physics);
    EXPECT_EQ(heightmap.GetHeightField(), nullptr);
    EXPECT_EQ(physics.created, 1);
    physics.answerNull = false;
    EXPECT_EQ(heightmap.GetHeightField(), &physics.token) << "a null answer is asked again";
    // This call is answered from the kept field, so the count of requests stays at 2.
    EXPECT_EQ(heightmap.GetHeightField(), &physics.token);
    EXPECT_EQ(physics.created, 2);

    EXPECT_EQ(physics.lastDesc.rows, 17u);
    EXPECT_EQ(physics.lastDesc.columns, 17u);
    EXPECT_EQ(physics.lastDesc.sampleStride, 4u);
    EXPECT_EQ(physics.lastDesc.convexEdgeThreshold, 4.0f);
    // Sample (x, y) at y + x * height: the bits of the signed sample, no
    // material while the reference is null, and the tessellation bit.
    const uint32_t word = physics.samples.at(4 + 3 * 17);
    // The stored -2 keeps its two's complement bits, 0xFFFE, and must not spill its sign into the
    // upper half of the word.
    EXPECT_EQ(word & 0xFFFFu, 0xFFFEu);
    // This is bit 23 of the word alone. The material bits stay zero although the module would
    // answer 130, as it is not consulted for a null reference.
    EXPECT_EQ(word >> 16, 0x80u);
    // Sample (16, 0) is at the top of the ramp.
    EXPECT_EQ(physics.samples.at(0 + 16 * 17) & 0xFFFFu, 32766u);

    // A resolving physic material gives its index's low seven bits twice.
    heightmap.m_DefaultPhysicMaterial.instanceID = NewPhysicMaterial()->GetInstanceID();
    // The index comes back whole; it is cut to seven bits only when packed into the samples.
    EXPECT_EQ(heightmap.GetMaterialIndex(), 130);
    // Refreshing makes the field anew from the current heights and material.
    SetSample(heightmap, 0, 0, 77);
    // The old field is released and a new one requested at once, without waiting for the next
    // GetHeightField.
    heightmap.RefreshPhysics();
    EXPECT_EQ(physics.released, 1);
    EXPECT_EQ(physics.created, 3);
    // From low to high the word holds 16 bits of height, seven of material, the tessellation bit,
    // seven of material again, and a clear top bit.
    const uint32_t refreshed = physics.samples.at(0);
    EXPECT_EQ(refreshed & 0xFFFFu, 77u);
    EXPECT_EQ((refreshed >> 16) & 0x7Fu, 2u);
    EXPECT_EQ((refreshed >> 23) & 1u, 1u);
    EXPECT_EQ((refreshed >> 24) & 0x7Fu, 2u);
    EXPECT_EQ(refreshed >> 31, 0u);
    // Destroying the asset releases the field.
    {
        // The recorder is still installed here, so the release that comes with deletion can be
        // counted. The heightmap reference is dead after this block.
        ObjectRegistryLock lock;
        Object::DeleteObject(terrain);
    }
    EXPECT_EQ(physics.released, 2);
}

TEST_F(HeightmapTest, AbsurdStoredSizes_AnswerNothingRatherThanShiftingOrReadingPastTheArrays)
{
    TerrainData* terrain = NewTerrain();
    Heightmap& heightmap = terrain->GetHeightmap();
    // The fields are set directly and the asset is not awoken, so each lookup has to cope with
    // them by itself.
    heightmap.m_Width = INT32_MAX;
    heightmap.m_Height = INT32_MIN;
    heightmap.m_Levels = 1000;
    heightmap.m_Heights = {5, 6, 7};
    heightmap.m_PrecomputedError = {1.0f};
    // Computing this count would shift far past the width of an int, so depths out of range answer
    // 0 before any shift.
    EXPECT_EQ(Heightmap::GetPatchCount(1000), 0);
    EXPECT_EQ(Heightmap::GetPatchCount(-1), 0);
    // The deepest tree an asset may hold has its patches; one level more has none.
    EXPECT_EQ(Heightmap::GetPatchCount(Heightmap::kMaxLevels), ((1 << (2 * (Heightmap::kMaxLevels + 1))) - 1) / 3);
    EXPECT_EQ(Heightmap::GetPatchCount(Heightmap::kMaxLevels + 1), 0);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 0), -1);
    // With no valid index there is no element to read, so the error is 0 and the bounds are empty.
    EXPECT_EQ(heightmap.GetPatchError(0, 0, 0), 0.0f);
    EXPECT_EQ(heightmap.GetPatchBounds(0, 0, 3).m_Extent, Vector3f(0, 0, 0));
    EXPECT_EQ(heightmap.GetHeight(INT32_MAX, INT32_MIN), 0.0f);
    // Straight up is the answer for a grid that cannot be read, the same as for flat ground.
    EXPECT_EQ(heightmap.ComputeNormal(INT32_MAX, INT32_MIN), Vector3f(0, 1, 0));
    EXPECT_EQ(heightmap.GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
    EXPECT_FALSE(heightmap.CheckSizes());

    // Inside a sound tree, a patch beyond its level's row is no patch either.
    Heightmap& sound = Filled(1, Vector3f(1, 1, 1), &terrain_assets::Flat);
    // Without the check on x, the formula x + 2 * y would give 2, which is the index of patch (0,
    // 1).
    EXPECT_EQ(sound.GetPatchIndex(2, 0, 0), -1);
    EXPECT_EQ(sound.GetPatchIndex(0, 0, 2), -1);
    EXPECT_EQ(sound.GetPatchIndex(1, 1, 0), 3);

    // A patch index needs only the depth: the deepest tree's root is the last patch, a deeper tree has none.
    heightmap.m_Levels = Heightmap::kMaxLevels;
    // Width and height are still absurd here, which shows that the index does not consult them.
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, Heightmap::kMaxLevels), Heightmap::GetPatchCount(Heightmap::kMaxLevels) - 1);
    heightmap.m_Levels = Heightmap::kMaxLevels + 1;
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 0), -1);
}
