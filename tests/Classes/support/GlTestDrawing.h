#pragma once

#include <GLES3/gl3.h>

#include <array>

// Small GL drawing and inspection for tests; GLSL ES 1.00, so it runs on
// OpenGL ES 2 and 3 contexts alike. Each object belongs to the context that
// was current when it was made.

using Rgba = std::array<int, 4>;

// The pixel at (x, y) of the framebuffer, read as 8-bit RGBA.
Rgba ReadPixel(GLuint framebuffer, int x, int y);
GLint RenderbufferParameter(GLuint renderbuffer, GLenum parameter);
// The GL name attached at the framebuffer's attachment point (0 for none).
GLint AttachmentName(GLuint framebuffer, GLenum attachment);
GLenum FramebufferStatus(GLuint framebuffer);
// Clears the framebuffer to a colour (components 0..1).
void ClearFramebuffer(GLuint framebuffer, float red, float green, float blue, float alpha);

// Draws shapes of one colour, or a texture over the whole viewport.
class TestDrawer
{
public:
    TestDrawer();
    ~TestDrawer();
    TestDrawer(const TestDrawer&) = delete;
    TestDrawer& operator=(const TestDrawer&) = delete;

    bool ok() const { return m_SolidProgram != 0 && m_TextureProgram != 0; }
    // A triangle with corners in normalized device coordinates.
    void drawTriangle(const std::array<float, 6>& corners, float red, float green, float blue);
    void drawTexture(GLuint texture);

private:
    GLuint m_SolidProgram = 0;
    GLuint m_TextureProgram = 0;
};
