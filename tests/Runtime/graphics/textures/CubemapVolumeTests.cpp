/*
 * Checks cube maps and volume textures through their set-up, their upload to a recording device
 * and their stored form. A test makes a texture, changes one thing about it, its capability flag
 * or its stored bytes, and then looks at what the device recorded, what was logged or what a
 * second object reads back. Refusals count as much as successes: bad sizes, unsuitable formats and
 * records that contradict themselves must leave a single message and nothing uploaded. Tests that
 * patch stored bytes rely on the order of the fields in the record.
 */
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST_F(TextureFixture, CubemapInit_RefusesOddFacesAndKeepsSixFullChains)
{
    struct Case
    {
        int width, height;
        const char* error; // null: accepted
    };
    // 64x32 has two power of two sides, so only the square rule can refuse it, while 48x48 is
    // square and fails on size alone. A side of 0 is reported as not being a power of two.
    for (const Case& c : {Case{64, 32, "Cubemap faces must be square"},
                          Case{48, 48, "Texture has non-power of two size"},
                          Case{0, 0, "Texture has non-power of two size"}, Case{64, 64, nullptr}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LogCapture log;
        Cubemap* cube = NewObject<Cubemap>();
        const bool made = cube->InitTextureData(c.width, c.height, RGBA32, kTextureInitMipMap, 1, 0);
        if (c.error != nullptr)
        {
            EXPECT_FALSE(made);
            EXPECT_EQ(log.CountOf(c.error), 1);
            continue;
        }
        ASSERT_TRUE(made);
        // The cube has six images although the call above passed 1 where other tests pass 6.
        EXPECT_EQ(cube->GetImageCount(), 6);
        // The complete image size is that of one face with its mip chain, not of all six faces.
        EXPECT_EQ(cube->GetCompleteImageSize(), CalculateMipChainSize(64, 64, RGBA32));
        EXPECT_EQ(cube->GetDimension(), kTexDimCube);
    }
}

TEST_F(TextureFixture, CubemapUpload_SendsSixFacesAndAlwaysClamps)
{
    Cubemap* cube = NewObject<Cubemap>();
    ASSERT_TRUE(cube->InitTextureData(16, 16, RGB24, kTextureInitMipMap, 1, 0));
    // Set to the other wrap mode on purpose, so that the 1 found after the upload must come from
    // the cube map itself.
    cube->GetSettings().m_WrapMode = 0;
    cube->Apply(true, true);

    ASSERT_EQ(device.cubeUploads.size(), 1u);
    const TextureRecordingDevice::CubeUpload& upload = device.cubeUploads[0];
    // The levels have sides 16, 8, 4, 2 and 1, hence the mip count of 5, and 256 + 64 + 16 + 4 + 1
    // = 341 texels a face.
    const int face = int(CalculateMipChainSize(16, 16, RGB24));
    EXPECT_EQ(upload.textureID, cube->GetTextureID());
    EXPECT_EQ(upload.faceSize, face);
    EXPECT_EQ(upload.totalSize, 6 * face);
    EXPECT_EQ(upload.size, 16);
    EXPECT_EQ(upload.mipCount, 5);
    EXPECT_EQ(upload.uploadFlags, 1);
    // Cube maps go through an upload call of their own and must not show up among the 2D uploads.
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_EQ(cube->GetWrapMode(), 1);
    ASSERT_FALSE(device.params.empty());
    EXPECT_EQ(device.params.back().wrap, 1);
    EXPECT_EQ(device.params.back().dimension, kTexDimCube);
    // Made unreadable: the faces go after upload.
    EXPECT_EQ(cube->GetRawImageData(), nullptr);
}

TEST_F(TextureFixture, CubemapStoredWithFewerFacesIsNeverUploaded)
{
    // A 2D texture's stored form of one 4x4 image read as a cube.
    Texture2D* flat = NewTexture(4, 4, RGBA32);
    const std::vector<UInt8> bytes = StoredBytesOf(*flat);
    Cubemap* cube = NewObject<Cubemap>();
    // A cube map's record is a 2D texture's followed by its list of source textures. The four zero
    // bytes added below are that list's count, so the cube finds the end of the record where it
    // expects it.
    std::vector<UInt8> cubeBytes = bytes;
    cubeBytes.insert(cubeBytes.end(), {0, 0, 0, 0}); // no source textures
    ReadStoredBytes(*cube, cubeBytes);
    // The image count comes from the record and is not raised to six on reading, which is what
    // makes the upload check below necessary.
    ASSERT_EQ(cube->GetImageCount(), 1);

    LogCapture log;
    cube->SendToDevice(false);
    // The message is the text of the failed condition. The sides are equal here, so the image
    // count is what trips it.
    EXPECT_EQ(log.CountOf("GetGLWidth() != GetGLHeight() || m_ImageCount != 6"), 1);
    EXPECT_TRUE(device.cubeUploads.empty());
}

TEST_F(TextureFixture, CubemapStoredFormEndsWithSixNullSourcesAndReadsBack)
{
    Cubemap* cube = NewObject<Cubemap>();
    ASSERT_TRUE(cube->InitTextureData(4, 4, Alpha8, 0, 6, 0));
    // Without mips a 4x4 Alpha8 face is 16 bytes, so 5 * 16 + 3 = 83 is the fourth texel of the
    // last face. Finding it again after reading shows that all six faces were stored.
    cube->GetRawImageData()[5 * 16 + 3] = 99;
    const std::vector<UInt8> bytes = StoredBytesOf(*cube);
    // The count 6, then six (file ID, path ID) pairs of zeros.
    ASSERT_GE(bytes.size(), 52u);
    SInt32 count = 0;
    // The tail is 4 bytes of count and six pairs of 8 bytes, 4 + 48 = 52, so the count starts 52
    // bytes before the end.
    std::memcpy(&count, bytes.data() + bytes.size() - 52, 4);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::vector<UInt8>(bytes.end() - 48, bytes.end()), std::vector<UInt8>(48, 0));

    Cubemap* copy = NewObject<Cubemap>();
    ReadStoredBytes(*copy, bytes);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(copy->GetImageCount(), 6);
    EXPECT_EQ(copy->GetRawImageData()[5 * 16 + 3], 99);
    // Null sources keep their places: the list comes back with six entries, not empty.
    EXPECT_EQ(copy->GetSourceTextures().size(), 6u);
}

