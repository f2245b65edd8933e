#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstddef>
#include <cstdint>
#include <limits>

class ParticleArrays;
struct ParticleRenderData;

// How a particle renderer draws its particles.
enum ParticleSystemRenderMode : std::int32_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretch = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
};

// One corner of a billboard in the dynamic buffer's layout of the channels
// vertex, normal, colour, texture coordinate 0 and tangent (mask 0x2F). The
// tangent carries the next sheet frame's texture coordinate and the blend
// towards it.
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    Vector4f tangent;
};
static_assert(sizeof(ParticleVertex) == 52, "a billboard corner is 52 bytes");
static_assert(4 * sizeof(ParticleVertex) == 208, "a billboard is 208 bytes");

// What every billboard of one draw shares, worked out once per draw. View
// space is the camera's: x right, y up, looking down -z.
struct ParticleDrawParams
{
    // The view matrix at the start of the draw.
    Matrix4x4f view;
    // The camera's world velocity turned into view space.
    Vector3f cameraVelocity = Vector3f(0, 0, 0);
    // The renderer's stretch settings.
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    // Sheet tiles (1 by 1 without a sheet).
    int tilesX = 1;
    int tilesY = 1;
    // The size limit at a view depth z (negative in front of the camera) is
    // sizeConstant + sizeSlope * z; no limit until a camera sets it.
    float sizeSlope = 0.0f;
    float sizeConstant = std::numeric_limits<float>::infinity();
    float frameCount = 1.0f;
    float tileWidth = 1.0f;
    float tileHeight = 1.0f;
    // The quad axes of the horizontal and vertical billboards, view space.
    Vector3f axisA = Vector3f(-1, 0, 0);
    Vector3f axisB = Vector3f(0, 0, 1);
    bool hasFrames = false;
    // Normals: normalBase plus normalBend times the corner's direction.
    float normalBend = 0.0f;
    Vector3f normalBase = Vector3f(0, 0, 0);
};

// The parameters of the mode that do not depend on a camera: the view and
// its inverse, the quad axes, the normal terms (normalDirection 0 points the
// normals out along the quad, 1 at the camera), the sheet's tiles. The size
// limit is left off.
ParticleDrawParams MakeParticleDrawParams(const Matrix4x4f& view, int renderMode, float normalDirection, int tilesX,
                                          int tilesY);

// The four corners of every particle [first, end) in index order into
// destination (208 bytes each), in view space: positions by VM (view times
// particle-to-world), normals in world space through IV (the inverse view).
// A mode outside the four billboard modes writes nothing.
void GenerateBillboards(const ParticleDrawParams& params, const ParticleArrays& particles,
                        const ParticleRenderData& renderData, std::size_t first, std::size_t end,
                        const Matrix4x4f& viewModel, const Matrix4x4f& inverseView, ParticleVertex* destination,
                        int renderMode);
