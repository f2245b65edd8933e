#pragma once

#include "Runtime/objects/PPtr.h"

#include <cstdint>

class Material;
class Shader;
class TerrainData;

// The materials one terrain renderer draws its splats with: a pass material
// for every four prototypes (the first on the first-pass shader, the others
// on the add-pass shader, one render queue later each) and the base-map
// material for terrain far away. A template material, when the terrain has
// one, gives the shaders (its own and its "AddPassShader" and "BaseMapShader"
// dependencies) and its properties. The set owns its materials; a different
// template makes them again. Main thread.
class SplatMaterialSet
{
public:
    static constexpr int kMaxPasses = 32;

    explicit SplatMaterialSet(PPtr<TerrainData> terrainData);
    ~SplatMaterialSet() { Cleanup(); }
    SplatMaterialSet(const SplatMaterialSet&) = delete;
    SplatMaterialSet& operator=(const SplatMaterialSet&) = delete;

    void Cleanup();
    void LoadSplatShaders(Material* templateMaterial);
    // The pass table; its first passCount entries are ready to draw.
    Material* const* GetMaterials(Material* templateMaterial, int& passCount);
    Material* GetSplatBaseMaterial(Material* templateMaterial);
    void SetupSplat(Material& material, int channel, int prototypeIndex, bool withNormalMaps);

    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }
    Shader* GetBasemapShader() const { return m_BasemapShader; }

private:
    PPtr<TerrainData> m_TerrainData;
    // Resolved once for the set rather than for every pass.
    int m_MainTexID;
    int m_ControlID;
    Shader* m_BasemapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_Materials[kMaxPasses] = {};
    Material* m_BasemapMaterial = nullptr;
    int32_t m_MaterialIDs[kMaxPasses] = {};
    int32_t m_BasemapMaterialID = 0;
    // Only compared: held by instance ID so a deleted template is not mistaken for a new one.
    PPtr<Material> m_Template;
    bool m_ShadersLoaded = false;
    bool m_ReportedCap = false;
};
