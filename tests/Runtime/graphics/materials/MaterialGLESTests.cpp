/*
 * Draws materials through the context's GL device and judges them by the pixels read back. The
 * first test writes a shader, texture and material to an asset file, deletes them, loads the
 * material again and draws it. The second draws two materials of one shader whose blend factors
 * come from their own properties. In both, SetPass makes the material current, a full-target draw
 * follows, and ReadPixel compares the result with colours worked out by hand.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/Runtime/graphics/materials/MaterialGLESFixture.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace
{
// A tinted, textured shader in the shader language, its one program in the
// dialect of the context's API.
std::string TexturedShaderText()
{
    // The prefix names the dialect for the subprogram text: "!!GLES3" when the context's API is 3,
    // "!!GLES" otherwise. The body is the same for both.
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "varying mediump vec2 uv;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "void main() { uv = _glesMultiTexCoord0.xy; gl_Position = _glesVertex; }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp vec4 _Color;\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color; }\n"
                                "#endif\n";
    // The program text is spliced between the quotes of the SubProgram, so it must not contain a
    // double quote itself. ZTest Always and Cull Off keep depth and winding from hiding the quad.
    return R"(Shader "Test/Textured" {
        Properties { _Color ("Tint", Color) = (1, 1, 1, 1) _MainTex ("Base", 2D) = "white" {} }
        SubShader { Pass { ZTest Always Cull Off
            Program "vp" { SubProgram { ")" +
           program + R"(" } } } } })";
}

using Pixel = std::array<int, 3>;

// Materials drawn on the real device of the context into a small target.
class MaterialGLESTest : public MaterialGLESFixture
{
protected:
    // On a 4 x 4 target each texel of a 2 x 2 texture covers 2 x 2 pixels, so the four corner
    // pixels each fall well inside a different texel.
    MaterialGLESTest() : MaterialGLESFixture(4, 4) {}

    // Gives GL the texture's pixels under its device ID, sampled NEAREST.
    void SendPixelsToGL(Texture2D& texture)
    {
        // The texture carries a device ID, not a GL name; binding needs the name that
        // GetGLTextureName finds for it.
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture.GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.GetSourceWidth(), texture.GetSourceHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.GetRawImageData());
        // GL's default minifying filter reads mipmaps. With just level 0 supplied the texture
        // would be incomplete and sample as black, so a filter without mipmaps is needed. NEAREST
        // also keeps neighbouring texels from mixing, which the exact colour comparisons rely on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        // What the test did behind the device.
        Device().InvalidateState();
    }

    // A quad over the whole target with texture coordinates 0 to 1, drawn
    // with the material's first pass.
    void DrawQuad(Material& material)
    {
        // A black background means a pixel the quad missed reads as {0, 0, 0} instead of a colour
        // left by the previous draw.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // A failing ASSERT leaves just this helper; the calling test goes on to its pixel checks.
        ASSERT_NE(material.SetPass(0, 0), nullptr);
        ASSERT_TRUE(DrawViewportQuad(Device()));
    }

    // Coordinates count from the lower left corner, as glReadPixels does. Alpha is read but
    // dropped, so comparisons cover red, green and blue.
    static Pixel ReadPixel(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }
};

// Path IDs of the three objects within the asset file. The test finds the material again by its
// path ID.
constexpr SInt64 kShaderPathID = 1;
constexpr SInt64 kTexturePathID = 2;
constexpr SInt64 kMaterialPathID = 3;
} // namespace

TEST_F(MaterialGLESTest, MaterialFromAFile_DrawsItsTexturedMeshWithItsSavedTint)
{
    // The asset file: a shader from its text, a 2 x 2 texture and a material
    // using both with a magenta tint, written by the test writer.
    {
        Shader* shader = world.NewShader(TexturedShaderText());
        ASSERT_TRUE(shader->IsSupported());
        Texture2D* texture = world.New<Texture2D>();
        // 2 x 2 pixels of four bytes make 16 bytes, the size of the texel array copied in below.
        ASSERT_TRUE(texture->InitTextureData(2, 2, RGBA32, 0, 1, 0));
        // Row 0 is the bottom row: red, green, then blue, white.
        const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        std::memcpy(texture->GetRawImageData(), texels, sizeof(texels));
        Material* material = Material::CreateMaterial(shader, 0);
        material->SetName("Tinted");
        material->SetTexture(Prismal::FastPropertyName("_MainTex").index, texture);
        material->SetColor(Prismal::FastPropertyName("_Color").index, ColorRGBAf{1.0f, 0.0f, 1.0f, 1.0f});

        SerializedFileWriter writer;
        // Pairs the instance IDs of the shader and the texture with the path IDs they are written
        // under, so that the material's pointers can be stored as places in the file.
        writer.AddReference(shader->GetInstanceID(), 0, SInt32(kShaderPathID));
        writer.AddReference(texture->GetInstanceID(), 0, SInt32(kTexturePathID));
        writer.AddObject(kShaderPathID, *shader);
        writer.AddObject(kTexturePathID, *texture);
        writer.AddObject(kMaterialPathID, *material);
        ASSERT_TRUE(writer.WriteToFile(world.PathInFolder("scene.assets")));
        // With the originals deleted, the objects checked from here on have to come out of the
        // file.
        DeleteObjectLocked(material);
        DeleteObjectLocked(texture);
        DeleteObjectLocked(shader);
    }

    // The path and local ID are turned into an instance ID, and the PPtr made from that ID yields
    // the material read from the file.
    const SInt32 materialID =
        world.Files().InstanceIDForPathAndLocalID(world.PathInFolder("scene.assets"), SInt32(kMaterialPathID));
    Material* material = PPtr<Material>(materialID);
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Tinted");
    Shader* shader = material->GetShader();
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(shader->GetName(), "Test/Textured");
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_TRUE(shader->IsBaked());
    Texture2D* texture = static_cast<Texture2D*>(material->GetTexture(Prismal::FastPropertyName("_MainTex").index));
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->GetRawImageData(), nullptr);
    // The pixels that came back from the file are given to GL by the test itself, under the name
    // the material's texture binding will use.
    SendPixelsToGL(*texture);

    DrawQuad(*material);
    // The shader multiplies texel by tint, here (1, 0, 1). Red stays red, green has no red or blue
    // left and turns black, blue stays blue, and white becomes the tint itself, magenta.
    EXPECT_EQ(ReadPixel(0, 0), (Pixel{255, 0, 0}));
    EXPECT_EQ(ReadPixel(3, 0), (Pixel{0, 0, 0}));
    EXPECT_EQ(ReadPixel(0, 3), (Pixel{0, 0, 255}));
    EXPECT_EQ(ReadPixel(3, 3), (Pixel{255, 0, 255}));

    // A property change reaches the next draw.
    material->SetColor(Prismal::FastPropertyName("_Color").index, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f});
    DrawQuad(*material);
    // With the tint (0, 1, 0) the red texel turns black, the green one stays and the white one
    // becomes green.
    EXPECT_EQ(ReadPixel(0, 0), (Pixel{0, 0, 0}));
    EXPECT_EQ(ReadPixel(3, 0), (Pixel{0, 255, 0}));
    EXPECT_EQ(ReadPixel(3, 3), (Pixel{0, 255, 0}));
}

// Both materials share one shader and one pass, so the blend state cannot be fixed per shader: it
// has to be chosen from the values of the material being set.
TEST_F(MaterialGLESTest, BlendFactorsFromMaterialProperties_SelectTheMaterialsOwnState)
{
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "#ifdef VERTEX\nattribute highp vec4 _glesVertex;\n"
                                "void main() { gl_Position = _glesVertex; }\n#endif\n"
                                "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\n"
                                "void main() { gl_FragColor = _Color; }\n#endif\n";
    Shader* shader = world.NewShader(R"(Shader "Test/Blended" {
        Properties { _Color ("Colour", Color) = (0, 0, 1, 1)
                     _SrcBlend ("Source", Float) = 1 _DstBlend ("Destination", Float) = 0 }
        SubShader { Pass { ZTest Always Cull Off Blend [_SrcBlend] [_DstBlend]
            Program "vp" { SubProgram { ")" +
                                     program + R"(" } } } } })");
    ASSERT_TRUE(shader->IsSupported());
    Material* opaque = Material::CreateMaterial(shader, 0);
    Material* additive = Material::CreateMaterial(shader, 0);
    // Factors 1 and 1 add the source to the target. The other material keeps the defaults 1 and 0,
    // which replace the target.
    additive->SetFloat(Prismal::FastPropertyName("_DstBlend").index, 1.0f);

    const auto drawOverRed = [this](Material& material)
    {
        // Over red (1, 0, 0) the blue default colour (0, 0, 1) gives (1, 0, 1) when added and (0,
        // 0, 1) when it replaces, so the two states cannot be mistaken for each other.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_NE(material.SetPass(0, 0), nullptr);
        // Four corners in clip space as x, y, z, w, ordered for a triangle strip.
        const GLfloat corners[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        // With no buffer bound GL takes the attribute pointer as an address in client memory,
        // which is where the corners are.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners);
        // The draw below goes straight to GL, so the device's own step before a draw has to be
        // called by hand, after SetPass.
        Device().BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
    };
    // Going from additive to opaque and back shows that neither material draws with the state the
    // other left behind.
    drawOverRed(*additive);
    EXPECT_EQ(ReadPixel(2, 2), (Pixel{255, 0, 255}));
    drawOverRed(*opaque);
    EXPECT_EQ(ReadPixel(2, 2), (Pixel{0, 0, 255}));
    drawOverRed(*additive);
    EXPECT_EQ(ReadPixel(2, 2), (Pixel{255, 0, 255}));
}
