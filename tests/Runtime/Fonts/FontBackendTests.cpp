/*
 * Renders glyphs through the font back end from real DejaVu files and compares bitmaps, advances
 * and cached faces. Faces come from a font's own data, from files that a test copies into
 * m_FontFolder, or from fallback and built-in fonts. The face cache, keyed by family and style,
 * shows which face a request used. The exact pixel sizes expected here depend on those font files
 * and on FreeType's rasterizer.
 */
#include "tests/Runtime/Fonts/FontTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace
{
// One rendering's results, copied so that it can be compared with later ones. The zeros remain
// when RenderGlyphBitmap writes nothing.
struct BackendGlyph
{
    bool drawn = false;
    uint32_t width = 0, height = 0;
    int32_t pitch = 0;
    Rectf vert{0, 0, 0, 0};
    float advance = 0;
    std::vector<uint8_t> pixels;
};

BackendGlyph RenderBackendGlyph(Font& font, uint32_t character, int32_t size, int32_t style)
{
    BackendGlyph glyph;
    // Rows start a pitch apart but only the width is copied, so padding bytes never enter a
    // comparison. With a width of 11 and a pitch of 16, row 2 starts at byte 32 and gives 11
    // bytes.
    const uint8_t* pixels =
        RenderGlyphBitmap(font, glyph.width, glyph.height, glyph.pitch, glyph.vert, glyph.advance, character, size, style);
    glyph.drawn = pixels != nullptr;
    if (pixels != nullptr)
        for (uint32_t y = 0; y < glyph.height; ++y)
            glyph.pixels.insert(glyph.pixels.end(), pixels + y * glyph.pitch, pixels + y * glyph.pitch + glyph.width);
    return glyph;
}

// The font file with its "name" table's tag changed, so that FreeType finds no family name.
std::vector<char> WithoutNameTable(std::vector<char> data)
{
    // The table count is a big-endian 16-bit number at byte 4. The casts keep a signed char from
    // spreading its sign bit over the result.
    const int tables = (UInt8(data[4]) << 8) | UInt8(data[5]);
    for (int i = 0; i < tables; ++i)
    {
        // The table directory starts at byte 12 with 16 bytes per record, the tag first. Only the
        // tag changes, so every table's offset and length still hold.
        char* tag = &data[12 + 16 * i];
        if (std::memcmp(tag, "name", 4) == 0)
            tag[0] = 'x';
    }
    return data;
}

// SetUp removes the system font folder, so it exists only once a test calls this. The copy has to
// be in place before a font looks for its faces.
void CopyFontInto(const std::string& folder, const char* source, const std::string& name)
{
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(DejaVuPath(source), folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
}

// Static because the FreeType callbacks are plain functions; the test sets it to zero before it
// creates its library.
int s_CountedAllocations = 0;
void* CountingAlloc(FT_Memory, long size)
{
    ++s_CountedAllocations;
    return std::malloc(size_t(size));
}
void CountingFree(FT_Memory, void* block)
{
    std::free(block);
}
// FreeType passes the current size before the new one, and only the new one matters to realloc.
// Reallocations are not counted.
void* CountingRealloc(FT_Memory, long, long size, void* block)
{
    return std::realloc(block, size_t(size));
}
} // namespace

TEST_F(FontFixture, OwnFace_BoldDataPutsItsFamilyFirstAndAnswersTheRegularStyleToo)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans-Bold.ttf")), 16, {"Wanted"});
    // The family name read from the data goes ahead of the names that were asked for.
    EXPECT_EQ(font->m_FontNames, (std::vector<std::string>{"DejaVu Sans", "Wanted"}));
    ASSERT_NE(font->m_FaceCache.Find({"DejaVu Sans", kFontStyleBold}), nullptr);
    ASSERT_NE(font->m_FaceCache.Find({"DejaVu Sans", 0}), nullptr);
    // Bold data is opened as two separate faces, one under each style, so neither entry shares its
    // handle with the other.
    EXPECT_NE(font->m_FaceCache.Find({"DejaVu Sans", 0})->second,
              font->m_FaceCache.Find({"DejaVu Sans", kFontStyleBold})->second);

    // A bold face is never widened; an italic request slants it.
    const BackendGlyph regular = RenderBackendGlyph(*font, 'l', 16, 0);
    const BackendGlyph bold = RenderBackendGlyph(*font, 'l', 16, kFontStyleBold);
    const BackendGlyph italic = RenderBackendGlyph(*font, 'l', 16, kFontStyleItalic);
    // The regular request is already answered by the bold face, so equal pixels show that no
    // widening was added on top.
    EXPECT_EQ(bold.pixels, regular.pixels);
    EXPECT_GT(italic.width, regular.width);

    // A family already first keeps the list as it is.
    Font* same = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16, {"DejaVu Sans", "Other"});
    EXPECT_EQ(same->m_FontNames, (std::vector<std::string>{"DejaVu Sans", "Other"}));
    EXPECT_EQ(same->m_FaceCache.GetFaces().size(), 1u);
}

