// Hostile inputs for the geometry code. The first byte picks the target:
// even: a triangle list for the strip builder, whose joined strip must give
// back every triangle; odd: a block of pixels (size, settings, then alpha
// bytes) traced into outlines and triangulated.
#include "Runtime/Geometry/SpriteOutline.h"
#include "Runtime/Geometry/StripBuilder.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void FuzzStrips(const std::uint8_t* data, size_t size)
{
    // Indices below 32 make shared edges, and three faces on one edge, likely.
    std::vector<std::uint32_t> triangles;
    for (size_t i = 0; i + 2 < size && triangles.size() < 3 * 4000; i += 3)
        triangles.insert(triangles.end(), {data[i] & 31u, data[i + 1] & 31u, data[i + 2] & 31u});
    StripBuilder builder;
    dynamic_array<std::uint32_t> strip;
    if (!Stripify(builder, triangles.data(), static_cast<int>(triangles.size()), strip))
        return;
    const int count = CountTrianglesInStrip32(strip.data(), static_cast<int>(strip.size()));
    int expected = 0;
    for (size_t i = 0; i < triangles.size(); i += 3)
        if (triangles[i] != triangles[i + 1] && triangles[i] != triangles[i + 2] && triangles[i + 1] != triangles[i + 2])
            ++expected;
    if (count != expected)
        std::abort();
}

void FuzzOutline(const std::uint8_t* data, size_t size)
{
    if (size < 6)
        return;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const float tolerance = data[2] >= 200 ? -1.0f : data[2] / 200.0f;
    const int mode = data[3] & 1;
    const int extrude = data[4] % 34;
    const bool keepHoles = (data[5] & 1) != 0;
    data += 6;
    size -= 6;
    std::vector<ColorRGBA32> pixels(static_cast<size_t>(width) * height, ColorRGBA32(0, 0, 0, 0));
    for (size_t i = 0; i < pixels.size() && size != 0; ++i)
        pixels[i].a = data[i % size];
    SpriteOutline outline;
    GenerateOutlinePaths(outline, pixels.data(), width, height, tolerance, 128, keepHoles, extrude, 1.0f, mode);
    dynamic_array<Vector2f> vertices;
    dynamic_array<int> indices;
    TriangulateOutline(outline, vertices, indices);
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size())
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if ((data[0] & 1) == 0)
        FuzzStrips(data + 1, size - 1);
    else
        FuzzOutline(data + 1, size - 1);
    return 0;
}
