/*
 * Checks packing many textures into one atlas, both the finished result and the placement tree
 * beneath it. The fixture makes textures filled with one byte value, and PackTextureAtlas returns
 * rectangles as fractions of the atlas, which the tests turn back into pixels to compare positions
 * and contents. Atlas size, shrinking, format choice and the final mip and upload step each have
 * their own test. The last test runs AtlasPacker beside a plain recursive tree and demands the
 * same place for each rectangle.
 */
#include "Runtime/graphics/textures/TextureAtlas.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The texture fixture with a device that takes 4096 and textures made to order.
class AtlasFixture : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        // The format test makes a texture 4096 wide, which this limit has to admit.
        GetGraphicsCaps().maxTextureSize = 4096;
    }
    Texture2D* Solid(int width, int height, TextureFormat format = RGBA32, bool mips = false, std::uint8_t fill = 0)
    {
        Texture2D* texture = NewTexture(width, height, format, mips);
        // The fill covers the whole mip chain. For compressed formats it sets the raw block bytes,
        // not colours.
        std::memset(texture->GetRawImageData(), fill, size_t(texture->GetCompleteImageSize()));
        return texture;
    }
    // The leaf corner of a rectangle in pixels of the atlas.
    static std::pair<int, int> Corner(const Rectf& rect, Texture2D& atlas)
    {
        // Adding a half before the cast rounds to the nearest pixel, which undoes small errors
        // from the division by the atlas size.
        return {int(rect.x * float(atlas.GetSourceWidth()) + 0.5f), int(rect.y * float(atlas.GetSourceHeight()) + 0.5f)};
    }
};
} // namespace

TEST_F(AtlasFixture, LayoutsOfTheWorkedCases)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
        int padding;
        int maximum;
        int atlasWidth, atlasHeight;
        std::vector<std::pair<int, int>> corners;
    };
    // Padding can cost a whole doubling: two 256 squares padded by 2 need 256 + 2 + 256 = 514
    // pixels, so the atlas grows to 1024 high. Corners are listed in input order, not in order of
    // placing. In the last case the 64x64 texture sits at (0, 51), below the 50 high one and its
    // padding, and the smaller 30x30 lands beside it at x = 64 + 1.
    const Case cases[] = {
        {"one 256", {{256, 256}}, 0, 2048, 256, 256, {{0, 0}}},
        {"two 256", {{256, 256}, {256, 256}}, 0, 2048, 512, 256, {{0, 0}, {256, 0}}},
        {"two 256 padded", {{256, 256}, {256, 256}}, 2, 2048, 512, 1024, {{0, 0}, {0, 258}}},
        {"three padded by one", {{100, 50}, {30, 30}, {64, 64}}, 1, 2048, 128, 128, {{0, 0}, {65, 51}, {0, 51}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Texture2D*> textures;
        for (const auto& [w, h] : c.sizes)
            textures.push_back(Solid(w, h));
        std::vector<Rectf> rects(textures.size());
        Texture2D* atlas = NewObject<Texture2D>();
        ASSERT_TRUE(PackTextureAtlas(atlas, c.maximum, int(textures.size()), textures.data(), rects.data(), c.padding,
                                     false, false));
        EXPECT_EQ(atlas->GetSourceWidth(), c.atlasWidth);
        EXPECT_EQ(atlas->GetSourceHeight(), c.atlasHeight);
        EXPECT_EQ(atlas->GetTextureFormat(), ARGB32);
        for (size_t i = 0; i < textures.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(Corner(rects[i], *atlas), c.corners[i]);
            EXPECT_FLOAT_EQ(rects[i].width, float(c.sizes[i].first) / float(c.atlasWidth));
            EXPECT_FLOAT_EQ(rects[i].height, float(c.sizes[i].second) / float(c.atlasHeight));
        }
    }
}

TEST_F(AtlasFixture, FiveLargeTexturesShrinkTwiceIntoTheMaximum)
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 5; ++i)
        textures.push_back(Solid(512, 512));
    std::vector<Rectf> rects(5);
    Texture2D* atlas = NewObject<Texture2D>();
    // A 1024 atlas holds two 512 squares a side, so four. After one step to three quarters, 384
    // still gives two a side; after the second, 288 gives three (864 pixels), and all five fit.
    ASSERT_TRUE(PackTextureAtlas(atlas, 1024, 5, textures.data(), rects.data(), 0, false, false));
    EXPECT_EQ(atlas->GetSourceWidth(), 1024);
    EXPECT_EQ(atlas->GetSourceHeight(), 1024);
    // 512 -> 384 -> 288 pixels.
    for (const Rectf& rect : rects)
        EXPECT_FLOAT_EQ(rect.width * 1024.0f, 288.0f);
}

