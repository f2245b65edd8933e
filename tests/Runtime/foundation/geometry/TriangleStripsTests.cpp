/*
 * Checks turning strips into triangle lists and triangle lists into strips. One table of strips
 * with their expected triangles drives the counting, converting and appending functions for 16-bit
 * and 32-bit indices. The other direction goes through a fake builder, which is told what to
 * answer and records the calls, so the tests can follow Stripify through init, input, build and
 * destroy. The last test reaches the builder through a factory that is registered globally, and
 * therefore has to be unregistered afterwards.
 */
#include "Runtime/foundation/geometry/TriangleStrips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// One strip and the list it must become, three indices per triangle.
struct StripCase
{
    const char* name;
    std::vector<std::uint32_t> strip;
    std::vector<std::uint32_t> triangles;
};

// Triple i is made of indices i to i + 2, and odd triples swap their first two to keep the
// winding. Degenerate triples are dropped but still count towards the parity. In 0 1 2 2 5 6 7 the
// triples 1 and 2 repeat an index, triple 3 (2, 5, 6) is odd and becomes 5 2 6, and triple 4 stays
// 5 6 7.
const std::vector<StripCase>& StripCases()
{
    static const std::vector<StripCase> cases = {
        {"empty", {}, {}},
        {"two indices", {0, 1}, {}},
        {"one triangle", {0, 1, 2}, {0, 1, 2}},
        {"two triangles alternate their winding", {0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {"a doubled index joins two strips", {0, 1, 2, 2, 5, 6, 7}, {0, 1, 2, 5, 2, 6, 5, 6, 7}},
        {"every triple degenerate", {4, 4, 4, 4}, {}},
        {"a triple with equal first and last", {1, 2, 1, 3}, {1, 2, 3}},
    };
    return cases;
}

// Values above the range of T would wrap silently, so the table has to keep its indices within 16
// bits.
template <typename T> std::vector<T> Narrow(const std::vector<std::uint32_t>& indices)
{
    return std::vector<T>(indices.begin(), indices.end());
}

TEST(TriangleStrips, CountAndConvertEveryNonDegenerateTriple)
{
    for (const StripCase& c : StripCases())
    {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.strip.size());
        const int expectedCount = static_cast<int>(c.triangles.size() / 3);
        const std::vector<std::uint16_t> strip16 = Narrow<std::uint16_t>(c.strip);

        // For the empty strip data() may be null; with a length of 0 the functions must still
        // cope.
        EXPECT_EQ(CountTrianglesInStrip(strip16.data(), n), expectedCount);
        EXPECT_EQ(CountTrianglesInStrip32(c.strip.data(), n), expectedCount);

        // One guard element past the exact size must stay untouched.
        std::vector<std::uint16_t> list16(c.triangles.size() + 1, 0xBEEF);
        Destripify(strip16.data(), n, list16.data());
        // Compare without the guard element, which is checked on its own next.
        EXPECT_EQ(std::vector<std::uint16_t>(list16.begin(), list16.end() - 1), Narrow<std::uint16_t>(c.triangles));
        EXPECT_EQ(list16.back(), 0xBEEF);

        std::vector<std::uint32_t> widened(c.triangles.size() + 1, 0xDEADBEEF);
        Destripify16To32(strip16.data(), n, widened.data());
        EXPECT_EQ(std::vector<std::uint32_t>(widened.begin(), widened.end() - 1), c.triangles);
        EXPECT_EQ(widened.back(), 0xDEADBEEFu);

        std::vector<std::uint32_t> list32(c.triangles.size() + 1, 0xDEADBEEF);
        Destripify32(c.strip.data(), n, list32.data());
        EXPECT_EQ(std::vector<std::uint32_t>(list32.begin(), list32.end() - 1), c.triangles);
        EXPECT_EQ(list32.back(), 0xDEADBEEFu);
    }
}

TEST(TriangleStrips, WidenTheLargestSixteenBitIndexUnsigned)
{
    // Sign extension would turn 65535 into 4294967295. The value must also be taken as an ordinary
    // index, not as a marker that ends a strip.
    const std::uint16_t strip[] = {65535, 0, 1};
    std::uint32_t list[3] = {};
    Destripify16To32(strip, 3, list);
    EXPECT_EQ(list[0], 65535u);

    dynamic_array<std::uint32_t> appended;
    AppendStripTriangles16(strip, 3, appended);
    ASSERT_EQ(appended.size(), 3u);
    EXPECT_EQ(appended[0], 65535u);
}

TEST(AppendStripTriangles, AddAfterWhatTheArrayHolds)
{
    for (const StripCase& c : StripCases())
    {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.strip.size());
        const std::vector<std::uint16_t> strip16 = Narrow<std::uint16_t>(c.strip);
        // The first two entries stand for what the array held before. The new indices follow
        // unchanged, not offset by the existing contents.
        std::vector<std::uint32_t> expected = {7, 8};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());

        dynamic_array<std::uint32_t> from16;
        from16.push_back(7);
        from16.push_back(8);
        AppendStripTriangles16(strip16.data(), n, from16);
        EXPECT_EQ(std::vector<std::uint32_t>(from16.begin(), from16.end()), expected);

        dynamic_array<std::uint32_t> from32;
        from32.push_back(7);
        from32.push_back(8);
        AppendStripTriangles32(c.strip.data(), n, from32);
        EXPECT_EQ(std::vector<std::uint32_t>(from32.begin(), from32.end()), expected);
    }
}

