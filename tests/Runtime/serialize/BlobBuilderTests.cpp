/*
 * Builds small blobs through BlobBuilder and checks them byte by byte: where pointees land, how
 * wide and in what byte order pointers are written, and what sharing duplicates or refusing a
 * write leaves behind. Build runs the usual path: Allocate ties the builder to a byte array,
 * TransferRoot opens the root block, and TransferArray writes a count and a pointer before nesting
 * the pointee's block inside the still open root. Blocks therefore close in reverse order of
 * opening. WordAt and Follow read the result back, with offsets counted from the pointer's own
 * position. Several tests drive the builder directly to reach states that Build does not produce.
 */
#include "Runtime/serialize/BlobBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A small data owner laying out roots {UInt32 tag; UInt32 count; offset
// pointer items} (and a second count and pointer when twoArrays) the way real
// owners drive the builder from their transfer functions.
struct Items
{
    std::vector<UInt32> values;
    // Applies to the start of the array in the blob and can leave padding behind the root: a
    // 12-byte root with alignment 16 puts the array at 16.
    UInt32 alignment = 4;
};

struct Root
{
    UInt32 tag = 0;
    Items first;
    Items second;
    // RootSize and TransferRoot both follow this flag, so the reserved size and the fields written
    // stay in step.
    bool twoArrays = false;
};

// Writes the pointee of an array. EndArray has left a new block pending, so the first step
// reserves count * 4 bytes, the values fill them and EndBlock returns to the root. With an empty
// array no block would be pending and the EndBlock here would close the root instead, so the
// caller skips it.
void TransferItems(BlobBuilder& builder, const Items& items)
{
    if (builder.IsNewBlock())
        builder.TransferPointerFixup(UInt32(items.values.size() * sizeof(UInt32)), items.values.data(),
                                     items.alignment);
    for (UInt32 value : items.values)
        builder.TransferBasicValue(value);
    builder.EndBlock();
}

// The record carries the pointer and target positions from EndArray to ShareDuplicateData, which
// needs them to redirect the pointer once the pointee has been written.
void TransferArray(BlobBuilder& builder, const Items& items)
{
    builder.TransferBasicValue(UInt32(items.values.size()));
    BlobBuilder::PointerRecord record{};
    // True writes an offset and leaves a new block pending for the pointee; false writes a null
    // pointer and stays in the current block.
    builder.EndArray(!items.values.empty(), &record, items.alignment);
    if (!items.values.empty())
        TransferItems(builder, items);
    // Comes after the pointee's block is closed, because its bytes must be complete before they
    // can be compared with earlier ones. The step of 4 keeps the candidates on UInt32 positions.
    builder.ShareDuplicateData(record, sizeof(UInt32));
}

// With 4-byte pointers one array gives 4 + (4 + 4) = 12 bytes and two give 20; with 8 bytes of
// pointer storage one array gives 16. A result smaller than what TransferRoot writes would get the
// last fields refused.
UInt32 RootSize(const BlobBuilder& builder, const Root& root)
{
    const UInt32 arrays = root.twoArrays ? 2 : 1;
    return 4 + arrays * (4 + builder.GetOffsetPointerStorageSize());
}

// Expects a builder fresh from Allocate, where IsNewBlock is true and the root block still has to
// be reserved. The pointees follow the root in the blob, although they are written while it is
// open.
void TransferRoot(BlobBuilder& builder, const Root& root)
{
    if (builder.IsNewBlock())
        builder.TransferPointerFixup(RootSize(builder, root), &root, 16);
    builder.TransferBasicValue(root.tag);
    TransferArray(builder, root.first);
    if (root.twoArrays)
        TransferArray(builder, root.second);
    builder.EndBlock();
}

// Sharing is set between Allocate and the first transfer, so it applies to the whole blob. The
// result is a plain vector, which outlives the temporary array and can be compared with ==.
std::vector<UInt8> Build(const Root& root, int target, int flags = 0, bool share = false)
{
    dynamic_array<UInt8> blob(kMemTempAlloc);
    BlobBuilder builder;
    builder.Allocate(blob, flags, target);
    builder.SetSharingDuplicates(share);
    TransferRoot(builder, root);
    // A depth other than zero would mean that some block was opened without its EndBlock, or
    // closed twice.
    EXPECT_EQ(builder.GetBlockDepth(), 0u);
    return std::vector<UInt8>(blob.begin(), blob.end());
}

