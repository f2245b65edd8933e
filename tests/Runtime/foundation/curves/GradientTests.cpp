#include "Runtime/foundation/curves/Gradient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
GradientColorKey ColorKey(float r, float g, float b, float time)
{
    return GradientColorKey{ColorRGBAf(r, g, b, 1.0f), time};
}

// A gradient whose colour and alpha keys are the given channel values.
Gradient GreyGradient(const std::vector<std::pair<float, float>>& colorKeys,
                      const std::vector<std::pair<float, float>>& alphaKeys)
{
    std::vector<GradientColorKey> colors;
    for (const auto& [value, time] : colorKeys)
        colors.push_back(ColorKey(value, value, value, time));
    std::vector<GradientAlphaKey> alphas;
    for (const auto& [value, time] : alphaKeys)
        alphas.push_back(GradientAlphaKey{value, time});
    Gradient gradient;
    gradient.SetKeys(colors.data(), static_cast<int>(colors.size()), alphas.data(), static_cast<int>(alphas.size()));
    return gradient;
}

// Stored form: 8 keys (r, g, b, a), 8 colour times, 8 alpha times, the two counts, 2 padding bytes.
Gradient FromStoredBytes(const std::vector<std::uint8_t>& bytes)
{
    Gradient gradient;
    static_assert(std::is_trivially_copyable_v<Gradient>);
    std::memcpy(static_cast<void*>(&gradient), bytes.data(), sizeof(Gradient));
    return gradient;
}
} // namespace

TEST(Gradient, StoredForm_Is68BytesInFieldOrder)
{
    EXPECT_EQ(sizeof(Gradient), 68u);
    std::vector<std::uint8_t> bytes(68, 0);
    for (int i = 0; i < 32; ++i)
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    bytes[32] = 0x34, bytes[33] = 0x12;           // ctime0 = 0x1234
    bytes[32 + 14] = 0xFF, bytes[32 + 15] = 0xFF; // ctime7
    bytes[48] = 0x78, bytes[49] = 0x56;           // atime0
    bytes[64] = 8;
    bytes[65] = 3;
    const Gradient gradient = FromStoredBytes(bytes);
    EXPECT_EQ(gradient.GetKey(0), ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(gradient.GetKey(7), ColorRGBA32(29, 30, 31, 32));
    EXPECT_EQ(gradient.GetColorTime(0), 0x1234);
    EXPECT_EQ(gradient.GetColorTime(7), 0xFFFF);
    EXPECT_EQ(gradient.GetAlphaTime(0), 0x5678);
    EXPECT_EQ(gradient.GetNumColorKeys(), 8);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 3);
}

