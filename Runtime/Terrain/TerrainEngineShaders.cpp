/*
 * Looks up terrain shaders by name through the script mapper and turns property names and vectors
 * into the forms a material property block takes.
 */
#include "Runtime/Terrain/TerrainEngineShaders.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/ScriptMapper.h"

Shader* FindTerrainEngineShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// Only logs the error; putting another shader in place stays with the caller.
void ReportMissingTerrainEngineShaders()
{
    ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                "Graphics settings.");
}

void AddVectorProperty(MaterialPropertyBlock& block, int nameID, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    block.AddVector(nameID, value);
}

// The FastPropertyName is a temporary; only its integer index outlives the call.
int TerrainPropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}
