/*
 * Maps the names that shaders use for GL state and "_gles" uniforms to the engine's built-in
 * parameter names. GetGLBuiltinParamName walks a constant table for an exact match, and
 * BuiltinName then passes the entry's index to the name function of the table that the entry
 * selects. No state is kept between calls and nothing is allocated here; the returned pointers
 * come straight from those name functions.
 */
#include "Runtime/graphics/gles/GLBuiltinParamNames.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"

#include <array>
#include <cstring>

namespace
{
// Selects the name function that an index belongs to. The same number can occur in more than one
// table, so an index means nothing without this tag.
enum class Table
{
    kInstanceMatrix,
    kMatrix,
    kVector,
};

struct Mapping
{
    // Must be non-null in every entry, because the lookup hands it to strcmp. The size given to
    // kMappings therefore has to equal the number of entries: a larger size would add zeroed
    // entries with a null name at the end.
    const char* glName;
    Table table;
    int index;
};

// Searched in this order; the right-hand names come from the built-in name tables.
constexpr std::array<Mapping, 31> kMappings = {{
    {"gl_ProjectionMatrix", Table::kMatrix, kShaderMatProj},
    {"gl_NormalMatrix", Table::kInstanceMatrix, kShaderInstanceMatNormalMatrix},
    {"gl_ModelViewProjectionMatrix", Table::kInstanceMatrix, kShaderInstanceMatMVP},
    {"gl_ModelViewMatrixTranspose", Table::kInstanceMatrix, kShaderInstanceMatTransMV},
    {"gl_ModelViewMatrixInverseTranspose", Table::kInstanceMatrix, kShaderInstanceMatInvTransMV},
    {"gl_ModelViewMatrix", Table::kInstanceMatrix, kShaderInstanceMatMV},
    {"gl_TextureMatrix0", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 0},
    {"gl_TextureMatrix1", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 1},
    {"gl_TextureMatrix2", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 2},
    {"gl_TextureMatrix3", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 3},
    {"gl_TextureMatrix4", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 4},
    {"gl_TextureMatrix5", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 5},
    {"gl_TextureMatrix6", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 6},
    {"gl_TextureMatrix7", Table::kInstanceMatrix, kShaderInstanceMatTexture0 + 7},
    {"_glesLightSource[0].diffuse", Table::kVector, kShaderVecLightColor0 + 0},
    {"_glesLightSource[1].diffuse", Table::kVector, kShaderVecLightColor0 + 1},
    {"_glesLightSource[2].diffuse", Table::kVector, kShaderVecLightColor0 + 2},
    {"_glesLightSource[3].diffuse", Table::kVector, kShaderVecLightColor0 + 3},
    {"_glesLightSource[0].position", Table::kVector, kShaderVecLightPosition0 + 0},
    {"_glesLightSource[1].position", Table::kVector, kShaderVecLightPosition0 + 1},
    {"_glesLightSource[2].position", Table::kVector, kShaderVecLightPosition0 + 2},
    {"_glesLightSource[3].position", Table::kVector, kShaderVecLightPosition0 + 3},
    {"_glesLightSource[0].spotDirection", Table::kVector, kShaderVecSpotDirection0 + 0},
    {"_glesLightSource[1].spotDirection", Table::kVector, kShaderVecSpotDirection0 + 1},
    {"_glesLightSource[2].spotDirection", Table::kVector, kShaderVecSpotDirection0 + 2},
    {"_glesLightSource[3].spotDirection", Table::kVector, kShaderVecSpotDirection0 + 3},
    {"_glesLightSource[0].atten", Table::kVector, kShaderVecLightAtten0 + 0},
    {"_glesLightSource[1].atten", Table::kVector, kShaderVecLightAtten0 + 1},
    {"_glesLightSource[2].atten", Table::kVector, kShaderVecLightAtten0 + 2},
    {"_glesLightSource[3].atten", Table::kVector, kShaderVecLightAtten0 + 3},
    {"_glesLightModel.ambient", Table::kVector, kShaderVecLightModelAmbient},
}};

// "_glesLightSource[2].atten", for instance, carries kVector and kShaderVecLightAtten0 + 2, so its
// name is read from the vector table at that index.
const char* BuiltinName(const Mapping& mapping)
{
    switch (mapping.table)
    {
    case Table::kInstanceMatrix:
        return GetBuiltinInstanceMatrixParamName(mapping.index);
    case Table::kMatrix:
        return GetBuiltinMatrixParamName(mapping.index);
    case Table::kVector:
        return GetBuiltinVectorParamName(mapping.index);
    }
    // Reached only if table holds a value outside the enum. The switch has no default, so
    // compilers that check enum switches can report an enumerator added without a case.
    return nullptr;
}
} // namespace

const char* GetGLBuiltinParamName(const char* glName)
{
    // strcmp does not accept null, so a null name is answered before the search.
    if (glName == nullptr)
        return nullptr;
    for (const Mapping& mapping : kMappings)
    {
        // Whole strings are compared, so "gl_ModelViewMatrix" does not match the longer
        // "gl_ModelViewMatrixTranspose" that stands before it. Lights have entries for indices 0
        // to 3 only; "_glesLightSource[4].diffuse" falls through to null.
        if (std::strcmp(mapping.glName, glName) == 0)
            return BuiltinName(mapping);
    }
    return nullptr;
}
