/*
 * Checks BuildTrailStrip and BlendTrailColorWords on plain arrays, without a device, a scene or a
 * renderer. The Build helpers size the vertex array, fill in the parameters and return the
 * vertices with the box, and the tests compare these with positions, widths and colours worked out
 * by hand. Point i owns vertices 2i and 2i + 1, and its place along the trail, u = i / (n - 1),
 * drives its width, its texture coordinate and its colour. BlendPerChannel is the slow reference
 * against which the packed blend is held.
 */
#include "Runtime/Particles/TrailStripBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
const ColorRGBA32 kWhite(255, 255, 255, 255);

// The strip of the points, built with the identity view unless given.
struct Strip
{
    std::vector<TrailStripVertex> vertices;
    MinMaxAABB box;
};

Strip Build(const std::vector<Vector3f>& points, float startWidth, float endWidth, const ColorRGBA32 keys[5],
            const Matrix4x4f* view = nullptr)
{
    Strip strip;
    // The builder writes through a bare pointer, two vertices a point, so the array must have its
    // full size before data() is taken and must not be resized until the strip is built.
    strip.vertices.resize(points.size() * 2);
    TrailStripParams params;
    params.vertices = strip.vertices.data();
    // The box starts empty, so after the build it holds the given points and nothing else; the
    // test of the box relies on that.
    params.bounds = &strip.box;
    params.colors = keys;
    if (view != nullptr)
        params.viewMatrix = *view;
    else
        params.viewMatrix.SetIdentity();
    params.m_StartWidth = startWidth;
    params.m_EndWidth = endWidth;
    BuildTrailStrip(params, points.data(), int(points.size()));
    return strip;
}

Strip Build(const std::vector<Vector3f>& points, float startWidth, float endWidth)
{
    // All keys alike, so the colours play no part in tests about shape.
    const ColorRGBA32 keys[5] = {kWhite, kWhite, kWhite, kWhite, kWhite};
    return Build(points, startWidth, endWidth, keys);
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

float Distance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return std::sqrt(Dot(d, d));
}

// The blend as one channel at a time: a + floor((b - a) * f / 256).
ColorRGBA32 BlendPerChannel(const ColorRGBA32& a, const ColorRGBA32& b, int f)
{
    // The floor matters when a channel falls: from 255 to 0 at 128 the step is -127.5, which
    // becomes -128 and gives 127, where truncation would give 128. With f from 0 to 255 the result
    // stays between x and y, so the cast to a byte loses nothing.
    const auto channel = [f](int x, int y) { return std::uint8_t(x + int(std::floor((y - x) * f / 256.0))); };
    return ColorRGBA32(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a));
}

std::string Describe(const ColorRGBA32& c)
{
    // The channels are bytes; to_string prints them as numbers, where streaming them could print
    // characters.
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}
} // namespace

TEST(TrailStripBuilder, TwoPoints_GiveFourVerticesBesideTheOnlySegment_WithUFromZeroToOne)
{
    // Along -x at depth 10 in front of the camera: the side direction is y.
    const Strip strip = Build({Vector3f(0, 0, -10), Vector3f(-2, 0, -10)}, 2.0f, 2.0f);

    ASSERT_EQ(strip.vertices.size(), 4u);
    // Half the width of 2 goes to each side. The even vertex has v = 1 and the odd one v = 0, and
    // that pairing holds along the whole strip.
    const Vector3f expected[4] = {Vector3f(0, 1, -10), Vector3f(0, -1, -10), Vector3f(-2, 1, -10),
                                  Vector3f(-2, -1, -10)};
    const Vector2f uv[4] = {Vector2f(0, 1), Vector2f(0, 0), Vector2f(1, 1), Vector2f(1, 0)};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ExpectNear(strip.vertices[size_t(i)].position, expected[i]);
        EXPECT_EQ(strip.vertices[size_t(i)].uv.x, uv[i].x);
        EXPECT_EQ(strip.vertices[size_t(i)].uv.y, uv[i].y);
    }
}

