/*
 * Evaluates keyframed curves as cubic segments between keys kept sorted by time. Evaluate and
 * EvaluateClamp each keep the last segment as a polynomial in a cache of their own; a time inside
 * it needs no search, and a miss finds the segment and refills the cache. EvaluateWithoutCache
 * computes the same cubic straight from the keys and takes only a search hint from the cache.
 * Changing keys or wrap modes must invalidate both caches, or old segments would go on being
 * returned. An infinite slope marks a segment that holds its left value.
 */
#include "Runtime/foundation/curves/AnimationCurve.h"

#include "Runtime/foundation/math/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shortest segment length the cached polynomial divides by.
constexpr float kMinSegmentLength = 0.0001f;
// How far before the first key a clamp-before cache starts.
constexpr float kClampBeforeCacheSpan = 1000.0f;
// How many keys around the previous segment are tried before a binary search.
constexpr int kNearbyKeySearch = 3;

// Component access to curve values, and whether a step in one component
// steps the whole value.
template <class T> struct CurveValue;

template <> struct CurveValue<float>
{
    static constexpr int kComponents = 1;
    static constexpr bool kStepWhole = false;
    static float& Get(float& v, int) { return v; }
    static float Get(const float& v, int) { return v; }
};

template <> struct CurveValue<Vector3f>
{
    static constexpr int kComponents = 3;
    static constexpr bool kStepWhole = false;
    static float& Get(Vector3f& v, int i) { return v[i]; }
    static float Get(const Vector3f& v, int i) { return v[i]; }
};

// The four components describe a rotation only together, so a step in one holds them all.
template <> struct CurveValue<Quaternionf>
{
    static constexpr int kComponents = 4;
    static constexpr bool kStepWhole = true;
    static float& Get(Quaternionf& v, int i) { return v[i]; }
    static float Get(const Quaternionf& v, int i) { return v[i]; }
};

// Either side can make the step: the left key's outgoing slope or the right key's incoming one.
// Only equality with kInfinity counts, so -kInfinity is no step.
template <class T> bool IsStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int component)
{
    using V = CurveValue<T>;
    return V::Get(lhs.outSlope, component) == kInfinity || V::Get(rhs.inSlope, component) == kInfinity;
}

// The whole of a cache hit. Unrolled, so the components stay in registers:
// a value stored one float at a time and read back as wider words stalls the
// store forwarding, which costs more than the cubic itself.
template <class T> T EvaluateCache(const typename AnimationCurveTpl<T>::Cache& cache, float t)
{
    using V = CurveValue<T>;
    // The polynomial runs in time since the segment's start, not in a 0 to 1 fraction, so a hit
    // needs no division.
    const float x = t - cache.time;
    T result;
#pragma GCC unroll 4
    for (int i = 0; i < V::kComponents; ++i)
    {
        const float a = V::Get(cache.coeff[0], i);
        const float b = V::Get(cache.coeff[1], i);
        const float c = V::Get(cache.coeff[2], i);
        const float d = V::Get(cache.coeff[3], i);
        V::Get(result, i) = d + x * (c + x * (b + x * a));
    }
    return result;
}

// A constant segment: value from time on, up to timeEnd. The index (the next
// search's starting point) is kept.
template <class T>
void SetConstantCache(typename AnimationCurveTpl<T>::Cache& cache, float time, float timeEnd, const T& value)
{
    cache.time = time;
    cache.timeEnd = timeEnd;
    cache.coeff[0] = T();
    cache.coeff[1] = T();
    cache.coeff[2] = T();
    cache.coeff[3] = value;
}

// Modes other than repeat and ping-pong become clamp, and InternalToWrapMode then reports them as
// kCurveWrapClamp.
int WrapModeToInternal(int mode)
{
    if (mode == kCurveWrapRepeat)
        return kCurveInternalRepeat;
    if (mode == kCurveWrapPingPong)
        return kCurveInternalPingPong;
    return kCurveInternalClamp;
}

