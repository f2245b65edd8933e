/*
 * Tests how sprite outlines and meshes are generated from texture pixels, and how Polygon2D stores
 * and takes over such paths. Textures are OutlineTestMask images kept in s_Textures; the fixture
 * links two fake callbacks through which the generator asks for an image's size and pixels by ID.
 * A test registers an image, runs the generator and compares paths, mesh, rectangle or log output.
 * Many tests fill the outputs beforehand, because on failure the generator must leave them as they
 * were. The tests at the end need no textures and run without the fixture.
 */
#include "OutlineTestMasks.h"

#include "Runtime/Geometry/Polygon2D.h"
#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/Geometry/SpriteOutline.h"
#include "Runtime/Geometry/SpriteOutlineGeneration.h"
#include "Runtime/Geometry/SpriteTextureServices.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace
{
// Compared with the captured log as a whole, so it must match the generator's message character
// for character.
constexpr const char* kUnreadableText =
    "Sprite outline generation failed - could not read texture pixel data. Did you forget to make the texture readable?";

// Textures by instance ID, standing in for the texture classes.
struct FakeTexture
{
    // OutlineTestMask has no default constructor, yet s_Textures[id] first creates a default
    // FakeTexture and then assigns to it; the empty image makes that possible.
    OutlineTestMask image = OutlineTestMask(0, 0);
    bool readable = true;
};
// The callbacks receive only an ID, so the images they serve live here. TearDown empties the map,
// which lets tests reuse IDs freely.
std::map<int, FakeTexture> s_Textures;

// An unknown ID returns false and leaves width and height unwritten.
bool FakeTextureSize(std::int32_t texture, int& width, int& height)
{
    const auto found = s_Textures.find(texture);
    if (found == s_Textures.end())
        return false;
    width = found->second.image.width;
    height = found->second.image.height;
    return true;
}

// Copies the whole texture, so the buffer must hold width times height pixels. The ID must exist,
// because at() throws otherwise; callers are expected to have resolved the size first.
bool FakePixels32(std::int32_t texture, ColorRGBA32* pixels)
{
    const FakeTexture& fake = s_Textures.at(texture);
    if (!fake.readable)
        return false;
    std::memcpy(pixels, fake.image.pixels.data(), fake.image.pixels.size() * sizeof(ColorRGBA32));
    return true;
}

// Keeps the fake texture services linked for the length of one test.
class SpriteOutlineGenerationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SpriteTextureServices services;
        services.getTextureSize = &FakeTextureSize;
        services.getPixels32 = &FakePixels32;
        m_Textures.emplace(services);
    }
    void TearDown() override
    {
        // The link goes before the images, so the callbacks are never linked while their data is
        // being cleared.
        m_Textures.reset();
        s_Textures.clear();
    }

    static OutlineTestMask BlockTexture()
    {
        // A 4 x 8 opaque block at columns 10 to 13 of a 64 x 16 texture, and a
        // second block the sprite's rectangle leaves out.
        OutlineTestMask image(64, 16);
        for (int y = 4; y < 12; ++y)
        {
            for (int x = 10; x < 14; ++x)
                image.Set(x, y);
            for (int x = 40; x < 50; ++x)
                image.Set(x, y);
        }
        return image;
    }

    std::optional<SpriteTextureLink> m_Textures;
};

// Copies a path into a standard vector, which can be compared by value and printed by the test
// library.
std::vector<Vector2f> ToVector(const dynamic_array<Vector2f>& path)
{
    return std::vector<Vector2f>(path.begin(), path.end());
}