// Copies the bytes because a position need not be aligned for a UInt32 access. The word comes back
// in host order, so swapped blobs are compared with Swapped values. The caller keeps position + 4
// within the blob.
UInt32 WordAt(const std::vector<UInt8>& blob, size_t position)
{
    UInt32 word = 0;
    std::memcpy(&word, blob.data() + position, sizeof(word));
    return word;
}

// Reverses the four bytes: 0x01020304 becomes 0x04030201. Written out here so that the expected
// values do not depend on the builder's own swapping.
UInt32 Swapped(UInt32 word)
{
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}

// Reads an offset pointer as the running system would and follows it.
size_t Follow(const std::vector<UInt8>& blob, size_t pointerPosition)
{
    // The signed cast lets an offset lead backwards: -16 stored at position 16 gives 0. Reading
    // the low word is enough for blobs this small.
    return pointerPosition + SInt32(WordAt(blob, pointerPosition));
}

// One target for each pointer width: 9 gives 4-byte pointers and 20 gives 8-byte ones.
constexpr int kNarrowTarget = 9;
constexpr int kWideTarget = 20;
} // namespace

struct PointerLayoutCase
{
    int target;
    UInt32 pointeeAlignment;
    size_t rootSize;
    // The root size rounded up to the pointee's alignment.
    size_t pointeeOffset;
    // Set where the pointer takes 8 bytes, so that it starts 8 rather than 4 bytes before the end
    // of the root.
    bool zeroWordAfterPointer;
};

class BlobBuilderPointerLayout : public ::testing::TestWithParam<PointerLayoutCase>
{
};

// The pointer is the last field and starts at 8 in each case, as 12 - 4 or 16 - 8. For the narrow
// target with alignment 16 it must hold 16 - 8 = 8, and bytes 12 to 15 are padding that has to be
// zero.
TEST_P(BlobBuilderPointerLayout, Pointee_IsPlacedWhereItsPointerPoints)
{
    const PointerLayoutCase& c = GetParam();
    Root root;
    root.tag = 0xA1;
    root.first.values = {0x11223344u};
    root.first.alignment = c.pointeeAlignment;

    const std::vector<UInt8> blob = Build(root, c.target);

    const size_t pointerPosition = c.rootSize - (c.zeroWordAfterPointer ? 8 : 4);
    ASSERT_EQ(blob.size(), c.pointeeOffset + 4);
    EXPECT_EQ(WordAt(blob, 0), 0xA1u);
    EXPECT_EQ(WordAt(blob, pointerPosition - 4), 1u) << "element count";
    EXPECT_EQ(WordAt(blob, pointerPosition), c.pointeeOffset - pointerPosition);
    EXPECT_EQ(Follow(blob, pointerPosition), c.pointeeOffset);
    if (c.zeroWordAfterPointer)
    {
        EXPECT_EQ(WordAt(blob, pointerPosition + 4), 0u);
    }
    for (size_t padding = c.rootSize; padding < c.pointeeOffset; ++padding)
        EXPECT_EQ(blob[padding], 0) << "padding byte " << padding;
    EXPECT_EQ(WordAt(blob, c.pointeeOffset), 0x11223344u);
}

INSTANTIATE_TEST_SUITE_P(Targets, BlobBuilderPointerLayout,
                         ::testing::Values(
                             // 12-byte root, 4-byte pointer.
                             PointerLayoutCase{kNarrowTarget, 4, 12, 12, false},
                             PointerLayoutCase{kNarrowTarget, 16, 12, 16, false},
                             // The running system: 4-byte value and a zero word.
                             PointerLayoutCase{BlobBuilder::kRunningSystemTarget, 4, 16, 16, true},
                             // Wide targets: value, then a zero high word.
                             PointerLayoutCase{kWideTarget, 4, 16, 16, true},
                             PointerLayoutCase{kWideTarget, 16, 16, 16, true}));

