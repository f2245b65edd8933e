#pragma once

#include "Runtime/Animation/motive/ValueArray.h"

#include <cstdint>

// The arithmetic of animated values that are not muscles: mixing the values
// of several clips, layering, making values relative and loop correction.
// Every operation works kind by kind (positions, quaternions, scales, floats,
// ints; bools are never touched) on the entries whose mask entry is set, and
// writes nothing else. All arrays of one call belong to one ValueArrayConstant.
// Nothing is allocated.
namespace motive
{
// The weighted mix of count inputs into output. Positions and floats are
// weighted sums; quaternions are summed on the running sum's hemisphere and
// normalised; scales are the weighted geometric mean with the sign of the
// last input; ints take the input of greatest weight (the earlier on ties).
// With a default array and a weight sum W below 1, the default takes part
// with weight 1 - W (not for ints).
void ValueArrayBlend(const ValueArray* defaultValues, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask& mask);

// Mixes one layer into the values accumulated from the layers below, for the
// entries of the layer's mask: against the defaults where firstWrite is still
// set (no layer below wrote the entry), else against what was accumulated;
// firstWrite entries are cleared as they are written.
void ValueArrayLayerBlend(const ValueArray& defaultValues, const ValueArray& layer, const ValueArrayMask& layerMask,
                          float weight, bool additive, ValueArray& accumulated, ValueArrayMask& firstWrite);

// values := values relative to reference: v - ref, conj(ref) v, v / ref.
void ValueArraySub(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);

// values := values corrected by t times the start-stop difference, t the
// clip's normalised time within its cycle.
void ValueArrayLoop(const ValueArray& start, const ValueArray& stop, ValueArray& values, float t,
                    const ValueArrayMask& mask);
} // namespace motive
