/*
 * Owns the single input event queue, created by the runtime's start record or by the first
 * GetInputEventQueue, whichever comes first, and deleted at cleanup.
 */
#include "Runtime/IMGUI/InputEventQueue.h"

#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

namespace
{
InputEventQueue* g_Queue = nullptr;

void CreateInputEventQueue()
{
    if (g_Queue == nullptr)
        g_Queue = new InputEventQueue();
}

void DestroyInputEventQueue()
{
    delete g_Queue;
    // Null lets a later GetInputEventQueue make a fresh queue instead of returning the deleted
    // one.
    g_Queue = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_InputEventQueueRecord(&CreateInputEventQueue, &DestroyInputEventQueue, 0);
} // namespace

void InputEventQueue::Push(const InputEvent& event)
{
    if (event.type != InputEvent::kNewEventType)
        m_Events.push_back(event);
}

bool InputEventQueue::Pop(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

void InputEventQueue::Clear()
{
    m_Events.clear();
}

InputEventQueue& GetInputEventQueue()
{
    CreateInputEventQueue();
    return *g_Queue;
}
