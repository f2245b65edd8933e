/*
 * Turns the strip cached for each of the 16 edge masks back into triangles and compares them, in
 * canonical form, with the list built directly for that mask, so triangle order is free but
 * winding is not.
 */
#include "Runtime/Geometry/StripBuilder.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "tests/Runtime/Terrain/PatchStripOracle.h"

#include <gtest/gtest.h>

#include <memory>

// With the engine's strip builder every mask caches one strip that draws the
// same triangles, with the same winding, as its list.
TEST(PatchIndexStripsWithBuilder, EveryMaskIsOneStripOfItsTriangleList)
{
    // The builder must be in place before a slot is first requested: a slot is built once and
    // kept, so one filled earlier would hold a triangle list.
    InstallStripBuilder();
    for (unsigned mask = 0; mask < 16; ++mask)
    {
        SCOPED_TRACE(mask);
        const PatchIndexStrip slot = GetPatchIndexStrip(mask);
        ASSERT_EQ(slot.topology, kPatchIndexTriangleStrip);
        ASSERT_GT(slot.indexCount, 0u);
        const int count = static_cast<int>(slot.indexCount);
        for (int i = 0; i < count; ++i)
            ASSERT_LT(slot.indices[i], kPatchVertexCount);

        const int triangleCount = CountTrianglesInStrip(slot.indices, count);
        std::vector<std::uint32_t> triangles(static_cast<std::size_t>(3 * triangleCount));
        Destripify16To32(slot.indices, count, triangles.data());

        int length = 0;
        std::unique_ptr<std::uint32_t[]> list(BuildPatchTriangleList(mask, length));
        EXPECT_EQ(CanonicalTriangles(triangles.data(), static_cast<int>(triangles.size())),
                  CanonicalTriangles(list.get(), length));
        // Bits above the low four are ignored, so this is the same cached array.
        EXPECT_EQ(GetPatchIndexStrip(mask + 16).indices, slot.indices);
    }
    UninstallStripBuilder();
}