TEST_F(SpriteOutlineGenerationTest, CutsFromTheColumnBeforeAFractionalRectangleAndShiftsByTheHalfPixel)
{
    s_Textures[7] = {BlockTexture(), true};
    // The rectangle runs from 10.5 to 18.5 and touches nine pixel columns, 10 to 18, although it
    // is only 8 wide.
    const Rectf rect(10.5f, 0.0f, 8.0f, 16.0f);
    const Vector2f offset(1.5f, -2.0f);
    const float ppu = 2.0f;
    SpriteOutlinePaths paths;
    Rectf outlineRect;
    SpriteOutlineMapping mapping;
    GenerateSpriteOutline(7, ppu, rect, offset, 0.5f, 128, true, 1, kOutlineModeConservative, &paths, nullptr, nullptr,
                          &outlineRect, &mapping);

    // The cut rectangle is columns 10 to 18: 9 x 16 pixels.
    OutlineTestMask region(9, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x)
            region.pixels[static_cast<size_t>(y) * 9 + x] = s_Textures[7].image.pixels[static_cast<size_t>(y) * 64 + 10 + x];
    SpriteOutline expected;
    // The expected outline comes from the lower-level function run on a hand-made cut. The test
    // therefore checks the cutting, shifting and scaling, and not the tracing itself.
    GenerateOutlinePaths(expected, region.pixels.data(), 9, 16, 0.5f, 128, true, 1, 1.0f, kOutlineModeConservative);
    ASSERT_EQ(expected.paths.size(), 1u);
    ASSERT_EQ(paths.size(), 1u);

    // The pivot in pixels of the cut: offset 1.5 plus half of nine columns, less the half pixel,
    // is 5.5. Vertically there is no fraction, so it is -2 + 8 = 6.
    const float cx = 1.5f + 4.5f - 0.5f;
    const float cy = -2.0f + 8.0f;
    dynamic_array<Vector2f> pixelPath;
    CopyOutlinePath(expected, 0, pixelPath);
    std::vector<Vector2f> units;
    for (const Vector2f& p : pixelPath)
        units.emplace_back((p.x - cx) / ppu, (p.y - cy) / ppu);
    // This comparison is exact, so the expected points use the same arithmetic: subtract the
    // pivot, then divide by the pixels per unit.
    EXPECT_EQ(ToVector(paths[0]), units);

    Rectf expectedRect;
    ASSERT_TRUE(GetOutlineBounds(expected, expectedRect));
    // The outline rectangle stays in pixels of the cut and is not scaled to units. The block
    // begins at the cut's first column, so its left edge is 0 even with an extrude of 1.
    EXPECT_EQ(outlineRect, expectedRect);
    EXPECT_EQ(outlineRect.x, 0.0f);
    EXPECT_EQ(mapping.scaleX, ppu);
    EXPECT_EQ(mapping.scaleY, ppu);
    // The mapping's offset adds the rectangle's corner to the pivot: 5.5 + 10.5 = 16 horizontally
    // and 6 + 0 = 6 vertically.
    EXPECT_EQ(mapping.offsetX, cx + 10.5f);
    EXPECT_EQ(mapping.offsetY, cy + 0.0f);
}

TEST_F(SpriteOutlineGenerationTest, MakesAMeshOfClockwiseTrianglesInUnits)
{
    s_Textures[3] = {OutlineTestMask::Ring(32, 16.0f, 16.0f, 15.0f, 7.0f), true};
    dynamic_array<SpriteOutlineVertex> vertices;
    dynamic_array<std::uint16_t> indices;
    SpriteOutlinePaths paths;
    GenerateSpriteOutline(3, 16.0f, Rectf(0, 0, 32, 32), Vector2f(0, 0), 0.5f, 128, true, 1, kOutlineModeConservative,
                          &paths, &vertices, &indices, nullptr, nullptr);
    // A ring yields two paths, its outer edge and its hole.
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(indices.size() % 3, 0u);
    double area = 0.0;
    for (size_t i = 0; i < indices.size(); i += 3)
    {
        ASSERT_LT(indices[i + 2], vertices.size());
        const Vector3f& a = vertices[indices[i]].position;
        const Vector3f& b = vertices[indices[i + 1]].position;
        const Vector3f& c = vertices[indices[i + 2]].position;
        // Twice the signed area of the triangle, negative when a, b, c run clockwise with y up.
        const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // Clockwise for y up: the cull mode of sprite meshes depends on it.
        EXPECT_LT(twice, 0.0);
        area -= twice * 0.5;
    }
    // The triangles cover the outer path and leave the hole open: their area
    // is the paths' signed area (outer positive, hole negative).
    double pathArea = 0.0;
    for (const auto& path : paths)
        for (size_t i = 0; i < path.size(); ++i)
        {
            const Vector2f& a = path[i];
            const Vector2f& b = path[(i + 1) % path.size()];
            // The shoelace sum over each closed path; the modulo joins the last point to the
            // first.
            pathArea += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x);
        }
    // Guards against two areas that agree only because both are near zero. The ring itself covers
    // about 3.14 * (225 - 49) / 256 = 2.16 square units.
    EXPECT_GT(pathArea, 1.0);
    EXPECT_NEAR(area, pathArea, 1e-4);
    for (const SpriteOutlineVertex& v : vertices)
    {
        EXPECT_EQ(v.position.z, 0.0f);
        EXPECT_EQ(v.uv, Vector2f(0, 0));
        // The 32 pixel rectangle is centred on the pivot, so at 16 pixels per unit it reaches 16 /
        // 16 = 1 to either side.
        EXPECT_GE(v.position.x, -1.0f);
        EXPECT_LE(v.position.x, 1.0f);
    }
}

