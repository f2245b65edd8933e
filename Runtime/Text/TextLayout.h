#pragma once

#include "Runtime/Text/RichTextMarkup.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>
#include <vector>

class Font;

// The vertex of generated text: 24 bytes, the layout of the scripts' UIVertex
// and of the dynamic vertex buffer's position, colour and first texture
// coordinate.
struct TextVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(TextVertex) == 24, "the vertex buffers and the scripts read 24-byte text vertices");

// At most this many characters are laid out, so that every vertex index fits in 16 bits.
constexpr int kMaxLaidOutCharacters = 16382;
constexpr int kMaxTextMaterials = 8;

// Alignment of the lines of a layout.
enum TextAlignment
{
    kTextAlignLeft = 0,
    kTextAlignCenter = 1,
    kTextAlignRight = 2,
};

// What a layout is asked for.
struct TextLayoutSettings
{
    const UTF16* text = nullptr;
    int length = 0;
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    // 0: the font's own size.
    int fontSize = 0;
    // Wrap width (0 or less: no wrapping) and the height the lines must fit in.
    Vector2f extents{0.0f, 0.0f};
    bool richText = false;
    // 1 bold, 2 italic.
    int fontStyle = 0;
    float lineSpacing = 1.0f;
    int alignment = kTextAlignLeft;
    int tabSize = 16;
    // Positions and sizes rounded as floor(x + 0.5).
    bool pixelCorrect = false;
    // On the font size and the markup's sizes.
    float scale = 1.0f;
};

// Lays one text out: one quad per character (four vertices for every
// character, visible or not, so character i owns vertices 4i to 4i+3),
// markup applied, words wrapped at the width, lines aligned, the layout
// stopping at the first line below the height. Records the cursor position
// and advance of every character and the start and height of every line.
// Quads go into up to eight index lists by material. Lives for one run. Main
// thread only.
class TextLayout
{
public:
    // The vertices go to output, which the caller owns.
    TextLayout(const TextLayoutSettings& settings, std::vector<TextVertex>& output);

    // Parses the markup, asks the font for the glyphs and sizes the results;
    // whether one line of the base height fits the height.
    bool Prepare();
    // Whether the whole text was laid out.
    bool LayOutCharacters();
    // Prepare, then the characters, unless stopEarly is set and Prepare said no.
    bool Run(bool stopEarly);

    // The laid-out text relative to its origin.
    Rectf GetTextRect() const;

    // Gives the list of material 0 a buffer to start in, for at least capacity indices.
    void ReserveFirstIndexList(int capacity);

    int GetCharacterCount() const { return m_Count; }
    int GetWrittenVertexCount() const { return m_Written; }
    int GetMaterialCount() const { return m_MaterialCount; }
    const std::vector<uint16_t>& GetIndices(int material) const { return m_Indices[material]; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursors; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    float GetCurrentLineHeight() const { return m_LineHeight; }
    float GetBaseLineHeight() const { return m_BaseLineHeight; }
    const std::vector<MarkupTag>& GetTags() const { return m_Tags; }

private:
    struct Format
    {
        int style = 0;
        ColorRGBA32 color{255, 255, 255, 255};
        int pixelSize = 0;
        int material = 0;
    };

    float R(float v) const;
    float LineHeightAt(int pixelSize) const;
    void EmptyQuad(int i);
    void Move(int first, int end, float dx, float dy);
    void AlignLine(int first, int end, float width);
    void ApplyMarkupAt(int& i);
    void PlaceSpace(int i);
    void PlaceTab(int i);
    bool PlaceNewLine(int i);
    bool PlaceGlyph(int i, uint16_t c);
    float FirstLineOffset(float height) const;
    float MaxHeight(int first, int end) const;
    void DropFrom(int first);

    std::vector<MarkupTag> m_Tags;
    std::vector<uint16_t> m_Indices[kMaxTextMaterials];
    std::vector<TextVertex>& m_Output;
    Font* m_Font;
    int m_PixelSize;
    const UTF16* m_Text;
    int m_Length;
    ColorRGBA32 m_Color;
    int m_Alignment;
    float m_Width, m_Height;
    bool m_RichText, m_PixelCorrect;
    int m_FontStyle;
    int m_TabSize;
    float m_LineSpacing, m_Scale;
    bool m_FirstLine = true;

    size_t m_NextTag = 0;
    int m_Previous = -1;
    int m_WordStart = 0, m_LineStart = 0, m_RunStart = 0, m_Count = 0, m_MaterialCount = 1;
    int m_Written = 0;

    float m_FirstLineOffset = 0.0f, m_LineHeight = 0.0f, m_LineWidth = 0.0f, m_WordWidth = 0.0f;
    float m_RunStartX = 0.0f, m_WordX = 0.0f, m_RunWidth = 0.0f, m_Widest = 0.0f;
    float m_PenX = 0.0f, m_PenY = 0.0f, m_PenZ = 0.0f, m_BaseLineHeight = 0.0f;

    std::vector<Format> m_Formats;
    std::vector<float> m_Heights;
    std::vector<Vector2f> m_Cursors;
    std::vector<int> m_LineStarts;
    std::vector<float> m_LineHeights;
    std::vector<float> m_Advances;
};

// Where a text block of the extents goes for an anchor (0 to 8, upper left
// to lower right) and a pivot: the column's x (0, half or all of the width),
// the row's y (0, half or all of the vertical slack), rounded when asked,
// less the pivot's share of the extents. An anchor outside 0 to 8 gives 0
// before the pivot terms.
Vector3f GetTextAnchorOffset(const Vector2f& extents, float verticalSlack, int anchor, const Vector2f& pivot,
                             bool round);
