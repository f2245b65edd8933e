/*
 * Checks the texture bindings from both sides: scenario scripts make, fill and measure textures,
 * and the tests then read the native object behind the returned wrapper. Pixels are compared as
 * red, green, blue and alpha bytes, taken from the texture's own memory by Level and from the
 * graphics device by UploadedLevel. Failures are judged by the exception text, the captured log
 * and the number of textures left alive.
 */
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"
#include "tests/bindings/MaterialBindingsFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

using TextureBindings = MaterialBindingsFixture;

Bytes Level(const Texture2D& texture, int level)
{
    const int width = std::max(texture.GetSourceWidth() >> level, 1);
    const int height = std::max(texture.GetSourceHeight() >> level, 1);
    // Four bytes per pixel whatever format the texture has, because GetPixels32 writes through a
    // bare pointer and the buffer must already fit the level. Level 1 of an 8 x 8 texture is 4 x
    // 4, so 64 bytes.
    Bytes pixels(size_t(width) * size_t(height) * 4);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(texture.GetPixels32(level, pixels.data()));
    return pixels;
}

// The level as the device holds it.
Bytes UploadedLevel(const Texture2D& texture, int level)
{
    return ReadTexture2DLevel(texture.GetTextureID(), std::max(texture.GetSourceWidth() >> level, 1),
                              std::max(texture.GetSourceHeight() >> level, 1), level);
}

int CountTextures()
{
    // Callers compare two counts, so textures that the engine itself already holds do not matter.
    std::vector<Object*> textures;
    Object::FindAllDerivedObjectPointers(Texture2D::kClassID, &textures, false);
    return int(textures.size());
}

TEST_F(TextureBindings, TexturesAreMadeInTheFormatAskedForWithMipLevelsByDefault)
{
    struct Case
    {
        int width, height, format;
        bool mipmap;
        TextureFormat engineFormat;
        bool engineMips;
        const char* size;
    };
    // Format -1: the constructor of width and height alone.
    const Case cases[] = {{16, 4, -1, false, ARGB32, true, "16 x 4"},
                          {8, 2, RGB24, false, RGB24, false, "8 x 2"},
                          {4, 4, Alpha8, true, Alpha8, true, "4 x 4"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        // The runtime takes value arguments by address, so the const case is copied into locals.
        // The flag becomes a MonoBoolean, the type that a managed bool has on the native side.
        int width = c.width, height = c.height, format = c.format;
        MonoBoolean mipmap = c.mipmap;
        MonoObject* wrapper = Invoke("TextureScenarios", "Make", {&width, &height, &format, &mipmap});
        auto* texture = EngineObject<Texture2D>(wrapper);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetTextureFormat(), c.engineFormat);
        EXPECT_EQ(texture->HasMipLevels(), c.engineMips);
        EXPECT_EQ(texture->GetStoredColorSpace(), kTexColorSpaceSRGB);
        EXPECT_TRUE(texture->IsReadable());
        EXPECT_EQ(Call("TextureScenarios", "Size", {wrapper}), c.size);
    }
}

TEST_F(TextureBindings, InvalidParametersRaiseAndLeaveNoTextureBehind)
{
    const int texturesBefore = CountTextures();
    struct Case
    {
        int width, height, format;
        const char* logged;
    };
    // Each row has one thing wrong: a negative width, a width that is too large, or an unknown
    // format with a valid size. The exception text is the same for all three, so only the log
    // tells the causes apart.
    const Case cases[] = {{-1, 4, ARGB32, "Texture has out of range width / height"},
                          {10001, 4, ARGB32, "Texture has out of range width / height"},
                          {4, 4, 99, "TextureFormat is invalid!"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logged);
        // The first two rows log the same message; without clearing, the second would count two.
        ClearLog();
        int width = c.width, height = c.height, format = c.format;
        EXPECT_EQ(Call("TextureScenarios", "TryMake", {&width, &height, &format}),
                  "NexilEngine.NexilException: Failed to create texture because of invalid parameters.");
        EXPECT_EQ(LoggedContaining(c.logged).size(), 1u);
        // Checked after each case, so a native texture left over from a failed constructor is
        // pinned to the row that caused it.
        EXPECT_EQ(CountTextures(), texturesBefore);
    }
}

