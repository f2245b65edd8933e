/*
 * Flattens an animator's avatar memory, a tree of records joined by offset pointers, into one byte
 * block, and turns a copy of such a block back into a usable record. The avatar record is reserved
 * first, at position 0, and each write function then appends the record it is given and links it
 * to the pointer field that leads there. Since every link is relative to its own field, placing a
 * snapshot is a plain copy with no pointers to patch. A null source pointer appends nothing and
 * leaves its field zero.
 */
#include "Runtime/Animation/Animator/AnimatorMemorySnapshot.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

using namespace motive;

namespace
{
constexpr size_t kVectorAlignment = 16;

// Appends records to a growing zeroed block. Only fields are copied, never a
// record's padding, and pointer fields are written as distances between
// positions (the block moves while it grows, so nothing holds its addresses).
class SnapshotWriter
{
public:
    // Its size is the next free position; callers keep positions into it, never addresses.
    std::vector<uint8_t> bytes;

    // Rounds the end up to the alignment, so 13 bytes used with alignment 8 gives position 16. The
    // gap and the new room are zero, which is why fields nobody writes read as zero. Positions are
    // aligned relative to the block's start only.
    size_t Reserve(size_t size, size_t alignment)
    {
        const size_t at = (bytes.size() + alignment - 1) / alignment * alignment;
        bytes.resize(at + size, 0);
        return at;
    }

    // The bytes of [first, last) of the record at recordAt, at their place in the record.
    void Put(size_t recordAt, const void* record, const void* first, const void* last)
    {
        // The distance from the record's start is the same in the source and in the block, so
        // first and last must both lie within the record passed.
        const auto* base = static_cast<const uint8_t*>(record);
        const auto* from = static_cast<const uint8_t*>(first);
        std::memcpy(bytes.data() + recordAt + size_t(from - base), from,
                    size_t(static_cast<const uint8_t*>(last) - from));
    }
    template <class F> void PutField(size_t recordAt, const void* record, const F& field)
    {
        Put(recordAt, record, &field, &field + 1);
    }

    static size_t FieldAt(size_t recordAt, const void* record, const void* field)
    {
        return recordAt + size_t(static_cast<const uint8_t*>(field) - static_cast<const uint8_t*>(record));
    }

    void Link(size_t fieldAt, size_t targetAt)
    {
        // A field at 24 whose target is at 64 stores 40, which holds wherever the whole block is
        // copied.
        const int64_t offset = int64_t(targetAt) - int64_t(fieldAt);
        std::memcpy(bytes.data() + fieldAt, &offset, sizeof(offset));
    }

    // Room for what the pointer field at fieldAt points to, linked to it.
    size_t ReserveLinked(size_t fieldAt, size_t size, size_t alignment)
    {
        const size_t at = Reserve(size, alignment);
        Link(fieldAt, at);
        return at;
    }
    template <class T> size_t ReserveLinked(size_t fieldAt) { return ReserveLinked(fieldAt, sizeof(T), alignof(T)); }

    // An array's count, and its elements appended (nothing when empty).
    template <class T> void Array(size_t recordAt, const void* record, const OffsetArray<T>& array, size_t alignment)
    {
        // The count is written before the early return, so an empty array still carries its count
        // of 0.
        PutField(recordAt, record, array.count);
        if (array.count == 0 || array.data.IsNull())
            return;
        const size_t at = ReserveLinked(FieldAt(recordAt, record, &array.data), sizeof(T) * array.count, alignment);
        std::memcpy(bytes.data() + at, array.begin(), sizeof(T) * array.count);
    }

