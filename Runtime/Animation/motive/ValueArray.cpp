/*
 * Creates, frees and copies sets of values that are stored by kind. A constant lists each value's
 * type and its index, and a value array holds one array per kind that those indices point into.
 * CountValueKinds tallies a constant to size the value arrays and masks made from it. Copies go
 * either kind by kind over whole arrays or value by value through two constants and an index map.
 * Creation answers null on failure, and each destroy call must get the allocator the record was
 * made with.
 */
#include "Runtime/Animation/motive/ValueArray.h"

#include "Runtime/Animation/motive/RecordAllocation.h"

#include <algorithm>

namespace motive
{
namespace
{
constexpr size_t kByteAlignment = 1;
constexpr size_t kWordAlignment = 4;
constexpr size_t kVectorAlignment = 16;

// Starting values for new entries; with the identity quaternion they make up a transform that
// changes nothing.
const float4 kZeroPosition{0.0f, 0.0f, 0.0f, 0.0f};
const float4 kUnitScale{1.0f, 1.0f, 1.0f, 1.0f};

// The mask slot of each value kind; the bool kind has entries in none.
OffsetArray<bool>* MaskSlot(ValueArrayMask& mask, int kind)
{
    switch (kind)
    {
    case kIntKind:
        return &mask.m_IntValues;
    case kFloatKind:
        return &mask.m_FloatValues;
    case kPositionKind:
        return &mask.m_PositionValues;
    case kQuaternionKind:
        return &mask.m_QuaternionValues;
    case kScaleKind:
        return &mask.m_ScaleValues;
    default:
        // Callers in this file loop from kIntKind and dereference the slot untested, so a new kind
        // in that range needs its own case above.
        return nullptr;
    }
}

// The cast only lets both overloads share one switch; the slot is handed back as const and nothing
// is written.
const OffsetArray<bool>* MaskSlot(const ValueArrayMask& mask, int kind)
{
    return MaskSlot(const_cast<ValueArrayMask&>(mask), kind);
}

// Applies combine to each pair of flags, kind by kind, and stores the answer in the destination.
// Starting at kIntKind leaves out the bool kind, which has no slot.
template <class Combine> void CombineMasks(ValueArrayMask& destination, const ValueArrayMask& source, Combine combine)
{
    for (int kind = kIntKind; kind < kValueKindCount; ++kind)
    {
        OffsetArray<bool>& to = *MaskSlot(destination, kind);
        const OffsetArray<bool>& from = *MaskSlot(source, kind);
        // Flags past the shorter array keep their value: with 5 in the destination and 3 in the
        // source, flags 3 and 4 are untouched, whatever the operation.
        const uint32_t count = std::min(to.count, from.count);
        for (uint32_t i = 0; i < count; ++i)
            to[i] = combine(to[i], from[i]);
    }
}

// Copies as many elements as both arrays have; further destination elements keep their values.
template <class T> void CopyPrefix(const OffsetArray<T>& source, OffsetArray<T>& destination)
{
    const uint32_t count = std::min(source.count, destination.count);
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = source[i];
}

template <class T>
void CopyMasked(const OffsetArray<T>& source, OffsetArray<T>& destination, const OffsetArray<bool>& mask)
{
    // The mask is a bound too: with 4 elements on both sides and 2 flags, only the first 2 can be
    // copied.
    const uint32_t count = std::min({source.count, destination.count, mask.count});
    for (uint32_t i = 0; i < count; ++i)
        if (mask[i])
            destination[i] = source[i];
}

// One value's element from the array of its kind to the same kind in another
// array; indices past either array are skipped.
template <class T> void CopyElement(const OffsetArray<T>& from, uint32_t fromIndex, OffsetArray<T>& to, uint32_t toIndex)
{
    if (fromIndex < from.count && toIndex < to.count)
        to[toIndex] = from[fromIndex];
}

void CopyValue(const ValueConstant& fromValue, const ValueArray& from, const ValueConstant& toValue, ValueArray& to)
{
    // The types themselves must match, not just their kinds. On a mismatch the destination value
    // stays as it was.
    if (fromValue.m_Type != toValue.m_Type)
        return;
    // m_Index counts within the array of the value's kind, not within the constant, so the kind
    // has to be found before the index means anything.
    switch (KindOfValueType(fromValue.m_Type))
    {
    case kBoolKind:
        CopyElement(from.m_BoolValues, fromValue.m_Index, to.m_BoolValues, toValue.m_Index);
        break;
    case kIntKind:
        CopyElement(from.m_IntValues, fromValue.m_Index, to.m_IntValues, toValue.m_Index);
        break;
    case kFloatKind:
        CopyElement(from.m_FloatValues, fromValue.m_Index, to.m_FloatValues, toValue.m_Index);
        break;
    case kPositionKind:
        CopyElement(from.m_PositionValues, fromValue.m_Index, to.m_PositionValues, toValue.m_Index);
        break;
    case kQuaternionKind:
        CopyElement(from.m_QuaternionValues, fromValue.m_Index, to.m_QuaternionValues, toValue.m_Index);
        break;
    case kScaleKind:
        CopyElement(from.m_ScaleValues, fromValue.m_Index, to.m_ScaleValues, toValue.m_Index);
        break;
    // A type without a kind has no storage, so nothing is copied.
    default:
        break;
    }
}
} // namespace

// Makes all values one type, so a value's index within its kind equals its position in the
// constant. On failure it answers false and leaves the record itself to the caller.
bool InitValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueConstant value;
    value.m_Type = type;
    if (!AllocateArray(constant.m_ValueArray, count, allocator, value, kWordAlignment))
        return false;
    // The fill gave every entry the same index, so they are numbered here: 0, 1, 2 and so on.
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
        constant.m_ValueArray[i].m_Index = i;
    return true;
}

