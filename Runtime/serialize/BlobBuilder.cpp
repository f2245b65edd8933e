/*
 * Lays out nested data as one byte blob whose pointers are offsets relative to their own position.
 * Allocate binds the blob and settles pointer width and byte order. EndArray writes a pointer into
 * the open block, aimed at where the next block will start, and TransferPointerFixup opens that
 * block at the blob's end. Values go in at the top block's cursor until EndBlock returns to the
 * parent. ShareDuplicateData can then redirect a pointer to equal bytes found earlier.
 */
#include "Runtime/serialize/BlobBuilder.h"

#include "Runtime/foundation/buildtarget/TargetPlatform.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr UInt32 kWideOffsetPointerSize = 8;
constexpr UInt32 kNarrowOffsetPointerSize = 4;
// In the running system's layout every offset pointer is followed by a 32-bit
// word that stays 0 in the blob.
constexpr UInt32 kSizingPassPointerExtra = 4;

// The alignment must be a power of two for the mask to work: 13 with 8 gives (13 + 7) & ~7 = 16.
// Alignments 0 and 1 leave the value alone.
UInt64 RoundUp(UInt64 value, UInt32 alignment)
{
    if (alignment <= 1)
        return value;
    const UInt64 mask = alignment - 1;
    return (value + mask) & ~mask;
}

void StoreWord(UInt8* destination, UInt32 word, bool swap)
{
    // Swapping turns 0x11223344 into 0x44332211.
    if (swap)
        word = (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
    std::memcpy(destination, &word, sizeof(word));
}
} // namespace

// The blob is borrowed and not emptied: bytes it already holds stay, and new blocks go after them.
// Sharing of duplicates is switched off here, so it has to be enabled after this call.
void BlobBuilder::Allocate(dynamic_array<UInt8>& blob, int flags, int target)
{
    m_Flags = flags;
    m_UserData = nullptr;
    m_Blob = &blob;
    m_Target = target;
    m_NewBlock = true;
    m_ShareDuplicates = false;
    m_WidePointers = TargetUsesWidePointers(target);
    m_Swap = (flags & kSwapEndianess) != 0;
    m_Blocks.clear();
}

// Gives 8 or 4 bytes, and 12 or 8 in the sizing pass. WriteOffsetValue fills only the pointer's
// width, so the extra word keeps the zero its block was created with.
UInt32 BlobBuilder::GetOffsetPointerStorageSize() const
{
    const UInt32 width = m_WidePointers ? kWideOffsetPointerSize : kNarrowOffsetPointerSize;
    return width + (IsSizingPass() ? kSizingPassPointerExtra : 0);
}

void BlobBuilder::TransferPointerFixup(UInt32 size, const void* source, UInt32 alignment)
{
    // Blocks record offsets, not addresses, because growing the blob may move its bytes. With 10
    // bytes in the blob, alignment 8 and size 12, the block takes bytes 16 to 27.
    const UInt64 offset = RoundUp(m_Blob->size(), alignment);
    const UInt64 end = offset + size;
    // Positions inside the blob are 32-bit; a block beyond that cannot be
    // addressed by an offset pointer.
    if (end > std::numeric_limits<UInt32>::max() || !m_Blob->reserve(static_cast<size_t>(end)))
    {
        ErrorString("Blob is too large");
        // An empty block keeps the owner's pushes and pops paired while every
        // write into it is refused.
        m_Blocks.push_back(BlockRecord{BlobSize(), 0, source, 0});
        m_NewBlock = false;
        return;
    }
    m_Blocks.push_back(BlockRecord{static_cast<UInt32>(offset), 0, source, size});
    // The zero fill gives padding a fixed value; ShareDuplicateData compares padding along with
    // the data.
    m_Blob->resize_initialized(static_cast<size_t>(end), 0);
    m_NewBlock = false;
}

void BlobBuilder::EndBlock()
{
    if (!m_Blocks.empty())
        m_Blocks.pop_back();
}

void BlobBuilder::AlignCursor(UInt32 alignment)
{
    if (m_Blocks.empty())
        return;
    BlockRecord& block = m_Blocks.back();
    // Alignment counts from the start of the blob, not of the block: offset 20, cursor 2 and
    // alignment 8 give position 24, so the cursor becomes 4.
    const UInt64 aligned = RoundUp(UInt64(block.offset) + block.cursor, alignment);
    block.cursor = static_cast<UInt32>(aligned - block.offset);
}

