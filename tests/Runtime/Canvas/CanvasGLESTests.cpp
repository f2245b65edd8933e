#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Canvas/CanvasTestSupport.h"
#include "tests/Runtime/GUIElements/GUIGLESSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tools/sampledata/shaders/CanvasShaders.h"
#include "tools/sampledata/shaders/UIKitShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr int kCanvasTargetSize = 256;

// Overlay canvases drawn by the canvas manager's overlay hook on the real
// device of the context, into a 256 x 256 target that is the whole screen.
class CanvasGLESTest : public CanvasFixture
{
protected:
    void SetUp() override
    {
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        CanvasFixture::SetUp();
        screen.width = screen.height = kCanvasTargetSize;
        GetRenderManager().SetWindowRect(Rectf(0, 0, kCanvasTargetSize, kCanvasTargetSize));
        ASSERT_TRUE(m_Target.Create(kCanvasTargetSize, kCanvasTargetSize));
        m_Device->SetViewport(0, 0, kCanvasTargetSize, kCanvasTargetSize);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        CanvasFixture::TearDown();
        m_Device.reset();
        ForgetGLExtensionString();
        m_Target.Destroy();
    }
    GfxDevice& TestDevice() override { return *m_Device; }

    Texture2D* NewWhiteTexture()
    {
        Texture2D* texture = world.New<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(4, 4, RGBA32, 0, 1, 0));
        std::memset(texture->GetRawImageData(), 255, 4 * 4 * 4);
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->GetRawImageData());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        m_Device->InvalidateState();
        return texture;
    }
    Material* TransparentColoredMaterial()
    {
        for (const UIKitShader& shader : UIKitShaders())
            if (shader.name == kUIKitTransparentShaderName)
                return NewMaterial(shader.text);
        ADD_FAILURE() << "no " << kUIKitTransparentShaderName;
        return nullptr;
    }
    UIRenderer* NewTexturedQuad(const char* name, Canvas& canvas, const Rectf& rect, ColorRGBA32 color)
    {
        UIRenderer* quad = NewQuad(name, canvas.GetGameObject(), rect, m_Material, color);
        quad->SetMaterial(m_Material, m_White);
        return quad;
    }

    static void ExpectPixel(int x, int y, const GUIGLESTarget::Pixel& expected)
    {
        const int tolerance = GLESTestContext::API() == 3 ? 2 : 9;
        const GUIGLESTarget::Pixel pixel = GUIGLESTarget::ReadPixel(x, y);
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], expected[c], tolerance)
                << "pixel " << x << ", " << y << ": " << pixel[0] << " " << pixel[1] << " " << pixel[2];
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GUIGLESTarget m_Target;
    Material* m_Material = nullptr;
    Texture2D* m_White = nullptr;
};

// Two root canvases overlap in the middle: the one at z 5 draws first, so the
// one at z 1 covers it there. A canvas nested in the first at half alpha
// draws its quad at half strength where its parent's batches put it. The
// quads are in canvas space, whose origin the fit to the screen puts at the
// screen's centre.
TEST_F(CanvasGLESTest, OverlayCanvases_DrawFarthestFirst_WithNestedAlpha)
{
    m_Material = TransparentColoredMaterial();
    m_White = NewWhiteTexture();
    Canvas* far = NewCanvas("Far", nullptr, Canvas::kScreenOverlay, 5.0f);
    Canvas* near = NewCanvas("Near", nullptr, Canvas::kScreenOverlay, 1.0f);
    NewTexturedQuad("Red", *far, Rectf(-96, -64, 128, 128), ColorRGBA32(255, 0, 0, 255));
    NewTexturedQuad("Green", *near, Rectf(-32, -64, 128, 128), ColorRGBA32(0, 255, 0, 255));
    Canvas* nested = NewCanvas("Nested", far->GetGameObject(), Canvas::kScreenOverlay);
    nested->SetAlpha(0.5f);
    NewTexturedQuad("Blue", *nested, Rectf(-16, 80, 32, 32), ColorRGBA32(0, 0, 255, 255));

    CanvasManager::LayoutUpdate();
    glClear(GL_COLOR_BUFFER_BIT);
    CanvasManager::OverlayRender();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ExpectPixel(64, 128, {255, 0, 0});
    ExpectPixel(33, 65, {255, 0, 0});
    ExpectPixel(128, 128, {0, 255, 0});
    ExpectPixel(200, 100, {0, 255, 0});
    ExpectPixel(128, 224, {0, 0, 128});
    ExpectPixel(16, 16, {0, 0, 0});
    ExpectPixel(240, 128, {0, 0, 0});
    ExpectPixel(128, 248, {0, 0, 0});

    // An alpha of 0 at the root hides it and what nests in it.
    far->SetAlpha(0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    CanvasManager::OverlayRender();
    ExpectPixel(64, 128, {0, 0, 0});
    ExpectPixel(128, 224, {0, 0, 0});
    ExpectPixel(128, 128, {0, 255, 0});
}
// A mask's quad raises the stencil where it draws (through its material's
// mask copy) and lowers it again after its descendants without writing
// colour; a descendant drawn with a material that tests for the raised value
// shows only inside the mask, and a quad drawn after the mask closed is not
// clipped. The target gets a stencil buffer of its own.
TEST_F(CanvasGLESTest, AMask_ClipsItsDescendantsToItsQuad_AndClosesAfterThem)
{
    GLuint stencil = 0;
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, kCanvasTargetSize, kCanvasTargetSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        glDeleteRenderbuffers(1, &stencil);
        GTEST_SKIP() << "no stencil attachment on this context";
    }
    m_Material = NewMaterial(CanvasShaderText());
    ASSERT_NE(m_Material, nullptr);
    Material* masked = NewMaterial(CanvasShaderText());
    masked->SetFloat(Prismal::FastPropertyName("_Stencil").index, 1.0f);
    masked->SetFloat(Prismal::FastPropertyName("_StencilComp").index, 3.0f);
    m_White = NewWhiteTexture();
    Canvas* canvas = NewCanvas("Masks", nullptr, Canvas::kScreenOverlay);
    UIRenderer* mask = NewTexturedQuad("Mask", *canvas, Rectf(-64, -64, 64, 64), ColorRGBA32(255, 0, 0, 255));
    mask->SetMask(true);
    UIRenderer* child = NewQuad("Child", mask->GetGameObject(), Rectf(-32, -32, 96, 96), masked,
                                ColorRGBA32(0, 255, 0, 255));
    child->SetMaterial(masked, m_White);
    // After the mask in the canvas's order, and over the child's corner.
    NewTexturedQuad("After", *canvas, Rectf(48, 48, 32, 32), ColorRGBA32(0, 0, 255, 255));

    CanvasManager::LayoutUpdate();
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    CanvasManager::OverlayRender();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ExpectPixel(72, 72, {255, 0, 0});    // the mask where the child is not
    ExpectPixel(120, 120, {0, 255, 0});  // the child over the mask
    ExpectPixel(150, 150, {0, 0, 0});    // the child beside the mask: clipped
    ExpectPixel(190, 190, {0, 0, 255});  // the quad after the mask
    ExpectPixel(40, 40, {0, 0, 0});

    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &stencil);
}
} // namespace
