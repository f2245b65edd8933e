/*
 * Finds equal positions through a hash table with chained buckets and squeezes out the duplicates
 * in one pass. Everything that can fail comes first: the limit and index checks, the scratch
 * tables, then the remap. The indices are rewritten through the remap only if something merged.
 */
#include "Runtime/objects/WeldVertices.h"

#include <cstring>

namespace
{
constexpr int32_t kEmptyBucket = -1;

uint32_t FloatBits(float value)
{
    uint32_t bits;
    // Copying the bytes reads the float's bits without breaking the aliasing rules.
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Equal bit patterns always land in one bucket; 0.0 and -0.0 compare equal but
// meet only when their hashes collide.
uint32_t BucketOf(const Vector3f& position, uint32_t tableMask)
{
    uint32_t hash = (FloatBits(position.x) + 11u * FloatBits(position.y) - 17u * FloatBits(position.z)) & 0x7FFFFFFFu;
    hash = hash ^ (hash >> 12) ^ (hash >> 22);
    return hash & tableMask;
}

// Gives the smallest power of two not below count, so that size - 1 works as a bit mask: 5 gives 8
// and mask 7. A count of 0 gives 1.
size_t TableSizeFor(size_t count)
{
    size_t size = 1;
    while (size < count)
        size <<= 1;
    return size;
}

bool IndicesNamePositions(const dynamic_array<uint16_t>& indices, size_t positionCount)
{
    // With 65,536 positions no 16-bit index can fail; with none, a single index fails.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positionCount)
            return false;
    return true;
}
} // namespace

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const size_t count = positions.size();
    // Beyond this the remap and the indices could not name every position.
    if (count > kMaxWeldablePositions || !IndicesNamePositions(indices, count))
        return false;

    const size_t tableSize = TableSizeFor(count);
    dynamic_array<int32_t> buckets(kMemGeometry);
    dynamic_array<int32_t> links(kMemGeometry);
    buckets.resize_initialized(tableSize, kEmptyBucket);
    links.resize_initialized(count, kEmptyBucket);
    if (buckets.size() != tableSize || links.size() != count)
        return false;
    // Size the remap before the positions move, so a failure changes nothing.
    remap.resize_uninitialized(count);
    if (remap.size() != count)
        return false;

    const uint32_t tableMask = uint32_t(tableSize - 1);
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f position = positions[i];
        const uint32_t bucket = BucketOf(position, tableMask);
        bool merged = false;
        // The chain runs from the newest kept position to the oldest and holds compacted slots,
        // not input slots. A NaN coordinate equals nothing, so such positions are never merged.
        for (int32_t j = buckets[bucket]; j != kEmptyBucket; j = links[size_t(j)])
        {
            const Vector3f& other = positions[size_t(j)];
            if (other.x == position.x && other.y == position.y && other.z == position.z)
            {
                remap[i] = uint16_t(j);
                merged = true;
                break;
            }
        }
        if (merged)
            continue;
        remap[i] = uint16_t(kept);
        // kept never exceeds i, so only slots already read are overwritten. For A, B, A, C the
        // remap becomes 0, 1, 0, 2 and C moves to slot 2.
        positions[kept] = position;
        links[kept] = buckets[bucket];
        buckets[bucket] = int32_t(kept);
        ++kept;
    }

    if (kept == count)
        return false;
    positions.resize_uninitialized(kept);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = remap[indices[i]];
    return true;
}
