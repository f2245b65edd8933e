#include "Runtime/foundation/curves/Gradient.h"

#include "Runtime/foundation/curves/GnomeSort.h"

#include <algorithm>
#include <utility>

static_assert(GradientLayout::Matches(), "Gradient's fields must lie where its stored form has them");

namespace
{
// Number of keys to take from a caller's array: a negative count takes none.
int ClampKeyCount(int count)
{
    return std::clamp(count, 0, Gradient::kMaxKeys);
}

constexpr std::uint32_t kFullWeight = 256;

// Interpolation weight of u between times t0 and t1, 0..256 for sorted keys.
// Keys read from stored data may be out of order; the weight is then capped
// so that the channel arithmetic stays within range.
std::uint32_t FixedPointWeight(std::uint32_t u, std::uint32_t t0, std::uint32_t t1)
{
    const std::uint32_t span = t1 > t0 ? t1 - t0 : 1u;
    return std::min((((u - t0) << 16) / span) >> 8, kFullWeight);
}

int LerpChannel(int from, int to, int weight)
{
    return from + ((weight * (to - from)) >> 8);
}

// Clamps u into the used key range, finds the first key i >= 1 at or after it
// and returns (i, weight). times[count - 1] >= u after the clamp, so the
// search ends within the used keys.
std::pair<int, std::uint32_t> FindKeyAndWeight(const std::uint16_t* times, int count, std::uint32_t u)
{
    if (u < times[0])
        u = times[0];
    if (u > times[count - 1])
        u = times[count - 1];
    int i = 1;
    while (i < count - 1 && times[i] < u)
        ++i;
    return {i, FixedPointWeight(u, times[i - 1], times[i])};
}
} // namespace

Gradient::Gradient()
{
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTime[i] = 0;
        m_AlphaTime[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTime[1] = kMaxTime;
    m_AlphaTime[1] = kMaxTime;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void Gradient::SetColorKeys(const GradientColorKey* keys, int count)
{
    const int n = ClampKeyCount(count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].r = NormalizedToByte(keys[i].color.r);
        m_Keys[i].g = NormalizedToByte(keys[i].color.g);
        m_Keys[i].b = NormalizedToByte(keys[i].color.b);
        m_ColorTime[i] = NormalizedToWord(keys[i].time);
    }
    m_NumColorKeys = static_cast<std::uint8_t>(n);

    GnomeSort(
        n, [this](int i) { return m_ColorTime[i]; },
        [this](int i, int j)
        {
            std::swap(m_Keys[i].r, m_Keys[j].r);
            std::swap(m_Keys[i].g, m_Keys[j].g);
            std::swap(m_Keys[i].b, m_Keys[j].b);
            std::swap(m_ColorTime[i], m_ColorTime[j]);
        });

    if (n < 2)
        CompleteColorKeys();
}

void Gradient::SetAlphaKeys(const GradientAlphaKey* keys, int count)
{
    const int n = ClampKeyCount(count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].a = NormalizedToByte(keys[i].alpha);
        m_AlphaTime[i] = NormalizedToWord(keys[i].time);
    }
    m_NumAlphaKeys = static_cast<std::uint8_t>(n);

    GnomeSort(
        n, [this](int i) { return m_AlphaTime[i]; },
        [this](int i, int j)
        {
            std::swap(m_Keys[i].a, m_Keys[j].a);
            std::swap(m_AlphaTime[i], m_AlphaTime[j]);
        });

    if (n < 2)
        CompleteAlphaKeys();
}

void Gradient::SetKeys(const GradientColorKey* colorKeys, int colorCount, const GradientAlphaKey* alphaKeys,
                       int alphaCount)
{
    SetColorKeys(colorKeys, colorCount);
    SetAlphaKeys(alphaKeys, alphaCount);
}

void Gradient::CompleteColorKeys()
{
    m_NumColorKeys = 2;
    m_Keys[1].r = m_Keys[0].r;
    m_Keys[1].g = m_Keys[0].g;
    m_Keys[1].b = m_Keys[0].b;
    m_ColorTime[0] = 0;
    m_ColorTime[1] = kMaxTime;
}

void Gradient::CompleteAlphaKeys()
{
    m_NumAlphaKeys = 2;
    m_Keys[1].a = m_Keys[0].a;
    m_AlphaTime[0] = 0;
    m_AlphaTime[1] = kMaxTime;
}

void Gradient::CompleteKeysAfterRead()
{
    // Stored counts are outside data: the arrays hold eight keys of each kind.
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;
    if (m_NumColorKeys < 2)
        CompleteColorKeys();
    if (m_NumAlphaKeys < 2)
        CompleteAlphaKeys();
}

ColorRGBA32 Gradient::Evaluate(float time) const
{
    const float clamped = time > 0.0f ? std::min(time, 1.0f) : 0.0f;
    const std::uint32_t u = static_cast<std::uint32_t>(clamped * 65535.0f + 0.5f);

    const auto [colorIndex, colorWeight] = FindKeyAndWeight(m_ColorTime, m_NumColorKeys, u);
    const ColorRGBA32 from = m_Keys[colorIndex - 1];
    const ColorRGBA32 to = m_Keys[colorIndex];
    const int w = static_cast<int>(colorWeight);

    const auto [alphaIndex, alphaWeight] = FindKeyAndWeight(m_AlphaTime, m_NumAlphaKeys, u);
    const int alphaFrom = m_Keys[alphaIndex - 1].a;
    const int alphaTo = m_Keys[alphaIndex].a;

    return ColorRGBA32(static_cast<std::uint8_t>(LerpChannel(from.r, to.r, w)),
                       static_cast<std::uint8_t>(LerpChannel(from.g, to.g, w)),
                       static_cast<std::uint8_t>(LerpChannel(from.b, to.b, w)),
                       static_cast<std::uint8_t>(LerpChannel(alphaFrom, alphaTo, static_cast<int>(alphaWeight))));
}
