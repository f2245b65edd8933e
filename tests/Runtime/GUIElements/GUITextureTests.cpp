/*
 * Checks two ways to draw a texture in GUI space: a GUITexture element on a game object, and
 * direct calls of DrawGUITexture. Both stream vertices through a chunk of the dynamic vertex
 * buffer, and a recording buffer keeps them with the indices and matrices for the tests to read.
 * An element holds a property sheet with the UV correction for padded textures, filled when the
 * texture is set and again at a draw; the direct calls write the correction into a material
 * instead. The element's grid runs from the bottom up, the direct one from the top down.
 */
#include "Runtime/GUIElements/DrawGUITexture.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Adds the GUI shader to the common fixture, along with helpers that build elements and read a
// recorded draw as a grid of 4 x 4 vertices.
class GUITextureTests : public GUIElementsFixture
{
protected:
    void SetUp() override
    {
        GUIElementsFixture::SetUp();
        // The resource and the shader inside it have different names: the material's shader later
        // reports "GUI/Texture", not the file name.
        InstallBuiltinShaders({{"Internal-GUITexture.shader", PlainShaderText("GUI/Texture")}});
    }

    GUITestTexture* NewTexture(int width, int height)
    {
        // Sets the data size only. Tests that need a padded device size, mip maps or a UV scale
        // set them on the texture afterwards, before they hand it to an element.
        GUITestTexture* texture = NewObject<GUITestTexture>();
        texture->dataWidth = width;
        texture->dataHeight = height;
        return texture;
    }
    GUITexture* NewGUITexture(const Vector3f& position, const Vector3f& scale, const Rectf& inset, Texture* texture)
    {
        GameObject* gameObject = NewGameObject("GUITexture", position);
        gameObject->GetTransform()->SetLocalScale(scale);
        GUITexture* element = AddTo<GUITexture>(*gameObject);
        element->SetPixelInset(inset);
        // Fills the element's sheet from the sizes the texture has at this moment, so the texture
        // must be fully set up before this call. Later changes to it reach the sheet only with the
        // next render.
        element->SetTexture(texture);
        return element;
    }
    static Vector4f ScaleOffsetOf(const Prismal::PropertySheet* sheet)
    {
        // The cast is there because GetSheet's result is held as const. A missing entry or scale
        // gives -1 in all four parts, a value no test expects, so the comparison fails instead of
        // reading through null. The sheet itself must not be null.
        auto* entry = const_cast<Prismal::PropertySheet*>(sheet)->GetTextureEntry(GUIMainTexturePropertyID());
        return entry != nullptr && entry->scaleOffsetValue != nullptr ? *entry->scaleOffsetValue
                                                                      : Vector4f(-1, -1, -1, -1);
    }
    // Reads x or u across one row of the grid. Vertices lie row by row at row * 4 + column, so row
    // 3 is vertices 12 to 15. The draw must hold the full 16 vertices; a plain quad has 4.
    static std::vector<float> Column(const RecordingDynamicVBO::Draw& draw, int row, bool u)
    {
        std::vector<float> values;
        for (int column = 0; column < 4; ++column)
        {
            const GUITextureVertex& v = draw.vertices[size_t(row * 4 + column)];
            values.push_back(u ? v.u : v.x);
        }
        return values;
    }
    // The counterpart of Column: walks through the rows at one fixed column and reads y or v, so
    // column 0 takes vertices 0, 4, 8 and 12.
    static std::vector<float> Row(const RecordingDynamicVBO::Draw& draw, int column, bool v)
    {
        std::vector<float> values;
        for (int row = 0; row < 4; ++row)
        {
            const GUITextureVertex& vertex = draw.vertices[size_t(row * 4 + column)];
            values.push_back(v ? vertex.v : vertex.y);
        }
        return values;
    }
};

