/*
 * Checks how a dynamic font turns requested characters into texels: where glyphs are packed, what
 * the atlas image and the device receive, and what happens when the atlas is full. A test sends
 * text with Request, looks entries up with FindCharacter and compares the texels from
 * ReadBackGlyph with FreeType's own rendering in StoredForm. Rebuild tests raise s_Frame between
 * requests, because characters of the current frame are kept while older ones may be dropped.
 */
#include "tests/Runtime/Fonts/FontTestSupport.h"

#include "Runtime/Fonts/TextMeshGeneration.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <functional>
#include <cmath>

namespace
{
// FreeType's own rendering of a glyph, through a library of its own.
struct ReferenceGlyph
{
    int width = 0, rows = 0;
    std::vector<uint8_t> pixels;
};

ReferenceGlyph RenderWithFreeType(const std::vector<char>& data, UInt32 character, int size)
{
    ReferenceGlyph glyph;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), 0, &face),
              0);
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: size 16 is passed as 1024 and
    // gives an em of 16 pixels.
    FT_Set_Char_Size(face, 0, size * 64, 72, 72);
    EXPECT_EQ(FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_RENDER), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    // Rows are copied one at a time because the pitch may be larger than the width. The bitmap
    // belongs to the face's glyph slot, so this has to happen before the face is released.
    for (int y = 0; y < glyph.rows; ++y)
        glyph.pixels.insert(glyph.pixels.end(), bitmap.buffer + y * bitmap.pitch,
                            bitmap.buffer + y * bitmap.pitch + glyph.width);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyph;
}

// The texels of an entry's glyph (inside its padding), as stored.
std::vector<uint8_t> ReadBackGlyph(Font& font, const CharacterInfo& entry, int& width, int& height)
{
    Texture2D* texture = static_cast<Texture2D*>(static_cast<Texture*>(font.m_Texture));
    const int p = font.m_CharacterPadding;
    const float W = float(font.m_AtlasWidth), H = float(font.m_AtlasHeight);
    // The uv rectangle covers the padding too, so p comes off on both sides. Its height is
    // negative, hence the minus sign below. Rounding undoes the error of storing texel counts as
    // fractions.
    width = int(std::lround(entry.uv.width * W)) - 2 * p;
    height = int(std::lround(-entry.uv.height * H)) - 2 * p;
    const int tx = int(std::lround(entry.uv.x * W)) + p;
    // uv.y is the edge with the larger row number, so the first row lies a height and a padding
    // before it: a 12-row glyph with uv.y 12/256 and no padding starts at 12 - 12 - 0 = 0.
    const int ty = int(std::lround(entry.uv.y * H)) - height - p;
    std::vector<uint8_t> texels;
    const UInt8* data = texture->GetRawImageData();
    for (int y = 0; y < height; ++y)
        texels.insert(texels.end(), data + std::size_t(ty + y) * texture->GetSourceWidth() + tx,
                      data + std::size_t(ty + y) * texture->GetSourceWidth() + tx + width);
    return texels;
}

// The reference glyph as the texture stores it: turned when wider than tall.
std::vector<uint8_t> StoredForm(const ReferenceGlyph& glyph)
{
    if (glyph.width <= glyph.rows)
        return glyph.pixels;
    // The turned image has glyph.width rows of glyph.rows texels. In a 3 x 2 glyph the pixel (0,
    // 0) goes to row 2, column 1, index 5, and the pixel (2, 1) goes to index 0.
    std::vector<uint8_t> turned(glyph.pixels.size());
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            turned[std::size_t(glyph.width - 1 - x) * glyph.rows + (glyph.rows - 1 - y)] =
                glyph.pixels[std::size_t(y) * glyph.width + x];
    return turned;
}

// The character must be given as the font stores it, that is less m_AsciiStartOffset. The result
// points into the font's own list, so a later request or rebuild may make it invalid.
const CharacterInfo* FindCharacter(Font& font, UInt32 character, int size = 0, unsigned style = 0)
{
    for (const CharacterInfo& entry : font.m_CharacterRects)
        if (entry.index == character && entry.size == size && entry.style == style)
            return &entry;
    return nullptr;
}

bool Request(Font& font, const char* text, int size = 0, int style = 0, const std::vector<TextFormatChange>& changes = {})
{
    const std::vector<UInt16> units = Units(text);
    return font.RequestCharacters(units.data(), int(units.size()), size, style, changes);
}

