/*
 * Builds the index lists that draw a patch of 17 by 17 vertices, one for each of the 16 edge
 * masks, and caches them for all patches to share. A set bit draws that edge at full resolution; a
 * clear one skips every second border vertex, so the edge meets a neighbour of half the resolution
 * without cracks. The bits 0 to 3 stand for the edges x = 0, x = 16, z = 16 and z = 0. Lists are
 * built on first request, turned into a strip where possible, narrowed to 16 bits and kept until
 * the runtime cleanup.
 */
#include "Runtime/Terrain/PatchIndexStrips.h"

#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include <cstring>

namespace
{
// The largest list (mask 15) needs 1536 indices; the scratch keeps the room
// the format has always given it.
constexpr int kScratchIndexCount = 1734;

// Must match the order in which Heightmap::FillPatchVertices writes: z runs fastest, so V(1, 2) is
// 19 and the last vertex, V(16, 16), is 288.
constexpr std::uint32_t V(int x, int z)
{
    return static_cast<std::uint32_t>(kPatchVerticesPerSide * x + z);
}

// Counts indices, not triangles, and does no bounds check: the caller provides enough room.
struct TriangleWriter
{
    std::uint32_t* out;
    int count = 0;

    void Add(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        out[count++] = a;
        out[count++] = b;
        out[count++] = c;
    }
};

// Six fans along a half-resolution edge; the first and last two quads of the
// edge belong to the corner pieces.
void AddPatchEdgeFans(TriangleWriter& w, int edge)
{
    for (int k = 0; k < 6; ++k)
    {
        // The fans start at 2, 4 and so on to 12 and together cover 2 to 14 along the edge.
        const int p = 2 + 2 * k;
        switch (edge)
        {
        case 0:
            // For p = 2 the three triangles are 19, 2, 20, then 2, 4, 20, then 4, 21, 20. Border
            // vertex 3 is left out, which is what halves the edge.
            w.Add(V(1, p), V(0, p), V(1, p + 1));
            w.Add(V(0, p), V(0, p + 2), V(1, p + 1));
            w.Add(V(0, p + 2), V(1, p + 2), V(1, p + 1));
            break;
        case 1:
            w.Add(V(15, p), V(15, p + 1), V(16, p));
            w.Add(V(16, p), V(15, p + 1), V(16, p + 2));
            w.Add(V(16, p + 2), V(15, p + 1), V(15, p + 2));
            break;
        case 2:
            w.Add(V(p, 16), V(p + 1, 15), V(p, 15));
            w.Add(V(p + 1, 15), V(p, 16), V(p + 2, 16));
            w.Add(V(p + 2, 16), V(p + 2, 15), V(p + 1, 15));
            break;
        default:
            w.Add(V(p, 0), V(p, 1), V(p + 1, 1));
            w.Add(V(p + 1, 1), V(p + 2, 0), V(p, 0));
            w.Add(V(p + 2, 0), V(p + 1, 1), V(p + 2, 1));
            break;
        }
    }
}

// Describes a corner by its inner vertex (cx, cz) and the direction (dx, dz) from the patch corner
// inwards. edgeA is the x edge and edgeB the z edge.
struct CornerLayout
{
    int edgeA, edgeB;
    int cx, cz;
    int dx, dz;
    bool flip;
};

// flip is set where dx and dz differ in sign: those corners are mirror images, and their triangles
// would otherwise face the wrong way.
constexpr CornerLayout kCorners[4] = {
    {0, 2, 1, 15, +1, -1, true},
    {1, 2, 15, 15, -1, -1, false},
    {0, 3, 1, 1, +1, +1, false},
    {1, 3, 15, 1, -1, +1, true},
};

void AddPatchCorner(TriangleWriter& w, const CornerLayout& c, bool aSet, bool bSet)
{
    const std::uint32_t C = V(c.cx, c.cz);
    // The outermost vertex of the patch at this corner.
    const std::uint32_t K = V(c.cx - c.dx, c.cz - c.dz);
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t d) {
        if (c.flip)
            w.Add(b, a, d);
        else
            w.Add(a, b, d);
    };
    // Both edges are halved, so the odd border vertices on either side of K stay unused.
    if (!aSet && !bSet)
    {
        add(C, V(c.cx - c.dx, c.cz + c.dz), V(c.cx, c.cz + c.dz));
        add(V(c.cx + c.dx, c.cz - c.dz), C, V(c.cx + c.dx, c.cz));
        add(C, K, V(c.cx - c.dx, c.cz + c.dz));
        add(C, V(c.cx + c.dx, c.cz - c.dz), K);
    }
    else if (aSet)
    {
        // Edge A is at full resolution and uses the border vertex next to K; the full quads cover
        // the rest of that edge.
        add(C, K, V(c.cx - c.dx, c.cz));
        add(V(c.cx + c.dx, c.cz - c.dz), C, V(c.cx + c.dx, c.cz));
        add(C, V(c.cx + c.dx, c.cz - c.dz), K);
    }
    else
    {
        add(V(c.cx, c.cz + c.dz), C, V(c.cx - c.dx, c.cz + c.dz));
        add(C, K, V(c.cx - c.dx, c.cz + c.dz));
        add(K, C, V(c.cx, c.cz - c.dz));
    }
}

