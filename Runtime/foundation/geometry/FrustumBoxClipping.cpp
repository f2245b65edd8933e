/*
 * Cuts the six frustum faces by the six planes of a box, then pairs the surviving vertices with
 * their exit points from the box along the reversed light direction. The faces pass from plane to
 * plane through two fixed buffers that swap roles after each cut. Cuts are closed by cap faces so
 * that later planes can clip the new surface too. The output needs only points, so face boundaries
 * are dropped at the end.
 */
#include "Runtime/foundation/geometry/FrustumBoxClipping.h"

#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/geometry/PolygonClipping.h"

#include <cstdint>

namespace
{
// Working storage of one clipping pass: faces one after another and their
// vertex counts.
constexpr int kMaxPassVertices = 256;
constexpr int kMaxPassFaces = 128;
constexpr int kBoxPlaneCount = 6;
constexpr int kFrustumFaceCount = 6;
constexpr float kFarExtrusion = 1e30f;

// Faces are packed without gaps: a face starts at the sum of the counts before it, so a reader
// must step through them in order.
struct FaceSet
{
    Vector3f vertices[kMaxPassVertices];
    std::uint8_t counts[kMaxPassFaces];
    int faceCount = 0;
    int vertexCount = 0;
};

// Faces of the corner set, each going round its quad.
constexpr int kFrustumFaces[kFrustumFaceCount][4] = {
    {0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2},
};

// Reads in while filling out, so the two must be different objects.
void ClipFacesAgainstPlane(const FaceSet& in, const Plane& plane, bool addCapFace, FaceSet& out)
{
    Vector3f added[kMaxPassVertices];
    // Carried through all the face clips, each of which appends its crossings after those already
    // there.
    std::uint8_t addedCount = 0;
    out.faceCount = 0;
    out.vertexCount = 0;

    const Vector3f* face = in.vertices;
    for (int f = 0; f < in.faceCount; ++f)
    {
        const std::uint8_t count = in.counts[f];
        // A face beyond the working storage is left out rather than written past it.
        if (out.faceCount < kMaxPassFaces)
        {
            std::uint8_t clippedCount = 0;
            // The room passed is what remains in out. When it reaches 0 the clip emits nothing and
            // the face is dropped.
            const bool kept =
                ClipPolygonAgainstPlane(count, face, plane, clippedCount, out.vertices + out.vertexCount, addedCount,
                                        added, kMaxPassVertices - out.vertexCount, kMaxPassVertices);
            if (kept)
            {
                out.counts[out.faceCount++] = clippedCount;
                out.vertexCount += clippedCount;
            }
        }
        // Advances by the input count even for a dropped face, or the next face would be read from
        // the wrong vertex.
        face += count;
    }

    // The crossing points close the cut, in the order they were produced (each
    // crossing edge shared by two faces gives its point twice).
    if (addCapFace && addedCount != 0 && out.faceCount < kMaxPassFaces &&
        out.vertexCount + addedCount <= kMaxPassVertices)
    {
        for (int i = 0; i < addedCount; ++i)
            out.vertices[out.vertexCount + i] = added[i];
        out.counts[out.faceCount++] = addedCount;
        out.vertexCount += addedCount;
    }
}
} // namespace

void ClipFrustumToBoxAndExtrude(const Vector3f corners[kFrustumCornerCount], const Vector3f& lightDirection,
                                const MinMaxAABB& box, dynamic_array<Vector3f>& out)
{
    const Vector3f& min = box.m_Min;
    const Vector3f& max = box.m_Max;
    // Normals point into the box, so the inner side is >= 0. With min.y = -2 the first plane is y
    // + 2, and a point at y = -3 gives -1, outside.
    const Plane planes[kBoxPlaneCount] = {
        Plane(0.0f, 1.0f, 0.0f, -min.y), Plane(0.0f, -1.0f, 0.0f, max.y), Plane(1.0f, 0.0f, 0.0f, -min.x),
        Plane(-1.0f, 0.0f, 0.0f, max.x), Plane(0.0f, 0.0f, 1.0f, -min.z), Plane(0.0f, 0.0f, -1.0f, max.z),
    };

    FaceSet buffers[2];
    FaceSet* current = &buffers[0];
    FaceSet* next = &buffers[1];
    for (const auto& face : kFrustumFaces)
    {
        for (int index : face)
            current->vertices[current->vertexCount++] = corners[index];
        current->counts[current->faceCount++] = 4;
    }

    for (int p = 0; p < kBoxPlaneCount; ++p)
    {
        // The last plane gets no cap: no later plane would cut it, and its points already stand in
        // the clipped faces.
        ClipFacesAgainstPlane(*current, planes[p], p != kBoxPlaneCount - 1, *next);
        FaceSet* swap = current;
        current = next;
        next = swap;
    }

    if (current->faceCount == 0)
        return;

    out.reserve(out.size() + 2 * static_cast<size_t>(current->vertexCount));
    const Vector3f& dir = lightDirection;
    for (int i = 0; i < current->vertexCount; ++i)
    {
        const Vector3f& v = current->vertices[i];
        out.push_back(v);

        // Each test keeps v - dir * t behind one box face. With dir (0, -1, 0), v.y = 1 and max.y
        // = 4, the upper y face limits t to 3, and the exit point lies at y = 4.
        float tEnter = 0.0f;
        float tExit = kFarExtrusion;
        const bool inside = ClipParameterRange(tEnter, tExit, dir.z, v.z - min.z) &&
                            ClipParameterRange(tEnter, tExit, -dir.z, max.z - v.z) &&
                            ClipParameterRange(tEnter, tExit, dir.y, v.y - min.y) &&
                            ClipParameterRange(tEnter, tExit, -dir.y, max.y - v.y) &&
                            ClipParameterRange(tEnter, tExit, dir.x, v.x - min.x) &&
                            ClipParameterRange(tEnter, tExit, -dir.x, max.x - v.x);
        // Rounding can leave a clipped vertex just outside a face; it then stays in out without a
        // partner.
        if (!inside)
            continue;
        if (tExit >= 0.0f)
            out.push_back(v - dir * tExit);
        else if (tEnter >= 0.0f)
            out.push_back(v - dir * tEnter);
    }
}
