/*
 * Walks the manager's queue-ordered callbacks alongside a render loop, with one iterator that only
 * moves forward.
 */
#include "Runtime/Rendering/RenderQueueCallbacks.h"

#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/Rendering/RenderManager.h"

namespace
{
const std::multimap<int, CameraRenderable*>& CallbacksOf(const RenderLoopContext& context)
{
    // Static because the constructor keeps iterators into the returned map after this call.
    static const std::multimap<int, CameraRenderable*> kNone;
    RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr && !context.dontRenderRenderables ? manager->GetRenderCallbacks() : kNone;
}
} // namespace

RenderQueueCallbacks::RenderQueueCallbacks(const RenderLoopContext& context)
    : m_Camera(*context.camera), m_RangeEnd(context.queueRangeEnd)
{
    const std::multimap<int, CameraRenderable*>& callbacks = CallbacksOf(context);
    m_Next = callbacks.lower_bound(context.queueRangeStart);
    m_End = callbacks.end();
}

void RenderQueueCallbacks::RunUpTo(int queue)
{
    while (m_Next != m_End && m_Next->first <= queue)
    {
        // m_Next stays on the entry during its call, so the entry must remain registered until the
        // call returns.
        m_Next->second->RenderRenderable(m_Camera);
        ++m_Next;
    }
}

void RenderQueueCallbacks::RunRest()
{
    // The range end is exclusive, whereas RunUpTo includes its queue.
    while (m_Next != m_End && m_Next->first < m_RangeEnd)
    {
        m_Next->second->RenderRenderable(m_Camera);
        ++m_Next;
    }
}
