/*
 * Covers the life of a Texture2D apart from pixel access: creation limits, padding to powers of
 * two, upload, release, resizing, the upload queue and loading from stored bytes. Most checks read
 * the fixture's recording device, whose list of uploads keeps their order, so tests clear it
 * before the step they measure. The loading tests serialize a good texture, overwrite single size
 * fields in the bytes and read the result into a new object. A texture refused that way must end
 * up with no pixels and send nothing.
 */
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <cstring>
#include <thread>

TEST_F(TextureFixture, InitTextureData_AcceptsTenThousandAndRefusesOneMore)
{
    Texture2D* texture = NewObject<Texture2D>();
    LogCapture log;
    EXPECT_TRUE(texture->InitTextureData(10000, 10000, Alpha8, 0, 1, 0));
    EXPECT_EQ(texture->GetRawImageData()[0], 0xCD);
    // The limit applies to each side, not to the memory needed: 10001x1 is tiny beside the
    // 10000x10000 accepted above.
    EXPECT_FALSE(texture->InitTextureData(10001, 1, RGBA32, 0, 1, 0));
    EXPECT_FALSE(texture->InitTextureData(4, 4, TextureFormat(60), 0, 1, 0));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Texture has out of range width / height",
                                                        "TextureFormat is invalid!"}));
    // A failed init keeps what was there.
    EXPECT_EQ(texture->GetSourceWidth(), 10000);
}

TEST_F(TextureFixture, RestrictedNonPowerOfTwo_KeepsTheSizeWithoutMipsAndPadsWithMips)
{
    // With the value 1, a texture of odd size is kept as it is without mips, but with mips each
    // side goes up to the next power of two: 100x60 becomes 128x64.
    GetGraphicsCaps().npotTextureSupport = 1;
    Texture2D* plain = NewTexture(100, 60, RGBA32);
    EXPECT_EQ(plain->GetGLWidth(), 100);
    EXPECT_EQ(plain->GetGLHeight(), 60);
    EXPECT_EQ(plain->GetWrapMode(), 1);
    plain->Apply(false, false);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 100);

    device.uploads.clear();
    Texture2D* mipped = NewTexture(100, 60, RGBA32, true);
    EXPECT_EQ(mipped->GetGLWidth(), 128);
    EXPECT_EQ(mipped->GetGLHeight(), 64);
    EXPECT_EQ(mipped->GetWrapMode(), 0);
    mipped->Apply(false, false);
    // A padded texture is sent twice under two identifiers, first the main copy and then the
    // unstretched one.
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[0].textureID, mipped->GetTextureID());
    EXPECT_EQ(device.uploads[1].textureID, mipped->GetUnstretchedTextureID());
    EXPECT_NE(mipped->GetUnstretchedTextureID(), mipped->GetTextureID());
    for (const auto& upload : device.uploads)
    {
        EXPECT_EQ(upload.width, 128);
        EXPECT_EQ(upload.height, 64);
        // Halving 128 down to 1 gives 128, 64, 32, 16, 8, 4, 2 and 1, which is eight levels; the
        // shorter side stays at 1 once it gets there.
        EXPECT_EQ(upload.mipCount, 8);
    }
    EXPECT_FLOAT_EQ(mipped->GetTexelSizeX(), 1.0f / 128.0f);
}

TEST_F(TextureFixture, UnscaledCopy_PadsTheEdgesAndTheMainCopyIsScaled)
{
    // With the value 0, even a texture without mips is padded, so a width of 3 becomes 4.
    GetGraphicsCaps().npotTextureSupport = 0;
    Texture2D* texture = NewTexture(3, 1, Alpha8);
    std::uint8_t* pixels = texture->GetRawImageData();
    pixels[0] = 10;
    pixels[1] = 20;
    pixels[2] = 30;
    texture->Apply(false, false);
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[1].width, 4);
    // The unstretched copy keeps the source pixels in place and fills the added column by
    // repeating the last one, 30.
    EXPECT_EQ(device.uploads[1].level0, (std::vector<std::uint8_t>{10, 20, 30, 30}));
    EXPECT_EQ(device.uploads[0].level0.size(), 4u);
}

