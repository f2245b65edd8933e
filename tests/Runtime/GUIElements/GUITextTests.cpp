/*
 * Checks how a GUIText turns its settings, transform and font into a request to the text
 * generator, a draw and a screen rect. A FakeTextGenerator takes the generator's place and records
 * requests and draws, which the tests read back instead of pixels. RenderGUIElement settles font
 * and material, asks for the text and draws it under matrices of its own, while GetScreenRect only
 * measures. The recordings pile up during a test, so looking at draw 0 again after another render
 * needs a clear first. The last tests cover the fallback to the built-in font and the serialized
 * fields.
 */
#include "Runtime/Fonts/Font.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds one font with a material, so that a text from NewText draws without the built-in font.
// Tests of the fallback take that font away with SetFont(nullptr) or clear its material.
class GUITextTests : public GUIElementsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, since the objects below are made through the world it provides.
        GUIElementsFixture::SetUp();
        generator.Install();
        material = world.New<Material>();
        material->SetShader(world.NewShader(PlainShaderText("Text")));
        font = NewObject<Font>();
        // With a pixel scale of 1 the font adds no factor to the expected numbers of the scaled
        // mode.
        font->m_PixelScale = 1.0f;
        font->m_DefaultMaterial = material;
    }
    void TearDown() override
    {
        // Uninstalled in the reverse order of SetUp and while the generator still exists: gtest
        // destroys the fixture, and this member with it, only after TearDown.
        generator.Uninstall();
        GUIElementsFixture::TearDown();
    }

    GUIText* NewText(const Vector3f& position, const char* text = "Hi")
    {
        GUIText* element = AddTo<GUIText>(*NewGameObject("GUIText", position));
        element->SetText(text);
        element->SetFont(font);
        return element;
    }
    // Where the last draw put the mesh point.
    Vector2f Landed(const Vector3f& point, size_t draw = 0)
    {
        // EXPECT_GT notes a failure but goes on, so the test after it is needed to keep the index
        // in range. The (0, 0) returned then is a filler; the test has failed by that point.
        EXPECT_GT(generator.draws.size(), draw);
        if (generator.draws.size() <= draw)
            return Vector2f(0, 0);
        // The recorded view alone carries the placement: position, anchor, alignment, offset and
        // scale. The projection is checked apart from it. Draws are counted from the first one
        // recorded since the last clear.
        const Vector3f p = Transformed(generator.draws[draw].view, point);
        return Vector2f(p.x, p.y);
    }

    // Writes a font (with a material of the plain shader, or none) as the built-in "Arial.ttf".
    Font* InstallDefaultFont(bool withMaterial)
    {
        Shader* shader = world.NewShader(PlainShaderText("Builtin"));
        Material* builtinMaterial = world.New<Material>();
        builtinMaterial->SetShader(shader);
        Font* builtin = NewObject<Font>();
        builtin->m_PixelScale = 1.0f;
        // Without this link the material is still written to the file, but the font does not point
        // to it.
        if (withMaterial)
            builtin->m_DefaultMaterial = builtinMaterial;
        SerializedFileWriter writer;
        // These ids must be the ones given to AddObject below, or the pointers written for the
        // font and the material would lead to the wrong object. The font needs no entry, as
        // neither of the others refers to it.
        writer.AddReference(shader->GetInstanceID(), 0, 3);
        writer.AddReference(builtinMaterial->GetInstanceID(), 0, 2);
        writer.AddObject(1, *builtin);
        writer.AddObject(2, *builtinMaterial);
        writer.AddObject(3, *shader);
        const std::string path = world.PathInFolder("builtin resources");
        EXPECT_TRUE(writer.WriteToFile(path));
        // The originals go once the file is written, so the font returned at the end is the one
        // read back from it.
        DeleteObjectLocked(builtin);
        DeleteObjectLocked(builtinMaterial);
        DeleteObjectLocked(shader);
        BuiltinResourceManager& resources = GetBuiltinResourceManager();
        resources.Clear();
        resources.SetResourcePath(path);
        resources.SetAllowAccess(true);
        // Id 1 is the font's id in the file. The path, the access and the registration are all in
        // place before GetResource asks for the font by class and name.
        resources.RegisterResource(1, "Arial.ttf", "Font");
        resources.FinishRegistration();
        // The cast relies on the Font class ID asked for. Callers check the result for null before
        // they use it.
        return static_cast<Font*>(resources.GetResource(Font::kClassID, "Arial.ttf"));
    }

    FakeTextGenerator generator;
    Material* material = nullptr;
    Font* font = nullptr;
};

