#pragma once

#include "Runtime/objects/InputEvent.h"

#include <cstddef>
#include <deque>

// The one queue of input events between the platform's touch and key code,
// which pushes them, and the immediate-mode GUI, which walks them once a
// frame. Events are copied in and out by value. The player loop clears it
// near the end of every frame, so an event lives one frame unless popped
// before. Main thread only; no lock.
class InputEventQueue
{
public:
    // Appends a copy; an event of the new-event type (no event) is dropped.
    void Push(const InputEvent& event);
    int GetCount() const { return int(m_Events.size()); }
    // The i-th event in arrival order, left in the queue.
    const InputEvent& Get(int index) const { return m_Events[std::size_t(index)]; }
    InputEvent& Get(int index) { return m_Events[std::size_t(index)]; }
    // Copies the front event into out and removes it; false (out untouched) when empty.
    bool Pop(InputEvent& out);
    // Removes every event; the block storage of one block is kept for the next frame.
    void Clear();

private:
    // Blocks of events: a push never moves the events already queued.
    std::deque<InputEvent> m_Events;
};

// The queue, made by the runtime's start (or on first use in hosts that do not run it).
InputEventQueue& GetInputEventQueue();
