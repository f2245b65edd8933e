/*
 * Drives render textures through creation, activation, resolve, grab, discard, release and
 * serialization, and checks what reaches the recording device. A test typically describes a
 * texture with setters, brings its surfaces to life through Create or SetActive, then compares the
 * device's logs, the frame statistics and the captured messages. Messages are compared as whole
 * lists, so tests with several cases clear the log before each one. Capabilities are global and
 * are changed before the call that depends on them. The memory size test runs without the fixture
 * and restores the capabilities itself.
 */
#include "tests/Runtime/graphics/textures/RenderTextureTestSupport.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{
class RenderTextureTest : public RenderTextureFixture
{
};

// One row of the creation table: a description, a change to the device's capabilities and the
// expected outcome. The created sizes are compared only when error is null.
struct CreateCase
{
    const char* name;
    int width, height, dimension, colorFormat;
    std::function<void(GraphicsCapabilities&)> adjustCaps;
    const char* error; // null: creation succeeds
    int createdWidth, createdHeight;
};

// Power-of-two sizes above the maximum are halved on both sides until they fit: with a limit of
// 256, 512 x 1024 becomes 256 x 512 and then 128 x 256. A size of 300 x 300 is over the same limit
// but not a power of two, so it is refused instead.
TEST_F(RenderTextureTest, Create_ValidatesTheDescriptionAgainstTheDevice)
{
    const auto none = [](GraphicsCapabilities&) {};
    const CreateCase cases[] = {
        {"fits", 128, 64, 2, 0, none, nullptr, 128, 64},
        {"npot too large", 300, 300, 2, 0, none, "RenderTexture.Create failed: requested size is too large.", 0, 0},
        {"pot too large is halved", 512, 1024, 2, 0, none, nullptr, 128, 256},
        {"maximum too small", 8, 8, 2, 0, [](GraphicsCapabilities& c) { c.maxRenderTextureSize = 3; },
         "RenderTexture.Create failed: maxRenderTextureSize is too small", 0, 0},
        {"zero width", 0, 8, 2, 0, none, "RenderTexture.Create failed: width & height must be larger than 0", 0, 0},
        {"cube not square", 64, 32, 4, 0, none,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height", 0, 0},
        {"cube", 64, 64, 4, 0, none, nullptr, 64, 64},
        {"cube without render to cubemap", 64, 64, 4, 0, [](GraphicsCapabilities& c) { c.hasRenderToCubemap = false; },
         "RenderTexture.Create failed: cubemap not supported.", 0, 0},
        {"depth cube", 64, 64, 4, 1, none, "RenderTexture.Create failed: cubemap not supported.", 0, 0},
        {"format unsupported", 16, 16, 2, 2, [](GraphicsCapabilities& c) { c.supportsRenderTextureFormat[2] = false; },
         "RenderTexture.Create failed: format unsupported.", 0, 0},
        {"npot unsupported", 48, 16, 2, 0, [](GraphicsCapabilities& c) { c.npotRenderTextureSupport = 0; },
         "RenderTexture.Create failed: non-power-of-two sizes not supported.", 0, 0},
        {"volume unsupported", 16, 16, 3, 0, none, "RenderTexture.Create failed: volume texture not supported.", 0, 0},
    };
    for (const CreateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Saved per row, so a capability switched off for one case cannot leak into the next.
        const GraphicsCapabilities saved = GetGraphicsCaps();
        c.adjustCaps(GetGraphicsCaps());
        RenderTexture* texture = NewRenderTexture(16, 16);
        texture->SetDimension(c.dimension);
        texture->SetWidth(c.width);
        texture->SetHeight(c.height);
        texture->SetColorFormat(c.colorFormat);
        // Drops anything logged while the texture was being described, leaving the messages of
        // Create alone to be compared.
        log.Clear();
        const bool created = texture->Create();
        EXPECT_EQ(created, c.error == nullptr);
        EXPECT_EQ(texture->IsCreated(), created);
        if (c.error != nullptr)
        {
            // Comparing the entire list means a second message fails the row as well as a wrong
            // one.
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.error});
        }
        else
        {
            EXPECT_TRUE(log.Messages().empty());
            // The getters report the size actually created, which for the halved row differs from
            // the size that was set.
            EXPECT_EQ(texture->GetWidth(), c.createdWidth);
            EXPECT_EQ(texture->GetHeight(), c.createdHeight);
        }
        DeleteObjectImmediate(texture);
        GetGraphicsCaps() = saved;
    }
}