TEST_F(AtlasFixture, AMaximumThatIsNoPowerOfTwoStillEndsInAnAtlasAtTheMaximum)
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 3; ++i)
        textures.push_back(Solid(500, 500));
    std::vector<Rectf> rects(3);
    Texture2D* atlas = NewObject<Texture2D>();
    ASSERT_TRUE(PackTextureAtlas(atlas, 1000, 3, textures.data(), rects.data(), 0, false, false));
    EXPECT_LE(atlas->GetSourceWidth(), 1000);
    EXPECT_LE(atlas->GetSourceHeight(), 1000);
}

TEST_F(AtlasFixture, RepeatsShareAPlaceAndNullsGetAnEmptyRectangle)
{
    Texture2D* a = Solid(32, 32);
    Texture2D* b = Solid(16, 16);
    Texture2D* inputs[] = {a, nullptr, b, a};
    Rectf rects[4];
    // The junk values show that the packer itself clears the rectangle of a null input instead of
    // leaving it as it was.
    rects[1] = Rectf(9, 9, 9, 9);
    Texture2D* atlas = NewObject<Texture2D>();
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 4, inputs, rects, 0, false, false));
    // The same texture passed twice gets the same rectangle, so it takes up room once.
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_EQ(rects[1], Rectf(0, 0, 0, 0));
    EXPECT_NE(rects[0], rects[2]);
}

TEST_F(AtlasFixture, AtlasFormatFollowsTheInputs)
{
    struct Case
    {
        const char* name;
        std::vector<TextureFormat> formats;
        int firstWidth;
        TextureFormat expected;
    };
    // One DXT5 input lifts a DXT1 atlas to DXT5. An uncompressed input, or one wider than the
    // maximum of 2048 passed below, turns the whole atlas into ARGB32.
    const Case cases[] = {
        {"all DXT1", {DXT1, DXT1, DXT1}, 64, DXT1},
        {"one DXT5 among DXT1", {DXT1, DXT5, DXT1}, 64, DXT5},
        {"one wider than the maximum", {DXT1, DXT1, DXT1}, 4096, ARGB32},
        {"an uncompressed one", {DXT1, RGBA32, DXT1}, 64, ARGB32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Texture2D*> textures;
        for (size_t i = 0; i < c.formats.size(); ++i)
            textures.push_back(Solid(i == 0 ? c.firstWidth : 64, 64, c.formats[i]));
        std::vector<Rectf> rects(textures.size());
        Texture2D* atlas = NewObject<Texture2D>();
        ASSERT_TRUE(PackTextureAtlas(atlas, 2048, int(textures.size()), textures.data(), rects.data(), 0, false,
                                     false));
        EXPECT_EQ(atlas->GetTextureFormat(), c.expected);
        if (IsCompressedTextureFormat(c.expected))
        {
            for (const Rectf& rect : rects)
            {
                // Compressed formats store 4x4 blocks, so a texture can be copied block by block
                // only if its corner lies on a multiple of 4.
                const auto [x, y] = Corner(rect, *atlas);
                EXPECT_EQ(x % 4, 0);
                EXPECT_EQ(y % 4, 0);
            }
        }
    }
}

TEST_F(AtlasFixture, PixelsLandAtTheirRectanglesAndDXT1BlocksBecomeOpaqueDXT5)
{
    // Uncompressed: each texture's grey appears at its corner, the padding stays clear.
    Texture2D* light = Solid(8, 8, RGBA32, false, 200);
    Texture2D* dark = Solid(4, 4, RGBA32, false, 60);
    Texture2D* inputs[] = {light, dark};
    Rectf rects[2];
    Texture2D* atlas = NewObject<Texture2D>();
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 2, inputs, rects, 1, false, false));
    const int width = atlas->GetSourceWidth();
    std::vector<std::uint8_t> pixels(size_t(width) * size_t(atlas->GetSourceHeight()) * 4);
    ASSERT_TRUE(atlas->GetPixels32(0, pixels.data()));
    for (int i = 0; i < 2; ++i)
    {
        const auto [x, y] = Corner(rects[i], *atlas);
        // Rows are as wide as the atlas, with four bytes per pixel. The inputs have equal bytes in
        // each channel, so looking at the first is enough.
        const std::uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        EXPECT_EQ(p[0], i == 0 ? 200 : 60) << i;
    }

    // Compressed: a DXT1 block in a DXT5 atlas gets an alpha block of 0xff.
    Texture2D* colour = Solid(4, 4, DXT1, false, 0x11);
    Texture2D* alpha = Solid(4, 4, DXT5, false, 0x22);
    Texture2D* blocks[] = {colour, alpha};
    Rectf blockRects[2];
    Texture2D* dxt = NewObject<Texture2D>();
    ASSERT_TRUE(PackTextureAtlas(dxt, 2048, 2, blocks, blockRects, 0, false, false));
    ASSERT_EQ(dxt->GetTextureFormat(), DXT5);
    const int blocksPerRow = dxt->GetSourceWidth() / 4;
    const auto [cx, cy] = Corner(blockRects[0], *dxt);
    // Pixel coordinates become block coordinates by dividing by 4, and a DXT5 block takes 16
    // bytes. A corner at (4, 0), for example, is the second block, at offset 16.
    const std::uint8_t* block = dxt->GetRawImageData() + (size_t(cy / 4) * size_t(blocksPerRow) + size_t(cx / 4)) * 16;
    // A DXT5 block is eight alpha bytes followed by eight colour bytes. With both alpha endpoints
    // at 255 and each index at 7, all pixels decode to alpha 255, while the DXT1 colour half is
    // carried over unchanged.
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 16),
              std::vector<std::uint8_t>({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x11, 0x11, 0x11, 0x11, 0x11,
                                         0x11, 0x11, 0x11}));
    const auto [ax, ay] = Corner(blockRects[1], *dxt);
    const std::uint8_t* copied = dxt->GetRawImageData() + (size_t(ay / 4) * size_t(blocksPerRow) + size_t(ax / 4)) * 16;
    EXPECT_EQ(std::vector<std::uint8_t>(copied, copied + 16), std::vector<std::uint8_t>(16, 0x22));
}

