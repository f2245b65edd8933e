/*
 * Tests the pool that lends out temporary render textures, using a recording device instead of
 * real graphics. A texture moves from taken to free when it is released, is handed out again for a
 * matching request, and is destroyed after enough collections without use. The counters of the
 * pool and the surfaces noted by the device show whether something was made or reused. Most tests
 * use the fixture's own pool; the last two work on the global one and must leave it destroyed.
 */
#include "tests/Runtime/graphics/textures/RenderTextureTestSupport.h"

#include "Runtime/graphics/textures/RenderTextureGrab.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The rendering camera of these tests: 1024 x 768 pixels.
bool PoolTestCameraRect(int rect[4])
{
    // The rectangle is x, y, width, height. Returning true says that a camera is rendering.
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = 1024;
    rect[3] = 768;
    return true;
}

class RenderTextureTempPoolTest : public RenderTextureFixture
{
protected:
    void SetUp() override
    {
        RenderTextureFixture::SetUp();
        RenderTextureRenderHooks hooks;
        hooks.getCurrentCameraPixelRect = &PoolTestCameraRect;
        // Connects the camera to the render texture code. Tests call renderLink.reset() to act as
        // if no camera were rendering.
        renderLink.emplace(hooks);
    }

    // Fixes the formats, so requests made through it differ only in size, flags and anti-aliasing.
    RenderTexture* Take(int width, int height, uint32_t flags = 0, int antiAliasing = 1)
    {
        return pool.GetTempBuffer(width, height, kDepthFormat24, kRTFormatARGB32, flags, kRTReadWriteDefault,
                                  antiAliasing);
    }
    // Looks the object up by ID, because a pointer to a destroyed texture must not be touched.
    // Tests therefore save the ID before they release anything.
    static bool Alive(int instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }

    RenderTextureTempPool pool;
};

TEST_F(RenderTextureTempPoolTest, SidesBelowOne_FollowTheCurrentCamera)
{
    // A negative side divides the camera's side: -2 gives 1024 / 2 = 512 and 768 / 2 = 384, and -4
    // gives 768 / 4 = 192. Zero takes the full side, and in 0 x 100 the given height is dropped in
    // favour of the camera's 768.
    const struct
    {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {-2, -2, 512, 384},
        {-1, -4, 1024, 192},
        {0, 100, 1024, 768},
        {300, 200, 300, 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        RenderTexture* texture = Take(c.width, c.height);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth);
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight);
    }

    // With no camera there is nothing to derive a size from, so the request is refused.
    renderLink.reset();
    EXPECT_EQ(Take(-1, -1), nullptr) << "no camera renders";
}

TEST_F(RenderTextureTempPoolTest, NewTextures_AreNamedInOrderHiddenAndNotYetCreated)
{
    RenderTexture* first = Take(64, 64);
    // The first texture is still taken, so an equal request has to make another one.
    RenderTexture* second = Take(64, 64);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2");
    EXPECT_EQ(first->GetHideFlags(), 4);
    EXPECT_FALSE(first->IsCreated());
    EXPECT_EQ(pool.GetTakenCount(), 2);
    // Taking a texture makes no surfaces; they come with its first SetActive.
    EXPECT_TRUE(device.made.empty());
}

TEST_F(RenderTextureTempPoolTest, AReleasedTexture_IsTakenAgainOnlyByTheSameDescription)
{
    RenderTexture* texture = Take(128, 64);
    // Activating it once gives it surfaces, which the discard check further down needs.
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    RenderTexture::SetActive(nullptr);
    pool.ReleaseTempBuffer(texture);
    pool.GarbageCollect(15);

    // Three requests that differ in one property each. All of them make new textures, and the free
    // one stays where it is.
    EXPECT_NE(Take(128, 64, 0, 2), texture) << "another anti-aliasing";
    EXPECT_NE(Take(128, 64, kTempBufferDepthFlag), texture) << "another depth flag";
    EXPECT_NE(Take(64, 128), texture) << "another size";
    EXPECT_EQ(pool.GetFreeCount(), 1);

    // Set to something other than the default, so the reset on reuse can be seen.
    texture->GetSettings().m_FilterMode = 2;
    // The discard flag is not part of the match: the texture was first taken without it and is
    // found all the same.
    RenderTexture* again = Take(128, 64, kTempBufferDiscard);
    EXPECT_EQ(again, texture);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    // Reuse resets the sampler settings and discards the old contents.
    EXPECT_EQ(again->GetFilterMode(), 1);
    EXPECT_EQ(again->GetWrapMode(), 1);
    EXPECT_EQ(again->GetSettings().m_Aniso, 0);
    EXPECT_TRUE(again->GetDiscardHint());
    // One discard for the colour surface and one for the depth surface.
    EXPECT_EQ(device.discarded.size(), 2u);
    // The original and the three mismatches; the reuse adds nothing.
    EXPECT_EQ(pool.GetCreatedCount(), 4);
}

