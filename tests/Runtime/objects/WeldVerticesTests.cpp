#include "Runtime/objects/WeldVertices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
dynamic_array<Vector3f> Positions(std::initializer_list<Vector3f> values)
{
    dynamic_array<Vector3f> positions;
    for (const Vector3f& value : values)
        positions.push_back(value);
    return positions;
}

dynamic_array<uint16_t> Indices(std::initializer_list<uint16_t> values)
{
    dynamic_array<uint16_t> indices;
    for (uint16_t value : values)
        indices.push_back(value);
    return indices;
}

std::vector<uint16_t> ToVector(const dynamic_array<uint16_t>& values)
{
    return std::vector<uint16_t>(values.begin(), values.end());
}

std::vector<Vector3f> ToVector(const dynamic_array<Vector3f>& values)
{
    return std::vector<Vector3f>(values.begin(), values.end());
}

TEST(WeldVertices, TwoEqualPositions_AreMergedInFirstSeenOrderAndIndicesRewritten)
{
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(-1, 0, 7);
    dynamic_array<Vector3f> positions = Positions({a, b, a, c});
    dynamic_array<uint16_t> indices = Indices({0, 1, 2, 2, 3, 1});
    dynamic_array<uint16_t> remap;

    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(ToVector(positions), (std::vector<Vector3f>{a, b, c}));
    EXPECT_EQ(ToVector(remap), (std::vector<uint16_t>{0, 1, 0, 2}));
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 1, 0, 0, 2, 1}));
}

TEST(WeldVertices, DistinctPositions_ReturnFalseWithIdentityRemapAndNothingChanged)
{
    const std::vector<Vector3f> original{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    dynamic_array<Vector3f> positions;
    for (const Vector3f& p : original)
        positions.push_back(p);
    dynamic_array<uint16_t> indices = Indices({4, 3, 2, 1, 0});
    dynamic_array<uint16_t> remap;

    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(ToVector(positions), original);
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{4, 3, 2, 1, 0}));
    EXPECT_EQ(ToVector(remap), (std::vector<uint16_t>{0, 1, 2, 3, 4}));
}

TEST(WeldVertices, EmptyAndSinglePosition_HaveNothingToMerge)
{
    for (size_t count : {size_t(0), size_t(1)})
    {
        SCOPED_TRACE(count);
        dynamic_array<Vector3f> positions;
        if (count == 1)
            positions.push_back(Vector3f(3, 3, 3));
        dynamic_array<uint16_t> indices;
        dynamic_array<uint16_t> remap;
        EXPECT_FALSE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(positions.size(), count);
        EXPECT_EQ(remap.size(), count);
    }
}

TEST(WeldVertices, ManyDuplicates_AllCollapseOntoTheFirstOfEach)
{
    // Three distinct points repeated: every bucket chain is walked past
    // non-matching kept positions.
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices;
    const Vector3f points[] = {{0.5f, -2, 8}, {9, 9, 9}, {-0.25f, 4, 1e6f}};
    for (int i = 0; i < 300; ++i)
    {
        positions.push_back(points[i % 3]);
        indices.push_back(uint16_t(i));
    }
    dynamic_array<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), 3u);
    for (int i = 0; i < 300; ++i)
    {
        EXPECT_EQ(remap[size_t(i)], uint16_t(i % 3));
        EXPECT_EQ(indices[size_t(i)], uint16_t(i % 3));
    }
    EXPECT_EQ(positions[0], points[0]);
    EXPECT_EQ(positions[2], points[2]);
}

// 16-bit indices can name 65,536 positions; a larger mesh would have its
// position numbers cut short, so it is refused whole.
TEST(WeldVertices, MorePositionsThanSixteenBitIndicesHold_IsRefusedAndChangesNothing)
{
    dynamic_array<Vector3f> positions;
    for (size_t i = 0; i < kMaxWeldablePositions + 1; ++i)
        positions.push_back(Vector3f(float(i % 7), 0, 0));
    dynamic_array<uint16_t> indices = Indices({0, 7, 65535});
    dynamic_array<uint16_t> remap = Indices({42});

    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), kMaxWeldablePositions + 1);
    EXPECT_EQ(positions[7].x, 0.0f);
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 7, 65535}));
    EXPECT_EQ(ToVector(remap), (std::vector<uint16_t>{42}));
}

TEST(WeldVertices, ExactlySixteenBitIndexCapacity_IsWelded)
{
    dynamic_array<Vector3f> positions;
    for (size_t i = 0; i < kMaxWeldablePositions; ++i)
        positions.push_back(Vector3f(float(i), 0, 0));
    positions[kMaxWeldablePositions - 1] = Vector3f(0, 0, 0);
    dynamic_array<uint16_t> indices = Indices({65535, 1});
    dynamic_array<uint16_t> remap;

    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), kMaxWeldablePositions - 1);
    EXPECT_EQ(remap[65535], 0);
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 1}));
}

TEST(WeldVertices, IndexNamingNoPosition_IsRefusedAndChangesNothing)
{
    const Vector3f a(1, 1, 1);
    dynamic_array<Vector3f> positions = Positions({a, a});
    dynamic_array<uint16_t> indices = Indices({0, 1, 2});
    dynamic_array<uint16_t> remap;

    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_TRUE(remap.empty());
}

TEST(WeldVertices, SignedZeros_ShareABucketAndMerge)
{
    // A sign bit times an odd weight stays in bit 31, which the hash masks
    // away: 0.0 and -0.0 in any coordinate meet and compare equal as floats.
    const struct
    {
        Vector3f first;
        Vector3f second;
    } cases[] = {
        {{0.0f, 5, 5}, {-0.0f, 5, 5}},
        {{5, 0.0f, 5}, {5, -0.0f, 5}},
        {{5, 5, 0.0f}, {5, 5, -0.0f}},
        {{0.0f, 0.0f, 0.0f}, {-0.0f, -0.0f, -0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second.x);
        dynamic_array<Vector3f> positions = Positions({c.first, c.second});
        dynamic_array<uint16_t> indices = Indices({1, 0});
        dynamic_array<uint16_t> remap;
        EXPECT_TRUE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(positions.size(), 1u);
        EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 0}));
    }
}
} // namespace