// The width does not simply grow with the target number: 19 and 20 are wide, 9 and 21 are narrow.
// The running system does not count as wide and still reserves 8 bytes for a pointer. Swapping
// combines with both widths and with a second flag.
TEST(BlobBuilder, Allocate_DerivesPointerWidthAndSwapFromTargetAndFlags)
{
    struct Case
    {
        int target;
        int flags;
        bool wide;
        bool sizing;
        bool swap;
        UInt32 pointerStorage;
    };
    const Case cases[] = {
        {BlobBuilder::kRunningSystemTarget, 0, false, true, false, 8},
        {kNarrowTarget, 0, false, false, false, 4},
        {kWideTarget, 0, true, false, false, 8},
        {19, kSwapEndianess, true, false, true, 8},
        {21, kSwapEndianess | kReadWriteFromSerializedFile, false, false, true, 4},
    };
    dynamic_array<UInt8> blob(kMemTempAlloc);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        BlobBuilder builder;
        builder.Allocate(blob, c.flags, c.target);
        EXPECT_EQ(builder.UsesWidePointers(), c.wide);
        EXPECT_EQ(builder.IsSizingPass(), c.sizing);
        EXPECT_EQ(builder.IsSwapping(), c.swap);
        EXPECT_EQ(builder.GetOffsetPointerStorageSize(), c.pointerStorage);
        EXPECT_TRUE(builder.IsNewBlock());
        EXPECT_FALSE(builder.IsSharingDuplicates());
        EXPECT_EQ(builder.GetFlags(), c.flags);
    }
}

// A null pointer must still be written, as zeros, and must not leave a block pending. Otherwise
// the next transfer would be taken for the start of a pointee.
TEST(BlobBuilder, NullPointer_WritesZeroAndAllocatesNothing)
{
    for (int target : {kNarrowTarget, BlobBuilder::kRunningSystemTarget, kWideTarget})
    {
        SCOPED_TRACE(target);
        dynamic_array<UInt8> blob(kMemTempAlloc);
        BlobBuilder builder;
        builder.Allocate(blob, 0, target);
        builder.SetSharingDuplicates(true);
        builder.TransferPointerFixup(4 + builder.GetOffsetPointerStorageSize(), nullptr, 4);
        // Leftover bytes would show a missing write.
        std::memset(blob.data(), 0xCD, blob.size());
        builder.TransferBasicValue(UInt32(0));

        BlobBuilder::PointerRecord record{};
        builder.EndArray(false, &record, 16);
        EXPECT_FALSE(builder.IsNewBlock());
        // The cursor ends at 4 + 4 = 8 for the narrow target, 4 + 4 + 4 = 12 for the running
        // system and 4 + 8 = 12 for the wide one.
        EXPECT_EQ(builder.GetCurrentBlock().cursor, 4 + (builder.UsesWidePointers() ? 8u : 4u) +
                                                        (builder.IsSizingPass() ? 4u : 0u));
        EXPECT_EQ(record.pointerPosition, BlobBuilder::kNoTarget);
        EXPECT_EQ(record.targetPosition, BlobBuilder::kNoTarget);
        EXPECT_EQ(record.previousBlobSize, BlobBuilder::kNoTarget);

        const size_t sizeBefore = blob.size();
        // Sharing is on and the step is valid, but the record holds no positions, so the blob must
        // keep its size.
        builder.ShareDuplicateData(record, 4);
        builder.EndBlock();
        EXPECT_EQ(blob.size(), sizeBefore);
        // Covers the pointer value itself; the extra word on the running system lies behind these
        // bytes.
        const UInt32 width = builder.UsesWidePointers() ? 8 : 4;
        for (size_t i = 4; i < 4 + width; ++i)
            EXPECT_EQ(blob[i], 0) << "pointer byte " << i;
    }
}

