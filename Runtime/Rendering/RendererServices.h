#pragma once

#include <cstdint>

class GfxDevice;
class Material;
class Mesh;
class Shader;

// What renderers need of the shader and material objects, the global keyword
// set and the mesh drawing path, which live above this library. Every entry
// may be null: a null entry does nothing (or answers nothing), so renderers
// can be built, culled and tested before those arrive.
struct RendererServices
{
    // The names (property IDs) the shader's subshader uses; null with count 0
    // when the subshader keeps no such list.
    const int* (*getUsedPropertyNames)(Shader* shader, int subShaderIndex, int* count) = nullptr;
    void (*setMaterialColor)(Material* material, int nameID, const float rgba[4]) = nullptr;
    void (*setMaterialFloat)(Material* material, int nameID, float value) = nullptr;
    void (*setMaterialMatrix)(Material* material, int nameID, const float matrix[16]) = nullptr;
    // The index of a global shader keyword (looked up once), and switching it.
    int (*getKeywordIndex)(const char* name) = nullptr;
    void (*setGlobalKeyword)(int index, bool enabled) = nullptr;
    // Draws one submesh of the mesh with the given vertex channels.
    void (*drawMeshSubset)(GfxDevice& device, Mesh& mesh, int subMeshIndex, uint32_t channels) = nullptr;
};

// Main thread, at start-up (or in tests); returns the previous table.
RendererServices SetRendererServices(const RendererServices& services);
const RendererServices& GetRendererServices();
