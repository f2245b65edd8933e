#include "Runtime/Terrain/TerrainEngineShaders.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/ScriptMapper.h"

Shader* FindTerrainEngineShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

void ReportMissingTerrainEngineShaders()
{
    ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                "Graphics settings.");
}
