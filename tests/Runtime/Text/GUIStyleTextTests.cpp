// The styles' texts through the cache: placing image and text in a content
// rect, the cursor text and its positions, and word wrap beside an image.
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/Runtime/Text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Each row places a text of 30 x 20 in a rect of 100 x 50 at (10, 20). The rows vary the image
// size, the image position, the alignment and the offset.
TEST(CalcContentRectsTest, ImageAndText_ArePlacedByImagePositionAlignmentAndOffset)
{
    const Rectf rect(10, 20, 100, 50);
    // Marks a rect that the function is expected to leave alone; no row places anything at (-1,
    // -1).
    const Rectf unset(-1, -1, -1, -1);
    struct Case
    {
        const char* what;
        Vector2f image;
        int imagePosition, alignment;
        Vector2f offset;
        Rectf imageRect, textRect;
        float totalWidth, totalHeight;
    };
    // Middle centre gives x = 10 + (100 - 30) / 2 = 45 and y = 20 + (50 - 20) / 2 = 35. With the
    // image at the left, 64 x 64 shrinks to the height of 50 and the text starts at 10 + 50 + 1 =
    // 61. That one pixel between them is not part of the total width, 50 + 30 = 80. With the image
    // above, the text's 20 is taken off first, which leaves 30 for the image. An offset moves the
    // text but not the totals.
    const Case cases[] = {
        {"text, upper left", {0, 0}, 0, 0, {0, 0}, unset, {10, 20, 30, 20}, 30, 20},
        {"text, middle centre", {0, 0}, 0, 4, {0, 0}, unset, {45, 35, 30, 20}, 30, 20},
        {"text, lower right", {0, 0}, 0, 8, {0, 0}, unset, {80, 50, 30, 20}, 30, 20},
        {"text, no such alignment", {0, 0}, 0, 11, {0, 0}, unset, {10, 20, 30, 20}, 30, 20},
        {"text, content offset", {0, 0}, 3, 0, {3, 4}, unset, {13, 24, 30, 20}, 30, 20},
        {"image left, scaled to the height", {64, 64}, 0, 0, {0, 0}, {10, 20, 50, 50}, {61, 35, 30, 20}, 80, 50},
        {"image above, scaled to the room left", {64, 64}, 1, 0, {0, 0}, {10, 20, 30, 30}, {10, 50, 30, 20}, 30, 50},
        {"image only", {64, 64}, 2, 0, {0, 0}, {10, 20, 50, 50}, unset, 50, 50},
        {"text only, an image given", {64, 64}, 3, 0, {0, 0}, unset, {10, 20, 30, 20}, 30, 20},
        {"a small image is never scaled up", {8, 4}, 0, 0, {0, 0}, {10, 28, 8, 4}, {19, 20, 30, 20}, 38, 20},
    };
    for (const Case& c : cases)
    {
        GUIContentLayout out;
        // Filled in before the call, so a rect that the function does not write still compares
        // equal to the unset one.
        out.imageRect = out.textRect = unset;
        CalcContentRects(rect, c.image, Vector2f(30, 20), c.imagePosition, c.alignment, c.offset, out);
        EXPECT_EQ(out.imageRect, c.imageRect) << c.what;
        EXPECT_EQ(out.textRect, c.textRect) << c.what;
        EXPECT_EQ(out.totalWidth, c.totalWidth) << c.what;
        EXPECT_EQ(out.totalHeight, c.totalHeight) << c.what;
    }
}

// Gives the tests a style whose font is the code-built one, 10 wide per character and 20 high per
// line, and whose normal text colour has a different value in each of red, green and blue.
class GUIStyleTextTest : public IMGUIFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the font is made in the world that it sets up.
        IMGUIFixture::SetUp();
        font = NewCodeFont(world);
        style.font = font->GetInstanceID();
        style.states[GUIStyle::kNormal].textColor = ColorRGBAf(1, 0.5f, 0, 1);
    }
    void TearDown() override
    {
        // Cached text meshes and the style text's material are released while the world and the
        // font still exist; the base's tear-down comes last.
        FlushTextMeshCache();
        ForgetGUIStyleTextMaterial();
        IMGUIFixture::TearDown();
    }

    Font* font = nullptr;
    GUIStyle style;
};