int InternalToWrapMode(int code)
{
    if (code == kCurveInternalRepeat)
        return kCurveWrapRepeat;
    if (code == kCurveInternalPingPong)
        return kCurveWrapPingPong;
    return kCurveWrapClamp;
}
} // namespace

// The inverted range contains no time, so the first evaluation misses.
template <class T> AnimationCurveTpl<T>::Cache::Cache() : index(0), time(kInfinity), timeEnd(-kInfinity), coeff() {}

// Moving the start is enough: no t is at or above kInfinity and still below timeEnd. The index
// returns to 0 because the keys it pointed at may be gone.
template <class T> void AnimationCurveTpl<T>::Cache::Invalidate()
{
    index = 0;
    time = kInfinity;
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl() : m_PreInfinity(kCurveInternalClamp), m_PostInfinity(kCurveInternalClamp)
{
}

template <class T> void AnimationCurveTpl<T>::InvalidateCache()
{
    m_Cache.Invalidate();
    m_ClampCache.Invalidate();
}

// Writes m_Cache on a miss, so two threads must not evaluate one curve at the same time.
template <class T> T AnimationCurveTpl<T>::Evaluate(float t)
{
    // The range is half-open: a t on the right key belongs to the next segment.
    if (t >= m_Cache.time && t < m_Cache.timeEnd)
        return EvaluateCache<T>(m_Cache, t);

    const int count = GetKeyCount();
    if (count == 0)
        return T();
    // With one key the range is zero, and the repeat arithmetic below would divide by it.
    if (count == 1)
        return m_Curve[0].value;

    const float first = m_Curve[0].time;
    const float last = m_Curve[count - 1].time;
    int code;
    // A t exactly on the last key already counts as past the end, so under repeat it gives the
    // first key's value.
    if (t >= last)
        code = m_PostInfinity;
    else if (t < first)
        code = m_PreInfinity;
    else
    {
        const auto [lhs, rhs] = FindIndexForSampling(m_Cache, t);
        CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
        return EvaluateCache<T>(m_Cache, t);
    }

    if (code == kCurveInternalClamp)
    {
        // Past the last key one constant segment serves all later times. Before the first key the
        // segment starts kClampBeforeCacheSpan below t itself, so it contains t however early that
        // is: with the first key at 0, t = -5000 caches -6000 to 0.
        if (t >= last)
            SetConstantCache<T>(m_Cache, last, kInfinity, m_Curve[count - 1].value);
        else
            SetConstantCache<T>(m_Cache, t - kClampBeforeCacheSpan, first, m_Curve[0].value);
        return EvaluateCache<T>(m_Cache, t);
    }
    if (code == kCurveInternalRepeat)
    {
        // The cached segment is the wrapped one moved back around t.
        const float range = last - first;
        // floor also wraps times before the first key upwards. With keys at 1 and 3, t = 8 gives 8
        // - 2 * 3 = 2, and the offset of 6 makes the segment from 1 to 3 serve 7 to 9.
        const float wrapped = t - range * std::floor((t - first) / range);
        const auto [lhs, rhs] = FindIndexForSampling(m_Cache, wrapped);
        CalculateCacheData(m_Cache, lhs, rhs, t - wrapped);
        return EvaluateCache<T>(m_Cache, t);
    }
    // Ping-pong plays every second pass backwards, which a segment merely shifted in time cannot
    // express, so it is computed afresh on each call.
    return EvaluateWithoutCache(t);
}

// Ignores the wrap modes and holds the end values outside the keys. Its separate cache keeps it
// from picking up a wrapped segment stored by Evaluate.
template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float t)
{
    if (t >= m_ClampCache.time && t < m_ClampCache.timeEnd)
        return EvaluateCache<T>(m_ClampCache, t);
    return EvaluateWithClampCache(t);
}