void BlobBuilder::WriteBasicBytes(const UInt8* bytes, UInt32 size, UInt32 alignment)
{
    if (m_Blocks.empty())
    {
        ErrorString("Blob value written outside of a block");
        return;
    }
    AlignCursor(alignment);
    BlockRecord& block = m_Blocks.back();
    // The sum is taken in 64 bits so that it cannot wrap and pass the test. A refused value leaves
    // its bytes at zero.
    if (UInt64(block.cursor) + size > block.size)
    {
        ErrorString("Blob value does not fit in its block");
        return;
    }
    UInt8* destination = m_Blob->data() + block.offset + block.cursor;
    // The whole run is reversed, so a call must pass one scalar value, not an array or a struct.
    if (m_Swap)
        std::reverse_copy(bytes, bytes + size, destination);
    else
        std::memcpy(destination, bytes, size);
    block.cursor += size;
}

void BlobBuilder::WriteOffsetValue(UInt32 position, SInt32 value)
{
    const UInt32 width = m_WidePointers ? kWideOffsetPointerSize : kNarrowOffsetPointerSize;
    if (UInt64(position) + width > m_Blob->size())
    {
        ErrorString("Blob offset pointer outside of the blob");
        return;
    }
    UInt8* destination = m_Blob->data() + position;
    const UInt32 word = static_cast<UInt32>(value);
    if (!m_WidePointers)
        StoreWord(destination, word, m_Swap);
    else if (m_Swap)
    {
        // In swapped order the high half comes first, so the zero word goes before the value.
        StoreWord(destination, 0, true);
        StoreWord(destination + 4, word, true);
    }
    else
    {
        StoreWord(destination, word, false);
        StoreWord(destination + 4, 0, false);
    }
}

void BlobBuilder::EndArray(bool hasTarget, PointerRecord* out, UInt32 alignment)
{
    m_NewBlock = hasTarget;
    if (m_Blocks.empty())
    {
        ErrorString("Blob offset pointer written outside of a block");
        if (out)
            *out = PointerRecord{kNoTarget, kNoTarget, kNoTarget};
        return;
    }
    BlockRecord& block = m_Blocks.back();
    const UInt32 storage = GetOffsetPointerStorageSize();
    if (UInt64(block.cursor) + storage > block.size)
    {
        ErrorString("Blob value does not fit in its block");
        // The pointee must not be laid out for a pointer that was not written.
        m_NewBlock = false;
        if (out)
            *out = PointerRecord{kNoTarget, kNoTarget, kNoTarget};
        return;
    }
    // TransferPointerFixup rounds the same blob size, so it must come next, with the same
    // alignment, for the pointee to land here. A pointer at 8 in a 20-byte blob with alignment 16
    // gets target 32 and stores 24. A stored 0 means no target.
    const UInt32 targetPosition = static_cast<UInt32>(RoundUp(m_Blob->size(), alignment));
    const UInt32 position = block.offset + block.cursor;
    WriteOffsetValue(position, hasTarget ? static_cast<SInt32>(targetPosition - position) : 0);
    if (out)
    {
        if (hasTarget)
            *out = PointerRecord{position, targetPosition, BlobSize()};
        else
            *out = PointerRecord{kNoTarget, kNoTarget, kNoTarget};
    }
    block.cursor += storage;
}

void BlobBuilder::ShareDuplicateData(const PointerRecord& record, UInt32 step)
{
    // A zero step would never advance.
    if (!m_ShareDuplicates || record.targetPosition == kNoTarget || step == 0)
        return;
    // The compared run reaches from the pointee's start to the blob's end, so blocks nested under
    // it count too. Call this before anything unrelated is appended.
    const UInt32 size = BlobSize();
    if (record.targetPosition > size || record.previousBlobSize > record.targetPosition)
        return;
    const UInt8* bytes = m_Blob->data();
    const UInt32 length = size - record.targetPosition;
    // p < target position and p + length < the blob's size: every compared
    // byte lies inside the blob.
    for (UInt64 p = 0; p < record.targetPosition; p += step)
    {
        if (std::memcmp(bytes + p, bytes + record.targetPosition, length) != 0)
            continue;
        // The unsigned subtraction wraps to the right signed offset: a match at 16 for a pointer
        // at 40 gives -24.
        WriteOffsetValue(record.pointerPosition, static_cast<SInt32>(static_cast<UInt32>(p) - record.pointerPosition));
        m_Blob->resize_uninitialized(record.previousBlobSize);
        return;
    }
}
