/*
 * Checks the storage that holds animation values grouped by kind, from the constant that numbers
 * the values to the arrays and masks sized from it. A constant is made first, and value arrays and
 * masks are created from it; copies, mask operations, gather and scatter then work on those. Tests
 * with a counting allocator destroy what they create and expect nothing left live, while those
 * with an arena leave the memory to it. The last two tests cover the shared table of value names
 * and the relocation of a blob by byte copy.
 */
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/ValueArray.h"
#include "Runtime/Animation/motive/ValueNames.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace motive;
using motive_fixtures::BlobArena;
using motive_fixtures::CountingAllocator;

namespace value_array_tests
{
bool IsAligned(const void* pointer, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}

// Collects the indices in declaration order, so one comparison shows how a whole constant was
// numbered.
std::vector<uint32_t> IndicesOf(const ValueArrayConstant& constant)
{
    std::vector<uint32_t> indices;
    for (const ValueConstant& value : constant.m_ValueArray)
        indices.push_back(value.m_Index);
    return indices;
}

// A constant of one value of every kind, and a few of the unstored codes.
const uint32_t kEveryKind[] = {kFloatType, kIntType, kBoolType, kPositionType, kQuaternionType,
                               kScaleType, kTriggerType, 2,        5,             kNoValueType};

TEST(ValueArrayTests, ValuesAreNumberedWithinTheirKinds_BoolsAndTriggersSharingOne)
{
    CountingAllocator allocator;
    const uint32_t mixed[] = {kBoolType, kFloatType, kTriggerType, kBoolType};
    // Each kind has its own counter, with bools and triggers on a common one: the first bool gets
    // 0, the float gets 0, the trigger gets 1 and the last bool gets 2.
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(mixed, 4, allocator);
    EXPECT_EQ(IndicesOf(*constant), (std::vector<uint32_t>{0, 0, 1, 2}));

    // The trigger is the seventh entry and gets 1, because the bool before it already took 0 of
    // the common numbering.
    ValueArrayConstant* every = CreateValueArrayConstantFromTypes(kEveryKind, 10, allocator);
    // The codes without storage keep index 0.
    EXPECT_EQ(IndicesOf(*every), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    ValueArray* values = CreateValueArray(*every, allocator);
    // One bool and one trigger make two entries here; triggers have no array of their own.
    EXPECT_EQ(values->m_BoolValues.count, 2u);
    EXPECT_EQ(values->m_IntValues.count, 1u);
    EXPECT_EQ(values->m_FloatValues.count, 1u);
    EXPECT_EQ(values->m_PositionValues.count, 1u);
    EXPECT_EQ(values->m_QuaternionValues.count, 1u);
    EXPECT_EQ(values->m_ScaleValues.count, 1u);

    ValueArrayConstant* ofType = CreateValueArrayConstantOfType(kQuaternionType, 3, allocator);
    EXPECT_EQ(IndicesOf(*ofType), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(ofType->m_ValueArray[2].m_Type, uint32_t(kQuaternionType));
    // Only a type and a count were given, so the values carry no identifier and the field stays 0.
    EXPECT_EQ(ofType->m_ValueArray[2].m_ID, 0u);

    DestroyValueArray(values, allocator);
    for (ValueArrayConstant* made : {constant, every, ofType})
        DestroyValueArrayConstant(made, allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST(ValueArrayTests, NewValueArray_HoldsIdentityQuaternionsAndUnitScales_VectorsSixteenAligned)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(kEveryKind, 10, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    // Entry 1 is the trigger's, the last one in the bool array, so the check also covers the end
    // of the common storage.
    EXPECT_FALSE(values->m_BoolValues[1]);
    EXPECT_EQ(values->m_IntValues[0], 0);
    EXPECT_EQ(values->m_FloatValues[0], 0.0f);
    EXPECT_EQ(values->m_PositionValues[0], float4(0, 0, 0, 0));
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    // The fourth component is 1 too, unlike a position, whose four components all start at 0.
    EXPECT_EQ(values->m_ScaleValues[0], float4(1, 1, 1, 1));
    for (const void* data : {static_cast<const void*>(values->m_PositionValues.begin()),
                             static_cast<const void*>(values->m_QuaternionValues.begin()),
                             static_cast<const void*>(values->m_ScaleValues.begin())})
        EXPECT_TRUE(IsAligned(data, 16));

    // The mask has no bool entries: bools and triggers are not masked.
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    EXPECT_EQ(mask->m_BoolValues.count, 0u);
    EXPECT_TRUE(mask->m_BoolValues.data.IsNull());
    EXPECT_EQ(mask->m_IntValues.count, 1u);
    // A new mask starts with its entries off, so a masked copy moves nothing until some are set.
    EXPECT_FALSE(mask->m_ScaleValues[0]);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
    EXPECT_EQ(allocator.live, 0);
}

TEST(ValueArrayTests, EmptyConstant_GivesEmptyArraysThatCopyMaskAndDestroyQuietly)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(nullptr, 0, allocator);
    EXPECT_TRUE(constant->m_ValueArray.data.IsNull());
    ValueArray* values = CreateValueArray(*constant, allocator);
    ValueArray* other = CreateValueArray(*constant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    // Mask entries are bools whatever kind they mask, so a mask's float slot has the same type as
    // the bool values and both fit one loop.
    for (const OffsetArray<bool>* slot : {&values->m_BoolValues, &mask->m_FloatValues})
    {
        EXPECT_EQ(slot->count, 0u);
        EXPECT_TRUE(slot->data.IsNull());
    }
    EXPECT_TRUE(values->m_ScaleValues.data.IsNull());
    // The arrays have null data here, so these calls must get by on the zero counts alone.
    ValueArrayCopy(*values, *other);
    ValueArrayCopy(*values, *other, *mask);
    SetValueMask(*mask, true);
    InvertValueMask(*mask);
    EXPECT_EQ(FindValueIndex(constant, 7), -1);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArray(other, allocator);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
    // Null is accepted by every destroy.
    DestroyValueArray(nullptr, allocator);
    DestroyValueArrayMask(nullptr, allocator);
    DestroyValueArrayConstant(nullptr, allocator);
    EXPECT_EQ(allocator.live, 0);
    // One record each; no empty array was asked for.
    EXPECT_EQ(allocator.allocations, 4);
}

TEST(ValueArrayTests, Copies_KeepTheDestinationsCounts_AndTheMaskedCopyLeavesBools)
{
    BlobArena arena;
    // Both constants end in a bool, which lets the copies below show how bools are treated beside
    // floats.
    ValueArrayConstant* three = arena.Values({{1, kFloatType}, {2, kFloatType}, {3, kFloatType}, {4, kBoolType}});
    ValueArrayConstant* five = arena.Values(
        {{1, kFloatType}, {2, kFloatType}, {3, kFloatType}, {4, kFloatType}, {5, kFloatType}, {6, kBoolType}});
    ValueArray* source = CreateValueArray(*three, arena.Allocator());
    ValueArray* destination = CreateValueArray(*five, arena.Allocator());
    for (uint32_t i = 0; i < 3; ++i)
        source->m_FloatValues[i] = float(i + 1);
    // The value -1 appears nowhere in the source, so an entry that still holds it was not written.
    for (uint32_t i = 0; i < 5; ++i)
        destination->m_FloatValues[i] = -1.0f;
    source->m_BoolValues[0] = true;

    // The source's three floats bound the copy: 1, 2, 3 land in entries 0 to 2, and entries 3 and
    // 4 keep -1. Taking the destination's count of five instead would read past the source.
    ValueArrayCopy(*source, *destination);
    EXPECT_EQ(destination->m_FloatValues.count, 5u);
    const std::vector<float> copied(destination->m_FloatValues.begin(), destination->m_FloatValues.end());
    EXPECT_EQ(copied, (std::vector<float>{1, 2, 3, -1, -1}));
    EXPECT_TRUE(destination->m_BoolValues[0]);

    ValueArray* masked = CreateValueArray(*three, arena.Allocator());
    ValueArrayMask* mask = CreateValueArrayMask(*three, arena.Allocator());
    // With only entry 1 on, the copy should bring over 2 and leave entry 0 at the 0 it was created
    // with.
    mask->m_FloatValues[1] = true;
    ValueArrayCopy(*source, *masked, *mask);
    EXPECT_EQ(masked->m_FloatValues[0], 0.0f);
    EXPECT_EQ(masked->m_FloatValues[1], 2.0f);
    EXPECT_FALSE(masked->m_BoolValues[0]) << "bools have no mask entries";
}

TEST(ValueArrayTests, MaskOperations_CombineEntryByEntry)
{
    BlobArena arena;
    ValueArrayConstant* constant =
        arena.Values({{1, kFloatType}, {2, kFloatType}, {3, kIntType}, {4, kQuaternionType}, {5, kBoolType}});
    ValueArrayMask* a = CreateValueArrayMask(*constant, arena.Allocator());
    ValueArrayMask* b = CreateValueArrayMask(*constant, arena.Allocator());
    auto floats = [](const ValueArrayMask& mask) {
        return std::vector<bool>{mask.m_FloatValues[0], mask.m_FloatValues[1]};
    };
    a->m_FloatValues[0] = true;
    b->m_FloatValues[1] = true;
    b->m_IntValues[0] = true;

    // The result goes into the first mask: floats {1, 0} or {0, 1} give {1, 1}, and the int entry
    // is taken from b.
    OrValueMask(*a, *b);
    EXPECT_EQ(floats(*a), (std::vector<bool>{true, true}));
    EXPECT_TRUE(a->m_IntValues[0]);
    b->m_FloatValues[0] = true;
    b->m_FloatValues[1] = false;
    // The floats {1, 1} and {1, 0} leave {1, 0}. The int entry is on in both masks and stays on,
    // which is what makes its inversion below visible.
    AndValueMask(*a, *b);
    EXPECT_EQ(floats(*a), (std::vector<bool>{true, false}));
    InvertValueMask(*a);
    EXPECT_EQ(floats(*a), (std::vector<bool>{false, true}));
    EXPECT_FALSE(a->m_IntValues[0]);
    // The quaternion entry was off in both masks up to the inversion, so it can only have been
    // turned on there.
    EXPECT_TRUE(a->m_QuaternionValues[0]);
    // The destination comes first here, as in the other mask operations, whereas ValueArrayCopy
    // takes the source first. The floats {1, 0} are b's; a held {0, 1} before.
    CopyValueMask(*a, *b);
    EXPECT_EQ(floats(*a), (std::vector<bool>{true, false}));
    SetValueMask(*a, true);
    EXPECT_EQ(floats(*a), (std::vector<bool>{true, true}));
    EXPECT_TRUE(a->m_IntValues[0] && a->m_QuaternionValues[0]);
}

TEST(ValueArrayTests, GatherAndScatter_CopyMatchedValuesOfTheirKind_AndSkipMismatchesAndGaps)
{
    BlobArena arena;
    // Source: a float, a position, a trigger, an int.
    ValueArrayConstant* sourceConstant =
        arena.Values({{10, kFloatType}, {11, kPositionType}, {12, kTriggerType}, {13, kIntType}});
    // Destination: the int, the position, a float where the source has the trigger, a float never matched.
    ValueArrayConstant* destinationConstant =
        arena.Values({{13, kIntType}, {11, kPositionType}, {12, kFloatType}, {20, kFloatType}});
    ValueArray* source = CreateValueArray(*sourceConstant, arena.Allocator());
    ValueArray* destination = CreateValueArray(*destinationConstant, arena.Allocator());
    source->m_FloatValues[0] = 5.0f;
    source->m_PositionValues[0] = float4(1, 2, 3, 0);
    source->m_BoolValues[0] = true;
    source->m_IntValues[0] = 42;
    destination->m_FloatValues[0] = -1.0f;
    destination->m_FloatValues[1] = -2.0f;

    // One entry for each destination value, naming the source value that feeds it. The int takes
    // source 3 and the position source 1; the float at 2 names the trigger, so the kinds differ
    // and it is skipped; -1 means no source. No entry names source 0, so its 5 goes nowhere.
    const int32_t byDestination[] = {3, 1, 2, -1};
    ValueArrayGather(*sourceConstant, *source, *destinationConstant, *destination, byDestination);
    EXPECT_EQ(destination->m_IntValues[0], 42);
    EXPECT_EQ(destination->m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(destination->m_FloatValues[0], -1.0f) << "a trigger does not feed a float";
    EXPECT_EQ(destination->m_FloatValues[1], -2.0f);

    ValueArray* back = CreateValueArray(*sourceConstant, arena.Allocator());
    // For a scatter the entries belong to the values being read and name where each one goes. The
    // numbers equal those of the gather, but now value 0, the int, is sent to slot 3, and the
    // float at 2 would land on the trigger and is skipped.
    const int32_t bySource[] = {3, 1, 2, -1};
    ValueArrayScatter(*destinationConstant, *destination, *sourceConstant, *back, bySource);
    // No entry names slot 0, so the float keeps the 0 it was created with.
    EXPECT_EQ(back->m_FloatValues[0], 0.0f);
    EXPECT_EQ(back->m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_FALSE(back->m_BoolValues[0]);
    EXPECT_EQ(back->m_IntValues[0], 42);
}

TEST(ValueArrayTests, FindValueIndex_AnswersTheFirstMatch_OrMinusOne)
{
    BlobArena arena;
    ValueArrayConstant* constant = arena.Values({{7, kFloatType}, {9, kIntType}, {9, kFloatType}});
    // Identifier 9 occurs at positions 1 and 2 with different types; the search goes by identifier
    // alone and stops at the first.
    EXPECT_EQ(FindValueIndex(constant, 9), 1);
    EXPECT_EQ(FindValueIndex(constant, 8), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 7), -1);
}

TEST(ValueArrayTests, ValueNameTable_HoldsTheCRCOfEveryName_BuiltOnceForConcurrentFirstCallers)
{
    // Each thread writes only its own element, and the elements are read after both joins, so the
    // test adds no race of its own.
    const ValueNameTable* seen[2] = {};
    uint32_t gravity[2] = {};
    std::thread first([&] {
        seen[0] = &GetValueNameTable();
        gravity[0] = GetValueNameID(kGravityWeightValueName);
    });
    std::thread second([&] {
        seen[1] = &GetValueNameTable();
        gravity[1] = GetValueNameID(kGravityWeightValueName);
    });
    first.join();
    second.join();
    // Equal addresses show that both threads were given the same table, whichever of them came
    // first.
    EXPECT_EQ(seen[0], seen[1]);
    // A fixed number is expected here, so this check does not depend on ComputeCRC32 as the loop
    // at the end does.
    EXPECT_EQ(gravity[0], 0x7D7FBE84u);
    EXPECT_EQ(gravity[1], 0x7D7FBE84u);
    EXPECT_EQ(GetValueNameID(kGravityWeightValueName), 0x7D7FBE84u);

    const ValueNameTable& table = GetValueNameTable();
    // Entries near the start, middle and end pin the order of the table; a name inserted or
    // removed before one of them would shift it.
    EXPECT_STREQ(table.entries[0].name, "T");
    EXPECT_STREQ(table.entries[67].name, "LeftFoot.WeightT");
    EXPECT_STREQ(table.entries[102].name, "DynamicCurve");
    for (const ValueNameTable::Entry& entry : table.entries)
        EXPECT_EQ(entry.id, ComputeCRC32(entry.name)) << entry.name;
}

TEST(ValueArrayTests, ABlobMadeInOneBlock_ResolvesInsideAByteCopy)
{
    // Both buffers are 16-aligned, so an array aligned in the block is equally aligned at the same
    // offset in the copy.
    alignas(16) unsigned char block[1024];
    alignas(16) unsigned char copy[1024];
    memory::InPlaceAllocator allocator(block, sizeof(block));
    const uint32_t types[] = {kFloatType, kQuaternionType};
    ValueArrayConstant* constant = CreateValueArrayConstantFromTypes(types, 2, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    values->m_FloatValues[0] = 2.5f;
    std::memcpy(copy, block, sizeof(block));
    // Overwriting the original makes a pointer that still leads into it show up as wrong values.
    // The constant and values are unusable from here on; only the address of values is used below.
    std::memset(block, 0xCD, sizeof(block));

    // The record lies as far into the copy as values lies into the block.
    const auto* moved = reinterpret_cast<const ValueArray*>(copy + (reinterpret_cast<unsigned char*>(values) - block));
    const auto* floats = reinterpret_cast<const unsigned char*>(moved->m_FloatValues.begin());
    // The float array must be found within the copy, which holds only if the record stores its
    // position relative to itself and not as an absolute address.
    EXPECT_GE(floats, copy);
    EXPECT_LT(floats, copy + sizeof(copy));
    EXPECT_EQ(moved->m_FloatValues[0], 2.5f);
    EXPECT_EQ(moved->m_QuaternionValues[0], float4(0, 0, 0, 1));
}
} // namespace value_array_tests