template <class T> T AnimationCurveTpl<T>::EvaluateWithClampCache(float t)
{
    const int count = GetKeyCount();
    if (count == 0)
        return T();

    const float first = m_Curve[0].time;
    const float last = m_Curve[count - 1].time;
    if (t > last)
        SetConstantCache<T>(m_ClampCache, last, kInfinity, m_Curve[count - 1].value);
    else if (t < first)
        SetConstantCache<T>(m_ClampCache, t - kClampBeforeCacheSpan, first, m_Curve[0].value);
    else
    {
        // A t on the last key gets that key as both ends. The cached range is then empty, so the
        // value is right but the next call misses again. A single key is handled the same way.
        const auto [lhs, rhs] = FindIndexForSampling(m_ClampCache, t);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return EvaluateCache<T>(m_ClampCache, t);
}

// Leaves the caches untouched. Only the index of m_Cache is used, as the place where the search
// begins.
template <class T> T AnimationCurveTpl<T>::EvaluateWithoutCache(float t) const
{
    using V = CurveValue<T>;
    const int count = GetKeyCount();
    if (count == 0)
        return T();
    if (count == 1)
        return m_Curve[0].value;

    const float wrapped = WrapTime(t);
    const auto [lhsIndex, rhsIndex] = FindIndexForSampling(m_Cache, wrapped);
    const KeyframeType& lhs = m_Curve[lhsIndex];
    const KeyframeType& rhs = m_Curve[rhsIndex];

    const float dx = rhs.time - lhs.time;
    // dx is zero when both indices name the last key; s = 0 then gives that key's value.
    const float s = dx != 0.0f ? (wrapped - lhs.time) / dx : 0.0f;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and the two tangents. At s = 0.5 they are 0.5, 0.125, 0.5
    // and -0.125, so flat tangents give the midpoint of the values.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    T value{};
    for (int i = 0; i < V::kComponents; ++i)
    {
        // The weights expect tangents over a unit interval, hence the scaling by dx. The test also
        // avoids zero times an infinite slope, which is NaN.
        const float m1 = dx != 0.0f ? dx * V::Get(lhs.outSlope, i) : 0.0f;
        const float m2 = dx != 0.0f ? dx * V::Get(rhs.inSlope, i) : 0.0f;
        V::Get(value, i) = h00 * V::Get(lhs.value, i) + h10 * m1 + h01 * V::Get(rhs.value, i) + h11 * m2;
    }
    // Infinite slopes have spoilt the stepped components by now, so this must come last to put the
    // left value back.
    HandleSteppedCurve(lhs, rhs, value);
    return value;
}

// Needs at least one key. Unlike Evaluate, it returns a t on the last key unchanged.
template <class T> float AnimationCurveTpl<T>::WrapTime(float t) const
{
    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    int code;
    float bound;
    if (t < begin)
    {
        code = m_PreInfinity;
        bound = begin;
    }
    else if (t > end)
    {
        code = m_PostInfinity;
        bound = end;
    }
    else
        return t;

    if (code == kCurveInternalClamp)
        return bound;
    const float x = t - begin;
    const float range = end - begin;
    // With keys at 1 and 3, t = 0 gives x = -1 and a floor of -1, so the result is 1 - 1 + 2 = 2.
    if (code == kCurveInternalRepeat)
        return begin + x - range * std::floor(x / range);
    // A triangle wave over twice the range. With keys at 1 and 3, t = 4 gives x = 3 and 1 + 2 - |3
    // - 0 - 2| = 2, the mirror image of 4 about the last key.
    return begin + range - std::fabs(x - 2.0f * range * std::floor(x / (2.0f * range)) - range);
}

// Returns the last key at or before t and the one after it. Times usually move little between
// calls, so the segments next to the cached one are tried first.
template <class T> std::pair<int, int> AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t) const
{
    const int count = GetKeyCount();
    const int cached = cache.index;
    // The index is only a hint and is checked against the present key count before use.
    if (cached >= 0 && cached < count)
    {
        if (t > m_Curve[cached].time)
        {
            // Tries the cached segment and the two after it. The keys are sorted, so the first
            // later key found closes the right segment.
            for (int k = 0; k < kNearbyKeySearch; ++k)
            {
                const int next = cached + k + 1;
                if (next < count && t < m_Curve[next].time)
                    return {cached + k, next};
            }
        }
        else
        {
            // Begins with the cached key itself, since t may be equal to its time.
            for (int k = 0; k < kNearbyKeySearch; ++k)
            {
                const int index = cached - k;
                if (index >= 0 && t >= m_Curve[index].time)
                    return {index, std::min(index + 1, count - 1)};
            }
        }
    }

    // The first key later than t. Rounding in the wrap arithmetic can put t a
    // hair before the first key; such a t samples the first segment.
    const auto upper = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                        [](float time, const KeyframeType& key) { return time < key.time; });
    const int after = std::max(static_cast<int>(upper - m_Curve.begin()), 1);
    // At or past the last key both indices name it, so no index runs off the end.
    return {after - 1, std::min(after, count - 1)};
}

