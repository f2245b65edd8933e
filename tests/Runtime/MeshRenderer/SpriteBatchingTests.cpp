#include "Runtime/MeshRenderer/SpriteBatching.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "tests/Runtime/MeshRenderer/BatchTestDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// A sprite renderer as batching sees it: a sprite (or none) and a colour.
class BatchTestSpriteRenderer final : public BaseRenderer
{
public:
    BatchTestSpriteRenderer() : BaseRenderer(5) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

    // When false, the accessor answers null although the sprite data still exists, so a test can
    // look at that data afterwards.
    bool resolves = true;
    SpriteRenderData sprite;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
};

SpriteRenderData* BatchTestSpriteOf(BaseRenderer& renderer)
{
    // The cast is unchecked: it holds because the renderers used here are made by AddSprite.
    auto& sprite = static_cast<BatchTestSpriteRenderer&>(renderer);
    return sprite.resolves ? &sprite.sprite : nullptr;
}

ColorRGBAf BatchTestColorOf(BaseRenderer& renderer)
{
    return static_cast<BatchTestSpriteRenderer&>(renderer).color;
}
} // namespace

class SpriteBatchingTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        SpriteRendererBatchAccess access;
        access.getSpriteRenderData = &BatchTestSpriteOf;
        access.getColor = &BatchTestColorOf;
        // The setter returns the accessors it replaces, which TearDown needs to restore them.
        previous = SetSpriteRendererBatchAccess(access);
    }
    void TearDown() override
    {
        SetSpriteRendererBatchAccess(previous);
        SetGfxDevice(nullptr);
    }

    // A sprite of indexCount indices over indexCount / 3 + 2 vertices.
    BatchInstance AddSprite(int indexCount)
    {
        auto renderer = std::make_unique<BatchTestSpriteRenderer>();
        renderer->sprite.indices.assign(size_t(indexCount), 0);
        // Six indices give 6 / 3 + 2 = 4 vertices and twelve give 6. The contents are zero because
        // the tests look at counts, not geometry.
        renderer->sprite.vertices.assign(size_t(indexCount / 3 + 2) * SpriteRenderData::kVertexStride, 0);
        BatchInstance instance;
        instance.worldMatrix.SetIdentity();
        // The instance borrows the renderer. Growing the vector moves the unique_ptr but not the
        // object, so earlier instances stay valid.
        instance.renderer = renderer.get();
        renderers.push_back(std::move(renderer));
        return instance;
    }

    BatchCallDevice device;
    ChannelAssigns channels;
    SpriteRendererBatchAccess previous;
    // Kept in the order of the AddSprite calls, so renderers[1] belongs to the second sprite a
    // test added.
    std::vector<std::unique_ptr<BatchTestSpriteRenderer>> renderers;
};

