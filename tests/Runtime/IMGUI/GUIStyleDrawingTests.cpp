// Styles: the native record's defaults, the visual state a control shows,
// and the drawing of background, content and the text-editing extras, read
// from the chunks the recording buffer received.
#include "Runtime/Fonts/Font.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/Runtime/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The rectangle a chunk covers.
Rectf DrawnRect(const RecordingDynamicVBO::Draw& draw)
{
    // The bounds start inverted, so the first vertex replaces all four. A chunk without vertices
    // would come out with a width and height of -2e9, which is why the callers check the number of
    // draws first.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const GUITextureVertex& v : draw.vertices)
    {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return Rectf(minX, minY, maxX - minX, maxY - minY);
}

// The rectangle the clip matrix of a chunk maps onto the clip texture's inside.
Rectf ClipRectOf(const RecordingDynamicVBO::Draw& draw)
{
    // The matrix takes x to m00 * x + m03, and the clip texture's inside runs from 0.0625 to
    // 0.9375, which is 0.875 wide. Solving for x gives the rectangle back. For a clip starting at
    // 14 and 20 wide, m00 is 0.875 / 20 = 0.04375 and m03 is 0.0625 - 14 * 0.04375 = -0.55, so x =
    // 0.6125 / 0.04375 = 14. Only scale and translation are read, so a rotated clip can't be
    // recovered this way.
    const Matrix4x4f& m = draw.clipMatrix;
    const float width = 0.875f / m.Get(0, 0), height = 0.875f / m.Get(1, 1);
    return Rectf((0.0625f - m.Get(0, 3)) / m.Get(0, 0), (0.0625f - m.Get(1, 3)) / m.Get(1, 1), width, height);
}

// The tolerance absorbs the float error of rectangles recovered by division, as in ClipRectOf. The
// checks are EXPECT, not ASSERT, so one wrong edge doesn't hide the other three.
void ExpectRectNear(const Rectf& actual, const Rectf& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class GUIStyleDrawingTest : public IMGUIFixture
{
protected:
    // The font's metrics are the basis of every text position expected below: a character index
    // times 10 gives x, and a line index times 12 gives y, both counted from the content
    // rectangle's corner.
    void SetUp() override
    {
        IMGUIFixture::SetUp();
        // Ten pixels a character, lines 12 pixels apart.
        font = NewCodeFont(world);
        font->m_LineSpacing = 12.0f;
        // The style refers to its font by instance ID, not by pointer, so the font has to exist
        // before the style can name it.
        style.font = font->GetInstanceID();
    }
    // The cached text meshes and the text material are dropped before the base fixture is torn
    // down, so that neither is carried over into the next test.
    void TearDown() override
    {
        FlushTextMeshCache();
        ForgetGUIStyleTextMaterial();
        IMGUIFixture::TearDown();
    }

    // Gives the state a background and answers its texture's instance ID.
    int GiveBackground(int stateIndex)
    {
        style.states[stateIndex].background = NewBackground()->GetInstanceID();
        return style.states[stateIndex].background;
    }

    // A Repaint pass with the mouse at the point inside a group (0, 0, 100, 100).
    void BeginRepaint(float mouseX = 500, float mouseY = 500)
    {
        // The default mouse position, 500, 500, lies far outside the group, so nothing hovers
        // unless a test moves the mouse in. The draws are cleared last, so the counts in the tests
        // include only what the style drew. Each call needs its EndRepaint, which pops the group
        // pushed here.
        BeginPass(Event(kGUIRepaint, mouseX, mouseY));
        GetGUIState().clip.Push(GetGUIState().Event(), Rectf(0, 0, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
        vbo.draws.clear();
    }
    void EndRepaint()
    {
        // Undoes BeginRepaint in reverse order: the group's clip is popped while its pass is still
        // open.
        GetGUIState().clip.Pop(GetGUIState().Event());
        EndPass();
    }

    // A text field draw with keyboard focus from firstPos to lastPos.
    void DrawField(const Rectf& rect, int firstPos, int lastPos, bool composition = false)
    {
        // Equal positions give a cursor and different ones a selection; with composition set, an
        // underline and a cursor are drawn instead of the selection. The cursor is opaque red and
        // the selection half-transparent blue, so a test can tell them apart by a vertex colour
        // alone.
        DrawGUIStyleWithTextSelection(style, GetGUIState(), rect, content, false, false, false, true, composition,
                                      firstPos, lastPos, ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 1, 0.5f));
    }

    GUIStyle style;
    GUIContent content;
    Font* font = nullptr;
};

// Pins the defaults one by one, since a style made in code starts from them. Note the uneven ones:
// rich text and stretchWidth are on, while wordWrap and stretchHeight are off.
TEST_F(GUIStyleDrawingTest, ANewStyle_HasTheRecordsDefaults_AndACopyKeepsEveryField)
{
    const GUIStyle fresh;
    EXPECT_EQ(fresh.name, "");
    for (const GUIStyleState& state : fresh.states)
    {
        EXPECT_EQ(state.background, 0);
        EXPECT_EQ(state.textColor, ColorRGBAf(0, 0, 0, 1));
    }
    for (const RectOffset& offset : fresh.offsets)
        EXPECT_EQ(offset.left + offset.right + offset.top + offset.bottom, 0);
    EXPECT_EQ(fresh.font, 0);
    EXPECT_EQ(fresh.alignment, 0);
    EXPECT_FALSE(fresh.wordWrap);
    EXPECT_TRUE(fresh.richText);
    EXPECT_EQ(fresh.clipping, 0);
    EXPECT_EQ(fresh.imagePosition, 0);
    EXPECT_EQ(fresh.contentOffset, Vector2f(0, 0));
    EXPECT_EQ(fresh.clipOffset, Vector2f(0, 0));
    EXPECT_EQ(fresh.fixedWidth, 0.0f);
    EXPECT_EQ(fresh.fixedHeight, 0.0f);
    EXPECT_EQ(fresh.fontSize, 0);
    EXPECT_EQ(fresh.fontStyle, 0);
    EXPECT_TRUE(fresh.stretchWidth);
    EXPECT_FALSE(fresh.stretchHeight);

    GUIStyle changed;
    // The changed fields include a string, an element inside each of the two arrays, a vector and
    // a flag, so a copy that missed one of these kinds of member would show.
    changed.name = "box";
    changed.states[GUIStyle::kOnFocused].textColor = ColorRGBAf(0.5f, 0.25f, 1, 1);
    changed.offsets[GUIStyle::kOverflow].bottom = 3;
    changed.clipOffset = Vector2f(2, 4);
    changed.stretchHeight = true;
    const GUIStyle copy(changed);
    EXPECT_EQ(copy.name, "box");
    EXPECT_EQ(copy.states[GUIStyle::kOnFocused].textColor, ColorRGBAf(0.5f, 0.25f, 1, 1));
    // Written through the index kOverflow and read through Overflow(), which also ties the
    // accessor to its place in the offsets array.
    EXPECT_EQ(copy.Overflow().bottom, 3);
    EXPECT_EQ(copy.clipOffset, Vector2f(2, 4));
    EXPECT_TRUE(copy.stretchHeight);
}

TEST_F(GUIStyleDrawingTest, TheVisualState_FollowsHoverFocusAndActive_WhereTheyHaveABackground)
{
    // One bit for each state index, so a case can name the set of states that get a background;
    // the loop below tests bit i for states[i]. kOnFocused has no bit because no case gives it a
    // background.
    enum : unsigned
    {
        N = 1u << GUIStyle::kNormal,
        H = 1u << GUIStyle::kHover,
        A = 1u << GUIStyle::kActive,
        F = 1u << GUIStyle::kFocused,
        ON = 1u << GUIStyle::kOnNormal,
        OH = 1u << GUIStyle::kOnHover,
    };
    struct Case
    {
        const char* what;
        unsigned backgrounds;
        bool hover, active, on, focus, enabled;
        int shown;
    };
    // Read together, the cases give the precedence. Active wins over focus but counts only
    // together with hover, and focus wins over hover. Focus without a focused background falls
    // back to the hover look even with the mouse away. With the GUI disabled only kNormal or
    // kOnNormal remains, and a control that is on shows the plain normal state when kOnNormal has
    // no background.
    const Case cases[] = {
        {"hover without a hover background", N, true, false, false, false, true, GUIStyle::kNormal},
        {"hover with one", N | H, true, false, false, false, true, GUIStyle::kHover},
        {"focus without a focused background, mouse away", N | H, false, false, false, true, true, GUIStyle::kHover},
        {"focus with one", N | H | F, true, false, false, true, true, GUIStyle::kFocused},
        {"hover and active", N | H | A | F, true, true, false, true, true, GUIStyle::kActive},
        {"active without hover", N | A, false, true, false, false, true, GUIStyle::kNormal},
        {"GUI disabled", N | H | F, true, false, false, true, false, GUIStyle::kNormal},
        {"on, hover", N | ON | OH, true, false, true, false, true, GUIStyle::kOnHover},
        {"on, nothing else", N | ON, false, false, true, false, true, GUIStyle::kOnNormal},
        {"on, GUI disabled", N | ON | OH, true, false, true, false, false, GUIStyle::kOnNormal},
        {"on without an onNormal background", N | OH, false, false, true, false, false, GUIStyle::kNormal},
        {"no backgrounds at all", 0, true, true, false, true, true, GUIStyle::kNormal},
    };
    GUIState& state = GetGUIState();
    for (const Case& c : cases)
    {
        // A fresh style removes the backgrounds of the previous case, which would otherwise add
        // up. It also drops the font, which choosing a state doesn't need.
        style = GUIStyle();
        for (int i = 0; i < GUIStyle::kStateCount; ++i)
        {
            if ((c.backgrounds & (1u << i)) != 0)
                GiveBackground(i);
        }
        state.enabled = c.enabled ? 1 : 0;
        const GUIStyleState& shown = GetGUIStyleState(style, state, c.hover, c.active, c.on, c.focus);
        // The addresses are compared, not the contents, because the function returns a reference
        // into the style's own array. Several states can hold equal values, and only the address
        // tells which was chosen.
        EXPECT_EQ(&shown, &style.states[c.shown]) << c.what;
    }
    state.enabled = 1;
}

// Both draws pass hover as true and differ only in enabled, so the change of state and the halved
// alpha come from that flag alone.
TEST_F(GUIStyleDrawingTest, ADisabledGUI_DrawsBackgroundAndImageAtHalfAlphaInTheNormalState)
{
    GiveBackground(GUIStyle::kNormal);
    GiveBackground(GUIStyle::kHover);
    content.image = NewBackground()->GetInstanceID();
    GUIState& state = GetGUIState();
    for (bool enabled : {true, false})
    {
        BeginRepaint();
        state.enabled = enabled ? 1 : 0;
        // This colour tints the background but not the image. The background's alpha is 0.8 * 255
        // = 204, halved to 102 when disabled, while the image goes from 255 to 127.5, rounded to
        // 128. Green at 0.5 rounds to 128 in both passes.
        state.backgroundColor = ColorRGBAf(1, 0.5f, 1, 0.8f);
        DrawGUIStyle(style, state, Rectf(10, 10, 40, 40), content, true, false, false, false);
        // The background is recorded before the image, and the indices below depend on that order.
        // The ASSERT stops the test before it reads a draw that isn't there.
        ASSERT_EQ(vbo.draws.size(), 2u) << "background, image";
        const ColorRGBA32 background = vbo.draws[0].vertices[0].color;
        const ColorRGBA32 image = vbo.draws[1].vertices[0].color;
        EXPECT_EQ(background.g, 128);
        EXPECT_EQ(background.a, enabled ? 204 : 102);
        EXPECT_EQ(image.a, enabled ? 255 : 128);
        EXPECT_EQ(&GetGUIStyleState(style, state, true, false, false, false),
                  &style.states[enabled ? GUIStyle::kHover : GUIStyle::kNormal]);
        EndRepaint();
    }
}

// The visible rows run from 0 to 100. A rectangle starting at 101 or ending at -10 is skipped,
// while one starting at exactly 100 is still drawn: the test for being outside is strict.
TEST_F(GUIStyleDrawingTest, ARectangleWhollyOutsideTheVisibleRows_IsSkippedByDrawButNotByTheEditingDraw)
{
    GiveBackground(GUIStyle::kNormal);
    struct Case
    {
        const char* what;
        Rectf rect;
        bool drawn;
    };
    const Case cases[] = {
        {"below", Rectf(10, 101, 40, 20), false},
        {"above", Rectf(10, -30, 40, 20), false},
        {"touching the bottom edge", Rectf(10, 100, 40, 20), true},
        {"inside, snapped to whole pixels", Rectf(10.4f, 10.6f, 20.2f, 5), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BeginRepaint();
        DrawGUIStyle(style, GetGUIState(), c.rect, content, false, false, false, false);
        EXPECT_EQ(vbo.draws.size(), c.drawn ? 1u : 0u);
        vbo.draws.clear();
        // The same rectangle goes through the editing draw, which has no such early exit and
        // records its background in all four cases. Hence the draws are cleared in between and the
        // count is 1 whatever c.drawn says.
        DrawGUIStyleWithTextSelection(style, GetGUIState(), c.rect, content, false, false, false, false, false, 0, 0,
                                      ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1));
        EXPECT_EQ(vbo.draws.size(), 1u) << "the editing draw leaves the hiding to the clip texture";
        EndRepaint();
    }
    BeginRepaint();
    DrawGUIStyle(style, GetGUIState(), Rectf(10.4f, 10.6f, 20.2f, 5), content, false, false, false, false);
    ASSERT_EQ(vbo.draws.size(), 1u);
    // The edges are rounded, not the size: left 10.4 becomes 10 and right 30.6 becomes 31, so the
    // width is 21 although 20.2 alone would round to 20. Vertically, 10.6 becomes 11 and 15.6
    // becomes 16, which keeps the height at 5.
    ExpectRectNear(DrawnRect(vbo.draws[0]), Rectf(10, 11, 21, 5), "edges rounded to whole pixels");
    EndRepaint();
}

TEST_F(GUIStyleDrawingTest, ClippedContent_IsCutToThePaddedRectangle_ContentWithoutClippingOverflows)
{
    // A 16 x 16 image above a text of 100 pixels in a 20 x 40 padded
    // rectangle: the block is 100 wide, so the image, centred over the text,
    // lies outside the rectangle, which cuts it when the style clips.
    style.offsets[GUIStyle::kPadding] = RectOffset{4, 4, 4, 4};
    // In this position the image stands above the text, and the two are laid out as one block as
    // wide as the wider of them.
    style.imagePosition = 1;
    content.image = NewBackground()->GetInstanceID();
    content.text = UTF16String("hellohello");
    struct Case
    {
        const char* what;
        int clipping;
        Vector2f clipOffset;
        Rectf clip;
    };
    // The padded rectangle of (10, 10, 28, 48) is (14, 14, 20, 40). With clipping off the group's
    // own clip stays in force. The clip offset moves the clip without resizing it: 14 - 3 = 11 and
    // 14 + 2 = 16.
    const Case cases[] = {
        {"clipping off", 0, {0, 0}, Rectf(0, 0, 100, 100)},
        {"clipping on", 1, {0, 0}, Rectf(14, 14, 20, 40)},
        {"clipping on, moved by the clip offset", 1, {-3, 2}, Rectf(11, 16, 20, 40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        style.clipping = c.clipping;
        style.clipOffset = c.clipOffset;
        BeginRepaint();
        DrawGUIStyle(style, GetGUIState(), Rectf(10, 10, 28, 48), content, false, false, false, false);
        ASSERT_EQ(vbo.draws.size(), 1u) << "the image";
        // The block starts at x 14 and is 100 wide, so the image begins at 14 + (100 - 16) / 2 =
        // 56. Its vertices are the same in all three cases, because clipping is done by the matrix
        // and never trims the geometry.
        ExpectRectNear(DrawnRect(vbo.draws[0]), Rectf(56, 14, 16, 16), "full size, centred over the text");
        ExpectRectNear(ClipRectOf(vbo.draws[0]), c.clip, "the clip it was drawn with");
        EXPECT_EQ(GetGUIClipRect(), Rectf(0, 0, 100, 100)) << "the clip returns to the visible area";
        EndRepaint();
    }

    // A content rectangle that misses the visible area draws nothing.
    style.clipping = 1;
    style.clipOffset = Vector2f(0, 0);
    BeginRepaint();
    // The outer rectangle still overlaps the visible area by two pixels, but the padding moves the
    // content's left edge to 98 + 4 = 102, beyond the right edge at 100.
    DrawGUIStyle(style, GetGUIState(), Rectf(98, 10, 28, 48), content, false, false, false, false);
    EXPECT_TRUE(vbo.draws.empty());
    EndRepaint();
}

// The field has neither background nor image, so the cursor is the single recorded draw.
TEST_F(GUIStyleDrawingTest, TheCursor_IsOnePixelWideAndMovesOnePixelLeftAtTheEndOnTheRightEdge)
{
    content.text = UTF16String("hello");
    struct Case
    {
        const char* what;
        float width;
        int position;
        float x;
    };
    // Position 2 lies at 10 + 2 * 10 = 30. Position 5 lies at 60, which is also the right edge of
    // a field 50 wide; a cursor there would fall just outside, so it steps back to 59. In a field
    // 80 wide the edge is at 90 and the cursor stays at 60.
    const Case cases[] = {
        {"in the text", 50, 2, 30},
        {"at the end, on the right edge", 50, 5, 59},
        {"at the end, inside", 80, 5, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BeginRepaint();
        DrawField(Rectf(10, 20, c.width, 15), c.position, c.position);
        ASSERT_EQ(vbo.draws.size(), 1u);
        // The height is the font's line spacing of 12, not the field's 15.
        ExpectRectNear(DrawnRect(vbo.draws[0]), Rectf(c.x, 20, 1, 12), "one line high");
        const ColorRGBA32 color = vbo.draws[0].vertices[0].color;
        EXPECT_EQ(color.r, 255);
        EXPECT_EQ(color.b, 0);
        EndRepaint();
    }
}

// The positions may come in either order, and the second case expects the same rectangle as the
// first.
TEST_F(GUIStyleDrawingTest, ASelection_IsOneRectanglePerLine_OnePixelWiderThanItsPositions)
{
    struct Case
    {
        const char* what;
        const char* text;
        int first, last;
        std::vector<Rectf> rects;
    };
    // The field is (10, 20, 100, 30); its content rectangle is the same.
    const Case cases[] = {
        {"one line, 2 to 5", "hello world", 2, 5, {Rectf(30, 20, 31, 12)}},
        {"one line, 5 back to 2", "hello world", 5, 2, {Rectf(30, 20, 31, 12)}},
        {"two lines", "hello\nworld", 2, 8, {Rectf(30, 20, 80, 12), Rectf(10, 32, 100, 0), Rectf(10, 32, 21, 12)}},
        {"two lines, ending at the line start", "hello\nworld", 2, 6, {Rectf(30, 20, 80, 12), Rectf(10, 32, 100, 0)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        content.text = UTF16String(c.text);
        BeginRepaint();
        DrawField(Rectf(10, 20, 100, 30), c.first, c.last);
        ASSERT_EQ(vbo.draws.size(), c.rects.size());
        for (size_t i = 0; i < c.rects.size(); ++i)
            ExpectRectNear(DrawnRect(vbo.draws[i]), c.rects[i], "piece");
        // The selection colour's alpha of 0.5 becomes 127.5, rounded to 128.
        EXPECT_EQ(vbo.draws[0].vertices[0].color.a, 128) << "the selection colour";
        EndRepaint();
    }
}

// Positions 2 to 8 reach from the first line into the second, so the underline normally needs one
// piece per line.
TEST_F(GUIStyleDrawingTest, TheCompositionUnderline_EndsEvenWithoutALineHeight)
{
    content.text = UTF16String("hello\nworld");
    struct Case
    {
        const char* what;
        float lineSpacing;
        size_t underlinePieces;
    };
    // With a line height of 0, stepping down by one line makes no headway, so an underline drawn
    // line by line must stop by itself. One piece is expected then, and the test finishing at all
    // is part of the check.
    const Case cases[] = {
        {"two lines of 12", 12, 2},
        {"no line height", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        font->m_LineSpacing = c.lineSpacing;
        // The text is the same in both cases and only the font's spacing changed, so the cache is
        // emptied to keep a layout made with the former spacing from being used again.
        FlushTextMeshCache();
        BeginRepaint();
        DrawField(Rectf(10, 20, 100, 30), 2, 8, true);
        // The underline, then the cursor at the composition's end.
        ASSERT_EQ(vbo.draws.size(), c.underlinePieces + 1);
        EndRepaint();
    }
}

// The style has no background here, so an empty list of draws means that no cursor was drawn.
TEST_F(GUIStyleDrawingTest, TheEditingExtras_AreLeftOutWithoutFocusOrWithTheGUIDisabled)
{
    content.text = UTF16String("hello");
    GUIState& state = GetGUIState();
    BeginRepaint();
    DrawGUIStyleWithTextSelection(style, state, Rectf(10, 20, 100, 30), content, false, false, false, false, false, 2,
                                  2, ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(vbo.draws.empty()) << "no focus, no cursor";
    state.enabled = 0;
    // DrawField passes keyboard focus as true, so it is the disabled GUI alone that suppresses the
    // cursor this time.
    DrawField(Rectf(10, 20, 100, 30), 2, 2);
    EXPECT_TRUE(vbo.draws.empty()) << "disabled";
    EndRepaint();
}

TEST_F(GUIStyleDrawingTest, TheMouseOverAControlWithAnID_MarksTheGUIAsUsingIt_EvenInARepaint)
{
    // Only the hover state has a background: a drawn background means the control shows hover.
    GiveBackground(GUIStyle::kHover);
    content.tooltip = UTF16String("tip");
    struct Case
    {
        const char* what;
        Vector2f mouse;
        int hotControl;
        bool used;
        bool hover;
        bool tooltip;
    };
    // The control (ID 7) is (10, 10, 40, 20) in a group (0, 0, 100, 100).
    const Case cases[] = {
        {"over it", {20, 15}, 0, true, true, true},
        {"over it, another control hot", {20, 15}, 99, true, false, true},
        {"over it, itself hot", {20, 15}, 7, true, true, true},
        {"beside it", {60, 15}, 0, false, false, false},
        {"beside it, itself hot", {60, 15}, 7, false, false, true},
    };
    GUIState& state = GetGUIState();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BeginRepaint(c.mouse.x, c.mouse.y);
        // Cleared by hand so that a 1 can come only from this draw. The tooltip isn't cleared
        // here, yet the fourth case expects null right after cases that set it, so it mustn't
        // survive from one pass to the next.
        state.mouseUsed = 0;
        state.eternal->hotControl = c.hotControl;
        DrawGUIStyleWithControlID(style, state, Rectf(10, 10, 40, 20), content, 7, false);
        EXPECT_EQ(state.mouseUsed, c.used ? 1 : 0);
        EXPECT_EQ(vbo.draws.size(), c.hover ? 1u : 0u);
        EXPECT_EQ(state.mouseTooltip != nullptr, c.tooltip);
        EndRepaint();
    }
    // The last case leaves the hot control at 7, which would affect the draw below.
    state.eternal->hotControl = 0;

    // Outside the visible area the mouse counts for nothing.
    BeginPass(Event(kGUIRepaint, 20, 15));
    state.clip.Push(state.Event(), Rectf(30, 0, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    state.mouseUsed = 0;
    // In the group's space the control starts at -30, so it covers x 0 to 40 outside it, and the
    // mouse at 20, 15 is within its rectangle. The group shows nothing left of 30, though, so the
    // mouse must not count as over the control.
    DrawGUIStyleWithControlID(style, state, Rectf(-30, 10, 40, 20), content, 7, false);
    EXPECT_EQ(state.mouseUsed, 0);
    state.clip.Pop(state.Event());
    EndPass();
}

TEST_F(GUIStyleDrawingTest, TheFocusedControlsTooltip_BecomesTheKeyboardTooltip)
{
    content.tooltip = UTF16String("keys");
    GUIState& state = GetGUIState();
    BeginRepaint();
    // The keyboard tooltip is chosen by comparing this ID with the one passed to the draw,
    // independently of the mouse, which BeginRepaint leaves at 500, 500.
    state.keyboardControl = 7;
    DrawGUIStyleWithControlID(style, state, Rectf(10, 10, 40, 20), content, 7, false);
    ASSERT_NE(state.keyboardTooltip, nullptr);
    EXPECT_EQ(AsciiOf(*state.keyboardTooltip), "keys");
    EXPECT_EQ(state.mouseTooltip, nullptr) << "the mouse is elsewhere";
    state.keyboardControl = 0;
    EndRepaint();
}
} // namespace
