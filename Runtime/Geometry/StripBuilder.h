#pragma once

#include "Runtime/Geometry/GrowableArray.h"
#include "Runtime/Geometry/TriangleAdjacency.h"
#include "Runtime/foundation/geometry/TriStripBuilder.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// Turns an indexed triangle list into strips that keep every triangle's
// winding, and joins them into one strip with repeated vertices. Strips start
// at the faces with the fewest neighbours; from each start face three
// directions are tried and the longest strip is kept. A walk only enters a
// neighbour whose winding fits its place in the strip.
//
// Strip convention: triangle i of strip s is (s[i], s[i+1], s[i+2]) for even i
// and (s[i+1], s[i], s[i+2]) for odd i; a triangle with a repeated vertex draws
// nothing.
class StripBuilder final : public TriStripBuilder
{
public:
    StripBuilder();
    ~StripBuilder() override;

    // Releases any previous state and builds the adjacency of faceCount faces
    // (the 16-bit indices when given, else the 32-bit ones). False when the
    // adjacency cannot be built (a non-manifold edge, no indices, no memory).
    bool Init(int faceCount, const std::uint32_t* indices32, const std::uint16_t* indices16);
    // Strips over all faces, joined into one: the result is {1, the total
    // length, the joined vertices}, owned by the builder. False when there is
    // no adjacency or a working array cannot be had.
    bool Compute(Result& result);
    void Release();

    // The strip wrapper's steps.
    void Init() override { Release(); }
    bool SetInput(const Input& input) override { return Init(input.faceCount, input.indices32, input.indices16); }
    bool Build(Result& result) override { return Compute(result); }
    void Destroy() override { Release(); }

private:
    // One start direction's strip, tracked forward and then backward.
    struct Candidate
    {
        dynamic_array<std::uint32_t> vertices;
        dynamic_array<std::uint32_t> faces;
        std::uint32_t stamp = 0;
        std::uint32_t forwardLength = 0;
        std::uint32_t totalLength = 0;
    };

    // Adds the best of the three strips through the face and the number of
    // faces it covers; false when the strip cannot be stored.
    bool ComputeBestStrip(std::uint32_t face, std::uint32_t& coveredFaces);
    // Walks from the face across edges whose neighbour's winding fits, writing
    // strip vertices (starting with oldest, middle) and faces; returns the
    // number of vertices written.
    std::uint32_t TrackStrip(std::uint32_t face, std::uint32_t oldest, std::uint32_t middle, std::uint32_t* strip,
                             std::uint32_t* faces, std::uint32_t stamp, bool parity);
    bool ConnectAllStrips(Result& result);
    bool AllocateWorkingArrays();

    // A face counts as used by a candidate's walk when it is used for good, or
    // was visited by that walk (its stamp): the same as giving each candidate
    // its own copy of the used flags, without copying them.
    bool IsTaken(std::uint32_t face, std::uint32_t stamp) const
    {
        return m_Used[face] != 0 || m_VisitStamps[face] == stamp;
    }

    TriangleAdjacency m_Adjacency;
    dynamic_array<std::uint8_t> m_Used;
    dynamic_array<std::uint32_t> m_VisitStamps;
    std::uint32_t m_NextStamp = 0;
    Candidate m_Candidates[3];

    int m_StripCount = 0;
    GrowableArray m_StripLengths;
    GrowableArray m_StripVertices;
    dynamic_array<std::uint32_t> m_Joined;
    int m_TotalLength = 0;
    bool m_HasInput = false;
};

// Registers the strip builder as the one Stripify uses, and takes it away.
void InstallStripBuilder();
void UninstallStripBuilder();
