#pragma once

#include "Runtime/Rendering/BatchInstance.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
struct ChannelAssigns;
struct SpriteRenderData;

// The renderer type of sprite renderers, whose runs this batching draws.
constexpr uint8_t kSpriteRendererType = 4;

// Sprite batches hold at most this many indices.
constexpr int kSpriteBatchMaxIndices = 2048;

// What sprite batching reads of a sprite renderer, filled by the sprite
// renderer's module; while an entry is null no sprite resolves.
struct SpriteRendererBatchAccess
{
    // The render data of the renderer's sprite; null when it does not resolve.
    SpriteRenderData* (*getSpriteRenderData)(BaseRenderer& renderer) = nullptr;
    // The renderer's colour, in gamma space.
    ColorRGBAf (*getColor)(BaseRenderer& renderer) = nullptr;
};

// Main thread only; returns the previous table.
SpriteRendererBatchAccess SetSpriteRendererBatchAccess(const SpriteRendererBatchAccess& access);

struct SpriteBatchCounts
{
    int indexCount = 0;
    int vertexCount = 0;
};

// The sprite's index and vertex counts; both 0 when it does not resolve or
// has no indices.
SpriteBatchCounts GetSpriteBatchCounts(BaseRenderer& renderer);

// The colour as 8-bit RGBA, r, g and b taken to linear space first while the
// active colour space is linear (alpha unchanged).
ColorRGBA32 GammaToActiveColorSpaceRGBA32(const ColorRGBAf& color);
// The same for a given colour space (kLinearColorSpace converts).
ColorRGBA32 GammaToColorSpaceRGBA32(const ColorRGBAf& color, int colorSpace);

// Draws a run of sprite renderers as dynamic batches of at most 2048 indices;
// a sprite with more indices is drawn alone.
void RenderMultipleSprites(const BatchInstance* instances, size_t count, const ChannelAssigns& channels);

// Draws the instances as one dynamic batch of the given totals.
void RenderSpriteBatch(const BatchInstance* instances, size_t count, int indexTotal, int vertexTotal,
                       const ChannelAssigns& channels);