TEST_F(RenderTextureTempPoolTest, SteadyState_TakingAndGivingBackMakesNoSurfaces)
{
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    for (int frame = 0; frame < 20; ++frame)
    {
        // Three different sizes, the last one being half the camera, 512 x 384.
        RenderTexture* taken[3] = {Take(64, 64), Take(32, 32), Take(-2, -2)};
        for (RenderTexture* texture : taken)
        {
            ASSERT_NE(texture, nullptr);
            RenderTexture::SetActive(texture);
        }
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* texture : taken)
            pool.ReleaseTempBuffer(texture);
        pool.GarbageCollect(15);
    }
    EXPECT_EQ(pool.GetCreatedCount(), 3);
    // 60 requests in 20 frames are served by 3 textures with 2 surfaces each.
    EXPECT_EQ(device.made.size(), 6u) << "a colour and a depth surface for each of the three";
}

TEST_F(RenderTextureTempPoolTest, ReleasingAForeignTexture_LogsAndChangesNothing)
{
    // It has the size of the pooled texture, so it can be told apart only by not having come from
    // the pool.
    RenderTexture* foreign = NewRenderTexture(16, 16);
    RenderTexture* pooled = Take(16, 16);
    pool.ReleaseTempBuffer(foreign);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Attempting to release RenderTexture that were not gotten as a temp buffer");
    EXPECT_EQ(log.Entries()[0].instanceID, foreign->GetInstanceID());
    EXPECT_EQ(pool.GetTakenCount(), 1);
    EXPECT_EQ(pool.GetFreeCount(), 0);

    log.Clear();
    // Null is ignored without a message. Of the three releases here only the last logs, because
    // the one before it already moved the texture to the free list.
    pool.ReleaseTempBuffer(nullptr);
    pool.ReleaseTempBuffer(pooled);
    pool.ReleaseTempBuffer(pooled);
    EXPECT_EQ(log.CountOf("Attempting to release RenderTexture that were not gotten as a temp buffer"), 1)
        << "a second release of the same texture is foreign too";
    // The refused second release must not list the texture twice, or two callers could be given
    // the same one.
    EXPECT_EQ(pool.GetFreeCount(), 1);
}

TEST_F(RenderTextureTempPoolTest, AFreeTexture_DiesAfterSixteenCollections_ZeroAgeCollectsAllAtOnce)
{
    RenderTexture* old = Take(16, 16);
    const int oldID = old->GetInstanceID();
    pool.ReleaseTempBuffer(old);
    // A free texture survives as many collections as the age allows and goes with the next: 15
    // pass, the sixteenth destroys it. With an age of 0 the first collection is enough.
    for (int frame = 0; frame < 15; ++frame)
        pool.GarbageCollect(15);
    EXPECT_TRUE(Alive(oldID));
    pool.GarbageCollect(15);
    EXPECT_FALSE(Alive(oldID));
    EXPECT_EQ(pool.GetFreeCount(), 0);

    RenderTexture* held = Take(16, 16);
    RenderTexture* a = Take(32, 32);
    RenderTexture* b = Take(64, 64);
    const int heldID = held->GetInstanceID(), aID = a->GetInstanceID(), bID = b->GetInstanceID();
    pool.ReleaseTempBuffer(a);
    pool.ReleaseTempBuffer(b);
    pool.GarbageCollect(0);
    EXPECT_FALSE(Alive(aID));
    EXPECT_FALSE(Alive(bID));
    EXPECT_TRUE(Alive(heldID)) << "taken textures are never collected";
}

