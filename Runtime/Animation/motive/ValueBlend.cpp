/*
 * Each operation runs one loop per kind of value over the entries its mask selects, and hands the
 * arithmetic of a single entry to the small helpers at the top. ValueArrayBlend mixes clips by
 * weight, and ValueArrayLayerBlend stacks the results layer by layer, with firstWrite carrying
 * from call to call which entries still count as unwritten. ValueArraySub and ValueArrayLoop
 * rewrite their values in place and leave ints alone. ValueArraySub yields the relative form that
 * the additive branches of the Layer helpers put back onto a base.
 */
#include "Runtime/Animation/motive/ValueBlend.h"

#include <algorithm>

namespace motive
{
namespace
{
// Loops stop at the shorter of the two arrays, so neither the values nor the mask is read past its
// end. An empty mask array gives 0 and the kind is skipped.
uint32_t MaskedCount(uint32_t count, const OffsetArray<bool>& mask)
{
    return std::min(count, mask.count);
}

// q and -q are the same rotation, but added with opposite signs they would cancel. The term is
// therefore flipped when it points away from the sum. The first term meets a zero sum, whose dot
// product is 0, so it goes in unflipped and sets the hemisphere for the rest.
float4 AddOnHemisphere(const float4& sum, const float4& q, float w)
{
    return Dot(sum, q) < 0.0f ? sum - q * w : sum + q * w;
}

// defaults may be null: it is read only when defaultWeight is above 0, which ValueArrayBlend
// allows only with a default array. The other two Blend helpers rely on the same rule.
float4 BlendPositions(const ValueArray* defaults, const ValueArray* const* inputs, const float* weights, uint32_t n,
                      float defaultWeight, uint32_t i)
{
    float4 sum{};
    for (uint32_t k = 0; k < n; ++k)
        sum = sum + inputs[k]->m_PositionValues[i] * weights[k];
    if (defaultWeight > 0.0f)
        sum = sum + defaults->m_PositionValues[i] * defaultWeight;
    return sum;
}

float4 BlendQuaternions(const ValueArray* defaults, const ValueArray* const* inputs, const float* weights, uint32_t n,
                        float defaultWeight, uint32_t i)
{
    float4 sum{};
    for (uint32_t k = 0; k < n; ++k)
        sum = AddOnHemisphere(sum, inputs[k]->m_QuaternionValues[i], weights[k]);
    if (defaultWeight > 0.0f)
        sum = AddOnHemisphere(sum, defaults->m_QuaternionValues[i], defaultWeight);
    // All weights zero leave no direction: the sum normalises to the identity.
    return QuatNormalize(sum);
}

// One factor of a weighted geometric mean: magnitudes multiply, and the sign is taken afresh from
// s, so the last step decides it. Scales 2 and 8 at weight 0.5 each go 1, 1.414, 4, where a plain
// average would give 5.
float4 BlendScaleStep(const float4& m, const float4& s, float w)
{
    return SignOf(s) * Abs(m) * PowAbs(s, w);
}

float4 BlendScales(const ValueArray* defaults, const ValueArray* const* inputs, const float* weights, uint32_t n,
                   float defaultWeight, uint32_t i)
{
    // The steps multiply, so the start is 1 in every lane; a start of 0 would hold the result at
    // 0.
    float4 m{1.0f, 1.0f, 1.0f, 1.0f};
    for (uint32_t k = 0; k < n; ++k)
        m = BlendScaleStep(m, inputs[k]->m_ScaleValues[i], weights[k]);
    if (defaultWeight > 0.0f)
        m = BlendScaleStep(m, defaults->m_ScaleValues[i], defaultWeight);
    return m;
}

// The quaternion v' of the layer, on the hemisphere of the base.
float4 OnHemisphereOf(const float4& base, const float4& v)
{
    return Dot(base, v) < 0.0f ? -v : v;
}

// Base 2 and layer value 10 at weight 0.25 give 4 when overriding and 4.5 when additive. From
// weight 1 up an override returns v itself, with no rounding and no overshoot past it.
float4 LayerPosition(const float4& base, const float4& v, float w, bool additive)
{
    if (additive)
        return base + v * w;
    if (w >= 1.0f)
        return v;
    return base + (v - base) * w;
}

float4 LayerQuaternion(const float4& base, const float4& v, float w, bool additive)
{
    // The weighted rotation is multiplied on the right because ValueArraySub stores conj(ref) v:
    // ref times that gives v back. With the factors swapped the offset would be applied in the
    // wrong frame.
    if (additive)
        return QuatMul(base, QuatWeight(v, w));
    if (w >= 1.0f)
        return v;
    // A linear step towards v leaves unit length, hence the normalisation. Flipping v onto the
    // base's hemisphere first makes the step take the shorter way round.
    return QuatNormalize(base + (OnHemisphereOf(base, v) - base) * w);
}

// Scales combine by powers: base 2 with an additive 4 at weight 0.5 gives 2 * 2 = 4, and an
// override of base 1 by 4 at 0.5 gives 2.
float4 LayerScale(const float4& base, const float4& v, float w, bool additive)
{
    if (additive)
        return base * SignOf(v) * PowAbs(v, w);
    if (w >= 1.0f)
        return v;
    // Fractional powers work on magnitudes only, so the sign has to be picked whole from one side.
    // At exactly 0.5 it is still the base's.
    const float4 signOf = w > 0.5f ? v : base;
    return SignOf(signOf) * PowAbs(base, 1.0f - w) * PowAbs(v, w);
}

float LayerFloat(float base, float v, float w, bool additive)
{
    if (additive)
        return base + w * v;
    if (w >= 1.0f)
        return v;
    return w * v + (1.0f - w) * base;
}

// Visits the entries of one kind that the layer mask selects, with their base.
template <class T, class Mix>
void LayerKind(const OffsetArray<T>& defaults, const OffsetArray<T>& layer, const OffsetArray<bool>& layerMask,
               OffsetArray<T>& accumulated, OffsetArray<bool>& firstWrite, Mix mix)
{
    // The smallest of all five counts bounds the loop, so an array left empty switches the whole
    // kind off.
    const uint32_t count = std::min({layer.count, layerMask.count, accumulated.count, defaults.count, firstWrite.count});
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!layerMask[i])
            continue;
        // The flag must be read before it is cleared below. The first layer to reach an entry
        // mixes with the default, and the next one mixes with that result instead of starting
        // over.
        const T& base = firstWrite[i] ? defaults[i] : accumulated[i];
        accumulated[i] = mix(base, layer[i]);
        firstWrite[i] = false;
    }
}
} // namespace

