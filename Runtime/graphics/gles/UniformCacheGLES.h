#pragma once

#include <cstdint>

class GpuProgramParameters;
struct BuiltinShaderParamValues;

namespace Prismal
{
struct TexEnvBinding;
}

// The last four 32-bit words sent to each uniform location of one GL
// program, so that a value equal to what GL holds is not sent again. Every
// slot starts with all bytes 0xFF, so the first upload of a value reaches GL
// (a vector of four 0xFFFFFFFF words compares equal and is skipped).
struct UniformCache
{
    // slotCount 16-byte slots, 16-byte aligned; null when there are none.
    uint32_t* values = nullptr;
    int slotCount = 0;
};

// Slots for every location of a global scalar or vector parameter, the
// built-in per-draw vector and the two extra locations (-1 when absent).
void MakeUniformCache(UniformCache& cache, GpuProgramParameters& params, int extraLocation1, int extraLocation2);
void FreeUniformCache(UniformCache& cache);

// Sends the first count words of values when they differ bit for bit from the
// slot (and stores all four); with isInteger they go up as integers, truncated
// toward zero. A location outside the cache is sent every time.
void SetUniformCached(UniformCache& cache, int count, bool isInteger, int location, const float values[4]);
inline void SetUniformCached1(UniformCache& cache, bool isInteger, int location, const float values[4])
{
    SetUniformCached(cache, 1, isInteger, location, values);
}
inline void SetUniformCached2(UniformCache& cache, bool isInteger, int location, const float values[4])
{
    SetUniformCached(cache, 2, isInteger, location, values);
}
inline void SetUniformCached3(UniformCache& cache, bool isInteger, int location, const float values[4])
{
    SetUniformCached(cache, 3, isInteger, location, values);
}
inline void SetUniformCached4(UniformCache& cache, bool isInteger, int location, const float values[4])
{
    SetUniformCached(cache, 4, isInteger, location, values);
}

// Uploads the global value parameters in list order: from the value buffer
// at *cursor, which moves past their blocks, or without a cursor from the
// built-in values of the parameters' IDs (the fixed-function programs).
// Matrices are sent every time, a 3x3 one as the upper left of its 4x4 value.
void UploadValueParams(UniformCache& cache, GpuProgramParameters& params, const BuiltinShaderParamValues& builtins,
                       const uint8_t** cursor);

// Per-object property values for the device's draw preparation.
void UploadCustomUniform(UniformCache& cache, int type, int location, const float values[4], int columnCount);
void UploadCustomMatrix(int location, const float values[16]);

// Binds the texture for the fragment stage with no mip bias limit.
void BindCustomTexture(int unit, int samplerIndex, int dimension, int textureID);
