// Billboard vertices, particle sorting, and the drawing-only modules' render
// data, on particle stores made in code.
#include "Runtime/Particles/Modules/ParticleSystemModules.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleBillboards.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/Particles/ParticleSorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Positions here reach about 10, where neighbouring floats lie roughly 1e-6 apart, so this leaves
// room for a few roundings.
constexpr float kEpsilon = 1e-5f;

// A store of n particles at rest at the origin, size 1, white, alive at half
// of a two-second life, seed i.
ParticleArrays MakeParticles(std::size_t n)
{
    ParticleArrays p;
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(p.Resize(n));
    for (std::size_t i = 0; i < n; ++i)
    {
        p.position[i] = p.velocity[i] = p.frameVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = 0.0f;
        p.size[i] = 1.0f;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
        p.randomSeed[i] = std::uint32_t(i);
        // Lifetime is the time left, so the age is startLifetime - lifetime, here 1 of 2. Tests
        // that need another age change this field.
        p.lifetime[i] = 1.0f;
        p.startLifetime[i] = 2.0f;
    }
    return p;
}

// Render data straight from the store: its colours and sizes, no sheet.
ParticleRenderData PlainRenderData(const ParticleArrays& p)
{
    ParticleRenderData data(p.GetParticleCount());
    for (std::size_t i = 0; i < p.GetParticleCount(); ++i)
    {
        data.colors[i] = p.color[i];
        data.sizes[i] = p.size[i];
    }
    return data;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Draws the whole store into a fresh buffer. Each particle takes four vertices, so particle i has
// 4i to 4i + 3. The mode is passed beside the parameters, and callers keep it in line with the one
// the parameters were made for.
std::vector<ParticleVertex> Generate(const ParticleDrawParams& params, const ParticleArrays& p,
                                     const ParticleRenderData& data, int mode)
{
    std::vector<ParticleVertex> out(4 * p.GetParticleCount());
    Matrix4x4f inverseView;
    // The inverse is worked out here from the view in the parameters, so the two can't disagree.
    Matrix4x4f::InvertAffine(params.view, inverseView);
    GenerateBillboards(params, p, data, 0, p.GetParticleCount(), params.view, inverseView, out.data(), mode);
    return out;
}

void ExpectNear(const Vector3f& seen, const Vector3f& expected, float tolerance = kEpsilon)
{
    EXPECT_NEAR(seen.x, expected.x, tolerance);
    EXPECT_NEAR(seen.y, expected.y, tolerance);
    EXPECT_NEAR(seen.z, expected.z, tolerance);
}
} // namespace

TEST(ParticleBillboardTests, CameraFacingQuads_HaveTheParticleSizeAsTheirSide_AndTurnWithTheRotation)
{
    ParticleArrays p = MakeParticles(2);
    // Particles in front of the camera have a negative z in view space.
    p.position[0] = p.position[1] = Vector3f(0, 0, -10);
    p.size[0] = p.size[1] = 2.0f;
    p.rotation[1] = 1.5707964f;
    const ParticleRenderData data = PlainRenderData(p);
    const std::vector<ParticleVertex> v =
        Generate(MakeParticleDrawParams(Identity(), kParticleRenderBillboard, 1.0f, 1, 1), p, data, 0);
    // Top left, top right, bottom right, bottom left in view space.
    const Vector3f upright[4] = {{-1, 1, -10}, {1, 1, -10}, {1, -1, -10}, {-1, -1, -10}};
    // Size 2 puts each corner 1 away from the centre along both axes, so the size is the length of
    // a side and not of the diagonal.
    for (int k = 0; k < 4; ++k)
        ExpectNear(v[size_t(k)].position, upright[k]);
    // A quarter turn: the first corner goes to p + h (1, 1).
    ExpectNear(v[4].position, Vector3f(1, 1, -10));
    ExpectNear(v[6].position, Vector3f(-1, -1, -10));
}