// Inputs and defaults are indexed by the output's positions without a check of their own counts,
// so they must be at least as long as the masked part of the output.
void ValueArrayBlend(const ValueArray* defaultValues, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask& mask)
{
    float weightSum = 0.0f;
    uint32_t heaviest = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        weightSum += weights[k];
        // The strict comparison keeps the earlier input on equal weights: 0.4, 0.4, 0.2 leaves
        // heaviest at 0.
        if (weights[k] > weights[heaviest])
            heaviest = k;
    }
    // Weights 0.5 and 0.2 leave 0.3 for the defaults. A sum above 1 is not scaled back, and
    // without defaults a sum below 1 simply yields smaller positions and floats. With no inputs at
    // all the defaults get weight 1.
    const float defaultWeight = defaultValues != nullptr && weightSum < 1.0f ? 1.0f - weightSum : 0.0f;

    for (uint32_t i = 0; i < MaskedCount(output.m_PositionValues.count, mask.m_PositionValues); ++i)
        if (mask.m_PositionValues[i])
            output.m_PositionValues[i] = BlendPositions(defaultValues, inputs, weights, count, defaultWeight, i);
    for (uint32_t i = 0; i < MaskedCount(output.m_QuaternionValues.count, mask.m_QuaternionValues); ++i)
        if (mask.m_QuaternionValues[i])
            output.m_QuaternionValues[i] = BlendQuaternions(defaultValues, inputs, weights, count, defaultWeight, i);
    for (uint32_t i = 0; i < MaskedCount(output.m_ScaleValues.count, mask.m_ScaleValues); ++i)
        if (mask.m_ScaleValues[i])
            output.m_ScaleValues[i] = BlendScales(defaultValues, inputs, weights, count, defaultWeight, i);
    for (uint32_t i = 0; i < MaskedCount(output.m_FloatValues.count, mask.m_FloatValues); ++i)
    {
        if (!mask.m_FloatValues[i])
            continue;
        float sum = 0.0f;
        for (uint32_t k = 0; k < count; ++k)
            sum += weights[k] * inputs[k]->m_FloatValues[i];
        if (defaultWeight > 0.0f)
            sum += defaultWeight * defaultValues->m_FloatValues[i];
        output.m_FloatValues[i] = sum;
    }
    // heaviest is 0 even when there are no inputs, so the int loop would read inputs[0]. The ints
    // already in the output stay as they are.
    if (count == 0)
        return;
    for (uint32_t i = 0; i < MaskedCount(output.m_IntValues.count, mask.m_IntValues); ++i)
        if (mask.m_IntValues[i])
            output.m_IntValues[i] = inputs[heaviest]->m_IntValues[i];
}

