#pragma once

#include "Runtime/Rendering/Renderer.h"

class InteractiveCloth;
class VBO;

// Draws its game object's interactive cloth: each new result goes into a
// dynamic vertex buffer of the device, the bounds follow the cloth, and the
// cloth pauses while no camera sees it (unless told otherwise). The cloth's
// vertices are in world space, so they are drawn with the identity matrix.
class ClothRenderer : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr uint8_t kClothRendererType = 3;
    // The vertex channels, as bits.
    static constexpr uint32_t kChannelPosition = 1;
    static constexpr uint32_t kChannelNormal = 2;
    static constexpr uint32_t kChannelColor = 4;
    static constexpr uint32_t kChannelUV0 = 8;
    static constexpr uint32_t kChannelUV1 = 0x10;
    static constexpr uint32_t kChannelTangent = 0x20;

    ClothRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    bool IsPausedByVisibility() const { return m_PausedByVisibility; }
    uint32_t GetCachedChannels() const { return m_CachedChannels; }
    uint32_t GetUnavailableChannels() const { return m_UnavailableChannels; }
    const AABB& GetClothBounds() const { return m_Bounds; }
    VBO* GetVertexBuffer() const { return m_VBO; }
    // Times the vertex buffer was filled.
    int GetFillCount() const { return m_FillCount; }

    // The cloth's new results taken over, and the bounds around them.
    void ProcessNewResults();

private:
    InteractiveCloth* FindCloth() const;
    void UpdateBounds(InteractiveCloth* cloth);
    void FillVertexBuffer(InteractiveCloth& cloth, uint32_t requested);

    VBO* m_VBO = nullptr;
    uint32_t m_CachedChannels = 0;
    uint32_t m_UnavailableChannels = 0;
    AABB m_Bounds = AABB::zero;
    bool m_PauseWhenNotVisible = true;
    bool m_PausedByVisibility = false;
    bool m_ClothBoundsDirty = true;
    int m_FillCount = 0;
};

template <class TransferFunction> void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}