TEST_F(FontFixture, SyntheticStyles_WidenAndSlantARegularFaceButKeepItsAdvance)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    // Size 0 stands for the font's own size, 16, so this glyph can be compared with those
    // requested at 16 below.
    const BackendGlyph regular = RenderBackendGlyph(*font, 'A', 0, 0);
    const BackendGlyph bold = RenderBackendGlyph(*font, 'A', 16, kFontStyleBold);
    const BackendGlyph boldItalic = RenderBackendGlyph(*font, 'l', 16, kFontStyleBold | kFontStyleItalic);
    const BackendGlyph plainL = RenderBackendGlyph(*font, 'l', 16, 0);
    ASSERT_TRUE(regular.drawn);
    EXPECT_EQ(regular.width, 11u);
    EXPECT_EQ(regular.height, 12u);
    // Widening adds three pixels to the bitmap, 11 to 14, while the advance stays 11, so bold text
    // keeps the spacing of regular text.
    EXPECT_EQ(bold.width, 14u);
    EXPECT_EQ(bold.advance, 11.0f);
    EXPECT_EQ(regular.advance, 11.0f);
    EXPECT_GT(boldItalic.width, plainL.width + 2);
    // One point is one pixel: size 16 is 1024 in 26.6 units at 72 dpi.
    const FT_Face face = font->m_FaceCache.Find({"DejaVu Sans", 0})->second;
    EXPECT_EQ(face->size->metrics.y_ppem, 16);
    // The top is the bitmap top less the ascent.
    font->m_Ascent = 3.0f;
    // The difference is exactly 3 only if the ascent was 0 when the regular glyph was rendered
    // above.
    EXPECT_EQ(RenderBackendGlyph(*font, 'A', 16, 0).vert.y, regular.vert.y - 3.0f);
    // The height is negative because the rectangle runs down from the glyph's top.
    EXPECT_EQ(regular.vert.height, -12.0f);
}

TEST_F(FontFixture, RenderingModes_MonochromeIsTwoLevelsAndUnknownModesLogAndRenderUnhinted)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    font->m_FontRenderingMode = 0;
    // Mode 0 gives the unhinted picture that modes 3 and 7 are compared with.
    const BackendGlyph unhinted = RenderBackendGlyph(*font, 'g', 16, 0);
    font->m_FontRenderingMode = 2;
    const BackendGlyph mono = RenderBackendGlyph(*font, 'g', 16, 0);
    ASSERT_TRUE(mono.drawn);
    EXPECT_TRUE(std::all_of(mono.pixels.begin(), mono.pixels.end(), [](uint8_t p) { return p == 0 || p == 255; }));
    EXPECT_TRUE(std::any_of(mono.pixels.begin(), mono.pixels.end(), [](uint8_t p) { return p == 255; }));
    font->m_FontRenderingMode = 3;
    EXPECT_EQ(RenderBackendGlyph(*font, 'g', 16, 0).pixels, unhinted.pixels);
    font->m_FontRenderingMode = 7;
    // The capture starts after mode 3 has rendered, so the two messages belong to the two glyphs
    // of mode 7, one for each.
    LogCapture log;
    EXPECT_EQ(RenderBackendGlyph(*font, 'g', 16, 0).pixels, unhinted.pixels);
    RenderBackendGlyph(*font, 'h', 16, 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Unknown font rendering mode.", "Unknown font rendering mode."}));
    EXPECT_EQ(GetLoadFlagsForRenderingMode(1), FT_LOAD_DEFAULT);
    EXPECT_EQ(GetLoadFlagsForRenderingMode(2), FT_LOAD_TARGET_MONO);
}

