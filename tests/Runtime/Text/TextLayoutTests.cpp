// The layout engine over the code font: quads, cursor positions, lines,
// wrapping, tabs, markup, kerning, limits and alignment.
#include "Runtime/Text/TextLayout.h"
#include "tests/Runtime/Text/TextTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// Lay builds the layout and runs it, and Cursor and Corner then read the results. In these
// coordinates y grows downward, and character i owns the vertices 4i to 4i+3, with one more quad
// for the end of the text.
class TextLayoutTest : public TextFixture
{
protected:
    // Lays the text out; the results stay in layout and vertices.
    bool Lay(const std::string& text, void (*adjust)(TextLayoutSettings&) = nullptr)
    {
        units = TextUnits(text);
        // The settings keep a raw pointer into units, which is why units is a member and is filled
        // first: the layout must not outlive the text it points to.
        TextLayoutSettings s = Settings(units);
        if (adjust != nullptr)
            adjust(s);
        // Replaces the layout of an earlier call, so one test can lay out several texts; anything
        // read from the old layout has to be checked before the next Lay.
        layout.emplace(s, vertices);
        return layout->Run(false);
    }
    // There is one position per character and one more for the end: "a\nb" has the positions 0 to
    // 3.
    Vector2f Cursor(int i) const { return layout->GetCursorPositions()[size_t(i)]; }
    // The top-left corner of character i's quad.
    Vector2f Corner(int i) const
    {
        const Vector3f& p = vertices[size_t(4 * i)].position;
        return Vector2f(p.x, p.y);
    }

    std::vector<UTF16> units;
    std::vector<TextVertex> vertices;
    std::optional<TextLayout> layout;
};

// Even with no characters the end owns four vertices, but no index refers to them. The height of
// 20 is the code font's line spacing.
TEST_F(TextLayoutTest, EmptyText_IsOneEmptyLineOfTheBaseHeight)
{
    EXPECT_TRUE(Lay(""));
    EXPECT_EQ(layout->GetWrittenVertexCount(), 4);
    EXPECT_TRUE(layout->GetIndices(0).empty());
    const Rectf rect = layout->GetTextRect();
    EXPECT_EQ(rect.width, 0.0f);
    EXPECT_EQ(rect.height, 20.0f);
    EXPECT_EQ(layout->GetLineStarts(), (std::vector<int>{0}));
}

TEST_F(TextLayoutTest, NewLine_LowersTheNextLineByOneLineHeight)
{
    EXPECT_TRUE(Lay("a\nb"));
    EXPECT_EQ(Cursor(0), Vector2f(0, 0));
    // The newline itself stands at the end of its line, after the 10 of "a"; only the character
    // after it starts the lower line.
    EXPECT_EQ(Cursor(1), Vector2f(10, 0));
    EXPECT_EQ(Cursor(2), Vector2f(0, 20));
    EXPECT_EQ(Cursor(3), Vector2f(10, 20));
    EXPECT_EQ(Corner(2), Vector2f(0, 20));
    // Vertex 10 is the third corner of quad 2, the "b": its line starts at 20 and the glyph is 16
    // high, so it ends at 36.
    EXPECT_EQ(vertices[10].position.y, 36.0f) << "the glyph hangs 16 below its pen line";
    EXPECT_EQ(layout->GetLineStarts(), (std::vector<int>{0, 2}));
    EXPECT_EQ(layout->GetTextRect().height, 40.0f);
    // a and b: two quads of six indices; the newline and the end own empty quads.
    EXPECT_EQ(layout->GetIndices(0).size(), 12u);
    EXPECT_EQ(layout->GetWrittenVertexCount(), 16);
}

// With a wrap of 35, "abc" reaches 30 and "d" would reach 40, so "d" opens a line, and likewise
// "g" after "def".
TEST_F(TextLayoutTest, AWordWiderThanTheWrap_BreaksBeforeTheFirstCharacterPastIt)
{
    EXPECT_TRUE(Lay("abcdefgh", [](TextLayoutSettings& s) { s.extents.x = 35; }));
    EXPECT_EQ(Cursor(2), Vector2f(20, 0));
    EXPECT_EQ(Cursor(3), Vector2f(0, 20));
    EXPECT_EQ(Corner(3), Vector2f(0, 20));
    EXPECT_EQ(Cursor(6), Vector2f(0, 40));
    EXPECT_EQ(layout->GetLineStarts(), (std::vector<int>{0, 3, 6}));
}