// A batch closes when the next sprite would take it over the limit: 1000 + 1000 = 2000 fits, and
// another 100 starts a new batch. A total of exactly 2048 still fits, while 2048 + 6 does not. A
// sprite of 3000 is neither split nor dropped but gets its own batch, and its neighbours are not
// joined across it.
TEST_F(SpriteBatchingTests, RunsSplitAtTheBatchIndexLimit_AndAnOversizedSpriteIsDrawnAlone)
{
    struct Case
    {
        const char* name;
        std::vector<int> sprites;
        std::vector<int> batchIndexTotals;
    };
    const Case cases[] = {
        {"1000, 1000, 100", {1000, 1000, 100}, {2000, 100}},
        {"exactly full", {1024, 1024, 6}, {2048, 6}},
        {"one of 3000", {3000}, {3000}},
        {"3000 between others", {600, 3000, 600}, {600, 3000, 600}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The device keeps recording over the whole test, so the calls of the previous case have
        // to go first.
        device.calls.clear();
        std::vector<BatchInstance> instances;
        for (int indices : c.sprites)
            instances.push_back(AddSprite(indices));
        RenderMultipleSprites(instances.data(), instances.size(), channels);
        std::vector<int> totals;
        for (const BatchCallDevice::Call& begin : device.Of("BeginDynamic"))
            totals.push_back(begin.b);
        EXPECT_EQ(totals, c.batchIndexTotals);
        // Sprites are still submitted one by one inside a batch; batching lowers the number of
        // begin and end pairs, not of sprites.
        EXPECT_EQ(device.Of("DynamicSprite").size(), c.sprites.size());
        EXPECT_EQ(device.Of("EndDynamic").size(), c.batchIndexTotals.size());
    }
}

TEST_F(SpriteBatchingTests, UnresolvedSprites_AddNothing_AndResolvedOnesGetTheDevicesFence)
{
    std::vector<BatchInstance> instances = {AddSprite(6), AddSprite(6), AddSprite(12)};
    // The gap is in the middle on purpose: the sprites on both sides must still share one batch.
    renderers[1]->resolves = false;
    RenderMultipleSprites(instances.data(), instances.size(), channels);
    ASSERT_EQ(device.Of("BeginDynamic").size(), 1u);
    // 18 indices over 4 + 6 vertices; the sprite channels with neither normal nor tangent.
    EXPECT_EQ(device.Of("BeginDynamic")[0].a, 10);
    EXPECT_EQ(device.Of("BeginDynamic")[0].b, 18);
    EXPECT_EQ(device.Of("BeginDynamic")[0].c, 0x0Du);
    EXPECT_EQ(device.Of("DynamicSprite").size(), 2u);
    // The fence mark goes on a sprite that was drawn and must stay off the one that was skipped.
    EXPECT_TRUE(renderers[0]->sprite.deviceFencePending);
    EXPECT_FALSE(renderers[1]->sprite.deviceFencePending);
    // The batch ends as untransformed geometry.
    EXPECT_EQ(device.Of("EndDynamic")[0].a, 0);
}

// The first two cases share one input, so their difference shows the conversion alone: red 0.5 *
// 255 = 127.5 rounds to 128 in gamma, but becomes 55 in linear. In the last case 0.04 / 12.92 *
// 255 is about 0.79, which rounds to 1.
TEST_F(SpriteBatchingTests, ColoursAreConvertedToLinearOnlyInTheLinearColourSpace)
{
    struct Case
    {
        int colorSpace;
        ColorRGBAf color;
        ColorRGBA32 expected;
    };
    // 0.5 in gamma is 0.2140 in linear (54.6 -> 55); alpha is never converted;
    // components outside [0, 1] are clamped; 0.04 takes the linear segment.
    const Case cases[] = {
        {kGammaColorSpace, ColorRGBAf(0.5f, 1.0f, 0.0f, 0.5f), ColorRGBA32(128, 255, 0, 128)},
        {kLinearColorSpace, ColorRGBAf(0.5f, 1.0f, 0.0f, 0.5f), ColorRGBA32(55, 255, 0, 128)},
        {kLinearColorSpace, ColorRGBAf(0.04f, 2.0f, -1.0f, 1.0f), ColorRGBA32(1, 255, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colorSpace);
        const ColorRGBA32 converted = GammaToColorSpaceRGBA32(c.color, c.colorSpace);
        EXPECT_EQ(converted.r, c.expected.r);
        EXPECT_EQ(converted.g, c.expected.g);
        EXPECT_EQ(converted.b, c.expected.b);
        EXPECT_EQ(converted.a, c.expected.a);
    }
}

TEST_F(SpriteBatchingTests, TheSpriteColourReachesTheDeviceAsOneWord)
{
    std::vector<BatchInstance> instances = {AddSprite(6)};
    // Without player settings the colour space is unknown: no conversion.
    renderers[0]->color = ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f);
    RenderMultipleSprites(instances.data(), instances.size(), channels);
    ASSERT_EQ(device.Of("DynamicSprite").size(), 1u);
    const ColorRGBA32 orange(255, 128, 0, 255);
    uint32_t word = 0;
    // Copying the four bytes gives the word in the machine's own byte order, so the expectation
    // does not depend on endianness.
    std::memcpy(&word, &orange, 4);
    EXPECT_EQ(device.Of("DynamicSprite")[0].c, word);
}