TEST(ParticleBillboardTests, SizeLimit_PerspectiveGrowsWithDepth_OrthographicHoldsEverywhere)
{
    struct Case
    {
        const char* name;
        // The largest size drawn is slope * depth + constant. In the first row that is -1 * -10 +
        // 0 = 10, so 12 is cut to 10 while 8 stays. With a slope of 0 the depth drops out and the
        // constant 2 holds alone.
        float slope, constant, size, depth, drawn;
    } cases[] = {
        // A view 2 wide at near 1, largest size 0.5: 10 at depth 10.
        {"perspective, limited", -1.0f, 0.0f, 12.0f, -10.0f, 10.0f},
        {"perspective, below the limit", -1.0f, 0.0f, 8.0f, -10.0f, 8.0f},
        // A view 20 wide, largest size 0.1: 2 at any depth.
        {"orthographic, near", 0.0f, 2.0f, 12.0f, -1.0f, 2.0f},
        {"orthographic, far", 0.0f, 2.0f, 12.0f, -100.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleArrays p = MakeParticles(1);
        p.position[0] = Vector3f(0, 0, c.depth);
        p.size[0] = c.size;
        ParticleDrawParams params = MakeParticleDrawParams(Identity(), kParticleRenderBillboard, 1.0f, 1, 1);
        // Set after the parameters are made, so that the limit comes from the row and not from the
        // largest size passed above.
        params.sizeSlope = c.slope;
        params.sizeConstant = c.constant;
        const std::vector<ParticleVertex> v = Generate(params, p, PlainRenderData(p), 0);
        // Top right minus top left is the drawn width.
        EXPECT_NEAR(v[1].position.x - v[0].position.x, c.drawn, kEpsilon);
    }
}

TEST(ParticleBillboardTests, Stretch_TailFollowsTheViewVelocity_AndCollapsesWithoutRelativeMotion)
{
    ParticleDrawParams params = MakeParticleDrawParams(Identity(), kParticleRenderStretch, 1.0f, 1, 1);
    params.lengthScale = 2.0f;
    // With no share for speed, the tail length rests on size times length scale alone, which is
    // why speeds 1 and 7 must give the same quad.
    params.velocityScale = 0.0f;
    // Size 1, length scale 2: the tail is 2 units behind whatever the speed.
    for (const float speed : {1.0f, 7.0f})
    {
        SCOPED_TRACE(speed);
        ParticleArrays p = MakeParticles(1);
        p.position[0] = Vector3f(0, 0, -10);
        p.velocity[0] = Vector3f(speed, 0, 0);
        const std::vector<ParticleVertex> v = Generate(params, p, PlainRenderData(p), kParticleRenderStretch);
        // Head corners keep p, tail corners sit 2 behind it; the width is the size.
        EXPECT_NEAR(v[0].position.x, 0.0f, kEpsilon);
        // The particle moves along positive x, so the tail lies on the negative side.
        EXPECT_NEAR(v[1].position.x, -2.0f, kEpsilon);
        EXPECT_NEAR(std::fabs(v[0].position.y - v[3].position.y), 1.0f, kEpsilon);
    }

    struct Case
    {
        const char* name;
        Vector3f velocity;
        Vector3f cameraVelocity;
        float cameraScale;
    } still[] = {
        {"at rest, still camera", {0, 0, 0}, {0, 0, 0}, 0.0f},
        {"moving with the camera", {3, 0, 0}, {3, 0, 0}, 1.0f},
    };
    for (const Case& c : still)
    {
        SCOPED_TRACE(c.name);
        ParticleArrays p = MakeParticles(1);
        p.position[0] = Vector3f(0, 0, -10);
        p.velocity[0] = c.velocity;
        ParticleDrawParams moving = params;
        moving.cameraVelocity = c.cameraVelocity;
        moving.cameraVelocityScale = c.cameraScale;
        const std::vector<ParticleVertex> v = Generate(moving, p, PlainRenderData(p), kParticleRenderStretch);
        // Head and tail fall together in spite of the length scale of 2. A NaN from normalising a
        // zero vector would fail here as well.
        ExpectNear(v[0].position, v[1].position);
        ExpectNear(v[2].position, v[3].position);
    }
}

TEST(ParticleBillboardTests, HorizontalAndVerticalQuads_LieInTheirPlanes_ReachingHalfTheSizeFromTheCentre)
{
    // A camera's view, the camera turned about y: world to camera with the
    // depth axis flipped, so that view space differs from world space.
    Matrix4x4f view;
    // A quaternion holds half the angle, so this is a turn of 0.8 radians about y.
    view.SetTRInverse(Vector3f(0, 0, 0), Quaternionf(0, std::sin(0.4f), 0, std::cos(0.4f)));
    // These four elements are the third row of the column-major matrix, so negating them flips the
    // depth of whatever the view transforms.
    for (const int k : {2, 6, 10, 14})
        view[k] = -view[k];
    Matrix4x4f toWorld;
    Matrix4x4f::InvertAffine(view, toWorld);
    ParticleArrays p = MakeParticles(1);
    p.position[0] = Vector3f(0, 0, -5);
    p.size[0] = 2.0f;
    // The vertices come out in view space, so the centre is taken there too. The offsets are then
    // turned back to world space as vectors, which leaves translation out.
    const Vector3f centre = view.MultiplyPoint3(p.position[0]);

    const std::vector<ParticleVertex> flat =
        Generate(MakeParticleDrawParams(view, kParticleRenderHorizontalBillboard, 1.0f, 1, 1), p,
                 PlainRenderData(p), kParticleRenderHorizontalBillboard);
    // Each corner lies 1 from the centre, half the size of 2, and so r along each of two axes.
    // Here the size is the diagonal, unlike the camera-facing quads, where it is the side.
    const float r = 1.0f / std::sqrt(2.0f);
    ExpectNear(toWorld.MultiplyVector3(flat[0].position - centre), Vector3f(-r, 0, r));
    ExpectNear(toWorld.MultiplyVector3(flat[1].position - centre), Vector3f(r, 0, r));

    const std::vector<ParticleVertex> upright =
        Generate(MakeParticleDrawParams(view, kParticleRenderVerticalBillboard, 1.0f, 1, 1), p, PlainRenderData(p),
                 kParticleRenderVerticalBillboard);
    for (int k = 0; k < 4; ++k)
    {
        const Vector3f offset = toWorld.MultiplyVector3(upright[size_t(k)].position - centre);
        // Length is compared instead of single coordinates, since the quad turns with the camera
        // about the vertical axis.
        EXPECT_NEAR(Magnitude(offset), 1.0f, kEpsilon);
        // Upright and turned towards the camera: no offset along the view's depth.
        EXPECT_NEAR((upright[size_t(k)].position - centre).z, 0.0f, kEpsilon);
    }
}

TEST(ParticleBillboardTests, Normals_FaceTheCameraAtOne_AndFollowTheCornersAtZero)
{
    ParticleArrays p = MakeParticles(1);
    p.position[0] = Vector3f(0, 0, -4);
    const ParticleRenderData data = PlainRenderData(p);
    const std::vector<ParticleVertex> facing =
        Generate(MakeParticleDrawParams(Identity(), kParticleRenderBillboard, 1.0f, 1, 1), p, data, 0);
    // The view looks along negative z, so a normal of (0, 0, 1) points back at the camera, the
    // same for all four corners.
    for (int k = 0; k < 4; ++k)
        ExpectNear(facing[size_t(k)].normal, Vector3f(0, 0, 1));
    const std::vector<ParticleVertex> out =
        Generate(MakeParticleDrawParams(Identity(), kParticleRenderBillboard, 0.0f, 1, 1), p, data, 0);
    const float r = 1.0f / std::sqrt(2.0f);
    // At 0 each normal points from the centre out through its own corner, scaled to length 1: the
    // top left (-1, 1) becomes (-r, r).
    ExpectNear(out[0].normal, Vector3f(-r, r, 0));
    ExpectNear(out[2].normal, Vector3f(r, -r, 0));
}

TEST(ParticleBillboardTests, SheetFrames_PickTheTileAndTheNextOneWithTheBlend)
{
    struct Case
    {
        const char* name;
        int tilesX, tilesY;
        float frame;
        // uv0 is the top left corner and uv2 the bottom right. Rows count from the top while v
        // grows upwards, so row 1 of 2 begins at v = 1 - 1/2 = 0.5 and ends at 0.
        Vector2f uv0, uv2;
        // The next tile's top left corner in x and y, then the blend. For 4 x 1 at 0.99 the frame
        // is 3.96: tile 3 is drawn, tile 4 comes next at column 0 of row 1, its top at v = 1 - 1 =
        // 0, and the blend is 0.96.
        Vector4f next0;
    } cases[] = {
        // f = 2.4: tile 2 (column 0, row 1), next tile 3, blend 0.4.
        {"2 x 2 at 0.6", 2, 2, 0.6f, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f, 0.4f, 0}},
        // The last tile's next one lies a row below the sheet.
        {"4 x 1 at 0.99", 4, 1, 0.99f, {0.75f, 1}, {1, 0}, {0, 0, 0.96f, 0}},
        // Negative and NaN frames take the first tile.
        {"negative", 2, 2, -0.5f, {0, 1}, {0.5f, 0.5f}, {0.5f, 1, 0, 0}},
        {"NaN", 2, 2, std::numeric_limits<float>::quiet_NaN(), {0, 1}, {0.5f, 0.5f}, {0.5f, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleArrays p = MakeParticles(1);
        p.position[0] = Vector3f(0, 0, -3);
        ParticleRenderData data = PlainRenderData(p);
        data.EnsureSheetFrames(0);
        data.sheetFrames[0] = c.frame;
        ParticleDrawParams params = MakeParticleDrawParams(Identity(), 0, 1.0f, c.tilesX, c.tilesY);
        // The frames in the render data take effect only with this flag on, as the last part of
        // this test shows.
        params.hasFrames = true;
        const std::vector<ParticleVertex> v = Generate(params, p, data, 0);
        EXPECT_NEAR(v[0].uv.x, c.uv0.x, kEpsilon);
        EXPECT_NEAR(v[0].uv.y, c.uv0.y, kEpsilon);
        EXPECT_NEAR(v[2].uv.x, c.uv2.x, kEpsilon);
        EXPECT_NEAR(v[2].uv.y, c.uv2.y, kEpsilon);
        // The tangent carries the second set of texture coordinates, with the blend in z.
        EXPECT_NEAR(v[0].tangent.x, c.next0.x, kEpsilon);
        EXPECT_NEAR(v[0].tangent.y, c.next0.y, kEpsilon);
        EXPECT_NEAR(v[0].tangent.z, c.next0.z, 1e-4f);
    }
    // The 4 x 1 sheet's next tile runs from v = -1 to 0.
    ParticleArrays p = MakeParticles(1);
    ParticleRenderData data = PlainRenderData(p);
    data.EnsureSheetFrames(0);
    data.sheetFrames[0] = 0.99f;
    ParticleDrawParams params = MakeParticleDrawParams(Identity(), 0, 1.0f, 4, 1);
    params.hasFrames = true;
    const std::vector<ParticleVertex> v = Generate(params, p, data, 0);
    EXPECT_NEAR(v[0].tangent.y, 0.0f, kEpsilon);
    // The bottom left corner. On a repeating texture, v from -1 to 0 shows the same as 0 to 1, so
    // the last tile blends into the first.
    EXPECT_NEAR(v[3].tangent.y, -1.0f, kEpsilon);
    // Without frames: the whole texture, blend 0.
    params.hasFrames = false;
    const std::vector<ParticleVertex> whole = Generate(params, p, data, 0);
    // Exact comparison is fine, because these coordinates are plain zeros and ones.
    const Vector2f corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(whole[size_t(k)].uv.x, corners[k].x);
        EXPECT_EQ(whole[size_t(k)].uv.y, corners[k].y);
        EXPECT_EQ(whole[size_t(k)].tangent.z, 0.0f);
    }
}

TEST(ParticleBillboardTests, AModeOutsideTheFourBillboardsWritesNothing)
{
    ParticleArrays p = MakeParticles(3);
    const ParticleRenderData data = PlainRenderData(p);
    // Mesh is a mode the enumeration knows but one that has no quads; the other two numbers lie
    // outside the billboard modes on either side.
    for (const int mode : {int(kParticleRenderMesh), 5, -1})
    {
        SCOPED_TRACE(mode);
        std::vector<ParticleVertex> out(12);
        // A marker that no particle here could produce, since all three sit at the origin with
        // size 1.
        for (ParticleVertex& vertex : out)
            vertex.position = Vector3f(7, 7, 7);
        GenerateBillboards(MakeParticleDrawParams(Identity(), mode, 1.0f, 1, 1), p, data, 0, 3, Identity(),
                           Identity(), out.data(), mode);
        for (const ParticleVertex& vertex : out)
            EXPECT_EQ(vertex.position, Vector3f(7, 7, 7));
    }
}

// ---- Sorting ----

TEST(ParticleSortTests, ByDistanceAndByAge_OrderTheWholeStore)
{
    struct Case
    {
        const char* name;
        int mode;
        // Ages, not remaining lifetimes; the loop below turns them into lifetimes.
        std::vector<float> ages;
        std::vector<float> depths;
        // Particles drawn later cover earlier ones, so whatever should be in front comes last.
        // Ages 0.5, 0.1 and 0.3 with the oldest in front give the order 1, 2, 0.
        std::vector<std::uint32_t> order; // seeds after the sort
    } cases[] = {
        {"by distance: the farthest first", kParticleSortByDistance, {1, 1}, {-5, -10}, {1, 0}},
        {"oldest in front: the youngest first", kParticleSortOldestInFront, {0.5f, 0.1f, 0.3f}, {0, 0, 0}, {1, 2, 0}},
        {"youngest in front: the oldest first", kParticleSortYoungestInFront, {0.5f, 0.1f, 0.3f}, {0, 0, 0},
         {0, 2, 1}},
        {"no sort mode", 9, {0.5f, 0.1f, 0.3f}, {-1, -3, -2}, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleArrays p = MakeParticles(c.ages.size());
        for (std::size_t i = 0; i < c.ages.size(); ++i)
        {
            p.lifetime[i] = p.startLifetime[i] - c.ages[i];
            // The x coordinate repeats the index, so that the position can be matched with the
            // seed after the sort.
            p.position[i] = Vector3f(float(i), 0, c.depths[i]);
        }
        // Render data is optional; here the store is sorted alone.
        SortParticles(Identity(), p, c.mode, nullptr);
        for (std::size_t i = 0; i < c.order.size(); ++i)
        {
            EXPECT_EQ(p.randomSeed[i], c.order[i]) << i;
            // Every array moved with its particle.
            EXPECT_EQ(p.position[i].x, float(c.order[i]));
        }
    }
}

TEST(ParticleSortTests, TheRenderDataMovesWithItsParticle_OnTheStackAndBeyondIt)
{
    // 248 sort on the stack, 1,000 in temporary memory; ties and a NaN age
    // (no start lifetime) sort without harm.
    for (const std::size_t n : {std::size_t(248), std::size_t(1000)})
    {
        SCOPED_TRACE(n);
        ParticleArrays p = MakeParticles(n);
        for (std::size_t i = 0; i < n; ++i)
            p.position[i] = Vector3f(0, 0, -float((i * 7919) % 97));
        // The sort by distance does not order by age, so this particle matters for the second
        // sort, at the end of the loop.
        p.startLifetime[3] = std::numeric_limits<float>::quiet_NaN();
        ParticleRenderData data(n);
        for (std::size_t i = 0; i < n; ++i)
        {
            // Red holds just the low byte of the index, so 300 appears as 44. The comparison below
            // cuts the seed in the same way.
            data.colors[i] = ColorRGBA32(std::uint8_t(i), std::uint8_t(i >> 8), 0, 255);
            data.sizes[i] = float(i);
        }
        data.EnsureSheetFrames(n);
        for (std::size_t i = 0; i < n; ++i)
            data.sheetFrames[i] = float(i) / float(n);
        SortParticles(Identity(), p, kParticleSortByDistance, &data);
        // Each seed has to be below n and turn up once. Over n slots that proves the sort lost no
        // particle and doubled none.
        std::vector<bool> seen(n, false);
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::uint32_t seed = p.randomSeed[i];
            ASSERT_LT(seed, n);
            EXPECT_FALSE(seen[seed]);
            seen[seed] = true;
            EXPECT_EQ(data.sizes[i], float(seed));
            EXPECT_EQ(data.colors[i].r, std::uint8_t(seed));
            // The same division with the same numbers as when the frames were filled, so the
            // floats match exactly.
            EXPECT_EQ(data.sheetFrames[i], float(seed) / float(n));
            if (i > 0)
            {
                // The farthest has the most negative z and comes first, so z may only rise or stay
                // equal along the store.
                EXPECT_LE(p.position[i - 1].z, p.position[i].z);
            }
        }
        SortParticles(Identity(), p, kParticleSortOldestInFront, nullptr);
        // With a NaN age there is no full order to expect, so only the count is asserted.
        EXPECT_EQ(p.GetParticleCount(), n);
    }
}

// ---- Drawing-only modules ----

TEST(ParticleRenderModuleTests, ColourModules_MultiplyTheDrawnColour)
{
    ParticleArrays p = MakeParticles(2);
    p.color[1] = ColorRGBA32(128, 128, 128, 128);
    ColorModule color;
    color.gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    // The buffer starts with the particles' own colours because the module multiplies into it.
    // Half-bright white times opaque red keeps 128 in red and alpha and loses green and blue.
    std::vector<ColorRGBA32> out = {p.color[0], p.color[1]};
    color.UpdateColors(p, out.data(), 0, 2);
    EXPECT_EQ(out[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(out[1], ColorRGBA32(128, 0, 0, 128));

    // By speed over (1, 3) through a black-to-white gradient: at or below
    // the range's start the first colour, at or above its end the last.
    ColorBySpeedModule bySpeed;
    bySpeed.range = Vector2f(1.0f, 3.0f);
    bySpeed.gradient.minMaxState = MinMaxGradient::kGradient;
    const GradientColorKey keys[2] = {{ColorRGBAf(0, 0, 0, 1), 0.0f}, {ColorRGBAf(1, 1, 1, 1), 1.0f}};
    const GradientAlphaKey alphas[2] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    bySpeed.gradient.maxGradient.SetKeys(keys, 2, alphas, 2);
    ParticleArrays moving = MakeParticles(4);
    // The place in the gradient is (speed - 1) / 2, held between 0 and 1: speed 0 gives -0.5 and
    // falls to the first key, speed 9 gives 4 and falls to the last.
    const float speeds[4] = {0.0f, 1.0f, 3.0f, 9.0f};
    for (int i = 0; i < 4; ++i)
        moving.velocity[size_t(i)] = Vector3f(0, speeds[i], 0);
    std::vector<ColorRGBA32> tinted(4, ColorRGBA32(255, 255, 255, 255));
    bySpeed.UpdateColors(moving, tinted.data(), 0, 4);
    EXPECT_EQ(tinted[0].r, 0);
    EXPECT_EQ(tinted[1].r, 0);
    EXPECT_EQ(tinted[2].r, 255);
    EXPECT_EQ(tinted[3].r, 255);
    EXPECT_EQ(tinted[3].a, 255);
}

TEST(ParticleRenderModuleTests, KeyTables_BlendBetweenKeys_AndAOneKeyTableIsWhite)
{
    Gradient gradient;
    const GradientColorKey keys[2] = {{ColorRGBAf(0, 0, 0, 1), 0.0f}, {ColorRGBAf(1, 0, 0, 1), 1.0f}};
    // Alpha runs against red, so a mix-up between the colour keys and the alpha keys would show at
    // both ends.
    const GradientAlphaKey alphas[2] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    gradient.SetKeys(keys, 2, alphas, 2);
    OptimizedGradient table;
    table.Generate(gradient);
    EXPECT_EQ(EvaluateKeyTable(table, 0.0f), ColorRGBA32(0, 0, 0, 255));
    EXPECT_EQ(EvaluateKeyTable(table, 1.0f), ColorRGBA32(255, 0, 0, 0));
    EXPECT_EQ(EvaluateKeyTable(table, 7.0f), ColorRGBA32(255, 0, 0, 0));
    // NaN compares false with everything, so it needs a defined answer: the first key.
    EXPECT_EQ(EvaluateKeyTable(table, std::numeric_limits<float>::quiet_NaN()), ColorRGBA32(0, 0, 0, 255));
    const ColorRGBA32 half = EvaluateKeyTable(table, 0.5f);
    // Half of 255 is 127.5, and the tolerance of 1 accepts rounding to either side.
    EXPECT_NEAR(half.r, 127, 1);
    EXPECT_NEAR(half.a, 128, 1);
    OptimizedGradient one;
    // One key leaves no pair to blend between. The colour stored below must not appear; white
    // comes out instead and leaves a multiplied colour unchanged.
    one.keyCount = 1;
    one.colors[0] = ColorRGBA32(10, 20, 30, 40);
    EXPECT_EQ(EvaluateKeyTable(one, 0.3f), ColorRGBA32(255, 255, 255, 255));
}

TEST(ParticleRenderModuleTests, SheetFrames_WholeSheetSingleRowAndRandomRows)
{
    UVModule uv;
    uv.tilesX = uv.tilesY = 4;
    uv.frameOverTime.SetState(MinMaxCurve::kCurve);
    AnimationCurve& rising = uv.frameOverTime.GetMaxCurve();
    rising.GetKeys().clear();
    Keyframe start(0.0f, 0.0f);
    // Slopes of 1 at both ends make the curve a straight line, so the frame equals the share of
    // life passed.
    start.inSlope = start.outSlope = 1.0f;
    Keyframe end(1.0f, 1.0f);
    end.inSlope = end.outSlope = 1.0f;
    rising.GetKeys().push_back(start);
    rising.GetKeys().push_back(end);
    rising.InvalidateCache();
    uv.frameOverTime.SetScalar(1.0f);

    // At half its life: frame 0.5 (tile 8); twice round, back at 0.
    ParticleArrays p = MakeParticles(1);
    float frame = -1.0f;
    uv.UpdateSheetFrames(p, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.5f, 1e-5f);
    EXPECT_EQ(int(frame * 16.0f), 8);
    uv.cycles = 2.0f;
    // Half a life times two cycles is 1, a full round, and only the fraction of it is kept: 0.
    uv.UpdateSheetFrames(p, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.0f, 1e-5f);

    // Row 2 alone: always within [0.5, 0.75), over the whole life.
    uv.cycles = 1.0f;
    uv.animationType = 1;
    uv.randomRow = false;
    uv.rowIndex = 2;
    ParticleArrays ages = MakeParticles(50);
    // Lifetime 0 at i = 0 puts that particle at exactly its full age. Its frame must stay below
    // 0.75, where row 3 begins; the others are spread over the rest of the life.
    for (std::size_t i = 0; i < 50; ++i)
        ages.lifetime[i] = 2.0f * float(i) / 50.0f;
    std::vector<float> frames(50);
    uv.UpdateSheetFrames(ages, frames.data(), 0, 50);
    for (const float f : frames)
    {
        EXPECT_GE(f, 0.5f);
        EXPECT_LT(f, 0.75f);
    }

    // Random rows: about a quarter each, and a particle keeps its row as it ages.
    uv.randomRow = true;
    ParticleArrays many = MakeParticles(4000);
    std::vector<float> first(4000), later(4000);
    uv.UpdateSheetFrames(many, first.data(), 0, 4000);
    // Only the age changes, from 0.5 to 0.85 of the life; the seeds stay as they were. The row has
    // to come from the seed for both passes to agree.
    for (std::size_t i = 0; i < 4000; ++i)
        many.lifetime[i] = 0.3f;
    uv.UpdateSheetFrames(many, later.data(), 0, 4000);
    int rows[4] = {};
    for (std::size_t i = 0; i < 4000; ++i)
    {
        // A row covers a quarter of the frame range, so the whole part of frame * 4 is the row.
        const int row = int(first[i] * 4.0f);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 4);
        ++rows[row];
        EXPECT_EQ(int(later[i] * 4.0f), row) << i;
    }
    for (const int count : rows)
        EXPECT_NEAR(count, 1000, 120);

    // The default curve (constant 1, one cycle) stays at frame 0.
    UVModule plain;
    // Constant 1 over one cycle is a full round, whose fraction is 0. The buffer still holds
    // values from row 2, so the zeros must come from this call.
    plain.UpdateSheetFrames(ages, frames.data(), 0, 50);
    for (const float f : frames)
        EXPECT_EQ(f, 0.0f);
}
