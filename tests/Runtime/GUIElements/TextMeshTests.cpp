/*
 * Checks how a TextMesh turns its settings into mesh vertices, bounds and a renderer reference. A
 * fake text generator stands between the text and the mesh: it records what it is asked for and
 * answers with a quad of fixed size, so the expected corners can be worked out by hand. The
 * fixture installs that generator and one font, and the tests build a text on a new game object,
 * change its settings and then regenerate it. Regeneration is a separate step from the setters, so
 * a check on the mesh has to come after it.
 */
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextMesh.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TextMeshTests : public GUIElementsFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        TextMesh::ClassRegistrationStub();
    }
    void SetUp() override
    {
        // The generator goes in after the base set-up and comes out before the base tear-down, so
        // it is installed only while the base fixture is up.
        GUIElementsFixture::SetUp();
        generator.Install();
        generator.width = 200;
        generator.height = 10;
        font = NewObject<Font>();
        // With this scale the 200 by 10 quad becomes 20 by 1 units at character size 1.
        font->m_PixelScale = 0.1f;
    }
    void TearDown() override
    {
        generator.Uninstall();
        GUIElementsFixture::TearDown();
    }

    // On an inactive game object, so that the renderer joins no scene.
    TextMesh* NewTextMesh(bool withRenderer)
    {
        // The null pointer ends the list of component names.
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObjectWithHideFlags("Text", false, 0, components);
        // A call without a renderer leaves the field as it was, so it can still point at the
        // renderer of an earlier text.
        if (withRenderer)
            renderer = AddTo<MeshRenderer>(*gameObject);
        TextMesh* text = AddTo<TextMesh>(*gameObject);
        text->SetText("Hello");
        text->SetFont(font);
        return text;
    }
    static std::vector<Vector3f> Vertices(Mesh& mesh)
    {
        // GetVertices gets a bare pointer and no length, so the vector must have its full size
        // before the call.
        std::vector<Vector3f> out(size_t(mesh.GetVertexCount()));
        mesh.GetVertices(out.data());
        return out;
    }

    FakeTextGenerator generator;
    Font* font = nullptr;
    MeshRenderer* renderer = nullptr;
};