// Rewrites the Hermite segment as a polynomial in time since the left key. timeOffset moves only
// the cached range, so a wrapped segment keeps its shape.
template <class T> void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    using V = CurveValue<T>;
    const KeyframeType& left = m_Curve[lhs];
    const KeyframeType& right = m_Curve[rhs];
    cache.index = lhs;
    cache.time = left.time + timeOffset;
    cache.timeEnd = right.time + timeOffset;

    // The minimum only guards the divisions; the cached range above keeps the keys' real times.
    const float dx = std::max(right.time - left.time, kMinSegmentLength);
    const float dx2 = dx * dx;
    const float dx3 = dx2 * dx;
    bool anyStepped = false;
    for (int i = 0; i < V::kComponents; ++i)
    {
        const float dy = V::Get(right.value, i) - V::Get(left.value, i);
        const float m1 = V::Get(left.outSlope, i) * dx;
        const float m2 = V::Get(right.inSlope, i) * dx;
        // With values 0 and 4 two time units apart and flat slopes, the cubic term is -8 / 8 = -1
        // and the square term 12 / 4 = 3. One unit in, that gives 3 - 1 = 2, half way.
        V::Get(cache.coeff[0], i) = (m1 + m2 - 2.0f * dy) / dx3;
        V::Get(cache.coeff[1], i) = (3.0f * dy - 2.0f * m1 - m2) / dx2;
        V::Get(cache.coeff[2], i) = V::Get(left.outSlope, i);
        V::Get(cache.coeff[3], i) = V::Get(left.value, i);
        // An infinite slope has put infinities or NaN into the terms above. Clearing them leaves
        // the left value alone.
        if (IsStepped(left, right, i))
        {
            anyStepped = true;
            V::Get(cache.coeff[0], i) = 0.0f;
            V::Get(cache.coeff[1], i) = 0.0f;
            V::Get(cache.coeff[2], i) = 0.0f;
        }
    }
    if (V::kStepWhole && anyStepped)
    {
        cache.coeff[0] = T();
        cache.coeff[1] = T();
        cache.coeff[2] = T();
        cache.coeff[3] = left.value;
    }
}

// Keeps the keys sorted, as the binary searches require. A key at an existing time is refused with
// -1 and the old one stays; otherwise the result is the new key's index.
template <class T> int AnimationCurveTpl<T>::AddKey(const KeyframeType& key)
{
    InvalidateCache();
    const auto position = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                           [](const KeyframeType& k, float time) { return k.time < time; });
    if (position != m_Curve.end() && position->time == key.time)
        return -1;
    const auto inserted = m_Curve.insert(position, key);
    return static_cast<int>(inserted - m_Curve.begin());
}