    // count plain elements behind an offset pointer.
    template <class T> void Elements(size_t fieldAt, const OffsetPtr<T>& pointer, uint32_t count)
    {
        if (count == 0 || pointer.IsNull())
            return;
        const size_t at = ReserveLinked(fieldAt, sizeof(T) * count, alignof(T));
        std::memcpy(bytes.data() + at, pointer.Get(), sizeof(T) * count);
    }
};

// A value array or a mask: its record, then its six arrays.
template <class Record> void WriteValues(SnapshotWriter& writer, size_t fieldAt, const Record* values)
{
    if (values == nullptr)
        return;
    const size_t at = writer.ReserveLinked<Record>(fieldAt);
    const Record& v = *values;
    // A mask's arrays are packed without alignment gaps; a value array's vectors start on 16-byte
    // boundaries.
    const bool mask = std::is_same_v<Record, ValueArrayMask>;
    writer.Array(at, values, v.m_BoolValues, 1);
    writer.Array(at, values, v.m_IntValues, mask ? 1 : alignof(int32_t));
    writer.Array(at, values, v.m_FloatValues, mask ? 1 : alignof(float));
    writer.Array(at, values, v.m_PositionValues, mask ? 1 : kVectorAlignment);
    writer.Array(at, values, v.m_QuaternionValues, mask ? 1 : kVectorAlignment);
    writer.Array(at, values, v.m_ScaleValues, mask ? 1 : kVectorAlignment);
}

void WriteMotion(SnapshotWriter& writer, size_t fieldAt, const MotionResult* motion)
{
    if (motion == nullptr)
        return;
    const size_t at = writer.ReserveLinked<MotionResult>(fieldAt);
    // One run of fields in declaration order: a field added outside these two ends would stay zero
    // in the snapshot, and a pointer added between them would be copied raw instead of linked.
    writer.Put(at, motion, &motion->m_DX, &motion->m_GravityWeight + 1);
}

void WriteHumanPose(SnapshotWriter& writer, size_t fieldAt, const HumanPose* pose)
{
    if (pose == nullptr)
        return;
    const size_t at = writer.ReserveLinked<HumanPose>(fieldAt);
    writer.Put(at, pose, &pose->m_RootX, &pose->m_LookAtWeight + 1);
    // Goal by goal, so that any padding between two goals stays zero.
    for (const HumanGoal& goal : pose->m_GoalArray)
        writer.Put(at, pose, &goal.m_X, &goal.m_WeightR + 1);
    writer.Put(at, pose, &pose->m_LeftHandPose, &pose->m_DoFArray + 1);
}

void WriteStateMachine(SnapshotWriter& writer, size_t fieldAt, const StateMachineMemory* machine)
{
    if (machine == nullptr)
        return;
    const size_t at = writer.ReserveLinked<StateMachineMemory>(fieldAt);
    writer.PutField(at, machine, machine->m_MotionSetCount);
    writer.Put(at, machine, &machine->m_CurrentStateIndex, &machine->m_ActiveGotoState + 1);
    // The weights have no count of their own; the motion set count written above gives their
    // length.
    writer.Elements(SnapshotWriter::FieldAt(at, machine, &machine->m_MotionSetAutoWeightArray),
                    machine->m_MotionSetAutoWeightArray, machine->m_MotionSetCount);
}

void WriteControllerMemory(SnapshotWriter& writer, size_t fieldAt, const ControllerMemory* controller)
{
    if (controller == nullptr)
        return;
    const ControllerMemory& c = *controller;
    const size_t at = writer.ReserveLinked<ControllerMemory>(fieldAt);
    writer.PutField(at, controller, c.m_StateMachineCount);
    writer.PutField(at, controller, c.m_LayerCount);

    // An array reserves all its elements, then writes each with its targets after.
    if (c.m_StateMachineCount > 0 && !c.m_StateMachineMemory.IsNull())
    {
        using Pointer = OffsetPtr<StateMachineMemory>;
        // The pointers must lie side by side to be indexed, so all are reserved before the first
        // machine is appended. With 8-byte pointers and the array at 200, machine 2 is linked from
        // 216, and a null machine leaves its entry zero.
        const size_t array = writer.ReserveLinked(SnapshotWriter::FieldAt(at, controller, &c.m_StateMachineMemory),
                                                  sizeof(Pointer) * c.m_StateMachineCount, alignof(Pointer));
        for (uint32_t m = 0; m < c.m_StateMachineCount; ++m)
            WriteStateMachine(writer, array + m * sizeof(Pointer), c.m_StateMachineMemory.Get()[m].Get());
    }
    if (c.m_LayerCount > 0 && !c.m_InteruptedTransitionsBlendingStateArray.IsNull())
    {
        const size_t array =
            writer.ReserveLinked(SnapshotWriter::FieldAt(at, controller, &c.m_InteruptedTransitionsBlendingStateArray),
                                 sizeof(BlendingState) * c.m_LayerCount, alignof(BlendingState));
        for (uint32_t l = 0; l < c.m_LayerCount; ++l)
        {
            const BlendingState& state = c.m_InteruptedTransitionsBlendingStateArray.Get()[l];
            const size_t stateAt = array + l * sizeof(BlendingState);
            // Turns a member of the source state into its position in the block, where the nested
            // record gets linked.
            auto field = [&](const void* member) { return SnapshotWriter::FieldAt(stateAt, &state, member); };
            writer.PutField(stateAt, &state, state.m_BlendFactor);
            WriteValues(writer, field(&state.m_DynamicValuesBlending), state.m_DynamicValuesBlending.Get());
            WriteValues(writer, field(&state.m_DynamicValuesBlendingMask), state.m_DynamicValuesBlendingMask.Get());
            WriteMotion(writer, field(&state.m_MotionBlending), state.m_MotionBlending.Get());
            WriteHumanPose(writer, field(&state.m_HumanPoseBlending), state.m_HumanPoseBlending.Get());
        }
    }
    writer.Elements(SnapshotWriter::FieldAt(at, controller, &c.m_LayerWeights), c.m_LayerWeights, c.m_LayerCount);
    WriteValues(writer, SnapshotWriter::FieldAt(at, controller, &c.m_Values), c.m_Values.Get());
}
} // namespace

// The avatar record has to be the first reservation, because placing a snapshot takes the block's
// start as that record.
std::vector<uint8_t> SnapshotAvatarMemory(const AvatarMemory& memory)
{
    SnapshotWriter writer;
    const size_t at = writer.Reserve(sizeof(AvatarMemory), alignof(AvatarMemory));
    writer.Put(at, &memory, &memory.m_AvatarX, &memory.m_SkeletonPoseOutputReady + 1);
    WriteControllerMemory(writer, SnapshotWriter::FieldAt(at, &memory, &memory.m_ControllerMemory),
                          memory.m_ControllerMemory.Get());
    // A whole number of 16-byte lanes, so that blocks can follow one another.
    writer.bytes.resize((writer.bytes.size() + kVectorAlignment - 1) / kVectorAlignment * kVectorAlignment, 0);
    // The vector is a member of a local, not a local itself, so without the move it would be
    // copied.
    return std::move(writer.bytes);
}

// The block needs room for snapshot.size() bytes and an alignment that satisfies every record in
// it, 16 for the vector arrays. The result points into the block, which stays the caller's and
// must outlive it; the snapshot itself is not referenced afterwards and can be placed again
// elsewhere.
AvatarMemory* PlaceAvatarMemorySnapshot(const std::vector<uint8_t>& snapshot, void* block)
{
    std::memcpy(block, snapshot.data(), snapshot.size());
    return static_cast<AvatarMemory*>(block);
}
