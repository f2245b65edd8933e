/*
 * Turns a rectangle of texture pixels into outline paths, a triangle mesh and bounds. The
 * rectangle is rounded out to whole pixels and clipped to the texture, its rows are copied out of
 * a full read of the texture, and the traced SpriteOutline then feeds each requested output in
 * turn. Tracing works in pixels of the cut rectangle; paths and mesh are converted to units last,
 * while the outline rect stays in pixels. The early returns all come before the first output is
 * written.
 */
#include "Runtime/Geometry/SpriteOutlineGeneration.h"

#include "Runtime/Geometry/SpriteOutline.h"
#include "Runtime/Geometry/SpriteTextureServices.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kOutlinePushOutDistance = 1.0f;
constexpr size_t kMaxSixteenBitVertices = 65536;

// Frees a block of the "Default" label on every path out.
class PixelBuffer
{
public:
    explicit PixelBuffer(size_t pixels)
        : m_Pixels(static_cast<ColorRGBA32*>(MemAlloc(pixels * sizeof(ColorRGBA32), kMemDefault)))
    {
    }
    ~PixelBuffer()
    {
        if (m_Pixels)
            MemFree(m_Pixels, kMemDefault);
    }
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    ColorRGBA32* Get() const { return m_Pixels; }
    void Release()
    {
        if (m_Pixels)
            MemFree(m_Pixels, kMemDefault);
        m_Pixels = nullptr;
    }

private:
    ColorRGBA32* m_Pixels;
};

// The first and one-past-last whole pixel a span covers within [0, size];
// empty (first >= last) when it lies outside or is not a number.
void PixelSpan(float start, float length, int size, int& first, int& last)
{
    // Rounds outwards so that partly covered pixels count: start 2.5 and length 3 give floor(2.5)
    // = 2 and ceil(5.5) = 6, four pixels. Clamping in double comes before the conversion to int,
    // which is undefined for values out of range.
    double low = std::floor(static_cast<double>(start));
    // The negated comparison also catches NaN, which fails every ordered comparison. With high
    // handled the same way, a NaN in start or length gives last = 0 and so an empty span.
    if (!(low >= 0.0))
        low = 0.0;
    else if (low > size)
        low = size;
    double high = std::ceil(static_cast<double>(start + length));
    if (!(high > 0.0))
        high = 0.0;
    else if (high > size)
        high = size;
    first = static_cast<int>(low);
    last = static_cast<int>(high);
}

int OutlineExtrude(int extrude)
{
    if (extrude == 0)
        return 1;
    // The cast makes a negative value huge, so one min covers both cases: -1 becomes 4294967295
    // and comes out as kMaxOutlineExtrude.
    return static_cast<int>(std::min(static_cast<unsigned>(extrude), static_cast<unsigned>(kMaxOutlineExtrude)));
}
} // namespace

