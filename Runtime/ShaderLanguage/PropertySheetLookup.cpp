// The binding lookups of PropertySheet: this sheet, then the global sheet, then
// the device's built-in values, then defaults.
#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"

#include <algorithm>

namespace Prismal
{
namespace
{
constexpr int kMatrixFloats = 16;

// These have static storage, so a lookup can return a pointer to one that stays valid after the
// call.
const float kDefaultFloat = 0.0f;
const Vector4f kDefaultVector(0.0f, 0.0f, 0.0f, 0.0f);
const int kDefaultBuffer = 0;

void Report(int* source, int value)
{
    if (source)
        *source = value;
}

// Keeps a requested count inside the 16 floats behind a built-in or identity matrix: 4 stays 4, 20
// becomes 16 and -1 becomes 0.
int LimitedCount(int wanted)
{
    return std::clamp(wanted, 0, kMatrixFloats);
}

// The device's slot for a built-in ID, or null when the ID's index lies
// outside the table asked for (an ID of another kind can carry any index).
const Vector4f* BuiltinVector(int id)
{
    const int slot = FastPropertyName::BuiltinIndex(id);
    return slot < kBuiltinVectorParamCount ? &GetBuiltinShaderParamValues().vectors[slot] : nullptr;
}

const Matrix4x4f* BuiltinMatrix(int id)
{
    const int slot = FastPropertyName::BuiltinIndex(id);
    return slot < kBuiltinMatrixParamCount ? &GetBuiltinShaderParamValues().matrices[slot] : nullptr;
}

TexEnv* BuiltinTexEnv(int id)
{
    const int slot = FastPropertyName::BuiltinIndex(id);
    return slot < kBuiltinTexEnvParamCount ? &GetBuiltinShaderParamValues().texEnvs[slot] : nullptr;
}

// An environment with texture ID 0 counts as no answer, so the search moves on to the next source.
// kTexDimAny accepts every dimension; any other value must match exactly.
bool Fits(const TexEnv* env, int wantedDimension)
{
    return env && env->GetTextureID() != 0 && (wantedDimension == kTexDimAny || env->GetDimension() == wantedDimension);
}

// The sheet's own arrays answer when more than a matrix is wanted or the entry holds enough.
const float* AcceptedArray(const PropertySheet& sheet, int id, int wanted, int* count)
{
    int stored = 0;
    const float* values = sheet.GetArray(id, &stored);
    // A request of up to 16 floats refuses a shorter entry so that the search can go on, while a
    // larger request takes what is there. With 4 floats stored, wanting 16 gives null and wanting
    // 20 gives a count of 4.
    if (!values || (wanted <= kMatrixFloats && stored < wanted))
        return nullptr;
    *count = std::min(stored, wanted);
    return values;
}
}

const PropertySheet* PropertySheet::Global() const
{
    // When this sheet is itself the global one, null stops a second search of the same maps; its
    // own values are then reported as kSourceSheet.
    const PropertySheet* global = GetGlobalProperties();
    return global != this ? global : nullptr;
}

const float* PropertySheet::FindFloatValue(int id, int* source) const
{
    if (id == FastPropertyName::kUninitialized)
    {
        Report(source, kSourceUnsetName);
        return &kDefaultFloat;
    }
    // A built-in ID is settled here and never reaches the maps: an entry stored under the same ID
    // is not consulted.
    if (FastPropertyName::IsBuiltin(id))
    {
        if (const Vector4f* value = BuiltinVector(id))
        {
            Report(source, kSourceBuiltin);
            // Built-in floats are read from the vector table, so a scalar takes the first
            // component.
            return &value->x;
        }
        Report(source, kSourceDefault);
        return &kDefaultFloat;
    }
    if (const auto it = m_Floats.find(id); it != m_Floats.end())
    {
        Report(source, kSourceSheet);
        return &it->second;
    }
    if (const PropertySheet* global = Global())
    {
        if (const auto it = global->m_Floats.find(id); it != global->m_Floats.end())
        {
            Report(source, kSourceGlobalSheet);
            return &it->second;
        }
    }
    Report(source, kSourceDefault);
    return &kDefaultFloat;
}

const Vector4f* PropertySheet::FindVectorValue(int id, int* source) const
{
    if (id == FastPropertyName::kUninitialized)
    {
        Report(source, kSourceUnsetName);
        return &kDefaultVector;
    }
    if (FastPropertyName::IsBuiltin(id))
    {
        if (const Vector4f* value = BuiltinVector(id))
        {
            Report(source, kSourceBuiltin);
            return value;
        }
        Report(source, kSourceDefault);
        return &kDefaultVector;
    }
    // The returned pointer refers to the map node itself, so it sees later changes to that value
    // and ends with the entry.
    if (const auto it = m_Vectors.find(id); it != m_Vectors.end())
    {
        Report(source, kSourceSheet);
        return &it->second;
    }
    if (const PropertySheet* global = Global())
    {
        if (const auto it = global->m_Vectors.find(id); it != global->m_Vectors.end())
        {
            Report(source, kSourceGlobalSheet);
            return &it->second;
        }
    }
    Report(source, kSourceDefault);
    return &kDefaultVector;
}

const float* PropertySheet::FindArrayValue(int id, int wanted, int* count, int* source) const
{
    int found = 0;
    const float* values = nullptr;
    int from = kSourceDefault;
    if (id == FastPropertyName::kUninitialized)
    {
        from = kSourceUnsetName;
    }
    else if (FastPropertyName::IsBuiltin(id))
    {
        if (const Matrix4x4f* matrix = BuiltinMatrix(id))
        {
            values = matrix->m_Data;
            found = LimitedCount(wanted);
            from = kSourceBuiltin;
        }
    }
    else if ((values = AcceptedArray(*this, id, wanted, &found)) != nullptr)
    {
        from = kSourceSheet;
    }
    else if (const PropertySheet* global = Global(); global && (values = AcceptedArray(*global, id, wanted, &found)))
    {
        from = kSourceGlobalSheet;
    }
    // Unset names, built-in IDs outside the matrix table and arrays not accepted above all end
    // with the identity matrix. Wanting 4 yields its first 4 floats and wanting 20 yields 16, so
    // the caller must read count rather than assume its request was met.
    if (!values)
    {
        values = GetIdentityMatrix().m_Data;
        found = LimitedCount(wanted);
    }
    if (count)
        *count = found;
    Report(source, from);
    return values;
}

const int* PropertySheet::FindBufferValue(int id, int* source) const
{
    if (id == FastPropertyName::kUninitialized)
    {
        Report(source, kSourceUnsetName);
        return &kDefaultBuffer;
    }
    // Handle 0 means no buffer, so a stored 0 does not hide a buffer in the global sheet. Unlike
    // the float, vector and array lookups, this one has no branch for built-in IDs.
    if (const auto it = m_Buffers.find(id); it != m_Buffers.end() && it->second != 0)
    {
        Report(source, kSourceSheet);
        return &it->second;
    }
    if (const PropertySheet* global = Global())
    {
        if (const auto it = global->m_Buffers.find(id); it != global->m_Buffers.end() && it->second != 0)
        {
            Report(source, kSourceGlobalSheet);
            return &it->second;
        }
    }
    Report(source, kSourceDefault);
    return &kDefaultBuffer;
}

TexEnv* PropertySheet::FindTexEnv(int id, int wantedDimension, int* source) const
{
    // A built-in ID whose environment has no texture or the wrong dimension is not final here,
    // unlike in the float and vector lookups: the search goes on to the sheets.
    if (FastPropertyName::IsBuiltin(id))
    {
        TexEnv* builtin = FastPropertyName::IsBuiltinTexEnv(id) ? BuiltinTexEnv(id) : nullptr;
        if (Fits(builtin, wantedDimension))
        {
            Report(source, kSourceBuiltin);
            return builtin;
        }
    }

    const PropertySheet* global = Global();
    if (TexEnv* own = GetTexEnv(id))
    {
        if (Fits(own, wantedDimension))
        {
            Report(source, kSourceSheet);
            return own;
        }
        // The sheet's entry exists but cannot serve, so the texture name it gives as its default
        // is tried before the global sheet's entry for id. A built-in texture name goes to the
        // device's table, an ordinary one to the global sheet.
        const int fallback = own->GetDefaultTexture();
        if (FastPropertyName::IsBuiltinTexEnv(fallback))
        {
            TexEnv* builtin = BuiltinTexEnv(fallback);
            if (Fits(builtin, wantedDimension))
            {
                Report(source, kSourceBuiltin);
                return builtin;
            }
        }
        else if (fallback != FastPropertyName::kUninitialized && !FastPropertyName::IsBuiltin(fallback) && global)
        {
            TexEnv* globalDefault = global->GetTexEnv(fallback);
            if (Fits(globalDefault, wantedDimension))
            {
                Report(source, kSourceGlobalSheet);
                return globalDefault;
            }
        }
    }

    if (global)
    {
        // Reached when the sheet has no entry, or when neither that entry nor its default fits.
        TexEnv* globalEnv = global->GetTexEnv(id);
        if (Fits(globalEnv, wantedDimension))
        {
            Report(source, kSourceGlobalSheet);
            return globalEnv;
        }
    }
    Report(source, kSourceDefault);
    return &GetDefaultTexEnv(wantedDimension);
}

void PropertySheet::FindTexEnvDimAndTexGen(int id, int* dimension, int* texGen) const
{
    const TexEnv* env = nullptr;
    // There is no Fits test here: an entry without a texture still reports its dimension and mode,
    // and the sheet's entry hides the global one even then. A built-in ID is looked up in the
    // device's table alone.
    if (FastPropertyName::IsBuiltin(id))
    {
        env = FastPropertyName::IsBuiltinTexEnv(id) ? BuiltinTexEnv(id) : nullptr;
    }
    else
    {
        env = GetTexEnv(id);
        if (!env)
        {
            if (const PropertySheet* global = Global())
                env = global->GetTexEnv(id);
        }
    }
    if (dimension)
        *dimension = env ? env->GetDimension() : -1;
    if (texGen)
        *texGen = env ? env->GetTexGenMode() : -1;
}

TexEnv* FindStageTexEnv(int id, const PropertySheet* sheet)
{
    // The global sheet may be absent too, in which case the default environment answers.
    if (!sheet)
        sheet = GetGlobalProperties();
    return sheet ? sheet->FindTexEnv(id, kTexDimAny, nullptr) : &GetDefaultTexEnv(kTexDimAny);
}

void FindStageTexGen(int id, int* dimension, int* texGen, const PropertySheet* sheet)
{
    if (!sheet)
        sheet = GetGlobalProperties();
    if (sheet)
    {
        sheet->FindTexEnvDimAndTexGen(id, dimension, texGen);
        return;
    }
    // The same answer as for an ID that no environment holds, so callers need to test for -1
    // alone.
    if (dimension)
        *dimension = -1;
    if (texGen)
        *texGen = -1;
}
}