// Globals, because the hooks that write them are a plain function and lambdas without captures.
// CountedFlushes zeroes s_Flushes alone; a test that counts callbacks zeroes s_Callbacks itself.
int s_Flushes = 0;
int s_Callbacks = 0;
Font* s_CallbackFont = nullptr;

// The text generator's cache, as the fonts see it: its flushes are counted,
// and a test may act inside one.
std::function<void()> s_OnFlush;
void CountFlush()
{
    // Counted before the action runs, since the action may request characters and so bring about
    // another flush inside this one.
    ++s_Flushes;
    if (s_OnFlush)
        s_OnFlush();
}

// Counts flushes for its own lifetime, then puts the earlier generation back and clears s_OnFlush,
// which would otherwise act in later tests. A copy would restore twice.
class CountedFlushes
{
public:
    CountedFlushes()
    {
        TextMeshGeneration generation;
        generation.flushCache = &CountFlush;
        m_Saved = SetTextMeshGeneration(generation);
        s_Flushes = 0;
    }
    ~CountedFlushes()
    {
        SetTextMeshGeneration(m_Saved);
        s_OnFlush = nullptr;
    }
    CountedFlushes(const CountedFlushes&) = delete;
    CountedFlushes& operator=(const CountedFlushes&) = delete;

private:
    TextMeshGeneration m_Saved;
};
} // namespace

TEST_F(FontFixture, Texture_GlyphsReadBackAsFreeTypeRendersThem)
{
    const std::vector<char> data = ReadFontFile(DejaVuPath("DejaVuSans.ttf"));
    Font* font = NewDynamicFont(data, 16);
    EXPECT_EQ(font->m_AtlasWidth, 256u);
    EXPECT_EQ(font->m_AtlasCellSize, 128u);
    device.uploads.clear();
    ASSERT_TRUE(Request(*font, "A"));
    const CharacterInfo* a = FindCharacter(*font, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->uv.x, 0.0f);
    EXPECT_FLOAT_EQ(a->uv.y, 12.0f / 256.0f);
    EXPECT_EQ(a->vert.width, 11.0f);
    EXPECT_EQ(a->width, 11.0f);

    ASSERT_TRUE(Request(*font, "Hello, gjQ@%"));
    for (const char c : std::string("AHello,gjQ@%"))
    {
        SCOPED_TRACE(c);
        const CharacterInfo* entry = FindCharacter(*font, UInt32(c));
        ASSERT_NE(entry, nullptr);
        int width = 0, height = 0;
        const std::vector<uint8_t> texels = ReadBackGlyph(*font, *entry, width, height);
        const ReferenceGlyph reference = RenderWithFreeType(data, UInt32(c), 16);
        EXPECT_EQ(entry->flipped, reference.width > reference.rows);
        EXPECT_EQ(texels, StoredForm(reference));
    }
    // With a device each glyph with ink goes to it as its own rectangle (the
    // space has none), the texture never whole; a glyph goes once.
    EXPECT_TRUE(device.uploads.empty());
    // One for 'A', then ten for H, e, l, o, comma, g, j, Q, @ and %; the second l finds its entry
    // already there.
    EXPECT_EQ(device.subUploads.size(), 11u);
    ASSERT_TRUE(Request(*font, "Hello"));
    EXPECT_EQ(device.subUploads.size(), 11u);
}

TEST_F(FontFixture, Texture_WithoutADevice_TheGlyphsGoIntoTheCPUImageAlone)
{
    const std::vector<char> data = ReadFontFile(DejaVuPath("DejaVuSans.ttf"));
    Font* font = NewDynamicFont(data, 16);
    // The font and its texture are made with the device present. It is gone just for the request,
    // which still has to write the CPU image.
    SetGfxDevice(nullptr);
    ASSERT_TRUE(Request(*font, "Q"));
    SetGfxDevice(&device);
    const CharacterInfo* q = FindCharacter(*font, 'Q');
    ASSERT_NE(q, nullptr);
    int width = 0, height = 0;
    EXPECT_EQ(ReadBackGlyph(*font, *q, width, height), StoredForm(RenderWithFreeType(data, 'Q', 16)));
    EXPECT_TRUE(device.subUploads.empty());
}