// The setters move values away from the defaults first, so what is seen later comes from Reset and
// not from construction. Most settings are read by way of the request a drawn copy makes, not
// through getters.
TEST_F(GUITextTests, Defaults_OfConstructionAndReset)
{
    GUIText* text = NewObject<GUIText>();
    EXPECT_EQ(text->GetText(), "");
    EXPECT_EQ(text->GetColor(), ColorRGBA32(255, 255, 255, 255));
    text->SetPixelCorrect(false);
    text->SetAnchor(5);
    text->SetAlignment(2);
    text->SetLineSpacing(3);
    text->SetTabSize(9);
    text->SetPixelOffset(Vector2f(1, 1));
    text->Reset();
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    // Going through the byte array shows that the reset values are also what gets written and
    // read.
    WriteObjectToArray(*text, bytes, 0);
    GUIText* copy = NewObject<GUIText>();
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_TRUE(copy->GetPixelCorrect());
    // Drawn through the generator, the reset values arrive as asked.
    copy->SetText("x");
    // No built-in font is installed in this test. Without a font of its own the copy would log a
    // message and ask for nothing, and requests would stay empty.
    copy->SetFont(font);
    copy->RenderGUIElement(Rectf(0, 0, 100, 100));
    ASSERT_EQ(generator.requests.size(), 1u);
    const FakeTextGenerator::Request& request = generator.requests[0];
    EXPECT_EQ(request.anchor, 0);
    EXPECT_EQ(request.alignment, 0);
    EXPECT_EQ(request.lineSpacing, 1.0f);
    EXPECT_EQ(request.tabSize, 4.0f);
    EXPECT_TRUE(request.richText);
    EXPECT_EQ(request.fontSize, 0);
    EXPECT_EQ(request.fontStyle, 0);
}

// Each setter gets a value that differs from the reset one, so a setting that did not reach the
// request would show up.
TEST_F(GUITextTests, Render_AsksTheGeneratorWithTheSettings)
{
    GUIText* text = NewText(Vector3f(0, 0, 0), "Hello");
    text->SetAnchor(7);
    text->SetAlignment(3);
    text->SetTabSize(2.5f);
    text->SetLineSpacing(1.5f);
    text->SetRichText(false);
    text->SetPixelCorrect(false);
    text->SetColor(ColorRGBA32(1, 2, 3, 4));
    text->SetFontSize(18);
    text->SetFontStyle(2);
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    // An ASSERT, because requests[0] must exist for the lines below.
    ASSERT_EQ(generator.requests.size(), 1u);
    const FakeTextGenerator::Request& r = generator.requests[0];
    EXPECT_EQ(r.text, "Hello");
    EXPECT_EQ(r.font, font);
    EXPECT_EQ(r.anchor, 7);
    EXPECT_EQ(r.alignment, 3);
    // Nothing set above feeds the wrap width; the text asks for 0.
    EXPECT_EQ(r.wrapWidth, 0.0f);
    EXPECT_EQ(r.tabSize, 2.5f);
    EXPECT_EQ(r.lineSpacing, 1.5f);
    EXPECT_FALSE(r.richText);
    EXPECT_FALSE(r.pixelCorrect);
    EXPECT_EQ(r.color, ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(r.fontSize, 18);
    EXPECT_EQ(r.fontStyle, 2);
    EXPECT_EQ(generator.draws.size(), 1u);
}

// Anchors count row by row from the upper left, 0 to 8. The column moves the box by 0, -20 or -40,
// the row by 0, 5 or 10. Alignment 1 adds half the width and 2 the whole width; 0 and 3 add
// nothing. So 5/1 gives -40 + 20 = -20 and 5, and 2/2 gives -40 + 40 = 0. The anchors 9 and -1 lie
// outside the range and move nothing.
TEST_F(GUITextTests, Render_AnchorOffsetPlusAlignmentShift)
{
    // A 40 x 10 text box.
    const struct
    {
        int anchor, alignment;
        Vector2f offset;
    } cases[] = {
        {4, 1, Vector2f(0, 5)},  {8, 0, Vector2f(-40, 10)}, {0, 0, Vector2f(0, 0)},   {0, 3, Vector2f(0, 0)},
        {0, 2, Vector2f(40, 0)}, {2, 2, Vector2f(0, 0)},    {5, 1, Vector2f(-20, 5)}, {9, 0, Vector2f(0, 0)},
        {-1, 0, Vector2f(0, 0)},
    };
    // At position (0, 0, 0) the mesh origin lands on the offset itself, with no base to subtract.
    GUIText* text = NewText(Vector3f(0, 0, 0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.anchor) + "/" + std::to_string(c.alignment));
        // Landed reads draw 0, which would otherwise stay the first case's draw.
        generator.draws.clear();
        text->SetAnchor(SInt16(c.anchor));
        text->SetAlignment(SInt16(c.alignment));
        text->RenderGUIElement(Rectf(0, 0, 1024, 768));
        EXPECT_EQ(Landed(Vector3f(0, 0, 0)), c.offset);
    }
}

