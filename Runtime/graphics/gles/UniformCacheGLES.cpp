/*
 * Sends uniform values to GL and skips a vector whose words match those last sent to its location.
 * MakeUniformCache sizes a slot table from a program's parameters; UploadValueParams later walks
 * the same list and passes vectors through SetUniformCached, while matrices go straight to GL. GL
 * applies uniform calls to the program in use, so that must be the program the cache was made for.
 */
#include "Runtime/graphics/gles/UniformCacheGLES.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GLESCallTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr int kSlotWords = 4;
constexpr size_t kSlotBytes = kSlotWords * sizeof(uint32_t);

// Whether the slot holds the first count words of values, bit for bit (as
// memcmp would say, without a library call for at most four words).
bool SameWords(const uint32_t* slot, const float values[4], int count)
{
    // Copying the floats out as words makes this a bit comparison: 0.0 and -0.0 differ, and a NaN
    // equals itself. All four floats are read, whatever the count.
    uint32_t words[kSlotWords];
    std::memcpy(words, values, kSlotBytes);
    bool same = true;
    for (int i = 0; i < count && i < kSlotWords; ++i)
        same &= slot[i] == words[i];
    return same;
}

// Truncation toward zero, kept inside the int range (NaN goes up as 0).
GLint ToInteger(float value)
{
    // Clamping would let a NaN through, and converting one to an integer is undefined.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    // A double holds both limits exactly, whereas a float would round 2147483647 up to 2147483648,
    // which no longer fits. So 3e9 becomes 2147483647 and -2.7 becomes -2.
    const double low = static_cast<double>(std::numeric_limits<GLint>::min());
    const double high = static_cast<double>(std::numeric_limits<GLint>::max());
    return static_cast<GLint>(std::clamp(truncated, low, high));
}

void Send(int count, bool isInteger, int location, const float values[4])
{
    GLESCallTable& gl = GLES();
    if (isInteger)
    {
        const GLint integers[4] = {ToInteger(values[0]), ToInteger(values[1]), ToInteger(values[2]),
                                   ToInteger(values[3])};
        switch (count)
        {
        case 1:
            gl.Uniform1iv(location, 1, integers);
            break;
        case 2:
            gl.Uniform2iv(location, 1, integers);
            break;
        case 3:
            gl.Uniform3iv(location, 1, integers);
            break;
        default:
            gl.Uniform4iv(location, 1, integers);
            break;
        }
        return;
    }
    switch (count)
    {
    case 1:
        gl.Uniform1fv(location, 1, values);
        break;
    case 2:
        gl.Uniform2fv(location, 1, values);
        break;
    case 3:
        gl.Uniform3fv(location, 1, values);
        break;
    default:
        gl.Uniform4fv(location, 1, values);
        break;
    }
}

void SendMatrix(int location, int rowCount, int colCount, const float matrix[16])
{
    if (rowCount == 3 && colCount == 3)
    {
        // Column-major: the upper-left 3x3 of the 4x4 value.
        float upperLeft[9];
        // The fourth element of each source column is dropped: column 1, row 2 moves from
        // matrix[6] to upperLeft[5].
        for (int column = 0; column < 3; ++column)
        {
            for (int row = 0; row < 3; ++row)
                upperLeft[column * 3 + row] = matrix[column * 4 + row];
        }
        GLES().UniformMatrix3fv(location, 1, GL_FALSE, upperLeft);
        return;
    }
    GLES().UniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

// An ID that is not a built-in vector, or whose slot is past the table, yields zeros, so the
// caller can copy four floats without a null check.
const float* BuiltinVector(const BuiltinShaderParamValues& builtins, int nameID)
{
    static const float kZero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!Prismal::FastPropertyName::IsBuiltinVector(nameID))
        return kZero;
    const int slot = Prismal::FastPropertyName::BuiltinIndex(nameID);
    return slot < kBuiltinVectorParamCount ? builtins.vectors[slot].GetPtr() : kZero;
}

const float* BuiltinMatrix(const BuiltinShaderParamValues& builtins, int nameID)
{
    static const float kZero[16] = {};
    if (!Prismal::FastPropertyName::IsBuiltinMatrix(nameID))
        return kZero;
    const int slot = Prismal::FastPropertyName::BuiltinIndex(nameID);
    return slot < kBuiltinMatrixParamCount ? builtins.matrices[slot].GetPtr() : kZero;
}
} // namespace

