#pragma once

#include <map>

class Camera;
class CameraRenderable;
struct RenderLoopContext;

// The render manager's queue callbacks as one loop over the context's queue
// range meets them: each runs once, in key order, when the loop reaches its
// queue; those keyed below the range start never run; none run while the
// context suppresses them. Lives for one loop call.
class RenderQueueCallbacks
{
public:
    explicit RenderQueueCallbacks(const RenderLoopContext& context);

    // Runs those not run yet whose key is at most the queue.
    void RunUpTo(int queue);
    // Runs those left whose key lies below the range end.
    void RunRest();

private:
    using Iterator = std::multimap<int, CameraRenderable*>::const_iterator;
    Camera& m_Camera;
    Iterator m_Next;
    Iterator m_End;
    int m_RangeEnd;
};