TEST_F(RenderTextureTest, Create_WithoutRenderToTexture_FailsSilently)
{
    GetGraphicsCaps().hasRenderToTexture = false;
    RenderTexture* texture = NewRenderTexture(16, 16);
    EXPECT_FALSE(texture->Create());
    EXPECT_EQ(RenderTexture::GetAvailable(texture), nullptr);
    // An empty list shows that the capability is checked before the device is asked for a surface.
    EXPECT_TRUE(device.made.empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(RenderTextureTest, Create_WhenTheDeviceMakesNoSurface_FailsAndRegistersNoMemory)
{
    device.refuseSurfaces = true;
    RenderTexture* texture = NewRenderTexture(16, 16);
    EXPECT_FALSE(texture->Create());
    // The description is valid here, so the message carries no reason, unlike those for a rejected
    // description.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"RenderTexture.Create failed"});
    // Memory is counted only for a texture whose surfaces exist, so a failed creation must leave
    // the total at zero.
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, Create_GivesTheSurfacesTheirTextureIDsAndFlags)
{
    GetGraphicsCaps().hasStencilInDepthTexture = true;
    RenderTexture* texture = NewRenderTexture(32, 32);
    texture->SetDiscardHint(true);
    texture->SetDepthSurfaceFlag(true);
    ASSERT_TRUE(texture->Create());
    // The colour surface is requested first and the depth surface second; the indices below rely
    // on that order.
    ASSERT_EQ(device.made.size(), 2u);
    EXPECT_TRUE(device.made[0].color);
    EXPECT_EQ(device.made[0].textureID, texture->GetTextureID());
    // The flags are compared for equality, not by mask, so an extra bit on the colour surface
    // would fail the test.
    EXPECT_EQ(device.made[0].flags, uint32_t(kSurfaceCreateAutoGenMips));
    EXPECT_FALSE(device.made[1].color);
    // With the depth surface flag set and stencil available in depth textures, depth gets a
    // texture of its own under the secondary ID.
    EXPECT_EQ(device.made[1].textureID, texture->GetSecondaryTextureID());
    EXPECT_EQ(device.made[1].flags, 0x20u);
    EXPECT_TRUE(texture->IsDepthTextureInUse());
    // The pool's discard hint reaches both surfaces.
    EXPECT_EQ(device.hints.size(), 2u);
}

// For the depth format the roles swap: the depth surface carries the texture's main ID, and the
// colour surface has ID 0 and is marked as never used. No secondary depth texture is needed, so
// IsDepthTextureInUse stays false.
TEST_F(RenderTextureTest, Create_NativeDepthFormatKeepsTheTextureInTheDepthSurface)
{
    GetGraphicsCaps().hasNativeDepthTexture = true;
    RenderTexture* texture = NewRenderTexture(32, 32);
    texture->SetColorFormat(kRTFormatDepth);
    ASSERT_TRUE(texture->Create());
    ASSERT_EQ(device.made.size(), 2u);
    EXPECT_EQ(device.made[0].textureID, 0);
    EXPECT_NE(device.made[0].flags & kSurfaceCreateNeverUsed, 0u);
    EXPECT_EQ(device.made[1].textureID, texture->GetTextureID());
    EXPECT_FALSE(texture->IsDepthTextureInUse());
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
}

TEST_F(RenderTextureTest, MultiSampledWithoutAutoResolve_RendersIntoARenderbufferAndResolvesOnLeaving)
{
    GetGraphicsCaps().hasMultiSample = true;
    RenderTexture* texture = NewRenderTexture(32, 32);
    texture->SetAntiAliasing(4);
    ASSERT_TRUE(texture->Create());
    // Three requests: a 4-sample colour surface without a texture, a single-sample one that
    // carries the texture ID, and the depth surface.
    ASSERT_EQ(device.made.size(), 3u);
    EXPECT_EQ(device.made[0].textureID, 0);
    EXPECT_EQ(device.made[0].samples, 4);
    EXPECT_EQ(device.made[1].textureID, texture->GetTextureID());
    EXPECT_EQ(device.made[1].samples, 1);
    ASSERT_NE(texture->GetResolvedColorSurfaceHandle(), nullptr);

    EXPECT_TRUE(RenderTexture::SetActive(texture));
    // Entering the texture must not resolve, as nothing has been drawn yet. The copy into the
    // sampled texture happens when another target takes over.
    EXPECT_TRUE(device.resolves.empty());
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    ASSERT_EQ(device.resolves.size(), 1u);
    // The multi-sampled surface is the source and the single-sample one the destination; swapping
    // them would overwrite the rendered image.
    EXPECT_EQ(device.resolves[0].first, texture->GetColorSurfaceHandle());
    EXPECT_EQ(device.resolves[0].second, texture->GetResolvedColorSurfaceHandle());
}

TEST_F(RenderTextureTest, AntiAliasingSetter_RefusesValuesOtherThanPowersUpToEight)
{
    RenderTexture* texture = NewRenderTexture(16, 16);
    // These cover zero, values between the powers of two, and a power of two above the limit. A
    // refused value is not rounded: the count stays at its initial 1.
    for (int samples : {0, 3, 5, 16})
    {
        SCOPED_TRACE(samples);
        log.Clear();
        texture->SetAntiAliasing(samples);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Invalid antiAliasing value (must be 1, 2, 4 or 8)"});
        EXPECT_EQ(texture->GetAntiAliasing(), 1);
    }
    texture->SetAntiAliasing(8);
    EXPECT_EQ(texture->GetAntiAliasing(), 8);
}

TEST_F(RenderTextureTest, Setters_RefuseChangesWhileCreated)
{
    // Turned on so that the mipmap case below does not hinge on a missing capability.
    GetGraphicsCaps().hasMipMappedRenderTextures = true;
    RenderTexture* texture = NewRenderTexture(16, 16);
    ASSERT_TRUE(texture->Create());
    const struct
    {
        // The change is stored as a lambda and run inside the loop, after the log has been
        // cleared, so each message belongs to its own setter.
        std::function<void()> change;
        const char* message;
    } cases[] = {
        {[&] { texture->SetWidth(32); }, "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetHeight(32); }, "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetDepthFormat(0); }, "Setting depth of render texture that is loaded not supported!"},
        {[&] { texture->SetColorFormat(4); }, "Changing format of render texture that is loaded not supported!"},
        {[&] { texture->SetDimension(4); }, "Setting dimension of already created render texture is not supported!"},
        {[&] { texture->SetAntiAliasing(2); },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[&] { texture->SetMipMap(true); }, "Setting mipmap mode of render texture that is loaded not supported!"},
        {[&] { texture->SetSRGBReadWrite(true); },
         "Changing srgb mode of render texture that is loaded not supported!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        log.Clear();
        c.change();
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
    // A message alone would not prove a refusal, so the description is read back and must still
    // hold the values from before creation.
    EXPECT_EQ(texture->GetWidth(), 16);
    EXPECT_EQ(texture->GetHeight(), 16);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(texture->GetDimension(), 2);
    EXPECT_EQ(texture->GetAntiAliasing(), 1);
    EXPECT_FALSE(texture->GetMipMap());

    // Asking for what it already is changes nothing and is not an error.
    log.Clear();
    // These are the current values of the created texture, so the setters have to compare before
    // they complain.
    texture->SetDimension(2);
    texture->SetAntiAliasing(1);
    texture->SetMipMap(false);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(RenderTextureTest, SetColorFormat_DefaultBecomesTheDevicesDefault)
{
    RenderTexture* texture = NewRenderTexture(16, 16);
    texture->SetColorFormat(kRTFormatDefault);
    // The placeholder is replaced when it is set, so later code reads a concrete format. The
    // second check would catch a device whose default is the placeholder itself.
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRTFormat());
    EXPECT_NE(texture->GetColorFormat(), kRTFormatDefault);
}

TEST_F(RenderTextureTest, AwakeAfterLoad_BringsTheDescriptionIntoRange)
{
    RenderTexture* cube = NewObject<RenderTexture>();
    cube->SetDimension(4);
    cube->SetWidth(64);
    cube->SetHeight(32);
    cube->AwakeAfterLoad(kDidLoadFromDisk);
    // A cube needs square faces, so the height follows the width: 64 x 32 becomes 64 x 64.
    EXPECT_EQ(cube->GetHeight(), 64);

    RenderTexture* odd = NewObject<RenderTexture>();
    odd->SetWidth(-5);
    odd->SetHeight(30);
    odd->GetSettings().m_WrapMode = 0;
    odd->SetColorFormat(kRTFormatARGBHalf);
    odd->AwakeAfterLoad(kDidLoadFromDisk);
    // A negative width is raised to 1, the smallest allowed size, and the 30 set for the height is
    // kept.
    EXPECT_EQ(odd->GetWidth(), 1);
    EXPECT_EQ(odd->GetWrapMode(), 1);
    EXPECT_EQ(odd->GetFilterMode(), 0);
    // The texel size is the reciprocal of the height, so it has to be computed after the range
    // corrections.
    EXPECT_FLOAT_EQ(odd->GetTexelSizeY(), 1.0f / 30.0f);

    // The global list is in order of the last awake.
    cube->AwakeAfterLoad(kDidLoadFromDisk);
    const std::list<RenderTexture*>& list = RenderTexture::GetRenderTextureList();
    // The cube was awakened twice but is listed once: the second awake moves its entry to the end,
    // behind the other texture.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front(), odd);
    EXPECT_EQ(list.back(), cube);
}

TEST_F(RenderTextureTest, SetActive_TwiceReturnsFalseAndKeepsTheViewport_TheScreenAlwaysSetsIt)
{
    ScreenManager screen;
    // Sets the size that the viewport is expected to take when the screen becomes active.
    screen.SetCurrentSize(320.0f, 240.0f);
    SetScreenManager(&screen);
    RenderTexture* texture = NewRenderTexture(64, 32);

    // The texture was only described so far; activating it creates its surfaces on demand.
    EXPECT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    ASSERT_EQ(device.viewports.size(), 1u);
    EXPECT_EQ(device.viewports[0], (std::array<int, 4>{0, 0, 64, 32}));
    // Rendering into a texture inverts the projection, and going back to the screen has to undo
    // that, as checked further down.
    EXPECT_TRUE(device.GetInvertProjectionMatrix());

    // False here means that the texture was already active and nothing was sent to the device, not
    // that activation failed.
    EXPECT_FALSE(RenderTexture::SetActive(texture));
    EXPECT_EQ(device.viewports.size(), 1u);

    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    // One viewport from the texture plus one from each of the two screen activations. The screen
    // is never skipped as already active.
    ASSERT_EQ(device.viewports.size(), 3u);
    EXPECT_EQ(device.viewports[2], (std::array<int, 4>{0, 0, 320, 240}));
    EXPECT_FALSE(device.GetInvertProjectionMatrix());

    // Keep-viewport leaves it alone; the device flags carry the other bits.
    EXPECT_TRUE(RenderTexture::SetActive(texture, 0, -1, kRTActivateKeepViewport | 0x4 | kRTActivateForceResolve));
    // The viewport list has not grown, although the target did change.
    EXPECT_EQ(device.viewports.size(), 3u);
    EXPECT_EQ(device.lastTargetFlags, 0x1u | 0x8u);
    SetScreenManager(nullptr);
}

TEST_F(RenderTextureTest, SetActive_UsesTheMipLevelOnlyForMipmappedTextures)
{
    GetGraphicsCaps().hasMipMappedRenderTextures = true;
    RenderTexture* plain = NewRenderTexture(64, 64);
    EXPECT_TRUE(RenderTexture::SetActive(plain, 2));
    // The texture has no mip chain, so the requested level 2 becomes 0.
    EXPECT_EQ(device.lastMipLevel, 0);

    RenderTexture* mipmapped = NewRenderTexture(64, 64);
    mipmapped->SetMipMap(true);
    EXPECT_TRUE(RenderTexture::SetActive(mipmapped, 2));
    EXPECT_EQ(device.lastMipLevel, 2);
    // The viewport shrinks with the level: 64 >> 2 is 16 on each side.
    EXPECT_EQ(device.viewports.back(), (std::array<int, 4>{0, 0, 16, 16}));
    // Beyond the chain the level is clamped to the last one.
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(RenderTexture::SetActive(mipmapped, 40));
    // A 64-pixel chain runs 64, 32, 16, 8, 4, 2, 1, so its last level is 6.
    EXPECT_EQ(device.lastMipLevel, 6);
}

TEST_F(RenderTextureTest, Release_OfTheActiveTexture_LogsAndLeavesNoActiveTexture_MemoryReturnsToZero)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    // 64 x 64 x (4 colour + 4 depth) bytes.
    EXPECT_EQ(texture->GetRegisteredMemory(), 64 * 64 * 8);
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 64 * 64 * 8);

    texture->Release();
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Releasing render texture that is set to be RenderTexture.active!"});
    // The released texture must not stay active, since its surfaces no longer exist. The log entry
    // tells the caller that the target was taken away.
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(texture->IsCreated());
    // One colour and one depth surface.
    EXPECT_EQ(device.destroyed, 2);
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, ReleaseAll_DropsEverySurface_TheTexturesComeBackOnNextUse)
{
    RenderTexture* first = NewRenderTexture(16, 16);
    RenderTexture* second = NewRenderTexture(32, 32);
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(RenderTexture::SetActive(second));

    // Unlike Release on the active texture, this logs nothing even though the second texture is
    // active at this point.
    RenderTexture::ReleaseAll();
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_FALSE(first->IsCreated());
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);

    // The description survived the release, so activation can build the surfaces again.
    EXPECT_TRUE(RenderTexture::SetActive(first));
    EXPECT_TRUE(first->IsCreated());
}

