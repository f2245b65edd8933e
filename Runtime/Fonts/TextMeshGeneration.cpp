/*
 * Keeps the process-wide table of text generator entries and works out where an anchored text box
 * starts in a rectangle.
 */
#include "Runtime/Fonts/TextMeshGeneration.h"

#include <cmath>

namespace
{
TextMeshGeneration g_Generation;

constexpr int kAnchorCount = 9;

float Round(float v)
{
    return std::floor(v + 0.5f);
}
} // namespace

TextMeshGeneration SetTextMeshGeneration(const TextMeshGeneration& generation)
{
    // Copied before the overwrite, so a caller can later put the old entries back.
    const TextMeshGeneration previous = g_Generation;
    g_Generation = generation;
    return previous;
}

const TextMeshGeneration& GetTextMeshGeneration()
{
    return g_Generation;
}

Vector2f GetTextOffset(const GeneratedTextMesh& text, const Rectf& rect)
{
    if (text.anchor < 0 || text.anchor >= kAnchorCount)
        return Vector2f(0.0f, 0.0f);
    const int column = text.anchor % 3;
    const int row = text.anchor / 3;
    // The text width is not subtracted here; TextMesh corrects x by alignment itself.
    float x = column == 0 ? rect.x : column == 1 ? rect.x + rect.width / 2.0f : rect.x + rect.width;
    // For y 10, height 100 and text height 20 the rows give 10, 50 and 90.
    float y = row == 0   ? rect.y
              : row == 1 ? (rect.y + rect.y + rect.height - text.height) / 2.0f
                         : rect.y + rect.height - text.height;
    if (text.pixelCorrect)
    {
        x = Round(x);
        y = Round(y);
    }
    return Vector2f(x, y);
}
