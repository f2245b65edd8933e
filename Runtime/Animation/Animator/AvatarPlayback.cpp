/*
 * Stores snapshots of an animator's state and finds the one to show at a given time. SetCapacity
 * must come before recording; RecordFrame then appends or overwrites, moving start, stop and
 * cursor, and PlayFrame returns a pointer to memory that stays owned here, valid until its frame
 * is overwritten or cleared.
 */
#include "Runtime/Animation/Animator/AvatarPlayback.h"

#include "Runtime/Animation/Animator/AnimatorMemorySnapshot.h"
#include "Runtime/foundation/logging/Logging.h"

using namespace motive;

AvatarPlayback::~AvatarPlayback()
{
    Clear();
}

void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        m_Allocator.Deallocate(frame.memory);
    m_Frames.clear();
}

void AvatarPlayback::SetCapacity(int32_t capacity)
{
    Clear();
    m_Capacity = capacity;
    m_Start = m_Stop = m_Cursor = -1;
    if (capacity > 0)
        m_Frames.resize(size_t(capacity));
}

int32_t AvatarPlayback::Next(int32_t index) const
{
    return m_Capacity > 0 ? (index + 1) % m_Capacity : index + 1;
}

void AvatarPlayback::RecordFrame(float deltaTime, const AvatarMemory& memory)
{
    if (m_Capacity == -1)
    {
        LogString("Could not record Animator. Frame allocation has failed.", 0, __FILE__, __LINE__, kLogModeWarning);
        return;
    }
    Frame frame;
    // The first frame sits at 0 whatever its delta; later ones add theirs to the time of the
    // cursor's frame.
    frame.time = m_Start == -1 ? 0.0f : m_Frames[size_t(m_Cursor)].time + deltaTime;
    const std::vector<uint8_t> snapshot = SnapshotAvatarMemory(memory);
    if (void* block = m_Allocator.Allocate(snapshot.size(), 16))
        frame.memory = PlaceAvatarMemorySnapshot(snapshot, block);
    // In a ring of 3 the fourth frame moves the cursor from 2 to 0, meets the start and pushes it
    // to 1, so the playing order becomes 1, 2, 0.
    m_Cursor = Next(m_Cursor);
    // In a full ring the oldest frame is overwritten.
    if (m_Cursor == m_Start || m_Start == -1)
        m_Start = Next(m_Start);
    m_Stop = m_Cursor;
    if (m_Capacity > 0)
    {
        Frame& slot = m_Frames[size_t(m_Cursor)];
        m_Allocator.Deallocate(slot.memory);
        slot = frame;
    }
    else
        m_Frames.push_back(frame);
}

const AvatarMemory* AvatarPlayback::PlayFrame(float time, float& frameTime)
{
    if (m_Start == -1)
        return nullptr;
    // With frames at 0, 0.5 and 1, a time of 0.7 stops the walk at the third and gives the second;
    // a time of 2 reaches the stop index and gives the last.
    int32_t result = m_Stop;
    int32_t previous = m_Start;
    for (int32_t i = m_Start;; i = Next(i))
    {
        if (m_Frames[size_t(i)].time > time)
        {
            result = previous;
            break;
        }
        previous = i;
        if (i == m_Stop)
            break;
    }
    frameTime = m_Frames[size_t(result)].time;
    m_Cursor = result;
    return m_Frames[size_t(result)].memory;
}

float AvatarPlayback::CursorTime() const
{
    return m_Cursor == -1 ? -1.0f : m_Frames[size_t(m_Cursor)].time;
}

float AvatarPlayback::StopTime() const
{
    return m_Cursor == -1 ? -1.0f : m_Frames[size_t(m_Stop)].time;
}
