/*
 * Works out nearest points, heights, clipping, containment and overlap for triangles and convex
 * polygons, with no state kept between calls: results leave through the return value and the
 * output references or arrays. The polygon loops let j trail i, so edge j runs from vertex j to
 * its successor and the closing edge comes first. Clipping and the convex point test share one
 * sign rule for the inside and so depend on the winding, while the crossing count in
 * polygonEdgeDistances2D does not. The overlap test is built on projectPolygon2D, run over the
 * edges of both polygons.
 */
#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <cmath>

namespace
{
inline float Dot3(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Sub3(float* out, const float* a, const float* b)
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

inline void MulAdd3(float* out, const float* a, const float* d, float s)
{
    out[0] = a[0] + d[0] * s;
    out[1] = a[1] + d[1] * s;
    out[2] = a[2] + d[2] * s;
}

// Applied to barycentric weights, which are fractions of the triangle, so the slack in world units
// grows with the triangle's size.
constexpr float kBarycentricTolerance = 0.0001f;
// Compared with an unnormalised cross product of segment and edge, so short lengths as well as
// small angles bring a pair under it.
constexpr float kParallelTolerance = 1e-8f;
constexpr float kOverlapMargin = 0.0001f;
} // namespace

// Tests the corner and edge regions before the interior; the order matters because each later test
// relies on the earlier regions having returned.
void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c)
{
    float ab[3], ac[3], ap[3];
    Sub3(ab, b, a);
    Sub3(ac, c, a);
    Sub3(ap, p, a);
    const float d1 = Dot3(ab, ap);
    const float d2 = Dot3(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        out[0] = a[0], out[1] = a[1], out[2] = a[2];
        return;
    }
    float bp[3];
    Sub3(bp, p, b);
    const float d3 = Dot3(ab, bp);
    const float d4 = Dot3(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        out[0] = b[0], out[1] = b[1], out[2] = b[2];
        return;
    }
    // vc, vb and va are the unnormalised barycentric weights of c, b and a; one at or below zero
    // puts p on the outer side of the opposite edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        // d1 - d3 equals the squared length of ab, so the quotient is the fraction of the way from
        // a to b.
        MulAdd3(out, a, ab, d1 / (d1 - d3));
        return;
    }
    float cp[3];
    Sub3(cp, p, c);
    const float d5 = Dot3(ab, cp);
    const float d6 = Dot3(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        out[0] = c[0], out[1] = c[1], out[2] = c[2];
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        MulAdd3(out, a, ac, d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        float bc[3];
        Sub3(bc, c, b);
        MulAdd3(out, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    const float s = 1.0f / (va + vb + vc);
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] + ab[k] * (vb * s) + ac[k] * (vc * s);
}

bool heightInTriangle(const float* p, const float* a, const float* b, const float* c, float& height)
{
    const float v0x = c[0] - a[0], v0z = c[2] - a[2];
    const float v1x = b[0] - a[0], v1z = b[2] - a[2];
    const float v2x = p[0] - a[0], v2z = p[2] - a[2];
    const float dot00 = v0x * v0x + v0z * v0z;
    const float dot01 = v0x * v1x + v0z * v1z;
    const float dot02 = v0x * v2x + v0z * v2z;
    const float dot11 = v1x * v1x + v1z * v1z;
    const float dot12 = v1x * v2x + v1z * v2z;
    const float den = dot00 * dot11 - dot01 * dot01;
    // u is the weight of c and v that of b; a gets the remainder, 1 - u - v.
    const float u = (dot11 * dot02 - dot01 * dot12) / den;
    const float v = (dot00 * dot12 - dot01 * dot02) / den;
    // A degenerate triangle gives NaN weights, which every comparison rejects.
    if (u >= -kBarycentricTolerance && v >= -kBarycentricTolerance && u + v <= 1.0f + kBarycentricTolerance)
    {
        height = a[1] + u * (c[1] - a[1]) + v * (b[1] - a[1]);
        return true;
    }
    return false;
}

// Narrows the interval [tEnter, tLeave] edge by edge and fails once it is empty. With a square
// from 0 to 10, a segment from x = -5 to x = 15 at z = 5 enters at 5/20 = 0.25 and leaves at 15/20
// = 0.75. An edge index stays -1 when the segment starts or ends inside.
bool clipSegmentByPolygon2D(const float* p0, const float* p1, const float* vertices, int count, float& tEnter,
                            float& tLeave, int& enterEdge, int& leaveEdge)
{
    tEnter = 0.0f;
    tLeave = 1.0f;
    enterEdge = -1;
    leaveEdge = -1;
    const float dirX = p1[0] - p0[0], dirZ = p1[2] - p0[2];
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        const float ex = vi[0] - vj[0], ez = vi[2] - vj[2];
        const float wx = p0[0] - vj[0], wz = p0[2] - vj[2];
        // n is at least 0 when p0 is on the inner side of the edge. Along the segment it changes
        // as n - t * d, which gives the crossing at n / d and makes a negative d an entry.
        const float n = ez * wx - ex * wz;
        const float d = dirZ * ex - dirX * ez;
        if (std::fabs(d) < kParallelTolerance)
        {
            // A parallel segment cannot cross this edge: it is either wholly outside or not
            // limited by it. A segment of no length takes this path for each edge and becomes a
            // point test.
            if (n < 0.0f)
                return false;
            continue;
        }
        const float t = n / d;
        if (d < 0.0f)
        {
            if (t > tEnter)
            {
                tEnter = t;
                enterEdge = j;
                if (tEnter > tLeave)
                    return false;
            }
        }
        else if (t < tLeave)
        {
            tLeave = t;
            leaveEdge = j;
            if (tLeave < tEnter)
                return false;
        }
    }
    return true;
}