TEST_F(FontFixture, Glyphs_SpaceHasOnlyAnAdvanceAndAMissingFaceWritesNothing)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    const BackendGlyph space = RenderBackendGlyph(*font, ' ', 16, 0);
    EXPECT_FALSE(space.drawn);
    EXPECT_EQ(space.width * space.height, 0u);
    EXPECT_EQ(space.advance, 5.0f);

    // A character no face maps, and sizes beyond any texture: nothing is written.
    struct Case
    {
        uint32_t character;
        int32_t size;
    };
    // The cases are a character the face lacks, a size far too large, the first size past the
    // limit and a negative size.
    for (const Case c : {Case{0x4E2D, 16}, Case{'A', 100000}, Case{'A', kMaxGlyphPixelSize + 1}, Case{'A', -5}})
    {
        // The 77s and 7s are markers: they must survive a refused glyph, so a caller keeps
        // whatever it had in these variables.
        uint32_t width = 77, height = 77;
        int32_t pitch = 77;
        Rectf vert(7, 7, 7, 7);
        float advance = 7;
        EXPECT_EQ(RenderGlyphBitmap(*font, width, height, pitch, vert, advance, c.character, c.size, 0), nullptr);
        EXPECT_EQ(width, 77u);
        EXPECT_EQ(advance, 7.0f);
        EXPECT_EQ(vert, Rectf(7, 7, 7, 7));
    }
    // The largest size is still drawn.
    const BackendGlyph largest = RenderBackendGlyph(*font, 'A', kMaxGlyphPixelSize, 0);
    EXPECT_TRUE(largest.drawn);
    // At size 16 the 'A' is 12 pixels high, three quarters of the size, so a correct glyph at the
    // limit clears half of it easily.
    EXPECT_GT(largest.height, uint32_t(kMaxGlyphPixelSize / 2));
}

TEST_F(FontFixture, OwnFace_DataFreeTypeRefusesIsLoggedAndANamelessFaceGetsThePlaceholder)
{
    LogCapture log;
    std::vector<char> garbage(4096, 'x');
    Font* broken = NewDynamicFont(garbage, 16, {"Kept"});
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Failed to load font from memory"});
    EXPECT_EQ(broken->m_FontNames, std::vector<std::string>{"Kept"});
    EXPECT_TRUE(broken->m_FaceCache.GetFaces().empty());
    std::vector<UInt16> text = Units("AB");
    // The request succeeds even with no face to draw from; the characters then answer an advance
    // of 0.
    EXPECT_TRUE(broken->RequestCharacters(text.data(), 2, 0, 0, {}));
    EXPECT_EQ(broken->GetAdvance('A', 0, 0), 0.0f);

    Font* nameless = NewDynamicFont(WithoutNameTable(ReadFontFile(DejaVuPath("DejaVuSans.ttf"))), 16, {"Kept"});
    EXPECT_EQ(nameless->m_FontNames, (std::vector<std::string>{"Unreadeable font name.", "Kept"}));
    // The placeholder serves as the family name in the cache as well, so the face is still found
    // and drawn.
    EXPECT_TRUE(RenderBackendGlyph(*nameless, 'A', 16, 0).drawn);
}

TEST_F(FontFixture, FaceChoice_NameWithBoldTriesTheFamilyInBoldAndBoldFallsBackToRegular)
{
    CopyFontInto(m_FontFolder, "DejaVuSans-Bold.ttf", "SansBold.ttf");
    CopyFontInto(m_FontFolder, "DejaVuSerif.ttf", "Serif.ttf");
    // No file has the family "DejaVu Sans Bold". The name is taken apart into "DejaVu Sans" and
    // the bold style, which the first copied file provides.
    Font* font = NewDynamicFont({}, 16, {"DejaVu Sans Bold"});
    EXPECT_TRUE(RenderBackendGlyph(*font, 'A', 16, 0).drawn);
    ASSERT_NE(font->m_FaceCache.Find({"DejaVu Sans", kFontStyleBold}), nullptr);
    // A cache entry can hold a null face, so finding the entry is not enough and the face itself
    // is checked too.
    EXPECT_NE(font->m_FaceCache.Find({"DejaVu Sans", kFontStyleBold})->second, nullptr);

    // Only a regular serif face exists: a bold request widens it.
    Font* serif = NewDynamicFont({}, 16, {"DejaVu Serif"});
    const BackendGlyph regular = RenderBackendGlyph(*serif, 'H', 16, 0);
    const BackendGlyph bold = RenderBackendGlyph(*serif, 'H', 16, kFontStyleBold);
    ASSERT_TRUE(bold.drawn);
    EXPECT_GT(bold.width, regular.width);
    // The regular face that stood in is not stored under the bold key.
    EXPECT_EQ(serif->m_FaceCache.Find({"DejaVu Serif", kFontStyleBold}), nullptr);
}

