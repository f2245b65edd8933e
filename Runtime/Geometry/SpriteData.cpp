/*
 * Works out a sprite's box in units and the vertex channels its batch supplies.
 */
#include "Runtime/Geometry/SpriteData.h"

namespace
{
// Position (bit 0), colour (2) and first texture coordinates (3).
constexpr std::uint32_t kSpriteVertexChannels = 0x0D;
// Normal (bit 1) and tangent (5).
constexpr std::uint32_t kSpriteOptionalChannels = 0x22;
constexpr float kSpriteBoundsDepth = 0.1f;
} // namespace

AABB GetSpriteBounds(const SpriteData& sprite, float x, float y)
{
    const float ppu = sprite.pixelsToUnits;
    const Vector3f center(x - sprite.offset.x / ppu, y - sprite.offset.y / ppu, 0.0f);
    // Half sizes, as AABB takes them: 200 pixels at 100 pixels per unit give 1.
    const Vector3f extent(sprite.rect.width / ppu / 2.0f, sprite.rect.height / ppu / 2.0f, kSpriteBoundsDepth);
    return AABB(center, extent);
}

std::uint32_t GetSpriteVertexChannels(std::uint32_t sourceChannelMask)
{
    // A source mask of 0x03 adds only the normal's bit, giving 0x0F.
    return kSpriteVertexChannels | (sourceChannelMask & kSpriteOptionalChannels);
}