// A builder that records what it is given and answers as told.
class FakeTriStripBuilder : public TriStripBuilder
{
public:
    bool setInputSucceeds = true;
    bool buildSucceeds = true;
    // What a successful Build hands out, one inner vector per strip.
    std::vector<std::vector<std::uint32_t>> strips = {{0, 1, 2, 3}};

    int initCalls = 0;
    int setInputCalls = 0;
    int buildCalls = 0;
    int destroyCalls = 0;
    Input lastInput;

    void Init() override { ++initCalls; }
    bool SetInput(const Input& input) override
    {
        ++setInputCalls;
        // Keeps the pointers as given, so a test can tell whether the caller's own array was
        // passed on.
        lastInput = input;
        return setInputSucceeds;
    }
    bool Build(Result& result) override
    {
        ++buildCalls;
        if (!buildSucceeds)
            return false;
        // The result points into these members, so it is good only until the next Build or
        // Destroy. Both vectors are filled completely before data() is taken, as growing them
        // could move their storage. Strips lie end to end in m_Indices and m_Lengths tells where
        // each one stops.
        m_Lengths.clear();
        m_Indices.clear();
        for (const auto& strip : strips)
        {
            m_Lengths.push_back(static_cast<int>(strip.size()));
            m_Indices.insert(m_Indices.end(), strip.begin(), strip.end());
        }
        result.stripCount = static_cast<int>(strips.size());
        result.stripLengths = m_Lengths.data();
        result.indices = m_Indices.data();
        return true;
    }
    void Destroy() override
    {
        ++destroyCalls;
        // Drops the storage the result points to: Stripify has to copy the strip before it
        // destroys the builder.
        m_Lengths.clear();
        m_Indices.clear();
    }

private:
    std::vector<int> m_Lengths;
    std::vector<std::uint32_t> m_Indices;
};

// Two faces and a surplus seventh index, for checking that an incomplete face is left out.
const std::uint32_t kTwoTriangles[] = {0, 1, 2, 2, 1, 3, 9};

