#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstdint>

// Coordinate generation of a texture unit; -1 is the unknown mode of a unit
// that was reset and has not been bound since.
enum TexGenMode : int32_t
{
    kTexGenUnknown = -1,
    kTexGenNone = 0,
    kTexGenSphereMap = 1,
    kTexGenObjectLinear = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

// OpenGL ES has neither texture matrices nor coordinate generation, so each
// unit keeps what the fixed-function state asked for; draw preparation turns
// it into the per-draw texture matrices and the generated program's key.
struct TextureUnitState
{
    Matrix4x4f matrix;
    // The combiner stage's constant colour.
    float envColor[4];
    // OpenGL ES 3.0 only: recorded, never sent.
    float mipBias;
    // The GL name last bound on the unit (-1 unknown).
    int boundName;
    uint32_t colorCombiner;
    uint32_t alphaCombiner;
    int dimension;
    int texGen;
    bool identityMatrix;
    // A 2D unit whose matrix has a bottom row other than (0, 0, 0, 1).
    bool projectiveMatrix;
    // Generation reads vertex positions (object and eye linear).
    bool usesPositionTexGen;
    // Generation reads normals (sphere map, cube reflection and normal).
    bool usesNormalTexGen;
};

constexpr int kMaxTextureUnitsGLES = 16;

// Identity matrix, unknown colour (-1), combiners and name, no dimension,
// unknown generation.
void ResetTextureUnitRecord(TextureUnitState& unit);
// Stores the mode and which vertex inputs it reads.
void SetTextureUnitTexGen(TextureUnitState& unit, int mode);