TEST_F(GUITextTests, Render_PixelCorrectPlacesOnWholePixels)
{
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0));
    // If the scale counted, the mesh point (40, 10) would land at (632, 353) instead of (552,
    // 373).
    text->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(3, 3, 3));
    // The place is 0.5 * 1024 + 0.4 = 512.4 and 0.5 * 768 - 0.6 = 383.4, which ends up at (512,
    // 383).
    text->SetPixelOffset(Vector2f(0.4f, -0.6f));
    const Matrix4x4f viewBefore = device.view;
    text->RenderGUIElement(Rectf(0, 0, 1024, 768));
    EXPECT_EQ(Landed(Vector3f(0, 0, 0)), Vector2f(512, 383));
    // y of the mesh grows downward on the screen; the scale plays no part.
    EXPECT_EQ(Landed(Vector3f(40, 10, 0)), Vector2f(552, 373));
    // The projection takes the far corner of the rect, given in pixels, to (1, 1), so one unit of
    // the view is one pixel.
    const Vector3f corner = Transformed(generator.draws[0].projection, Vector3f(1024, 768, 0));
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
    // The draw runs under a view of its own, so the device's view has to be put back for whatever
    // draws next.
    EXPECT_TRUE(SameMatrix(device.view, viewBefore));
}

TEST_F(GUITextTests, Render_ScaledModeInViewportUnits)
{
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0));
    text->SetPixelCorrect(false);
    // The pixel offset plays no part in this mode: the mesh point (1, 0) lands at 0.5 + 0.05 =
    // 0.55 in spite of the 100.
    text->SetPixelOffset(Vector2f(100, 100));
    text->RenderGUIElement(Rectf(0, 0, 1024, 768));
    // One unit is 0.05 of the viewport, y reversed.
    const Vector2f right = Landed(Vector3f(1, 0, 0));
    const Vector2f down = Landed(Vector3f(0, 1, 0));
    EXPECT_FLOAT_EQ(right.x, 0.55f);
    EXPECT_FLOAT_EQ(right.y, 0.5f);
    EXPECT_FLOAT_EQ(down.x, 0.5f);
    EXPECT_FLOAT_EQ(down.y, 0.45f);
    // Here (1, 1) is the far corner, so the view works in fractions of the viewport and not in
    // pixels.
    const Vector3f corner = Transformed(generator.draws[0].projection, Vector3f(1, 1, 0));
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);

    // Middle left: the box's middle sits at the position; the font's pixel scale and the transform scale.
    generator.draws.clear();
    // The box is 10 high, so this anchor lifts the origin by 5 mesh units. A unit is 0.05 * 2
    // (pixel scale) * 2 (y scale) = 0.2, which gives 0.5 + 1.0 = 1.5. The x scale does not show,
    // as a left anchor has no x offset.
    text->SetAnchor(3);
    font->m_PixelScale = 2.0f;
    text->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(0.5f, 2, 1));
    text->RenderGUIElement(Rectf(0, 0, 1024, 768));
    const Vector2f origin = Landed(Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(origin.x, 0.5f);
    EXPECT_FLOAT_EQ(origin.y, 0.5f + 5 * 0.2f);
}

