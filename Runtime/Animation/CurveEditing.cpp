/*
 * Edits keyframed curves of floats, vectors and rotations through one set of templates that work
 * component by component; the public functions at the end mostly pick the type. Slopes come either
 * from differences between neighbouring keys or from the cubic of the segment being split. Cutting
 * and component writing both insert keys through that cubic, so the shape between existing keys is
 * kept. Code that changes keys in place must invalidate the curve's cache afterwards.
 */
#include "Runtime/Animation/CurveEditing.h"

#include "Runtime/foundation/math/MathConstants.h"

#include <cmath>
#include <vector>

namespace
{
// Time spans at or below this count as no span: their slope is 0.
constexpr float kMinTimeSpan = 0.00001f;
// Keys closer than this are one key when a range is cut.
constexpr float kCutTolerance = 0.001f;
// Key times closer than this are one key when a component is written.
constexpr float kComponentTimeTolerance = 0.000002f;
// Segments shorter than this get a steep fixed slope instead of a division.
constexpr float kMinInterpolationSpan = 0.00000017453293f;
constexpr float kDegenerateSlope = 5729578.0f;

// Gives the templates indexed access to a value's parts, with a float as a single part that
// ignores the index. kStepWhole tells whether one stepped component makes the interpolated value
// hold in all components.
template <class T> struct Components;
template <> struct Components<float>
{
    static constexpr int kCount = 1;
    static constexpr bool kStepWhole = false;
    static float& At(float& v, int) { return v; }
    static float At(const float& v, int) { return v; }
};
template <> struct Components<Vector3f>
{
    static constexpr int kCount = 3;
    static constexpr bool kStepWhole = false;
    static float& At(Vector3f& v, int i) { return v[i]; }
    static float At(const Vector3f& v, int i) { return v[i]; }
};
template <> struct Components<Quaternionf>
{
    static constexpr int kCount = 4;
    static constexpr bool kStepWhole = true;
    static float& At(Quaternionf& v, int i) { return v[i]; }
    static float At(const Quaternionf& v, int i) { return v[i]; }
};

// Keys at nearly the same time would otherwise divide by almost zero and produce huge or infinite
// slopes.
float SlopeOver(float dv, float dt)
{
    return std::fabs(dt) > kMinTimeSpan ? dv / dt : 0.0f;
}

// Both slopes of key index of any curve, per component.
template <class T> void SmoothKey(AnimationCurveTpl<T>& curve, int index, float weight)
{
    using C = Components<T>;
    auto& keys = curve.GetKeys();
    const int count = int(keys.size());
    // Returns before touching a key, so a bad index or a lone key changes nothing.
    if (count < 2 || index < 0 || index >= count)
        return;
    KeyframeTpl<T>& key = keys[size_t(index)];
    T slope{};
    for (int c = 0; c < C::kCount; ++c)
    {
        float s;
        // An end key has a neighbour on one side only, so its slope is the plain difference to
        // that neighbour and the weight plays no part.
        if (index == 0)
        {
            const auto& next = keys[1];
            s = SlopeOver(C::At(next.value, c) - C::At(key.value, c), next.time - key.time);
        }
        else if (index == count - 1)
        {
            const auto& previous = keys[size_t(index - 1)];
            s = SlopeOver(C::At(key.value, c) - C::At(previous.value, c), key.time - previous.time);
        }
        else
        {
            const auto& previous = keys[size_t(index - 1)];
            const auto& next = keys[size_t(index + 1)];
            const float left = SlopeOver(C::At(key.value, c) - C::At(previous.value, c), key.time - previous.time);
            const float right = SlopeOver(C::At(next.value, c) - C::At(key.value, c), next.time - key.time);
            // Blends the two one-sided slopes. With left 2 and right 4, weight 0 gives 3, weight 1
            // gives 2 and weight -1 gives 4.
            s = (1.0f + weight) * 0.5f * left + (1.0f - weight) * 0.5f * right;
        }
        C::At(slope, c) = s;
    }
    key.inSlope = slope;
    key.outSlope = slope;
    // The keys were altered directly, so anything the curve has cached from them is out of date.
    curve.InvalidateCache();
}

// An infinite slope on either side of the segment marks the component as held at the first key's
// value until the next key.
template <class T> bool IsSteppedComponent(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, int c)
{
    using C = Components<T>;
    return C::At(a.outSlope, c) == kInfinity || C::At(b.inSlope, c) == kInfinity;
}

// Evaluates the cubic Hermite segment and its derivative, so the returned key can be inserted
// without bending the curve. For a at time 0 value 0, b at time 2 value 4 and flat slopes, t = 1
// gives s = 0.5, value 2 and slope 3.
template <class T> KeyframeTpl<T> InterpolateKeyOf(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float t)
{
    using C = Components<T>;
    const float span = b.time - a.time;
    const float s = (t - a.time) / span;
    KeyframeTpl<T> key;
    key.time = t;
    // The small margin lets rounding at the ends still use the cubic. A zero span makes s infinite
    // or not a number, which the last test catches before it reaches the polynomial.
    if (s < -kMinTimeSpan || s > 1.0f + kMinTimeSpan || !std::isfinite(s))
    {
        // Beyond the segment (or a segment of no length): the nearer end, flat.
        key.value = (s > 1.0f + kMinTimeSpan) ? b.value : a.value;
        key.inSlope = T{};
        key.outSlope = T{};
        return key;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    bool anyStepped = false;
    for (int c = 0; c < C::kCount; ++c)
    {
        const float av = C::At(a.value, c);
        const float bv = C::At(b.value, c);
        // Slopes are per unit of time while s runs from 0 to 1, so they are scaled by the span
        // here, and the derivative below is divided by it again.
        const float am = span * C::At(a.outSlope, c);
        const float bm = span * C::At(b.inSlope, c);
        float value = (2.0f * s3 - 3.0f * s2 + 1.0f) * av + (s3 - 2.0f * s2 + s) * am + (s3 - s2) * bm +
                      (-2.0f * s3 + 3.0f * s2) * bv;
        float slope = kDegenerateSlope;
        if (span > kMinInterpolationSpan)
            slope = ((6.0f * s2 - 6.0f * s) * av + (3.0f * s2 - 4.0f * s + 1.0f) * am + (3.0f * s2 - 2.0f * s) * bm +
                     (6.0f * s - 6.0f * s2) * bv) /
                    span;
        // Replaces the polynomial results, which infinite slopes have made useless. The infinite
        // slope given to the new key keeps both halves of the split segment stepped.
        if (IsSteppedComponent(a, b, c))
        {
            anyStepped = true;
            value = av;
            slope = kInfinity;
        }
        C::At(key.value, c) = value;
        C::At(key.inSlope, c) = slope;
        C::At(key.outSlope, c) = slope;
    }
    // Holding some components of a rotation while blending the others would mix two rotations, so
    // the whole value is taken from the first key.
    if (C::kStepWhole && anyStepped)
        key.value = a.value;
    return key;
}

// The key of the segment containing t, with any number of keys >= 2.
template <class T> KeyframeTpl<T> InterpolateCurveAt(const AnimationCurveTpl<T>& curve, float t)
{
    const int segment = curve.FindIndex(-1, t);
    return InterpolateKeyOf(curve.GetKey(segment), curve.GetKey(segment + 1), t);
}

// The key nearest to t; the earlier one on a tie.
template <class T> int NearestKey(const AnimationCurveTpl<T>& curve, float t)
{
    // Reads key 0 unconditionally, so the curve must not be empty. The strict comparison below is
    // what keeps the earlier key on a tie.
    int best = 0;
    float bestDistance = std::fabs(curve.GetKey(0).time - t);
    for (int i = 1; i < curve.GetKeyCount(); ++i)
    {
        const float distance = std::fabs(curve.GetKey(i).time - t);
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Collects an opening key, the source keys strictly between the cuts and a closing key. With keys
// at 0, 1, 2 and 3 and a range of 0.4 to 2.6, it interpolates at 0.4 and 2.6, keeps 1 and 2, and
// after the shift stores times 0, 0.6, 1.6 and 2.2.
template <class T>
bool CutRange(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float begin, float end)
{
    const int count = source.GetKeyCount();
    if (count < 2)
        return false;
    const float first = source.GetKey(0).time;
    const float last = source.GetKey(count - 1).time;
    const float b = std::fmin(std::fmax(begin, first), last);
    const float e = std::fmin(std::fmax(end, first), last);
    // Clamping comes first, so a range wholly beyond the keys shrinks to a point and is refused: 5
    // to 8 on keys ending at 3 becomes 3 to 3.
    if (!(std::fabs(b - e) >= kCutTolerance))
        return false;

    int i = NearestKey(source, b);
    int j = NearestKey(source, e);
    std::vector<KeyframeTpl<T>> keys;
    // A cut that falls on a key uses that key unchanged, keeping its own slopes. From here i is
    // the first key to copy after the opening one, so stepping past the used key avoids a
    // duplicate.
    if (std::fabs(b - source.GetKey(i).time) < kCutTolerance)
    {
        keys.push_back(source.GetKey(i));
        ++i;
    }
    else
    {
        keys.push_back(InterpolateCurveAt(source, b));
        // The nearest key may lie before the cut; it is then outside the range and must be
        // skipped.
        if (b > source.GetKey(i).time)
            ++i;
    }

    KeyframeTpl<T> closing;
    if (std::fabs(e - source.GetKey(j).time) < kCutTolerance)
    {
        closing = source.GetKey(j);
    }
    else
    {
        closing = InterpolateCurveAt(source, e);
        // Key j is excluded from the copy loop, so when the nearest key lies before the cut, j
        // moves on by one to let that key in.
        if (e > source.GetKey(j).time)
            ++j;
    }
    for (int k = i; k < j; ++k)
        keys.push_back(source.GetKey(k));
    keys.push_back(closing);

    // The shift uses the requested begin, not the clamped one, so a range starting before the
    // first key keeps its lead-in: begin -1 with a first key at 0 puts that key at 1.
    for (auto& key : keys)
        key.time -= begin;
    // The destination is first written here, after all reads of the source, so both may be the
    // same curve.
    destination.GetKeys().assign(keys.begin(), keys.end());
    destination.InvalidateCache();
    return true;
}

Quaternionf Negated(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, -q.w);
}

// The first and last keys' slopes as if the curve wrapped: the key before
// the first is the second to last one moved back by the curve's length, the
// key after the last is the second one moved forward.
template <class T> void SmoothLoopEnds(AnimationCurveTpl<T>& curve, bool onlyLast)
{
    using C = Components<T>;
    auto& keys = curve.GetKeys();
    const size_t n = keys.size();
    if (n < 2)
        return;
    const float weight = 0.0f;
    const KeyframeTpl<T>& before = keys[n - 2];
    const KeyframeTpl<T>& after = keys[1];
    // The wrapped neighbours are never built as keys. Only their values and the lengths of the
    // last and first segments are needed.
    const float leftSpan = keys[n - 1].time - before.time;
    const float rightSpan = after.time - keys[0].time;
    // Both ends use the same neighbours and spans, so equal end values get equal slopes and the
    // loop joins without a kink. Values 0, 2, 0 at times 0, 1, 2 give left -2 and right 2, hence
    // slope 0 at both ends.
    for (int which = onlyLast ? 1 : 0; which < 2; ++which)
    {
        KeyframeTpl<T>& key = keys[which == 0 ? 0 : n - 1];
        T slope{};
        for (int c = 0; c < C::kCount; ++c)
        {
            const float left = SlopeOver(C::At(key.value, c) - C::At(before.value, c), leftSpan);
            const float right = SlopeOver(C::At(after.value, c) - C::At(key.value, c), rightSpan);
            C::At(slope, c) = (1.0f + weight) * 0.5f * left + (1.0f - weight) * 0.5f * right;
        }
        key.inSlope = slope;
        key.outSlope = slope;
    }
    curve.InvalidateCache();
}

// The time should lie after the existing keys, because SmoothLoopEnds takes whichever key is last
// as the closing one.
template <class T> void AddLoopKeyOf(AnimationCurveTpl<T>& curve, float time)
{
    if (curve.GetKeyCount() < 2)
        return;
    // Copied by value, since adding a key may move the curve's storage.
    const KeyframeTpl<T> first = curve.GetKey(0);
    KeyframeTpl<T> loop;
    loop.time = time;
    loop.value = first.value;
    loop.inSlope = first.outSlope;
    loop.outSlope = first.outSlope;
    curve.AddKey(loop);
    SmoothLoopEnds(curve, false);
}

// Merges one float curve into a curve that may already hold other components, in three stages:
// fill an empty curve directly, otherwise add the key times it lacks, then write the component
// into every key. If x has keys at 0 and 2 and y at 0, 1 and 2, writing y adds a key at 1 with x
// taken from its own cubic.
template <class T>
void SetCurveComponent(const AnimationCurve& f, int component, AnimationCurveTpl<T>& curve)
{
    using C = Components<T>;
    if (component < 0 || component >= C::kCount)
        return;
    if (component == 0)
    {
        curve.SetPreInfinity(f.GetPreInfinity());
        curve.SetPostInfinity(f.GetPostInfinity());
    }
    auto& keys = curve.GetKeys();
    const int fCount = f.GetKeyCount();
    // With no keys to merge with, the float curve's keys are taken as they are and the other
    // components start at 0 with flat slopes.
    if (keys.empty())
    {
        for (int i = 0; i < fCount; ++i)
        {
            const Keyframe& source = f.GetKey(i);
            KeyframeTpl<T> key;
            key.time = source.time;
            key.value = T{};
            key.inSlope = T{};
            key.outSlope = T{};
            C::At(key.value, component) = source.value;
            C::At(key.inSlope, component) = source.inSlope;
            C::At(key.outSlope, component) = source.outSlope;
            keys.push_back(key);
        }
        curve.InvalidateCache();
        return;
    }

    for (int i = 0; i < fCount; ++i)
    {
        const float t = f.GetKey(i).time;
        // Interpolation needs two keys, so a lone key is repeated at the new time, which keeps the
        // other components constant.
        if (curve.GetKeyCount() == 1)
        {
            KeyframeTpl<T> copy = curve.GetKey(0);
            copy.time = t;
            curve.AddKey(copy);
            continue;
        }
        bool present = false;
        for (const auto& key : curve.GetKeys())
            present = present || std::fabs(key.time - t) <= kComponentTimeTolerance;
        // The inserted key carries the other components at this time; the component being written
        // is overwritten in the loop below.
        if (!present)
            curve.AddKey(InterpolateCurveAt(curve, t));
    }

    // Visits all keys, including those at times the float curve lacks, so no key keeps an old
    // value in this component. A single-key float curve gives its constant with flat slopes, and
    // an empty one gives 0.
    for (auto& key : curve.GetKeys())
    {
        float value = 0.0f;
        float in = 0.0f;
        float out = 0.0f;
        if (fCount == 1)
        {
            value = f.GetKey(0).value;
        }
        else if (fCount > 1)
        {
            const Keyframe* match = nullptr;
            for (const Keyframe& fk : f.GetKeys())
                if (match == nullptr && std::fabs(fk.time - key.time) <= kComponentTimeTolerance)
                    match = &fk;
            // A matching key is used directly so that its separate in and out slopes survive;
            // interpolation would return one slope for both.
            const Keyframe source = match != nullptr ? *match : InterpolateCurveAt(f, key.time);
            value = source.value;
            in = source.inSlope;
            out = source.outSlope;
        }
        C::At(key.value, component) = value;
        C::At(key.inSlope, component) = in;
        C::At(key.outSlope, component) = out;
    }
    curve.InvalidateCache();
}
} // namespace

int AddKeySmoothed(AnimationCurve& curve, float time, float value)
{
    const int index = curve.AddKey(Keyframe(time, value));
    if (index < 0)
        return -1;
    // The neighbours' slopes depended on the key that used to be next to them, so they are
    // recomputed too, replacing any slopes set by hand.
    if (index > 0)
        SmoothTangents(curve, index - 1, 0.0f);
    SmoothTangents(curve, index, 0.0f);
    if (index + 1 < curve.GetKeyCount())
        SmoothTangents(curve, index + 1, 0.0f);
    return index;
}

int MoveKey(AnimationCurve& curve, int index, const Keyframe& key)
{
    if (index < 0 || index >= curve.GetKeyCount())
        return -1;
    const float oldTime = curve.GetKey(index).time;
    // Removed before the collision test, so the key cannot collide with its own old position.
    curve.RemoveKeys(index, index + 1);

    Keyframe moved = key;
    const int count = curve.GetKeyCount();
    // Checks its own bounds, so callers may pass neighbours of the first or last key, or any index
    // on a curve left empty.
    const auto near = [&](int k) { return k >= 0 && k < count && std::fabs(curve.GetKey(k).time - key.time) < kMinTimeSpan; };
    // A key landing on another keeps its old time, so no key is ever lost to
    // a collision (the first and the last key count too).
    const int segment = curve.FindIndex(key.time);
    bool collides = near(0) || near(count - 1);
    if (segment >= 0)
        collides = collides || near(segment - 1) || near(segment) || near(segment + 1);
    // With keys at 0, 1 and 2, moving the middle one to 2.000001 would land on the last, so it
    // goes back to time 1 with its new value and slopes.
    if (collides)
        moved.time = oldTime;
    return curve.AddKey(moved);
}

void SmoothTangents(AnimationCurve& curve, int index, float weight)
{
    SmoothKey(curve, index, weight);
}

void RecalculateQuaternionTangent(AnimationCurveQuat& curve, int index, float weight)
{
    SmoothKey(curve, index, weight);
}

void EnsureQuaternionContinuity(AnimationCurveQuat& curve)
{
    auto& keys = curve.GetKeys();
    if (keys.size() < 2)
        return;
    // A quaternion and its negation are the same rotation, but interpolating between opposite
    // signs passes through the long way round. Each key is compared with its predecessor after any
    // flip, so the choice of sign carries along the curve.
    Quaternionf previous = keys.back().value;
    for (auto& key : keys)
    {
        if (Dot(previous, key.value) < 0.0f)
            key.value = Negated(key.value);
        previous = key.value;
    }
    // Runs after all the flips, because each slope reads the neighbouring values, and slopes made
    // for the old signs would no longer fit.
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        RecalculateQuaternionTangent(curve, i, 0.0f);
    curve.InvalidateCache();
}

Keyframe InterpolateKey(const Keyframe& a, const Keyframe& b, float t)
{
    return InterpolateKeyOf(a, b, t);
}

KeyframeTpl<Vector3f> InterpolateKey(const KeyframeTpl<Vector3f>& a, const KeyframeTpl<Vector3f>& b, float t)
{
    return InterpolateKeyOf(a, b, t);
}

KeyframeTpl<Quaternionf> InterpolateKey(const KeyframeTpl<Quaternionf>& a, const KeyframeTpl<Quaternionf>& b,
                                        float t)
{
    return InterpolateKeyOf(a, b, t);
}

bool CutCurveRange(const AnimationCurve& source, AnimationCurve& destination, float begin, float end)
{
    return CutRange(source, destination, begin, end);
}

bool CutCurveRange(const AnimationCurveVec3& source, AnimationCurveVec3& destination, float begin, float end)
{
    return CutRange(source, destination, begin, end);
}

bool CutCurveRange(const AnimationCurveQuat& source, AnimationCurveQuat& destination, float begin, float end)
{
    return CutRange(source, destination, begin, end);
}

void AddLoopKey(AnimationCurve& curve, float time)
{
    AddLoopKeyOf(curve, time);
}

void AddLoopKey(AnimationCurveVec3& curve, float time)
{
    AddLoopKeyOf(curve, time);
}

void AddLoopKey(AnimationCurveQuat& curve, float time)
{
    AddLoopKeyOf(curve, time);
    auto& keys = curve.GetKeys();
    const size_t n = keys.size();
    if (n < 2)
        return;
    // The loop key repeats the first key's value, which may have the opposite sign to the key
    // before it. Negating it keeps the rotation and shortens the last segment's path.
    if (Dot(keys[n - 2].value, keys[n - 1].value) < 0.0f)
        keys[n - 1].value = Negated(keys[n - 1].value);
    SmoothLoopEnds(curve, true);
}

void SetVector3CurveComponent(const AnimationCurve& f, int component, AnimationCurveVec3& curve)
{
    SetCurveComponent(f, component, curve);
}

void SetQuaternionCurveComponent(const AnimationCurve& f, int component, AnimationCurveQuat& curve)
{
    SetCurveComponent(f, component, curve);
}
