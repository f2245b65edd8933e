#pragma once

#include "Runtime/foundation/curves/AnimationCurve.h"

// Editing operations on keyframed curves: keys with automatic tangents,
// moving and smoothing keys, continuity of rotation curves, cutting a time
// range out of a curve, looping keys, and vector or rotation curves built
// from one float curve per component.

// Inserts (time, value) with flat slopes, then smooths the new key and its
// neighbours. -1, with the curve unchanged, when a key already has that time.
int AddKeySmoothed(AnimationCurve& curve, float time, float value);

// Removes key index and inserts key in time order; the new index. A key that
// would land within 0.00001 of a remaining key keeps its old time.
int MoveKey(AnimationCurve& curve, int index, const Keyframe& key);

// Sets both slopes of key index from its neighbours: weight 1 takes only the
// slope from the key before, -1 only the slope to the key after. Curves of
// fewer than two keys are left alone.
void SmoothTangents(AnimationCurve& curve, int index, float weight);
// The same rule per component, for rotation curves.
void RecalculateQuaternionTangent(AnimationCurveQuat& curve, int index, float weight);

// Negates keys so that each lies on the hemisphere of the key before it (the
// first compared with the last, so a loop stays on one side), then
// recomputes every tangent.
void EnsureQuaternionContinuity(AnimationCurveQuat& curve);

// The key at time t on the segment a..b, with its value and slope from the
// segment's cubic. Outside the segment: the nearer end's value, flat.
Keyframe InterpolateKey(const Keyframe& a, const Keyframe& b, float t);
KeyframeTpl<Vector3f> InterpolateKey(const KeyframeTpl<Vector3f>& a, const KeyframeTpl<Vector3f>& b, float t);
KeyframeTpl<Quaternionf> InterpolateKey(const KeyframeTpl<Quaternionf>& a, const KeyframeTpl<Quaternionf>& b,
                                        float t);

// The keys between begin and end (clamped to the source's keys), shifted to
// start at 0 relative to begin, with interpolated keys at the cut ends.
// False, and the destination untouched, for fewer than two source keys or a
// range narrower than 0.001.
bool CutCurveRange(const AnimationCurve& source, AnimationCurve& destination, float begin, float end);
bool CutCurveRange(const AnimationCurveVec3& source, AnimationCurveVec3& destination, float begin, float end);
bool CutCurveRange(const AnimationCurveQuat& source, AnimationCurveQuat& destination, float begin, float end);

// Appends a key at time t repeating the first key, and smooths the first and
// last keys as if the curve wrapped around. Needs at least two keys.
void AddLoopKey(AnimationCurve& curve, float time);
void AddLoopKey(AnimationCurveVec3& curve, float time);
void AddLoopKey(AnimationCurveQuat& curve, float time);

// Writes float curve f into component (0..2 or 0..3) of a vector or rotation
// curve, adding keys at f's key times. Component 0 also takes f's wrap modes.
void SetVector3CurveComponent(const AnimationCurve& f, int component, AnimationCurveVec3& curve);
void SetQuaternionCurveComponent(const AnimationCurve& f, int component, AnimationCurveQuat& curve);
