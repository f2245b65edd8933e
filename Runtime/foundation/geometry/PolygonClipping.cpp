/*
 * Intersects segments and parameter ranges with planes, clips polygons, and bounds the projection
 * of clipped faces. The polygon clipper sorts vertices by side, then walks the edges and takes its
 * crossing points from the segment test. Its results go through a bounded writer, because counts
 * are returned in a byte. The projected bounds run that clipper face by face and fold each vertex
 * into a box that the caller has already initialised.
 */
#include "Runtime/foundation/geometry/PolygonClipping.h"

#include <cmath>

namespace
{
constexpr float kParallelSlabEpsilon = 1e-10f;

// Writes up to capacity points; count keeps counting what was written only.
struct ClipOutput
{
    Vector3f* vertices;
    int capacity;
    int count;

    // Points beyond the capacity are dropped without being counted, so count stays a valid length
    // for the array.
    void Emit(const Vector3f& v)
    {
        if (count < capacity)
            vertices[count++] = v;
    }
};

// A negative capacity stands for twice the vertex count: 4 vertices give 8, while 200 give 400,
// cut to 255 so that the count fits its byte.
int ResolveCapacity(int capacity, int vertexCount)
{
    const int limit = capacity < 0 ? 2 * vertexCount : capacity;
    return limit < kMaxClipFaceVertices ? limit : kMaxClipFaceVertices;
}
} // namespace

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& point)
{
    const Vector3f s = p1 - p0;
    // Not normalised by the segment's length, so a very short segment counts as parallel too.
    const float den = Dot(plane.normal, s);
    if (std::fabs(den) < kParallelSegmentEpsilon)
        return false;
    // Solves n . (p0 + s * t) + d = 0. For the plane y = 0 and a segment from y = -1 to y = 3, den
    // is 4 and t is 0.25.
    const float t = (-Dot(plane.normal, p0) - plane.distance) / den;
    if (t < 0.0f || t > 1.0f)
        return false;
    point = p0 + s * t;
    return true;
}

bool ClipParameterRange(float& tEnter, float& tExit, float denominator, float numerator)
{
    if (denominator < -kParallelSlabEpsilon)
    {
        // Dividing by a negative number flips the inequality, so this is a lower bound: -2 and -6
        // require t >= 3. A bound equal to tExit still leaves one valid t.
        const float t = numerator / denominator;
        if (t > tExit)
            return false;
        if (t > tEnter)
            tEnter = t;
        return true;
    }
    if (denominator > kParallelSlabEpsilon)
    {
        const float t = numerator / denominator;
        if (t < tEnter)
            return false;
        if (t < tExit)
            tExit = t;
        return true;
    }
    // t has no influence here, so the condition holds for the whole range or for none of it.
    return numerator >= 0.0f;
}

bool ClipPolygonAgainstPlane(std::uint8_t vertexCount, const Vector3f* vertices, const Plane& plane,
                             std::uint8_t& outCount, Vector3f* outVertices, std::uint8_t& addedCount,
                             Vector3f* addedVertices, int outCapacity, int addedCapacity)
{
    if (vertexCount < 3)
    {
        outCount = 0;
        return false;
    }

    // Sides are decided once per vertex so that both edges meeting there agree. A vertex exactly
    // on the plane counts as inside.
    bool outside[kMaxClipFaceVertices];
    for (int i = 0; i < vertexCount; ++i)
        outside[i] = plane.GetDistanceToPoint(vertices[i]) < 0.0f;

    ClipOutput out{outVertices, ResolveCapacity(outCapacity, vertexCount), 0};
    // The added list already holds addedCount points; the capacity counts them.
    const int addedLimit = addedCapacity < 0 ? addedCount + 2 * vertexCount : addedCapacity;
    ClipOutput added{addedVertices, addedLimit < kMaxClipFaceVertices ? addedLimit : kMaxClipFaceVertices, addedCount};

    for (int i = 0; i < vertexCount; ++i)
    {
        const int j = (i + 1) % vertexCount;
        // An edge emits its crossing and then its end vertex; its start was handled by the edge
        // before. An uncut quad 0 1 2 3 therefore comes out as 1 2 3 0.
        if (outside[i] && outside[j])
            continue;
        if (outside[i] != outside[j])
        {
            Vector3f crossing;
            if (IntersectSegmentPlane(vertices[i], vertices[j], plane, crossing))
            {
                out.Emit(crossing);
                added.Emit(crossing);
            }
        }
        if (!outside[j])
            out.Emit(vertices[j]);
    }

    outCount = static_cast<std::uint8_t>(out.count);
    addedCount = static_cast<std::uint8_t>(added.count);
    // One point is enough for true, so a face that only touches the plane is still reported.
    return out.count != 0;
}

void CalculateClippedProjectedBounds(const Vector3f* faceVertices, const std::uint8_t* faceVertexCounts, int faceCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds)
{
    // Each face is clipped and projected before the next: the points reach the
    // box in the same order as when all faces are clipped first, and a face of
    // any size fits the buffers.
    Vector3f clipped[2 * kMaxClipFaceVertices];
    Vector3f added[2 * kMaxClipFaceVertices];
    const Vector3f* face = faceVertices;
    for (int f = 0; f < faceCount; ++f)
    {
        const std::uint8_t count = faceVertexCounts[f];
        std::uint8_t clippedCount = 0;
        std::uint8_t addedCount = 0;
        // The default capacities allow 2 * count points, at most 510, which is the size of both
        // buffers. The crossings are not used here.
        ClipPolygonAgainstPlane(count, face, plane, clippedCount, clipped, addedCount, added);
        face += count;

        for (int i = 0; i < clippedCount; ++i)
        {
            const Vector3f& v = clipped[i];
            float p[4];
            for (int row = 0; row < 4; ++row)
                p[row] =
                    matrix.Get(row, 0) * v.x + matrix.Get(row, 1) * v.y + matrix.Get(row, 2) * v.z + matrix.Get(row, 3);
            // A vertex without a usable w still grows the bounds, by the origin.
            Vector3f projected = Vector3f::zero;
            if (std::fabs(p[3]) > kMinDivideW)
            {
                const float invW = 1.0f / p[3];
                projected = Vector3f(p[0] * invW, p[1] * invW, p[2] * invW);
            }
            // Two separate tests, since the first point in an empty box must set both min and max.
            for (int axis = 0; axis < 3; ++axis)
            {
                if (projected[axis] < bounds.m_Min[axis])
                    bounds.m_Min[axis] = projected[axis];
                if (projected[axis] > bounds.m_Max[axis])
                    bounds.m_Max[axis] = projected[axis];
            }
        }
    }

    // Applies to what bounds held on entry as well. A box that is still empty passes through
    // unchanged, as +inf is not below -1 and -inf is not above 1.
    if (bounds.m_Min.x < -1.0f)
        bounds.m_Min.x = -1.0f;
    if (bounds.m_Min.y < -1.0f)
        bounds.m_Min.y = -1.0f;
    if (bounds.m_Max.x > 1.0f)
        bounds.m_Max.x = 1.0f;
    if (bounds.m_Max.y > 1.0f)
        bounds.m_Max.y = 1.0f;
}
