/*
 * Gives texture tests a graphics device that stores the arguments of the calls it receives, and a
 * fixture that installs it. SetUp saves the global graphics capabilities, registers the texture
 * classes and makes the device current, after which textures made with NewTexture leave their
 * uploads and sampler settings in its vectors. The vectors grow for the whole test, so a test that
 * wants the calls of one step clears them just before it. TearDown destroys the live objects while
 * the device is still installed, and only then puts the global state back.
 */
#pragma once

#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <vector>

// A device that records the texture calls it receives.
class TextureRecordingDevice : public TestGfxDevice
{
public:
    struct Params
    {
        int textureID, dimension, filter, wrap, aniso;
        bool hasMips;
    };
    struct Upload
    {
        int textureID, width, height, format, mipCount, uploadFlags, skip;
        std::vector<std::uint8_t> level0;
    };
    struct SubUpload
    {
        int textureID, x, y, width, height, format;
    };
    std::vector<Params> params;
    std::vector<Upload> uploads;
    std::vector<SubUpload> subUploads;
    std::vector<int> deleted;

    void SetTextureParams(int textureID, int dimension, int filterMode, int wrapMode, int anisoLevel, bool hasMipMap,
                          int) override
    {
        params.push_back({textureID, dimension, filterMode, wrapMode, anisoLevel, hasMipMap});
    }
    void UploadTexture2D(int textureID, int, const std::uint8_t* data, int, int width, int height, int format,
                         int mipCount, int uploadFlags, int skipMipLevels, int, int) override
    {
        // The copy covers one image of width by height, whatever mipCount says: a 16x16 RGBA32
        // upload keeps 16 * 16 * 4 = 1024 bytes. data must not be null and must hold at least that
        // many.
        const std::int64_t bytes = CalculateImageSize(width, height, TextureFormat(format));
        uploads.push_back({textureID, width, height, format, mipCount, uploadFlags, skipMipLevels,
                           std::vector<std::uint8_t>(data, data + bytes)});
    }
    // The pixels are dropped, so a test can check where an update went but not what it contained.
    void UploadTextureSubData2D(int textureID, const std::uint8_t*, int, int x, int y, int width, int height,
                                int format, int) override
    {
        subUploads.push_back({textureID, x, y, width, height, format});
    }
    struct CubeUpload
    {
        int textureID, totalSize, faceSize, size, format, mipCount, uploadFlags;
    };
    struct VolumeUpload
    {
        int textureID, dataSize, width, height, depth, format, mipCount, uploadFlags;
    };
    std::vector<CubeUpload> cubeUploads;
    std::vector<VolumeUpload> volumeUploads;
    void UploadTextureCube(int textureID, const std::uint8_t*, int totalDataSize, int faceDataSize, int size,
                           int format, int mipCount, int uploadFlags, int) override
    {
        cubeUploads.push_back({textureID, totalDataSize, faceDataSize, size, format, mipCount, uploadFlags});
    }
    void UploadTexture3D(int textureID, const std::uint8_t*, int dataSize, int width, int height, int depth,
                         int format, int mipCount, int uploadFlags) override
    {
        volumeUploads.push_back({textureID, dataSize, width, height, depth, format, mipCount, uploadFlags});
    }
    void DeleteTexture(int textureID) override { deleted.push_back(textureID); }
};

// Texture classes registered, the recording device installed, the
// capabilities restored after each test.
class TextureFixture : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The texture classes alone (their bases register with them): the
        // stand-in classes hold stand-ins of their own under the same IDs.
        InitializeObjectRegistry();
        m_SavedCaps = GetGraphicsCaps();
        RegisterTextureClassCallbacks();
        Object::RegisterAllClasses();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The objects go before the device is unset, so a device call made while a texture is
        // destroyed still has a device to reach.
        DeleteAllLiveObjects();
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        // The mode is static state that outlives the fixture, so mode 1 is forced back for the
        // next test.
        Texture::SetAnisotropicFilteringMode(1, true);
        ObjectModelFixture::TearDown();
    }
    Texture2D* NewTexture(int width, int height, TextureFormat format, bool mips = false)
    {
        Texture2D* texture = NewObject<Texture2D>();
        // A gtest ASSERT returns without a value and cannot be used in a function that returns a
        // pointer. A failed init is therefore reported, but the texture is still returned.
        EXPECT_TRUE(texture->InitTextureData(width, height, format, mips ? kTextureInitMipMap : 0, 1, 0));
        return texture;
    }

    TextureRecordingDevice device;

private:
    GraphicsCapabilities m_SavedCaps;
};