TEST_F(AtlasFixture, FinalisingBuildsMipsMakesUnreadableAndUploads)
{
    Texture2D* a = Solid(16, 16, RGBA32, true, 9);
    Texture2D* inputs[] = {a};
    Rectf rect;
    Texture2D* atlas = NewObject<Texture2D>();
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 1, inputs, &rect, 0, true, true));
    EXPECT_TRUE(atlas->HasMipLevels());
    EXPECT_FALSE(atlas->IsReadable());
    EXPECT_TRUE(atlas->WasMadeUnreadable());
    // Building mips and dropping the pixels must be finished with a single upload, not one for
    // each step.
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].textureID, atlas->GetTextureID());
    EXPECT_EQ(atlas->GetRawImageData(), nullptr);
}

namespace
{
// The packing tree as every insert walked it from the root: each node tried
// in depth-first order, nothing passed by. The tree's inserts must place
// every rectangle where this one does.
struct WalkedNode
{
    // Either both children are set or neither is, so testing the first is enough to tell a split
    // node from a leaf.
    std::unique_ptr<WalkedNode> children[2];
    float x, y, width, height;
    bool used = false;

    WalkedNode(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}

    // Returns the leaf that takes the rectangle, or null when nothing in this subtree has room. A
    // leaf that is too roomy is split, and the rectangle goes on into the first half.
    WalkedNode* Insert(float w, float h, float padding, bool align)
    {
        if (children[0])
        {
            if (WalkedNode* leaf = children[0]->Insert(w, h, padding, align))
                return leaf;
            return children[1]->Insert(w, h, padding, align);
        }
        // The rectangle and one padding must fit, with half a pixel of tolerance for float error.
        // With padding 2, a 256 wide rectangle is refused by a 256 wide node and accepted by one
        // of 258.
        if (used || width - padding + 0.5f < w || height - padding + 0.5f < h)
            return nullptr;
        const float dw = width - w, dh = height - h;
        // A leaf is taken whole when what is left over is too small to use: at most twice the
        // padding on both axes or, when aligned, less than one block of 4 on both.
        if ((dw <= 2.0f * padding && dh <= 2.0f * padding) || (align && dw < 4.0f && dh < 4.0f))
        {
            used = true;
            return this;
        }
        // Rounds a split up to the next multiple of 4, so 7 becomes 8 and 8 stays 8. This keeps
        // the corners of later rectangles on block borders.
        const auto block = [align](int split) { return align ? (split + 3) / 4 * 4 : split; };
        // The cut goes across the axis with more room left, and a tie cuts the height.
        if (dw > dh)
        {
            const float second = x + float(block(int(w + padding)));
            // The first child is exactly the rectangle plus padding, even if alignment moves the
            // second further on. With w = 5 and padding 2 it is 7 wide, the second starts at 8,
            // and the column between belongs to neither.
            children[0] = std::make_unique<WalkedNode>(x, y, w + padding, height);
            // Rounding can leave nothing here or even a negative width; the size test above then
            // refuses each rectangle of a pixel or more.
            children[1] = std::make_unique<WalkedNode>(second, y, x + width - second, height);
        }
        else
        {
            const float second = y + float(block(int(h + padding)));
            children[0] = std::make_unique<WalkedNode>(x, y, width, h + padding);
            children[1] = std::make_unique<WalkedNode>(x, second, width, y + height - second);
        }
        // The first child now has just the padding to spare on the cut axis, so at most one more
        // split, on the other axis, comes before the rectangle is placed.
        return children[0]->Insert(w, h, padding, align);
    }
};
} // namespace