float pointSegmentDistanceSq2D(const float* p, const float* s, const float* e, float& t)
{
    const float dx = e[0] - s[0], dz = e[2] - s[2];
    float px = p[0] - s[0], pz = p[2] - s[2];
    const float d = dx * dx + dz * dz;
    t = 0.0f;
    if (d > 0.0f)
    {
        t = (dx * px + dz * pz) / d;
        if (t < 0.0f)
            t = 0.0f;
        else if (t > 1.0f)
            t = 1.0f;
    }
    px = s[0] + t * dx - p[0];
    pz = s[2] + t * dz - p[2];
    return px * px + pz * pz;
}

bool pointInConvexPolygon2D(const float* p, const float* vertices, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* a = &vertices[j * 3];
        const float* b = &vertices[i * 3];
        // The comparison is strict, so a point exactly on an edge counts as inside.
        if ((b[2] - a[2]) * (p[0] - a[0]) < (b[0] - a[0]) * (p[2] - a[2]))
            return false;
    }
    return true;
}

bool polygonEdgeDistances2D(const float* p, const float* vertices, int count, float* distances, float* t)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        // Toggles for each edge crossed by a ray from p towards +x. The two z tests differ only
        // when the edge's ends have different z, which keeps the division from being by zero and
        // counts a shared vertex once.
        if (((vi[2] > p[2]) != (vj[2] > p[2])) &&
            (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        distances[j] = pointSegmentDistanceSq2D(p, vj, vi, t[j]);
    }
    return inside;
}

void projectPolygon2D(const float* axis, const float* vertices, int count, float& min, float& max)
{
    // Seeds both bounds from the first vertex, so count must be at least 1.
    min = max = axis[0] * vertices[0] + axis[2] * vertices[2];
    for (int i = 1; i < count; ++i)
    {
        const float d = axis[0] * vertices[i * 3] + axis[2] * vertices[i * 3 + 2];
        if (d < min)
            min = d;
        if (d > max)
            max = d;
    }
}

namespace
{
// True when some edge of a (from its previous vertex) separates the two.
bool HasSeparatingEdge(const float* a, int countA, const float* b, int countB)
{
    for (int i = 0, j = countA - 1; i < countA; j = i++)
    {
        const float* va = &a[j * 3];
        const float* vb = &a[i * 3];
        // The edge's xz normal, left at the edge's length, so the projections and the margin below
        // are scaled by that length.
        const float axis[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float minA, maxA, minB, maxB;
        projectPolygon2D(axis, a, countA, minA, maxA);
        projectPolygon2D(axis, b, countB, minB, maxB);
        if (maxB < minA + kOverlapMargin || minB > maxA - kOverlapMargin)
            return true;
    }
    return false;
}
} // namespace

bool convexPolygonsOverlap2D(const float* a, int countA, const float* b, int countB)
{
    // Both calls are needed, since the separating axis may be normal to an edge of either polygon.
    return !HasSeparatingEdge(a, countA, b, countB) && !HasSeparatingEdge(b, countB, a, countA);
}

uint8_t sideOfPoint(const float* p, const float* boxMin, const float* boxMax)
{
    // The box is half-open: a point on the maximum border is already outside, one on the minimum
    // border is inside. For a box from 0 to 10, (x 10, z 5) gives code 1 and side 0, and (x 12, z
    // -1) gives 1 | 8 = 9 and side 7.
    const unsigned code = (p[0] >= boxMax[0] ? 1u : 0u) | (p[2] >= boxMax[2] ? 2u : 0u) |
                          (p[0] < boxMin[0] ? 4u : 0u) | (p[2] < boxMin[2] ? 8u : 0u);
    switch (code)
    {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 6: return 3;
    case 4: return 4;
    case 12: return 5;
    case 8: return 6;
    case 9: return 7;
    default: return 0xFF;
    }
}