// An expected corner is ((x + dx) * 0.1 * size, (dy - y) * 0.1 * size, offsetZ). For lower right,
// dx = -200 and dy = 10, so (0, 0) lands on (-20, 1) and (200, 10) on (0, 0). With size 3 the
// width is 200 * 0.1 * 3 = 60, while z stays 2.
TEST_F(TextMeshTests, Regenerate_PlacesTheBoxByAnchorAndAlignment)
{
    // The generator's quad: (0, 0), (W, 0), (0, H), (W, H) with W = 200, H = 10; s = 0.1.
    const struct
    {
        const char* name;
        int anchor, alignment;
        float size, offsetZ;
        // Corners are compared by index, so they must stand in the generator's order.
        std::vector<Vector3f> expected;
    } cases[] = {
        {"upper left, left: scaled and flipped", 0, 0, 1.0f, 0.0f,
         {Vector3f(0, 0, 0), Vector3f(20, 0, 0), Vector3f(0, -1, 0), Vector3f(20, -1, 0)}},
        {"middle centre, centre: (0, H / 2)", 4, 1, 1.0f, 0.0f,
         {Vector3f(0, 0.5f, 0), Vector3f(20, 0.5f, 0), Vector3f(0, -0.5f, 0), Vector3f(20, -0.5f, 0)}},
        {"lower right, left: (-W, H)", 8, 0, 1.0f, 0.0f,
         {Vector3f(-20, 1, 0), Vector3f(0, 1, 0), Vector3f(-20, 0, 0), Vector3f(0, 0, 0)}},
        {"right alignment adds W", 0, 2, 1.0f, 0.0f,
         {Vector3f(20, 0, 0), Vector3f(40, 0, 0), Vector3f(20, -1, 0), Vector3f(40, -1, 0)}},
        {"negative size mirrors", 0, 0, -1.0f, 0.0f,
         {Vector3f(0, 0, 0), Vector3f(-20, 0, 0), Vector3f(0, 1, 0), Vector3f(-20, 1, 0)}},
        {"z offset independent of the size", 0, 0, 3.0f, 2.0f,
         {Vector3f(0, 0, 2), Vector3f(60, 0, 2), Vector3f(0, -3, 2), Vector3f(60, -3, 2)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new text for each case keeps one case's settings out of the next.
        TextMesh* text = NewTextMesh(true);
        text->SetAnchor(SInt16(c.anchor));
        text->SetAlignment(SInt16(c.alignment));
        text->SetCharacterSize(c.size);
        text->SetOffsetZ(c.offsetZ);
        text->RegenerateFromText();
        const std::vector<Vector3f> vertices = Vertices(*text->GetMesh());
        // A wrong count has to stop the test here, because the loop indexes both vectors by the
        // size of the first.
        ASSERT_EQ(vertices.size(), c.expected.size());
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            EXPECT_NEAR(vertices[i].x, c.expected[i].x, 1e-5f) << i;
            EXPECT_NEAR(vertices[i].y, c.expected[i].y, 1e-5f) << i;
            EXPECT_NEAR(vertices[i].z, c.expected[i].z, 1e-5f) << i;
        }
    }
}

TEST_F(TextMeshTests, Regenerate_AsksWithoutWrappingOrPixelCorrection)
{
    TextMesh* text = NewTextMesh(true);
    text->SetAnchor(5);
    text->SetAlignment(3);
    text->SetTabSize(8);
    text->SetLineSpacing(2);
    text->SetFontSize(12);
    text->SetFontStyle(1);
    text->SetRichText(false);
    text->SetColor(ColorRGBA32(9, 8, 7, 6));
    text->RegenerateFromText();
    // Exactly one request means that none of the setters above reached the generator by itself.
    ASSERT_EQ(generator.requests.size(), 1u);
    const FakeTextGenerator::Request& r = generator.requests[0];
    EXPECT_EQ(r.text, "Hello");
    EXPECT_EQ(r.font, font);
    EXPECT_EQ(r.anchor, 5);
    EXPECT_EQ(r.alignment, 3);
    EXPECT_EQ(r.wrapWidth, 0.0f);
    EXPECT_EQ(r.tabSize, 8.0f);
    EXPECT_EQ(r.lineSpacing, 2.0f);
    EXPECT_FALSE(r.richText);
    EXPECT_FALSE(r.pixelCorrect);
    EXPECT_EQ(r.color, ColorRGBA32(9, 8, 7, 6));
    EXPECT_EQ(r.fontSize, 12);
    EXPECT_EQ(r.fontStyle, 1);
}

TEST_F(TextMeshTests, Regenerate_TransformsTheBoundsAndFeedsTheRenderer)
{
    TextMesh* text = NewTextMesh(true);
    text->SetOffsetZ(2);
    text->RegenerateFromText();
    Mesh* mesh = text->GetMesh();
    // The generated box (0..200, 0..10, 0) lands on (0..20, -1..0, 2).
    const AABB& bounds = mesh->GetBounds();
    // The extent is half the size: x from 0 to 20 gives centre 10 and extent 10, y from -1 to 0
    // gives -0.5 and 0.5.
    EXPECT_NEAR(bounds.m_Center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Center.y, -0.5f, 1e-5f);
    EXPECT_NEAR(bounds.m_Center.z, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.x, 10.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.y, 0.5f, 1e-5f);
    EXPECT_EQ(renderer->GetSharedMesh(), PPtr<Mesh>(mesh->GetInstanceID()));

    // The own mesh is made once, hidden and not saved, and reused.
    EXPECT_EQ(mesh->GetHideFlags(), 13);
    // The second run must refill the same mesh object, or the renderer's reference from the first
    // run would go stale.
    text->RegenerateFromText();
    EXPECT_EQ(text->GetMesh(), mesh);
}

TEST_F(TextMeshTests, Regenerate_WithoutARendererStillRebuilds)
{
    TextMesh* text = NewTextMesh(false);
    text->RegenerateFromText();
    // The quad has four corners, so the mesh was filled although there was no renderer to hand it
    // to.
    EXPECT_EQ(text->GetMesh()->GetVertexCount(), 4);
}

TEST_F(TextMeshTests, AFontsRefresh_RegeneratesEveryTextMesh)
{
    TextMesh* first = NewTextMesh(true);
    MeshRenderer* firstRenderer = renderer;
    TextMesh* second = NewTextMesh(false);
    second->SetText("Other");
    // Nothing here regenerates a text directly. Setting the font was enough for the font to find
    // both texts, with or without a renderer.
    font->RefreshTextMeshes();
    EXPECT_EQ(generator.requests.size(), 2u);
    EXPECT_EQ(firstRenderer->GetSharedMesh(), PPtr<Mesh>(first->GetMesh()->GetInstanceID()));
    EXPECT_EQ(second->GetMesh()->GetVertexCount(), 4);
}

TEST_F(TextMeshTests, Font_TheBuiltinFontStandsInForAMissingOne)
{
    TextMesh* text = NewTextMesh(true);
    text->SetFont(nullptr);
    // This must come before the builtin font is installed, since the same call answers with that
    // font afterwards.
    EXPECT_EQ(text->GetFont(), nullptr);

    Font* builtin = InstallBuiltinFont();
    ASSERT_NE(builtin, nullptr);
    Font* loaded = text->GetFont();
    EXPECT_EQ(loaded, builtin);
    text->RegenerateFromText();
    ASSERT_EQ(generator.requests.size(), 1u);
    EXPECT_EQ(generator.requests[0].font, loaded);
    // A font set explicitly wins over the builtin one again.
    text->SetFont(font);
    EXPECT_EQ(text->GetFont(), font);
}
} // namespace