TEST_F(FontFixture, FaceChoice_FallbackFontsLendTheirFacesAndTheBuiltinFontComesLast)
{
    Font* lender = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    Font* borrower = NewDynamicFont({}, 16, {"DejaVu Sans"});
    // The system font folder is empty, so the name alone finds nothing. This failure must not keep
    // the next attempt from succeeding once the fallback font is added.
    EXPECT_FALSE(RenderBackendGlyph(*borrower, 'A', 16, 0).drawn);
    borrower->m_FallbackFonts.push_back(PPtr<Font>(lender));
    EXPECT_TRUE(RenderBackendGlyph(*borrower, 'A', 16, 0).drawn);
    // The face stays in the lender's cache; the borrower does not record it as its own.
    EXPECT_EQ(borrower->m_FaceCache.Find({"DejaVu Sans", 0}), nullptr);

    // The built-in font's faces are found through the default families.
    static Font* s_Builtin = nullptr;
    s_Builtin = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSansMono.ttf")), 16, {"Arial"});
    // With a null face under Arial, only the family read from the data, DejaVu Sans Mono, leads to
    // a usable face.
    s_Builtin->m_FaceCache.Set({"Arial", 0}, nullptr);
    Font* orphan = NewDynamicFont({}, 16, {"Nowhere"});
    // The hooks are copied first because emplace destroys the old link; the copy keeps the frame
    // counter set by SetUp.
    FontHooks hooks = FontLink::Current();
    hooks.builtinFont = [] { return s_Builtin; };
    fontLink.emplace(hooks);
    EXPECT_FALSE(RenderBackendGlyph(*orphan, 'A', 16, 0).drawn);
    orphan->m_FontNames = {"DejaVu Sans Mono"};
    EXPECT_TRUE(RenderBackendGlyph(*orphan, 'A', 16, 0).drawn);
}

TEST_F(FontFixture, Library_UsesTheMemoryRecordItIsGiven)
{
    s_CountedAllocations = 0;
    // The record is a local variable that the library allocates and frees through, so the library
    // has to be destroyed before the test returns.
    FT_MemoryRec_ record{nullptr, &CountingAlloc, &CountingFree, &CountingRealloc};
    FT_LibraryRec_* library = nullptr;
    ASSERT_EQ(CreateFreeTypeLibrary(library, record), 0);
    EXPECT_GT(s_CountedAllocations, 0);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library, DejaVuPath("DejaVuSans.ttf").c_str(), 0, &face), 0);
    // The modules kept include what CFF faces need; the auto-hinter is gone.
    EXPECT_NE(FT_Get_Module(library, "psaux"), nullptr);
    EXPECT_NE(FT_Get_Module(library, "truetype"), nullptr);
    EXPECT_EQ(FT_Get_Module(library, "autofitter"), nullptr);
    FT_Done_Face(face);
    EXPECT_EQ(DestroyFreeTypeLibrary(library), 0);
    EXPECT_EQ(DestroyFreeTypeLibrary(nullptr), 0);
    // The back end's own library is separate and is still there after this one is destroyed.
    EXPECT_NE(GetFontLibrary(), nullptr);
}

TEST_F(FontFixture, Cleanup_ClosesTheFacesOfFontsThatOutliveTheBackEnd)
{
    // Bold data opens two faces, so the cleanup has more than one to close.
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans-Bold.ttf")), 16);
    ASSERT_EQ(font->m_FaceCache.GetFaces().size(), 2u);
    CleanupFontBackend();
    EXPECT_TRUE(font->m_FaceCache.GetFaces().empty());
    EXPECT_EQ(GetFontLibrary(), nullptr);
    {
        // The font is deleted while no library exists, so its destruction must not need one. The
        // registry lock is held around the deletion.
        ObjectRegistryLock lock;
        Object::DeleteObject(font);
    }
    // The back end is started again so that TearDown finds it running, as after any other test.
    InitializeFontBackend();
}
