/*
 * Draws two copies of one quad in a single dynamic batch and checks that each lands in its own
 * place with its own colour. The shader passes positions straight through, so the second sprite
 * can move only if batching applies its matrix to the vertices. Colours likewise reach the shader
 * as a vertex attribute, and not as state that would split the batch.
 */
#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "tests/Runtime/graphics/support/GLESDeviceProgramTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Positions as given, colours from the vertices.
const std::string kSpriteBatchColorProgram = "varying vec4 spriteColor;\n"
                                             "#ifdef VERTEX\n"
                                             "attribute vec4 _glesVertex;\n"
                                             "attribute vec4 _glesColor;\n"
                                             "void main() { gl_Position = _glesVertex; spriteColor = _glesColor; }\n"
                                             "#endif\n"
                                             "#ifdef FRAGMENT\n"
                                             "void main() { gl_FragColor = spriteColor; }\n"
                                             "#endif\n";

// A sprite covering one quarter of clip space, from (-1, -1) to (0, 0).
SpriteRenderData QuarterSprite()
{
    // Five floats per vertex: position x, y, z, then u, v. The bytes are copied as they are, 80 in
    // total, so this order must match the layout that sprite batching reads.
    const float records[4][5] = {{-1, -1, 0, 0, 0}, {0, -1, 0, 1, 0}, {0, 0, 0, 1, 1}, {-1, 0, 0, 0, 1}};
    SpriteRenderData sprite;
    sprite.vertices.resize(sizeof(records));
    std::memcpy(sprite.vertices.data(), records, sizeof(records));
    // Two clockwise triangles sharing the diagonal from corner 0 to corner 2.
    sprite.indices = {0, 2, 1, 0, 3, 2};
    return sprite;
}

// Copies the bytes in memory order, so red comes first in memory on any byte order. Alpha is fixed
// at 255.
uint32_t ColorWord(uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t bytes[4] = {r, g, b, 255};
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}
} // namespace

class SpriteBatchingGLESTest : public GLESDeviceProgramTest
{
protected:
    SpriteBatchingGLESTest() : GLESDeviceProgramTest("Test/SpriteBatch") {}
};

TEST_F(SpriteBatchingGLESTest, TwoSpritesOfOneBatchDrawInTheirPlacesAndColours)
{
    MakeTarget();
    UseProgramWithSheet(kSpriteBatchColorProgram, nullptr);
    // Clears errors left by the setup, so the check after the batch covers the batch alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    const SpriteRenderData sprite = QuarterSprite();
    Matrix4x4f identity;
    identity.SetIdentity();
    Matrix4x4f upRight = identity;
    // Elements 12 and 13 are the x and y translation. Adding 1 to both moves the quad from (-1,
    // -1)..(0, 0) to (0, 0)..(1, 1).
    upRight[12] = 1.0f;
    upRight[13] = 1.0f;

    // Room for exactly two sprites: 2 x 4 vertices and 2 x 6 indices.
    ASSERT_TRUE(device().BeginDynamicBatching(channels, 0x0D, 8, 12, kPrimitiveTriangles));
    // The return value is the number of sprites in the batch so far, hence 1 and then 2.
    EXPECT_EQ(device().DynamicBatchSprite(identity, sprite, 4, sprite.indices.data(), 6, ColorWord(255, 0, 0)), 1);
    EXPECT_EQ(device().DynamicBatchSprite(upRight, sprite, 4, sprite.indices.data(), 6, ColorWord(0, 255, 0)), 2);
    device().EndDynamicBatching(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(PixelAt(1, 1), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(6, 6), (std::vector<int>{0, 255, 0, 255}));
    // The other two quarters stay black, which shows that the second sprite moved along both axes
    // and that neither quad was stretched.
    EXPECT_EQ(PixelAt(6, 1), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(1, 6), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(device().GetFrameStats().batchedMeshes, 2);
}