// The offset is worked out before it is swapped, from the unswapped positions: 12 - 8 = 4 for the
// narrow target and 16 - 8 = 8 for the wide one.
TEST(BlobBuilder, SwapFlag_WritesValuesAndPointersByteSwapped)
{
    Root root;
    root.tag = 0x01020304u;
    root.first.values = {0xAABBCCDDu};

    // {tag, count, pointer at 8}, then the pointee.
    const std::vector<UInt8> narrow = Build(root, kNarrowTarget, kSwapEndianess);
    ASSERT_EQ(narrow.size(), 16u);
    EXPECT_EQ(WordAt(narrow, 0), Swapped(0x01020304u));
    EXPECT_EQ(WordAt(narrow, 4), Swapped(1u));
    EXPECT_EQ(WordAt(narrow, 8), Swapped(12u - 8u));
    EXPECT_EQ(WordAt(narrow, 12), Swapped(0xAABBCCDDu));

    const std::vector<UInt8> wide = Build(root, kWideTarget, kSwapEndianess);
    ASSERT_EQ(wide.size(), 20u);
    // Reversing all eight bytes of a wide pointer also exchanges its two words, so the zero high
    // word moves to position 8 and the value to 12.
    EXPECT_EQ(WordAt(wide, 8), 0u) << "swapped zero word first";
    EXPECT_EQ(WordAt(wide, 12), Swapped(16u - 8u)) << "then the swapped value";
    EXPECT_EQ(WordAt(wide, 16), Swapped(0xAABBCCDDu));
}