TEST_F(SpriteOutlineGenerationTest, RefusesAMeshThatSixteenBitIndicesCannotName)
{
    // 22,500 specks, five pixels apart so that their extruded outlines stay
    // apart: far more than 65,536 outline vertices.
    OutlineTestMask image(750, 750);
    // Coordinates 2, 7, up to 747 give 150 specks each way. Even with only three points per path,
    // 22,500 paths would need 67,500 vertices.
    for (int y = 2; y < 750; y += 5)
        for (int x = 2; x < 750; x += 5)
            image.Set(x, y);
    s_Textures[8] = {image, true};
    dynamic_array<SpriteOutlineVertex> vertices;
    // Marker contents: a refused mesh must leave both arrays untouched, neither cleared nor partly
    // filled.
    vertices.push_back(SpriteOutlineVertex{Vector3f(1, 2, 3), Vector2f(4, 5)});
    dynamic_array<std::uint16_t> indices;
    indices.push_back(7);
    SpriteOutlinePaths paths;
    LogCapture log;
    GenerateSpriteOutline(8, 1.0f, Rectf(0, 0, 750, 750), Vector2f(0, 0), 1.0f, 128, true, 1, kOutlineModeConservative,
                          &paths, &vertices, &indices, nullptr, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Sprite outline mesh has more than 65536 vertices."});
    // Only the mesh is refused; the paths are still delivered.
    EXPECT_EQ(paths.size(), 150u * 150u);
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0].position, Vector3f(1, 2, 3));
    EXPECT_EQ(std::vector<std::uint16_t>(indices.begin(), indices.end()), std::vector<std::uint16_t>{7});
}

TEST_F(SpriteOutlineGenerationTest, TreatsExtrudeZeroAsOneAndLimitsItTo32)
{
    OutlineTestMask image(80, 80);
    // This pixel has room for the largest extrude on every side (40 - 32 = 8 and 41 + 32 = 73,
    // within 80), so steps up to the limit can show in its outline.
    image.Set(40, 40);
    image.Set(10, 12);
    s_Textures[5] = {image, true};
    const auto outline = [](int extrude)
    {
        SpriteOutlinePaths paths;
        GenerateSpriteOutline(5, 1.0f, Rectf(0, 0, 80, 80), Vector2f(0, 0), 1.0f, 128, true, extrude,
                              kOutlineModeConservative, &paths, nullptr, nullptr, nullptr, nullptr);
        std::vector<std::vector<Vector2f>> out;
        for (const auto& path : paths)
            out.push_back(ToVector(path));
        return out;
    };
    EXPECT_EQ(outline(0), outline(1));
    EXPECT_FALSE(outline(1).empty());
    // A negative extrude goes to the upper limit, not to 1 as zero does.
    EXPECT_EQ(outline(-1), outline(32));
    EXPECT_EQ(outline(40), outline(32));
    // Shows that outlines still grow at the limit; otherwise the equalities above would say
    // nothing about where it lies.
    EXPECT_NE(outline(31), outline(32));
}

TEST_F(SpriteOutlineGenerationTest, ReportsAnUnreadableTextureAndLeavesTheOutputs)
{
    s_Textures[9] = {BlockTexture(), false};
    SpriteOutlinePaths paths(2);
    Rectf outlineRect(1, 2, 3, 4);
    LogCapture log;
    GenerateSpriteOutline(9, 1.0f, Rectf(0, 0, 64, 16), Vector2f(0, 0), 0.5f, 128, true, 1, kOutlineModeConservative,
                          &paths, nullptr, nullptr, &outlineRect, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kUnreadableText});
    // The path list keeps its two entries, so it is not even cleared when reading fails.
    EXPECT_EQ(paths.size(), 2u);
    EXPECT_EQ(outlineRect, Rectf(1, 2, 3, 4));
}