TEST_F(FontFixture, Texture_AWideGlyphIsStoredTurnedWithItsQuadUnturned)
{
    const std::vector<char> data = ReadFontFile(DejaVuPath("DejaVuSans.ttf"));
    Font* font = NewDynamicFont(data, 16);
    font->m_CharacterPadding = 1;
    const UInt16 dash = 0x2014;
    ASSERT_TRUE(font->RequestCharacters(&dash, 1, 0, 0, {}));
    const CharacterInfo* entry = FindCharacter(*font, dash);
    ASSERT_NE(entry, nullptr);
    const ReferenceGlyph reference = RenderWithFreeType(data, dash, 16);
    ASSERT_GT(reference.width, reference.rows);
    EXPECT_TRUE(entry->flipped);
    // The quad keeps the glyph's upright shape, with one texel of padding on each side, hence + 2.
    // The texels read back below have width and height exchanged.
    EXPECT_EQ(entry->vert.width, float(reference.width + 2));
    EXPECT_EQ(entry->vert.height, -float(reference.rows + 2));
    int width = 0, height = 0;
    const std::vector<uint8_t> texels = ReadBackGlyph(*font, *entry, width, height);
    EXPECT_EQ(width, reference.rows);
    EXPECT_EQ(height, reference.width);
    EXPECT_EQ(texels, StoredForm(reference));
}

TEST_F(FontFixture, Packing_EmptyGlyphsTakeTheSpacingAndTiesGoToTheSmallerX)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    ASSERT_TRUE(Request(*font, " "));
    const CharacterInfo* space = FindCharacter(*font, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->uv.width, 0.0f);
    EXPECT_EQ(space->uv.height, 0.0f);
    EXPECT_EQ(space->width, 5.0f);
    ASSERT_EQ(font->m_PlacedRects.size(), 1u);
    // The area placed is the glyph plus the spacing, so 0 x 0 becomes 1 x 1 and the space still
    // takes up a place.
    EXPECT_EQ(font->m_PlacedRects[0].w, 1);
    EXPECT_EQ(font->m_PlacedRects[0].h, 1);

    // 'A' at 16 px is 11 x 12, so its area is 12 x 13: the next glyph takes
    // the corner (12, 0), whose sum is the smaller.
    Font* fresh = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    ASSERT_TRUE(Request(*fresh, "AB"));
    const CharacterInfo* b = FindCharacter(*fresh, 'B');
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(fresh->m_PlacedRects.size(), 2u);
    EXPECT_EQ(fresh->m_PlacedRects[0].w, 12);
    EXPECT_EQ(fresh->m_PlacedRects[0].h, 13);
    EXPECT_EQ(fresh->m_PlacedRects[1].x, 12);
    EXPECT_EQ(fresh->m_PlacedRects[1].y, 0);
    EXPECT_FLOAT_EQ(b->uv.x, 12.0f / 256.0f);

    // Without a face each character still gets an entry, but no ink, so the spacing alone makes
    // areas of 12 x 12. After the first, the corners (12, 0) and (0, 12) have equal sums, and the
    // smaller x wins.
    Font* faceless = NewDynamicFont({}, 16, {"Nowhere"});
    faceless->m_CharacterSpacing = 12;
    ASSERT_TRUE(Request(*faceless, "ab"));
    ASSERT_EQ(faceless->m_PlacedRects.size(), 2u);
    EXPECT_EQ(faceless->m_PlacedRects[1].x, 0);
    EXPECT_EQ(faceless->m_PlacedRects[1].y, 12);
    EXPECT_EQ(faceless->m_FreeCorners.size(), 3u);
    EXPECT_EQ(faceless->GetAdvance('a', 0, 0), 0.0f);
    // The two areas cover x 0 to 11 and y 0 to 23, so column 12 is free and column 11 is not. 124
    // + 5 = 129 runs past the 128-texel cell, and a negative start lies outside it.
    EXPECT_TRUE(faceless->IsAreaFree(12, 12, 5, 5));
    EXPECT_FALSE(faceless->IsAreaFree(11, 0, 5, 5));
    EXPECT_FALSE(faceless->IsAreaFree(124, 0, 5, 5));
    EXPECT_FALSE(faceless->IsAreaFree(-1, 30, 1, 1));
}

