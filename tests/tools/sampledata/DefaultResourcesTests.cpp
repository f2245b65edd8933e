// The built-in resource file the sample data tool writes, read back through
// the engine's built-in resource table on the OpenGL ES device of the
// context: every resource under the name and class the table gives it, each
// shader running on the device, the default font rendering glyphs from its
// own data, the soft spot's pixels and the GUI skin's script object and
// textures.
#include "tools/sampledata/DefaultResources.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/serialize/PersistentManager.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/meshes/BuiltinRenderResources.h"
#include "tools/sampledata/BuiltinSkin.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kDefaultResourcesPath = "library/nexil default resources";

std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One engine for the whole program: the authoring engine writes the file into
// a folder of its own, the device of the context starts, and the built-in
// table is opened on the file.
class DefaultResourcesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!GLESTestContext::MakeCurrent())
            return;
        std::string folder = (fs::temp_directory_path() / "nexil-default-resources-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        s_Folder = folder;
        StartAuthoringEngine();
        const std::string path = (s_Folder / "nexil default resources").string();
        ASSERT_TRUE(WriteDefaultResources("test", path));
        CreatePathNamePersistentManager();
        SetGfxDevice(GLESTestContext::CreateDevice());
        // The shader language and runtime stay linked to the textures and materials for the process.
        static ShaderAndMaterialLinks s_ShaderLinks;
        Prismal::InitPrismal();
        GetPersistentManager().SetPathRemap(kDefaultResourcesPath, path);
        RegisterBuiltinResources();
        s_Started = true;
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_Folder, ignored);
    }

    void SetUp() override
    {
        if (!s_Started)
            GTEST_SKIP() << "no headless OpenGL ES context";
    }

    template <class T> static T* Resource(const char* name)
    {
        return static_cast<T*>(GetBuiltinResourceManager().GetResource(T::kClassID, name));
    }

    static fs::path s_Folder;
    static bool s_Started;
};

fs::path DefaultResourcesTest::s_Folder;
bool DefaultResourcesTest::s_Started = false;

TEST_F(DefaultResourcesTest, EveryBuiltinShader_IsFoundByItsFileNameWithItsText)
{
    for (const BuiltinShader& source : BuiltinShaders())
    {
        SCOPED_TRACE(source.resourceName);
        const Shader* shader = Resource<Shader>(source.resourceName);
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->GetScriptText(), source.text);
        EXPECT_TRUE(shader->IsSupported());
    }
    // The GUI's texture shaders and the names looked up before the table is open.
    for (const char* name : {"Internal-ErrorShader.shader", "Internal-Halo.shader", "Internal-GUITexture.shader",
                             "Internal-GUITextureBlit.shader", "Internal-GUITextureClip.shader",
                             "Internal-GUITextureClipText.shader", "Font.shader"})
        EXPECT_FALSE(BuiltinShaderText(name).empty()) << name;
}

// The render loops' own shaders run on the device; their light volumes have geometry.
TEST_F(DefaultResourcesTest, RenderLoopShadersAndLightVolumes_AreFoundByTheirFileNames)
{
    for (const BuiltinRenderResource& resource : GetBuiltinRenderResources())
    {
        SCOPED_TRACE(resource.fileName);
        if (resource.shaderName != nullptr)
        {
            const Shader* shader = Resource<Shader>(resource.fileName);
            ASSERT_NE(shader, nullptr);
            EXPECT_EQ(shader->GetScriptText(), BuiltinRenderShaderText(resource.fileName));
            EXPECT_TRUE(shader->IsSupported());
            continue;
        }
        const Mesh* mesh = Resource<Mesh>(resource.fileName);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->GetVertexCount(), 0);
    }
}

TEST_F(DefaultResourcesTest, DefaultFont_IsDynamicOverTheFontFile_WithItsMaterialAndTexture)
{
    Font* font = Resource<Font>("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->m_FontSize, kDefaultFontSize);
    EXPECT_EQ(font->m_FontData, FileBytes(kDefaultFontFile));

    // The names begin with the family of the data, and the line metrics are its own at the font's size.
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, kDefaultFontFile, 0, &face), 0);
    ASSERT_FALSE(font->m_FontNames.empty());
    EXPECT_EQ(font->m_FontNames.front(), face->family_name);
    const float scale = float(kDefaultFontSize) / float(face->units_per_EM);
    EXPECT_FLOAT_EQ(font->m_Ascent, float(face->ascender) * scale);
    EXPECT_FLOAT_EQ(font->m_LineSpacing, float(face->height) * scale);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    Texture2D* texture = Resource<Texture2D>("Arial.ttf");
    Material* material = Resource<Material>("Arial.ttf");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(static_cast<Texture*>(font->m_Texture), texture);
    EXPECT_EQ(static_cast<Material*>(font->m_DefaultMaterial), material);
    EXPECT_EQ(material->GetShader(), Resource<Shader>("Font.shader"));
    EXPECT_EQ(material->GetTexture(Prismal::FastPropertyName("_MainTex").index), texture);
    EXPECT_EQ(texture->GetTextureFormat(), Alpha8);
}

