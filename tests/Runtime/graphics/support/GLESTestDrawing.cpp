/*
 * Draws and reads back through raw OpenGL ES calls for the tests: a quad over the viewport, one
 * texture level copied out through a temporary framebuffer, and an offscreen target that lives as
 * long as its object. All of it works on GL's shared binding state. The quad lands in whichever
 * framebuffer is bound, and reading a level ends with the default framebuffer bound, so a target
 * made earlier has to be bound again before more is drawn into it.
 */
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"

#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

bool DrawViewportQuad(GfxDevice& device)
{
    const GLfloat positions[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
    const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
    constexpr GLuint kVertexAttribute = 0;
    constexpr GLuint kTexCoord0Attribute = 3;
    // With no array buffer bound, glVertexAttribPointer takes its last argument as an address in
    // client memory; with one bound it would be read as an offset into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kVertexAttribute);
    glVertexAttribPointer(kVertexAttribute, 4, GL_FLOAT, GL_FALSE, 0, positions);
    glEnableVertexAttribArray(kTexCoord0Attribute);
    glVertexAttribPointer(kTexCoord0Attribute, 2, GL_FLOAT, GL_FALSE, 0, uvs);
    device.BeforeDrawCall(false);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(kVertexAttribute);
    glDisableVertexAttribArray(kTexCoord0Attribute);
    // GL keeps an error until it is asked for, so one raised before this function and not yet
    // fetched is reported here too.
    const GLenum error = glGetError();
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
    return error == GL_NO_ERROR;
}

std::vector<std::uint8_t> ReadTexture2DLevel(int textureID, int width, int height, int level)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<GLuint>(FindRegisteredNativeTexture(textureID)), level);
    std::vector<std::uint8_t> pixels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // Rows follow each other without padding, matching the size of width * height * 4. The
        // setting stays in force after the return.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

GLESTestTarget::GLESTestTarget(int width, int height, bool withDepth)
{
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    if (withDepth)
    {
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
}

GLESTestTarget::~GLESTestTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_Color);
    if (m_Depth != 0)
        glDeleteRenderbuffers(1, &m_Depth);
}

bool GLESTestTarget::IsComplete() const
{
    // GL answers for the framebuffer bound at the time of the call, so ask while this target is
    // still bound.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