// The origin is the rect's corner plus padding and both offsets: x = 10 + 4 + 1 + 0 = 15 and y =
// 20 + 2 + 0 + 3 = 25. Cursor indices count characters, the line break included.
TEST_F(GUIStyleTextTest, CursorPositions_AreTheTextsInThePaddedRectPlusTheOffsets)
{
    style.offsets[GUIStyle::kPadding] = RectOffset{4, 4, 2, 2};
    style.contentOffset = Vector2f(1, 0);
    style.clipOffset = Vector2f(0, 3);
    GUIContent content;
    content.text = UTF16String("ab\nc");
    const Rectf rect(10, 20, 100, 50);
    EXPECT_EQ(GetGUIStyleCursorPixelPosition(style, rect, content, 0), Vector2f(15, 25));
    // Index 2 stands after "ab" and before the line break: 15 + 2 * 10 = 35, still on the first
    // line.
    EXPECT_EQ(GetGUIStyleCursorPixelPosition(style, rect, content, 2), Vector2f(35, 25));
    // Index 4 stands after the c on the second line: x = 15 + 10 = 25, y = 25 + 20 = 45.
    EXPECT_EQ(GetGUIStyleCursorPixelPosition(style, rect, content, 4), Vector2f(25, 45));
    EXPECT_EQ(GetGUIStyleCursorPixelPosition(style, rect, GUIContent(), 0), Vector2f(15, 25))
        << "an empty text's cursor stands at the padded rect's origin";
}

// The text colour (1, 0.5, 0, 1) is multiplied by the GUI colour (1, 1, 1, 0.5), channel by
// channel. As bytes that is 255, 128, 0, 128.
TEST_F(GUIStyleTextTest, TheCursorText_CarriesTheTintedNormalTextColour)
{
    GetGUIState().color = ColorRGBAf(1, 1, 1, 0.5f);
    GUIContent content;
    content.text = UTF16String("a");
    TextMeshGenerator* text = GetTextGeneratorForCursor(style, Rectf(0, 0, 100, 20), content);
    ASSERT_NE(text, nullptr);
    // The packed words are compared, which checks the four channels at once.
    EXPECT_EQ(text->color.GetWord(), ColorRGBA32(255, 128, 0, 128).GetWord());
    GetGUIState().enabled = 0;
    text = GetTextGeneratorForCursor(style, Rectf(0, 0, 100, 20), content);
    EXPECT_EQ(text->color.a, 64) << "halved again while the GUI is disabled";
    // The GUI state is reached through a global accessor, so the flag is put back.
    GetGUIState().enabled = 1;
}

// Seven characters are 70 wide and do not fit into 50, so the text breaks at the space into two
// lines.
TEST_F(GUIStyleTextTest, WordWrap_WrapsAtTheRectLessAFittedImage)
{
    GUIContent content;
    content.text = UTF16String("aaa aaa");
    // An image-only style has no text to lay out, so the result is null although the content has
    // text.
    EXPECT_EQ(GetTextGeneratorForContent(Rectf(0, 0, 50, 20), content, font, 0, true, false,
                                         ColorRGBA32(255, 255, 255, 255), 0, 0, GUIStyle::kImageOnly),
              nullptr);
    TextMeshGenerator* wrapped = GetTextGeneratorForContent(Rectf(0, 0, 50, 20), content, font, 0, true, false,
                                                            ColorRGBA32(255, 255, 255, 255), 0, 0, 0);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->wrapWidth, 50.0f);
    EXPECT_EQ(wrapped->height, 40.0f) << "two lines";
    EXPECT_EQ(wrapped->alignment, 3) << "lines follow the anchor";
    EXPECT_TRUE(wrapped->pixelCorrect);
    content.image = NewBackground()->GetInstanceID(); // 16 x 16, fitted into 20 high: 16 wide
    TextMeshGenerator* beside = GetTextGeneratorForContent(Rectf(0, 0, 50, 20), content, font, 0, true, false,
                                                           ColorRGBA32(255, 255, 255, 255), 0, 0, 0);
    // The image takes its 16 off the rect's 50, which leaves 34.
    EXPECT_EQ(beside->wrapWidth, 34.0f);
}

