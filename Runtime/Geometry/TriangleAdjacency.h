#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// One face of the adjacency: its three vertices and, per edge, the neighbour
// across it. Edge 0 is {v0, v1}, edge 1 {v0, v2}, edge 2 {v1, v2}.
struct AdjacentFace
{
    static constexpr std::uint32_t kBoundary = 0xFFFFFFFFu;
    static constexpr std::uint8_t kNoEdge = 255;
    static constexpr std::uint32_t kNoVertex = 0xFFFFFFFFu;
    // A link holds the neighbour's face index in its low 30 bits and the
    // neighbour's edge number in its top 2.
    static constexpr std::uint32_t kFaceMask = 0x3FFFFFFFu;
    static constexpr int kEdgeShift = 30;

    std::uint32_t v[3];
    std::uint32_t link[3];

    static bool IsBoundary(std::uint32_t link) { return link == kBoundary; }
    static std::uint32_t LinkedFace(std::uint32_t link) { return link & kFaceMask; }

    // The edge whose two vertices are {u, w} in either order; kNoEdge when none.
    std::uint8_t FindEdge(std::uint32_t u, std::uint32_t w) const;
    // The edge that runs x -> y along the face's winding, with (x, y) = (u, w),
    // or (w, u) when flip is set; kNoEdge when the face has no such edge.
    std::uint8_t FindOrientedEdge(std::uint32_t u, std::uint32_t w, bool flip) const;
    // The vertex that is not on the edge {u, w}; kNoVertex when {u, w} is no edge.
    std::uint32_t OppositeVertex(std::uint32_t u, std::uint32_t w) const;
};

// The faces of an indexed triangle list linked across their shared edges.
class TriangleAdjacency
{
public:
    // Faces are indexed in 30 bits.
    static constexpr std::uint32_t kMaxFaces = AdjacentFace::kFaceMask;

    TriangleAdjacency();

    // Builds the faces from 3 indices per face (the 16-bit array when given,
    // else the 32-bit one) and links them. False when there is no index array,
    // too many faces, memory runs out or an edge is shared by three or more
    // faces (the mesh is not manifold); the adjacency is then empty.
    bool Init(std::uint32_t faceCount, const std::uint32_t* indices32, const std::uint16_t* indices16);
    void Release();

    std::uint32_t GetFaceCount() const { return static_cast<std::uint32_t>(m_Faces.size()); }
    const AdjacentFace& GetFace(std::uint32_t face) const { return m_Faces[face]; }

    // Appends the face {a, b, c} with boundary links and its three edges.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Links the faces across every edge that exactly two of them share, then
    // frees the edge table. False for an edge shared by three or more faces.
    bool CreateDatabase();
    // Links faces a and b across their common edge {u, w}; false when either
    // face lacks that edge.
    bool UpdateLink(std::uint32_t faceA, std::uint32_t faceB, std::uint32_t u, std::uint32_t w);

private:
    struct Edge
    {
        std::uint32_t smaller;
        std::uint32_t larger;
        std::uint32_t face;
    };

    dynamic_array<AdjacentFace> m_Faces;
    // Exists between AddTriangle and CreateDatabase only.
    dynamic_array<Edge> m_Edges;
};