TEST_F(TextureFixture, CubemapMipRebuildRefusesCompressedFormats)
{
    Cubemap* cube = NewObject<Cubemap>();
    ASSERT_TRUE(cube->InitTextureData(8, 8, DXT1, kTextureInitMipMap, 6, 0));
    LogCapture log;
    cube->RegenerateMipLevels();
    // One message for the whole cube, not one for each face.
    EXPECT_EQ(log.CountOf("Rebuilding mipmaps of compressed textures is not supported"), 1);
}

TEST_F(TextureFixture, VolumeInit_ChecksInOrderAndFillsNewVoxels)
{
    struct Case
    {
        int width, height, depth, format;
        const char* error;
    };
    // Each refused case breaks a single rule. 2048 is a power of two and fails only on range,
    // while 1024 is still accepted. A zero side passes here, unlike for a cube map.
    const Case cases[] = {
        {3, 4, 4, 4, "Texture3D has non-power of two size"},
        {4, 4, 4, 10, "Invalid texture format for Texture3D"},
        {2048, 1, 1, 1, "Texture3D has out of range width / height / depth"},
        {1024, 1024, 1, 1, nullptr},
        {0, 4, 4, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.depth));
        LogCapture log;
        Texture3D* volume = NewObject<Texture3D>();
        const bool made = volume->InitTexture(c.width, c.height, c.depth, TextureFormat(c.format), false);
        EXPECT_EQ(made, c.error == nullptr);
        if (c.error != nullptr)
        {
            EXPECT_EQ(log.CountOf(c.error), 1);
        }
    }

    Texture3D* volume = NewObject<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 4, 16, Alpha8, false));
    EXPECT_EQ(volume->GetDataSize(), 256u);
    // New voxels hold the byte 0xCD, not zero, so code that needs a cleared volume has to write
    // it.
    EXPECT_EQ(std::vector<UInt8>(volume->GetData(), volume->GetData() + 256), std::vector<UInt8>(256, 0xCD));
    EXPECT_EQ(volume->GetMipLevelCount(), 1);

    Texture3D* chained = NewObject<Texture3D>();
    ASSERT_TRUE(chained->InitTexture(4, 4, 16, Alpha8, true));
    // The longest side sets the number of levels: 4x4x16, 2x2x8, 1x1x4, 1x1x2 and 1x1x1, a side
    // staying at 1 once it gets there. In Alpha8 that makes 256 + 32 + 4 + 2 + 1 = 295 bytes.
    EXPECT_EQ(chained->GetMipLevelCount(), 5);
    EXPECT_EQ(chained->GetDataSize(), 256u + 32u + 4u + 2u + 1u);
}

