// A dynamic font's request of a text already in its texture against the bare
// look-ups it makes, and one cold glyph (render, place, write, sub-upload)
// against FreeType's own load and render plus the same sub-upload.
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
constexpr int kTextLength = 100;
constexpr int kGlyphSize = 16;
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads the whole file in binary mode. A file that cannot be opened gives an empty vector rather
// than an error.
std::vector<char> FontBytes()
{
    std::ifstream file(kFontPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Where the sub-uploads go: a copy of the rectangle, as a device upload reads it.
std::vector<unsigned char> s_UploadSink(1 << 20);
// Both sides of the cold glyph comparison end in this copy, so its cost is the same for each. The
// size is capped at the sink's 1 MiB, so a larger rectangle is copied only in part.
void CopySubUpload(const unsigned char* pixels, size_t byteCount)
{
    // A glyph without ink (a space) uploads an empty rectangle, whose pixels may be null.
    if (byteCount > 0)
        std::memcpy(s_UploadSink.data(), pixels, std::min(byteCount, s_UploadSink.size()));
    // Nothing reads the sink, so without this barrier the compiler could drop the copy from the
    // timed work.
    benchmark::ClobberMemory();
}

// The device the font's glyph rectangles reach, packed to their width.
class CopyingDevice final : public TestGfxDevice
{
public:
    void UploadTextureSubData2D(int, const std::uint8_t* data, int, int, int, int width, int height, int format,
                                int) override
    {
        CopySubUpload(data, size_t(width) * size_t(height) * size_t(GetBytesFromTextureFormat(TextureFormat(format))));
    }
};

// Builds the font on the first call and hands the same one to each benchmark, so glyphs placed by
// one can still be in the texture for the next. The device is static because the engine keeps a
// pointer to it after this function returns.
Font& BenchFont()
{
    static CopyingDevice device;
    static Font* font = [] {
        // The classes are registered before the first Produce, and the device is set before the
        // font's texture is made.
        InitializeObjectRegistry();
        Texture::ClassRegistrationStub();
        Texture2D::ClassRegistrationStub();
        Font::ClassRegistrationStub();
        Object::RegisterAllClasses();
        SetGfxDevice(&device);
        GetGraphicsCaps().maxTextureSize = 4096;
        // Points the system font lookup at a folder that should not exist, so glyphs come from the
        // bytes in m_FontData and not from fonts installed on the machine.
        SetSystemFontFolder("/nonexistent-system-fonts");
        InitializeFontBackend();
        Font* made = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        made->m_ConvertCase = kDynamicFont;
        made->m_FontSize = kGlyphSize;
        made->m_FontData = FontBytes();
        made->m_FontNames = {"DejaVu Sans"};
        made->m_Texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        made->AwakeAfterLoad(3);
        return made;
    }();
    return *font;
}

std::vector<UInt16> ResidentText()
{
    std::vector<UInt16> text;
    // Codes run from 33 to 126 and then wrap: i = 93 gives 126, i = 94 gives 33 again. The 100
    // characters are thus 94 different ones and six repeats.
    for (int i = 0; i < kTextLength; ++i)
        text.push_back(UInt16(33 + i % 94));
    return text;
}

// Code points the font maps, beyond ASCII, for glyphs not yet in the texture.
std::vector<UInt32> ColdCharacters()
{
    // Worked out once, on the first call, and stops at 2000 characters or at code 0x1FFF.
    static const std::vector<UInt32> characters = [] {
        std::vector<UInt32> mapped;
        const std::vector<char> bytes = FontBytes();
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        FT_Init_FreeType(&library);
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &face);
        // Index 0 is FreeType's missing glyph, so such codes are left out.
        for (UInt32 c = 0xA1; c < 0x2000 && mapped.size() < 2000; ++c)
            if (FT_Get_Char_Index(face, c) != 0)
                mapped.push_back(c);
        // The face goes before its library, and both before the font bytes, which FreeType reads
        // in place without copying.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return mapped;
    }();
    return characters;
}

void BM_RequestCharactersResident(benchmark::State& state)
{
    Font& font = BenchFont();
    const std::vector<UInt16> text = ResidentText();
    // This untimed request puts the glyphs in the texture, so the timed ones find them there.
    font.RequestCharacters(text.data(), kTextLength, 0, 0, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(font.RequestCharacters(text.data(), kTextLength, 0, 0, {}));
    state.SetItemsProcessed(state.iterations() * kTextLength);
}

void BM_BareTableHits(benchmark::State& state)
{
    Font& font = BenchFont();
    const std::vector<UInt16> text = ResidentText();
    font.RequestCharacters(text.data(), kTextLength, 0, 0, {});
    for (auto _ : state)
    {
        int hits = 0;
        // Asks with the same two zeros as the request above, so the same entries are looked up.
        for (UInt16 c : text)
            hits += font.IsCharacterInTexture(c, 0, 0) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kTextLength);
}

void BM_ColdGlyph(benchmark::State& state)
{
    Font& font = BenchFont();
    const std::vector<UInt32> characters = ColdCharacters();
    std::size_t next = 0;
    font.RebuildTexture();
    for (auto _ : state)
    {
        const UInt32 c = characters[next++ % characters.size()];
        // When no place is found, the texture is rebuilt with the clock stopped and the same
        // character is tried again with it running, so the rebuild does not count towards the
        // glyph's time.
        if (!font.PlaceGlyph(c, kGlyphSize, 0))
        {
            state.PauseTiming();
            font.RebuildTexture();
            state.ResumeTiming();
            font.PlaceGlyph(c, kGlyphSize, 0);
        }
    }
}

void BM_RawFreeTypeGlyph(benchmark::State& state)
{
    static const std::vector<char> bytes = FontBytes();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &face);
    // The size is in 64ths of a point: 16 * 64 = 1024 is 16 points, which at 72 dpi is 16 pixels.
    // A width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, kGlyphSize * 64, 72, 72);
    const std::vector<UInt32> characters = ColdCharacters();
    std::size_t next = 0;
    for (auto _ : state)
    {
        const FT_UInt index = FT_Get_Char_Index(face, characters[next++ % characters.size()]);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // The pitch is the bytes in one row, so 12 rows with a pitch of 9 copy 108 bytes.
        CopySubUpload(bitmap.buffer, size_t(bitmap.rows) * size_t(bitmap.pitch));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
} // namespace

BENCHMARK(BM_RequestCharactersResident);
BENCHMARK(BM_BareTableHits);
NEXIL_BENCHMARK_BASELINE(BM_RequestCharactersResident, BM_BareTableHits);
BENCHMARK(BM_ColdGlyph);
BENCHMARK(BM_RawFreeTypeGlyph);
NEXIL_BENCHMARK_BASELINE(BM_ColdGlyph, BM_RawFreeTypeGlyph);
BENCHMARK_MAIN();