TEST_F(TextureFixture, ApplyMakingUnreadable_UploadsOnceFreesPixelsAndSurvivesRelease)
{
    Texture2D* texture = NewTexture(8, 8, RGBA32);
    texture->Apply(false, true);
    EXPECT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    // The pixels are gone from memory, so a release without force keeps the device copy. The
    // restore that follows then has nothing to send, and the upload count stays at 1.
    texture->ReleaseFromDevice(false);
    EXPECT_TRUE(device.deleted.empty());
    EXPECT_TRUE(texture->IsUploaded());
    texture->RestoreOnDevice();
    EXPECT_EQ(device.uploads.size(), 1u);
    texture->ReleaseFromDevice(true);
    EXPECT_EQ(device.deleted, (std::vector<int>{texture->GetTextureID()}));
}

TEST_F(TextureFixture, UploadWithoutPixels_LogsAndSendsNothing)
{
    Texture2D* texture = NewObject<Texture2D>();
    LogCapture log;
    texture->SendToDevice(false);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"No Texture memory available to upload"}));
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(TextureFixture, ResizeAndMipRebuild_RefuseWhatTheyCannotDo)
{
    Texture2D* compressed = NewTexture(8, 8, ETC2_RGBA8, true);
    Texture2D* unreadable = NewTexture(8, 8, RGBA32);
    unreadable->SetIsReadable(false);
    LogCapture log;
    compressed->RegenerateMipLevels();
    EXPECT_FALSE(unreadable->Resize(4, 4, RGBA32, false));
    EXPECT_FALSE(compressed->Resize(4, 4, DXT1, false));
    // The current format does not matter when resizing, only the requested one: a compressed
    // texture may become RGB24, while the request for DXT1 above is refused.
    EXPECT_TRUE(compressed->Resize(4, 2, RGB24, true));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Rebuilding mipmaps of compressed textures is not supported",
                                                        "Texture is not readable.",
                                                        "Can't resize to a compressed texture format"}));
    // Levels follow each other without padding: 4x2, 2x1 and 1x1 at three bytes per pixel give 24
    // + 6 + 3 = 33 bytes.
    EXPECT_EQ(compressed->GetCompleteImageSize(), 4 * 2 * 3 + 2 * 1 * 3 + 3);
}

TEST_F(TextureFixture, UploadQueue_HoldsTheLockOnlyAboveHalfAMegabyte)
{
    // 256 × 512 RGBA32 is exactly 0x80000 bytes.
    Texture2D* big = NewTexture(256, 512, RGBA32);
    Texture2D* byte = NewTexture(1, 1, Alpha8);
    ASSERT_EQ(big->GetCompleteImageSize(), kUploadQueueUnlockedBytes);

    // Joining the thread before uploading makes sure the texture is already queued, so the result
    // does not depend on timing.
    std::thread([big] { big->AwakeAfterLoadThreaded(); }).join();
    Texture2D::UploadPendingTextures();
    EXPECT_FALSE(Texture2D::LastUploadHeldQueueLock());
    EXPECT_EQ(device.uploads.size(), 1u);

    // The single Alpha8 byte takes the queue to 0x80001 bytes, one over the limit, and now the
    // lock is held during the upload. The first pass, at exactly the limit, went without it.
    std::thread([big, byte] {
        big->AwakeAfterLoadThreaded();
        byte->AwakeAfterLoadThreaded();
    }).join();
    Texture2D::UploadPendingTextures();
    EXPECT_TRUE(Texture2D::LastUploadHeldQueueLock());
    EXPECT_EQ(device.uploads.size(), 3u);
}

namespace
{
// Where m_Width of a 4x4 RGBA32 texture starts: the first (4, 4, 64, 4) run.
size_t FindSizeFields(const std::vector<UInt8>& bytes)
{
    // The fields are width, height, complete size (4 * 4 * 4 = 64) and format, in stored order.
    // Callers reach the later ones by adding 4, 8 or 12 to the returned offset.
    const SInt32 fields[4] = {4, 4, 64, 4};
    for (size_t i = 0; i + sizeof(fields) <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, fields, sizeof(fields)) == 0)
            return i;
    // This marks the test as failed but does not stop it, so the caller goes on with offset 0.
    ADD_FAILURE() << "no size fields";
    return 0;
}

