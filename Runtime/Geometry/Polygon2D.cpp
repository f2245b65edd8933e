/*
 * Holds the list of paths that makes up a 2D shape and fills it from a built-in square, from a
 * sprite's outline or from points handed in path by path. All of these write the same list, each
 * replacing what was there. SetPath does not grow the list beyond its first entry, so SetPathCount
 * has to make room before higher indices are set.
 */
#include "Runtime/Geometry/Polygon2D.h"

#include "Runtime/foundation/logging/Logging.h"

namespace
{
const Vector2f kDefaultPath[] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};

void Assign(Polygon2D::Path& path, const Vector2f* points, size_t count)
{
    // The old content goes before the new is read, so points must not lie inside path.
    path.clear();
    path.reserve(count);
    for (size_t i = 0; i < count; ++i)
        path.push_back(points[i]);
}
} // namespace

Polygon2D::Polygon2D()
{
    Reset();
}

void Polygon2D::Reset()
{
    m_Paths.clear();
    m_Paths.resize(1);
    Assign(m_Paths[0], kDefaultPath, sizeof(kDefaultPath) / sizeof(kDefaultPath[0]));
}

void Polygon2D::GenerateFromSprite(const SpriteData& sprite, const Vector2f& shift, float detail, int alphaThreshold,
                                   bool keepHoles)
{
    m_Paths.clear();
    GenerateSpriteOutlineFromSprite(sprite, detail, alphaThreshold, keepHoles, m_Paths, 0);
    if (shift == Vector2f(0.0f, 0.0f))
        return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path)
            point = point + shift;
}

void Polygon2D::SetPathCount(size_t count)
{
    m_Paths.resize(count);
}

void Polygon2D::SetPath(int index, const Vector2f* points, size_t count)
{
    if (index < 0)
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    if (index == 0 && m_Paths.empty())
        m_Paths.resize(1);
    if (static_cast<size_t>(index) >= m_Paths.size())
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    Assign(m_Paths[index], points, count);
}