// The UInt8 sits at 0, the UInt16 skips byte 1 and sits at 2, the float at 4 and the UInt64 at 8,
// which leaves the cursor at 16. Byte 1 of the expected array is the one padding byte.
TEST(BlobBuilder, TransferBasicValue_AlignsEachValueToItsSize)
{
    dynamic_array<UInt8> blob(kMemTempAlloc);
    BlobBuilder builder;
    builder.Allocate(blob, kSwapEndianess, kNarrowTarget);
    // Reserves 24 bytes but fills 16: closing a block early does not shrink the blob.
    builder.TransferPointerFixup(24, nullptr, 16);
    builder.TransferBasicValue(UInt8(0x7F));
    builder.TransferBasicValue(UInt16(0x0102));
    builder.TransferBasicValue(1.0f);
    builder.TransferBasicValue(UInt64(0x0102030405060708ull));
    EXPECT_EQ(builder.GetCurrentBlock().cursor, 16u);
    builder.EndBlock();

    const UInt8 expected[16] = {0x7F, 0, 0x01, 0x02, 0x3F, 0x80, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(blob.size(), 24u);
    EXPECT_EQ(std::memcmp(blob.data(), expected, sizeof(expected)), 0);
}

// The pointers sit at 8 and 16. Unshared, the arrays lie at 20 and 32. Shared, the second pointer
// holds 20 - 16 = 4 and the last 12 bytes are cut off, taking the blob from 44 to 32 bytes.
TEST(BlobBuilder, ShareDuplicateData_PointsAtEarlierCopyAndDropsTheNewOne)
{
    Root root;
    root.twoArrays = true;
    root.first.values = {7, 8, 9};
    root.second.values = {7, 8, 9};

    const std::vector<UInt8> unshared = Build(root, kNarrowTarget);
    // {tag, count, ptr, count, ptr} = 20 bytes, then two 12-byte arrays.
    ASSERT_EQ(unshared.size(), 44u);
    EXPECT_EQ(Follow(unshared, 8), 20u);
    EXPECT_EQ(Follow(unshared, 16), 32u);

    const std::vector<UInt8> shared = Build(root, kNarrowTarget, 0, true);
    ASSERT_EQ(shared.size(), 32u);
    EXPECT_EQ(Follow(shared, 8), 20u);
    EXPECT_EQ(Follow(shared, 16), 20u);
    EXPECT_EQ(WordAt(shared, 20), 7u);
}

// The search covers the blob from its start, not just earlier arrays, and can match bytes that
// belong to different fields. The dropped array leaves 20 + 12 = 32 bytes.
TEST(BlobBuilder, ShareDuplicateData_FirstMatchingStepWins)
{
    // The second array {0, 3} matches bytes of the root itself: the pointer
    // then points backwards into the root (tag 0 at 0, count 3 at 4).
    Root root;
    root.twoArrays = true;
    root.first.values = {1, 2, 3};
    root.second.values = {0, 3};

    const std::vector<UInt8> shared = Build(root, kNarrowTarget, 0, true);
    ASSERT_EQ(shared.size(), 32u);
    EXPECT_EQ(Follow(shared, 16), 0u);
    EXPECT_EQ(SInt32(WordAt(shared, 16)), -16);
}

// Equal length alone is no match: the blob must equal the unshared one, with the second array
// still at 32.
TEST(BlobBuilder, ShareDuplicateData_WithoutMatch_LeavesBlobAsIs)
{
    Root root;
    root.twoArrays = true;
    root.first.values = {1, 2, 3};
    root.second.values = {4, 5, 6};

    const std::vector<UInt8> shared = Build(root, kNarrowTarget, 0, true);
    EXPECT_EQ(shared, Build(root, kNarrowTarget));
    EXPECT_EQ(Follow(shared, 16), 32u);
}

// The pointee 5 repeats the root's first word, so a step of 4 could match it at 0 and cut the blob
// to 8 bytes. A step of zero must leave all 12 in place.
TEST(BlobBuilder, ShareDuplicateData_WithZeroStep_DoesNothing)
{
    dynamic_array<UInt8> blob(kMemTempAlloc);
    BlobBuilder builder;
    builder.Allocate(blob, 0, kNarrowTarget);
    builder.SetSharingDuplicates(true);
    builder.TransferPointerFixup(8, nullptr, 4);
    builder.TransferBasicValue(UInt32(5));
    BlobBuilder::PointerRecord record{};
    builder.EndArray(true, &record, 4);
    builder.TransferPointerFixup(4, nullptr, 4);
    builder.TransferBasicValue(UInt32(5));
    builder.EndBlock();
    builder.ShareDuplicateData(record, 0);
    builder.EndBlock();
    EXPECT_EQ(blob.size(), 12u);
}

// Two nested 4-byte blocks lie at 0 and 4, and writes go to the inner one. The first value fills
// it, so the second value and the pointer are refused with one message apiece instead of spilling
// over.
TEST(BlobBuilder, WritesBeyondTheBlock_AreRefusedAndLogged)
{
    LogCapture log;
    dynamic_array<UInt8> blob(kMemTempAlloc);
    BlobBuilder builder;
    builder.Allocate(blob, 0, kNarrowTarget);
    builder.TransferPointerFixup(4, nullptr, 4);
    builder.TransferPointerFixup(4, nullptr, 4);
    builder.TransferBasicValue(UInt32(0x11111111u));
    builder.TransferBasicValue(UInt32(0x22222222u));
    builder.EndArray(true, nullptr, 4);
    EXPECT_FALSE(builder.IsNewBlock()) << "no pointee for a pointer that was not written";
    builder.EndBlock();
    builder.EndBlock();

    ASSERT_EQ(blob.size(), 8u);
    const std::vector<UInt8> bytes(blob.begin(), blob.end());
    EXPECT_EQ(WordAt(bytes, 0), 0u) << "the first block is untouched";
    EXPECT_EQ(WordAt(bytes, 4), 0x11111111u);
    EXPECT_EQ(log.CountContaining("does not fit"), 2);
}

// A wide offset takes 8 bytes: at 4 it ends at 12, exactly the blob size, while at 5 it would end
// at 13. Had the second write gone through, byte 5 would hold 3 and the word at 4 would read
// 0x0303.
TEST(BlobBuilder, WriteOffsetValue_OutsideTheBlob_IsRefused)
{
    LogCapture log;
    dynamic_array<UInt8> blob(kMemTempAlloc);
    BlobBuilder builder;
    builder.Allocate(blob, 0, kWideTarget);
    builder.TransferPointerFixup(12, nullptr, 4);
    builder.WriteOffsetValue(4, 3);
    builder.WriteOffsetValue(5, 3);
    builder.EndBlock();

    ASSERT_EQ(blob.size(), 12u);
    const std::vector<UInt8> bytes(blob.begin(), blob.end());
    EXPECT_EQ(WordAt(bytes, 4), 3u);
    EXPECT_EQ(WordAt(bytes, 8), 0u);
    EXPECT_EQ(log.CountContaining("outside of the blob"), 1);
}