// Measuring with the code font: every character 10 wide, a line 20 high; the
// background image 16 x 16.
TEST_F(GUIStyleTextTest, CalcSize_AddsPaddingToTextAndImageByImagePosition_AndFixedSizesWin)
{
    const int image = NewBackground()->GetInstanceID();
    struct Case
    {
        const char* what;
        const char* text;
        bool withImage;
        int imagePosition;
        RectOffset padding;
        float fixedWidth, fixedHeight;
        Vector2f size;
    };
    // Beside each other, the widths add up (16 + 30 = 46) and the greater height counts; stacked,
    // the heights add up (16 + 20 = 36) and the greater width counts. Empty text still takes up
    // one line, unless the style shows images alone. A fixed dimension is the final size and gets
    // no padding: 120 stays 120, while the free height is 20 + 1 + 1 = 22.
    const Case cases[] = {
        {"empty, one line high plus the padding", "", false, 0, {4, 4, 4, 4}, 0, 0, {8, 28}},
        {"text", "abc", false, 0, {2, 3, 4, 5}, 0, 0, {35, 29}},
        {"image left of the text", "abc", true, 0, {0, 0, 0, 0}, 0, 0, {46, 20}},
        {"image above the text", "abc", true, 1, {0, 0, 0, 0}, 0, 0, {30, 36}},
        {"image only", "abc", true, 2, {1, 1, 1, 1}, 0, 0, {18, 18}},
        {"text only", "abc", true, 3, {0, 0, 0, 0}, 0, 0, {30, 20}},
        {"image only, no image: no line either", "", false, 2, {1, 1, 1, 1}, 0, 0, {2, 2}},
        {"fixed width, measured height", "ab", false, 0, {1, 1, 1, 1}, 120, 0, {120, 22}},
        {"both fixed", "ab", false, 0, {1, 1, 1, 1}, 120, 7, {120, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The style is shared by the rows, so every field that a row can vary is written again
        // here; otherwise one row's fixed size would carry over into the next.
        style.imagePosition = c.imagePosition;
        style.offsets[GUIStyle::kPadding] = c.padding;
        style.fixedWidth = c.fixedWidth;
        style.fixedHeight = c.fixedHeight;
        GUIContent content;
        content.text = UTF16String(c.text);
        // Images are referred to by instance ID, and 0 stands for none.
        content.image = c.withImage ? image : 0;
        EXPECT_EQ(CalcGUIStyleSize(style, content), c.size);
    }
}

TEST_F(GUIStyleTextTest, CalcMinMaxWidth_WrappedTextMayNarrowTo32_ImagesAndPaddingAdd)
{
    const int image = NewBackground()->GetInstanceID();
    struct Case
    {
        const char* what;
        const char* text;
        bool wordWrap;
        bool withImage;
        int imagePosition;
        float fixedWidth;
        float minWidth, maxWidth;
    };
    // Padding adds 1 + 1 to each result except the fixed one. Wrapped text of 100 may shrink to
    // 32, hence 34 and 102, but text of 20 is already below 32 and keeps 20, hence 22 for both. An
    // image at the left gives 20 + 16 + 2 = 38; above the text, the wider of 10 and 16 counts,
    // plus 2.
    const Case cases[] = {
        {"100 pixels, wrapped", "aaaaaaaaaa", true, false, 0, 0, 34, 102},
        {"20 pixels, wrapped: never wider than itself", "aa", true, false, 0, 0, 22, 22},
        {"100 pixels, unwrapped", "aaaaaaaaaa", false, false, 0, 0, 102, 102},
        {"image left adds its width", "aa", false, true, 0, 0, 38, 38},
        {"image above: the wider of the two", "a", false, true, 1, 0, 18, 18},
        {"image only: the image", "aaaa", false, true, 2, 0, 18, 18},
        {"fixed width is both, padding aside", "aaaa", true, false, 0, 55, 55, 55},
    };
    style.offsets[GUIStyle::kPadding] = RectOffset{1, 1, 0, 0};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        style.wordWrap = c.wordWrap;
        style.imagePosition = c.imagePosition;
        style.fixedWidth = c.fixedWidth;
        GUIContent content;
        content.text = UTF16String(c.text);
        content.image = c.withImage ? image : 0;
        // No row expects -1, so an output that the call leaves unwritten fails the test.
        float minWidth = -1, maxWidth = -1;
        CalcGUIStyleMinMaxWidth(style, content, minWidth, maxWidth);
        EXPECT_EQ(minWidth, c.minWidth);
        EXPECT_EQ(maxWidth, c.maxWidth);
    }
}

// The vertical padding is 3 + 2 = 5 and there is none at the sides, so the given width is the wrap
// width. The text is 70 wide: one line at 100 (20 + 5), two at 50 (40 + 5).
TEST_F(GUIStyleTextTest, CalcHeight_WrapsIntoTheWidthPlusPadding_AndAFixedHeightWins)
{
    style.wordWrap = true;
    style.offsets[GUIStyle::kPadding] = RectOffset{0, 0, 3, 2};
    GUIContent content;
    content.text = UTF16String("aaa aaa");
    EXPECT_EQ(CalcGUIStyleHeight(style, content, 100), 25.0f) << "one line";
    EXPECT_EQ(CalcGUIStyleHeight(style, content, 50), 45.0f) << "two lines";
    content.image = NewBackground()->GetInstanceID();
    style.imagePosition = 1;
    // 16 for the image, 20 for the line and 5 for the padding.
    EXPECT_EQ(CalcGUIStyleHeight(style, content, 100), 41.0f) << "the image above one line";
    style.fixedHeight = 12;
    // The fixed height is the whole answer, even though the wrapped text and the image need more.
    EXPECT_EQ(CalcGUIStyleHeight(style, content, 50), 12.0f);
    // The line height is the font's own and ignores both the padding and the fixed height set
    // above.
    EXPECT_EQ(GetGUIStyleLineHeight(style), 20.0f);
}
} // namespace
