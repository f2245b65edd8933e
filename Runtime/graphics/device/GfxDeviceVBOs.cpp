/*
 * Gives the base device its behaviour without buffers: it creates no VBO, lends a dynamic buffer
 * that refuses chunks, and answers false to the draw-time queries. Existing VBOs are reached
 * through m_VBOList when buffers are lost or rebuilt.
 */
#include "Runtime/graphics/device/GfxDevice.h"

namespace
{
// What a device without buffers lends: every chunk is refused.
class NullDynamicVBO final : public DynamicVBO
{
public:
    bool GetChunk(uint32_t, uint32_t, uint32_t, int, void** outVertices, void** outIndices) override
    {
        // Clearing the outputs leaves no stale pointer with a caller that goes on after the
        // refusal.
        if (outVertices != nullptr)
            *outVertices = nullptr;
        if (outIndices != nullptr)
            *outIndices = nullptr;
        return false;
    }
    void ReleaseChunk(uint32_t, uint32_t) override {}
    void DrawChunk(const ChannelAssigns&) override {}
};
} // namespace

VBO* GfxDevice::CreateVBO()
{
    return nullptr;
}

void GfxDevice::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Unlinking comes before the delete, or a later walk of the list would reach freed memory.
    UnlinkVBO(*vbo);
    delete vbo;
}

DynamicVBO& GfxDevice::GetDynamicVBO()
{
    // Made on first use and never deleted, so the returned reference stays valid even during
    // static destruction.
    static NullDynamicVBO* s_Null = new NullDynamicVBO();
    return *s_Null;
}

void GfxDevice::ReleaseResourcesOnLoss() {}

void GfxDevice::BeforeDrawCall(bool) {}

bool GfxDevice::IsShaderActive()
{
    return false;
}

bool GfxDevice::TexUnitNeedsPositions(int)
{
    return false;
}

bool GfxDevice::TexUnitNeedsNormals(int)
{
    return false;
}

bool GfxDevice::TexGenNeedsPositions()
{
    return false;
}

bool GfxDevice::TexGenNeedsNormals()
{
    return false;
}

void GfxDevice::MarkAllVBOsLost()
{
    m_VBOList.ForEach([](VBO& vbo) { vbo.MarkBuffersLost(); });
}

void GfxDevice::RecreateAllVBOs()
{
    m_VBOList.ForEach([](VBO& vbo) { vbo.Recreate(); });
    GetDynamicVBO().ReleaseBuffers();
}