TEST(TrailStripBuilder, WidthRunsFromTheStartWidthToTheEndWidth)
{
    const Vector3f middle(-1, 0, -10);
    const Strip strip = Build({Vector3f(0, 0, -10), middle, Vector3f(-2, 0, -10)}, 1.0f, 3.0f);

    // The width at u is 1 + (3 - 1) * u, so the three points are 1, 2 and 3 wide and their
    // vertices lie 0.5, 1 and 1.5 away.
    EXPECT_NEAR(Distance(strip.vertices[0].position, Vector3f(0, 0, -10)), 0.5f, 1e-5f);
    EXPECT_NEAR(Distance(strip.vertices[2].position, middle), 1.0f, 1e-5f);
    EXPECT_NEAR(Distance(strip.vertices[3].position, middle), 1.0f, 1e-5f);
    // The distances from the middle alone would also fit two vertices on the same side; the full
    // width of 2 shows that they lie opposite each other.
    EXPECT_NEAR(Distance(strip.vertices[2].position, strip.vertices[3].position), 2.0f, 1e-5f);
    EXPECT_NEAR(Distance(strip.vertices[4].position, Vector3f(-2, 0, -10)), 1.5f, 1e-5f);
    EXPECT_EQ(strip.vertices[2].uv.x, 0.5f);
}

TEST(TrailStripBuilder, AtABendAPointFollowsItsOwnSegment_AndTheTailKeepsTheLastOne)
{
    // Along -x, then turning down -y: the middle point's pair lies across the
    // second segment (along x), not along the bisector of the bend.
    const Strip strip = Build({Vector3f(0, 0, -10), Vector3f(-1, 0, -10), Vector3f(-1, -1, -10)}, 2.0f, 2.0f);

    // The turn carries the even vertex from +y to -x, so it stays on the same hand of the
    // direction of travel and the strip does not cross itself.
    ExpectNear(strip.vertices[2].position, Vector3f(-2, 0, -10));
    ExpectNear(strip.vertices[3].position, Vector3f(0, 0, -10));
    // No segment leaves the last point, so it takes the direction of the one that arrives there.
    ExpectNear(strip.vertices[4].position, Vector3f(-2, -1, -10));
    ExpectNear(strip.vertices[5].position, Vector3f(0, -1, -10));
}