TEST_F(RenderTextureTest, Destruction_ReleasesTheSurfacesAndLeavesTheList)
{
    RenderTexture* texture = NewRenderTexture(16, 16);
    ASSERT_TRUE(texture->Create());
    DeleteObjectImmediate(texture);
    EXPECT_EQ(device.destroyed, 2);
    // The list holds raw pointers, so a deleted texture has to leave it.
    EXPECT_TRUE(RenderTexture::GetRenderTextureList().empty());
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, GrabPixels_ClipsTheRectangleToTheTexture)
{
    RenderTexture* texture = NewRenderTexture(64, 32);
    // The rectangle starts left of the texture and is wider than it, so x moves from -10 to 0 and
    // the width drops from 100 to 64.
    texture->GrabPixels(-10, 5, 100, 100);
    ASSERT_EQ(device.grabs.size(), 1u);
    EXPECT_EQ(device.grabs[0].color, texture->GetColorSurfaceHandle());
    EXPECT_EQ(device.grabs[0].x, 0);
    EXPECT_EQ(device.grabs[0].y, 5);
    EXPECT_EQ(device.grabs[0].width, 64);
    EXPECT_EQ(device.grabs[0].height, 32);
    // The grab counts as one render target change in the frame statistics.
    EXPECT_EQ(device.GetFrameStats().renderTargetChanges, 1);
}

