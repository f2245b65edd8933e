#pragma once

#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>
#include <vector>

class Font;
struct ChannelAssigns;

// One laid-out text kept by the cache: its keys, its text rect, its mesh (a
// hidden engine mesh), the vertices and indices it draws from, and its
// cursor positions. It never changes after generation; other keys make
// another entry. Owned by the cache. Main thread only.
class TextMeshGenerator : public GeneratedTextMesh
{
public:
    TextMeshGenerator() = default;
    TextMeshGenerator(const TextMeshGenerator&) = delete;
    TextMeshGenerator& operator=(const TextMeshGenerator&) = delete;
    ~TextMeshGenerator();

    // Where the text's origin goes in a screen rect, by the anchor.
    Vector2f GetRawTextOffset(const Rectf& rect) const;
    // The position of the cursor before character index (clamped to the text).
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    // The index of the character whose cursor position is nearest the point on its line.
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;
    // Draws the text once with whatever pass the caller set, and marks it used.
    void DrawImmediate(const ChannelAssigns& channels);

    const Rectf& GetTextRect() const { return rect; }
    const std::vector<Vector2f>& GetCursorPositions() const { return cursors; }

    // --- Keys
    float wrapWidth = 0.0f;
    int alignment = 0;
    float lineSpacing = 1.0f;
    float tabSize = 16.0f;
    bool richText = false;
    int fontInstanceID = 0;
    int fontSize = 0;
    int fontStyle = 0;
    ColorRGBA32 color{255, 255, 255, 255};
    UTF16String text;

    // --- Results
    Rectf rect{0, 0, 0, 0};
    std::vector<Vector2f> cursors;
    std::vector<TextVertex> vertices;
    std::vector<uint16_t> indices;
    int lastUsedFrame = 0;

    // The font's line height at the entry's size, as the cursor search reads it.
    float lineHeight = 0.0f;

    // Lays the text out with the keys and builds the mesh (the cache runs it once).
    void Generate(Font& font);

private:
    void BuildMesh(const TextLayout& layout);
};

// The cached text for the keys, laid out on a miss. No font: the built-in
// "Arial.ttf"; null when there is none. Anchor 9 matches an entry of any
// anchor and alignment; alignment 3 follows the anchor's column. A static
// font ignores size and style (with a warning when either was asked for).
TextMeshGenerator* GetTextMeshGenerator(const UTF16String& text, Font* font, int anchor, int alignment,
                                        float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                        bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle);

// Destroys the entries unused for more than unusedFrames frames. The player loop runs it once a frame.
void ExpireTextMeshGenerators(int unusedFrames = 5);
// Destroys every entry: fonts whose texture was rebuilt, level switches and shut-down.
void FlushTextMeshCache();
int GetTextMeshCacheSize();

// Connects the GUI text, the text meshes and the fonts to the cache; uninstall takes it back.
void InstallTextMeshGenerator();
void UninstallTextMeshGenerator();
