#pragma once

class Shader;

// The terrain engine's renderers find their shaders by name in the
// shader-name map; null without a map or without the shader.
Shader* FindTerrainEngineShader(const char* name);
// The one error every terrain renderer reports when it has to stand in
// "Diffuse" for a shader it did not find.
void ReportMissingTerrainEngineShaders();
