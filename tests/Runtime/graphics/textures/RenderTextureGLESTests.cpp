/*
 * Runs render textures against a real OpenGL ES context and judges them by the pixels read back,
 * the device's memory count and the GL error state. The fixture builds its own 8 x 8 framebuffer
 * and registers it as the back buffer, so SetActive(nullptr) has a screen to return to. Most tests
 * follow one path: activate a texture, clear it to a colour, switch targets and read a pixel. The
 * ES 2 and ES 3 backends have separate registration and destruction calls, and m_Es3 picks the
 * matching set in both SetUp and TearDown.
 */
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
constexpr int kBackSize = 8;
using Pixel = std::array<uint8_t, 4>;

// Render textures on the device of the test context (OpenGL ES 3 as the
// driver comes, or OpenGL ES 2 under the override), with an 8 x 8 platform
// back buffer registered as the shell does.
class RenderTextureGLESTest : public ObjectModelFixture
{
protected:
    // Without a context the skip returns before the device exists. TearDown still runs then and
    // recognises the case by the null m_Device.
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no OpenGL ES context";
        // Copied before the device is created, so TearDown can put back the global capabilities
        // whatever the device or a test changes in them.
        m_SavedCaps = GetGraphicsCaps();
        RenderTexture::ClassRegistrationStub();
        Object::RegisterAllClasses();
        m_Device.reset(GLESTestContext::CreateDevice());
        SetGfxDevice(m_Device.get());
        m_Es3 = GLESTestContext::API() == 3;

        glGenRenderbuffers(2, m_BackRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        // Core ES 2 has no RGBA8 renderbuffers, so RGBA4 is used there. The tests clear to channel
        // values of 0 or 1, which four bits hold exactly, so a read still gives 0 or 255.
        glRenderbufferStorage(GL_RENDERBUFFER, m_Es3 ? GL_RGBA8 : GL_RGBA4, kBackSize, kBackSize);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kBackSize, kBackSize);
        glGenFramebuffers(1, &m_BackFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_BackRenderbuffers[1]);
        // The surfaces wrap the renderbuffers made above. The colour and depth surfaces are then
        // tied to the framebuffer that has both attached, and finally made the back buffer.
        if (m_Es3)
        {
            m_BackColor = CreateBackBufferColorSurfaceGLES3(nullptr, 0, m_BackRenderbuffers[0], kBackSize, kBackSize,
                                                            true, 1, true);
            m_BackDepth = CreateBackBufferDepthSurfaceGLES3(nullptr, 0, m_BackRenderbuffers[1], kBackSize, kBackSize,
                                                            true, 1, true);
            RegisterFramebufferGLES3(m_BackColor, m_BackDepth, m_BackFramebuffer);
            SetBackBufferSurfacesGLES3(m_BackColor, m_BackDepth);
        }
        else
        {
            m_BackColor = CreateBackBufferColorSurfaceGLES2(nullptr, 0, m_BackRenderbuffers[0], kBackSize, kBackSize,
                                                            true, 1, true);
            m_BackDepth = CreateBackBufferDepthSurfaceGLES2(nullptr, 0, m_BackRenderbuffers[1], kBackSize, kBackSize,
                                                            true, 1, true);
            RegisterFramebufferGLES2(m_BackColor, m_BackDepth, m_BackFramebuffer);
            SetBackBufferSurfacesGLES2(m_BackColor, m_BackDepth);
        }
        device().SetViewport(0, 0, kBackSize, kBackSize);
    }

    void TearDown() override
    {
        // After a skip no GL call may be made, but the base fixture was set up and still has to be
        // torn down.
        if (m_Device)
        {
            // The textures go first, while the device and the context can still release their
            // surfaces.
            DeleteAllLiveObjects();
            if (m_Es3)
            {
                DestroyBackBufferSurfaceGLES3(m_BackColor);
                DestroyBackBufferSurfaceGLES3(m_BackDepth);
            }
            else
            {
                DestroyBackBufferSurfaceGLES2(m_BackColor);
                DestroyBackBufferSurfaceGLES2(m_BackDepth);
                ForgetFramebuffersGLES2();
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_BackFramebuffer);
            glDeleteRenderbuffers(2, m_BackRenderbuffers);
            // The global pointer is cleared before the device is destroyed, so it never refers to
            // a dead one.
            SetGfxDevice(nullptr);
            m_Device.reset();
            GetGraphicsCaps() = m_SavedCaps;
            // glGetError may hold several flags and returns one per call. Draining them keeps an
            // error of this test out of the GL_NO_ERROR checks of the next.
            while (glGetError() != GL_NO_ERROR)
            {
            }
        }
        ObjectModelFixture::TearDown();
    }

    GfxDevice& device() { return *m_Device; }

    // Clears colour, depth and stencil of the current target; alpha is 1, hence the 255 at the end
    // of the expected pixels.
    void ClearTo(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        device().Clear(kGfxClearAll, color, 1.0f, 0);
    }
    // Reads from whichever target is active. A failed readback is reported but does not stop the
    // test, and the pixel then starts out as zeros.
    Pixel ReadPixel(int x, int y)
    {
        Pixel rgba{};
        ImageRef image(1, 1, 4, RGBA32, rgba.data());
        EXPECT_TRUE(device().ReadbackImage(image, x, y, 1, 1, 0, 0));
        return rgba;
    }
    // The size and depth format are set before AwakeAfterLoad. The texture belongs to the object
    // system, so TearDown deletes it if the test does not.
    RenderTexture* NewTexture(int width, int height)
    {
        RenderTexture* texture = NewObject<RenderTexture>();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetDepthFormat(kDepthFormat16);
        texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return texture;
    }

    LogCapture log;
    bool m_Es3 = false;