TEST_F(FontFixture, Rebuild_FirstFailureKeepsThisFramesCharactersSecondGrowsTheTexture)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    // Areas of 100 to 128 texels: one to a 128-texel cell, four to the texture.
    font->m_CharacterSpacing = 100;
    CountedFlushes flushes;
    // The current hooks are copied and installed again with one member replaced, so the others
    // stay in force.
    FontHooks hooks = FontLink::Current();
    hooks.invokeTextureRebuildCallback = [](Font& rebuilt) {
        ++s_Callbacks;
        s_CallbackFont = &rebuilt;
    };
    fontLink.emplace(hooks);
    s_Callbacks = 0;
    ASSERT_TRUE(Request(*font, "0123"));
    EXPECT_EQ(font->m_CharacterRects.size(), 4u);
    EXPECT_EQ(font->m_AtlasCellIndex, 3u);
    EXPECT_EQ(s_Flushes, 0);

    // In the new frame '0' is asked for again and counts as current, while '1', '2' and '3' are
    // old. Dropping them leaves room for 's' without growth.
    s_Frame = 2;
    ASSERT_TRUE(Request(*font, "0s"));
    EXPECT_EQ(font->m_CharacterRects.size(), 2u);
    EXPECT_NE(FindCharacter(*font, '0'), nullptr);
    EXPECT_NE(FindCharacter(*font, 's'), nullptr);
    EXPECT_EQ(font->m_AtlasHeight, 256u);
    EXPECT_EQ(s_Flushes, 1);
    EXPECT_EQ(s_Callbacks, 1);
    EXPECT_EQ(s_CallbackFont, font);

    // Five characters of this frame need five cells, one more than 256 x 256 holds even without
    // '0' and 's'. Doubling the height gives eight.
    s_Frame = 3;
    ASSERT_TRUE(Request(*font, "acen1"));
    EXPECT_EQ(font->m_CharacterRects.size(), 5u);
    EXPECT_EQ(FindCharacter(*font, 's'), nullptr);
    EXPECT_EQ(font->m_AtlasWidth, 256u);
    EXPECT_EQ(font->m_AtlasHeight, 512u);
    Texture2D* texture = static_cast<Texture2D*>(static_cast<Texture*>(font->m_Texture));
    EXPECT_EQ(texture->GetSourceHeight(), 512);
    // The totals rise by one each: growth, too, ends in a single callback and a single flush.
    EXPECT_EQ(s_Callbacks, 2);
    EXPECT_EQ(s_Flushes, 2);
}

// Entries store the character less m_AsciiStartOffset: with 32, '1' (49) is kept as 17. The
// rebuild has to compare in the same terms, or it would take this frame's '1' for an old
// character.
TEST_F(FontFixture, Rebuild_KeepsThisFramesCharactersWhateverTheStartOffset)
{
    for (const SInt32 offset : {0, 32})
    {
        SCOPED_TRACE(offset);
        Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
        font->m_AsciiStartOffset = offset;
        font->m_CharacterSpacing = 100;
        s_Frame = 10;
        ASSERT_TRUE(Request(*font, "0123"));
        s_Frame = 11;
        ASSERT_TRUE(Request(*font, "1s"));
        ASSERT_EQ(font->m_CharacterRects.size(), 2u);
        EXPECT_NE(FindCharacter(*font, UInt32('1' - offset)), nullptr);
        EXPECT_NE(FindCharacter(*font, UInt32('s' - offset)), nullptr);
        EXPECT_GT(font->GetAdvance('1', 0, 0), 0.0f);
    }
}

