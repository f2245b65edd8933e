#pragma once

#include "Runtime/Rendering/BatchInstance.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
struct ChannelAssigns;

// How one renderer family draws a run of collected draws as one dynamic
// batch, registered by the family's module (mesh renderers: type 1; sprite
// renderers: type 4; particle system renderers: type 8). A type without a
// routine is never collected: each of its draws goes straight to the renderer.
struct BatchRoutine
{
    void (*drawBatch)(const BatchInstance* instances, size_t count, const ChannelAssigns& channels) = nullptr;
    // Whether this renderer of the family may be collected (a mesh-mode
    // particle renderer may not). Null: every one may.
    bool (*canCollect)(const BaseRenderer& renderer) = nullptr;
};
// Main thread, at class start-up (or in tests); returns the previous routine.
BatchRoutine SetBatchRoutine(uint8_t rendererType, const BatchRoutine& routine);

// Sits between a render loop and the renderers it draws: consecutive draws
// that share one pass's channel assignment and one renderer family are
// collected and drawn together by the family's batch routine when the caller
// flushes (whenever the state those draws share changes, and at the end);
// any other draw is made at once. Main thread only.
class BatchRenderer
{
public:
    BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    // A draw of another channel assignment or renderer type flushes what
    // was collected first. A draw that cannot be collected is made at once;
    // what was collected before it stays collected.
    void Add(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns* channels, const Matrix4x4f& worldMatrix,
             int transformType);
    // One collected draw goes straight to its renderer, several to the
    // family's batch routine; the collection is then empty (its memory kept).
    void Flush();

    size_t GetCollectedCount() const { return m_Instances.size(); }

private:
    dynamic_array<BatchInstance> m_Instances;
    const ChannelAssigns* m_Channels = nullptr;
    const BatchRoutine* m_Routine = nullptr;
    uint8_t m_RendererType = 0;
    // A run of draws of one channel assignment and family starts at the
    // first Add after a flush; whether its draws may be collected at all is
    // decided then.
    bool m_RunStarted = false;
    bool m_RunCollectable = false;
};