// "aa b" reaches 40 and still fits in 45, and the second "b" would reach 50. The break goes back
// to the start of the word, so the "b" already placed moves down too, and the second one ends at x
// 10 of the new line.
TEST_F(TextLayoutTest, WrappedWords_MoveToTheNextLineWhole)
{
    EXPECT_TRUE(Lay("aa bb", [](TextLayoutSettings& s) { s.extents.x = 45; }));
    EXPECT_EQ(Cursor(3), Vector2f(0, 20));
    EXPECT_EQ(Corner(4), Vector2f(10, 20));
    EXPECT_EQ(layout->GetLineStarts(), (std::vector<int>{0, 3}));
}

// The letters take 20 and the two spaces another 20. Centring by 20 starts the line at -10;
// centring by 40 would start it at -20.
TEST_F(TextLayoutTest, TrailingSpaces_CountInTheWidestLineOnlyWhenTheLineWrapped)
{
    // Wrapped: centred by its width without the spaces (20), widest with them (40).
    EXPECT_TRUE(Lay("aa  bb", [](TextLayoutSettings& s) {
        s.extents.x = 45;
        s.alignment = kTextAlignCenter;
    }));
    EXPECT_EQ(Cursor(0).x, -10.0f);
    EXPECT_EQ(Cursor(4), Vector2f(-10, 20));
    EXPECT_EQ(layout->GetTextRect().width, 40.0f);

    // Ended by a newline: in neither.
    EXPECT_TRUE(Lay("aa  \nbb", [](TextLayoutSettings& s) { s.alignment = kTextAlignCenter; }));
    EXPECT_EQ(Cursor(0).x, -10.0f);
    EXPECT_EQ(layout->GetTextRect().width, 20.0f);
}

// The stops lie 16 apart. After "aa" the pen is at 20, so the tab goes on to 32. With a wrap of 30
// that stop is out of reach, and the tab opens a new line and ends at its first stop, 16.
TEST_F(TextLayoutTest, Tab_GoesToTheNextStopOrStartsANewLineAtOneStop)
{
    EXPECT_TRUE(Lay("aa\tb"));
    EXPECT_EQ(Cursor(3), Vector2f(32, 0));
    EXPECT_TRUE(Lay("aa\tb", [](TextLayoutSettings& s) { s.extents.x = 30; }));
    EXPECT_EQ(Cursor(3), Vector2f(16, 20));
    // No stops at all: the tab stays where it is instead of dividing by zero.
    EXPECT_TRUE(Lay("a\tb", [](TextLayoutSettings& s) { s.tabSize = 0; }));
    EXPECT_EQ(Cursor(2), Vector2f(10, 0));
}

// A character's index in the text is thus also its quad's index, whether it is drawn or not. Here
// x is character 3 and y is character 8, behind two tags that move the pen by nothing.
TEST_F(TextLayoutTest, MarkupCharacters_StillOwnFourVerticesEach)
{
    EXPECT_TRUE(Lay("<b>x</b>y", [](TextLayoutSettings& s) { s.richText = true; }));
    EXPECT_EQ(layout->GetWrittenVertexCount(), 4 * 9 + 4);
    EXPECT_EQ(layout->GetIndices(0).size(), 12u) << "only x and y are drawn";
    EXPECT_EQ(Corner(3), Vector2f(0, 0)) << "the tag takes no room";
    EXPECT_EQ(Cursor(8), Vector2f(10, 0));
    // Without rich text the tag is text.
    EXPECT_TRUE(Lay("<b>x</b>y"));
    // All nine characters are drawn now, each with six indices.
    EXPECT_EQ(layout->GetIndices(0).size(), 6u * 9);
}

