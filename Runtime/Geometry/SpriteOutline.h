#pragma once

#include "Runtime/Geometry/PixelGrid.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <vector>

// Outlines of the opaque areas of a block of pixels. Coordinates are pixel
// corners of the block: x from 0 to width, y from 0 to height, y growing with
// the row index.

struct OutlinePoint
{
    float x;
    float y;
    // Unit normal pointing away from the opaque area, or (0, 0).
    float normalX;
    float normalY;
    // +1: removing the point cuts the outline inwards along its neighbours;
    // -1: removing it pushes its neighbours outwards.
    int kind;
    // The costs of the removals that moved this point already.
    float accumulatedCost;
    // The cost of removing this point; -1 when it cannot be removed.
    float cost;
    // How far the neighbours move along their normals when it is removed.
    float t;
};

constexpr char kOuterOutline = '+';
constexpr char kHoleOutline = '-';

// Simplification modes: conservative (the simplified outline covers the
// unsimplified one), or splitting at the farthest points.
constexpr int kOutlineModeConservative = 1;
constexpr int kOutlineModeSplit = 0;

struct OutlinePath
{
    OutlinePath();

    dynamic_array<OutlinePoint> points;
    // The pixel block's size.
    int width = 0;
    int height = 0;
    char sign = kOuterOutline;
    // Absolute, in square pixels.
    float area = 0.0f;
    // Of the reduced points, within the block.
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    // The reduced points, from which every simplification starts.
    dynamic_array<OutlinePoint> unsimplifiedPoints;
    // Point indices whose normal, kind and cost are out of date.
    dynamic_array<int> reevaluate;
};

// The paths of one generation and the two corner grids they were traced on.
// Lives for one generation call.
struct SpriteOutline
{
    std::vector<OutlinePath> paths;
    // The corner grid as built.
    PixelGrid reference;
    // The corner grid the tracing consumes.
    PixelGrid working;
};

// Fills the outline's paths from width x height RGBA32 pixels, rows in order.
// tolerance is in [0, 1], or negative for one chosen from the outlines; a
// pixel is opaque when its alpha is above alphaThreshold; extrude grows the
// opaque area by up to kMaxOutlineExtrude pixels; every reduced outline point
// is moved pushOutDistance along its normal. Holes are kept only with
// keepHoles. mode is kOutlineModeConservative or any other value for split
// simplification.
void GenerateOutlinePaths(SpriteOutline& outline, const ColorRGBA32* pixels, int width, int height, float tolerance,
                          int alphaThreshold, bool keepHoles, int extrude, float pushOutDistance, int mode);

// Triangles covering the paths (non-zero winding, so holes stay open), with
// vertices shared where they lie within 1e-5 of each other and then rounded to
// whole pixels. Counter-clockwise for y growing upwards. False, with both
// outputs empty, when nothing comes out.
bool TriangulateOutline(const SpriteOutline& outline, dynamic_array<Vector2f>& vertices, dynamic_array<int>& indices);

// The rectangle around every path's bounds; false when there are no paths.
bool GetOutlineBounds(const SpriteOutline& outline, Rectf& rect);

// The points of one path with its collinear points removed.
void CopyOutlinePath(const SpriteOutline& outline, size_t index, dynamic_array<Vector2f>& path);
