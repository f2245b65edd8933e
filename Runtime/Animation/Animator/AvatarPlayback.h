#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/Memory.h"

#include <cstdint>
#include <vector>

// An animator's recorded frames: each a memory snapshot of its state with
// the frame's time, kept in a ring of fixed capacity or in an unbounded
// list. A capacity of -1 (the start) means no buffer: recording is refused;
// 0 an unbounded list; n > 0 a ring of n frames. Indices run modulo the
// capacity in a ring.
class AvatarPlayback
{
public:
    struct Frame
    {
        motive::AvatarMemory* memory = nullptr;
        float time = 0.0f;
    };

    explicit AvatarPlayback(MemoryLabel label) : m_Allocator(label) {}
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Frees every snapshot and empties the frames; the indices stay.
    void Clear();
    // A ring gets its frames made empty at once.
    void SetCapacity(int32_t capacity);
    int32_t GetCapacity() const { return m_Capacity; }

    void RecordFrame(float deltaTime, const motive::AvatarMemory& memory);
    // The last frame not after the time (the first when all are after it);
    // null when nothing was recorded. The frame becomes the cursor.
    const motive::AvatarMemory* PlayFrame(float time, float& frameTime);
    // -1.0 while the cursor is -1.
    float CursorTime() const;
    float StopTime() const;

    const std::vector<Frame>& GetFrames() const { return m_Frames; }
    int32_t GetStart() const { return m_Start; }
    int32_t GetStop() const { return m_Stop; }
    int32_t GetCursor() const { return m_Cursor; }

private:
    int32_t Next(int32_t index) const;

    std::vector<Frame> m_Frames;
    int32_t m_Capacity = -1;
    int32_t m_Start = -1;
    int32_t m_Stop = -1;
    int32_t m_Cursor = -1;
    motive::memory::MotiveAllocator m_Allocator;
};
