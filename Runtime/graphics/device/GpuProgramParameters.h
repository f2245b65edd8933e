#pragma once

#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Prismal
{
class PropertySheet;
}

// The ordinary property IDs a shader's programs read, and the value bytes they
// take: adding a parameter inserts its ID and, when the ID is new, adds the
// parameter's block size.
struct UsedPropertyNames
{
    std::set<int> names;
    int valueBytes = 0;
};

// Types of value parameters.
enum ShaderParamType : int
{
    kShaderParamFloat = 0,
    kShaderParamInt = 1,
    kShaderParamBool = 2,
};

// Sizes of the blocks PrepareValues writes, which are also what each kind of
// parameter adds to valuesSize.
constexpr int kVectorValueBlockSize = 16;
constexpr int kMatrixValueBlockSize = 4 + 16 * 4;
constexpr int kTextureValueBlockSize = 80;
constexpr int kBufferValueBlockSize = 4;
constexpr int kMatrixBlockFloats = 16;

// Where PrepareValues found values that it did not take from the given sheet
// (the global sheet, the built-ins) or did not find, so that a captured draw
// can refresh its buffer later.
struct GpuProgramValueRecorder
{
    struct Entry
    {
        int nameID;
        // Null when the value was missing.
        const void* source;
        // From the start of the buffer.
        size_t offset;
    };
    std::vector<Entry> entries;
};

// The named inputs one program declares: values (global or inside a constant
// buffer), textures, buffers and constant buffers, and where it expects the
// per-draw built-ins. From it the device fills one value buffer per draw.
class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        int nameID;
        // GL uniform location; for a constant-buffer member its byte offset.
        int index;
        // Always 1: arrays are added element by element.
        int arraySize;
        int type;
        uint8_t rowCount;
        uint8_t colCount;
    };

    struct NameIndexEntry
    {
        int nameID;
        // -1 for the global list.
        int16_t cbIndex;
        uint16_t paramIndex;
    };

    struct TextureParameter
    {
        int nameID;
        // The texture unit.
        int index;
        // -1 when the unit is also the sampler.
        int samplerIndex;
        // 2 two-dimensional, 3 three-dimensional, 4 cube.
        int dimension;
    };

    struct BufferParameter
    {
        int nameID;
        int index;
    };

    struct ConstantBuffer
    {
        int nameID;
        std::vector<ValueParameter> valueParams;
        int size;
        // The binding point; -1 when none is given.
        int bindIndex;
    };

    enum Status : int
    {
        kStatusEmpty = 0,
        kStatusDirty = 1,
        kStatusReady = 2,
    };

    // cbIndex below 0 adds to the global list. Built-in per-draw names only
    // record their place in the built-in table.
    void AddVectorParam(int index, int type, int dimension, const char* name, int cbIndex,
                        UsedPropertyNames* usedPropertyNames);
    void AddMatrixParam(int index, const char* name, int rowCount, int colCount, int cbIndex,
                        UsedPropertyNames* usedPropertyNames);
    void AddTextureParam(int index, int samplerIndex, const char* name, int dimension,
                         UsedPropertyNames* usedPropertyNames);
    // Buffers take no part in the name index, so they leave the status alone.
    void AddBufferParam(int index, const char* name, UsedPropertyNames* usedPropertyNames);
    void AddConstantBuffer(const ConstantBuffer& buffer) { m_ConstantBuffers.push_back(buffer); }
    void ClearConstantBuffers() { m_ConstantBuffers.clear(); }

    // Sorts every value list by ID and rebuilds the name index; the status is
    // ready afterwards.
    void MakeReady();
    GpuProgramParameters& EnsureReady()
    {
        if (m_Status == kStatusDirty)
            MakeReady();
        return *this;
    }

    // The first parameter with the ID (the list is made ready first), null when none.
    const ValueParameter* FindParam(int nameID, int* outCbIndex = nullptr);
    const TextureParameter* FindTextureParam(int nameID, int dimension) const;

    // Writes the value buffer: one block per global value, per constant-buffer
    // member, per texture and per buffer, in that order, from the sheet's
    // lookups (the sheet, then the global sheet, the built-ins, the defaults).
    // buffer must hold GetValuesSize() bytes. Returns the end of what it wrote.
    uint8_t* PrepareValues(const Prismal::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                           GpuProgramValueRecorder* recorder = nullptr, bool* outMissing = nullptr);

    const std::vector<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const std::vector<NameIndexEntry>& GetNameIndex() const { return m_NameIndex; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
    BuiltinShaderParamIndices& GetBuiltinParams() { return m_BuiltinParams; }
    int GetValuesSize() const { return m_ValuesSize; }
    int GetStatus() const { return m_Status; }

private:
    // -1 for the global list, else the name ID of the buffer; false when cbIndex names no buffer.
    bool ConstantBufferID(int cbIndex, int& cbID) const;
    std::vector<ValueParameter>* ValueList(int cbIndex);
    void AddValue(const ValueParameter& value, int cbIndex, int blockSize, UsedPropertyNames* usedPropertyNames);

    std::vector<ValueParameter> m_ValueParams;
    std::vector<NameIndexEntry> m_NameIndex;
    std::vector<TextureParameter> m_TextureParams;
    std::vector<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinParams;
    int m_ValuesSize = 0;
    int m_Status = kStatusEmpty;
};

// Notes an ordinary (not built-in) ID in the set; the size counts once per ID.
void AddUsedPropertyName(UsedPropertyNames* usedPropertyNames, int nameID, int blockSize);