TEST(Stripify, CopiesTheOneStripIntoStorageOfExactlyItsLength)
{
    FakeTriStripBuilder builder;
    builder.strips = {{0, 1, 2, 3}};
    // The label, the spare capacity and the old element each have a check below: the label must
    // survive, the capacity must shrink to 4 and the 42 must be gone.
    dynamic_array<std::uint32_t> strip(kMemTempAlloc);
    strip.reserve(100);
    strip.push_back(42);

    ASSERT_TRUE(Stripify(builder, kTwoTriangles, 7, strip));
    EXPECT_EQ(std::vector<std::uint32_t>(strip.begin(), strip.end()), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(strip.capacity(), 4u);
    EXPECT_EQ(strip.get_label(), kMemTempAlloc);

    // Seven indices are two faces; the seventh is ignored, no 16-bit input.
    EXPECT_EQ(builder.lastInput.faceCount, 2);
    EXPECT_EQ(builder.lastInput.indices32, kTwoTriangles);
    EXPECT_EQ(builder.lastInput.indices16, nullptr);
    EXPECT_EQ(builder.initCalls, 1);
    EXPECT_EQ(builder.destroyCalls, 1);
}

TEST(Stripify, BuildsFromOneFaceWhenGivenFourIndices)
{
    FakeTriStripBuilder builder;
    builder.strips = {{0, 1, 2}};
    dynamic_array<std::uint32_t> strip;
    // 4 / 3 rounds down to one face.
    ASSERT_TRUE(Stripify(builder, kTwoTriangles, 4, strip));
    EXPECT_EQ(builder.lastInput.faceCount, 1);
    EXPECT_EQ(strip.size(), 3u);
}

TEST(Stripify, FailsWithAnEmptyArray)
{
    struct Case
    {
        const char* name;
        int indexCount;
        bool setInputSucceeds;
        bool buildSucceeds;
        std::vector<std::vector<std::uint32_t>> strips;
        // Whether the call is expected to get as far as Init, and hence also to Destroy.
        bool builderUsed;
    };
    // With no indices the builder is left alone, though it is set up to succeed. Two strips count
    // as failure like none at all, since the output can hold one strip and has no way to mark
    // where a second begins.
    const Case cases[] = {
        {"no indices", 0, true, true, {{0, 1, 2}}, false},
        {"input refused", 6, false, true, {{0, 1, 2}}, true},
        {"build failed", 6, true, false, {{0, 1, 2}}, true},
        {"two strips", 6, true, true, {{0, 1, 2}, {3, 4, 5}}, true},
        {"no strip", 6, true, true, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeTriStripBuilder builder;
        builder.setInputSucceeds = c.setInputSucceeds;
        builder.buildSucceeds = c.buildSucceeds;
        builder.strips = c.strips;
        dynamic_array<std::uint32_t> strip;
        // Old contents, so that an empty array afterwards proves it was cleared.
        strip.push_back(5);
        strip.push_back(6);

        EXPECT_FALSE(Stripify(builder, kTwoTriangles, c.indexCount, strip));
        EXPECT_TRUE(strip.empty());
        EXPECT_EQ(builder.initCalls, c.builderUsed ? 1 : 0);
        // Whatever went wrong after the input step, the builder is destroyed.
        EXPECT_EQ(builder.destroyCalls, c.builderUsed ? 1 : 0);
    }
}

// Does not own the builder; the unique_ptr returned by the factory does. It may outlive the
// object, so it is compared with null and not dereferenced.
FakeTriStripBuilder* s_LastFactoryBuilder = nullptr;

std::unique_ptr<TriStripBuilder> MakeFakeBuilder()
{
    auto builder = std::make_unique<FakeTriStripBuilder>();
    // The reverse of the indices the test passes in, so this strip can only have come from the
    // builder.
    builder->strips = {{3, 2, 1}};
    s_LastFactoryBuilder = builder.get();
    return builder;
}

TEST(Stripify, UsesTheRegisteredBuilderAndFailsWithoutOne)
{
    const std::uint32_t triangle[] = {1, 2, 3};
    dynamic_array<std::uint32_t> strip;

    // The registration is global, so start from a known state and not from whatever was set
    // before.
    SetTriStripBuilderFactory(nullptr);
    strip.push_back(1);
    EXPECT_FALSE(Stripify(triangle, 3, strip));
    EXPECT_TRUE(strip.empty());

    SetTriStripBuilderFactory(&MakeFakeBuilder);
    EXPECT_TRUE(Stripify(triangle, 3, strip));
    EXPECT_EQ(std::vector<std::uint32_t>(strip.begin(), strip.end()), (std::vector<std::uint32_t>{3, 2, 1}));
    ASSERT_NE(s_LastFactoryBuilder, nullptr);
    // Leave no factory behind for tests that run later in the same process.
    SetTriStripBuilderFactory(nullptr);
}
} // namespace
