#pragma once

#include "Runtime/Geometry/SpriteOutlineGeneration.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>

// The closed paths of a 2D polygon collider's shape (its m_Paths), in units.
class Polygon2D
{
public:
    using Path = dynamic_array<Vector2f>;

    // One path around the square from (-1, -1) to (1, 1).
    Polygon2D();

    // Back to the one default path.
    void Reset();
    // Replaces every path by the outline of the sprite's opaque pixels (holes
    // as paths of their own when kept), each point moved by shift.
    void GenerateFromSprite(const SpriteData& sprite, const Vector2f& shift, float detail, int alphaThreshold,
                            bool keepHoles);

    size_t GetPathCount() const { return m_Paths.size(); }
    const Path& GetPath(size_t index) const { return m_Paths[index]; }
    const SpriteOutlinePaths& GetPaths() const { return m_Paths; }
    SpriteOutlinePaths& GetPaths() { return m_Paths; }

    // New paths are empty.
    void SetPathCount(size_t count);
    // Replaces the path at index with a copy of the points; index 0 of an
    // empty list makes the list one path. Any other index outside the list is
    // reported and changes nothing.
    void SetPath(int index, const Vector2f* points, size_t count);

private:
    SpriteOutlinePaths m_Paths;
};
