#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"

#include <string>
#include <vector>

// Pixel blocks for the outline tests, made in code: opaque pixels have alpha
// 255, transparent ones 0.
struct OutlineTestMask
{
    int width = 0;
    int height = 0;
    std::vector<ColorRGBA32> pixels;

    OutlineTestMask(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, ColorRGBA32(0, 0, 0, 0)) {}

    // Rows from y = 0 down; '#' is opaque.
    static OutlineTestMask FromRows(const std::vector<std::string>& rows)
    {
        OutlineTestMask mask(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (rows[y][x] == '#')
                    mask.Set(x, y);
        return mask;
    }

    // Opaque pixels whose centres lie within the radii of (cx, cy).
    static OutlineTestMask Ring(int size, float cx, float cy, float outer, float inner)
    {
        OutlineTestMask mask(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const float dx = x + 0.5f - cx;
                const float dy = y + 0.5f - cy;
                const float d2 = dx * dx + dy * dy;
                if (d2 < outer * outer && d2 >= inner * inner)
                    mask.Set(x, y);
            }
        return mask;
    }

    void Set(int x, int y, unsigned char alpha = 255) { pixels[static_cast<size_t>(y) * width + x].a = alpha; }
    bool Opaque(int x, int y, int threshold) const { return pixels[static_cast<size_t>(y) * width + x].a > threshold; }
};