TEST(Gradient, Default_IsOpaqueWhiteAtBothEnds)
{
    const Gradient gradient;
    EXPECT_EQ(gradient.GetNumColorKeys(), 2);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 2);
    EXPECT_EQ(gradient.GetKey(0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(gradient.GetKey(1), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(gradient.GetColorTime(0), 0);
    EXPECT_EQ(gradient.GetColorTime(1), 65535);
    EXPECT_EQ(gradient.GetAlphaTime(0), 0);
    EXPECT_EQ(gradient.GetAlphaTime(1), 65535);
    for (int i = 2; i < Gradient::kMaxKeys; ++i)
    {
        EXPECT_EQ(gradient.GetKey(i), ColorRGBA32(0, 0, 0, 0));
        EXPECT_EQ(gradient.GetColorTime(i), 0);
        EXPECT_EQ(gradient.GetAlphaTime(i), 0);
    }
    EXPECT_EQ(gradient.Evaluate(0.5f), ColorRGBA32(255, 255, 255, 255));
}

TEST(Gradient, SetColorKeys_ConvertsChannelsAndTimes)
{
    Gradient gradient;
    const GradientColorKey keys[] = {ColorKey(1.5f, -0.2f, 0.5f, 0.0f), ColorKey(0.25f, 1.0f, 0.0f, 0.5f),
                                     ColorKey(0.0f, 0.0f, 0.0f, 1.5f)};
    gradient.SetColorKeys(keys, 3);
    EXPECT_EQ(gradient.GetNumColorKeys(), 3);
    EXPECT_EQ(gradient.GetKey(0).r, 255);
    EXPECT_EQ(gradient.GetKey(0).g, 0);
    EXPECT_EQ(gradient.GetKey(0).b, 128);
    EXPECT_EQ(gradient.GetKey(1).r, 64);
    EXPECT_EQ(gradient.GetColorTime(1), 32768);
    EXPECT_EQ(gradient.GetColorTime(2), 65535);
    // The alpha bytes are not touched.
    EXPECT_EQ(gradient.GetKey(0).a, 255);
    EXPECT_EQ(gradient.GetKey(2).a, 0);
}

TEST(Gradient, SetColorKeys_SortsByTimeKeepingEqualTimesInOrder)
{
    Gradient gradient;
    const GradientColorKey keys[] = {ColorKey(1, 0, 0, 0.5f), ColorKey(0, 1, 0, 0.2f), ColorKey(0, 0, 1, 0.2f)};
    gradient.SetColorKeys(keys, 3);
    EXPECT_EQ(gradient.GetKey(0), ColorRGBA32(0, 255, 0, 255));
    EXPECT_EQ(gradient.GetKey(1), ColorRGBA32(0, 0, 255, 255));
    EXPECT_EQ(gradient.GetKey(2), ColorRGBA32(255, 0, 0, 0));
    EXPECT_EQ(gradient.GetColorTime(0), gradient.GetColorTime(1));
    EXPECT_EQ(gradient.GetColorTime(2), 32768);
}

TEST(Gradient, SetKeys_WithFewerThanTwo_RepeatsTheFirstAtBothEnds)
{
    Gradient gradient;
    const GradientColorKey red = ColorKey(1, 0, 0, 0.3f);
    const GradientAlphaKey half{0.5f, 0.7f};
    gradient.SetKeys(&red, 1, &half, 1);
    EXPECT_EQ(gradient.GetNumColorKeys(), 2);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 2);
    EXPECT_EQ(gradient.GetKey(0), ColorRGBA32(255, 0, 0, 128));
    EXPECT_EQ(gradient.GetKey(1), ColorRGBA32(255, 0, 0, 128));
    EXPECT_EQ(gradient.GetColorTime(0), 0);
    EXPECT_EQ(gradient.GetColorTime(1), 65535);
    EXPECT_EQ(gradient.GetAlphaTime(0), 0);
    EXPECT_EQ(gradient.GetAlphaTime(1), 65535);
    EXPECT_EQ(gradient.Evaluate(0.9f), ColorRGBA32(255, 0, 0, 128));
}

TEST(Gradient, SetKeys_CountOutsideZeroToEight_IsLimited)
{
    std::vector<GradientColorKey> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back(ColorKey(i / 10.0f, 0, 0, i / 9.0f));
    Gradient gradient;
    gradient.SetColorKeys(keys.data(), 10);
    EXPECT_EQ(gradient.GetNumColorKeys(), 8);
    EXPECT_EQ(gradient.GetKey(7).r, NormalizedToByte(0.7f));
    EXPECT_EQ(gradient.GetColorTime(7), NormalizedToWord(7 / 9.0f));

    // A negative count takes no keys: the first key stays and is repeated.
    gradient.SetColorKeys(nullptr, -1);
    EXPECT_EQ(gradient.GetNumColorKeys(), 2);
    EXPECT_EQ(gradient.GetKey(1).r, gradient.GetKey(0).r);
    EXPECT_EQ(gradient.GetColorTime(1), 65535);

    Gradient alpha;
    alpha.SetAlphaKeys(nullptr, 0);
    EXPECT_EQ(alpha.GetNumAlphaKeys(), 2);
    EXPECT_EQ(alpha.GetKey(1).a, 255);
}

TEST(Gradient, Evaluate_InterpolatesInFixedPoint)
{
    const Gradient gradient =
        GreyGradient({{0.0f, 0.0f}, {200 / 255.0f, 0.5f}, {100 / 255.0f, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case
    {
        float time;
        std::uint8_t grey;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {0.0f, 0, 255},   {0.25f, 100, 191}, // u 16384, weights 128 and 64
        {0.5f, 200, 127}, {0.75f, 150, 64},  // u 49151, weight 127 from 200 towards 100
        {1.0f, 100, 0},   {-1.0f, 0, 255},   {2.0f, 100, 0}, {__builtin_nanf(""), 0, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        const ColorRGBA32 color = gradient.Evaluate(c.time);
        EXPECT_EQ(color.r, c.grey);
        EXPECT_EQ(color.g, c.grey);
        EXPECT_EQ(color.b, c.grey);
        EXPECT_EQ(color.a, c.alpha);
    }
}

TEST(Gradient, Evaluate_HoldsTheEndKeysOutsideTheirTimes)
{
    const Gradient gradient = GreyGradient({{10 / 255.0f, 0.25f}, {90 / 255.0f, 0.75f}}, {{0.2f, 0.4f}, {0.6f, 0.6f}});
    EXPECT_EQ(gradient.Evaluate(0.1f), ColorRGBA32(10, 10, 10, 51));
    EXPECT_EQ(gradient.Evaluate(0.9f), ColorRGBA32(90, 90, 90, 153));
    EXPECT_EQ(gradient.Evaluate(0.75f).r, 90);
    EXPECT_EQ(gradient.Evaluate(0.25f).r, 10);
}

TEST(Gradient, CompleteKeysAfterRead_LimitsAndCompletesCounts)
{
    std::vector<std::uint8_t> bytes(68, 0);
    for (int i = 0; i < 8; ++i)
    {
        bytes[4 * i] = static_cast<std::uint8_t>(10 * i);
        bytes[4 * i + 3] = static_cast<std::uint8_t>(20 * i + 5);
        const std::uint16_t time = static_cast<std::uint16_t>(8000 * i);
        std::memcpy(&bytes[32 + 2 * i], &time, 2);
        std::memcpy(&bytes[48 + 2 * i], &time, 2);
    }
    bytes[64] = 200; // more colour keys than there are
    bytes[65] = 1;   // fewer alpha keys than allowed
    Gradient gradient = FromStoredBytes(bytes);
    gradient.CompleteKeysAfterRead();
    EXPECT_EQ(gradient.GetNumColorKeys(), 8);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 2);
    EXPECT_EQ(gradient.GetKey(1).a, 5);
    EXPECT_EQ(gradient.GetKey(1).r, 10);
    EXPECT_EQ(gradient.GetAlphaTime(0), 0);
    EXPECT_EQ(gradient.GetAlphaTime(1), 65535);
    EXPECT_EQ(gradient.GetColorTime(7), 56000);
    EXPECT_EQ(gradient.Evaluate(1.0f).r, 70);

    bytes[64] = 0;
    bytes[65] = 9;
    Gradient other = FromStoredBytes(bytes);
    other.CompleteKeysAfterRead();
    EXPECT_EQ(other.GetNumColorKeys(), 2);
    EXPECT_EQ(other.GetNumAlphaKeys(), 8);
    EXPECT_EQ(other.GetKey(1).r, 0);
    EXPECT_EQ(other.GetColorTime(1), 65535);
}

TEST(Gradient, Evaluate_OfUnsortedStoredKeys_StaysWithinTheKeyColours)
{
    std::vector<std::uint8_t> bytes(68, 0);
    bytes[0] = 255; // key 0 red 255 at 60000, key 1 red 0 at 100
    const std::uint16_t times[2] = {60000, 100};
    std::memcpy(&bytes[32], times, sizeof(times));
    std::memcpy(&bytes[48], times, sizeof(times));
    bytes[64] = 2;
    bytes[65] = 2;
    Gradient gradient = FromStoredBytes(bytes);
    gradient.CompleteKeysAfterRead();
    for (float t = 0.0f; t <= 1.0f; t += 0.125f)
    {
        const ColorRGBA32 color = gradient.Evaluate(t);
        EXPECT_TRUE(color.r == 0 || color.r == 255) << t;
    }
}