private:
    std::unique_ptr<GfxDevice> m_Device;
    GraphicsCapabilities m_SavedCaps;
    GLuint m_BackRenderbuffers[2] = {0, 0};
    GLuint m_BackFramebuffer = 0;
    RenderSurfaceHandle m_BackColor = nullptr;
    RenderSurfaceHandle m_BackDepth = nullptr;
};

TEST_F(RenderTextureGLESTest, DrawsIntoTheTextureAndKeepsItsContentsAcrossTheScreen)
{
    RenderTexture* texture = NewTexture(16, 16);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ClearTo(1.0f, 0.0f, 0.0f);
    // (15, 15) lies outside the 8 x 8 back buffer, so the pixel can only come from the texture.
    EXPECT_EQ(ReadPixel(15, 15), (Pixel{255, 0, 0, 255}));

    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    ClearTo(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ReadPixel(3, 3), (Pixel{0, 0, 255, 255}));

    EXPECT_TRUE(RenderTexture::SetActive(texture));
    // The result tells whether the target was switched: activating the texture that is already
    // active gives false, which is no failure.
    EXPECT_FALSE(RenderTexture::SetActive(texture));
    // Still red, so the blue clear of the screen did not reach the texture.
    EXPECT_EQ(ReadPixel(7, 7), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(RenderTextureGLESTest, AfterAReleaseOfEverything_TheTextureIsMadeAgainAndDrawsAgain)
{
    RenderTexture* texture = NewTexture(8, 8);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ClearTo(0.0f, 1.0f, 0.0f);
    const int64_t bytes = device().GetFrameStats().renderTextureBytes;
    // 8 x 8 pixels with 4 bytes of colour and 2 bytes of 16-bit depth make 384 bytes.
    EXPECT_EQ(bytes, 8 * 8 * (4 + 2));

    // The surfaces are released while the texture is still the active target. Its object survives,
    // and the next SetActive has to return true and make new surfaces instead of treating it as
    // already active.
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(device().GetFrameStats().renderTextureBytes, 0);

    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ClearTo(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(ReadPixel(4, 4), (Pixel{255, 255, 0, 255}));
    RenderTexture::SetActive(nullptr);
    DeleteObjectImmediate(texture);
    // The count returns to zero only if the colour and the depth surface made the second time are
    // both given back.
    EXPECT_EQ(device().GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureGLESTest, PooledTextures_AreReusedWithoutNewSurfaces)
{
    RenderTextureTempPool pool;
    RenderTexture* first =
        pool.GetTempBuffer(8, 8, kDepthFormat16, kRTFormatARGB32, kTempBufferDiscard, kRTReadWriteLinear, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(first));
    ClearTo(0.0f, 1.0f, 1.0f);
    // The handle is kept to show that reuse hands back the same surface and not just the same
    // object.
    const RenderSurfaceHandle surface = first->GetColorSurfaceHandle();
    RenderTexture::SetActive(nullptr);
    pool.ReleaseTempBuffer(first);
    // One collection with an age of 15 must leave a texture that was released just now.
    pool.GarbageCollect(15);

    RenderTexture* again =
        pool.GetTempBuffer(8, 8, kDepthFormat16, kRTFormatARGB32, kTempBufferDiscard, kRTReadWriteLinear, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetColorSurfaceHandle(), surface);
    ASSERT_TRUE(RenderTexture::SetActive(again));
    ClearTo(1.0f, 0.0f, 1.0f);
    EXPECT_EQ(ReadPixel(2, 2), (Pixel{255, 0, 255, 255}));
    RenderTexture::SetActive(nullptr);
    // Destroys the pooled texture while the device is still there to free its surfaces.
    pool.ReleaseAll();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace

namespace
{
TEST_F(RenderTextureGLESTest, MultiSampled_IsResolvedIntoItsTextureWhenTheScreenBecomesTheTarget)
{
    // With automatic resolve there is no separate resolve step to observe, so such devices are
    // skipped as well.
    if (!GetGraphicsCaps().hasMultiSample || GetGraphicsCaps().hasMultiSampleAutoResolve)
        GTEST_SKIP() << "needs multi-sampled renderbuffers that resolve into a texture";
    RenderTexture* texture = NewTexture(8, 8);
    // Set before the first activation, after which the second, single-sampled surface must exist.
    texture->SetAntiAliasing(4);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ASSERT_NE(texture->GetResolvedColorSurfaceHandle(), nullptr);
    ClearTo(0.0f, 1.0f, 0.0f);
    // Leaving the texture is what triggers the resolve; nothing else in the test asks for it.
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));

    // The single-sampled texture now holds what was drawn.
    RenderSurfaceHandle resolved = texture->GetResolvedColorSurfaceHandle();
    // Makes the resolved surface itself the colour target, without depth, so the read below sees
    // the copy and not the multi-sampled original.
    RenderTexture::SetActiveTargets(1, &resolved, nullptr, nullptr, 0, -1, 0);
    EXPECT_EQ(ReadPixel(5, 5), (Pixel{0, 255, 0, 255}));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(log.Messages().empty());
}
} // namespace