// Removes the keys from first up to but not including last, after clamping both. Of five keys, -2
// and 2 remove keys 0 and 1; a reversed range removes nothing.
template <class T> void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    const int count = GetKeyCount();
    first = std::clamp(first, 0, count);
    last = std::clamp(last, 0, count);
    if (first < last)
        m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    // The inverted range lets a caller merge ranges by minimum and maximum without an empty curve
    // having any effect.
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <class T> int AnimationCurveTpl<T>::FindIndex(float t) const
{
    const int count = GetKeyCount();
    // The end keys' own times count as outside here.
    if (count == 0 || t <= m_Curve.front().time || t >= m_Curve.back().time)
        return -1;
    return FindIndex(-1, t);
}

// The result is at most count - 2, so the key after it always exists; that is why fewer than two
// keys give -1.
template <class T> int AnimationCurveTpl<T>::FindIndex(int hint, float t) const
{
    const int count = GetKeyCount();
    if (count < 2)
        return -1;

    // A hint is used only when three neighbours exist on the side of t; otherwise the binary
    // search decides.
    if (hint >= 0 && hint < count)
    {
        if (t > m_Curve[hint].time)
        {
            if (hint + kNearbyKeySearch < count)
                for (int j = 0; j < kNearbyKeySearch; ++j)
                    if (t < m_Curve[hint + j + 1].time)
                        return hint + j;
        }
        else if (hint - kNearbyKeySearch >= 0)
        {
            for (int i = 0; i < kNearbyKeySearch; ++i)
                if (t > m_Curve[hint - i - 1].time)
                    return hint - i - 1;
        }
    }

    // The last key whose time is below t.
    const auto notBelow = std::lower_bound(m_Curve.begin(), m_Curve.end(), t,
                                           [](const KeyframeType& k, float time) { return k.time < time; });
    const int below = static_cast<int>(notBelow - m_Curve.begin()) - 1;
    // A t at or before the first key gives -1 here and is raised to the first segment; one past
    // the last key is lowered to the last segment.
    return std::clamp(below, 0, count - 2);
}