TEST_F(TextLayoutTest, MarkupColour_ColoursItsRunOnly)
{
    EXPECT_TRUE(Lay("<color=#ff0000>a</color>b", [](TextLayoutSettings& s) { s.richText = true; }));
    // The opening tag has 15 characters, so "a" is character 15; the closing tag takes 16 to 23
    // and "b" is character 24. The colour is read from the first vertex of each quad.
    const ColorRGBA32 a = vertices[4 * 15].color, b = vertices[4 * 24].color;
    EXPECT_EQ((std::vector<int>{a.r, a.g, a.b}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ((std::vector<int>{b.r, b.g, b.b}), (std::vector<int>{255, 255, 255}));
}

// The kerning of -4 puts "b" at 10 - 4 = 6. At scale 2 it doubles to -8 and "b" stands at 2, while
// the advance of this static font stays 10.
TEST_F(TextLayoutTest, Kerning_IsScaledByPixelSizeOverTheFontsOwnSize)
{
    font->m_KerningValues[{UInt16('a'), UInt16('b')}] = -4.0f;
    EXPECT_TRUE(Lay("ab"));
    EXPECT_EQ(Corner(1).x, 6.0f);
    LogCapture log;
    EXPECT_TRUE(Lay("ab", [](TextLayoutSettings& s) { s.scale = 2.0f; }));
    EXPECT_EQ(Corner(1).x, 2.0f);
    EXPECT_EQ(Cursor(1).x, 10.0f) << "the cursor stands before the kerning";
}

TEST_F(TextLayoutTest, MaterialNine_WarnsAndUsesMaterialZero)
{
    LogCapture log;
    EXPECT_TRUE(Lay("<material=9>x</material><material=2>y</material>",
                    [](TextLayoutSettings& s) { s.richText = true; }));
    EXPECT_EQ(log.CountOf("Only 8 materials are allowed per TextMesh."), 1);
    // The count runs up to the highest material used, so 0 to 2 make three although material 1
    // draws nothing.
    EXPECT_EQ(layout->GetMaterialCount(), 3);
    EXPECT_EQ(layout->GetIndices(0).size(), 6u);
    EXPECT_EQ(layout->GetIndices(2).size(), 6u);
}

// With the end's quad, 16382 characters take 4 x 16383 = 65532 vertices, so the highest index is
// 65531. One character more is cut off, and a text of exactly 16382 is kept whole.
TEST_F(TextLayoutTest, LongTexts_AreCutSoEveryIndexFitsSixteenBits)
{
    EXPECT_TRUE(Lay(std::string(16383, 'a')));
    EXPECT_EQ(layout->GetCharacterCount(), 16382);
    EXPECT_EQ(layout->GetWrittenVertexCount(), 4 * 16382 + 4);
    // A quad's six indices end with its first vertex, so the last index is 4 times the last
    // character's number.
    EXPECT_EQ(layout->GetIndices(0).back(), 4 * 16381);
    EXPECT_TRUE(Lay(std::string(16382, 'a')));
    EXPECT_EQ(layout->GetCharacterCount(), 16382);
}

// Two lines need 40 and only 30 is there. Run then returns false but leaves what it laid out
// before the line that did not fit, and the end gets no quad.
TEST_F(TextLayoutTest, TextTallerThanTheHeight_StopsAtTheFirstLineBelowIt)
{
    EXPECT_FALSE(Lay("a\nb\nc", [](TextLayoutSettings& s) { s.extents.y = 30; }));
    EXPECT_EQ(layout->GetWrittenVertexCount(), 8) << "a and its newline";
    EXPECT_EQ(layout->GetIndices(0).size(), 6u);

    // A wrap that does not fit drops the moving word's quads.
    EXPECT_FALSE(Lay("aa bb", [](TextLayoutSettings& s) { s.extents = Vector2f(35, 30); }));
    // The two letters and the space keep their vertices, 3 x 4; only the letters have indices, 2 x
    // 6.
    EXPECT_EQ(layout->GetWrittenVertexCount(), 12);
    EXPECT_EQ(layout->GetIndices(0).size(), 12u);

    // Lay passes false to Run, so this layout is built by hand to pass true. A line needs 20 and
    // the height is 10.
    units = TextUnits("a");
    TextLayoutSettings s = Settings(units);
    s.extents.y = 10;
    TextLayout tooLow(s, vertices);
    EXPECT_FALSE(tooLow.Run(true)) << "not one line fits";
}

// "a." is 10 + 5 = 15 wide, an odd width chosen so that half of it, 7.5, shows the rounding. Right
// alignment moves by the whole 15, where rounding changes nothing.
TEST_F(TextLayoutTest, Alignment_MovesLinesByTheirWidthRoundedWhenPixelCorrect)
{
    struct Case
    {
        int alignment;
        bool pixelCorrect;
        float firstX;
        Rectf rect;
    };
    const Case cases[] = {
        {kTextAlignLeft, false, 0.0f, Rectf(0, 0, 15, 20)},
        {kTextAlignCenter, false, -7.5f, Rectf(-7.5f, 0, 15, 20)},
        {kTextAlignCenter, true, -8.0f, Rectf(-8, 0, 15, 20)},
        {kTextAlignRight, false, -15.0f, Rectf(-15, 0, 15, 20)},
        {kTextAlignRight, true, -15.0f, Rectf(-15, 0, 15, 20)},
    };
    // The settings vary by the case's values, which Lay's plain function pointer could not
    // capture, so the layout is built here.
    for (const Case& c : cases)
    {
        units = TextUnits("a.");
        TextLayoutSettings s = Settings(units);
        s.alignment = c.alignment;
        s.pixelCorrect = c.pixelCorrect;
        layout.emplace(s, vertices);
        EXPECT_TRUE(layout->Run(false));
        EXPECT_EQ(Cursor(0).x, c.firstX) << c.alignment << " " << c.pixelCorrect;
        EXPECT_EQ(layout->GetTextRect(), c.rect) << c.alignment << " " << c.pixelCorrect;
    }
}

// The tag's image belongs to the tag's last character, and its other characters draw nothing. The
// shape comes from the rect: 0.5 / 0.25 makes it twice as wide as high.
TEST_F(TextLayoutTest, Quad_DrawsAnImageOfTheAscentsHeightShapedByItsRect)
{
    EXPECT_TRUE(Lay("a<quad width=0.5 height=0.25 material=1>b", [](TextLayoutSettings& s) { s.richText = true; }));
    const int last = 1 + 39 - 1; // the tag's last character
    ASSERT_EQ(units[size_t(last)], UTF16('>'));
    // h = ascent 16, w = 16 x 2 = 32, from the pen at 10; the line grows to
    // the image's 32 and its quads move down by 32 - 20.
    EXPECT_EQ(vertices[size_t(4 * last)].position, Vector3f(10, 12, 0));
    // The opposite corner lies one image size further: 10 + 32 = 42 and 12 + 16 = 28. The next
    // character's pen starts at that 42.
    EXPECT_EQ(vertices[size_t(4 * last + 2)].position, Vector3f(42, 28, 0));
    // The top edge takes the upper end of the rect, because v runs upward while y runs downward.
    EXPECT_EQ(vertices[size_t(4 * last)].uv, Vector2f(0, 0.25f));
    EXPECT_EQ(layout->GetIndices(1).size(), 6u);
    EXPECT_EQ(Corner(last + 1).x, 42.0f);
}

// The column is anchor % 3 and spreads over the width; the row is anchor / 3 and spreads over the
// slack, the height left free by the text. The middle pivot then takes off half the extents, 50
// and 25: anchor 4 gives (50 - 50, 15 - 25) = (0, -10).
TEST(TextAnchorOffsetTest, Anchors_PlaceTheBlockByColumnRowAndPivot)
{
    const Vector2f extents(100, 50);
    const float slack = 30;
    const float xs[3] = {0, 50, 100}, ys[3] = {0, 15, 30};
    for (int anchor = 0; anchor < 9; ++anchor)
    {
        const Vector3f o = GetTextAnchorOffset(extents, slack, anchor, Vector2f(0.5f, 0.5f), false);
        EXPECT_EQ(o, Vector3f(xs[anchor % 3] - 50, ys[anchor / 3] - 25, 0)) << anchor;
    }
    // The pivot (0, 1) moves nothing, so the centre is 15 / 2 = 7.5 and 5 / 2 = 2.5, rounded to 8
    // and 3.
    EXPECT_EQ(GetTextAnchorOffset(Vector2f(15, 10), 5, 4, Vector2f(0, 1), true), Vector3f(8, 3, 0));
    // Anchors run from 0 to 8; a number beyond them gives no offset.
    EXPECT_EQ(GetTextAnchorOffset(extents, slack, 11, Vector2f(0, 1), false), Vector3f(0, 0, 0));
}
} // namespace