TEST(TrailStripBuilder, AZeroSideVectorGivesZeroWidthAtThatPoint)
{
    const struct
    {
        const char* name;
        std::vector<Vector3f> points;
        std::vector<int> zeroWidthPoints;
    } cases[] = {
        {"two points at one place", {Vector3f(0, 0, -10), Vector3f(0, 0, -10), Vector3f(-1, 0, -10)}, {0}},
        {"the last two at one place", {Vector3f(0, 0, -10), Vector3f(-1, 0, -10), Vector3f(-1, 0, -10)}, {1, 2}},
        {"a segment along the line of sight", {Vector3f(0, 0, -5), Vector3f(0, 0, -10)}, {0, 1}},
        {"a point at the camera", {Vector3f(0, 0, 0), Vector3f(-1, 0, -10), Vector3f(-2, 0, -10)}, {0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Strip strip = Build(c.points, 2.0f, 2.0f);
        for (size_t i = 0; i < c.points.size(); ++i)
        {
            SCOPED_TRACE(i);
            // The point whose own segment has no length collapses. In the second case that is
            // point 1, and the tail, which reuses that segment, collapses with it; in the first
            // case point 1 has a good segment of its own and keeps its width.
            const bool zero =
                std::find(c.zeroWidthPoints.begin(), c.zeroWidthPoints.end(), int(i)) != c.zeroWidthPoints.end();
            const float width = Distance(strip.vertices[2 * i].position, strip.vertices[2 * i + 1].position);
            if (zero)
            {
                // Both vertices must sit on the point itself. This also fails on a NaN, which
                // dividing by the zero length of the side vector would produce.
                ExpectNear(strip.vertices[2 * i].position, c.points[i]);
                ExpectNear(strip.vertices[2 * i + 1].position, c.points[i]);
            }
            else
                EXPECT_NEAR(width, 2.0f, 1e-5f);
        }
    }
}

TEST(TrailStripBuilder, VerticesAreInCameraSpace_OffsetOnlyInXAndY_AndTheBoxGrowsByTheWorldPointsAlone)
{
    // The camera 10 units up z; the fourth row is not used, so nothing is divided.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    // Spoils the fourth row on purpose: for the first point it would give w = 5 * 3 + 2 = 17, and
    // a division by that would shift every expected position.
    view.Get(3, 0) = 5.0f;
    view.Get(3, 3) = 2.0f;
    const std::vector<Vector3f> points = {Vector3f(3, 2, 0), Vector3f(1, 2, 0), Vector3f(-4, 2, 0)};
    const ColorRGBA32 keys[5] = {kWhite, kWhite, kWhite, kWhite, kWhite};
    const Strip strip = Build(points, 5.0f, 5.0f, keys, &view);

    for (size_t i = 0; i < points.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Vector3f c = points[i] - Vector3f(0, 0, 10);
        for (int side = 0; side < 2; ++side)
        {
            const Vector3f& p = strip.vertices[2 * i + size_t(side)].position;
            // Depth is compared exactly, since the side offset must leave z untouched.
            EXPECT_EQ(p.z, c.z);
            EXPECT_NEAR(Distance(p, c), 2.5f, 1e-5f);
        }
    }
    // A straight trail along x: no extent in y or z whatever the widths.
    EXPECT_EQ(strip.box.m_Min.x, -4.0f);
    EXPECT_EQ(strip.box.m_Max.x, 3.0f);
    EXPECT_EQ(strip.box.m_Min.y, 2.0f);
    EXPECT_EQ(strip.box.m_Max.y, 2.0f);
    // The points have z = 0 in the world and -10 in camera space, so the zero shows which of the
    // two the box is built from.
    EXPECT_EQ(strip.box.m_Min.z, 0.0f);
    EXPECT_EQ(strip.box.m_Max.z, 0.0f);
}

TEST(TrailStripBuilder, TheBoxKeepsWhatItHeldAndANaNCoordinateChangesNothing)
{
    std::vector<TrailStripVertex> vertices(4);
    // The box is not empty this time: the builder may only enlarge it, so limits that no point
    // exceeds must survive.
    MinMaxAABB box(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
    const ColorRGBA32 keys[5] = {kWhite, kWhite, kWhite, kWhite, kWhite};
    TrailStripParams params;
    params.vertices = vertices.data();
    params.bounds = &box;
    params.colors = keys;
    params.viewMatrix.SetIdentity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A comparison with NaN is false, so that coordinate moves neither limit, while the point's
    // other coordinates still count: the first point raises the z maximum to 7 and the second the
    // x maximum to 3.
    const Vector3f points[2] = {Vector3f(nan, 0.5f, 7.0f), Vector3f(3.0f, nan, -0.5f)};
    BuildTrailStrip(params, points, 2);

    EXPECT_EQ(box.m_Min.x, -1.0f);
    EXPECT_EQ(box.m_Max.x, 3.0f);
    EXPECT_EQ(box.m_Min.y, -1.0f);
    EXPECT_EQ(box.m_Max.y, 1.0f);
    EXPECT_EQ(box.m_Min.z, -1.0f);
    EXPECT_EQ(box.m_Max.z, 7.0f);
}

TEST(TrailStripBuilder, EachPointTakesItsKeyAndWeightFromUTimes262143)
{
    const ColorRGBA32 keys[5] = {ColorRGBA32(0, 0, 0, 255), ColorRGBA32(200, 40, 0, 255), ColorRGBA32(10, 250, 90, 0),
                                 ColorRGBA32(255, 128, 3, 77), ColorRGBA32(0, 255, 255, 0)};
    const struct
    {
        int points;
        // The product, cut to an integer, holds the key above bit 16 and the weight in the eight
        // bits below it. For the second of four points u is 1/3: 87381 = 65536 + 21845, so key 1,
        // and 21845 / 256 gives weight 85. At u = 1 it is 262143, key 3 and weight 255, so the key
        // after it is at most the last of the five.
        std::vector<std::pair<int, int>> keyAndWeight;
    } cases[] = {
        {2, {{0, 0}, {3, 255}}},
        {3, {{0, 0}, {1, 255}, {3, 255}}},
        {4, {{0, 0}, {1, 85}, {2, 170}, {3, 255}}},
        {5, {{0, 0}, {0, 255}, {1, 255}, {2, 255}, {3, 255}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.points);
        std::vector<Vector3f> points;
        for (int i = 0; i < c.points; ++i)
            points.push_back(Vector3f(-float(i), 0, -10));
        const Strip strip = Build(points, 1.0f, 1.0f, keys);
        for (int i = 0; i < c.points; ++i)
        {
            SCOPED_TRACE(i);
            const auto [k, f] = c.keyAndWeight[size_t(i)];
            // With five points the inner ones fall just short of a key: u = 1/4 gives 65535, which
            // is key 0 at weight 255 and not key 1 at weight 0.
            const ColorRGBA32 expected = BlendPerChannel(keys[k], keys[k + 1], f);
            EXPECT_EQ(strip.vertices[size_t(2 * i)].color, expected) << Describe(strip.vertices[size_t(2 * i)].color);
            EXPECT_EQ(strip.vertices[size_t(2 * i + 1)].color, expected);
        }
        // The head is key 0 exactly.
        EXPECT_EQ(strip.vertices[0].color, keys[0]);
    }
}

TEST(TrailStripBuilder, TheTailIsKeyThreeAlmostAtKeyFour)
{
    const struct
    {
        ColorRGBA32 key3, key4, tail;
    } cases[] = {
        {kWhite, ColorRGBA32(255, 255, 255, 0), ColorRGBA32(255, 255, 255, 0)},
        {ColorRGBA32(0, 0, 0, 255), ColorRGBA32(255, 255, 255, 0), ColorRGBA32(254, 254, 254, 0)},
    };
    for (const auto& c : cases)
    {
        // Two points are enough, as the tail has u = 1 whatever the count: key 3 at weight 255.
        // Black to white gives floor(255 * 255 / 256) = 254, while alpha falls by 254.004, rounded
        // down to -255, and reaches 0.
        const ColorRGBA32 keys[5] = {kWhite, kWhite, kWhite, c.key3, c.key4};
        const Strip strip = Build({Vector3f(0, 0, -10), Vector3f(-1, 0, -10)}, 1.0f, 1.0f, keys);
        EXPECT_EQ(strip.vertices[3].color, c.tail) << Describe(strip.vertices[3].color);
    }
}

TEST(TrailStripBuilder, ThePackedBlendIsThePerChannelBlendForEveryWeight)
{
    // Channels that rise beside channels that fall would expose a carry or borrow leaking into the
    // neighbour inside the packed word; the equal pair must come out unchanged at every weight.
    const ColorRGBA32 pairs[][2] = {
        {ColorRGBA32(0, 0, 0, 255), ColorRGBA32(255, 255, 255, 0)},
        {ColorRGBA32(255, 0, 255, 0), ColorRGBA32(0, 255, 0, 255)},
        {ColorRGBA32(17, 200, 3, 128), ColorRGBA32(18, 1, 254, 127)},
        {ColorRGBA32(90, 90, 90, 90), ColorRGBA32(90, 90, 90, 90)},
        {ColorRGBA32(1, 254, 0, 255), ColorRGBA32(0, 255, 1, 254)},
    };
    for (const auto& pair : pairs)
        for (int f = 0; f < 256; ++f)
        {
            const ColorRGBA32 blended =
                ColorRGBA32::FromWord(BlendTrailColorWords(pair[0].GetWord(), pair[1].GetWord(), uint32_t(f)));
            // Fatal, so the first wrong weight ends the test with its colours printed and does not
            // repeat for the rest of the 1280 combinations.
            ASSERT_EQ(blended, BlendPerChannel(pair[0], pair[1], f))
                << Describe(pair[0]) << " to " << Describe(pair[1]) << " at " << f << ": " << Describe(blended);
        }
    // At half weight rising and falling channels both land on 127: 0 + floor(127.5) and 255 +
    // floor(-127.5) = 255 - 128.
    EXPECT_EQ(ColorRGBA32::FromWord(BlendTrailColorWords(ColorRGBA32(0, 0, 0, 255).GetWord(),
                                                         ColorRGBA32(255, 255, 255, 0).GetWord(), 128)),
              ColorRGBA32(127, 127, 127, 127));
}