void Poke(std::vector<UInt8>& bytes, size_t offset, SInt32 value)
{
    // Copying bytes works at an unaligned offset too. The caller must leave room for four bytes
    // after it.
    std::memcpy(bytes.data() + offset, &value, 4);
}
} // namespace

TEST_F(TextureFixture, LoadedPixels_RoundTripAndLyingSizesKeepNoPixels)
{
    Texture2D* source = NewTexture(4, 4, RGBA32);
    source->GetRawImageData()[5] = 77;
    const std::vector<UInt8> good = StoredBytesOf(*source);
    Texture2D* copy = NewObject<Texture2D>();
    ReadStoredBytes(*copy, good);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(copy->GetRawImageData()[5], 77);
    EXPECT_EQ(copy->GetGLWidth(), 4);

    struct Lie
    {
        const char* what;
        size_t offset;
        SInt32 value;
    };
    const size_t width = FindSizeFields(good);
    // The byte count stands before the 64 pixel bytes at the end.
    const size_t byteCount = good.size() - 64 - 4;
    // Each entry makes one field disagree with the rest. Width 64, for example, would need 64 * 4
    // * 4 = 1024 bytes where 64 are stored, and a byte count of 60 is four short of the image.
    const Lie lies[] = {
        {"width larger than the pixels", width, 64},
        {"complete size smaller than the chain", width + 8, 8},
        {"format past the table", width + 12, 60},
        {"negative width", width, -4},
        // Views of a level are at least 1x1: pixels under a zero side would be read past.
        {"zero width over pixels", width, 0},
        {"zero height over pixels", width + 4, 0},
        {"byte count beyond the data", byteCount, 0x7FFFFFF0},
        {"byte count short of the images", byteCount, 60},
    };
    for (const Lie& lie : lies)
    {
        SCOPED_TRACE(lie.what);
        // Starting from the good bytes each time keeps the lies from adding up, so a refusal
        // belongs to the one field changed.
        std::vector<UInt8> bytes = good;
        Poke(bytes, lie.offset, lie.value);
        Texture2D* target = NewObject<Texture2D>();
        LogCapture log;
        ReadStoredBytes(*target, bytes);
        EXPECT_EQ(target->GetRawImageData(), nullptr);
        EXPECT_EQ(target->GetCompleteImageSize(), 0);
        device.uploads.clear();
        target->AwakeAfterLoad(0);
        EXPECT_TRUE(device.uploads.empty());
    }
}

// The stored sides keep to the same ten thousand as made textures: a level of
// 10,000 by 1 reads its pixels, one of 10,001 by 1 over as many bytes keeps
// none. Both are cut from one stored 10,000 by 2, whose pixels hold either.
TEST_F(TextureFixture, LoadedSides_UpToTenThousandKeepTheirPixels_OneMoreKeepsNone)
{
    Texture2D* source = NewTexture(10000, 2, Alpha8);
    const std::vector<UInt8> stored = StoredBytesOf(*source);
    const SInt32 fields[4] = {10000, 2, 20000, SInt32(Alpha8)};
    size_t width = 0;
    while (width + sizeof(fields) <= stored.size() && std::memcmp(stored.data() + width, fields, sizeof(fields)) != 0)
        ++width;
    // If the loop finds no match, it stops with the fields reaching past the end, and this check
    // fails. A real match is followed by the pixels and passes.
    ASSERT_LT(width + sizeof(fields), stored.size()) << "no size fields";
    for (const SInt32 side : {10000, 10001})
    {
        SCOPED_TRACE(side);
        std::vector<UInt8> bytes = stored;
        // Even 10001 by 1 needs just 10001 of the 20000 stored bytes, so a shortage of data cannot
        // be the reason for refusing it; the side limit is.
        Poke(bytes, width, side);
        Poke(bytes, width + 4, 1);
        Texture2D* target = NewObject<Texture2D>();
        LogCapture log;
        ReadStoredBytes(*target, bytes);
        EXPECT_EQ(target->GetRawImageData() != nullptr, side == 10000);
    }
}