void MakeUniformCache(UniformCache& cache, GpuProgramParameters& params, int extraLocation1, int extraLocation2)
{
    params.EnsureReady();
    FreeUniformCache(cache);
    int highest = std::max(extraLocation1, extraLocation2);
    highest = std::max(highest, params.GetBuiltinParams().vector.index);
    for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
    {
        // Matrices and arrays do not raise the slot count, since they are not compared before
        // sending.
        if (value.rowCount == 1 && value.arraySize == 1)
            highest = std::max(highest, value.index);
    }
    // Locations start at 0, so a highest of 5 needs 6 slots, or 96 bytes. When all are -1 the
    // cache stays empty.
    const int slots = highest + 1;
    if (slots <= 0)
        return;
    cache.values = static_cast<uint32_t*>(
        MemAlloc(static_cast<size_t>(slots) * kSlotBytes, kMemGfxDevice, static_cast<int>(kSlotBytes)));
    // FreeUniformCache has left slotCount at 0, so after a failed allocation every value is simply
    // sent.
    if (!cache.values)
        return;
    std::memset(cache.values, 0xFF, static_cast<size_t>(slots) * kSlotBytes);
    cache.slotCount = slots;
}

void FreeUniformCache(UniformCache& cache)
{
    // Count and pointer are both reset, so freeing twice does no harm and MakeUniformCache can
    // call this on an empty cache.
    cache.slotCount = 0;
    if (cache.values)
        MemFree(cache.values, kMemGfxDevice);
    cache.values = nullptr;
}

void SetUniformCached(UniformCache& cache, int count, bool isInteger, int location, const float values[4])
{
    if (location >= 0 && location < cache.slotCount)
    {
        uint32_t* slot = cache.values + static_cast<size_t>(location) * kSlotWords;
        // Words past count are stored below but not sent, so a location must keep one count and
        // one integer flag; otherwise a match could stand for words GL never received.
        if (SameWords(slot, values, count))
            return;
        std::memcpy(slot, values, kSlotBytes);
    }
    Send(count, isInteger, location, values);
}

void UploadValueParams(UniformCache& cache, GpuProgramParameters& params, const BuiltinShaderParamValues& builtins,
                       const uint8_t** cursor)
{
    params.EnsureReady();
    for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
    {
        const bool vector = value.rowCount == 1 && value.arraySize == 1;
        float words[kMatrixBlockFloats];
        if (cursor)
        {
            if (vector)
            {
                std::memcpy(words, *cursor, kVectorValueBlockSize);
                *cursor += kVectorValueBlockSize;
            }
            else
            {
                // A matrix block opens with a 32-bit integer, which is stepped over. The cursor
                // then moves by the full block to stay in step with the list.
                std::memcpy(words, *cursor + sizeof(int32_t), sizeof(words));
                *cursor += kMatrixValueBlockSize;
            }
        }
        else
        {
            if (vector)
                std::memcpy(words, BuiltinVector(builtins, value.nameID), kVectorValueBlockSize);
            else
                std::memcpy(words, BuiltinMatrix(builtins, value.nameID), sizeof(words));
        }
        if (vector)
            SetUniformCached(cache, value.colCount, value.type != kShaderParamFloat, value.index, words);
        else
            SendMatrix(value.index, value.rowCount, value.colCount, words);
    }
}

void UploadCustomUniform(UniformCache& cache, int type, int location, const float values[4], int columnCount)
{
    // Send treats any count outside 1 to 3 as four, so an unusable count is dropped first.
    if (columnCount < 1 || columnCount > 4)
        return;
    SetUniformCached(cache, columnCount, type != kShaderParamFloat, location, values);
}

void UploadCustomMatrix(int location, const float values[16])
{
    GLES().UniformMatrix4fv(location, 1, GL_FALSE, values);
}

void BindCustomTexture(int unit, int samplerIndex, int dimension, int textureID)
{
    // Without a device the call does nothing. SetTexture takes the texture ID before the
    // dimension, the reverse of this signature.
    if (IsGfxDevice())
        GetGfxDevice().SetTexture(kShaderFragment, unit, samplerIndex, textureID, dimension,
                                  std::numeric_limits<float>::infinity());
}
