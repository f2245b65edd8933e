/*
 * Checks that a triangle list becomes one joined strip and that the strip expands to the same
 * faces with the same winding. Strips of tiny meshes are compared index by index; random meshes go
 * from list to strip and back and are compared as sorted, rotated triangles. The pieces are tested
 * by themselves too: face adjacency, a radix sort that keeps its ranks from one key to the next,
 * and a growable array made of blocks. One test installs a builder for the whole program and has
 * to remove it again.
 */
#include "Runtime/Geometry/GrowableArray.h"
#include "Runtime/Geometry/RadixSort.h"
#include "Runtime/Geometry/StripBuilder.h"
#include "Runtime/Geometry/TriangleAdjacency.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

namespace
{
using Indices = std::vector<std::uint32_t>;

Indices ToVector(const dynamic_array<std::uint32_t>& array)
{
    return Indices(array.begin(), array.end());
}

// Triangles rotated so that the smallest index comes first: two triangles are
// the same face with the same winding exactly when these agree.
std::vector<std::array<std::uint32_t, 3>> CanonicalTriangles(const Indices& list)
{
    std::vector<std::array<std::uint32_t, 3>> triangles;
    // Leftover indices that do not fill a triangle are passed over.
    for (size_t i = 0; i + 2 < list.size(); i += 3)
    {
        std::array<std::uint32_t, 3> t = {list[i], list[i + 1], list[i + 2]};
        // Rotating keeps the winding, swapping would not: (2, 0, 1) becomes (0, 1, 2), while (0,
        // 2, 1) stays a different triangle.
        while (t[0] != std::min({t[0], t[1], t[2]}))
            t = {t[1], t[2], t[0]};
        triangles.push_back(t);
    }
    // Sorting makes the order of the faces irrelevant but keeps duplicates, so a face that is lost
    // or repeated still shows.
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

Indices StripToList(const Indices& strip)
{
    // Destripify32 writes into memory the caller provides, so the triangles are counted first and
    // the list gets three indices for each.
    Indices list(3 * static_cast<size_t>(CountTrianglesInStrip32(strip.data(), static_cast<int>(strip.size()))));
    Destripify32(strip.data(), static_cast<int>(strip.size()), list.data());
    return list;
}

TEST(StripBuilder, BuildsTheExpectedJoinedStrip)
{
    struct Case
    {
        const char* name;
        Indices triangles;
        Indices strip;
    };
    // In the strip 3, 2, 1, 0 the triangle at position 0 is (3, 2, 1), a rotation of (2, 1, 3). At
    // odd positions the winding is reversed, so 2, 1, 0 stands for (1, 2, 0), a rotation of (0, 1,
    // 2).
    const Case cases[] = {
        {"one triangle", {0, 1, 2}, {2, 0, 1}},
        {"two triangles sharing an edge", {0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        // The second strip needs one more 5 to start at an even position.
        {"two separate triangles", {0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StripBuilder builder;
        dynamic_array<std::uint32_t> strip;
        ASSERT_TRUE(Stripify(builder, c.triangles.data(), static_cast<int>(c.triangles.size()), strip));
        EXPECT_EQ(ToVector(strip), c.strip);

        // The same faces as 16-bit indices give the same strip.
        const std::vector<std::uint16_t> narrow(c.triangles.begin(), c.triangles.end());
        // Init takes 32-bit or 16-bit indices, with null for the other, and counts faces, where
        // Stripify counts indices. The builder has already been used above, so this also checks
        // that Init starts afresh.
        ASSERT_TRUE(builder.Init(static_cast<int>(narrow.size() / 3), nullptr, narrow.data()));
        TriStripBuilder::Result result;
        ASSERT_TRUE(builder.Compute(result));
        // The pieces are joined into a single strip, so reading just the first length below is
        // enough.
        ASSERT_EQ(result.stripCount, 1);
        EXPECT_EQ(Indices(result.indices, result.indices + *result.stripLengths), c.strip);
    }
}

TEST(StripBuilder, DoesNotJoinNeighboursOfOppositeWinding)
{
    // Both faces run from 1 to 2 along their shared edge. Neighbours of equal winding run along it
    // in opposite directions.
    const Indices triangles = {0, 1, 2, 1, 2, 3};
    StripBuilder builder;
    dynamic_array<std::uint32_t> strip;
    ASSERT_TRUE(Stripify(builder, triangles.data(), 6, strip));
    // A strip of four would have to turn one of the two triangles over; the
    // two are joined by repeated vertices instead.
    EXPECT_GT(strip.size(), 4u);
    EXPECT_EQ(CanonicalTriangles(StripToList(ToVector(strip))), CanonicalTriangles(triangles));
}

TEST(StripBuilder, RefusesAnEdgeSharedByThreeFaces)
{
    // All three faces contain the edge between 0 and 1, and a link has room for one neighbour
    // only.
    const Indices triangles = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    StripBuilder builder;
    EXPECT_FALSE(builder.Init(3, triangles.data(), nullptr));
    TriStripBuilder::Result result;
    // After a failed Init there is nothing to compute from, and Compute must say so.
    EXPECT_FALSE(builder.Compute(result));

    dynamic_array<std::uint32_t> strip;
    // The old content shows that a refusal empties the strip and does not just leave it alone.
    strip.push_back(7);
    EXPECT_FALSE(Stripify(builder, triangles.data(), 9, strip));
    EXPECT_TRUE(strip.empty());
}

TEST(StripBuilder, RefusesMissingInput)
{
    StripBuilder builder;
    EXPECT_FALSE(builder.Init(1, nullptr, nullptr));
    // The temporary array lives until the end of the full expression, so its pointer is still
    // valid during the call.
    EXPECT_FALSE(builder.Init(-1, Indices{0, 1, 2}.data(), nullptr));
    dynamic_array<std::uint32_t> strip;
    EXPECT_FALSE(Stripify(builder, Indices{0, 1, 2}.data(), 0, strip));
    EXPECT_TRUE(strip.empty());
}

// A grid of cells, each split into two triangles along a random diagonal; some
// cells are left out and some triangles are turned over, and the faces come in
// a shuffled order.
Indices RandomGridMesh(std::mt19937& random, int columns, int rows)
{
    std::vector<std::array<std::uint32_t, 3>> faces;
    std::bernoulli_distribution coin(0.5);
    std::bernoulli_distribution rare(0.15);
    for (int y = 0; y < rows; ++y)
    {
        for (int x = 0; x < columns; ++x)
        {
            if (rare(random))
                continue;
            // Vertices are numbered row by row with columns + 1 in each row. With three columns,
            // cell x = 1, y = 2 has a = 9, b = 10, c = 13 and d = 14.
            const std::uint32_t a = static_cast<std::uint32_t>(y * (columns + 1) + x);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + static_cast<std::uint32_t>(columns + 1);
            const std::uint32_t d = c + 1;
            // Both ways of splitting wind their two triangles alike, along a-d here and along b-c
            // below. In such a grid no edge has more than two faces, so the builder does not
            // refuse the mesh.
            std::array<std::uint32_t, 3> first = {a, b, d};
            std::array<std::uint32_t, 3> second = {a, d, c};
            if (coin(random))
            {
                first = {a, b, c};
                second = {b, d, c};
            }
            for (auto face : {first, second})
            {
                // Exchanging two indices turns the triangle over; face is a copy, so the other
                // triangle is untouched.
                if (rare(random))
                    std::swap(face[1], face[2]);
                faces.push_back(face);
            }
        }
    }
    std::shuffle(faces.begin(), faces.end(), random);
    Indices list;
    for (const auto& face : faces)
        list.insert(list.end(), face.begin(), face.end());
    return list;
}

TEST(StripBuilder, KeepsEveryTriangleAndItsWinding)
{
    std::mt19937 random(91);
    for (int round = 0; round < 60; ++round)
    {
        SCOPED_TRACE(round);
        // Sizes go up to 13 x 7. The two cycles only meet again after 91 rounds, so no size comes
        // up twice in 60.
        const Indices triangles = RandomGridMesh(random, 1 + round % 13, 1 + round % 7);
        // A small grid can lose all its cells, and Stripify refuses an empty list.
        if (triangles.empty())
            continue;
        StripBuilder builder;
        dynamic_array<std::uint32_t> strip;
        ASSERT_TRUE(Stripify(builder, triangles.data(), static_cast<int>(triangles.size()), strip));
        EXPECT_EQ(CanonicalTriangles(StripToList(ToVector(strip))), CanonicalTriangles(triangles));
    }
}

TEST(StripBuilder, IsTheBuilderStripifyUsesOnceInstalled)
{
    const Indices triangles = {0, 1, 2, 2, 1, 3};
    dynamic_array<std::uint32_t> strip;
    InstallStripBuilder();
    // An expectation that does not end the test, so the builder is uninstalled even if this fails.
    EXPECT_TRUE(Stripify(triangles.data(), 6, strip));
    EXPECT_EQ(ToVector(strip), (Indices{3, 2, 1, 0}));
    UninstallStripBuilder();
    // Without an installed builder the call fails, which also shows that nothing is left behind
    // for later tests.
    EXPECT_FALSE(Stripify(triangles.data(), 6, strip));
}

TEST(TriangleAdjacency, LinksFacesAcrossSharedEdgesWithTheNeighboursEdgeNumber)
{
    // Face 0 (0, 1, 2) meets face 1 (2, 1, 3) on {1, 2}: edge 2 of face 0, edge 0 of face 1.
    const Indices triangles = {0, 1, 2, 2, 1, 3};
    TriangleAdjacency adjacency;
    ASSERT_TRUE(adjacency.Init(2, triangles.data(), nullptr));
    const AdjacentFace& a = adjacency.GetFace(0);
    const AdjacentFace& b = adjacency.GetFace(1);
    EXPECT_EQ(a.link[0], AdjacentFace::kBoundary);
    EXPECT_EQ(a.link[1], AdjacentFace::kBoundary);
    // A link packs the neighbour's face number into the low 30 bits and the number of the shared
    // edge within that neighbour into the top two. This one says face 1, edge 0.
    EXPECT_EQ(a.link[2], 1u | (0u << 30));
    EXPECT_EQ(b.link[0], 0u | (2u << 30));
    EXPECT_EQ(b.link[1], AdjacentFace::kBoundary);
    EXPECT_EQ(b.link[2], AdjacentFace::kBoundary);

    // The vertex of the face that is not on the given edge; 3 is not in face 0, so the second call
    // finds none.
    EXPECT_EQ(a.OppositeVertex(2, 1), 0u);
    EXPECT_EQ(a.OppositeVertex(0, 3), AdjacentFace::kNoVertex);
    // Face 0 runs 0, 1, 2 and back to 0, so 2 to 0 follows its winding. With true the edge is
    // found only when it is given against the winding.
    EXPECT_EQ(a.FindOrientedEdge(2, 0, false), 1);
    EXPECT_EQ(a.FindOrientedEdge(2, 0, true), AdjacentFace::kNoEdge);
    EXPECT_EQ(a.FindOrientedEdge(0, 2, true), 1);
}

TEST(RadixSort, SortsStablyByTheLastKeyThenTheEarlierOnes)
{
    std::mt19937 random(7);
    // Small ranges give ties; the large one uses every byte.
    std::uniform_int_distribution<std::uint32_t> small(0, 3);
    std::uniform_int_distribution<std::uint32_t> large(0, 0xFFFFFFFFu);
    const std::uint32_t count = 2000;
    std::vector<std::uint32_t> first(count), second(count), third(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        first[i] = large(random);
        // Shifted so that the values differ in the top byte only, while the third key differs in
        // the lowest.
        second[i] = small(random) << 24;
        third[i] = small(random);
    }
    RadixSort sorter(kMemTempAlloc);
    // Each call sorts the ranks left by the previous one and keeps the order of ties, so the last
    // key ends up the most important.
    ASSERT_TRUE(sorter.Sort(first.data(), count));
    ASSERT_TRUE(sorter.Sort(second.data(), count));
    ASSERT_TRUE(sorter.Sort(third.data(), count));

    std::vector<std::uint32_t> expected(count);
    for (std::uint32_t i = 0; i < count; ++i)
        expected[i] = i;
    // Builds the same order in one step by comparing the keys from last to first. The ranks are
    // indices into the keys, not the keys themselves.
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b)
                     { return std::tie(third[a], second[a], first[a]) < std::tie(third[b], second[b], first[b]); });
    EXPECT_EQ(std::vector<std::uint32_t>(sorter.GetRanks(), sorter.GetRanks() + count), expected);

    // Keys already in order leave the order as it is.
    const std::vector<std::uint32_t> constant(count, 5);
    ASSERT_TRUE(sorter.Sort(constant.data(), count));
    EXPECT_EQ(std::vector<std::uint32_t>(sorter.GetRanks(), sorter.GetRanks() + count), expected);
}

TEST(GrowableArray, CollectsEveryValueInOrderAcrossBlocks)
{
    GrowableArray array(kMemTempAlloc);
    // An empty array has nothing to collect and gives null.
    EXPECT_EQ(array.Collect(), nullptr);
    // 1024 values fill the first block; the next blocks hold 2048 and 4096.
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 1000; ++i)
    {
        ASSERT_TRUE(array.Add(i));
        expected.push_back(i);
    }
    // The first 1000 values leave room for 24 in the first block. Filled without gaps, the run
    // then takes 2048 in the second block and 2928 in the third, so one Add has to cross two block
    // borders.
    std::vector<std::uint32_t> run(5000);
    for (std::uint32_t i = 0; i < run.size(); ++i)
        run[i] = 100000 + i;
    ASSERT_TRUE(array.Add(run.data(), run.size()));
    expected.insert(expected.end(), run.begin(), run.end());
    ASSERT_EQ(array.GetSize(), expected.size());
    // Joins the blocks into one contiguous array that can be read with a plain pointer.
    const std::uint32_t* collected = array.Collect();
    ASSERT_NE(collected, nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(collected, collected + array.GetSize()), expected);
}
} // namespace
