#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Mesa's own decoding of compressed textures, as an oracle for the engine's CPU
// decoders: the texture is uploaded to a surfaceless OpenGL ES 3 context, drawn
// texel for texel into an RGBA8 framebuffer and read back. One per process, on
// the thread that made it.
class MesaTextureDecoder
{
public:
    // Null when no OpenGL ES 3 context can be made on this machine.
    static std::unique_ptr<MesaTextureDecoder> Create();
    ~MesaTextureDecoder();
    MesaTextureDecoder(const MesaTextureDecoder&) = delete;
    MesaTextureDecoder& operator=(const MesaTextureDecoder&) = delete;

    // Uploads one level of the GL compressed format (sizes multiples of 4) and
    // returns its pixels as RGBA bytes, row 0 first; empty when GL refused it.
    std::vector<std::uint8_t> Decode(unsigned glFormat, int width, int height, const std::vector<std::uint8_t>& data);
    // The upload alone, for timing; false when GL refused it.
    bool Upload(unsigned glFormat, int width, int height, const std::vector<std::uint8_t>& data);

private:
    struct State;
    explicit MesaTextureDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

// GL names of the ETC2 formats.
constexpr unsigned kGLCompressedRGB8ETC2 = 0x9274;
constexpr unsigned kGLCompressedRGB8PunchthroughAlpha1ETC2 = 0x9276;
constexpr unsigned kGLCompressedRGBA8ETC2EAC = 0x9278;
