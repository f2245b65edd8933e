// The cache of generated text meshes: keys, frame stamps and expiry, the
// static font's overrides, placement in a rect, cursor queries, the mesh and
// the immediate draw; and the cache reached from the GUI text's table.
#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "tests/Runtime/Text/TextTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The tests tell a cache hit from a new entry by comparing the pointers that Get returns. Such a
// pointer is good only until the entry expires or the cache is flushed.
class TextMeshCacheTest : public TextFixture
{
protected:
    TextMeshGenerator* Get(const std::string& text, int anchor = 0, int fontSize = 0, bool pixelCorrect = false,
                           float wrapWidth = 0.0f)
    {
        // The key string lives only for this call, while the entry found or made with it stays in
        // the cache.
        const UTF16String units(text);
        return GetTextMeshGenerator(units, font, anchor, 0, wrapWidth, 16.0f, 1.0f, false, pixelCorrect,
                                    ColorRGBA32(255, 255, 255, 255), fontSize, 0);
    }
};

// An entry goes once more than five frames lie between its stamp and the current frame. "hello" is
// stamped 2 when asked for again: at frame 7 the gap is 5 and it stays, at frame 8 it is 6 and it
// goes. The other two were only created, so their stamp is still 0.
TEST_F(TextMeshCacheTest, SameKeysInConsecutiveFrames_GiveTheSameEntryUntilSixIdleFrames)
{
    TextMeshGenerator* first = Get("hello");
    s_Frame = 2;
    EXPECT_EQ(Get("hello"), first);
    EXPECT_EQ(first->lastUsedFrame, 2);
    EXPECT_NE(Get("hello!"), first);
    EXPECT_NE(Get("hello", 1), first) << "another anchor is another entry";
    EXPECT_EQ(GetTextMeshCacheSize(), 3);

    s_Frame = 7;
    ExpireTextMeshGenerators();
    EXPECT_EQ(GetTextMeshCacheSize(), 1) << "five idle frames keep it; the two never asked again go";
    s_Frame = 8;
    ExpireTextMeshGenerators();
    EXPECT_EQ(GetTextMeshCacheSize(), 0);
}

// Creating an entry does not stamp it, so its age counts from frame 0 and not from frame 3, when
// it was made: 5 - 0 keeps it, 6 - 0 drops it.
TEST_F(TextMeshCacheTest, AnEntryNeverAskedForAgain_KeepsStampZeroAndGoesAfterFrameFive)
{
    s_Frame = 3;
    Get("once");
    s_Frame = 5;
    ExpireTextMeshGenerators();
    EXPECT_EQ(GetTextMeshCacheSize(), 1);
    s_Frame = 6;
    ExpireTextMeshGenerators();
    EXPECT_EQ(GetTextMeshCacheSize(), 0);
}

TEST_F(TextMeshCacheTest, AnchorNine_MatchesAnyAnchorAndIsStoredAsZero)
{
    TextMeshGenerator* centred = Get("x", 4);
    EXPECT_EQ(Get("x", 9), centred);
    // With the centred entry gone nothing is left to match, so the next call has to create an
    // entry, and the wildcard is not kept as its anchor.
    FlushTextMeshCache();
    EXPECT_EQ(Get("x", 9)->anchor, 0);
}

// The warning belongs to the creation of an entry; a hit is silent. The size of 20 changes
// nothing, and "abc" is still 3 x 10 wide and one line of 20 high.
TEST_F(TextMeshCacheTest, StaticFontOverrides_WarnOncePerNewEntryAndLayOutAtTheOwnSize)
{
    LogCapture log;
    TextMeshGenerator* sized = Get("abc", 0, 20);
    EXPECT_EQ(log.CountOf("Font size and style overrides are only supported for dynamic fonts."), 1);
    EXPECT_EQ(Get("abc", 0, 20), sized);
    EXPECT_EQ(Get("abc", 0, 0), sized) << "the size key is 0 on a static font";
    EXPECT_EQ(log.CountOf("Font size and style overrides are only supported for dynamic fonts."), 1);
    EXPECT_EQ(sized->width, 30.0f);
    EXPECT_EQ(sized->height, 20.0f);
}

// The text is 20 high in a rect 50 high, so the rows start at 20, 20 + 30 / 2 = 35 and 20 + 30 =
// 50. The columns are the rect's left edge, middle and right edge; the text's width does not enter
// the offset.
TEST_F(TextMeshCacheTest, RawOffset_PlacesTheTextByAnchorInTheRect)
{
    const Rectf rect(10, 20, 100, 50);
    const float xs[3] = {10, 60, 110}, ys[3] = {20, 35, 50};
    for (int anchor = 0; anchor < 9; ++anchor)
    {
        TextMeshGenerator* text = Get("ab", anchor);
        EXPECT_EQ(text->GetRawTextOffset(rect), Vector2f(xs[anchor % 3], ys[anchor / 3])) << anchor;
    }
    TextMeshGenerator* rounded = Get("ab", 4, 0, true);
    // The text is taller than this rect, so its offset is negative: (11 - 20) / 2 = -4.5. The half
    // rounds up to -4, not away from zero.
    EXPECT_EQ(rounded->GetRawTextOffset(Rectf(0, 0, 11, 11)), Vector2f(6, -4)) << "5.5 and -4.5 rounded";
}