// Call this once per layer from the bottom up, with the same accumulated and firstWrite; the order
// matters because each call builds on what the previous one left.
void ValueArrayLayerBlend(const ValueArray& defaultValues, const ValueArray& layer, const ValueArrayMask& layerMask,
                          float weight, bool additive, ValueArray& accumulated, ValueArrayMask& firstWrite)
{
    LayerKind(defaultValues.m_PositionValues, layer.m_PositionValues, layerMask.m_PositionValues,
              accumulated.m_PositionValues, firstWrite.m_PositionValues,
              [&](const float4& base, const float4& v) { return LayerPosition(base, v, weight, additive); });
    LayerKind(defaultValues.m_QuaternionValues, layer.m_QuaternionValues, layerMask.m_QuaternionValues,
              accumulated.m_QuaternionValues, firstWrite.m_QuaternionValues,
              [&](const float4& base, const float4& v) { return LayerQuaternion(base, v, weight, additive); });
    LayerKind(defaultValues.m_ScaleValues, layer.m_ScaleValues, layerMask.m_ScaleValues, accumulated.m_ScaleValues,
              firstWrite.m_ScaleValues,
              [&](const float4& base, const float4& v) { return LayerScale(base, v, weight, additive); });
    LayerKind(defaultValues.m_FloatValues, layer.m_FloatValues, layerMask.m_FloatValues, accumulated.m_FloatValues,
              firstWrite.m_FloatValues, [&](float base, float v) { return LayerFloat(base, v, weight, additive); });
    // Ints switch at half weight, in both modes.
    LayerKind(defaultValues.m_IntValues, layer.m_IntValues, layerMask.m_IntValues, accumulated.m_IntValues,
              firstWrite.m_IntValues, [&](int32_t base, int32_t v) { return weight > 0.5f ? v : base; });
}

void ValueArraySub(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    for (uint32_t i = 0; i < MaskedCount(values.m_PositionValues.count, mask.m_PositionValues); ++i)
        if (mask.m_PositionValues[i])
            values.m_PositionValues[i] = values.m_PositionValues[i] - reference.m_PositionValues[i];
    // conj(ref) v is the rotation that leads from the reference to the value; when both are equal
    // it is the identity, which adds nothing in a later additive layer.
    for (uint32_t i = 0; i < MaskedCount(values.m_QuaternionValues.count, mask.m_QuaternionValues); ++i)
        if (mask.m_QuaternionValues[i])
            values.m_QuaternionValues[i] =
                QuatNormalize(QuatMul(QuatConj(reference.m_QuaternionValues[i]), values.m_QuaternionValues[i]));
    // A zero reference lane gives the largest finite factor; the product is
    // kept finite too, so no relative scale is infinite.
    for (uint32_t i = 0; i < MaskedCount(values.m_ScaleValues.count, mask.m_ScaleValues); ++i)
        if (mask.m_ScaleValues[i])
            values.m_ScaleValues[i] =
                ClampToFinite(values.m_ScaleValues[i] * Reciprocal(reference.m_ScaleValues[i]));
    for (uint32_t i = 0; i < MaskedCount(values.m_FloatValues.count, mask.m_FloatValues); ++i)
        if (mask.m_FloatValues[i])
            values.m_FloatValues[i] -= reference.m_FloatValues[i];
}

// The correction grows with t, so that a value equal to stop lands on start at t = 1 and the cycle
// closes without a jump. With start 0, stop 10 and a value of 5 at t = 0.5, the result is 5 - 5 =
// 0.
void ValueArrayLoop(const ValueArray& start, const ValueArray& stop, ValueArray& values, float t,
                    const ValueArrayMask& mask)
{
    for (uint32_t i = 0; i < MaskedCount(values.m_PositionValues.count, mask.m_PositionValues); ++i)
        if (mask.m_PositionValues[i])
            values.m_PositionValues[i] =
                values.m_PositionValues[i] + (start.m_PositionValues[i] - stop.m_PositionValues[i]) * t;
    for (uint32_t i = 0; i < MaskedCount(values.m_QuaternionValues.count, mask.m_QuaternionValues); ++i)
    {
        if (!mask.m_QuaternionValues[i])
            continue;
        // The rotation from stop to start, in stop's frame, so it goes on the right of the value:
        // stop times the full difference is start.
        const float4 difference = QuatMul(QuatConj(stop.m_QuaternionValues[i]), start.m_QuaternionValues[i]);
        values.m_QuaternionValues[i] = QuatNormalize(QuatMul(values.m_QuaternionValues[i], QuatWeight(difference, t)));
    }
    for (uint32_t i = 0; i < MaskedCount(values.m_ScaleValues.count, mask.m_ScaleValues); ++i)
    {
        if (!mask.m_ScaleValues[i])
            continue;
        // For scales the difference is a ratio, and t becomes its exponent. Start 2 and stop 8
        // give 0.25; at t = 0.5 the factor is 0.5, so a value of 4 becomes 2.
        const float4 ratio = start.m_ScaleValues[i] * Reciprocal(stop.m_ScaleValues[i]);
        values.m_ScaleValues[i] = values.m_ScaleValues[i] * SignOf(ratio) * PowAbs(ratio, t);
    }
    for (uint32_t i = 0; i < MaskedCount(values.m_FloatValues.count, mask.m_FloatValues); ++i)
        if (mask.m_FloatValues[i])
            values.m_FloatValues[i] += t * (start.m_FloatValues[i] - stop.m_FloatValues[i]);
}
} // namespace motive
