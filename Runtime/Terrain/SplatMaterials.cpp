/*
 * Builds the materials that draw a terrain's splat layers near and far. Both GetMaterials and
 * GetSplatBaseMaterial start with LoadSplatShaders, which picks the three shaders from the
 * template or the engine and, when the template changes, has Cleanup drop the materials made on
 * the old ones. Materials are cached, but their textures and tiling are written again on each
 * call, so edits to the prototypes show without a rebuild. The template's properties are copied
 * first and the terrain's textures set after, since the copy can overwrite them.
 */
#include "Runtime/Terrain/SplatMaterials.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainEngineShaders.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <algorithm>
#include <string>

namespace
{
// The set's materials are its own: neither saved nor shown.
constexpr int kSplatMaterialHideFlags = 13;


// Indexed by channel, the prototype's place 0 to 3 within its pass.
const char* const kSplatNames[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
const char* const kNormalNames[4] = {"_Normal0", "_Normal1", "_Normal2", "_Normal3"};

// Deletes a material of the set when it is still there: a sweep of every
// live object may have taken it first.
void DeleteOwned(Material*& material, int32_t& instanceID)
{
    // The stored ID is looked up and only the addresses are compared, so a material already
    // deleted is never dereferenced.
    if (material != nullptr && Object::FindLoadedObject(instanceID) == material)
        DeleteObjectImmediate(material);
    // Both parameters are references into the set: the null pointer is what makes the next request
    // create a new material.
    material = nullptr;
    instanceID = 0;
}

// Whether the material draws that texture as its "_MainTex", in its property
// sheet. Its saved slot would be no test: a template whose shader lacks the
// property takes the slot away with its copy, and the material would be made
// again on every call.
bool DrawsMainTexture(Material& material, int mainTexID, const Texture* texture)
{
    if (texture == nullptr)
        return false;
    const Prismal::TexEnv* environment = material.GetProperties().GetTexEnv(mainTexID);
    return environment != nullptr && environment->GetTexture() == texture;
}

void CopyTemplate(Material& material, Material& templateMaterial)
{
    material.CopyPropertiesFromMaterial(templateMaterial);
    material.SetShaderKeywords(templateMaterial.GetShaderKeywords());
}
} // namespace

SplatMaterialSet::SplatMaterialSet(PPtr<TerrainData> terrainData)
    : m_TerrainData(terrainData), m_MainTexID(Prismal::FastPropertyName("_MainTex").index),
      m_ControlID(Prismal::FastPropertyName("_Control").index)
{
}

void SplatMaterialSet::Cleanup()
{
    // Shaders are only borrowed, so their pointers are dropped while the materials are deleted.
    // m_ReportedCap is left alone, which keeps the prototype limit error to one per set, even
    // across template changes.
    m_BasemapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    m_ShadersLoaded = false;
    for (int pass = 0; pass < kMaxPasses; ++pass)
        DeleteOwned(m_Materials[pass], m_MaterialIDs[pass]);
    DeleteOwned(m_BasemapMaterial, m_BasemapMaterialID);
    m_Template = PPtr<Material>();
}

void SplatMaterialSet::LoadSplatShaders(Material* templateMaterial)
{
    // Loaded once per template, even when a shader was found nowhere: a
    // project without them would otherwise search and report every frame.
    const PPtr<Material> chosen(templateMaterial);
    // Without a template, chosen equals the initial empty m_Template, so it is the flag that lets
    // the first call through.
    if (m_ShadersLoaded && chosen == m_Template)
        return;
    if (chosen != m_Template)
    {
        // Cleanup must come before the assignment because it empties m_Template itself. It also
        // deletes the pass materials, which are otherwise kept on the shader they were created
        // with.
        Cleanup();
        m_Template = chosen;
    }
    m_ShadersLoaded = true;
    if (Shader* shader = templateMaterial != nullptr ? templateMaterial->GetShader() : nullptr)
    {
        m_FirstPassShader = shader;
        m_AddPassShader = shader->GetDependency("AddPassShader");
        m_BasemapShader = shader->GetDependency("BaseMapShader");
    }
    // Each shader falls back by itself: a template shader without an "AddPassShader" dependency
    // still draws the first pass, with the engine's add pass after it.
    if (m_BasemapShader == nullptr)
        m_BasemapShader = FindTerrainEngineShader("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindTerrainEngineShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindTerrainEngineShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // Last resort when the engine's splat shaders are not found either. The report is made even if
    // "Diffuse" fills the gap; a missing base-map shader alone does not lead here.
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr)
    {
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = FindTerrainEngineShader("Diffuse");
        if (m_AddPassShader == nullptr)
            m_AddPassShader = FindTerrainEngineShader("Diffuse");
        ReportMissingTerrainEngineShaders();
    }
}

// Fills the table pass by pass and returns the set's own array. With 9 prototypes the loop reaches
// pass 2 and passCount is 3. Entries past passCount may hold materials from an earlier, larger
// count. The pointers last until Cleanup or a call with another template.
Material* const* SplatMaterialSet::GetMaterials(Material* templateMaterial, int& passCount)
{
    TerrainData* data = m_TerrainData;
    LoadSplatShaders(templateMaterial);
    SplatDatabase* splats = data != nullptr ? &data->GetSplatDatabase() : nullptr;
    const int prototypes = splats != nullptr ? int(splats->m_Splats.size()) : 0;
    if (prototypes > kMaxPasses * 4 && !m_ReportedCap)
    {
        m_ReportedCap = true;
        ErrorStringObject("A terrain draws at most 128 splat prototypes; the others are left out.",
                          data->GetInstanceID());
    }
    // At least one round runs, so a terrain without data or prototypes still gets a first-pass
    // material, with its splat slot cleared by SetupSplat. At the other end, 200 prototypes become
    // 128, which fills passes 0 to 31.
    const int handled = std::clamp(prototypes, 1, kMaxPasses * 4);
    passCount = 1;
    for (int i = 0; i < handled; ++i)
    {
        // Prototype 9 lands in pass 2, channel 1: the third material's "_Splat1", weighed by
        // alphamap 2.
        const int pass = i / 4;
        const int channel = i % 4;
        passCount = pass + 1;
        Material*& material = m_Materials[pass];
        if (channel == 0)
        {
            if (material == nullptr)
            {
                material = Material::CreateMaterial(pass == 0 ? m_FirstPassShader : m_AddPassShader,
                                                    kSplatMaterialHideFlags);
                m_MaterialIDs[pass] = material->GetInstanceID();
                // Worked out only at creation, so repeated calls don't add the pass again. On a
                // shader with queue 2000, pass 2 gets 2002 and draws after passes 0 and 1.
                const int queue = material->GetRenderQueue() + pass;
                if (queue != material->GetCustomRenderQueue())
                    material->SetCustomRenderQueue(queue);
            }
            if (templateMaterial != nullptr)
                CopyTemplate(*material, *templateMaterial);
            if (material->HasProperty(m_MainTexID))
                material->SetTexture(m_MainTexID, splats != nullptr ? splats->GetBasemap() : nullptr);
            // A shader not tagged for four splats has no use for the control map and layers, so
            // the whole loop ends here. This pass is already in passCount and draws with the base
            // map if it has "_MainTex".
            if (material->GetTag("SplatCount", false, "") != "4")
                break;
        }
        material->SetTexture(m_ControlID, splats != nullptr ? splats->GetAlphaTexture(pass) : nullptr);
        SetupSplat(*material, channel, i, true);
    }
    return m_Materials;
}

// Points one channel of a pass material at a prototype. The channel must be 0 to 3, as it indexes
// the name tables unchecked; a prototype index out of range, negative included, clears the slots
// instead.
void SplatMaterialSet::SetupSplat(Material& material, int channel, int prototypeIndex, bool withNormalMaps)
{
    const int splatID = Prismal::FastPropertyName(kSplatNames[channel]).index;
    const int normalID = Prismal::FastPropertyName(kNormalNames[channel]).index;
    const bool hasSplat = material.HasProperty(splatID);
    const bool hasNormal = withNormalMaps && material.HasProperty(normalID);
    TerrainData* data = m_TerrainData;
    if (data != nullptr && prototypeIndex >= 0 &&
        size_t(prototypeIndex) < data->GetSplatDatabase().m_Splats.size())
    {
        const SplatPrototype& prototype = data->GetSplatDatabase().m_Splats[size_t(prototypeIndex)];
        const Vector3f size = data->GetHeightmap().GetSize();
        // Tiles are sized in terrain units, while the material wants repeats over the whole
        // terrain. A width of 1000 with tiles of 10 gives scale 100, and a tile offset of 5 gives
        // 100 * (5 / 1000) = 0.5 of a tile. The tile's y runs along the terrain's z.
        const Vector2f scale(size.x / prototype.tileSize.x, size.z / prototype.tileSize.y);
        const Vector2f offset(scale.x * (prototype.tileOffset.x / size.x), scale.y * (prototype.tileOffset.y / size.z));
        if (hasSplat)
        {
            material.SetTexture(splatID, AsTexture2D(prototype.texture.Resolve()));
            material.SetTextureScale(splatID, scale);
            material.SetTextureOffset(splatID, offset);
        }
        if (hasNormal)
            material.SetTexture(normalID, AsTexture2D(prototype.normalMap.Resolve()));
        return;
    }
    // Clearing keeps a texture from an earlier prototype or the template copy from showing.
    if (hasSplat)
        material.SetTexture(splatID, nullptr);
    if (hasNormal)
        material.SetTexture(normalID, nullptr);
}

// Keeps one material for the base map and replaces it when the base map becomes another texture. A
// later call may therefore delete the material returned here, so ask again rather than keep the
// pointer.
Material* SplatMaterialSet::GetSplatBaseMaterial(Material* templateMaterial)
{
    LoadSplatShaders(templateMaterial);
    TerrainData* data = m_TerrainData;
    Texture2D* basemap = data != nullptr ? data->GetSplatDatabase().GetBasemap() : nullptr;
    if (m_BasemapMaterial == nullptr || !DrawsMainTexture(*m_BasemapMaterial, m_MainTexID, basemap))
    {
        DeleteOwned(m_BasemapMaterial, m_BasemapMaterialID);
        m_BasemapMaterial = Material::CreateMaterial(m_BasemapShader, kSplatMaterialHideFlags);
        m_BasemapMaterialID = m_BasemapMaterial->GetInstanceID();
        m_BasemapMaterial->SetTexture(m_MainTexID, basemap);
    }
    if (templateMaterial != nullptr)
    {
        CopyTemplate(*m_BasemapMaterial, *templateMaterial);
        // The template copy may have replaced or removed "_MainTex", so the base map is set again.
        m_BasemapMaterial->SetTexture(m_MainTexID, basemap);
    }
    return m_BasemapMaterial;
}
