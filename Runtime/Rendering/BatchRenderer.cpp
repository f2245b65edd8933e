#include "Runtime/Rendering/BatchRenderer.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <new>

namespace
{
constexpr size_t kReservedInstances = 128;

// Indexed by renderer type.
BatchRoutine gBatchRoutines[256];

// Fixed-function texture-coordinate generation from positions or normals
// cannot be batched: the batch's vertices are already in world space.
bool DeviceAllowsBatching()
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    return !device.TexGenNeedsPositions() && !device.TexGenNeedsNormals();
}
} // namespace

BatchRoutine SetBatchRoutine(uint8_t rendererType, const BatchRoutine& routine)
{
    const BatchRoutine previous = gBatchRoutines[rendererType];
    gBatchRoutines[rendererType] = routine;
    return previous;
}

BatchRenderer::BatchRenderer() : m_Instances(kMemTempAlloc)
{
    m_Instances.reserve(kReservedInstances);
}

void BatchRenderer::Add(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& worldMatrix, int transformType)
{
    const uint8_t type = renderer.GetRendererType();
    if (channels != m_Channels || type != m_RendererType || !m_RunStarted)
    {
        Flush();
        // What holds for every draw of the run: the pass set-up, and so the
        // device's texture-coordinate generation, stays until the next flush.
        m_Channels = channels;
        m_RendererType = type;
        m_RunStarted = true;
        m_Routine = &gBatchRoutines[type];
        const bool readsPositions = channels != nullptr && (channels->targetMap & (1u << kVertexCompVertex)) != 0;
        m_RunCollectable = m_Routine->drawBatch != nullptr && readsPositions && DeviceAllowsBatching();
    }
    if (m_RunCollectable && (m_Routine->canCollect == nullptr || m_Routine->canCollect(renderer)))
    {
        if (BatchInstance* instance = m_Instances.push_back_uninitialized())
        {
            // Written once, without first constructing the slot.
            new (instance) BatchInstance{worldMatrix, &renderer, subsetIndex, transformType};
            return;
        }
    }
    if (channels == nullptr)
        return;
    SetWorldMatrixAndType(worldMatrix, transformType);
    renderer.Render(subsetIndex, *channels);
}

void BatchRenderer::Flush()
{
    const size_t count = m_Instances.size();
    if (count == 1)
    {
        const BatchInstance& only = m_Instances[0];
        SetWorldMatrixAndType(only.worldMatrix, only.transformType);
        only.renderer->Render(only.subsetIndex, *m_Channels);
    }
    else if (count > 1)
        m_Routine->drawBatch(m_Instances.data(), count, *m_Channels);
    m_Instances.clear();
    m_Channels = nullptr;
    m_RendererType = 0;
    m_RunStarted = false;
}
