#pragma once

#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>
#include <vector>

// A list of closed paths in sprite units, as a 2D polygon collider keeps them.
using SpriteOutlinePaths = std::vector<dynamic_array<Vector2f>>;

struct SpriteOutlineVertex
{
    Vector3f position;
    Vector2f uv;
};
static_assert(sizeof(SpriteOutlineVertex) == 20, "Sprite outline vertices are five packed floats");

// How outline pixels map to sprite units: unit = (pixel - offset) / scale.
struct SpriteOutlineMapping
{
    float scaleX;
    float offsetX;
    float scaleY;
    float offsetY;
};

// Cuts the sprite's rectangle out of its texture, traces the outlines of its
// opaque pixels and converts them into sprite units: as paths (collinear points
// removed), and as a mesh of clockwise triangles with 16-bit indices when both
// vertices and indices are asked for. The outline rect is in pixels of the cut
// rectangle. Every output is optional (null). detail in [0, 1] keeps that much
// of every outline; a negative detail picks it from the outlines. extrude 0
// means 1, and more than 32 (or negative) means 32. Without a texture nothing
// happens; an unreadable texture is reported and leaves the outputs alone.
void GenerateSpriteOutline(std::int32_t texture, float pixelsToUnits, const Rectf& rect, const Vector2f& offset,
                           float detail, int alphaThreshold, bool keepHoles, int extrude, int mode,
                           SpriteOutlinePaths* paths, dynamic_array<SpriteOutlineVertex>* vertices,
                           dynamic_array<std::uint16_t>* indices, Rectf* outlineRect, SpriteOutlineMapping* mapping);

// The sprite's outline paths in the conservative mode; a negative extrude
// takes the sprite's default.
void GenerateSpriteOutlineFromSprite(const SpriteData& sprite, float detail, int alphaThreshold, bool keepHoles,
                                     SpriteOutlinePaths& paths, int extrude);
