/*
 * Tests what a font stores and derives from it: the character lookup, line spacing, the byte
 * stream, the conversion of older data on load, names and class defaults. Tests mostly fill a
 * font's fields directly and then run the step that derives state from them,
 * RebuildCharacterLookup or AwakeAfterLoad, before asking for advances. The serialization tests
 * write a font to bytes, patch the bytes and read them back, so they depend on the order and width
 * of the stored fields. A LogCapture has to be declared before the call whose messages a test
 * expects.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/Runtime/Fonts/FontTestSupport.h"
#include "tests/support/ByteBlocks.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The offset of m_FontSize in a font's stream: after the fields before it.
std::size_t FontSizeOffset(const std::vector<UInt8>& bytes, float value)
{
    // The scan takes fields to be aligned to four bytes and returns the first match, so the value
    // must differ from every word stored before the size.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
    {
        float stored;
        std::memcpy(&stored, &bytes[at], 4);
        if (stored == value)
            return at;
    }
    // The stream's size stands for "not found"; callers check the result against it before they
    // write there.
    return bytes.size();
}
} // namespace

TEST_F(FontFixture, ConvertCase_MapsLettersByTheLowByteOnly)
{
    struct Case
    {
        int convertCase;
        UInt32 character;
        SInt32 index;
    };
    // In the last rows 0x161 has the low byte 0x61, 'a', which becomes 0x41. 0xE9 is 233, as a
    // signed byte 233 - 256 = -23. With conversion 0 the code passes whole, so 0x161 stays 0x161.
    const Case cases[] = {
        {1, 'a', 'A'}, {1, 'A', 'A'}, {2, 'A', 'a'}, {2, 'z', 'z'}, {0, 'a', 'a'}, {0, 'A', 'A'},
        // Only the low byte counts, and bytes above 127 are negative.
        {1, 0x161, 0x41}, {1, 0xE9, -23}, {0, 0x161, 0x161},
    };
    Font* font = NewStaticFont();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.convertCase << " " << c.character);
        font->m_ConvertCase = c.convertCase;
        EXPECT_EQ(font->MapCharacter(c.character), c.index);
    }
    font->m_ConvertCase = 1;
    // Only the capital is stored, so an advance of 7 for 'a' shows that the lookup maps the
    // character first. 0xE9 maps to -23 and has to be answered as absent.
    font->m_CharacterRects = {Entry('A', 7)};
    font->RebuildCharacterLookup();
    EXPECT_EQ(font->GetAdvance('a', 0, 0), 7.0f);
    EXPECT_FALSE(font->HasCharacter(0xE9, 0, 0));
}

TEST_F(FontFixture, StaticFont_SizeOverrideLogsOncePerCallAndAnswersTheOwnSize)
{
    Font* font = NewStaticFont(16);
    font->m_CharacterRects = {Entry('A', 9)};
    font->RebuildCharacterLookup();
    LogCapture log;
    // Size 16 is the font's own and logs nothing. Size 12 differs and logs once; the lookup below
    // passes size 0 with style 1, so there the style alone causes the second message.
    EXPECT_EQ(font->GetAdvance('A', 16, 0), 9.0f);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(font->GetAdvance('A', 12, 0), 9.0f);
    Rectf vert, uv;
    // Starting from true shows that the lookup writes the flag even when the answer is false.
    bool flipped = true;
    font->LookupCharacter('A', 0, 1, vert, uv, flipped);
    // Entry stores the index in uv.x, so this value tells which entry answered.
    EXPECT_EQ(uv.x, float('A'));
    EXPECT_FALSE(flipped);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Font size and style overrides are only supported for dynamic fonts.",
                                                        "Font size and style overrides are only supported for dynamic fonts."}));
}

// Codes below 256 have a slot each, where a later entry overwrites an earlier one. Larger codes go
// into a keyed set, where the first one inserted stays.
TEST_F(FontFixture, Lookup_LaterLowEntryWinsEarlierSizedEntryStaysAndMinusOneTakesItsPosition)
{
    Font* font = NewStaticFont(16);
    CharacterInfo firstHigh = Entry(300, 1);
    CharacterInfo secondHigh = Entry(300, 2);
    CharacterInfo unnumbered = Entry(0xFFFFFFFFu, 5);
    // The unnumbered entry stands at position 7 and so becomes character 7. The three entries with
    // zero advance before it bring it to that position; moving any of them changes the code
    // expected below.
    font->m_CharacterRects = {Entry(65, 1), Entry(65, 2), firstHigh, secondHigh, Entry(1, 0), Entry(2, 0),
                              Entry(3, 0), unnumbered};
    font->RebuildCharacterLookup();
    EXPECT_EQ(font->GetAdvance(65, 0, 0), 2.0f);
    EXPECT_EQ(font->GetAdvance(300, 0, 0), 1.0f);
    EXPECT_EQ(font->m_CharacterRects[7].index, 7u);
    EXPECT_EQ(font->GetAdvance(7, 0, 0), 5.0f);
    // Both entries for 300 share one key, and the codes below 256 are not counted here.
    EXPECT_EQ(font->m_SizedCharacters.size(), 1u);
    // A low entry with no advance is absent, yet its rectangles are there.
    EXPECT_FALSE(font->HasCharacter(1, 0, 0));
    Rectf vert, uv;
    bool flipped;
    font->LookupCharacter(1, 0, 0, vert, uv, flipped);
    EXPECT_EQ(uv.x, 1.0f);
    // An absent character answers zeros.
    EXPECT_EQ(font->GetAdvance(400, 0, 0), 0.0f);
    font->LookupCharacter(400, 0, 0, vert, uv, flipped);
    EXPECT_EQ(uv, Rectf(0, 0, 0, 0));
}

TEST_F(FontFixture, LineSpacing_ScalesOnlyWhenBothSizesAreSet)
{
    struct Case
    {
        int fontSize, size;
        float spacing;
    };
    // The spacing is scaled by size over font size: 18 * 32 / 16 = 36 and 18 * 8 / 16 = 9. A zero
    // on either side leaves 18, which also avoids a division by zero.
    const Case cases[] = {{16, 32, 36.0f}, {16, 0, 18.0f}, {0, 32, 18.0f}, {16, 8, 9.0f}};
    Font* font = NewStaticFont();
    font->m_LineSpacing = 18.0f;
    for (const Case& c : cases)
    {
        font->m_FontSize = c.fontSize;
        EXPECT_EQ(font->LineSpacingForSize(c.size), c.spacing) << c.fontSize << " " << c.size;
    }
    font->m_FontSize = 16;
    // The inverse of the first row: 36 * 16 / 18 = 32.
    EXPECT_EQ(font->SizeForLineSpacing(36.0f), 32.0f);
}

TEST_F(FontFixture, Serialization_DynamicFontWritesNoCharactersAndTheSizeTruncates)
{
    Font* written = NewStaticFont(16);
    written->m_CharacterRects = {Entry('A', 9), Entry('B', 10)};
    written->m_KerningValues[{UInt16('A'), UInt16('V')}] = -1.5f;
    written->m_FontNames = {"One", "Two"};
    // FontSizeOffset searches for this value as 11.0, so no field stored ahead of the size may
    // hold the same four bytes.
    written->m_FontSize = 11;
    std::vector<UInt8> bytes = StoredBytesOf(*written);

    Font* read = NewObject<Font>();
    ReadStoredBytes(*read, bytes);
    ASSERT_EQ(read->m_CharacterRects.size(), 2u);
    EXPECT_EQ(read->m_CharacterRects[1].width, 10.0f);
    EXPECT_EQ(read->m_FontNames, written->m_FontNames);
    EXPECT_EQ(read->m_KerningValues.at({UInt16('A'), UInt16('V')}), -1.5f);

    // The size is a float in the stream: 11.9 reads as 11, outside values saturate.
    const std::size_t at = FontSizeOffset(bytes, 11.0f);
    ASSERT_LT(at, bytes.size());
    // Truncation goes toward zero, a NaN reads as 0, and the range is 0 to 65535, so 1e30 gives
    // 65535 and -3 gives 0.
    const float stored[] = {11.9f, std::numeric_limits<float>::quiet_NaN(), 1e30f, -3.0f};
    const SInt32 expected[] = {11, 0, 65535, 0};
    // The same object is read again on each pass, so every read has to replace the size left by
    // the one before. The last patch, -3, stays in the bytes for the reads further down.
    for (int i = 0; i < 4; ++i)
    {
        std::memcpy(&bytes[at], &stored[i], 4);
        ReadStoredBytes(*read, bytes);
        EXPECT_EQ(read->m_FontSize, expected[i]) << stored[i];
    }

    written->m_ConvertCase = kDynamicFont;
    const std::vector<UInt8> dynamicBytes = StoredBytesOf(*written);
    // Two entries of 44 bytes are missing and nothing else changes the length.
    EXPECT_EQ(dynamicBytes.size(), bytes.size() - 2 * 44);
    // A stream that names a dynamic font and still holds characters.
    constexpr std::size_t kConvertCaseOffset = 24;
    float kerning;
    // Finding the default kerning of 1.0 at offset 8 confirms the expected layout before the fixed
    // offset is overwritten. If a field is added ahead of it, the test stops here and does not
    // patch the wrong one.
    std::memcpy(&kerning, &bytes[8], 4);
    ASSERT_EQ(kerning, 1.0f);
    const SInt32 dynamicCase = kDynamicFont;
    std::memcpy(&bytes[kConvertCaseOffset], &dynamicCase, 4);
    Font* dynamicRead = NewObject<Font>();
    // The 'Z' entry is a marker: the stream holds 'A' and 'B', so finding 'Z' after the read
    // proves that the list was left alone.
    dynamicRead->m_CharacterRects = {Entry('Z', 1)};
    ReadStoredBytes(*dynamicRead, bytes);
    EXPECT_TRUE(dynamicRead->IsDynamic());
    // The stream's characters are skipped and the list in memory stays.
    ASSERT_EQ(dynamicRead->m_CharacterRects.size(), 1u);
    EXPECT_EQ(dynamicRead->m_CharacterRects[0].index, UInt32('Z'));
}

TEST_F(FontFixture, Serialization_KerningPairsAreSortedAndTheFirstOfTwinsKept)
{
    Font* written = NewStaticFont();
    written->m_KerningValues[{UInt16(2), UInt16(1)}] = 1.0f;
    written->m_KerningValues[{UInt16(1), UInt16(9)}] = 2.0f;
    std::vector<UInt8> bytes = StoredBytesOf(*written);
    // Find the count of two pairs and swap the pairs, then repeat the first.
    std::size_t at = 0;
    // The pairs are written in key order, so (1, 9) comes first and a count of 2 followed by the
    // unit 1 marks the place. A pair takes eight bytes, two units of two bytes and a float, so the
    // pairs end at at + 20.
    for (; at + 28 <= bytes.size(); at += 4)
    {
        SInt32 count;
        std::memcpy(&count, &bytes[at], 4);
        UInt16 first;
        std::memcpy(&first, &bytes[at + 4], 2);
        if (count == 2 && first == 1)
            break;
    }
    ASSERT_LT(at + 28, bytes.size());
    std::vector<UInt8> pairA(bytes.begin() + at + 4, bytes.begin() + at + 12);
    std::vector<UInt8> pairB(bytes.begin() + at + 12, bytes.begin() + at + 20);
    // The twin has the key (2, 1) with the value 7. It is placed last, so reading 1.0 for that key
    // shows that the earlier pair was kept.
    std::vector<UInt8> twin = pairB;
    const float twinValue = 7.0f;
    std::memcpy(&twin[4], &twinValue, 4);
    std::vector<UInt8> shuffled(bytes.begin(), bytes.begin() + at);
    const SInt32 three = 3;
    // The count has to match the three pairs that follow, or the reader would take the third for
    // the next field.
    shuffled.insert(shuffled.end(), reinterpret_cast<const UInt8*>(&three), reinterpret_cast<const UInt8*>(&three) + 4);
    shuffled.insert(shuffled.end(), pairB.begin(), pairB.end());
    shuffled.insert(shuffled.end(), pairA.begin(), pairA.end());
    shuffled.insert(shuffled.end(), twin.begin(), twin.end());
    // The rest of the stream is appended unchanged, so the fields after the pairs still line up.
    shuffled.insert(shuffled.end(), bytes.begin() + at + 20, bytes.end());

    Font* read = NewObject<Font>();
    ReadStoredBytes(*read, shuffled);
    ASSERT_EQ(read->m_KerningValues.size(), 2u);
    EXPECT_EQ(read->m_KerningValues.begin()->first, (std::pair<UInt16, UInt16>(1, 9)));
    EXPECT_EQ(read->m_KerningValues.at({UInt16(2), UInt16(1)}), 1.0f);
}

TEST_F(FontFixture, AwakeAfterLoad_OlderLayoutScalesByTheTextureWidth)
{
    Font* font = NewStaticFont(0);
    Texture2D* texture = NewTexture(256, 64, Alpha8);
    font->m_Texture = texture;
    // A negative scale is converted on load to its magnitude over the texture's width, here 1 /
    // 256. Lengths are divided by the new scale: the advance 0.25 becomes 64 and the spacing 0.5
    // becomes 128.
    font->m_PixelScale = -1.0f;
    font->m_LineSpacing = 0.5f;
    font->m_CharacterRects = {Entry('A', 0.25f)};
    font->AwakeAfterLoad(3);
    EXPECT_FLOAT_EQ(font->m_PixelScale, 1.0f / 256.0f);
    // Both sides are 256 although the texture is only 64 high: the width scales the vertical
    // direction too.
    EXPECT_EQ(font->m_CharacterRects[0].vert, Rectf(0, 0, 256, -256));
    EXPECT_FLOAT_EQ(font->GetAdvance('A', 0, 0), 64.0f);
    EXPECT_FLOAT_EQ(font->m_LineSpacing, 128.0f);

    // Without a texture of its own, the material's main texture gives the width.
    Material::ClassRegistrationStub();
    // The fixture's SetUp names only the texture and font classes, so Material is added and the
    // classes registered again before the first NewObject<Material>.
    Object::RegisterAllClasses();
    Material* material = NewObject<Material>();
    material->GetSavedProperties().m_TexEnvs[SavedPropertyName(Prismal::FastPropertyName("_MainTex").index)].m_Texture =
        NewTexture(128, 16, Alpha8);
    Font* withMaterial = NewStaticFont(0);
    withMaterial->m_DefaultMaterial = material;
    withMaterial->m_PixelScale = -2.0f;
    withMaterial->m_LineSpacing = 0.5f;
    withMaterial->AwakeAfterLoad(3);
    // The scale -2 over a width of 128 gives 2 / 128, and the spacing becomes 0.5 * 128 / 2 = 32.
    EXPECT_FLOAT_EQ(withMaterial->m_PixelScale, 2.0f / 128.0f);
    EXPECT_FLOAT_EQ(withMaterial->m_LineSpacing, 32.0f);

    // Without a texture the scale is 1.
    Font* bare = NewStaticFont(0);
    bare->m_PixelScale = -4.0f;
    bare->m_LineSpacing = 3.0f;
    bare->AwakeAfterLoad(3);
    EXPECT_EQ(bare->m_PixelScale, 1.0f);
    EXPECT_EQ(bare->m_LineSpacing, 3.0f);
}

TEST_F(FontFixture, FontNames_StaticRefusedEqualKeepsTheTextureReorderedRebuilds)
{
    Font* staticFont = NewStaticFont();
    LogCapture log;
    staticFont->AssignFontNames({"A"});
    EXPECT_TRUE(staticFont->m_FontNames.empty());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Font.names can only be set for dynamic fonts."});

    Font* font = NewDynamicFont({}, 16, {"One", "Two"});
    std::vector<UInt16> text = Units(" ");
    ASSERT_TRUE(font->RequestCharacters(text.data(), 1, 0, 0, {}));
    // This one entry is the marker for the checks below: it survives when equal names are assigned
    // and is gone once the order changes.
    ASSERT_EQ(font->m_CharacterRects.size(), 1u);
    font->AssignFontNames({"One", "Two"});
    EXPECT_EQ(font->m_CharacterRects.size(), 1u);
    font->AssignFontNames({"Two", "One"});
    EXPECT_TRUE(font->m_CharacterRects.empty());
    EXPECT_EQ(font->m_FontNames, (std::vector<std::string>{"Two", "One"}));
}

TEST_F(FontFixture, AwakeAfterLoad_DynamicFontWithoutNamesGetsArial)
{
    // The capture comes first because NewDynamicFont runs AwakeAfterLoad, which logs the message
    // and fills in the name.
    LogCapture log;
    Font* font = NewDynamicFont({}, 16, {});
    EXPECT_EQ(font->m_FontNames, std::vector<std::string>{"Arial"});
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Font does not contain font names!"});
    // Every code above 31 is a character of a dynamic font, before any glyph exists.
    EXPECT_TRUE(font->HasCharacter(32, 0, 0));
    EXPECT_TRUE(font->HasCharacter(0x4E2D, 40, 3));
    EXPECT_FALSE(font->HasCharacter(31, 0, 0));
}

TEST_F(FontFixture, Class_IsRegisteredWithItsDefaultsAndResetValues)
{
    const auto* info = Object::GetClassInfo(Font::kClassID);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Object::IsDerivedFromClassID(Font::kClassID, NamedObject::kClassID));
    Font* font = NewObject<Font>();
    EXPECT_EQ(font->m_PixelScale, 0.1f);
    EXPECT_EQ(font->m_CharacterSpacing, 1);
    EXPECT_EQ(font->m_CharacterPadding, 0);
    EXPECT_EQ(font->m_AtlasWidth, 256u);
    EXPECT_EQ(font->m_AtlasHeight, 256u);
    EXPECT_EQ(font->m_AtlasCellSize, 1u);
    ASSERT_EQ(font->m_LowCharacters.size(), 256u);
    // A slot that no character has filled holds the index 0xFFFFFFFF.
    EXPECT_EQ(font->m_LowCharacters[65].index, 0xFFFFFFFFu);
    ASSERT_EQ(font->m_FreeCorners.size(), 1u);
    // The cursor is an iterator into the font's own set of corners, so it must point into this
    // object's set from the start.
    EXPECT_EQ(font->m_CornerCursor, font->m_FreeCorners.begin());
    font->m_Kerning = 3;
    font->m_ConvertCase = 2;
    font->m_FontSize = 20;
    font->Reset();
    EXPECT_EQ(font->m_Kerning, 1.0f);
    EXPECT_EQ(font->m_LineSpacing, 0.1f);
    EXPECT_EQ(font->m_ConvertCase, 0);
    // Reset restores the kerning, spacing and conversion but leaves the font size as it was.
    EXPECT_EQ(font->m_FontSize, 20);
}

TEST_F(FontFixture, Serialization_ReadingALiveFontClosesTheFacesOverItsOldData)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    ASSERT_FALSE(font->m_FaceCache.GetFaces().empty());
    const std::vector<UInt8> bytes = StoredBytesOf(*font);
    // FreeType does not copy the bytes of a face opened from memory. Faces left open while the
    // read replaces m_FontData would refer to storage that is gone, so they are closed, and
    // AwakeAfterLoad opens them again over the new bytes.
    ReadStoredBytes(*font, bytes);
    EXPECT_TRUE(font->m_FaceCache.GetFaces().empty());
    font->AwakeAfterLoad(3);
    EXPECT_FALSE(font->m_FaceCache.GetFaces().empty());
    std::vector<UInt16> text = Units("Ab");
    EXPECT_TRUE(font->RequestCharacters(text.data(), 2, 0, 0, {}));
    EXPECT_GT(font->GetAdvance('A', 0, 0), 0.0f);
}
