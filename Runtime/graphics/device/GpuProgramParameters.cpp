/*
 * Collects the parameters of a GPU program and writes their current values into one flat byte
 * buffer. Adding a parameter grows the expected buffer size; value and texture additions also mark
 * the list dirty, and the next use sorts the values by name and rebuilds the name index. The
 * buffer holds the plain values, then each constant buffer's values, then textures, then buffer
 * handles. Code that reads the buffer must follow that same order and the same block sizes.
 */
#include "Runtime/graphics/device/GpuProgramParameters.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"

#include <algorithm>
#include <cstring>

namespace
{
bool ByNameID(const GpuProgramParameters::ValueParameter& a, const GpuProgramParameters::ValueParameter& b)
{
    return a.nameID < b.nameID;
}

// The one sheet a lookup starts from when the caller has none: it holds
// nothing, so every value comes from the global sheet, the built-ins or the defaults.
const Prismal::PropertySheet& EmptySheet()
{
    // Made once and never deleted, so it remains usable during static destruction.
    static const Prismal::PropertySheet* sheet = new Prismal::PropertySheet();
    return *sheet;
}

bool TakenFromElsewhere(int source)
{
    // Everything not found in the pass's own sheet counts, including values that are missing
    // altogether.
    return source != Prismal::kSourceSheet;
}

bool IsMissing(int source)
{
    return source == Prismal::kSourceUnsetName || source == Prismal::kSourceDefault;
}

// Records where a value from outside the sheet was written, so that its place in the buffer can be
// found again. The offset counts from bufferStart, not from this list's first byte: a list
// starting at byte 64 records its first value at 64. A missing value is recorded with a null
// pointer.
void Note(GpuProgramValueRecorder* recorder, int source, int nameID, const void* value, const uint8_t* at,
          const uint8_t* bufferStart)
{
    if (!recorder || !TakenFromElsewhere(source))
        return;
    recorder->entries.push_back({nameID, IsMissing(source) ? nullptr : value, static_cast<size_t>(at - bufferStart)});
}
} // namespace

void AddUsedPropertyName(UsedPropertyNames* usedPropertyNames, int nameID, int blockSize)
{
    if (!usedPropertyNames || Prismal::FastPropertyName::IsBuiltin(nameID))
        return;
    // A name used by several parameters adds its bytes only once, with the block size of the first
    // use. The total can therefore be smaller than the sum of the value buffers.
    if (usedPropertyNames->names.insert(nameID).second)
        usedPropertyNames->valueBytes += blockSize;
}

// Translates a constant buffer's position into its name ID. A negative position means the plain
// list and succeeds with -1; a position past the end fails, and the callers then drop the
// parameter.
bool GpuProgramParameters::ConstantBufferID(int cbIndex, int& cbID) const
{
    if (cbIndex < 0)
    {
        cbID = -1;
        return true;
    }
    if (static_cast<size_t>(cbIndex) >= m_ConstantBuffers.size())
        return false;
    cbID = m_ConstantBuffers[static_cast<size_t>(cbIndex)].nameID;
    return true;
}

// The position is not checked here, so ConstantBufferID must have accepted it first.
std::vector<GpuProgramParameters::ValueParameter>* GpuProgramParameters::ValueList(int cbIndex)
{
    return cbIndex < 0 ? &m_ValueParams : &m_ConstantBuffers[static_cast<size_t>(cbIndex)].valueParams;
}

void GpuProgramParameters::AddValue(const ValueParameter& value, int cbIndex, int blockSize,
                                    UsedPropertyNames* usedPropertyNames)
{
    ValueList(cbIndex)->push_back(value);
    m_ValuesSize += blockSize;
    // The new entry is at the end, out of name order, so the sort and the index must be redone
    // before the next lookup or write.
    m_Status = kStatusDirty;
    AddUsedPropertyName(usedPropertyNames, value.nameID, blockSize);
}

void GpuProgramParameters::AddVectorParam(int index, int type, int dimension, const char* name, int cbIndex,
                                          UsedPropertyNames* usedPropertyNames)
{
    int cbID = -1;
    if (!ConstantBufferID(cbIndex, cbID))
        return;
    // Built-in names are claimed first. They go to m_BuiltinParams and take no space in the value
    // buffer.
    if (m_BuiltinParams.CheckVectorParam(name, index, dimension, cbID))
        return;
    // A vector is stored as a single row with one column per component, which makes WriteValue
    // choose its short block.
    const ValueParameter value{Prismal::FastPropertyName(name).index, index, 1, type, 1,
                               static_cast<uint8_t>(dimension)};
    AddValue(value, cbIndex, kVectorValueBlockSize, usedPropertyNames);
}

