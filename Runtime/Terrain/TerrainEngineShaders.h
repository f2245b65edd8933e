#pragma once

class Shader;
class MaterialPropertyBlock;

// The terrain engine's renderers find their shaders by name in the
// shader-name map; null without a map or without the shader.
Shader* FindTerrainEngineShader(const char* name);
// The one error every terrain renderer reports when it has to stand in
// "Diffuse" for a shader it did not find.
void ReportMissingTerrainEngineShaders();
// A four-float shader value in a renderer's property block, as the terrain
// engine's shaders take their vectors.
void AddVectorProperty(MaterialPropertyBlock& block, int nameID, float x, float y, float z, float w);
// The index of a shader property name, as the property blocks take it.
int TerrainPropertyID(const char* name);
