#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "tests/Runtime/Audio/SyntheticCameras.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"
#include "tests/support/ObjectModelFixture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <optional>

namespace
{
SyntheticCameras* s_Cameras = nullptr;

// A webcam texture on the device of the headless context, its frames from
// the synthetic cameras, read back through a framebuffer.
class VideoTextureGLESTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        m_SavedCaps = GetGraphicsCaps();
        m_Device.reset(GLESTestContext::CreateDevice());
        SetGfxDevice(m_Device.get());
        RegisterTextureClassCallbacks();
        Object::RegisterClassCallbacks(WebCamTexture::kClassID, &WebCamTexture::RegisterClass,
                                       &WebCamTexture::InitializeClass, nullptr, &WebCamTexture::CleanupClass);
        Object::RegisterAllClasses();
        s_Cameras = &m_Cameras;
        m_CaptureLink.emplace(CameraCaptureServices{[]() -> CameraCaptureSystem* { return s_Cameras; }});
    }
    void TearDown() override
    {
        if (m_Device)
        {
            DeleteAllLiveObjects();
            SetGfxDevice(nullptr);
            m_Device.reset();
            GetGraphicsCaps() = m_SavedCaps;
            m_CaptureLink.reset();
            s_Cameras = nullptr;
        }
        ObjectModelFixture::TearDown();
    }

    std::unique_ptr<GfxDevice> m_Device;
    GraphicsCapabilities m_SavedCaps;
    SyntheticCameras m_Cameras;
    std::optional<CameraCaptureLink> m_CaptureLink;
    AudioModule module;
};
} // namespace

// A camera frame taken by the frame's video update reads back from the GL
// texture bottom row first, its BGRA bytes as the colours they name, with the
// spare column repeating the edge where the texture is padded.
TEST_F(VideoTextureGLESTest, ASyntheticFrameReadsBackThroughGL)
{
    for (const int npot : {2, 0})
    {
        SCOPED_TRACE(npot);
        GetGraphicsCaps().npotTextureSupport = npot;
        m_Cameras.devices = {{"Cam", 1}};
        auto* camera = static_cast<WebCamTexture*>(
            Object::Produce(WebCamTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        camera->Play();
        ASSERT_TRUE(camera->IsCreated());
        m_Cameras.last->Send(3, 2);
        module.UpdateVideoTextures();
        ASSERT_EQ(GLenum(GL_NO_ERROR), glGetError());
        const int width = camera->GetTextureWidth();
        const int height = camera->GetTextureHeight();
        ASSERT_EQ(width, npot == 2 ? 3 : 4);
        const std::vector<uint8_t> read = ReadTexture2DLevel(camera->GetTextureID(), width, height, 0);
        ASSERT_EQ(read.size(), size_t(width) * size_t(height) * 4);
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < width; ++x)
            {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(row));
                const uint8_t* rgba = read.data() + (size_t(row) * size_t(width) + size_t(x)) * 4;
                // The camera's last row is the texture's first; column 3 repeats column 2.
                const int sourceX = x < 3 ? x : 2;
                const int sourceY = 1 - row;
                EXPECT_EQ(rgba[0], 0) << "red";
                EXPECT_EQ(rgba[1], sourceY) << "green";
                EXPECT_EQ(rgba[2], sourceX) << "blue";
                EXPECT_EQ(rgba[3], 255) << "alpha";
            }
        DestroyObjectByInstanceID(camera->GetInstanceID());
    }
}
