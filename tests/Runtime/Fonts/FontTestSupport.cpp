/*
 * Builds the shared surroundings of the font tests and the fonts, textures and entries they use.
 * SetUp registers the classes and installs the device, hooks and font folder before it starts the
 * back end; TearDown deletes the objects first, while all of that still exists.
 */
#include "tests/Runtime/Fonts/FontTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

// Static so that the frame counter hook can read it without a capture. It outlives each test, so
// SetUp sets it back to 1.
int FontFixture::s_Frame = 1;

std::string DejaVuPath(const char* fileName)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
}

std::vector<char> ReadFontFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector and no error.
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<UInt16> Units(const char* text)
{
    std::vector<UInt16> units;
    // The step through UInt8 keeps bytes above 127 positive: 0xE9 becomes 233 and not 0xFFE9.
    for (const char* c = text; *c != 0; ++c)
        units.push_back(UInt16(UInt8(*c)));
    return units;
}

void FontFixture::SetUp()
{
    ObjectModelFixture::SetUpWithout({Texture::kClassID, Texture2D::kClassID});
    m_SavedCaps = GetGraphicsCaps();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Font::ClassRegistrationStub();
    Object::RegisterAllClasses();
    SetGfxDevice(&device);
    s_Frame = 1;
    FontHooks hooks;
    hooks.frameCounter = [] { return s_Frame; };
    fontLink.emplace(hooks);
    // No system fonts unless a test lays out a folder of its own.
    m_FontFolder = (std::filesystem::temp_directory_path() /
                    ("nexil-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                       .string();
    // Clears what an earlier run with the same seed and test name may have left.
    std::filesystem::remove_all(m_FontFolder);
    SetSystemFontFolder(m_FontFolder);
    SetOSVersionFlags(ComputeOSVersionFlags("8.0"));
    GetGraphicsCaps().maxTextureSize = 16384;
    InitializeFontBackend();
}

void FontFixture::TearDown()
{
    DeleteAllLiveObjects();
    CleanupFontBackend();
    fontLink.reset();
    SetOSVersionFlags(OSVersionFlags());
    SetSystemFontFolder(kDefaultSystemFontFolder);
    std::filesystem::remove_all(m_FontFolder);
    SetGfxDevice(nullptr);
    GetGraphicsCaps() = m_SavedCaps;
    ObjectModelFixture::TearDown();
}

Texture2D* FontFixture::NewTexture(int width, int height, TextureFormat format)
{
    Texture2D* texture = NewObject<Texture2D>();
    EXPECT_TRUE(texture->InitTextureData(width, height, format, 0, 1, 0));
    return texture;
}

Font* FontFixture::NewDynamicFont(const std::vector<char>& data, int fontSize, std::vector<std::string> names)
{
    Font* font = NewObject<Font>();
    font->m_ConvertCase = kDynamicFont;
    font->m_FontSize = fontSize;
    font->m_FontData = data;
    font->m_FontNames = std::move(names);
    Texture2D* texture = NewObject<Texture2D>();
    font->m_Texture = texture;
    // Loading comes last because it works from the data, names and texture set above.
    font->AwakeAfterLoad(3);
    return font;
}

Font* FontFixture::NewStaticFont(int fontSize)
{
    Font* font = NewObject<Font>();
    // Nothing is loaded here, so a test that adds characters has to build the lookup itself.
    font->Reset();
    font->m_FontSize = fontSize;
    return font;
}

CharacterInfo FontFixture::Entry(UInt32 index, float advance, int size, unsigned style)
{
    CharacterInfo entry;
    entry.index = index;
    entry.width = advance;
    entry.size = size;
    entry.style = style;
    // The index doubles as uv.x, which lets a test see which entry a lookup returned.
    entry.uv = Rectf(float(index), 0, 1, 1);
    return entry;
}