ValueArrayConstant* CreateValueArrayConstantOfType(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewRecord<ValueArrayConstant>(allocator, kWordAlignment);
    // The caller gets either a complete constant or null, never a record without its array.
    if (constant != nullptr && !InitValueArrayConstant(*constant, type, count, allocator))
    {
        allocator.Deallocate(constant);
        return nullptr;
    }
    return constant;
}

// Reads count entries from types, in order, and numbers the values of each kind separately.
ValueArrayConstant* CreateValueArrayConstantFromTypes(const uint32_t* types, uint32_t count,
                                                      memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewRecord<ValueArrayConstant>(allocator, kWordAlignment);
    if (constant == nullptr)
        return nullptr;
    if (!AllocateArray(constant->m_ValueArray, count, allocator, ValueConstant{}, kWordAlignment))
    {
        allocator.Deallocate(constant);
        return nullptr;
    }
    uint32_t counters[kValueKindCount] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        ValueConstant& value = constant->m_ValueArray[i];
        value.m_Type = types[i];
        const ValueKind kind = KindOfValueType(types[i]);
        // The types float, int, float get the indices 0, 0, 1. A type without a kind takes no
        // number, just as CountValueKinds leaves it out, so the indices fit the arrays sized from
        // those counts.
        value.m_Index = kind != kNoValueKind ? counters[kind]++ : 0;
    }
    return constant;
}

// Copies the first count values of the source; a count beyond its length is cut down to it.
ValueArrayConstant* CreateValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                             memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewRecord<ValueArrayConstant>(allocator, kWordAlignment);
    if (constant == nullptr)
        return nullptr;
    count = std::min(count, source.m_ValueArray.count);
    if (!AllocateArray(constant->m_ValueArray, count, allocator, ValueConstant{}, kWordAlignment))
    {
        allocator.Deallocate(constant);
        return nullptr;
    }
    // Indices are copied, not renumbered. Where the source numbers each kind in order, a prefix
    // still fits its own counts: float, int, float, int cut to three keeps float 0, int 0 and
    // float 1, for two floats and one int.
    std::copy_n(source.m_ValueArray.begin(), count, constant->m_ValueArray.begin());
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The array is reached through the record, so it has to be freed first.
    FreeArray(constant->m_ValueArray, allocator);
    allocator.Deallocate(constant);
}

// Tallies by kind, skipping types that have none. The counts become array lengths, so a constant's
// indices must be below the count of their kind for its values to be copied.
ValueKindCounts CountValueKinds(const ValueArrayConstant& constant)
{
    ValueKindCounts result;
    for (const ValueConstant& value : constant.m_ValueArray)
    {
        const ValueKind kind = KindOfValueType(value.m_Type);
        if (kind != kNoValueKind)
            ++result.counts[kind];
    }
    return result;
}

// Makes one array per kind, sized by the constant and filled with neutral values: false, zero, the
// identity rotation and unit scale.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    const ValueKindCounts kinds = CountValueKinds(constant);
    ValueArray* values = NewRecord<ValueArray>(allocator, kWordAlignment);
    if (values == nullptr)
        return nullptr;
    // The chain stops at the first allocation that fails. DestroyValueArray then goes over all six
    // arrays, so FreeArray must accept those not made yet, and a new array has to be added in both
    // places.
    const bool made =
        AllocateArray(values->m_BoolValues, kinds.counts[kBoolKind], allocator, false, kByteAlignment) &&
        AllocateArray(values->m_IntValues, kinds.counts[kIntKind], allocator, int32_t(0), kWordAlignment) &&
        AllocateArray(values->m_FloatValues, kinds.counts[kFloatKind], allocator, 0.0f, kWordAlignment) &&
        AllocateArray(values->m_PositionValues, kinds.counts[kPositionKind], allocator, kZeroPosition,
                      kVectorAlignment) &&
        AllocateArray(values->m_QuaternionValues, kinds.counts[kQuaternionKind], allocator, kIdentityQuaternion,
                      kVectorAlignment) &&
        AllocateArray(values->m_ScaleValues, kinds.counts[kScaleKind], allocator, kUnitScale, kVectorAlignment);
    if (!made)
    {
        DestroyValueArray(values, allocator);
        return nullptr;
    }
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    FreeArray(values->m_BoolValues, allocator);
    FreeArray(values->m_IntValues, allocator);
    FreeArray(values->m_FloatValues, allocator);
    FreeArray(values->m_PositionValues, allocator);
    FreeArray(values->m_QuaternionValues, allocator);
    FreeArray(values->m_ScaleValues, allocator);
    allocator.Deallocate(values);
}