TEST_F(GUITextureTests, Defaults_OfConstructionAndReset)
{
    Texture::SetTextureQualityLimit(2, false);
    GUITexture* element = NewObject<GUITexture>();
    EXPECT_EQ(element->GetTexture(), nullptr);
    EXPECT_EQ(element->GetPixelInset(), Rectf(0, 0, 0, 0));
    // There is no sheet until a texture has been set, so code that reads it has to expect null.
    EXPECT_EQ(element->GetSheet(), nullptr);
    // Moves borders, inset and colour off their defaults, so that the checks further down can only
    // pass through Reset.
    element->SetBorders(1, 2, 3, 4);
    element->SetPixelInset(Rectf(1, 1, 1, 1));
    element->SetColor(ColorRGBAf(1, 0, 0, 1));
    element->Reset();
    // The neutral tint is 0.5 in all four channels, not white.
    EXPECT_EQ(element->GetColor(), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(element->GetLeftBorder() + element->GetRightBorder() + element->GetTopBorder() +
                  element->GetBottomBorder(),
              0);
    EXPECT_EQ(element->GetPixelInset(), Rectf(0, 0, 0, 0));
}

// The centre is position * camera size, the size is scale * camera size, and the inset is then
// added to corner and size. In the last case x is 0.25 * 400 - 0.5 * 400 / 2 + 10 = 10 and the
// width 0.5 * 400 + 30 = 230; the z of 7 plays no part. In the third, x is 0.5 * 300 - 32 = 118,
// where adding the camera's corner would give 418.
TEST_F(GUITextureTests, ScreenRect_FromPositionScaleAndInset)
{
    const struct
    {
        const char* name;
        Vector3f position, scale;
        Rectf inset, camera, expected;
    } cases[] = {
        {"full scale fills the camera rect", Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(0, 0, 0, 0),
         Rectf(0, 0, 1024, 768), Rectf(0, 0, 1024, 768)},
        {"scale 0 and an inset: centred 64 x 64", Vector3f(0.5f, 0.5f, 0), Vector3f(0, 0, 0),
         Rectf(-32, -32, 64, 64), Rectf(0, 0, 1024, 768), Rectf(480, 352, 64, 64)},
        {"the camera rect's corner is not used", Vector3f(0.5f, 0.5f, 0), Vector3f(0, 0, 0), Rectf(-32, -32, 64, 64),
         Rectf(300, 100, 300, 200), Rectf(118, 68, 64, 64)},
        {"half scale from a corner, inset grows it", Vector3f(0.25f, 0.25f, 7), Vector3f(0.5f, 0.5f, 1),
         Rectf(10, 20, 30, 40), Rectf(0, 0, 400, 200), Rectf(10, 20, 230, 140)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUITexture* element = NewGUITexture(c.position, c.scale, c.inset, NewTexture(64, 64));
        const Rectf rect = element->GetScreenRect(c.camera);
        EXPECT_FLOAT_EQ(rect.x, c.expected.x);
        EXPECT_FLOAT_EQ(rect.y, c.expected.y);
        EXPECT_FLOAT_EQ(rect.width, c.expected.width);
        EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    }
}

TEST_F(GUITextureTests, Render_StreamsTheNineCellGridInPixelProjection)
{
    // Edges at 10.5 and -10.5 round half up, to 11 and -10.
    GUITexture* element =
        NewGUITexture(Vector3f(0, 0, 0), Vector3f(0, 0, 0), Rectf(10.5f, -10.5f, 100, 50), NewTexture(64, 32));
    // A view other than identity, so that both the identity during the draw and the return to the
    // old view can be told apart from doing nothing.
    device.view.SetTranslate(Vector3f(1, 2, 3));
    const Matrix4x4f viewBefore = device.view;
    element->RenderGUIElement(Rectf(0, 0, 200, 100));

    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    EXPECT_EQ(draw.channelMask, kGUITextureChannels);
    // The grid is streamed whole even without borders: 4 x 4 vertices, and 9 cells of two
    // triangles make 9 * 6 = 54 indices. Cells of zero width or height are not left out.
    ASSERT_EQ(draw.vertices.size(), 16u);
    ASSERT_EQ(draw.indices.size(), 54u);
    // No borders: the middle columns and rows lie on the edges.
    EXPECT_EQ(Column(draw, 0, false), (std::vector<float>{11, 11, 111, 111}));
    // The far edges are rounded in the same way: 10.5 + 100 = 110.5 gives 111 and -10.5 + 50 =
    // 39.5 gives 40, so the size stays 100 x 50.
    EXPECT_EQ(Row(draw, 0, false), (std::vector<float>{-10, -10, 40, 40}));
    EXPECT_EQ(Column(draw, 3, true), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(Row(draw, 3, true), (std::vector<float>{0, 0, 1, 1}));
    // A cell whose first vertex is i uses i, i + 4, i + 1 and then i + 1, i + 4, i + 5. Cell 0
    // gives 0 4 1 1 4 5, the next one starts with 1 5 2, and the last one has i = 10 and ends at
    // 15.
    EXPECT_EQ(std::vector<uint16_t>(draw.indices.begin(), draw.indices.begin() + 9),
              (std::vector<uint16_t>{0, 4, 1, 1, 4, 5, 1, 5, 2}));
    EXPECT_EQ(std::vector<uint16_t>(draw.indices.end() - 6, draw.indices.end()),
              (std::vector<uint16_t>{10, 14, 11, 11, 14, 15}));
    for (const GUITextureVertex& v : draw.vertices)
        EXPECT_EQ(v.z, 0.0f);

    // Pixel space of the camera rect with an identity view while drawing, the old matrices after.
    const Vector3f origin = Transformed(draw.projection, Vector3f(0, 0, 0));
    const Vector3f corner = Transformed(draw.projection, Vector3f(200, 100, 0));
    EXPECT_FLOAT_EQ(origin.x, -1.0f);
    EXPECT_FLOAT_EQ(origin.y, -1.0f);
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
    EXPECT_EQ(Transformed(draw.view, Vector3f(5, 6, 7)), Vector3f(5, 6, 7));
    // The translation set above is back once the call returns.
    EXPECT_TRUE(SameMatrix(device.view, viewBefore));
}

TEST_F(GUITextureTests, Render_BordersSliceTheTextureInTexels)
{
    GUITexture* element =
        NewGUITexture(Vector3f(0, 0, 0), Vector3f(0, 0, 0), Rectf(0, 0, 100, 50), NewTexture(64, 32));
    // The order is left, right, top, bottom. One number serves as pixels on the screen and as
    // texels in the texture: the left border ends at x = 4 and u = 4 / 64, the right one starts at
    // x = 100 - 8 = 92 and u = 1 - 8 / 64.
    element->SetBorders(4, 8, 2, 6);
    element->RenderGUIElement(Rectf(0, 0, 200, 100));
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    EXPECT_EQ(Column(draw, 1, false), (std::vector<float>{0, 4, 92, 100}));
    EXPECT_EQ(Column(draw, 1, true), (std::vector<float>{0, 4.0f / 64, 1 - 8.0f / 64, 1}));
    // Row 0 is the bottom edge, so the bottom border of 6 comes first and the top border of 2 ends
    // the list with 50 - 2 = 48.
    EXPECT_EQ(Row(draw, 1, false), (std::vector<float>{0, 6, 48, 50}));
    EXPECT_EQ(Row(draw, 1, true), (std::vector<float>{0, 6.0f / 32, 1 - 2.0f / 32, 1}));

    // Borders wider than the rect invert the middle column, unclamped.
    vbo.draws.clear();
    element->SetPixelInset(Rectf(0, 0, 10, 50));
    // The left border ends at 0 + 8 = 8 and the right one starts at 10 - 8 = 2, so the inner edges
    // cross. The outer edges stay at 0 and 10.
    element->SetBorders(8, 8, 0, 0);
    element->RenderGUIElement(Rectf(0, 0, 200, 100));
    ASSERT_EQ(vbo.draws.size(), 1u);
    EXPECT_EQ(Column(vbo.draws[0], 0, false), (std::vector<float>{0, 8, 2, 10}));
}

TEST_F(GUITextureTests, Render_TintBecomesClampedVertexBytes)
{
    const struct
    {
        ColorRGBAf tint;
        ColorRGBA32 bytes;
    } cases[] = {
        {ColorRGBAf(2.0f, -1.0f, 0.5f, 1.0f), ColorRGBA32(255, 0, 128, 255)},
        {ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), ColorRGBA32(128, 128, 128, 128)},
        {ColorRGBAf(0.1f, 0.0f, 1.0f, 0.0f), ColorRGBA32(26, 0, 255, 0)},
    };
    GUITexture* element = NewGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(0, 0, 0, 0), NewTexture(8, 8));
    for (const auto& c : cases)
    {
        vbo.draws.clear();
        element->SetColor(c.tint);
        element->RenderGUIElement(Rectf(0, 0, 64, 64));
        ASSERT_EQ(vbo.draws.size(), 1u);
        for (const GUITextureVertex& v : vbo.draws[0].vertices)
            EXPECT_EQ(v.color, c.bytes);
    }
}

// A texture padded on the device fills only part of it, so the UVs are scaled down to the part
// with data: 100 / 128 across and 60 / 64 up. Without that the padding would be drawn too.
TEST_F(GUITextureTests, Sheet_CorrectsPaddedNonPowerOfTwoTextures)
{
    const struct
    {
        const char* name;
        int dataWidth, dataHeight, deviceWidth, deviceHeight;
        bool anySize, mipMaps;
        int qualityLimit;
        Vector2f uvScale;
        // The first is the scale in the element's own sheet, the second what
        // ApplyGUITextureToSheet writes. They differ when no padding is corrected: the element
        // then keeps (1, 1), while the function still applies the UV scale. With padding both
        // contain the UV scale.
        Vector4f element, applied;
    } cases[] = {
        {"100 x 60 padded to 128 x 64", 100, 60, 128, 64, false, false, 0, Vector2f(1, 1),
         Vector4f(100.0f / 128, 60.0f / 64, 0, 0), Vector4f(100.0f / 128, 60.0f / 64, 0, 0)},
        {"times the UV scale", 100, 60, 128, 64, false, false, 0, Vector2f(0.5f, 2.0f),
         Vector4f(50.0f / 128, 120.0f / 64, 0, 0), Vector4f(50.0f / 128, 120.0f / 64, 0, 0)},
        {"mip maps skip the limited levels", 100, 60, 128, 64, false, true, 1, Vector2f(1, 1),
         Vector4f(50.0f / 64, 30.0f / 32, 0, 0), Vector4f(50.0f / 64, 30.0f / 32, 0, 0)},
        {"without mip maps the limit is not used", 100, 60, 128, 64, false, false, 1, Vector2f(1, 1),
         Vector4f(100.0f / 128, 60.0f / 64, 0, 0), Vector4f(100.0f / 128, 60.0f / 64, 0, 0)},
        {"sampled at its own size", 100, 60, 100, 60, true, false, 0, Vector2f(0.5f, 0.5f), Vector4f(1, 1, 0, 0),
         Vector4f(0.5f, 0.5f, 0, 0)},
        {"powers of two", 64, 32, 64, 32, false, false, 0, Vector2f(0.5f, 0.5f), Vector4f(1, 1, 0, 0),
         Vector4f(0.5f, 0.5f, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The limit is shared by all textures, so each case sets it, and does so before the
        // element works out its sheet. With mip maps and a limit of 1 both sizes are halved: 50 of
        // 64 and 30 of 32.
        Texture::SetTextureQualityLimit(c.qualityLimit, false);
        GUITestTexture* texture = NewTexture(c.dataWidth, c.dataHeight);
        texture->deviceWidth = c.deviceWidth;
        texture->deviceHeight = c.deviceHeight;
        texture->anySizeUsable = c.anySize;
        texture->mipMaps = c.mipMaps;
        texture->SetUVScale(c.uvScale.x, c.uvScale.y);
        GUITexture* element = NewGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(0, 0, 0, 0), texture);
        // Needed before ScaleOffsetOf, which goes straight through the pointer.
        ASSERT_NE(element->GetSheet(), nullptr);
        EXPECT_EQ(ScaleOffsetOf(element->GetSheet()), c.element);

        // A fresh sheet, so the scale read back comes from this call and not from the element.
        Prismal::PropertySheet sheet;
        ApplyGUITextureToSheet(sheet, texture);
        EXPECT_EQ(ScaleOffsetOf(&sheet), c.applied);
    }
}

// Shows when the correction is worked out: on SetTexture and on a render, but not when the texture
// changes in between.
TEST_F(GUITextureTests, Sheet_FollowsTheTextureSizeAtTheNextDraw)
{
    GUITestTexture* texture = NewTexture(100, 60);
    texture->deviceWidth = 128;
    texture->deviceHeight = 64;
    texture->anySizeUsable = false;
    GUITexture* element = NewGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(0, 0, 0, 0), texture);
    EXPECT_EQ(ScaleOffsetOf(element->GetSheet()), Vector4f(100.0f / 128, 60.0f / 64, 0, 0));
    texture->dataWidth = 64;
    texture->dataHeight = 64;
    texture->deviceWidth = texture->deviceHeight = 0;
    // The texture has changed but the element has not been drawn since, so the sheet still holds
    // the correction for 100 x 60.
    EXPECT_EQ(ScaleOffsetOf(element->GetSheet()), Vector4f(100.0f / 128, 60.0f / 64, 0, 0));
    // The render works the scale out anew. 64 x 64 is a power of two in both directions and needs
    // no correction, hence (1, 1).
    element->RenderGUIElement(Rectf(0, 0, 64, 64));
    EXPECT_EQ(ScaleOffsetOf(element->GetSheet()), Vector4f(1, 1, 0, 0));

    // Without a texture nothing is drawn and the sheet stays.
    const Prismal::PropertySheet* sheet = element->GetSheet();
    vbo.draws.clear();
    element->SetTexture(nullptr);
    // Taking the texture away keeps the same sheet object, so GetSheet still gives the pointer
    // read before.
    EXPECT_EQ(element->GetSheet(), sheet);
    LogCapture log;
    // An element without a texture is a normal state and passes silently, whereas DrawGUITexture
    // logs an error for a null texture.
    element->RenderGUIElement(Rectf(0, 0, 64, 64));
    EXPECT_TRUE(vbo.draws.empty());
    EXPECT_TRUE(log.Messages().empty());
}

// The buffer may refuse a chunk, and both ways of drawing must then give up quietly. Each asks
// once and does not retry, which makes 2 requests in all.
TEST_F(GUITextureTests, Render_DrawsNothingWithoutAChunk)
{
    GUITexture* element = NewGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(0, 0, 0, 0), NewTexture(8, 8));
    vbo.refuse = true;
    LogCapture log;
    element->RenderGUIElement(Rectf(0, 0, 64, 64));
    DrawGUITexture(Rectf(0, 0, 8, 8), NewTexture(8, 8), ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(vbo.chunksAsked, 2);
    EXPECT_TRUE(vbo.draws.empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GUITextureTests, DrawGUITexture_OneQuadWithTheSourceRectFlipped)
{
    GUITestTexture* texture = NewTexture(64, 32);
    // With four zero borders the function streams a single quad, unlike an element, which sends
    // the grid in any case. The source rect covers v from 0.5 to 1.
    DrawGUITexture(Rectf(10.5f, 20, 100, 50), texture, Rectf(0, 0.5f, 1, 0.5f), 0, 0, 0, 0,
                   ColorRGBA32(1, 2, 3, 4), nullptr);
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    // The same pattern as a cell of the grid, with 2 vertices to a row instead of 4.
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    ASSERT_EQ(draw.vertices.size(), 4u);
    // The first two vertices lie on the larger y, 20 + 50 = 70, and take the smaller v, 0.5; those
    // at y = 20 take v = 1. In x, 10.5 and 110.5 round up to 11 and 111.
    const struct
    {
        float x, y, u, v;
    } expected[] = {{11, 70, 0, 0.5f}, {111, 70, 1, 0.5f}, {11, 20, 0, 1}, {111, 20, 1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const GUITextureVertex& v = draw.vertices[size_t(i)];
        EXPECT_EQ(v.x, expected[i].x);
        EXPECT_EQ(v.y, expected[i].y);
        EXPECT_EQ(v.u, expected[i].u);
        EXPECT_EQ(v.v, expected[i].v);
        EXPECT_EQ(v.color, ColorRGBA32(1, 2, 3, 4));
    }
    // It drew with the GUI texture material, which now holds the texture.
    Material* material = GetGUITextureMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader()->GetName(), std::string("GUI/Texture"));
    auto* entry = material->GetProperties().GetTextureEntry(GUIMainTexturePropertyID());
    ASSERT_NE(entry, nullptr);
    // The null material passed above selects this shared one. It keeps the texture after the call,
    // so the entry can still be read here.
    EXPECT_EQ(entry->texEnv->GetTextureID(), texture->GetTextureID());
}

// This overload takes no source rect and uses the whole texture, so u and v run from 0 to 1.
TEST_F(GUITextureTests, DrawGUITexture_BordersMakeTheGridTopDown)
{
    GUITestTexture* texture = NewTexture(64, 32);
    DrawGUITexture(Rectf(0, 0, 100, 50), texture, 4, 8, 2, 6, ColorRGBA32(255, 255, 255, 255), nullptr);
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    ASSERT_EQ(draw.vertices.size(), 16u);
    EXPECT_EQ(std::vector<uint16_t>(draw.indices.begin(), draw.indices.end()),
              std::vector<uint16_t>(kGUITextureGridIndexList.begin(), kGUITextureGridIndexList.end()));
    EXPECT_EQ(Column(draw, 0, false), (std::vector<float>{0, 4, 92, 100}));
    EXPECT_EQ(Column(draw, 0, true), (std::vector<float>{0, 4.0f / 64, 1 - 8.0f / 64, 1}));
    // Row 0 lies at the larger y here, the reverse of an element's grid: the bottom border gives
    // 50 - 6 = 44 and the top one 0 + 2 = 2. The v values keep the element's order, so v falls as
    // y grows.
    EXPECT_EQ(Row(draw, 0, false), (std::vector<float>{50, 44, 2, 0}));
    EXPECT_EQ(Row(draw, 0, true), (std::vector<float>{0, 6.0f / 32, 1 - 2.0f / 32, 1}));
}

// A material from the caller is used in place of the shared one. The UV correction is written into
// that material's own properties and is still there after the call.
TEST_F(GUITextureTests, DrawGUITexture_WithAMaterialOfTheCaller)
{
    Material* own = world.New<Material>();
    own->SetShader(world.NewShader(PlainShaderText("Own")));
    GUITestTexture* texture = NewTexture(100, 60);
    texture->deviceWidth = 128;
    texture->deviceHeight = 64;
    texture->anySizeUsable = false;
    DrawGUITexture(Rectf(0, 0, 8, 8), texture, ColorRGBA32(255, 255, 255, 255), own);
    EXPECT_EQ(vbo.draws.size(), 1u);
    EXPECT_EQ(ScaleOffsetOf(&own->GetProperties()), Vector4f(100.0f / 128, 60.0f / 64, 0, 0));
}

TEST_F(GUITextureTests, DrawGUITexture_NullTextureIsAnError)
{
    LogCapture log;
    DrawGUITexture(Rectf(0, 0, 8, 8), nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"DrawGUITexture: texture is null"});
    // The null check comes before the buffer is asked for a chunk, so no chunk is taken and then
    // left unused.
    EXPECT_EQ(vbo.chunksAsked, 0);
}

// When the GUI shader cannot be had, drawing goes on with the default shader instead of stopping.
TEST_F(GUITextureTests, Material_FallsBackToTheErrorShader)
{
    // Runs before the first lookup of the test, so that GetGUITextureShader has to settle on a
    // shader again and does not answer with the one from SetUp.
    GUITexture::CleanupClass();
    world.InstallErrorShader(PlainShaderText("Error"));
    Shader* shader = GetGUITextureShader();
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader, Shader::GetDefault());
    DrawGUITexture(Rectf(0, 0, 8, 8), NewTexture(8, 8), ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(vbo.draws.size(), 1u);
}

TEST_F(GUITextureTests, SerializedForm_FieldsInOrderAndRoundTrip)
{
    GUITestTexture* texture = NewTexture(8, 8);
    GUITexture* element = NewGUITexture(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Rectf(1, 2, 3, 4), texture);
    element->SetColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    element->SetBorders(5, 6, 7, 8);

    TypeTree tree;
    GenerateTypeTree(*element, tree, 0);
    EXPECT_EQ(tree.version, 1);
    // After the behaviour's two fields.
    std::vector<std::string> fields;
    // The flags are appended for the element's own fields only; the two from the behaviour are
    // compared by name and type. Here the whole flag value counts, so one extra bit makes the list
    // differ.
    for (const TypeTree& child : tree.children)
        fields.push_back(child.name + ":" + child.type +
                         (child.name == "m_GameObject" || child.name == "m_Enabled"
                              ? std::string()
                              : ":" + std::to_string(child.metaFlags)));
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8",
                                                "m_Texture:PPtr<Texture>:2048", "m_Color:ColorRGBA:2048",
                                                "m_PixelInset:Rectf:0", "m_LeftBorder:int:0", "m_RightBorder:int:0",
                                                "m_TopBorder:int:0", "m_BottomBorder:int:0"}));
    EXPECT_EQ(tree.FindChildByPath("m_PixelInset")->version, 2);
    std::vector<std::string> color;
    // The tint is stored as four floats, unlike a GUIText's colour, which is one packed integer.
    for (const TypeTree& child : tree.FindChildByPath("m_Color")->children)
        color.push_back(child.name + ":" + child.type);
    EXPECT_EQ(color, (std::vector<std::string>{"r:float", "g:float", "b:float", "a:float"}));

    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*element, bytes, 0);
    GUITexture* copy = NewObject<GUITexture>();
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_EQ(copy->GetTexture(), texture);
    // The floats come back exactly. Stored as bytes, 0.1 would have become 26 / 255, about 0.102.
    EXPECT_EQ(copy->GetColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy->GetPixelInset(), Rectf(1, 2, 3, 4));
    // Four different values, so two borders swapped in writing or reading would show.
    EXPECT_EQ(copy->GetLeftBorder(), 5);
    EXPECT_EQ(copy->GetRightBorder(), 6);
    EXPECT_EQ(copy->GetTopBorder(), 7);
    EXPECT_EQ(copy->GetBottomBorder(), 8);
}

// Goes through the camera and its layer rather than calling the element, to show which rect the
// layer passes on.
TEST_F(GUITextureTests, ThroughTheLayer_TheCameraPixelRectIsTheSpace)
{
    GUILayer* layer = nullptr;
    Camera* camera = NewCameraWithLayer(&layer);
    // A quarter of the window whose corner is not at 0. If that corner counted, the first x would
    // be 224 + 512 = 736.
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 0.5f, 0.5f));
    NewGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(0, 0, 0), Rectf(-32, -32, 64, 64), NewTexture(8, 8));
    layer->RenderGUILayer();
    ASSERT_EQ(vbo.draws.size(), 1u);
    // The camera rect is 512 x 384: centred at (256, 192).
    EXPECT_EQ(Column(vbo.draws[0], 0, false), (std::vector<float>{224, 224, 288, 288}));
    // The centre at 192 less 32 gives 160, and the inset height of 64 leads to 224; the scale of 0
    // adds nothing to the size.
    EXPECT_EQ(Row(vbo.draws[0], 0, false), (std::vector<float>{160, 160, 224, 224}));
}
} // namespace