TEST_F(TextureBindings, PixelsForAMipLevelFillThatWholeLevel)
{
    auto* texture = EngineObject<Texture2D>(Invoke("TextureScenarios", "WriteMipLevel"));
    ASSERT_NE(texture, nullptr);
    // Level 3 of 16 x 4 is 2 x 1: the height shifted to 0 is raised to 1.
    EXPECT_EQ(Level(*texture, 3), (Bytes{255, 0, 0, 255, 0, 255, 0, 255}));
    // Level 0 must still be opaque black in all 64 pixels, which shows that the write to level 3
    // did not spill into it.
    Bytes opaqueBlack;
    for (int i = 0; i < 16 * 4; ++i)
        opaqueBlack.insert(opaqueBlack.end(), {0, 0, 0, 255});
    EXPECT_EQ(Level(*texture, 0), opaqueBlack);
    // Level 9 is not in the texture.
    EXPECT_EQ(LoggedContaining("Invalid mip level").size(), 1u);
}

TEST_F(TextureBindings, AppliedPixelsReachTheDeviceAndTheTextureStaysReadable)
{
    struct Case
    {
        int size, format;
        bool mipmap;
    };
    for (const Case c : {Case{4, RGBA32, false}, Case{8, ARGB32, true}})
    {
        SCOPED_TRACE(c.format);
        int size = c.size, format = c.format;
        MonoBoolean mipmap = c.mipmap;
        auto* texture = EngineObject<Texture2D>(Invoke("TextureScenarios", "Uploaded", {&size, &format, &mipmap}));
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->IsReadable());
        EXPECT_TRUE(texture->IsUploaded());

        Bytes expected;
        // Red rises with the column, green with the row, and blue alternates. For size 4, pixel 6
        // is column 2 of row 1: red 2/3, green 1/3, blue 0, alpha 1.
        for (int i = 0; i < c.size * c.size; ++i)
            for (float channel :
                 {float(i % c.size) / float(c.size - 1), float(i / c.size) / float(c.size - 1), float(i % 2), 1.0f})
                expected.push_back(NormalizedToByte(channel));
        EXPECT_EQ(Level(*texture, 0), expected);
        // The same bytes are expected from the device, so the ARGB32 case also shows that the
        // channels are not swapped on upload.
        EXPECT_EQ(UploadedLevel(*texture, 0), expected);
        if (c.mipmap)
        {
            // The smaller level has no hand-made expectation; the device only has to agree with
            // the texture's own memory.
            EXPECT_EQ(UploadedLevel(*texture, 1), Level(*texture, 1));
        }
    }
}

TEST_F(TextureBindings, AnUnreadableTextureRefusesPixelsAndUploadsByName)
{
    auto* texture = static_cast<Texture2D*>(NewLooseObject(Texture2D::kClassID));
    ASSERT_TRUE(texture->InitTextureData(4, 4, RGBA32, 0, 1, 0));
    texture->SetName("Locked");
    // Made unreadable natively after its memory is set up, so the refusal comes from the flag and
    // not from missing pixel data.
    texture->SetIsReadable(false);
    const std::string refused = "NexilEngine.NexilException: Texture 'Locked' is not readable, the texture memory can "
                                "not be accessed from scripts. You can make the texture readable in the Texture "
                                "Import Settings.";
    // The scenario's answer holds two results joined by a bar, and both must be the full refusal
    // naming the texture.
    EXPECT_EQ(Call("TextureScenarios", "TouchPixels", {Wrapper(texture)}), refused + " | " + refused);
    EXPECT_FALSE(texture->IsUploaded());
}

TEST_F(TextureBindings, ARenderTextureReportsTheSizeItWasGiven)
{
    auto* texture = static_cast<RenderTexture*>(NewLooseObject(RenderTexture::kClassID));
    // Width and height differ, so an answer with the two swapped would fail.
    texture->SetWidth(64);
    texture->SetHeight(32);
    EXPECT_EQ(Call("TextureScenarios", "Size", {Wrapper(texture)}), "64 x 32");
}
} // namespace
