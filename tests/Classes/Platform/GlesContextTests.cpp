/*
 * Checks how GL contexts are created, made current, shared and used to present a renderbuffer
 * through a view's layer. Contexts come from the display platform, and the current one is static
 * state that outlasts a single test, so the fixture clears it. Expected results for driver
 * versions depend on whether the run is held to OpenGL ES 2.
 */
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/GLView.h"
#include "Classes/Platform/GlesContext.h"
#include "tests/Classes/support/GlTestDrawing.h"
#include "tests/Classes/support/ShellTestFixture.h"

#include <gtest/gtest.h>

namespace
{
class GlesContextTest : public ShellTest
{
protected:
    void TearDown() override
    {
        // Release the context before the base fixture tears down, so that the next test starts
        // with none current, even when an assertion ended this one early.
        GlesContext::setCurrentContext(nullptr);
        ShellTest::TearDown();
    }
};
} // namespace

TEST_F(GlesContextTest, CreateContext_ForApi2_KeepsTheRequestedApiWhateverTheDriverGives)
{
    std::unique_ptr<GlesContext> context = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->API(), kGlesRenderingAPI2);
    // Mesa answers a request for OpenGL ES 2 with 3.2 unless told to keep to 2.0.
    EXPECT_EQ(context->driverVersionMajor(), RunsWithEs2Override() ? 2 : 3);
    // Creating a context does not make it current; that takes a separate call.
    EXPECT_EQ(GlesContext::currentContext(), nullptr);
}

TEST_F(GlesContextTest, CreateContext_ForApi3_IsRefusedOnlyByAnEs2Driver)
{
    std::unique_ptr<GlesContext> context = GetDisplayPlatform().createContext(kGlesRenderingAPI3, nullptr);
    // A refused request shows up as a null pointer, so callers must test the result before using
    // it.
    if (RunsWithEs2Override())
    {
        EXPECT_FALSE(context);
        return;
    }
    ASSERT_TRUE(context);
    EXPECT_EQ(context->API(), kGlesRenderingAPI3);
}

TEST_F(GlesContextTest, SetCurrentContext_SwitchesAndReleases_AndCreationLeavesTheCurrentOneAlone)
{
    std::unique_ptr<GlesContext> first = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
    ASSERT_TRUE(first);
    ASSERT_TRUE(GlesContext::setCurrentContext(first.get()));
    // Passing the first context puts the second in its sharegroup, while the first stays current.
    std::unique_ptr<GlesContext> second = GetDisplayPlatform().createContext(kGlesRenderingAPI2, first.get());
    ASSERT_TRUE(second);
    EXPECT_EQ(GlesContext::currentContext(), first.get());
    EXPECT_EQ(second->sharegroup(), first->sharegroup());

    ASSERT_TRUE(GlesContext::setCurrentContext(second.get()));
    EXPECT_EQ(GlesContext::currentContext(), second.get());
    // Destroying the context that is current also clears the current pointer, so it is not left
    // dangling.
    second.reset();
    EXPECT_EQ(GlesContext::currentContext(), nullptr);
}

TEST_F(GlesContextTest, SharedContext_SeesTheOthersRenderbuffers)
{
    std::unique_ptr<GlesContext> first = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
    ASSERT_TRUE(first);
    std::unique_ptr<GlesContext> shared = GetDisplayPlatform().createContext(kGlesRenderingAPI2, first.get());
    std::unique_ptr<GlesContext> separate = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
    GlesContext::setCurrentContext(first.get());
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    // A generated name becomes a renderbuffer object when it is first bound. Without this bind
    // glIsRenderbuffer would return false in the shared context too.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 4, 4);
    // Complete the creation commands before another context looks for the object.
    glFinish();
    GlesContext::setCurrentContext(shared.get());
    EXPECT_EQ(glIsRenderbuffer(renderbuffer), GL_TRUE);
    // This context was created with no share partner, so the same number names nothing here.
    GlesContext::setCurrentContext(separate.get());
    EXPECT_EQ(glIsRenderbuffer(renderbuffer), GL_FALSE);
}

TEST_F(GlesContextTest, RenderbufferStorageFromDrawable_TakesTheLayersPixelSizeAndFormat_AndPresents)
{
    std::unique_ptr<GlesContext> context = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
    ASSERT_TRUE(context);
    GlesContext::setCurrentContext(context.get());
    GLView view(MakeViewRect(0, 0, 10, 5));
    // The view is 10 by 5 points, so a scale of 2 gives the 20 by 10 pixels expected of the
    // storage below.
    view.setContentScaleFactor(2.0f);
    GlesLayer* layer = view.layer();
    // Set the format before the storage is allocated, since the allocation takes it from the
    // layer.
    layer->colorFormat = kDrawableColorFormatRGB565;

    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // The renderbuffer is bound but has no drawable storage yet, so presenting reports failure.
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
    ASSERT_TRUE(context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, layer));
    EXPECT_EQ(RenderbufferParameter(renderbuffer, GL_RENDERBUFFER_WIDTH), 20);
    EXPECT_EQ(RenderbufferParameter(renderbuffer, GL_RENDERBUFFER_HEIGHT), 10);
    EXPECT_EQ(RenderbufferParameter(renderbuffer, GL_RENDERBUFFER_INTERNAL_FORMAT), GL_RGB565);

    EXPECT_TRUE(context->presentRenderbuffer(GL_RENDERBUFFER));
    // The count is 1, so the failed attempt above was not counted as a frame.
    EXPECT_EQ(layer->presentedFrameCount(), 1u);

    // Without its storage the renderbuffer can no longer be presented.
    ASSERT_TRUE(context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr));
    // Passing a null layer detaches the storage and leaves the renderbuffer with zero width,
    // though its name stays valid until it is deleted.
    EXPECT_EQ(RenderbufferParameter(renderbuffer, GL_RENDERBUFFER_WIDTH), 0);
    EXPECT_FALSE(context->presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(layer->presentedFrameCount(), 1u);
    glDeleteRenderbuffers(1, &renderbuffer);
}
