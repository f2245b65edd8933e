#pragma once

#include "Runtime/foundation/curves/Keyframe.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <concepts>
#include <utility>
#include <vector>

// Wrap mode numbers of the curve interface: how time is treated before the
// first and after the last key.
enum CurveWrapMode : int
{
    kCurveWrapRepeat = 2,
    kCurveWrapPingPong = 4,
    kCurveWrapClamp = 8,
};

// The codes the curve stores for its wrap modes (its serialized form holds
// these, not the interface numbers).
enum CurveInternalWrapCode : int
{
    kCurveInternalPingPong = 0,
    kCurveInternalRepeat = 1,
    kCurveInternalClamp = 2,
};

// A cubic Hermite spline through keys sorted by time, for float, Vector3f and
// Quaternionf values (quaternion curves are evaluated per component and not
// normalised). Two one-segment caches make successive evaluations at nearby
// times cheap: one for Evaluate, one for EvaluateClamp. Evaluating writes the
// caches, so one curve must not be evaluated by two threads at a time.
//
// The field order is the stored order of the curve: caches, keys, pre-infinity
// code, post-infinity code.
template <class T> class AnimationCurveTpl
{
public:
    using KeyframeType = KeyframeTpl<T>;
    using KeyframeContainer = std::vector<KeyframeType>;

    // A segment in polynomial form: inside [time, timeEnd) the value is
    // d + x * (c + x * (b + x * a)) with x = t - time, per component.
    struct Cache
    {
        int index;     // left key of the cached segment; the next search starts here
        float time;    // +infinity marks the cache invalid
        float timeEnd; // exclusive
        T coeff[4];    // a, b, c, d

        Cache();
        void Invalidate();
    };

    AnimationCurveTpl();

    // The value at t with the wrap modes applied outside the keys. No keys
    // give 0, one key its value everywhere.
    T Evaluate(float t);
    // The value at t, held constant at the first and last key outside them.
    // No keys give the zero value, one key its value everywhere.
    T EvaluateClamp(float t);
    // Evaluate without reading or writing a cache.
    T EvaluateWithoutCache(float t) const;

    // Inserts in time order and returns the new key's index, or -1 when a key
    // with exactly that time exists. The caches are invalidated either way.
    int AddKey(const KeyframeType& key);
    // Erases the keys [first, last); a range outside the keys is cut to them.
    void RemoveKeys(int first, int last);

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const KeyframeType& GetKey(int index) const { return m_Curve[index]; }
    const KeyframeContainer& GetKeys() const { return m_Curve; }
    // Whoever changes the keys through this keeps them sorted by time and
    // calls InvalidateCache afterwards.
    KeyframeContainer& GetKeys() { return m_Curve; }

    // (first key time, last key time); (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;

    // The segment containing t: -1 without keys or when t is at or outside
    // the first or last key time; otherwise the last key whose time is below
    // t, clamped to [0, key count - 2].
    int FindIndex(float t) const;
    // The segment containing t, looking first within three keys of hint (-1
    // for none), then by binary search; clamped to [0, key count - 2]. -1
    // with fewer than two keys.
    int FindIndex(int hint, float t) const;

    // Wrap mode numbers: 2 repeat, 4 ping-pong, anything else clamp.
    void SetPreInfinity(int mode);
    void SetPostInfinity(int mode);
    int GetPreInfinity() const;
    int GetPostInfinity() const;

    void InvalidateCache();

    // The segment (lhs, rhs) to sample at t, searching near the cache's index
    // first. Meant for times inside the key range; a time just outside it
    // (from rounding in the wrap arithmetic) gives the nearest end segment.
    std::pair<int, int> FindIndexForSampling(const Cache& cache, float t) const;
    // Fills cache with the segment lhs..rhs shifted by timeOffset.
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;
    // t brought into the key range by the wrap codes. Needs at least one key.
    float WrapTime(float t) const;

private:
    T EvaluateWithClampCache(float t);

    Cache m_Cache;
    Cache m_ClampCache;
    KeyframeContainer m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

// Multiplies every key time by factor and divides both slopes by it.
void ScaleCurveTime(AnimationCurve& curve, float factor);

// Stepped segments (the left key's out-slope or the right key's in-slope is
// +infinity): the value becomes the left key's value, an interpolated tangent
// becomes +infinity. Per component for Vector3f; for Quaternionf the value is
// replaced as a whole when any component is stepped, the tangent per component.
void HandleSteppedCurve(const Keyframe& lhs, const Keyframe& rhs, float& value);
void HandleSteppedCurve(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value);
void HandleSteppedCurve(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value);
void HandleSteppedTangent(const Keyframe& lhs, const Keyframe& rhs, float& tangent);
void HandleSteppedTangent(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& tangent);
void HandleSteppedTangent(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                          Quaternionf& tangent);