void GenerateSpriteOutline(std::int32_t texture, float pixelsToUnits, const Rectf& rect, const Vector2f& offset,
                           float detail, int alphaThreshold, bool keepHoles, int extrude, int mode,
                           SpriteOutlinePaths* paths, dynamic_array<SpriteOutlineVertex>* vertices,
                           dynamic_array<std::uint16_t>* indices, Rectf* outlineRect, SpriteOutlineMapping* mapping)
{
    const SpriteTextureServices& services = GetSpriteTextureServices();
    int textureWidth = 0;
    int textureHeight = 0;
    if (texture == 0 || services.getTextureSize == nullptr ||
        !services.getTextureSize(texture, textureWidth, textureHeight) || textureWidth <= 0 || textureHeight <= 0)
        return;

    // A rectangle that lies outside the texture cuts out nothing.
    int x0, x1, y0, y1;
    PixelSpan(rect.x, rect.width, textureWidth, x0, x1);
    PixelSpan(rect.y, rect.height, textureHeight, y0, y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    if (width <= 0 || height <= 0)
        return;

    // Keeps the byte count in PixelBuffer from wrapping. The region lies within the texture, so
    // this one check covers both buffers.
    const size_t texturePixels = static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight);
    if (texturePixels > std::numeric_limits<size_t>::max() / sizeof(ColorRGBA32))
        return;
    PixelBuffer region(static_cast<size_t>(width) * static_cast<size_t>(height));
    PixelBuffer whole(texturePixels);
    if (!region.Get() || !whole.Get())
        return;
    if (services.getPixels32 == nullptr || !services.getPixels32(texture, whole.Get()))
    {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make "
                    "the texture readable?");
        return;
    }
    // Goes row by row because the two blocks have different row lengths: in a texture 8 pixels
    // wide with x0 = 2 and y0 = 1, the first region row starts at pixel 1 * 8 + 2 = 10.
    for (int y = 0; y < height; ++y)
        std::memcpy(region.Get() + static_cast<size_t>(y) * width,
                    whole.Get() + static_cast<size_t>(y0 + y) * textureWidth + x0, width * sizeof(ColorRGBA32));
    whole.Release();

    // Detail and tolerance run in opposite directions: detail 0.25 becomes tolerance 0.75, and 1
    // or more becomes 0. A negative detail passes through, since a negative tolerance asks for an
    // automatic choice.
    const float tolerance = detail >= 0.0f ? 1.0f - std::min(detail, 1.0f) : detail;
    SpriteOutline outline;
    GenerateOutlinePaths(outline, region.Get(), width, height, tolerance, alphaThreshold, keepHoles,
                         OutlineExtrude(extrude), kOutlinePushOutDistance, mode);

    // The pivot in pixels of the cut rectangle, which starts up to a pixel
    // before the sprite's own rectangle.
    const float cx = offset.x + width * 0.5f - (rect.x - x0);
    const float cy = offset.y + height * 0.5f - (rect.y - y0);
    // For a whole-pixel rectangle 64 wide with offset 0 and 100 pixels per unit, cx is 32, so
    // corner 0 maps to -0.32 and corner 64 to 0.32.
    const auto toUnits = [&](const Vector2f& p) { return Vector2f((p.x - cx) / pixelsToUnits, (p.y - cy) / pixelsToUnits); };

    // Adding the rectangle's origin makes this mapping take texture pixels, where toUnits takes
    // pixels of the cut: with cx 32 and rect.x 10, texture pixel 42 maps to 0.
    if (mapping)
        *mapping = SpriteOutlineMapping{pixelsToUnits, cx + rect.x, pixelsToUnits, cy + rect.y};

    if (paths)
    {
        paths->resize(outline.paths.size());
        dynamic_array<Vector2f> copy(kMemTempAlloc);
        for (size_t i = 0; i < outline.paths.size(); ++i)
        {
            CopyOutlinePath(outline, i, copy);
            dynamic_array<Vector2f>& path = (*paths)[i];
            path.clear();
            path.reserve(copy.size());
            for (const Vector2f& point : copy)
                path.push_back(toUnits(point));
        }
    }

    // One array without the other is left untouched. Both also keep their old contents when
    // triangulation yields nothing or too many vertices.
    if (vertices && indices)
    {
        dynamic_array<Vector2f> meshVertices(kMemTempAlloc);
        dynamic_array<int> meshIndices(kMemTempAlloc);
        if (TriangulateOutline(outline, meshVertices, meshIndices))
        {
            // 16-bit indices cannot name more vertices; a mesh that needs more
            // is not made rather than made wrong.
            if (meshVertices.size() > kMaxSixteenBitVertices)
                ErrorString("Sprite outline mesh has more than 65536 vertices.");
            else
            {
                vertices->clear();
                indices->clear();
                // Reading the whole list backwards turns (a, b, c) into (c, b, a) and reverses the
                // order of the triangles too; the vertices keep their places.
                indices->reserve(meshIndices.size());
                // Reversed: the tessellator's counter-clockwise triangles turn clockwise.
                for (size_t i = meshIndices.size(); i-- > 0;)
                    indices->push_back(static_cast<std::uint16_t>(meshIndices[i]));
                vertices->reserve(meshVertices.size());
                for (const Vector2f& vertex : meshVertices)
                {
                    const Vector2f unit = toUnits(vertex);
                    vertices->push_back(SpriteOutlineVertex{Vector3f(unit.x, unit.y, 0.0f), Vector2f(0.0f, 0.0f)});
                }
            }
        }
    }

    // Without paths there are no bounds, and the full cut rectangle is reported instead.
    if (outlineRect && !GetOutlineBounds(outline, *outlineRect))
        *outlineRect = Rectf(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void GenerateSpriteOutlineFromSprite(const SpriteData& sprite, float detail, int alphaThreshold, bool keepHoles,
                                     SpriteOutlinePaths& paths, int extrude)
{
    // The default is filled in here because GenerateSpriteOutline would turn a negative extrude
    // into the maximum. A resulting 0 still becomes 1 there.
    if (extrude < 0)
        extrude = sprite.defaultExtrude;
    GenerateSpriteOutline(sprite.GetRenderData().texture, sprite.pixelsToUnits, sprite.rect, sprite.offset, detail,
                          alphaThreshold, keepHoles, extrude, kOutlineModeConservative, &paths, nullptr, nullptr,
                          nullptr, nullptr);
}