TEST_F(DefaultResourcesTest, DefaultFont_RendersGlyphsOfItsDataIntoItsTexture)
{
    Font* font = Resource<Font>("Arial.ttf");
    ASSERT_NE(font, nullptr);
    const UInt16 text[] = {'H', 'i', ' '};
    ASSERT_TRUE(font->RequestCharacters(text, 3, 0, 0, {}));
    auto* texture = static_cast<Texture2D*>(static_cast<Texture*>(font->m_Texture));
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->GetRawImageData(), nullptr);
    const int width = texture->GetSourceWidth();
    const int height = texture->GetSourceHeight();

    struct Case
    {
        UInt16 character;
        bool inked;
    };
    for (const Case& c : {Case{'H', true}, Case{'i', true}, Case{' ', false}})
    {
        SCOPED_TRACE(char(c.character));
        EXPECT_TRUE(font->IsCharacterInTexture(c.character, 0, 0));
        Rectf vert, uv;
        bool flipped = false;
        font->LookupCharacter(c.character, 0, 0, vert, uv, flipped);
        // The glyph's texels: its UV rectangle may run downwards.
        const int x0 = int(std::floor(std::min(uv.x, uv.x + uv.width) * float(width)));
        const int x1 = int(std::ceil(std::max(uv.x, uv.x + uv.width) * float(width)));
        const int y0 = int(std::floor(std::min(uv.y, uv.y + uv.height) * float(height)));
        const int y1 = int(std::ceil(std::max(uv.y, uv.y + uv.height) * float(height)));
        int inked = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                inked += texture->GetRawImageData()[y * width + x] > 128 ? 1 : 0;
        if (c.inked)
        {
            EXPECT_GT(vert.height != 0.0f ? std::abs(vert.width * vert.height) : 0.0f, 0.0f);
            EXPECT_GT(inked, 8);
        }
        else
        {
            EXPECT_EQ(inked, 0);
        }
    }
}

TEST_F(DefaultResourcesTest, SoftSpot_FallsFromItsCentreToNothingAtItsEdges)
{
    Texture2D* soft = Resource<Texture2D>("Soft.psd");
    ASSERT_NE(soft, nullptr);
    ASSERT_EQ(soft->GetSourceWidth(), kSoftTextureSize);
    ASSERT_EQ(soft->GetSourceHeight(), kSoftTextureSize);
    EXPECT_TRUE(soft->HasMipLevels());
    ASSERT_NE(soft->GetRawImageData(), nullptr);
    const auto alpha = [soft](int x, int y)
    { return int(soft->GetRawImageData()[4 * (y * kSoftTextureSize + x) + 3]); };
    const int middle = kSoftTextureSize / 2;
    EXPECT_GE(alpha(middle, middle), 250);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(kSoftTextureSize - 1, kSoftTextureSize - 1), 0);
    EXPECT_EQ(alpha(0, middle), 0) << "the edge's middle";
    // Round and falling: the same at equal distances, less further out.
    EXPECT_EQ(alpha(middle + 5, middle), alpha(middle, middle + 5));
    EXPECT_EQ(alpha(middle - 6, middle), alpha(middle + 5, middle)) << "pixel centres lie symmetric about the middle";
    EXPECT_GT(alpha(middle + 3, middle), alpha(middle + 9, middle));
}

// The skin's fields are the managed GUISkin's and load in the player (its
// player test); here, what the table finds of it: a script object of the
// engine's class, with no game object, and its textures, each a frame
// around a face.
TEST_F(DefaultResourcesTest, BuiltinSkin_IsAScriptObjectOfTheEnginesGUISkin_WithItsFramedTextures)
{
    auto* skin = Resource<MonoBehaviour>("GameSkin/GameSkin.guiskin");
    ASSERT_NE(skin, nullptr);
    EXPECT_STREQ(skin->GetName(), "GameSkin");
    EXPECT_EQ(skin->GetGameObjectInstanceID(), 0);
    MonoScript* script = skin->GetScript();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script, Resource<MonoScript>("GUISkin"));
    EXPECT_EQ(script->GetScriptClassName(), "GUISkin");
    EXPECT_EQ(script->GetNamespace(), "NexilEngine");
    EXPECT_EQ(script->GetAssemblyName(), "NexilEngine.dll");

    for (const char* name : {"GameSkin/box.png", "GameSkin/button.png", "GameSkin/button active.png",
                             "GameSkin/slidert humb hover.png", "GameSkin/window.png", "GameSkin/textfield hover.png"})
    {
        SCOPED_TRACE(name);
        Texture2D* texture = Resource<Texture2D>(name);
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->GetRawImageData(), nullptr);
        const int size = texture->GetSourceWidth();
        const auto texel = [texture, size](int x, int y) {
            const uint8_t* at = texture->GetRawImageData() + 4 * (y * size + x);
            return std::array<uint8_t, 4>{at[0], at[1], at[2], at[3]};
        };
        EXPECT_EQ(texel(0, 0), texel(size - 1, size / 2)) << "the frame runs round the edge";
        EXPECT_NE(texel(size / 2, size / 2), texel(0, 0)) << "the face differs from the frame";
    }
    Texture2D* button = Resource<Texture2D>("GameSkin/button.png");
    ASSERT_NE(button, nullptr);
    const uint8_t* frame = button->GetRawImageData();
    const uint8_t* face = frame + 4 * (8 * button->GetSourceWidth() + 8);
    EXPECT_TRUE(std::equal(frame, frame + 4, BuiltinSkin::kButtonFrame.begin()));
    EXPECT_TRUE(std::equal(face, face + 4, BuiltinSkin::kButtonFace.begin()));
}

TEST_F(DefaultResourcesTest, AFontFileThatCannotBeRead_WritesNothing)
{
    const fs::path path = s_Folder / "no font resources";
    for (const std::string& fontFile : {(s_Folder / "missing.ttf").string(), path.string() + ".txt"})
    {
        SCOPED_TRACE(fontFile);
        if (fontFile.find(".txt") != std::string::npos)
            std::ofstream(fontFile) << "not a font";
        EXPECT_FALSE(WriteDefaultResources("test", path.string(), fontFile));
        EXPECT_FALSE(fs::exists(path));
    }
}
} // namespace