// In "ab\ncd" the newline is index 2, "c" is 3 and the end is 5. Results are relative to the
// rect's corner at (100, 200).
TEST_F(TextMeshCacheTest, CursorQueries_FindPositionsAndIndices)
{
    TextMeshGenerator* text = Get("ab\ncd");
    const Rectf rect(100, 200, 300, 300);
    EXPECT_EQ(text->GetCursorPosition(rect, 1), Vector2f(110, 200));
    EXPECT_EQ(text->GetCursorPosition(rect, 4), Vector2f(110, 220));
    // Indices outside the text are clamped: -3 gives the first position and 99 the end, two
    // advances into the second line.
    EXPECT_EQ(text->GetCursorPosition(rect, -3), Vector2f(100, 200));
    EXPECT_EQ(text->GetCursorPosition(rect, 99), Vector2f(120, 220));

    // Left of the second line: its first character.
    EXPECT_EQ(text->GetCursorIndexAtPosition(rect, Vector2f(50, 225)), 3);
    // The height picks the line first: the same x of 50 gives 0 here and 3 one line lower. Past
    // the right end of the last line the result is the end, 5.
    EXPECT_EQ(text->GetCursorIndexAtPosition(rect, Vector2f(50, 205)), 0);
    EXPECT_EQ(text->GetCursorIndexAtPosition(rect, Vector2f(112, 205)), 1);
    EXPECT_EQ(text->GetCursorIndexAtPosition(rect, Vector2f(104, 205)), 0);
    EXPECT_EQ(text->GetCursorIndexAtPosition(rect, Vector2f(500, 225)), 5);
}

// Twelve vertices are two letters and the end's empty quad; twelve indices are the two letters
// alone. The text is 20 x 20, so its bounds have their centre at 10 and reach 10 to each side.
TEST_F(TextMeshCacheTest, TheMesh_HoldsEveryQuadAndTheTextBounds)
{
    TextMeshGenerator* text = Get("ab");
    ASSERT_NE(text->mesh, nullptr);
    EXPECT_EQ(text->mesh->GetVertexCount(), 12);
    EXPECT_EQ(text->mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(text->mesh->GetTotalIndexCount(), 12);
    EXPECT_EQ(text->mesh->GetHideFlags(), 13);
    const AABB& bounds = text->mesh->GetBounds();
    EXPECT_EQ(bounds.m_Center, Vector3f(10, 10, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(10, 10, 0));
    // The ID is taken before the flush, because afterwards neither the entry nor its mesh may be
    // touched.
    const int meshID = text->mesh->GetInstanceID();
    FlushTextMeshCache();
    EXPECT_EQ(Object::FindLoadedObject(meshID), nullptr) << "the entry's mesh goes with it";
}

TEST_F(TextMeshCacheTest, DrawImmediate_StreamsTheQuadsAndMarksTheEntryUsed)
{
    TextMeshGenerator* text = Get("ab");
    // The entry was made in frame 1; moving on to 4 shows that the stamp comes from the draw.
    s_Frame = 4;
    text->DrawImmediate(ChannelAssigns());
    ASSERT_EQ(vbo.draws.size(), 1u);
    EXPECT_EQ(vbo.draws[0].channelMask, 13u);
    EXPECT_EQ(vbo.draws[0].vertices.size(), 12u);
    // Each quad is two triangles over its four vertices, and the second quad repeats the pattern 4
    // higher.
    EXPECT_EQ(vbo.draws[0].indices, (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    EXPECT_EQ(text->lastUsedFrame, 4);
    vbo.refuse = true;
    text->DrawImmediate(ChannelAssigns());
    // The count of 1 is the draw from before the refusal.
    EXPECT_EQ(vbo.draws.size(), 1u) << "a refused chunk draws nothing";
}

// The table's functions work on the same cache as the direct calls, so the size seen here changes
// with a get and a flush through the table.
TEST_F(TextMeshCacheTest, TheInstalledTable_AnswersTheGUITextThroughTheCache)
{
    InstallTextMeshGenerator();
    const UTF16String units("abc");
    GeneratedTextMesh* text = GetTextMeshGeneration().get(units, font, 0, 0, 0, 16, 1, false, false,
                                                          ColorRGBA32(255, 255, 255, 255), 0, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->width, 30.0f);
    EXPECT_EQ(GetTextMeshCacheSize(), 1);
    GetTextMeshGeneration().flushCache();
    EXPECT_EQ(GetTextMeshCacheSize(), 0);
    // Uninstalling empties the table again, so that no later test finds the generator still in it.
    UninstallTextMeshGenerator();
    EXPECT_EQ(GetTextMeshGeneration().get, nullptr);
}

// The order matters: the null result can be seen only before the builtin font is installed. After
// that a null font falls back to it, and the entry records that font's ID.
TEST_F(TextMeshCacheTest, NoFont_UsesTheBuiltinFontOrNothing)
{
    const UTF16String units("a");
    EXPECT_EQ(GetTextMeshGenerator(units, nullptr, 0, 0, 0, 16, 1, false, false, ColorRGBA32(0, 0, 0, 255), 0, 0),
              nullptr);
    Font* builtin = InstallBuiltinFont();
    ASSERT_NE(builtin, nullptr);
    TextMeshGenerator* text =
        GetTextMeshGenerator(units, nullptr, 0, 0, 0, 16, 1, false, false, ColorRGBA32(0, 0, 0, 255), 0, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontInstanceID, builtin->GetInstanceID());
}
} // namespace
