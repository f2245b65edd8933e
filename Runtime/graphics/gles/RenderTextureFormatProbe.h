#pragma once

#include <GLES3/gl3.h>

// A scratch framebuffer for asking the driver which colour formats it can
// render to: one framebuffer, one 8 x 8 16-bit depth renderbuffer and one
// texture, reused by every probe. Made and bound on construction; the
// framebuffer and renderbuffer bound before are bound again and the scratch
// objects deleted on destruction. Main thread, with the context current.
class FormatProbeFramebuffer
{
public:
    FormatProbeFramebuffer();
    ~FormatProbeFramebuffer();
    FormatProbeFramebuffer(const FormatProbeFramebuffer&) = delete;
    FormatProbeFramebuffer& operator=(const FormatProbeFramebuffer&) = delete;

    // Whether an 8 x 8 level 0 of the format makes the framebuffer complete.
    bool Probe(GLint internalFormat, GLenum format, GLenum type);

private:
    GLint m_PreviousFramebuffer = 0;
    GLint m_PreviousRenderbuffer = 0;
    GLuint m_Framebuffer = 0;
    GLuint m_Depth = 0;
    GLuint m_Texture = 0;
};
