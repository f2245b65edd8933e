#pragma once

#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>

#include <array>

// What the GUI pixel tests on the OpenGL ES contexts share: a colour target to
// draw into and read back.

// A framebuffer with one colour renderbuffer, bound while it lives; 8 bits a
// channel on OpenGL ES 3, 4 on OpenGL ES 2.
class GUIGLESTarget
{
public:
    using Pixel = std::array<int, 3>;

    // Binds it and clears it to opaque black; false when it is incomplete.
    bool Create(int width, int height)
    {
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return false;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    void Destroy()
    {
        if (m_Framebuffer == 0)
            return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
        m_Framebuffer = m_Renderbuffer = 0;
    }

    // The colour at a column and a row counted from the bottom, as GL counts.
    static Pixel ReadPixel(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

private:
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};
