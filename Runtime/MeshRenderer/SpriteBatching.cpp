/*
 * Draws runs of sprite renderers as dynamic batches, reaching sprite data through a table of
 * function pointers filled by another module. RenderMultipleSprites sums index and vertex counts
 * over consecutive instances and hands each run to RenderSpriteBatch, which looks the sprites up
 * again and appends them with their packed colour. Both passes skip the same instances (null
 * renderer, unresolved sprite, no indices), so the totals announced to the device match what is
 * appended.
 */
#include "Runtime/MeshRenderer/SpriteBatching.h"

#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"

#include <cstring>

namespace
{
// Written at start-up on the main thread and only read afterwards.
SpriteRendererBatchAccess s_SpriteAccess;

SpriteRenderData* ResolveSprite(BaseRenderer& renderer)
{
    return s_SpriteAccess.getSpriteRenderData != nullptr ? s_SpriteAccess.getSpriteRenderData(renderer) : nullptr;
}

uint32_t PackColor(const ColorRGBA32& color)
{
    // Copying the bytes keeps the colour's order in memory whatever the machine's byte order, and
    // avoids reading the struct through a pointer of another type.
    uint32_t word = 0;
    std::memcpy(&word, &color, sizeof(word));
    return word;
}
} // namespace

SpriteRendererBatchAccess SetSpriteRendererBatchAccess(const SpriteRendererBatchAccess& access)
{
    const SpriteRendererBatchAccess previous = s_SpriteAccess;
    s_SpriteAccess = access;
    return previous;
}

SpriteBatchCounts GetSpriteBatchCounts(BaseRenderer& renderer)
{
    SpriteBatchCounts counts;
    const SpriteRenderData* sprite = ResolveSprite(renderer);
    if (sprite == nullptr || sprite->indices.empty())
        return counts;
    counts.indexCount = int(sprite->indices.size());
    counts.vertexCount = int(sprite->GetVertexCount());
    return counts;
}

ColorRGBA32 GammaToActiveColorSpaceRGBA32(const ColorRGBAf& color)
{
    return GammaToColorSpaceRGBA32(color, GetActiveColorSpace());
}

ColorRGBA32 GammaToColorSpaceRGBA32(const ColorRGBAf& color, int colorSpace)
{
    // Conversion runs on the float channels, before they are reduced to 8 bits; done afterwards it
    // would lose precision in dark shades.
    ColorRGBAf c = color;
    if (colorSpace == kLinearColorSpace)
        c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
    return ColorRGBA32(NormalizedToByte(c.r), NormalizedToByte(c.g), NormalizedToByte(c.b), NormalizedToByte(c.a));
}

void RenderSpriteBatch(const BatchInstance* instances, size_t count, int indexTotal, int vertexTotal,
                       const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    // Only the first instance's block reaches the device, and it is set once for the whole batch,
    // so callers need to pass runs whose custom properties agree.
    if (count > 0 && instances[0].renderer != nullptr)
        if (const MaterialPropertyBlock* block = instances[0].renderer->GetCustomProperties())
            SetRendererPropertiesOnDevice(device, *block);
    const uint32_t mask = GetSpriteVertexChannels(channels.sourceMap);
    // The marker is read ahead so the appended sprites can carry it; it is placed only after the
    // batch ends. If the batch cannot begin, the function returns before stamping a sprite.
    const uint32_t fence = uint32_t(device.PeekNextFrameMarker());
    if (!device.BeginDynamicBatching(channels, mask, uint32_t(vertexTotal), uint32_t(indexTotal), 0))
        return;
    for (size_t i = 0; i < count; ++i)
    {
        BaseRenderer* renderer = instances[i].renderer;
        SpriteRenderData* sprite = renderer != nullptr ? ResolveSprite(*renderer) : nullptr;
        if (sprite == nullptr || sprite->indices.empty())
            continue;
        sprite->deviceFence = fence;
        sprite->deviceFencePending = true;
        const ColorRGBAf color =
            s_SpriteAccess.getColor != nullptr ? s_SpriteAccess.getColor(*renderer) : ColorRGBAf(1, 1, 1, 1);
        device.DynamicBatchSprite(instances[i].worldMatrix, *sprite, sprite->GetVertexCount(), sprite->indices.data(),
                                  int(sprite->indices.size()), PackColor(GammaToActiveColorSpaceRGBA32(color)));
    }
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(0);
    device.PlaceFrameMarker();
}

void RenderMultipleSprites(const BatchInstance* instances, size_t count, const ChannelAssigns& channels)
{
    size_t runStart = 0;
    int indexTotal = 0;
    int vertexTotal = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const SpriteBatchCounts counts =
            instances[i].renderer != nullptr ? GetSpriteBatchCounts(*instances[i].renderer) : SpriteBatchCounts();
        // A skipped instance stays inside the run's range; RenderSpriteBatch passes over it again.
        if (counts.indexCount == 0)
            continue;
        // With sprites of 1500, 500 and 100 indices the first two make 2000; adding 100 would give
        // 2100, over 2048, so 2000 are drawn and the third starts a new run at 100.
        if (indexTotal + counts.indexCount <= kSpriteBatchMaxIndices)
        {
            indexTotal += counts.indexCount;
            vertexTotal += counts.vertexCount;
            continue;
        }
        if (indexTotal > 0)
        {
            // The run so far is drawn; this sprite starts the next one.
            RenderSpriteBatch(instances + runStart, i - runStart, indexTotal, vertexTotal, channels);
            runStart = i;
            indexTotal = counts.indexCount;
            vertexTotal = counts.vertexCount;
            if (indexTotal <= kSpriteBatchMaxIndices)
                continue;
        }
        // One sprite of more indices than a batch holds: drawn alone.
        RenderSpriteBatch(instances + i, 1, counts.indexCount, counts.vertexCount, channels);
        // The next run starts past the lone sprite, which would otherwise be drawn twice.
        runStart = i + 1;
        indexTotal = 0;
        vertexTotal = 0;
    }
    if (indexTotal > 0)
        RenderSpriteBatch(instances + runStart, count - runStart, indexTotal, vertexTotal, channels);
}
