#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>
#include <vector>

// What a sprite's drawing starts from; its first field is the texture.
struct SpriteRenderData
{
    // The bytes of one vertex: a position (3 floats), then texture
    // coordinates (2 floats).
    static constexpr std::uint32_t kVertexStride = 20;

    // Instance ID of the texture; 0 for none.
    std::int32_t texture = 0;
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint16_t> indices;
    // Queued device work reads the arrays above until this fence passes.
    std::uint32_t deviceFence = 0;
    bool deviceFencePending = false;

    std::uint32_t GetVertexCount() const { return std::uint32_t(vertices.size() / kVertexStride); }
};

// What the geometry code reads of a sprite asset, filled by the sprite from
// its own fields.
struct SpriteData
{
    // In texture pixels.
    Rectf rect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    // The pivot's position relative to the rectangle's centre, in pixels.
    Vector2f offset = Vector2f(0.0f, 0.0f);
    float pixelsToUnits = 0.0f;
    int defaultExtrude = 0;
    SpriteRenderData renderData;

    const SpriteRenderData& GetRenderData() const { return renderData; }
};

// The box a sprite placed at (x, y) covers, in units; 0.1 deep.
AABB GetSpriteBounds(const SpriteData& sprite, float x, float y);

// The vertex channels a sprite batch supplies for a pass: position, colour
// and the first texture coordinates always, plus the normal and the tangent
// where the pass's channel assignment takes them from its source mask.
std::uint32_t GetSpriteVertexChannels(std::uint32_t sourceChannelMask);
