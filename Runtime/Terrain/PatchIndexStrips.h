#pragma once

#include <cstdint>

// The index lists every terrain patch shares. A patch is 17 x 17 vertices,
// V(x, z) = 17 * x + z, and only its edge mask changes how they connect:
// bit 0 is the edge x = 0, bit 1 x = 16, bit 2 z = 16, bit 3 z = 0. A set bit
// draws that edge at full resolution; a clear one uses only its even vertices
// so it meets a neighbour one level coarser without cracks.

// How a slot's indices are to be drawn; the values are the draw topologies.
enum PatchIndexTopology : int
{
    kPatchIndexTriangles = 0,
    kPatchIndexTriangleStrip = 1,
};

struct PatchIndexStrip
{
    const std::uint16_t* indices = nullptr; // owned by the cache until shut-down
    std::uint32_t indexCount = 0;
    PatchIndexTopology topology = kPatchIndexTriangleStrip;
};

inline constexpr int kPatchVerticesPerSide = 17;
inline constexpr int kPatchVertexCount = kPatchVerticesPerSide * kPatchVerticesPerSide;
inline constexpr int kPatchEdgeMaskCount = 16;

// The shared list for an edge mask (only its low four bits count), built on
// the first request and kept until shut-down. It is one triangle strip; when
// the strip builder cannot make a single strip the slot keeps the triangle
// list instead and says so in its topology, so the mask still draws.
// Main thread only.
PatchIndexStrip GetPatchIndexStrip(unsigned edgeMask);

// The mask's triangles (three 32-bit indices each) in their building order,
// newly allocated with new[]; the caller deletes it. length receives the index
// count: 1440 + 24 * (set bits of the mask's low four bits).
std::uint32_t* BuildPatchTriangleList(unsigned edgeMask, int& length);

// How many slots have been built so far; for tests of the cache.
int GetBuiltPatchIndexStripCount();
