/*
 * Checks the texture that the screen manager makes on demand, and the size data that can be set on
 * it, against a test graphics device. The fixture installs the device and the texture factory
 * before a test and takes them down in the opposite order.
 */
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/graphics/textures/LowerResBlitTexture.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace
{
class LowerResBlitTextureTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        SetGfxDevice(&m_Device);
        InstallLowerResBlitTextureFactory();
    }
    void TearDown() override
    {
        // The objects are deleted while the device is still set, so textures never outlive it.
        SetLowerResBlitTextureFactory(nullptr);
        DeleteAllLiveObjects();
        SetGfxDevice(nullptr);
        ObjectModelFixture::TearDown();
    }

private:
    TestGfxDevice m_Device;
};

TEST_F(LowerResBlitTextureTest, IsMadeOnceOnFirstUse_AHiddenTextureWithAnInstanceID)
{
    ScreenManager screen;
    LowerResBlitTexture* texture = screen.GetLowerResBlitTexture();
    ASSERT_NE(texture, nullptr);
    // A second request must return the same object, not another texture.
    EXPECT_EQ(screen.GetLowerResBlitTexture(), texture);
    EXPECT_NE(texture->GetInstanceID(), 0);
    EXPECT_EQ(Object::FindLoadedObject(texture->GetInstanceID()), texture);
    EXPECT_EQ(texture->GetHideFlags(), 13);
    EXPECT_EQ(texture->GetDimension(), 2);
    EXPECT_FALSE(texture->HasMipLevels());
    EXPECT_EQ(texture->GetMipLevelCount(), 1);
    EXPECT_NE(texture->GetTextureID(), 0);
}

TEST_F(LowerResBlitTextureTest, DataSize_SetsTheTexelSize)
{
    LowerResBlitTexture* texture = LowerResBlitTexture::Create();
    ASSERT_NE(texture, nullptr);
    texture->SetDataSize(320, 240);
    EXPECT_EQ(texture->GetSourceWidth(), 320);
    EXPECT_EQ(texture->GetSourceHeight(), 240);
    // The texel size is the reciprocal of the side, so 320 gives 0.003125.
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 320.0f);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 240.0f);
}
} // namespace