// The placed point is the top of the box while the rect starts at its bottom, hence the - Ht.
// Anchor 4 gives 512 - 20 = 492 and 383 + 5 - 10 = 378; drawing with alignment 1 would add 20 to
// x, the rect does not.
TEST_F(GUITextTests, ScreenRect_InWindowPixelsWithoutTheAlignmentShift)
{
    const struct
    {
        const char* name;
        bool pixelCorrect;
        int anchor, alignment;
        Rectf expected;
    } cases[] = {
        // X = 512, Y = 383; (X + ox, Y + oy - Ht, Wt, Ht).
        {"upper left", true, 0, 0, Rectf(512, 373, 40, 10)},
        {"middle centre, centred lines", true, 4, 1, Rectf(492, 378, 40, 10)},
        {"lower right", true, 8, 2, Rectf(472, 383, 40, 10)},
        // sx = 0.05, sy = -0.05: x = 0.5 * 1024, y = (0.5 - 0.05 * 10) * 768 up to 0.5 * 768.
        {"scaled, upper left", false, 0, 0, Rectf(512, 0, 2048, 384)},
    };
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0));
    // Counts only in the pixel correct cases. In the scaled one the width is 40 * 0.05 * 1024 =
    // 2048, twice the window, so the rect is not clipped to it.
    text->SetPixelOffset(Vector2f(0.4f, -0.6f));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        text->SetPixelCorrect(c.pixelCorrect);
        text->SetAnchor(SInt16(c.anchor));
        text->SetAlignment(SInt16(c.alignment));
        // The camera rect given is not used: the window's size is.
        const Rectf rect = text->GetScreenRect(Rectf(0, 0, 10, 10));
        EXPECT_FLOAT_EQ(rect.x, c.expected.x);
        EXPECT_FLOAT_EQ(rect.y, c.expected.y);
        EXPECT_FLOAT_EQ(rect.width, c.expected.width);
        EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    }
    EXPECT_TRUE(generator.draws.empty());
}

// The two cases stop at different points: an empty text before the generator is asked, a text
// without a mesh after one request. Neither logs anything.
TEST_F(GUITextTests, NothingToDraw_EmptyTextOrMeshlessText)
{
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0), "");
    LogCapture log;
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 100, 100)), Rectf(0, 0, 0, 0));
    EXPECT_TRUE(generator.requests.empty());

    text->SetText("x");
    generator.withoutMesh = true;
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    EXPECT_EQ(generator.requests.size(), 1u);
    EXPECT_TRUE(generator.draws.empty());
    EXPECT_TRUE(log.Messages().empty());
}

// No "Arial.ttf" is installed here. The render and the screen rect each look for it and each log,
// so a failed lookup is not remembered and two messages are expected.
TEST_F(GUITextTests, DefaultFont_LoggedWhenMissingAtEveryCall)
{
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0));
    text->SetFont(nullptr);
    LogCapture log;
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 100, 100)), Rectf(0, 0, 0, 0));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[not an error] Couldn't load default font!",
                                                        "[not an error] Couldn't load default font!"}));
    EXPECT_TRUE(generator.requests.empty());
}

// In contrast to a missing font, a missing material is reported once over two renders.
TEST_F(GUITextTests, DefaultFont_WithoutMaterialLoggedOnce)
{
    Font* builtin = InstallDefaultFont(false);
    ASSERT_NE(builtin, nullptr);
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0));
    text->SetFont(nullptr);
    LogCapture log;
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    // Compared before the calls further down, so only the two renders count for the log.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"[not an error] Couldn't load default font material!"});
    EXPECT_TRUE(generator.draws.empty());
    // The font alone is enough for the screen rect.
    EXPECT_EQ(text->GetFontAndMaterial().first, builtin);
    EXPECT_NE(text->GetScreenRect(Rectf(0, 0, 100, 100)).width, 0.0f);
}

