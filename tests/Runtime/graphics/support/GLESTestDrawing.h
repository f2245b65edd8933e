#pragma once

#include <cstdint>
#include <vector>

class GfxDevice;

// What tests that draw or read back through the headless context share.

// A quad over the whole viewport from client memory: positions -1 to 1 in
// attribute 0, texture coordinates 0 to 1 in attribute 3 (the first texture
// coordinate set), drawn with whatever pass the caller applied. False, with a
// test failure, when GL reported an error.
bool DrawViewportQuad(GfxDevice& device);

// The RGBA bytes of one level of the 2D texture the device uploaded under
// textureID, read through a framebuffer of its own; empty when the level
// cannot be attached.
std::vector<std::uint8_t> ReadTexture2DLevel(int textureID, int width, int height, int level);

// A framebuffer of one colour renderbuffer (RGBA8 on OpenGL ES 3, RGBA4 on
// OpenGL ES 2) and, when asked, a 16-bit depth renderbuffer; bound from its
// making until it goes, when the default framebuffer is bound again.
class GLESTestTarget
{
public:
    GLESTestTarget(int width, int height, bool withDepth = false);
    ~GLESTestTarget();
    GLESTestTarget(const GLESTestTarget&) = delete;
    GLESTestTarget& operator=(const GLESTestTarget&) = delete;

    bool IsComplete() const;

private:
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
};
