/*
 * Finds, for each triangle edge, the other triangle that shares it. AddTriangle records every face
 * and its three edges, CreateDatabase sorts the edges so that shared ones become neighbours, and
 * UpdateLink ties the two faces together. The edge list is needed only during Init, and a failure
 * there releases everything.
 */
#include "Runtime/Geometry/TriangleAdjacency.h"

#include "Runtime/Geometry/RadixSort.h"

#include <algorithm>

// Ignores direction. Edge 0 joins v[0] and v[1], edge 1 v[0] and v[2], edge 2 v[1] and v[2]; link
// and OppositeVertex rely on the same numbering.
std::uint8_t AdjacentFace::FindEdge(std::uint32_t u, std::uint32_t w) const
{
    if ((v[0] == u && v[1] == w) || (v[0] == w && v[1] == u))
        return 0;
    if ((v[0] == u && v[2] == w) || (v[0] == w && v[2] == u))
        return 1;
    if ((v[1] == u && v[2] == w) || (v[1] == w && v[2] == u))
        return 2;
    return kNoEdge;
}

// Edge 1 is tested from v[2] to v[0], its direction in the winding. In face (4, 7, 9), the pair
// (9, 4) finds edge 1 without flip, (4, 9) finds nothing, and (4, 9) with flip finds edge 1 again.
std::uint8_t AdjacentFace::FindOrientedEdge(std::uint32_t u, std::uint32_t w, bool flip) const
{
    const std::uint32_t x = flip ? w : u;
    const std::uint32_t y = flip ? u : w;
    if (v[0] == x && v[1] == y)
        return 0;
    if (v[2] == x && v[0] == y)
        return 1;
    if (v[1] == x && v[2] == y)
        return 2;
    return kNoEdge;
}

std::uint32_t AdjacentFace::OppositeVertex(std::uint32_t u, std::uint32_t w) const
{
    switch (FindEdge(u, w))
    {
    case 0:
        return v[2];
    case 1:
        return v[1];
    case 2:
        return v[0];
    default:
        return kNoVertex;
    }
}

TriangleAdjacency::TriangleAdjacency() : m_Faces(kMemGeometry), m_Edges(kMemGeometry)
{
}

void TriangleAdjacency::Release()
{
    m_Faces.free_memory();
    m_Edges.free_memory();
}

bool TriangleAdjacency::Init(std::uint32_t faceCount, const std::uint32_t* indices32, const std::uint16_t* indices16)
{
    Release();
    if ((indices32 == nullptr && indices16 == nullptr) || faceCount > kMaxFaces)
        return false;
    const size_t edgeCount = 3 * static_cast<size_t>(faceCount);
    if (!m_Faces.reserve(faceCount) || !m_Edges.reserve(edgeCount))
    {
        Release();
        return false;
    }
    for (std::uint32_t face = 0; face < faceCount; ++face)
    {
        const size_t first = 3 * static_cast<size_t>(face);
        if (indices16)
            AddTriangle(indices16[first], indices16[first + 1], indices16[first + 2]);
        else
            AddTriangle(indices32[first], indices32[first + 1], indices32[first + 2]);
    }
    if (!CreateDatabase())
    {
        Release();
        return false;
    }
    return true;
}

void TriangleAdjacency::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const std::uint32_t face = static_cast<std::uint32_t>(m_Faces.size());
    AdjacentFace record;
    record.v[0] = a;
    record.v[1] = b;
    record.v[2] = c;
    // CreateDatabase overwrites only the links of edges that have a partner, so the others stay
    // boundaries.
    record.link[0] = record.link[1] = record.link[2] = AdjacentFace::kBoundary;
    m_Faces.push_back(record);
    // Ordering the vertex pair gives both faces of an edge the same key, although with matching
    // winding they run along it in opposite directions.
    m_Edges.push_back(Edge{std::min(a, b), std::max(a, b), face});
    m_Edges.push_back(Edge{std::min(a, c), std::max(a, c), face});
    m_Edges.push_back(Edge{std::min(b, c), std::max(b, c), face});
}

bool TriangleAdjacency::CreateDatabase()
{
    const std::uint32_t edgeCount = static_cast<std::uint32_t>(m_Edges.size());
    dynamic_array<std::uint32_t> keys(kMemTempAlloc);
    if (!keys.reserve(edgeCount))
        return false;
    keys.resize_uninitialized(edgeCount);

    // Least important key first: face, then the smaller and the larger vertex,
    // so that equal vertex pairs end up next to each other in face order.
    RadixSort sorter(kMemTempAlloc);
    // The keys stay in m_Edges order in each pass, and the sorter carries the earlier order along.
    // The last pass decides first: pairs (0, 3), (1, 2), (1, 2) come out as (1, 2), (1, 2), (0,
    // 3).
    for (int pass = 0; pass < 3; ++pass)
    {
        for (std::uint32_t i = 0; i < edgeCount; ++i)
        {
            const Edge& edge = m_Edges[i];
            keys[i] = pass == 0 ? edge.face : pass == 1 ? edge.smaller : edge.larger;
        }
        if (!sorter.Sort(keys.data(), edgeCount))
            return false;
    }

    const std::uint32_t* ranks = sorter.GetRanks();
    std::uint32_t groupStart = 0;
    while (groupStart < edgeCount)
    {
        const Edge& first = m_Edges[ranks[groupStart]];
        std::uint32_t groupEnd = groupStart + 1;
        while (groupEnd < edgeCount && m_Edges[ranks[groupEnd]].smaller == first.smaller &&
               m_Edges[ranks[groupEnd]].larger == first.larger)
            ++groupEnd;
        // One face means a boundary edge and two are linked. A third has no place in a single link
        // per edge, so the whole build fails.
        const std::uint32_t faces = groupEnd - groupStart;
        if (faces > 2)
            return false;
        if (faces == 2 && !UpdateLink(first.face, m_Edges[ranks[groupStart + 1]].face, first.smaller, first.larger))
            return false;
        groupStart = groupEnd;
    }
    m_Edges.free_memory();
    return true;
}

bool TriangleAdjacency::UpdateLink(std::uint32_t faceA, std::uint32_t faceB, std::uint32_t u, std::uint32_t w)
{
    AdjacentFace& a = m_Faces[faceA];
    AdjacentFace& b = m_Faces[faceB];
    const std::uint8_t edgeA = a.FindEdge(u, w);
    const std::uint8_t edgeB = b.FindEdge(u, w);
    if (edgeA == AdjacentFace::kNoEdge || edgeB == AdjacentFace::kNoEdge)
        return false;
    // Each link packs the neighbour's number with the neighbour's own edge number above it: if
    // edge 2 of faceA meets edge 1 of face 7, a.link[2] holds 7 and 1. Winding is not compared
    // here, so StripBuilder checks the direction itself before it crosses.
    a.link[edgeA] = faceB | (static_cast<std::uint32_t>(edgeB) << AdjacentFace::kEdgeShift);
    b.link[edgeB] = faceA | (static_cast<std::uint32_t>(edgeA) << AdjacentFace::kEdgeShift);
    return true;
}