// Flags begin as false, so a new mask selects nothing until it is set, combined or inverted.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    const ValueKindCounts kinds = CountValueKinds(constant);
    ValueArrayMask* mask = NewRecord<ValueArrayMask>(allocator, kWordAlignment);
    if (mask == nullptr)
        return nullptr;
    for (int kind = kIntKind; kind < kValueKindCount; ++kind)
    {
        if (!AllocateArray(*MaskSlot(*mask, kind), kinds.counts[kind], allocator, false, kByteAlignment))
        {
            // Frees the kinds made so far together with the record; the slots after the failed one
            // are passed to FreeArray as well.
            DestroyValueArrayMask(mask, allocator);
            return nullptr;
        }
    }
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    for (int kind = kIntKind; kind < kValueKindCount; ++kind)
        FreeArray(*MaskSlot(*mask, kind), allocator);
    allocator.Deallocate(mask);
}

// Gives every flag the same value; true makes a masked copy take all values except the bools.
void SetValueMask(ValueArrayMask& mask, bool value)
{
    for (int kind = kIntKind; kind < kValueKindCount; ++kind)
        std::fill(MaskSlot(mask, kind)->begin(), MaskSlot(mask, kind)->end(), value);
}

void CopyValueMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    // The old flag is ignored, which makes this a plain copy over the length both masks share.
    CombineMasks(destination, source, [](bool, bool from) { return from; });
}

void OrValueMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CombineMasks(destination, source, [](bool to, bool from) { return to || from; });
}

// Destination flags past the source's length are not cleared, so masks of different layouts do not
// give a true intersection.
void AndValueMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CombineMasks(destination, source, [](bool to, bool from) { return to && from; });
}

void InvertValueMask(ValueArrayMask& mask)
{
    for (int kind = kIntKind; kind < kValueKindCount; ++kind)
        for (bool& entry : *MaskSlot(mask, kind))
            entry = !entry;
}

// Matches elements by their position within each kind and consults no constant. The result is
// meaningful only when both arrays number their values alike; otherwise gather or scatter through
// a map is needed.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    CopyPrefix(source.m_BoolValues, destination.m_BoolValues);
    CopyPrefix(source.m_IntValues, destination.m_IntValues);
    CopyPrefix(source.m_FloatValues, destination.m_FloatValues);
    CopyPrefix(source.m_PositionValues, destination.m_PositionValues);
    CopyPrefix(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopyPrefix(source.m_ScaleValues, destination.m_ScaleValues);
}

// Bool values have no flags, so the destination's bools are left alone whatever the mask holds.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMasked(source.m_IntValues, destination.m_IntValues, mask.m_IntValues);
    CopyMasked(source.m_FloatValues, destination.m_FloatValues, mask.m_FloatValues);
    CopyMasked(source.m_PositionValues, destination.m_PositionValues, mask.m_PositionValues);
    CopyMasked(source.m_QuaternionValues, destination.m_QuaternionValues, mask.m_QuaternionValues);
    CopyMasked(source.m_ScaleValues, destination.m_ScaleValues, mask.m_ScaleValues);
}

// Pulls values in: indexMap has one entry per destination value, naming the source value to take.
// With the map {2, -1}, destination 0 gets source 2 and destination 1 keeps its value.
void ValueArrayGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* indexMap)
{
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.count; ++i)
    {
        const int32_t j = indexMap[i];
        // The sign is tested before the cast, so negative entries mean "none"; entries past the
        // source's values are skipped too.
        if (j >= 0 && uint32_t(j) < sourceConstant.m_ValueArray.count)
            CopyValue(sourceConstant.m_ValueArray[uint32_t(j)], source, destinationConstant.m_ValueArray[i],
                      destination);
    }
}

// Pushes values out: here indexMap has one entry per source value, naming its destination, so a
// gather map cannot be reused unchanged. When two entries name the same destination, as in {1, 1},
// the later source value wins if the types match.
void ValueArrayScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination,
                       const int32_t* indexMap)
{
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.count; ++i)
    {
        const int32_t j = indexMap[i];
        // Destination values that no entry names keep what they held.
        if (j >= 0 && uint32_t(j) < destinationConstant.m_ValueArray.count)
            CopyValue(sourceConstant.m_ValueArray[i], source, destinationConstant.m_ValueArray[uint32_t(j)],
                      destination);
    }
}
} // namespace motive
