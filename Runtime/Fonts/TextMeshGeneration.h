#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"

class Font;
class Mesh;
struct ChannelAssigns;
struct UTF16String;

// One text laid out by the text generator and kept in its cache: the mesh of
// its glyph quads (missing or empty when nothing is drawn) and the size of its
// text box in the mesh's units. The cache owns it.
struct GeneratedTextMesh
{
    Mesh* mesh = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    // Anchor 0 to 8 (upper left ... lower right) and pixel correction, as asked.
    int anchor = 0;
    bool pixelCorrect = false;
};

// What the GUI text and the text meshes reach of the text generator and its
// cache of generated texts. Each entry is null until the generator connects
// it; then nothing is laid out, drawn or flushed.
struct TextMeshGeneration
{
    // The cached text for these keys, generated on a miss; null when nothing can be generated.
    GeneratedTextMesh* (*get)(const UTF16String& text, Font* font, int anchor, int alignment, float wrapWidth,
                              float tabSize, float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color,
                              int fontSize, int fontStyle) = nullptr;
    // Draws the text's mesh once with whatever pass the caller applied, and marks it used this frame.
    void (*drawImmediate)(GeneratedTextMesh& text, const ChannelAssigns& channels) = nullptr;
    // Destroys every cached text.
    void (*flushCache)() = nullptr;
};

// Returns the previous table. Main thread, at start-up (or in tests).
TextMeshGeneration SetTextMeshGeneration(const TextMeshGeneration& generation);
const TextMeshGeneration& GetTextMeshGeneration();

// Where the text box goes in a rectangle by its anchor: x at the left edge,
// the centre or the right edge; y at the top, centred ((y + y + height - text
// height) / 2) or at the bottom less the text height; each rounded as
// floor(v + 0.5) when the text was laid out pixel-correct. (0, 0) for an
// anchor outside 0 to 8.
Vector2f GetTextOffset(const GeneratedTextMesh& text, const Rectf& rect);
