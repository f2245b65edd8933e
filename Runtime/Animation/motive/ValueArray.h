#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/Math.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/OffsetPtr.h"

#include <cstdint>

// The values the runtime animates (a controller's parameters, the curves a
// clip drives): which values exist, with their IDs and kinds, and the values
// themselves, one array per kind.
namespace motive
{
// What kind of value a ValueConstant describes. Other codes (0, 2, 5 and
// kNoValueType) have no storage and are skipped everywhere.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoValueType = 10,
};

// The storage arrays of a value array, in their order. Bools and triggers
// share the bool array.
enum ValueKind : int
{
    kNoValueKind = -1,
    kBoolKind = 0,
    kIntKind,
    kFloatKind,
    kPositionKind,
    kQuaternionKind,
    kScaleKind,
    kValueKindCount
};

inline ValueKind KindOfValueType(uint32_t type)
{
    switch (type)
    {
    case kBoolType:
    case kTriggerType:
        return kBoolKind;
    case kIntType:
        return kIntKind;
    case kFloatType:
        return kFloatKind;
    case kPositionType:
        return kPositionKind;
    case kQuaternionType:
        return kQuaternionKind;
    case kScaleType:
        return kScaleKind;
    default:
        return kNoValueKind;
    }
}

// One value: its ID (the CRC-32 of its name), a type ID carried for the
// engine side, its kind and its position among the values of its kind.
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = kNoValueType;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant
{
    OffsetArray<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_ValueArray, "m_ValueArray", transfer);
    }
};

// The values of one ValueArrayConstant: a value lives at its m_Index in the
// array of its kind. The 16-byte kinds are 16-aligned.
struct ValueArray
{
    OffsetArray<bool> m_BoolValues;
    OffsetArray<int32_t> m_IntValues;
    OffsetArray<float> m_FloatValues;
    OffsetArray<float4> m_PositionValues;
    OffsetArray<float4> m_QuaternionValues;
    OffsetArray<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The align point follows both the array and the field.
        TransferBlobArray(m_BoolValues, "m_BoolValues", transfer, true);
        transfer.Align();
        TransferBlobArray(m_IntValues, "m_IntValues", transfer);
        TransferBlobArray(m_FloatValues, "m_FloatValues", transfer);
        TransferBlobArray(m_PositionValues, "m_PositionValues", transfer);
        TransferBlobArray(m_QuaternionValues, "m_QuaternionValues", transfer);
        TransferBlobArray(m_ScaleValues, "m_ScaleValues", transfer);
    }
};

// One flag per value (true: set), in the slots of a value array. The bool
// slot is always empty: masks cover int, float, position, quaternion and
// scale values only.
struct ValueArrayMask
{
    OffsetArray<bool> m_BoolValues;
    OffsetArray<bool> m_IntValues;
    OffsetArray<bool> m_FloatValues;
    OffsetArray<bool> m_PositionValues;
    OffsetArray<bool> m_QuaternionValues;
    OffsetArray<bool> m_ScaleValues;
};

// Constants. Every create answers null (having freed what it made) when the
// allocator runs out; every destroy takes null and frees the arrays first.
// count default values of one type, numbered 0 to count - 1; count 0 leaves the array null.
bool InitValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator);
ValueArrayConstant* CreateValueArrayConstantOfType(uint32_t type, uint32_t count, memory::Allocator& allocator);
// One value per code, in order, each numbered among the earlier values of
// its kind (bools and triggers share a numbering); IDs are 0 for the caller.
ValueArrayConstant* CreateValueArrayConstantFromTypes(const uint32_t* types, uint32_t count,
                                                      memory::Allocator& allocator);
// A copy of the first count values of source (count not above the source's).
ValueArrayConstant* CreateValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                             memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// The position of the first value with the ID, or -1 (also for a null constant).
// Inline: every blend node and condition looks its parameter up each frame.
inline int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    const ValueConstant* values = constant->m_ValueArray.begin();
    const uint32_t count = constant->m_ValueArray.count;
    for (uint32_t i = 0; i < count; ++i)
        if (values[i].m_ID == id)
            return int32_t(i);
    return -1;
}

// The number of values of each kind the constant describes.
struct ValueKindCounts
{
    uint32_t counts[kValueKindCount] = {};
};
ValueKindCounts CountValueKinds(const ValueArrayConstant& constant);

// Value arrays: bools false, ints and floats 0, positions 0, quaternions the
// identity, scales 1.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);

void SetValueMask(ValueArrayMask& mask, bool value);
void CopyValueMask(ValueArrayMask& destination, const ValueArrayMask& source);
void OrValueMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueMask(ValueArrayMask& mask);

// The first min(source, destination) values of every kind.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
// The values whose mask entry is set; bools have no mask entries and are not copied.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
// The map has one entry per destination value: the position of the matching
// source value, or -1. Pairs of differing types are skipped.
void ValueArrayGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* indexMap);
// The map has one entry per source value: the position of the matching
// destination value, or -1.
void ValueArrayScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination,
                       const int32_t* indexMap);
} // namespace motive