TEST_F(RenderTextureTempPoolTest, AFreeTextureDestroyedElsewhere_IsSkipped)
{
    RenderTexture* texture = Take(16, 16);
    pool.ReleaseTempBuffer(texture);
    // Destroys the texture behind the pool's back while it sits in the free list.
    DeleteObjectImmediate(texture);
    RenderTexture* fresh = Take(16, 16);
    ASSERT_NE(fresh, nullptr);
    // A count of 2 shows that the matching request was met with a new texture and not with the
    // dead entry.
    EXPECT_EQ(pool.GetCreatedCount(), 2);
    pool.GarbageCollect(0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_F(RenderTextureTempPoolTest, Cubes_MustBeSquarePowersOfTwoOfAGivenSize)
{
    RenderTexture* cube = Take(64, 64, kTempBufferCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), 4);
    // Refused in turn for unequal sides, for 48 not being a power of two, and for a size taken
    // from the camera.
    EXPECT_EQ(Take(64, 32, kTempBufferCube), nullptr);
    EXPECT_EQ(Take(48, 48, kTempBufferCube), nullptr);
    EXPECT_EQ(Take(-1, -1, kTempBufferCube), nullptr);
    // These sample counts are refused for ordinary textures too, not just for cubes.
    for (int antiAliasing : {0, 3, 16})
        EXPECT_EQ(Take(16, 16, 0, antiAliasing), nullptr) << antiAliasing;
    EXPECT_TRUE(log.Messages().empty()) << "invalid requests are refused silently";
}

TEST_F(RenderTextureTempPoolTest, ColourFormats_DefaultsBecomeTheDevicesFormats)
{
    RenderTexture* texture = pool.GetTempBuffer(16, 16, kDepthFormatNone, kRTFormatDefault, 0, kRTReadWriteSRGB, 1);
    ASSERT_NE(texture, nullptr);
    // The default is replaced by a concrete format when the texture is made, so the texture never
    // reports the placeholder.
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRTFormat());
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormatNone);
}

TEST_F(RenderTextureTempPoolTest, ReleaseAll_DestroysTakenAndFreeTextures)
{
    RenderTexture* taken = Take(16, 16);
    RenderTexture* free = Take(32, 32);
    const int takenID = taken->GetInstanceID(), freeID = free->GetInstanceID();
    pool.ReleaseTempBuffer(free);
    pool.ReleaseAll();
    EXPECT_FALSE(Alive(takenID));
    EXPECT_FALSE(Alive(freeID));
    EXPECT_EQ(pool.GetTakenCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    // The pool stays usable.
    EXPECT_NE(Take(16, 16), nullptr);
}

TEST(RenderTextureTempPoolLifetime, StaticInitializeAndDestroy_MakeAndDropTheOnePool)
{
    // Holds only if every earlier test that made the global pool has destroyed it again.
    EXPECT_EQ(GetRenderTextureTempPool(), nullptr);
    RenderTextureTempPool::StaticInitialize();
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    ASSERT_NE(pool, nullptr);
    // A second call keeps the existing pool, so pointers to it stay valid.
    RenderTextureTempPool::StaticInitialize();
    EXPECT_EQ(GetRenderTextureTempPool(), pool);
    RenderTextureTempPool::StaticDestroy();
    EXPECT_EQ(GetRenderTextureTempPool(), nullptr);
}
} // namespace

namespace
{
TEST_F(RenderTextureTempPoolTest, GrabPasses_BorrowACameraSizedTextureAndCopyTheCameraRectangle)
{
    // The grab functions borrow from the global pool, not from the fixture's, so it has to exist
    // first.
    RenderTextureTempPool::StaticInitialize();
    EXPECT_TRUE(GrabPassHasCurrentCamera());
    void* grab = TakeGrabPassTexture();
    ASSERT_NE(grab, nullptr);
    // The handle is passed around as a void pointer, but it is a pooled RenderTexture.
    auto* texture = static_cast<RenderTexture*>(grab);
    EXPECT_EQ(texture->GetWidth(), 1024);
    EXPECT_EQ(texture->GetHeight(), 768);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormatNone);

    // The limit must admit a 1024-wide surface before the grab needs one.
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    GrabPassPixels(grab);
    ASSERT_EQ(device.grabs.size(), 1u);
    EXPECT_EQ(device.grabs[0].width, 1024);
    EXPECT_EQ(device.grabs[0].height, 768);

    GiveBackGrabPassTexture(grab);
    EXPECT_EQ(GetRenderTextureTempPool()->GetFreeCount(), 1);
    EXPECT_TRUE(log.Messages().empty());

    // Without a camera the check is false and taking a texture gives null, even though a fitting
    // one is free.
    renderLink.reset();
    EXPECT_FALSE(GrabPassHasCurrentCamera());
    EXPECT_EQ(TakeGrabPassTexture(), nullptr);
    // Empties the pool while the fixture's device is still in place, then drops it so that the
    // next test starts without one.
    GetRenderTextureTempPool()->ReleaseAll();
    RenderTextureTempPool::StaticDestroy();
}
} // namespace