// Owns its index array, which DestroyPatchIndexStrips frees.
struct Slot
{
    std::uint16_t* indices = nullptr;
    std::uint32_t indexCount = 0;
    PatchIndexTopology topology = kPatchIndexTriangleStrip;
    bool built = false;
};

Slot* s_Slots = nullptr;

void CreatePatchIndexStrips()
{
    s_Slots = new Slot[kPatchEdgeMaskCount];
}

void DestroyPatchIndexStrips()
{
    if (s_Slots == nullptr)
        return;
    for (int i = 0; i < kPatchEdgeMaskCount; ++i)
        delete[] s_Slots[i].indices;
    delete[] s_Slots;
    // Back to null, so a later request creates a fresh cache; pointers handed out earlier are dead
    // by now.
    s_Slots = nullptr;
}

const RegisterRuntimeInitializeAndCleanup s_PatchStripRecord(&CreatePatchIndexStrips, &DestroyPatchIndexStrips, 0);

std::uint16_t* CopyTo16(const std::uint32_t* source, int count)
{
    // Room for at least one index, so even an empty list has a non-null pointer. Narrowing loses
    // nothing, as no index exceeds 288.
    auto* indices = new std::uint16_t[count > 0 ? count : 1];
    for (int i = 0; i < count; ++i)
        indices[i] = static_cast<std::uint16_t>(source[i]);
    return indices;
}
} // namespace

// The caller owns the returned list and frees it with delete[].
std::uint32_t* BuildPatchTriangleList(unsigned edgeMask, int& length)
{
    const unsigned mask = edgeMask & 15u;
    std::uint32_t scratch[kScratchIndexCount];
    TriangleWriter w{scratch};

    for (int edge = 0; edge < 4; ++edge)
    {
        if ((mask & (1u << edge)) == 0)
            AddPatchEdgeFans(w, edge);
    }
    for (const CornerLayout& corner : kCorners)
    {
        const bool aSet = (mask & (1u << corner.edgeA)) != 0;
        const bool bSet = (mask & (1u << corner.edgeB)) != 0;
        // With both edges at full resolution the quads below already reach into the corner.
        if (!(aSet && bSet))
            AddPatchCorner(w, corner, aSet, bSet);
    }
    // Each halved edge takes one row of quads away, which the fans and corners fill. Mask 0 gives
    // 216 fan, 48 corner and 14 * 14 * 6 = 1176 quad indices, 1440 in all.
    const int x0 = (mask & 1u) ? 0 : 1;
    const int x1 = (mask & 2u) ? 16 : 15;
    const int z0 = (mask & 8u) ? 0 : 1;
    const int z1 = (mask & 4u) ? 16 : 15;
    for (int z = z0; z < z1; ++z)
    {
        for (int x = x0; x < x1; ++x)
        {
            // Splits the quad from (x, z) to (x + 1, z + 1), the same diagonal
            // Heightmap::GetInterpolatedHeight uses, so on level 0 the drawn surface agrees with
            // the queried height.
            w.Add(V(x, z), V(x, z + 1), V(x + 1, z + 1));
            w.Add(V(x, z), V(x + 1, z + 1), V(x + 1, z));
        }
    }

    auto* list = new std::uint32_t[w.count];
    std::memcpy(list, scratch, sizeof(std::uint32_t) * static_cast<std::size_t>(w.count));
    length = w.count;
    return list;
}

PatchIndexStrip GetPatchIndexStrip(unsigned edgeMask)
{
    // Code running outside the runtime's start (a tool, a test) still gets
    // the cache; the exit frees it all the same.
    if (s_Slots == nullptr)
        CreatePatchIndexStrips();
    Slot& slot = s_Slots[edgeMask & 15u];
    if (!slot.built)
    {
        int length = 0;
        std::uint32_t* triangles = BuildPatchTriangleList(edgeMask, length);
        dynamic_array<std::uint32_t> strip;
        if (Stripify(triangles, length, strip))
        {
            slot.indices = CopyTo16(strip.data(), static_cast<int>(strip.size()));
            slot.indexCount = static_cast<std::uint32_t>(strip.size());
            slot.topology = kPatchIndexTriangleStrip;
        }
        else
        {
            // An empty strip would leave every patch with this mask undrawn;
            // the triangle list draws the same surface.
            slot.indices = CopyTo16(triangles, length);
            slot.indexCount = static_cast<std::uint32_t>(length);
            slot.topology = kPatchIndexTriangles;
        }
        // Both branches copied what they needed.
        delete[] triangles;
        slot.built = true;
    }
    // The indices remain the cache's property, so callers must not free them.
    return PatchIndexStrip{slot.indices, slot.indexCount, slot.topology};
}

int GetBuiltPatchIndexStripCount()
{
    // Asking for the count does not create the cache.
    if (s_Slots == nullptr)
        return 0;
    int count = 0;
    for (int i = 0; i < kPatchEdgeMaskCount; ++i)
        count += s_Slots[i].built ? 1 : 0;
    return count;
}
