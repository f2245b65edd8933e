/*
 * Packs a quaternion curve into bit vectors for times, values and slopes, and rebuilds the keys
 * from them. Both directions must agree on the slope layout: four floats per key for all in
 * slopes, then, if needed, the same for all out slopes.
 */
#include "Runtime/Mesh/CompressedAnimationCurve.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
constexpr int kSlopeBits = 6;

// Compares exactly, so a NaN component counts as different and makes the out slopes be stored.
bool SameSlopes(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void AppendComponents(std::vector<float>& out, const Quaternionf& q)
{
    out.insert(out.end(), {q.x, q.y, q.z, q.w});
}
} // namespace

void CompressedAnimationCurve::CompressQuatCurve(const std::string& path, const AnimationCurveQuat& curve)
{
    const auto& keys = curve.GetKeys();
    float first = 0.0f;
    for (const auto& key : keys)
        first = std::min(first, key.time);
    std::vector<uint32_t> deltas;
    uint32_t previous = 0;
    for (const auto& key : keys)
    {
        // In double and clamped: a time past the 32-bit range of hundredths
        // would otherwise convert to an undefined value.
        const double hundredths =
            std::clamp((double(key.time) - double(first)) * 100.0, 0.0, double(std::numeric_limits<uint32_t>::max()));
        // Truncates to whole hundredths and keeps the difference from the previous key: times 0,
        // 0.5 and 1.25 give codes 0, 50 and 125, stored as 0, 50 and 75.
        const uint32_t code = uint32_t(hundredths);
        deltas.push_back(code - previous);
        previous = code;
    }
    m_Times.PackInts(deltas.data(), deltas.size());

    std::vector<Quaternionf> values;
    bool sameSlopes = true;
    for (const auto& key : keys)
    {
        values.push_back(key.value);
        sameSlopes = sameSlopes && SameSlopes(key.inSlope, key.outSlope);
    }
    m_Values.PackQuats(values.data(), values.size());

    std::vector<float> slopes;
    for (const auto& key : keys)
        AppendComponents(slopes, key.inSlope);
    // One differing key makes out slopes be stored for every key: five keys then take 40 floats
    // instead of 20.
    if (!sameSlopes)
        for (const auto& key : keys)
            AppendComponents(slopes, key.outSlope);
    m_Slopes.PackFloats(slopes.data(), 1, 4, int(slopes.size()), kSlopeBits, false);

    m_PreInfinity = curve.GetPreInfinity();
    m_PostInfinity = curve.GetPostInfinity();
    m_Path = path;
}

bool CompressedAnimationCurve::DecompressQuatCurve(AnimationCurveQuat& curve) const
{
    // The checks come before the first write to the curve, and the indexing below relies on them.
    const uint64_t count = m_Times.m_NumItems;
    if (!m_Times.IsConsistent() || !m_Values.IsConsistent() || !m_Slopes.IsConsistent() ||
        m_Values.m_NumItems < count || m_Slopes.m_NumItems < 4 * count)
        return false;
    std::vector<uint32_t> deltas(count);
    m_Times.UnpackInts(deltas.data());
    std::vector<Quaternionf> values(m_Values.m_NumItems);
    m_Values.UnpackQuats(values.data());
    std::vector<float> slopes(m_Slopes.m_NumItems);
    m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
    // The item count alone tells whether out slopes are present; without them the in slope serves
    // for both.
    const bool separateOut = m_Slopes.m_NumItems >= 8 * count;

    auto& keys = curve.GetKeys();
    keys.assign(count, {});
    uint32_t hundredths = 0;
    for (size_t i = 0; i < count; ++i)
    {
        // Unsigned addition undoes the subtraction even where a key earlier than its predecessor
        // made the delta wrap.
        hundredths += deltas[i];
        auto& key = keys[i];
        key.time = float(double(hundredths) * 0.01);
        key.value = values[i];
        const float* in = &slopes[4 * i];
        key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
        const float* out = separateOut ? &slopes[4 * count + 4 * i] : in;
        key.outSlope = Quaternionf(out[0], out[1], out[2], out[3]);
    }
    curve.SetPreInfinity(m_PreInfinity);
    curve.SetPostInfinity(m_PostInfinity);
    curve.InvalidateCache();
    return true;
}