// Font and material are settled separately. The text's own material wins, then that of its font,
// then that of the built-in font.
TEST_F(GUITextTests, DefaultFont_FillsInTheMissingHalves)
{
    Font* builtin = InstallDefaultFont(true);
    ASSERT_NE(builtin, nullptr);
    Material* builtinMaterial = builtin->m_DefaultMaterial;
    ASSERT_NE(builtinMaterial, nullptr);
    GUIText* text = NewText(Vector3f(0.5f, 0.5f, 0));

    // Own font, no material: the font's material.
    EXPECT_EQ(text->GetFontAndMaterial(), std::make_pair(font, material));
    // Own font without a material of its own: the default font's.
    font->m_DefaultMaterial = nullptr;
    EXPECT_EQ(text->GetFontAndMaterial(), std::make_pair(font, builtinMaterial));
    // No font, an own material.
    Material* own = world.New<Material>();
    text->SetFont(nullptr);
    text->SetMaterial(own);
    EXPECT_EQ(text->GetFontAndMaterial(), std::make_pair(builtin, own));
    EXPECT_EQ(text->GetMaterial(), own);
    text->SetMaterial(nullptr);
    // With neither half of its own, the text takes both from the built-in font and still draws.
    text->RenderGUIElement(Rectf(0, 0, 100, 100));
    ASSERT_EQ(generator.requests.size(), 1u);
    EXPECT_EQ(generator.requests[0].font, builtin);
    EXPECT_EQ(generator.draws.size(), 1u);
}

// The list below pins the stored layout: a field that is added, renamed, retyped or moved makes it
// differ.
TEST_F(GUITextTests, SerializedForm_FieldsInOrderAndRoundTrip)
{
    GUIText* text = NewText(Vector3f(0, 0, 0), "Hello there");
    text->SetMaterial(material);
    text->SetAnchor(4);
    text->SetAlignment(2);
    text->SetPixelOffset(Vector2f(3, -4));
    text->SetFontSize(20);
    text->SetColor(ColorRGBA32(10, 20, 30, 40));
    text->SetPixelCorrect(false);
    text->SetRichText(false);

    TypeTree tree;
    GenerateTypeTree(*text, tree, 0);
    EXPECT_EQ(tree.version, 3);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.children)
        fields.push_back(child.name + ":" + child.type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Text:string",
                                                "m_Anchor:SInt16", "m_Alignment:SInt16", "m_PixelOffset:Vector2f",
                                                "m_LineSpacing:float", "m_TabSize:float", "m_Font:PPtr<Font>",
                                                "m_Material:PPtr<Material>", "m_FontSize:int", "m_FontStyle:int",
                                                "m_Color:ColorRGBA", "m_PixelCorrect:bool", "m_RichText:bool"}));
    // The flag checks mask a single bit, so other bits may be set without a failure.
    EXPECT_EQ(tree.FindChildByPath("m_Text")->metaFlags & 0x800, 0x800);
    EXPECT_EQ(tree.FindChildByPath("m_Anchor")->metaFlags & 0x800, 0x800);
    EXPECT_EQ(tree.FindChildByPath("m_PixelOffset")->metaFlags & 0x200000, 0x200000);
    const TypeTree* color = tree.FindChildByPath("m_Color");
    EXPECT_EQ(color->version, 2);
    // Guards the front() below. The colour is stored as one packed unsigned int, not as four
    // channels.
    ASSERT_EQ(color->children.size(), 1u);
    EXPECT_EQ(color->children.front().name + ":" + color->children.front().type, "rgba:unsigned int");

    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*text, bytes, 0);
    GUIText* copy = NewObject<GUIText>();
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_EQ(copy->GetText(), "Hello there");
    EXPECT_EQ(copy->GetColor(), ColorRGBA32(10, 20, 30, 40));
    EXPECT_FALSE(copy->GetPixelCorrect());
    // The pointers come back as the same live objects, since writing and reading happen side by
    // side in one process.
    EXPECT_EQ(copy->GetFontAndMaterial(), std::make_pair(font, material));
}
} // namespace
