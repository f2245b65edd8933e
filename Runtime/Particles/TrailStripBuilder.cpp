#include "Runtime/Particles/TrailStripBuilder.h"

#include <cmath>

namespace
{
// u * this, truncated, holds the key index in bits 16-17 and the blend
// weight in bits 8-15; u = 1 lands on key 3 at full weight, so key 4 is the
// last one read.
constexpr float kColorKeyScale = 262143.0f;

// The affine part of the view matrix; nothing is divided.
inline Vector3f ToCameraSpace(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
}

// A NaN coordinate compares false both ways and changes nothing.
inline void Grow(MinMaxAABB& box, const Vector3f& p)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (p[axis] < box.m_Min[axis])
            box.m_Min[axis] = p[axis];
        if (box.m_Max[axis] < p[axis])
            box.m_Max[axis] = p[axis];
    }
}
} // namespace

void BuildTrailStrip(TrailStripParams& params, const Vector3f* points, int n)
{
    const Matrix4x4f& view = params.viewMatrix;
    const ColorRGBA32* keys = params.colors;
    MinMaxAABB& box = *params.bounds;
    TrailStripVertex* out = params.vertices;
    const float last = float(n - 1);

    Vector3f c = ToCameraSpace(view, points[0]);
    Vector3f d(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < n; ++i, out += 2)
    {
        // The head's segment runs to point 1, every point's to the one after
        // it; the tail keeps the segment before it.
        Vector3f next = c;
        if (i < n - 1)
        {
            next = ToCameraSpace(view, points[i + 1]);
            d = c - next;
        }
        const float u = float(i) / last;

        // The x and y of c x d: perpendicular to the segment and the line of
        // sight, within the camera plane, so no vertex moves in depth.
        float sx = c.y * d.z - c.z * d.y;
        float sy = c.z * d.x - c.x * d.z;
        const float lengthSq = sx * sx + sy * sy;
        if (lengthSq == 0.0f)
        {
            sx = 0.0f;
            sy = 0.0f;
        }
        else
        {
            const float inverse = 1.0f / std::sqrt(lengthSq);
            sx *= inverse;
            sy *= inverse;
        }
        const float half = 0.5f * ((1.0f - u) * params.m_StartWidth + u * params.m_EndWidth);

        const uint32_t t = uint32_t(u * kColorKeyScale);
        const uint32_t key = t >> 16;
        const uint32_t weight = (t >> 8) & 255u;
        const ColorRGBA32 color =
            ColorRGBA32::FromWord(BlendTrailColorWords(keys[key].GetWord(), keys[key + 1].GetWord(), weight));

        out[0].position = Vector3f(c.x - half * sx, c.y - half * sy, c.z);
        out[0].color = color;
        out[0].uv = Vector2f(u, 1.0f);
        out[1].position = Vector3f(c.x + half * sx, c.y + half * sy, c.z);
        out[1].color = color;
        out[1].uv = Vector2f(u, 0.0f);

        Grow(box, points[i]);
        c = next;
    }
}
