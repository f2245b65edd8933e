#pragma once

#include "Runtime/foundation/memory/STLAllocator.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferBase.h"

#include <cstring>
#include <deque>
#include <type_traits>

// Lays a tree of plain structures out into one relocatable byte blob. Every
// pointer of the tree is stored as an offset pointer: the target's position
// minus the pointer's own position, 0 for null, so the blob can be copied
// anywhere with one memory copy.
//
// The data's owner drives the builder from its structures' transfer functions:
// for an item that starts a block (IsNewBlock) it computes the item's size in
// the target layout (offset pointers at GetOffsetPointerStorageSize each) and
// calls TransferPointerFixup, stores the item's values with TransferBasicValue,
// stores each pointer with EndArray, transfers a non-null pointee right after
// its EndArray (the pointee then lands exactly where the pointer points), calls
// ShareDuplicateData, and finally calls EndBlock for the item's block.
//
// Blocks are only ever appended at the blob's end, zero-filled (padding
// included), with one exact growth of the blob per block.
class BlobBuilder : public TransferBase
{
public:
    // Where a block sits and how much of it is written. The blob is limited to
    // 32-bit positions; the source is the address of the structure being laid
    // out, kept pointer-sized.
    struct BlockRecord
    {
        UInt32 offset;
        UInt32 cursor;
        const void* source;
        UInt32 size;
    };

    // Filled by EndArray: where the pointer was written, where its target
    // starts and the blob's size before the target was added. All three are
    // kNoTarget for a null pointer.
    struct PointerRecord
    {
        UInt32 pointerPosition;
        UInt32 targetPosition;
        UInt32 previousBlobSize;
    };

    static constexpr UInt32 kNoTarget = 0xfffff;
    // The target that means the in-memory layout of the running system.
    static constexpr int kRunningSystemTarget = -2;

    BlobBuilder() = default;
    BlobBuilder(const BlobBuilder&) = delete;
    BlobBuilder& operator=(const BlobBuilder&) = delete;

    // Sets the builder up for one layout run into blob (owned by the caller).
    void Allocate(dynamic_array<UInt8>& blob, int flags, int target);

    // Starts a block of size bytes at the blob's end, rounded up to alignment
    // (a power of two), and makes it the current block.
    void TransferPointerFixup(UInt32 size, const void* source, UInt32 alignment);

    // Writes an offset pointer at the current block's cursor. With hasTarget
    // the pointer points where the next block will start (the blob's end
    // rounded up to alignment) and the next item starts a block.
    void EndArray(bool hasTarget, PointerRecord* out, UInt32 alignment);

    bool IsSizingPass() const { return m_Target == kRunningSystemTarget; }

    // With sharing on, replaces the pointee that was just laid out (from the
    // record's target position to the blob's end) by an identical earlier run
    // of bytes starting at a multiple of step, and drops the copy.
    void ShareDuplicateData(const PointerRecord& record, UInt32 step);

    // Stores an offset pointer's value at a blob position, in its width and
    // byte order. Positions outside the blob are refused.
    void WriteOffsetValue(UInt32 position, SInt32 value);

    // Aligns the current block's cursor so that offset + cursor is a multiple
    // of alignment (a power of two).
    void AlignCursor(UInt32 alignment);

    // Stores one basic value at the current block's cursor, aligned to its
    // size, byte-swapped under the swap flag. A value that would not fit in
    // the current block is refused.
    template <class T> void TransferBasicValue(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 ||
                                                          sizeof(T) == 8),
                      "basic values are 1, 2, 4 or 8 bytes");
        UInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        WriteBasicBytes(bytes, sizeof(T), sizeof(T));
    }

    // Ends the current block (pops it from the block stack).
    void EndBlock();

    void SetSharingDuplicates(bool share) { m_ShareDuplicates = share; }
    bool IsSharingDuplicates() const { return m_ShareDuplicates; }
    bool IsNewBlock() const { return m_NewBlock; }
    bool UsesWidePointers() const { return m_WidePointers; }
    bool IsSwapping() const { return m_Swap; }
    int GetTarget() const { return m_Target; }

    // Bytes an offset pointer takes in the target layout: 8 or 4, and 4 more in
    // the sizing pass.
    UInt32 GetOffsetPointerStorageSize() const;

    size_t GetBlockDepth() const { return m_Blocks.size(); }
    // Only while a block is open.
    const BlockRecord& GetCurrentBlock() const { return m_Blocks.back(); }

private:
    void WriteBasicBytes(const UInt8* bytes, UInt32 size, UInt32 alignment);
    UInt32 BlobSize() const { return static_cast<UInt32>(m_Blob->size()); }

    dynamic_array<UInt8>* m_Blob = nullptr;
    int m_Target = kRunningSystemTarget;
    bool m_NewBlock = true;
    bool m_ShareDuplicates = false;
    bool m_WidePointers = false;
    bool m_Swap = false;
    // The top record is the current block.
    std::deque<BlockRecord, stl_allocator<BlockRecord, kMemSerialization>> m_Blocks;
};