TEST_F(RenderTextureTest, DiscardContents_OfTheScreenDiscardsTheBackBuffer)
{
    // A null texture stands for the screen. The two flags choose colour and depth, so only the
    // colour buffer is discarded here.
    RenderTexture::DiscardContents(nullptr, true, false);
    ASSERT_EQ(device.discarded.size(), 1u);
    EXPECT_EQ(device.discarded[0], device.GetBackBufferColorSurface());

    RenderTexture* texture = NewRenderTexture(16, 16);
    texture->DiscardContents();
    EXPECT_EQ(device.discarded.size(), 1u) << "a texture without surfaces has nothing to discard";
    ASSERT_TRUE(texture->Create());
    texture->DiscardContents();
    // One entry from the screen plus the texture's colour and depth surfaces; without arguments
    // both are discarded.
    EXPECT_EQ(device.discarded.size(), 3u);
}

TEST(RenderTextureMemorySize, CountsColourFacesMipsAndDepth)
{
    // This test has no fixture behind it, so it saves the global capabilities here and puts them
    // back at the end.
    const GraphicsCapabilities saved = GetGraphicsCaps();
    GraphicsCapabilities& caps = GetGraphicsCaps();
    caps.hasMipMappedRenderTextures = true;
    caps.hasNativeDepthTexture = true;
    caps.hasNativeShadowMap = false;
    // At 256 pixels, the plain ARGB32 row takes 1024 bytes, and 16-bit depth brings it to 1536.
    // The mipmapped half-float row is 2048 for the base, 682 for the chain (2048 / 3, rounded
    // down) and 1024 for depth, 3754 in all: mips enlarge the colour part and not the depth. A
    // cube multiplies the colour by its 6 faces and a volume by its depth.
    const struct
    {
        int width, height, depth, color, depthFormat, dimension;
        bool mip;
        std::int64_t bytes;
    } cases[] = {
        {16, 16, 1, kRTFormatARGB32, kDepthFormatNone, 2, false, 16 * 16 * 4},
        {16, 16, 1, kRTFormatARGB32, kDepthFormat16, 2, false, 16 * 16 * 6},
        {16, 16, 1, kRTFormatARGBHalf, kDepthFormat24, 2, true, 16 * 16 * 8 + 16 * 16 * 8 / 3 + 16 * 16 * 4},
        {16, 16, 1, kRTFormatARGB32, kDepthFormatNone, 4, false, 16 * 16 * 4 * 6},
        {16, 16, 3, kRTFormatRGB565, kDepthFormatNone, 3, false, 16 * 16 * 2 * 3},
        {16, 16, 1, kRTFormatDepth, kDepthFormat24, 2, false, 16 * 16 * 4},
        {16, 16, 1, kRTFormatShadowMap, kDepthFormat24, 2, false, 16 * 16 * 8},
    };
    for (const auto& c : cases)
    {
        // The rows have no names, so a failure is identified by colour format, depth format and
        // dimension.
        SCOPED_TRACE(testing::Message() << c.color << "/" << c.depthFormat << "/" << c.dimension);
        EXPECT_EQ(
            CalculateRenderTextureMemorySize(c.width, c.height, c.depth, c.color, c.depthFormat, c.dimension, c.mip),
            c.bytes);
    }
    GetGraphicsCaps() = saved;
}
} // namespace