void GpuProgramParameters::AddMatrixParam(int index, const char* name, int rowCount, int colCount, int cbIndex,
                                          UsedPropertyNames* usedPropertyNames)
{
    int cbID = -1;
    if (!ConstantBufferID(cbIndex, cbID))
        return;
    if (m_BuiltinParams.CheckMatrixParam(name, index, rowCount, colCount, cbID))
        return;
    const ValueParameter value{
        Prismal::FastPropertyName(name).index, index, 1, kShaderParamFloat, static_cast<uint8_t>(rowCount),
        static_cast<uint8_t>(colCount)};
    AddValue(value, cbIndex, kMatrixValueBlockSize, usedPropertyNames);
}

void GpuProgramParameters::AddTextureParam(int index, int samplerIndex, const char* name, int dimension,
                                           UsedPropertyNames* usedPropertyNames)
{
    const int nameID = Prismal::FastPropertyName(name).index;
    m_TextureParams.push_back({nameID, index, samplerIndex, dimension});
    m_ValuesSize += kTextureValueBlockSize;
    // Textures keep the order in which they were added; MakeReady sorts only the value lists.
    m_Status = kStatusDirty;
    AddUsedPropertyName(usedPropertyNames, nameID, kTextureValueBlockSize);
}

void GpuProgramParameters::AddBufferParam(int index, const char* name, UsedPropertyNames* usedPropertyNames)
{
    // Buffer parameters are neither sorted nor indexed, so adding one leaves the status as it is.
    const int nameID = Prismal::FastPropertyName(name).index;
    m_BufferParams.push_back({nameID, index});
    m_ValuesSize += kBufferValueBlockSize;
    AddUsedPropertyName(usedPropertyNames, nameID, kBufferValueBlockSize);
}

// Sorts every value list, then records each value's list and position under its name. The sort
// must come before the recording, because the index stores positions that sorting would change.
// Sorting also decides the order in which PrepareValues writes.
void GpuProgramParameters::MakeReady()
{
    if (m_Status == kStatusDirty)
    {
        m_NameIndex.clear();
        std::sort(m_ValueParams.begin(), m_ValueParams.end(), ByNameID);
        // List number -1 stands for the plain list; constant buffers use their own position, from
        // 0.
        for (size_t i = 0; i < m_ValueParams.size(); ++i)
            m_NameIndex.push_back({m_ValueParams[i].nameID, -1, static_cast<uint16_t>(i)});
        for (size_t c = 0; c < m_ConstantBuffers.size(); ++c)
        {
            std::vector<ValueParameter>& members = m_ConstantBuffers[c].valueParams;
            std::sort(members.begin(), members.end(), ByNameID);
            for (size_t i = 0; i < members.size(); ++i)
                m_NameIndex.push_back({members[i].nameID, static_cast<int16_t>(c), static_cast<uint16_t>(i)});
        }
        std::sort(m_NameIndex.begin(), m_NameIndex.end(),
                  [](const NameIndexEntry& a, const NameIndexEntry& b) { return a.nameID < b.nameID; });
    }
    m_Status = kStatusReady;
}

// Finds a value by name in the plain list or a constant buffer. The returned pointer refers into a
// vector, so adding or sorting parameters can invalidate it. When nothing matches, outCbIndex is
// left untouched.
const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(int nameID, int* outCbIndex)
{
    // The index points into the sorted lists, so it is only valid once ready.
    EnsureReady();
    for (const NameIndexEntry& entry : m_NameIndex)
    {
        if (entry.nameID != nameID)
            continue;
        if (outCbIndex)
            *outCbIndex = entry.cbIndex;
        return entry.cbIndex < 0 ? &m_ValueParams[entry.paramIndex]
                                 : &m_ConstantBuffers[static_cast<size_t>(entry.cbIndex)].valueParams[entry.paramIndex];
    }
    return nullptr;
}

// The dimension must match as well, so one name may be listed once per texture dimension and each
// entry found separately.
const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(int nameID, int dimension) const
{
    for (const TextureParameter& texture : m_TextureParams)
    {
        if (texture.nameID == nameID && texture.dimension == dimension)
            return &texture;
    }
    return nullptr;
}