// With equal sides the height is doubled, otherwise the smaller side: 256 x 256 becomes 256 x 512,
// then 512 x 512.
TEST_F(FontFixture, Growth_DoublesTheSmallerSideUpToTheLimit)
{
    Font* font = NewDynamicFont({}, 16, {"Nowhere"});
    const std::pair<UInt32, UInt32> sizes[] = {{256, 512}, {512, 512}, {512, 1024}, {1024, 1024}};
    for (const auto& size : sizes)
    {
        font->EnlargeTexture(16);
        EXPECT_EQ(font->m_AtlasWidth, size.first);
        EXPECT_EQ(font->m_AtlasHeight, size.second);
    }
    font->EnlargeTexture(100);
    EXPECT_EQ(font->m_AtlasCellSize, 512u);

    // Set by hand to reach the limit in a few steps. EnlargeTexture lets the height go to 8192; it
    // is RebuildTexture that refuses, logs and cuts the atlas back to 4096 x 4096.
    font->m_AtlasWidth = 2048;
    font->m_AtlasHeight = 4096;
    font->EnlargeTexture(16);
    EXPECT_EQ(font->m_AtlasWidth, 4096u);
    font->EnlargeTexture(16);
    EXPECT_EQ(font->m_AtlasHeight, 8192u);
    LogCapture log;
    EXPECT_FALSE(font->RebuildTexture());
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Failed to generate dynamic font texture, because all the needed characters do "
                                       "not fit onto a single texture. Try using less text or a smaller font size."});
    EXPECT_EQ(font->m_AtlasWidth, 4096u);
    EXPECT_EQ(font->m_AtlasHeight, 4096u);
    // The texture kept its old size; the next request makes it as large as the atlas.
    Texture2D* texture = static_cast<Texture2D*>(static_cast<Texture*>(font->m_Texture));
    EXPECT_EQ(texture->GetSourceWidth(), 256);
    ASSERT_TRUE(Request(*font, "A"));
    EXPECT_EQ(texture->GetSourceWidth(), 4096);

    GetGraphicsCaps().maxTextureSize = 2048;
    EXPECT_FALSE(font->RebuildTexture());
    EXPECT_EQ(font->m_AtlasWidth, 2048u);
}

// The opening tag covers units 1 to 3, the bold 'b' is unit 4, the closing tag covers 5 to 8 and
// 'c' is unit 9. The closing change ends the bold style, so 'c' has style 0.
TEST_F(FontFixture, Request_RichTextTagsSetTheStyleAndTheirUnitsAreNotRequested)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    std::vector<TextFormatChange> changes(2);
    changes[0].position = 1;
    changes[0].length = 3;
    changes[0].flags = kFormatBold;
    changes[1].position = 5;
    changes[1].length = 4;
    changes[1].closing = true;
    ASSERT_TRUE(Request(*font, "a<b>b</b>c", 0, 0, changes));
    EXPECT_EQ(font->m_CharacterRects.size(), 3u);
    EXPECT_NE(FindCharacter(*font, 'a'), nullptr);
    EXPECT_NE(FindCharacter(*font, 'b', 0, kFontStyleBold), nullptr);
    EXPECT_NE(FindCharacter(*font, 'c'), nullptr);
    EXPECT_EQ(FindCharacter(*font, '<'), nullptr);
    // Units below 32 are never placed; a static font asks for nothing.
    ASSERT_TRUE(Request(*font, "\x01\x1f"));
    EXPECT_EQ(font->m_CharacterRects.size(), 3u);
    Font* staticFont = NewStaticFont();
    EXPECT_TRUE(Request(*staticFont, "abc"));
    EXPECT_TRUE(staticFont->m_CharacterRects.empty());
}

TEST_F(FontFixture, Request_HugeSizesFromRichTextAreCappedToEmptyGlyphs)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    for (const SInt32 size : {30000, 100000, 0x7FFFFFFF})
    {
        SCOPED_TRACE(size);
        std::vector<TextFormatChange> changes(1);
        changes[0].length = 0;
        changes[0].flags = kFormatSize;
        changes[0].size = size;
        ASSERT_TRUE(Request(*font, "W", 0, 0, changes));
        // The entry is filed under the size asked for, not under a capped one, so a lookup with
        // the same huge size finds it.
        const CharacterInfo* entry = FindCharacter(*font, 'W', size);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->width, 0.0f);
        EXPECT_EQ(entry->uv.width, 0.0f);
    }
    // A tag with a negative length never walks backwards.
    std::vector<TextFormatChange> bad(1);
    // Added as it stands, the length would move the walk from unit 0 to -5. The tag still sets its
    // style, and 'y' is requested in bold.
    bad[0].position = 0;
    bad[0].length = -5;
    bad[0].flags = kFormatBold;
    EXPECT_TRUE(Request(*font, "xy", 0, 0, bad));
    EXPECT_NE(FindCharacter(*font, 'y', 0, kFontStyleBold), nullptr);
}