TEST_F(SpriteOutlineGenerationTest, DoesNothingWithoutATextureOrOutsideIt)
{
    s_Textures[4] = {BlockTexture(), true};
    struct Case
    {
        const char* name;
        int texture;
        Rectf rect;
    };
    // The texture is 64 x 16. The rectangles start beyond x = 64 or y = 16, end at x = -12, have
    // no width, or hold a NaN that no ordered comparison accepts.
    const Case cases[] = {
        {"no texture", 0, Rectf(0, 0, 64, 16)},
        {"an unknown texture", 12, Rectf(0, 0, 64, 16)},
        {"right of the texture", 4, Rectf(70, 0, 8, 8)},
        {"below the texture", 4, Rectf(0, 20, 8, 8)},
        {"left of the texture", 4, Rectf(-20, 0, 8, 8)},
        {"of no size", 4, Rectf(10, 4, 0, 8)},
        {"not a number", 4, Rectf(std::nanf(""), 0, 8, 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpriteOutlinePaths paths(1);
        Rectf outlineRect(1, 2, 3, 4);
        LogCapture log;
        GenerateSpriteOutline(c.texture, 1.0f, c.rect, Vector2f(0, 0), 0.5f, 128, true, 1, kOutlineModeConservative,
                              &paths, nullptr, nullptr, &outlineRect, nullptr);
        // Unlike an unreadable texture, these cases are silent.
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(paths.size(), 1u);
        EXPECT_EQ(outlineRect, Rectf(1, 2, 3, 4));
    }

    // Without the texture services no texture resolves.
    const SpriteTextureLink none{SpriteTextureServices()};
    // Texture 4 is still registered and readable, so only the empty services can account for the
    // unchanged path list.
    SpriteOutlinePaths paths(1);
    GenerateSpriteOutline(4, 1.0f, Rectf(0, 0, 64, 16), Vector2f(0, 0), 0.5f, 128, true, 1, kOutlineModeConservative,
                          &paths, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(SpriteOutlineGenerationTest, ATransparentSpriteHasNoPathsAndTheWholeRectangleAsOutlineRect)
{
    s_Textures[2] = {OutlineTestMask(16, 16), true};
    SpriteOutlinePaths paths(3);
    Rectf outlineRect;
    GenerateSpriteOutline(2, 1.0f, Rectf(2, 3, 10, 12), Vector2f(0, 0), 0.5f, 128, true, 1, kOutlineModeConservative,
                          &paths, nullptr, nullptr, &outlineRect, nullptr);
    // Finding nothing opaque counts as success: the three old paths are removed, unlike in the
    // failure cases.
    EXPECT_TRUE(paths.empty());
    // The rectangle is relative to the sprite's own corner, so its origin is (0, 0) and not (2,
    // 3).
    EXPECT_EQ(outlineRect, Rectf(0, 0, 10, 12));

    SpriteData sprite;
    sprite.rect = Rectf(0, 0, 16, 16);
    sprite.pixelsToUnits = 100.0f;
    sprite.renderData.texture = 2;
    Polygon2D polygon;
    polygon.GenerateFromSprite(sprite, Vector2f(0, 0), 0.25f, 200, true);
    // A new polygon holds the default square, so a count of 0 shows that the empty result replaced
    // it.
    EXPECT_EQ(polygon.GetPathCount(), 0u);
}

TEST_F(SpriteOutlineGenerationTest, SpritePathsTakeTheDefaultExtrudeAndThePolygonIsShifted)
{
    OutlineTestMask image(64, 64);
    // The pixels are 25 columns apart, so with an extrude of 6 the outlines stay separate (27
    // against 39) and two paths are expected.
    image.Set(20, 20);
    image.Set(45, 40);
    s_Textures[6] = {image, true};
    SpriteData sprite;
    sprite.rect = Rectf(0, 0, 64, 64);
    sprite.offset = Vector2f(4, -4);
    sprite.pixelsToUnits = 8.0f;
    sprite.defaultExtrude = 6;
    sprite.renderData.texture = 6;

    SpriteOutlinePaths byDefault, explicitSix, extrudeOne;
    // Here -1 asks for the sprite's defaultExtrude, whereas GenerateSpriteOutline treats -1 as the
    // limit of 32. An explicit 0 is passed on and ends up as 1.
    GenerateSpriteOutlineFromSprite(sprite, 0.25f, 200, true, byDefault, -1);
    GenerateSpriteOutline(6, 8.0f, sprite.rect, sprite.offset, 0.25f, 200, true, 6, kOutlineModeConservative,
                          &explicitSix, nullptr, nullptr, nullptr, nullptr);
    GenerateSpriteOutlineFromSprite(sprite, 0.25f, 200, true, extrudeOne, 0);
    ASSERT_EQ(byDefault.size(), 2u);
    ASSERT_EQ(explicitSix.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(ToVector(byDefault[i]), ToVector(explicitSix[i]));
    ASSERT_EQ(extrudeOne.size(), 2u);

    // The collider's generation uses extrude 0 (that is, 1) and replaces its paths.
    Polygon2D polygon;
    // Five paths beforehand and two afterwards show that generation replaces the list and does not
    // append to it.
    polygon.SetPathCount(5);
    const Vector2f shift(0.5f, -1.0f);
    polygon.GenerateFromSprite(sprite, shift, 0.25f, 200, true);
    ASSERT_EQ(polygon.GetPathCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        ASSERT_EQ(polygon.GetPath(i).size(), extrudeOne[i].size());
        // The shift is in units and is added after scaling, so it is not divided by the pixels per
        // unit.
        for (size_t k = 0; k < extrudeOne[i].size(); ++k)
            EXPECT_EQ(polygon.GetPath(i)[k], extrudeOne[i][k] + shift);
    }
}

TEST(Polygon2D, StartsAndResetsAsTheDefaultSquare)
{
    const std::vector<Vector2f> square = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(ToVector(polygon.GetPath(0)), square);
    EXPECT_EQ(polygon.GetPath(0).get_label(), kMemDynamicArray);

    // Growing appends empty paths and keeps the existing ones.
    polygon.SetPathCount(3);
    EXPECT_EQ(polygon.GetPathCount(), 3u);
    EXPECT_TRUE(polygon.GetPath(2).empty());
    EXPECT_EQ(ToVector(polygon.GetPath(0)), square);
    polygon.SetPathCount(0);
    EXPECT_EQ(polygon.GetPathCount(), 0u);
    // Restores the square even after every path has been removed.
    polygon.Reset();
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(ToVector(polygon.GetPath(0)), square);
}

// An index must name an existing path, with one exception: index 0 on an empty list creates the
// first path. A refused call logs one message and leaves the count as it was.
TEST(Polygon2D, SetPathReplacesAPathOrReportsABadIndex)
{
    const std::vector<Vector2f> triangle = {{0, 0}, {2, 0}, {1, 3}};
    struct Case
    {
        const char* name;
        size_t pathsBefore;
        int index;
        bool accepted;
        size_t pathsAfter;
    };
    const Case cases[] = {
        {"index 0 of an empty list", 0, 0, true, 1},
        {"the last path", 2, 1, true, 2},
        {"a negative index", 2, -1, false, 2},
        {"one past the last path", 1, 1, false, 1},
        {"index 1 of an empty list", 0, 1, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Polygon2D polygon;
        polygon.SetPathCount(c.pathsBefore);
        LogCapture log;
        polygon.SetPath(c.index, triangle.data(), triangle.size());
        EXPECT_EQ(log.Messages(), c.accepted ? std::vector<std::string>{}
                                             : std::vector<std::string>{"Failed setting path. Index is out of bounds."});
        EXPECT_EQ(polygon.GetPathCount(), c.pathsAfter);
        if (c.accepted)
        {
            EXPECT_EQ(ToVector(polygon.GetPath(static_cast<size_t>(c.index))), triangle);
        }
    }
}

TEST(GetSpriteBounds, CentresOnThePivotInUnits)
{
    SpriteData sprite;
    sprite.rect = Rectf(30, 40, 100, 50);
    sprite.pixelsToUnits = 100.0f;
    // Half sizes are 100 / 2 / 100 = 0.5 and 50 / 2 / 100 = 0.25, with a fixed 0.1 in depth. The
    // rectangle's position (30, 40) plays no part.
    EXPECT_EQ(GetSpriteBounds(sprite, 2.0f, 3.0f), AABB(Vector3f(2, 3, 0), Vector3f(0.5f, 0.25f, 0.1f)));
    sprite.offset = Vector2f(50, -25);
    // The offset moves the box the opposite way: 2 - 50 / 100 = 1.5 and 3 + 25 / 100 = 3.25.
    EXPECT_EQ(GetSpriteBounds(sprite, 2.0f, 3.0f), AABB(Vector3f(1.5f, 3.25f, 0), Vector3f(0.5f, 0.25f, 0.1f)));
}

TEST(GetSpriteVertexChannels, AddsNormalAndTangentFromTheSourceMask)
{
    // The result is 0x0D plus whichever of the bits 0x02 and 0x20 the source has. Other source
    // bits are ignored, so 0x1C gives 0x0D and 0x3F gives 0x2F.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0x00, 0x0D}, {0x3F, 0x2F}, {0x02, 0x0F}, {0x20, 0x2D},
                                                             {0x1C, 0x0D}};
    for (const auto& [source, channels] : cases)
        EXPECT_EQ(GetSpriteVertexChannels(source), channels) << source;
}
} // namespace
