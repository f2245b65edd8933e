// Reads arbitrary bytes as a level's occlusion data block, then asks the
// queries about it with alternating gate states. A block the reader takes has
// exactly the length its counts give and writes back to the same bytes; the
// queries list only objects of the block, in ascending order.
#include "Runtime/Rendering/Occlusion/OcclusionData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    OcclusionData::LoadResult result = OcclusionData::kLoaded;
    const std::unique_ptr<OcclusionData> block = OcclusionData::Load(data, size, &result);
    if (!block)
        return 0;
    const size_t objects = block->GetObjectCount();
    const size_t gates = block->GetGateCount();
    if (OcclusionData::kHeaderSize + (objects + gates) * OcclusionData::kEntrySize != size)
        std::abort();
    if (block->GetBytes().size() != size || std::memcmp(block->GetBytes().data(), data, size) != 0)
        std::abort();
    std::vector<OcclusionData::Entry> objectEntries(objects);
    for (size_t i = 0; i < objects; ++i)
        objectEntries[i] = {block->GetObjectUserID(i), block->GetObjectBounds(i)};
    std::vector<OcclusionData::Entry> gateEntries(gates);
    for (size_t g = 0; g < gates; ++g)
        gateEntries[g] = {block->GetGateUserID(g), block->GetGateBounds(g)};
    const std::vector<std::uint8_t> written = OcclusionData::Write(objectEntries, gateEntries);
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0)
        std::abort();

    // Every other gate closed; a frustum of the slab -100 <= x <= 100.
    std::vector<std::uint32_t> gateBits(OcclusionGateWordCount(gates), 0x55555555u);
    OcclusionQuery query(*block);
    query.SetGateStates(gateBits.data());
    OcclusionFrustum frustum;
    const Plane planes[2] = {Plane(1, 0, 0, 100), Plane(-1, 0, 0, 100)};
    frustum.AddExtraPlanes(planes, 2);
    std::vector<int> visible(objects + 1);
    size_t count = 0;
    if (query.QueryPortalVisibility(frustum, visible.data(), count) == OcclusionQuery::kOK)
    {
        if (count > objects)
            std::abort();
        for (size_t i = 0; i < count; ++i)
            if (visible[i] < 0 || size_t(visible[i]) >= objects || (i > 0 && visible[i] <= visible[i - 1]))
                std::abort();
    }
    return 0;
}