TEST(AtlasPackerTests, InsertsLandWhereAWalkFromTheRootPutsThem_UntilTheAtlasIsFull)
{
    struct Case
    {
        int padding;
        bool align;
        bool sorted;
    };
    for (const Case c : {Case{1, false, true}, Case{0, false, false}, Case{2, true, true}, Case{1, true, false}})
    {
        SCOPED_TRACE(testing::Message() << "padding " << c.padding << (c.align ? ", aligned" : "")
                                        << (c.sorted ? ", sorted" : ""));
        // A fixed seed gives the same rectangles on each run, so a failure can be repeated by its
        // index.
        uint32_t seed = 77;
        std::vector<std::pair<int, int>> sizes;
        for (int i = 0; i < 3000; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // The remainder lies between 0 and 60, so sides run from 4 to 64. At an average of
            // 34x34, 3000 rectangles cover about three times the 1024x1024 area, which is bound to
            // bring refusals.
            const int w = 4 + int((seed >> 8) % 61u);
            seed = seed * 1664525u + 1013904223u;
            sizes.emplace_back(w, 4 + int((seed >> 8) % 61u));
        }
        if (c.sorted)
            std::stable_sort(sizes.begin(), sizes.end(),
                             [](auto a, auto b) { return a.first * a.second > b.first * b.second; });
        AtlasPacker tree(0, 0, 1024, 1024);
        WalkedNode walked(0, 0, 1024, 1024);
        int placed = 0, refused = 0;
        for (const auto& [w, h] : sizes)
        {
            const AtlasPacker* leaf = tree.Insert(float(w), float(h), float(c.padding), c.align);
            // Both trees change with each insert, so they must get the same rectangles in the same
            // order. The checks below stop at the first difference, since the trees would no
            // longer be comparable after it.
            const WalkedNode* expected = walked.Insert(float(w), float(h), float(c.padding), c.align);
            ASSERT_EQ(leaf == nullptr, expected == nullptr) << "rectangle " << placed + refused;
            if (leaf == nullptr)
            {
                // A refusal does not end the run, because a smaller rectangle may still find room
                // later.
                ++refused;
                continue;
            }
            ++placed;
            ASSERT_EQ(leaf->x, expected->x);
            ASSERT_EQ(leaf->y, expected->y);
            ASSERT_EQ(leaf->width, expected->width);
            ASSERT_EQ(leaf->height, expected->height);
        }
        // Guards the test itself: with few placements the comparison above would prove little.
        EXPECT_GT(placed, 300);
        EXPECT_GT(refused, 100) << "the atlas filled up, so refusals were checked too";
    }
}