namespace
{
// Writes a texture to bytes, compares them with the expected layout, then loads them twice: once
// unchanged and once with an edited sample count.
TEST_F(RenderTextureTest, Serialized_InFieldOrder_AndLoadedValuesAreBroughtIntoRange)
{
    GetGraphicsCaps().hasMipMappedRenderTextures = true;
    RenderTexture* source = NewRenderTexture(64, 32);
    source->SetAntiAliasing(4);
    source->SetDepthFormat(kDepthFormat16);
    source->SetColorFormat(kRTFormatRGB565);
    source->SetMipMap(true);
    source->SetGenerateMips(false);
    source->GetSettings().m_FilterMode = 2;
    const std::vector<UInt8> bytes = StoredBytesOf(*source);

    // Width, height, anti-aliasing, depth format, colour format, the three
    // flags padded to four bytes, then the sampler settings.
    const SInt32 ints[5] = {64, 32, 4, kDepthFormat16, kRTFormatRGB565};
    // Only the first flag, the mipmap one, is set; mip generation was turned off above. The last
    // byte is padding.
    const UInt8 flags[4] = {1, 0, 0, 0};
    const SInt32 settings[2] = {2, source->GetSettings().m_Aniso};
    // The tail is 20 bytes of integers, 4 of flags, 8 of checked settings and 8 more that are
    // counted but not compared: 40 in all.
    const size_t tail = sizeof(ints) + sizeof(flags) + sizeof(settings) + 8;
    // Has to hold before the subtraction below, which would otherwise point in front of the
    // buffer.
    ASSERT_GE(bytes.size(), tail);
    // The fields are located from the end, so data stored ahead of them may have any length.
    const UInt8* at = bytes.data() + bytes.size() - tail;
    EXPECT_EQ(std::memcmp(at, ints, sizeof(ints)), 0);
    EXPECT_EQ(std::memcmp(at + sizeof(ints), flags, sizeof(flags)), 0);
    EXPECT_EQ(std::memcmp(at + sizeof(ints) + sizeof(flags), settings, sizeof(settings)), 0);

    RenderTexture* copy = NewObject<RenderTexture>();
    ReadStoredBytes(*copy, bytes);
    // Reading only fills the fields; awakening is the step that brings them into range.
    copy->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetWidth(), 64);
    EXPECT_EQ(copy->GetHeight(), 32);
    EXPECT_EQ(copy->GetAntiAliasing(), 4);
    EXPECT_EQ(copy->GetColorFormat(), kRTFormatRGB565);
    EXPECT_TRUE(copy->GetMipMap());
    EXPECT_FALSE(copy->GetGenerateMips());
    EXPECT_EQ(copy->GetFilterMode(), 2);

    // Loaded data is not checked by the reader: 16 samples become 8.
    std::vector<UInt8> edited = bytes;
    const SInt32 sixteen = 16;
    // Two integers past the start of the tail, after width and height, lies the anti-aliasing
    // count. Only those four bytes are replaced.
    std::memcpy(edited.data() + edited.size() - tail + 2 * sizeof(SInt32), &sixteen, sizeof(sixteen));
    RenderTexture* loaded = NewObject<RenderTexture>();
    ReadStoredBytes(*loaded, edited);
    loaded->AwakeAfterLoad(kDidLoadFromDisk);
    // The setter would refuse 16 and keep the old value, whereas loading clamps it to the largest
    // supported count.
    EXPECT_EQ(loaded->GetAntiAliasing(), 8);
}
} // namespace
