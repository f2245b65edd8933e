#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

// One key of an animation curve: a time, a value and the slopes on both sides
// (value units per second). A slope of +infinity marks a step: the segment it
// belongs to holds the left key's value.
template <class T> struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() = default;
    // Both slopes 0.
    KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue), inSlope(), outSlope() {}
};

using Keyframe = KeyframeTpl<float>;

static_assert(sizeof(Keyframe) == 16, "a float keyframe is time, value, inSlope, outSlope");
static_assert(sizeof(KeyframeTpl<Vector3f>) == 40, "a Vector3f keyframe is 10 packed floats");
static_assert(sizeof(KeyframeTpl<Quaternionf>) == 52, "a Quaternionf keyframe is 13 packed floats");
