#pragma once

#include <cstdint>
#include <sstream>
#include <string>

struct GLESStateCache;

constexpr int kMaxFixedFunctionStages = 8;

// Everything a generated fixed-function program depends on, condensed from
// the device's state for one draw. The builder fills every byte with 0xFF
// before it writes the fields (so unused stage slots hold -1 and padding is
// always the same); the device's caches compare the record field by field.
struct FixedFunctionStateGLES
{
    // Per stage: the colour and alpha combiner words.
    uint32_t colorCombiner[kMaxFixedFunctionStages];
    uint32_t alphaCombiner[kMaxFixedFunctionStages];
    // Per stage: 0 none, 2 object linear, 4 cube reflection (others get no
    // code of their own); 0 for empty slots.
    int32_t texGen[kMaxFixedFunctionStages];
    // Four bits per light in light order (0 spot, 1 directional, 2 point);
    // all ones without lighting or lights.
    uint32_t lightTypes;
    // Bit 2i: stage i uses its texture matrix; bit 2i + 1: it is projective.
    uint32_t texCoordBits;
    // Bit i: stage i samples a cube map.
    uint8_t cubeMask;
    uint8_t stageCount;
    uint8_t lightCount;
    // 0 none, 1 linear, 2 exponential, 3 exponential squared.
    uint8_t fogMode;
    // The compare function the alpha test emulates, 0 when none is.
    uint8_t alphaFunc;
    uint8_t flags;
};

// Bits of FixedFunctionStateGLES::flags.
enum FixedFunctionFlags : uint8_t
{
    kFFLighting = 1u << 0,
    kFFSeparateSpecular = 1u << 1,
    kFFAllLightsDirectional = 1u << 2,
    kFFPoints = 1u << 3,
    // The draw feeds no vertex colours: the constant colour stands in for them.
    kFFConstantColor = 1u << 4,
    kFFColorMaterialAmbientDiffuse = 1u << 5,
    kFFColorMaterialEmission = 1u << 6,
};

inline bool StageUsesMatrix(const FixedFunctionStateGLES& state, int stage)
{
    return (state.texCoordBits & (1u << (stage * 2))) != 0;
}
inline bool StageIsProjective(const FixedFunctionStateGLES& state, int stage)
{
    return (state.texCoordBits & (1u << (stage * 2 + 1))) != 0;
}
inline bool StageIsCube(const FixedFunctionStateGLES& state, int stage)
{
    return (state.cubeMask & (1u << stage)) != 0;
}

// The record for the next draw from the device's state cache and fog mode
// (-1: fog unknown, treated as none).
void BuildFixedFunctionStateGLES(const GLESStateCache& cache, int fogMode, FixedFunctionStateGLES& state);

// The GLSL ES texts of the program; version 200 (OpenGL ES 2.0) or 300.
std::string GenerateFFVertexShader(const FixedFunctionStateGLES& state, int version);
std::string GenerateFFFragmentShader(const FixedFunctionStateGLES& state, int version);

// Combiner targets: the whole colour, its rgb only, its alpha only.
enum FFCombinerTarget : int
{
    kFFCombineRGBA = 0,
    kFFCombineRGB = 1,
    kFFCombineAlpha = 2,
};
// One combiner line of stage's block of the fragment text, and one operand of it.
void GenerateFFCombiner(std::ostringstream& out, int stage, uint32_t word, int target);
void GenerateFFCombinerArg(std::ostringstream& out, int stage, int target, int operand, int source);

// The primitive type of the next draw (5: points), which the key records.
void SetCurrentPrimitiveType(GLESStateCache& cache, int primitiveType);

// The three orders in which the device's caches compare keys: the program
// takes every field, each shader only the fields its text reads.
struct FFProgramKeyLess
{
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FFVertexKeyLess
{
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FFFragmentKeyLess
{
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