TEST_F(TextureFixture, VolumeUpload_NeedsDeviceSupportAndFollowsTheAwakeModes)
{
    Texture3D* volume = NewObject<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, RGBA32, true));
    // Voxels are present at this point, so the missing device support is the only reason for the
    // refusal.
    GetGraphicsCaps().has3DTextures = false;
    EXPECT_FALSE(volume->SendToDevice(false));
    EXPECT_TRUE(device.volumeUploads.empty());

    GetGraphicsCaps().has3DTextures = true;
    volume->AwakeAfterLoad(1);
    ASSERT_EQ(device.volumeUploads.size(), 1u);
    const TextureRecordingDevice::VolumeUpload& upload = device.volumeUploads[0];
    EXPECT_EQ(upload.textureID, volume->GetTextureID());
    // 2x2x2 voxels of four bytes are 32, and the single voxel of the second level adds 4.
    EXPECT_EQ(upload.dataSize, 32 + 4);
    EXPECT_EQ(upload.mipCount, 2);
    EXPECT_EQ(upload.uploadFlags, 1);
    ASSERT_FALSE(device.params.empty());
    EXPECT_EQ(device.params.back().dimension, kTexDim3D);

    volume->ReleaseFromDevice(false);
    EXPECT_EQ(device.deleted, std::vector<int>{volume->GetTextureID()});

    Texture3D* empty = NewObject<Texture3D>();
    empty->AwakeAfterLoad(4);
    // Still the one upload from above: support is on, but a volume without voxels adds none.
    EXPECT_EQ(device.volumeUploads.size(), 1u);
}

TEST_F(TextureFixture, VolumeStoredFormRoundTripsAndLyingSizesKeepNoVoxels)
{
    Texture3D* source = NewObject<Texture3D>();
    ASSERT_TRUE(source->InitTexture(2, 2, 4, Alpha8, false));
    source->GetData()[7] = 42;
    const std::vector<UInt8> good = StoredBytesOf(*source);
    Texture3D* copy = NewObject<Texture3D>();
    ReadStoredBytes(*copy, good);
    ASSERT_NE(copy->GetData(), nullptr);
    EXPECT_EQ(copy->GetData()[7], 42);
    EXPECT_EQ(copy->GetDepth(), 4);

    // The stored sides come right after the name; a depth of 64 claims far
    // more voxels than the 16 bytes stored.
    std::vector<UInt8> lying = good;
    // The sides are searched for as 12 bytes in a row because the name before them has no fixed
    // length. They must match the sizes given to InitTexture.
    const SInt32 sides[3] = {2, 2, 4};
    size_t at = 0;
    while (at + 12 <= lying.size() && std::memcmp(lying.data() + at, sides, 12) != 0)
        ++at;
    // A failed search ends with at + 12 one past the size. The strict comparison also asks for
    // data after the sides.
    ASSERT_LT(at + 12, lying.size());
    const SInt32 depth = 64;
    // Offset 8 skips width and height. The record now claims 2 * 2 * 64 = 256 voxels and still
    // carries 16.
    std::memcpy(lying.data() + at + 8, &depth, 4);
    LogCapture log;
    Texture3D* target = NewObject<Texture3D>();
    ReadStoredBytes(*target, lying);
    EXPECT_EQ(target->GetData(), nullptr);
    EXPECT_EQ(target->GetDataSize(), 0u);
    EXPECT_EQ(log.CountOf("Texture data does not match the texture's size and format"), 1);
    // Support is switched on so that the refusal can only come from the voxels that were not kept.
    GetGraphicsCaps().has3DTextures = true;
    EXPECT_FALSE(target->SendToDevice(false));
}

// The level sizes count a zero side as one, so a record with a zero side can
// carry bytes that match them; it still holds no voxels and keeps none.
TEST_F(TextureFixture, VolumeStoredWithAZeroSideKeepsNoVoxels)
{
    Texture3D* source = NewObject<Texture3D>();
    ASSERT_TRUE(source->InitTexture(2, 2, 4, Alpha8, false));
    const std::vector<UInt8> good = StoredBytesOf(*source);
    const SInt32 sides[3] = {2, 2, 4};
    size_t at = 0;
    while (at + 12 <= good.size() && std::memcmp(good.data() + at, sides, 12) != 0)
        ++at;
    ASSERT_LT(at + 12, good.size());

    // Each record keeps 16 bytes, which is what the counted sides ask for.
    const SInt32 cases[][3] = {{0, 2, 4}, {2, 0, 4}, {2, 2, 0}, {0, 0, 0}};
    for (const auto& zeroSide : cases)
    {
        SCOPED_TRACE(testing::Message() << zeroSide[0] << "x" << zeroSide[1] << "x" << zeroSide[2]);
        std::vector<UInt8> bytes = good;
        // Replaces all three sides in a fresh copy of the good record. The rest stays as stored,
        // voxel bytes included, so the sides alone decide the outcome.
        std::memcpy(bytes.data() + at, zeroSide, 12);
        LogCapture log;
        Texture3D* target = NewObject<Texture3D>();
        ReadStoredBytes(*target, bytes);
        EXPECT_EQ(target->GetData(), nullptr);
        EXPECT_EQ(target->GetDataSize(), 0u);
        // A zero side is refused on reading with the same message as a size that does not match,
        // although InitTexture accepts such a side.
        EXPECT_EQ(log.CountOf("Texture data does not match the texture's size and format"), 1);
    }
}
