/*
 * Judges patch triangles by geometry instead of by a stored list. CheckPatchTiling first checks
 * each index and winding while adding up the area, then samples points to catch overlaps and gaps
 * that cancel out in the sum. CanonicalTriangles makes lists comparable whatever their order.
 */
#include "tests/Runtime/Terrain/PatchStripOracle.h"

#include <algorithm>
#include <string>

namespace
{
struct Point
{
    double x, z;
};

Point Position(std::uint32_t v)
{
    return Point{static_cast<double>(v / 17), static_cast<double>(v % 17)};
}

// Twice the signed area, negative when clockwise: vertices 0, 1 and 18 stand at (0, 0), (0, 1) and
// (1, 1) and give -1.
double Cross(Point a, Point b, Point c)
{
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

bool Inside(Point a, Point b, Point c, Point p)
{
    // Clockwise triangles have every edge's cross product negative for inner points.
    return Cross(a, b, p) < 0 && Cross(b, c, p) < 0 && Cross(c, a, p) < 0;
}
} // namespace

std::string CheckPatchTiling(const std::vector<std::array<std::uint32_t, 3>>& triangles)
{
    double area = 0;
    for (const auto& t : triangles)
    {
        for (std::uint32_t v : t)
        {
            if (v >= 289)
                return "index " + std::to_string(v) + " is outside the patch";
        }
        const double cross = Cross(Position(t[0]), Position(t[1]), Position(t[2]));
        // A triangle without area gives 0 and is refused here too.
        if (cross >= 0)
            return "triangle " + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) +
                   " is not clockwise";
        area -= cross / 2;
    }
    // Corners are whole numbers, so the area is a sum of exact halves and can be compared without
    // a tolerance.
    if (area != 256.0)
        return "the triangles cover an area of " + std::to_string(area);
    // The points lie off the quad's sides and both its diagonals, one in each of the four parts
    // the diagonals cut, because Inside counts a point on an edge as outside.
    const Point offsets[4] = {{0.25, 0.5}, {0.75, 0.5}, {0.5, 0.25}, {0.5, 0.75}};
    for (int x = 0; x < 16; ++x)
    {
        for (int z = 0; z < 16; ++z)
        {
            for (Point o : offsets)
            {
                const Point p{x + o.x, z + o.z};
                int hits = 0;
                for (const auto& t : triangles)
                    hits += Inside(Position(t[0]), Position(t[1]), Position(t[2]), p) ? 1 : 0;
                if (hits != 1)
                    return "point (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ") is covered " +
                           std::to_string(hits) + " times";
            }
        }
    }
    return {};
}

std::vector<std::array<std::uint32_t, 3>> CanonicalTriangles(const std::uint32_t* indices, int count)
{
    std::vector<std::array<std::uint32_t, 3>> result;
    for (int i = 0; i + 2 < count; i += 3)
    {
        std::array<std::uint32_t, 3> t{indices[i], indices[i + 1], indices[i + 2]};
        // The strict comparisons let a triangle with a repeated smallest index settle instead of
        // rotating forever.
        while (t[0] > t[1] || t[0] > t[2])
            t = {t[1], t[2], t[0]};
        result.push_back(t);
    }
    std::sort(result.begin(), result.end());
    return result;
}