TEST_F(FontFixture, Upload_WithADeviceSubUploadEachGlyphGoesAsOneRectangle)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    font->m_CharacterPadding = 2;
    device.uploads.clear();
    device.subUploads.clear();
    ASSERT_TRUE(Request(*font, "A B"));
    ASSERT_EQ(device.subUploads.size(), 2u);
    const CharacterInfo* b = FindCharacter(*font, 'B');
    ASSERT_NE(b, nullptr);
    const TextureRecordingDevice::SubUpload& upload = device.subUploads[1];
    // The rectangle sent is the ink without its padding: it starts 2 texels inside the uv
    // rectangle and ends 2 texels short of uv.y.
    EXPECT_EQ(upload.x, int(std::lround(b->uv.x * 256)) + 2);
    EXPECT_EQ(upload.y + upload.height + 2, int(std::lround(b->uv.y * 256)));
    EXPECT_EQ(upload.format, int(Alpha8));
    EXPECT_TRUE(device.uploads.empty());
    // The CPU image holds the same glyph.
    int width = 0, height = 0;
    const std::vector<uint8_t> texels = ReadBackGlyph(*font, *b, width, height);
    EXPECT_EQ(texels, RenderWithFreeType(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 'B', 16).pixels);
}

TEST_F(FontFixture, Rebuild_OneRaisedWhileAnotherIsRefreshedDoesNotCallTheScriptSide)
{
    static Font* s_Inner = nullptr;
    Font* outer = NewDynamicFont({}, 16, {"Nowhere"});
    s_Inner = NewDynamicFont({}, 16, {"Nowhere"});
    // With no ink and a spacing of 128, each area fills a whole cell, and four characters fill the
    // atlas.
    for (Font* font : {outer, s_Inner})
        font->m_CharacterSpacing = 128;
    ASSERT_TRUE(Request(*outer, "ABCD"));
    ASSERT_TRUE(Request(*s_Inner, "ABCD"));
    s_Frame = 2;
    s_Callbacks = 0;
    s_CallbackFont = nullptr;
    CountedFlushes flushes;
    // The request for 'E' rebuilds the outer font, whose flush runs this and rebuilds the inner
    // one. The check on s_Callbacks stops it from acting once a callback has come.
    s_OnFlush = [] {
        // A text mesh of the other font asks for a character it lacks.
        if (s_Callbacks == 0)
        {
            const UInt16 unit = 'Z';
            s_Inner->RequestCharacters(&unit, 1, 0, 0, {});
        }
    };
    FontHooks hooks = FontLink::Current();
    hooks.invokeTextureRebuildCallback = [](Font& rebuilt) {
        ++s_Callbacks;
        s_CallbackFont = &rebuilt;
    };
    fontLink.emplace(hooks);
    ASSERT_TRUE(Request(*outer, "E"));
    EXPECT_NE(FindCharacter(*s_Inner, 'Z'), nullptr);
    EXPECT_EQ(s_Callbacks, 1);
    EXPECT_EQ(s_CallbackFont, outer);
}

// A growth refused at the size limit forgets every glyph: the next glyphs are
// packed anew in cells that fit the atlas, inside the texture, not where the
// refused, larger layout would have put them.
TEST_F(FontFixture, RefusedGrowth_PacksTheNextGlyphsInsideTheTexture)
{
    GetGraphicsCaps().maxTextureSize = 256;
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    // Enough glyphs of size 40 to fill the first cells of the 256 texture.
    ASSERT_TRUE(Request(*font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 40));
    // If the packer were still in its first cell, a cell index left over would go unnoticed below.
    ASSERT_GT(font->m_AtlasCellIndex, 0u);
    {
        LogCapture log;
        // Glyphs too large for any cell of a texture the limit allows.
        EXPECT_FALSE(Request(*font, "WM", 200));
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    EXPECT_EQ(font->m_AtlasWidth, 256u);
    EXPECT_LE(font->m_AtlasCellSize, 256u);
    ASSERT_TRUE(Request(*font, "Ag", 8));
    ASSERT_EQ(font->m_CharacterRects.size(), 2u);
    for (const CharacterInfo& entry : font->m_CharacterRects)
    {
        SCOPED_TRACE(entry.index);
        const Rectf& uv = entry.uv;
        // uv.height is negative, so the edges are put in order before they are held against 0 and
        // 1.
        EXPECT_GE(std::min(uv.x, uv.x + uv.width), 0.0f);
        EXPECT_LE(std::max(uv.x, uv.x + uv.width), 1.0f);
        EXPECT_GE(std::min(uv.y, uv.y + uv.height), 0.0f);
        EXPECT_LE(std::max(uv.y, uv.y + uv.height), 1.0f);
    }
}