namespace
{
// Writes one value block and returns the position after it. Single-row, non-array values take the
// vector block; all others take a matrix block, which starts with a count. A reader must make the
// same choice to stay in step.
uint8_t* WriteValue(const Prismal::PropertySheet& sheet, const GpuProgramParameters::ValueParameter& value, uint8_t* at,
                    const uint8_t* bufferStart, GpuProgramValueRecorder* recorder)
{
    int source = Prismal::kSourceSheet;
    if (value.rowCount == 1 && value.arraySize <= 1)
    {
        // A scalar still fills four floats: 0.5 is written as 0.5, 0, 0, 0, so scalars and vectors
        // share one block size.
        float words[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const void* found = nullptr;
        if (value.colCount == 1)
        {
            const float* scalar = sheet.FindFloatValue(value.nameID, &source);
            words[0] = *scalar;
            found = scalar;
        }
        else
        {
            const Vector4f* vector = sheet.FindVectorValue(value.nameID, &source);
            std::memcpy(words, vector, sizeof(words));
            found = vector;
        }
        Note(recorder, source, value.nameID, found, at, bufferStart);
        std::memcpy(at, words, sizeof(words));
        return at + kVectorValueBlockSize;
    }

    const int wanted = std::max(kMatrixBlockFloats, value.rowCount * value.colCount * value.arraySize);
    int count = 0;
    const float* floats = sheet.FindArrayValue(value.nameID, wanted, &count, &source);
    Note(recorder, source, value.nameID, floats, at, bufferStart);
    // The block keeps its full size whatever the sheet holds, so that the
    // upload, which reads a whole matrix, never reads into the next block.
    count = std::clamp(count, 0, kMatrixBlockFloats);
    // Floats the sheet does not supply stay zero. If it returns 4, the stored count is 4 and the
    // remainder of the block is zeros.
    float block[kMatrixBlockFloats] = {};
    if (floats && count > 0)
        std::memcpy(block, floats, static_cast<size_t>(count) * sizeof(float));
    const int32_t storedCount = count;
    // The count goes first as 32 bits, with the floats directly behind it. memcpy avoids any
    // alignment demand on the buffer position.
    std::memcpy(at, &storedCount, sizeof(storedCount));
    std::memcpy(at + sizeof(storedCount), block, sizeof(block));
    return at + kMatrixValueBlockSize;
}
} // namespace

// Writes all values at buffer and returns the end, so several lists can be written one after
// another with a common bufferStart. The caller must provide room for the full value size, as
// nothing here checks the space left.
uint8_t* GpuProgramParameters::PrepareValues(const Prismal::PropertySheet* sheet, uint8_t* buffer,
                                             const uint8_t* bufferStart, GpuProgramValueRecorder* recorder,
                                             bool* outMissing)
{
    // Sorting must be finished before the first byte is written, or the offsets would not fit the
    // order used later.
    EnsureReady();
    const Prismal::PropertySheet& lookup = sheet ? *sheet : EmptySheet();
    uint8_t* at = buffer;
    for (const ValueParameter& value : m_ValueParams)
        at = WriteValue(lookup, value, at, bufferStart, recorder);
    for (const ConstantBuffer& constantBuffer : m_ConstantBuffers)
    {
        for (const ValueParameter& value : constantBuffer.valueParams)
            at = WriteValue(lookup, value, at, bufferStart, recorder);
    }
    for (const TextureParameter& texture : m_TextureParams)
    {
        int source = Prismal::kSourceSheet;
        Prismal::TexEnv* env = lookup.FindTexEnv(texture.nameID, texture.dimension, &source);
        Prismal::TexEnvBinding binding;
        // Clearing also covers padding bytes, so the copy into the buffer holds no indeterminate
        // data.
        std::memset(&binding, 0, sizeof(binding));
        env->PrepareBinding(texture.nameID, -1, &lookup, binding);
        Note(recorder, source, texture.nameID, env, at, bufferStart);
        // Only a missing texture raises this flag, and nothing here lowers it. The caller sets it
        // to false beforehand and can share it across several lists.
        if (IsMissing(source) && outMissing)
            *outMissing = true;
        std::memcpy(at, &binding, sizeof(binding));
        at += kTextureValueBlockSize;
    }
    for (const BufferParameter& bufferParam : m_BufferParams)
    {
        int source = Prismal::kSourceSheet;
        const int* handle = lookup.FindBufferValue(bufferParam.nameID, &source);
        Note(recorder, source, bufferParam.nameID, handle, at, bufferStart);
        // A buffer without a value is written as handle 0, which keeps the following blocks in
        // place.
        const int32_t value = handle ? *handle : 0;
        std::memcpy(at, &value, sizeof(value));
        at += kBufferValueBlockSize;
    }
    return at;
}