template <class T> void AnimationCurveTpl<T>::SetPreInfinity(int mode)
{
    m_PreInfinity = WrapModeToInternal(mode);
    // The cache may hold a constant or shifted segment made under the old mode.
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::SetPostInfinity(int mode)
{
    m_PostInfinity = WrapModeToInternal(mode);
    InvalidateCache();
}

template <class T> int AnimationCurveTpl<T>::GetPreInfinity() const
{
    return InternalToWrapMode(m_PreInfinity);
}

template <class T> int AnimationCurveTpl<T>::GetPostInfinity() const
{
    return InternalToWrapMode(m_PostInfinity);
}

// The member bodies are in this source file, so a curve of another value type needs its own
// CurveValue and its own instantiation here.
template class AnimationCurveTpl<float>;

// The vector and quaternion curves name their members one by one: some
// compilers also instantiate the float-only members with a whole-class
// instantiation, although their constraints are not met. The inline members
// are named too: the extern declarations in the header leave them to this
// file, and unoptimized code calls them instead of inlining them.
#define INSTANTIATE_CURVE_MEMBERS(T)                                                                                    \
    template AnimationCurveTpl<T>::AnimationCurveTpl();                                                                \
    template AnimationCurveTpl<T>::Cache::Cache();                                                                     \
    template void AnimationCurveTpl<T>::Cache::Invalidate();                                                           \
    template void AnimationCurveTpl<T>::InvalidateCache();                                                             \
    template T AnimationCurveTpl<T>::Evaluate(float);                                                                  \
    template T AnimationCurveTpl<T>::EvaluateWithoutCache(float) const;                                                \
    template void AnimationCurveTpl<T>::RemoveKeys(int, int);                                                          \
    template T AnimationCurveTpl<T>::EvaluateClamp(float);                                                             \
    template T AnimationCurveTpl<T>::EvaluateWithClampCache(float);                                                    \
    template float AnimationCurveTpl<T>::WrapTime(float) const;                                                        \
    template std::pair<int, int> AnimationCurveTpl<T>::FindIndexForSampling(const Cache&, float) const;                \
    template void AnimationCurveTpl<T>::CalculateCacheData(Cache&, int, int, float) const;                             \
    template int AnimationCurveTpl<T>::AddKey(const KeyframeType&);                                                    \
    template std::pair<float, float> AnimationCurveTpl<T>::GetRange() const;                                           \
    template int AnimationCurveTpl<T>::FindIndex(float) const;                                                         \
    template int AnimationCurveTpl<T>::FindIndex(int, float) const;                                                    \
    template void AnimationCurveTpl<T>::SetPreInfinity(int);                                                           \
    template void AnimationCurveTpl<T>::SetPostInfinity(int);                                                          \
    template int AnimationCurveTpl<T>::GetPreInfinity() const;                                                         \
    template int AnimationCurveTpl<T>::GetPostInfinity() const;                                                        \
    template int AnimationCurveTpl<T>::GetKeyCount() const;                                                            \
    template const AnimationCurveTpl<T>::KeyframeType& AnimationCurveTpl<T>::GetKey(int) const;                        \
    template const AnimationCurveTpl<T>::KeyframeContainer& AnimationCurveTpl<T>::GetKeys() const;                     \
    template AnimationCurveTpl<T>::KeyframeContainer& AnimationCurveTpl<T>::GetKeys();
INSTANTIATE_CURVE_MEMBERS(Vector3f)
INSTANTIATE_CURVE_MEMBERS(Quaternionf)
#undef INSTANTIATE_CURVE_MEMBERS

void ScaleCurveTime(AnimationCurve& curve, float factor)
{
    // Slopes are value per time, so they shrink as time stretches: factor 2 moves a key from 3 to
    // 6 and turns slope 4 into 2. Infinite slopes stay infinite, so steps survive. The factor must
    // be above zero, since a negative one would reverse the key order.
    for (Keyframe& key : curve.GetKeys())
    {
        key.time *= factor;
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    // Writing through GetKeys does not touch the caches, so they are dropped by hand.
    curve.InvalidateCache();
}

namespace
{
// Applies the same step rule as CalculateCacheData, so cached and uncached evaluation agree on
// held segments.
template <class T> void ApplySteppedValue(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value)
{
    using V = CurveValue<T>;
    bool anyStepped = false;
    for (int i = 0; i < V::kComponents; ++i)
    {
        if (!IsStepped(lhs, rhs, i))
            continue;
        anyStepped = true;
        V::Get(value, i) = V::Get(lhs.value, i);
    }
    if (V::kStepWhole && anyStepped)
        value = lhs.value;
}

// Marks stepped components with kInfinity, the value IsStepped looks for. There is no whole-value
// rule here: even for a quaternion the other components keep the tangent passed in.
template <class T> void ApplySteppedTangent(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& tangent)
{
    using V = CurveValue<T>;
    for (int i = 0; i < V::kComponents; ++i)
        if (IsStepped(lhs, rhs, i))
            V::Get(tangent, i) = kInfinity;
}
} // namespace

// The templates above have internal linkage; these overloads are what other sources can call.
void HandleSteppedCurve(const Keyframe& lhs, const Keyframe& rhs, float& value)
{
    ApplySteppedValue(lhs, rhs, value);
}

void HandleSteppedCurve(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value)
{
    ApplySteppedValue(lhs, rhs, value);
}

void HandleSteppedCurve(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value)
{
    ApplySteppedValue(lhs, rhs, value);
}

void HandleSteppedTangent(const Keyframe& lhs, const Keyframe& rhs, float& tangent)
{
    ApplySteppedTangent(lhs, rhs, tangent);
}

void HandleSteppedTangent(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& tangent)
{
    ApplySteppedTangent(lhs, rhs, tangent);
}

void HandleSteppedTangent(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                          Quaternionf& tangent)
{
    ApplySteppedTangent(lhs, rhs, tangent);
}
