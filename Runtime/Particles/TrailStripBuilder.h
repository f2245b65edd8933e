#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

// One vertex of a trail's strip, in the streaming layout of the channels
// position, colour and first texture coordinate.
struct TrailStripVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(TrailStripVertex) == 24, "the strip's vertices are 24 bytes");

// What the strip builder reads. The trail renderer keeps one per trail: it
// refills the first four members before every build, and the two widths are
// its own stored widths.
struct TrailStripParams
{
    // Room for 2n vertices.
    TrailStripVertex* vertices = nullptr;
    // Grown by every recorded point; the caller initialises it.
    MinMaxAABB* bounds = nullptr;
    // Five colour keys from the head (key 0) to the tail (key 4).
    const ColorRGBA32* colors = nullptr;
    // World to camera: the strip is built in its space.
    Matrix4x4f viewMatrix;
    // Full widths at the head and at the tail.
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
};

// Turns the n recorded world points (head first, n >= 2) into 2n strip
// vertices facing the camera: point i's pair lies half its width to either
// side along the camera-plane perpendicular of the segment to point i + 1
// (the last point keeps the last segment), with texture coordinates (u, 1)
// and (u, 0), u = i / (n - 1). Grows the box by the world points only.
// Allocates nothing and checks nothing: the room, the keys and n are the
// caller's duty.
void BuildTrailStrip(TrailStripParams& params, const Vector3f* points, int n);

// Key a blended towards key b by f / 256 (f in 0..255) on all four channels
// at once: each channel becomes a + floor((b - a) * f / 256).
inline uint32_t BlendTrailColorWords(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t low = ((a & 0x00ff00ffu) + ((((b & 0x00ff00ffu) - (a & 0x00ff00ffu)) * f) >> 8)) & 0x00ff00ffu;
    const uint32_t high = ((((b >> 8) & 0x00ff00ffu) - ((a & 0xff00ff00u) >> 8)) * f + (a & 0xff00ff00u)) & 0xff00ff00u;
    return low | high;
}
