/*
 * Keeps a material's saved values in step with a property sheet built for its shader, and binds
 * shader passes using that sheet. BuildProperties creates the sheet from the shader, fills it from
 * m_SavedProperties and refreshes the hashes; it runs on load, on a shader change and on demand
 * when the sheet is missing. Setters update the saved entry if there is one, then the sheet, then
 * the hashes that depend on the property. Pass calls merge the material's keywords into the global
 * set for the duration of the call. Saved colours stay in gamma space, while the sheet holds what
 * rendering reads.
 */
#include "Runtime/graphics/materials/Material.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/shaderruntime/ShaderState.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/ManagerContext.h"

#include <algorithm>

namespace
{
constexpr int kHideAndDontSave = 13;
// Main thread only.
Material* (*s_ProceduralCopyMaker)(Material& source) = nullptr;
constexpr const char* kInstantiatedInEditModeMessage =
    "Instantiating material due to calling renderer.material during edit mode. This will leak materials into the "
    "scene. You most likely want to use renderer.sharedMaterial instead.";

// These start unset; their getters create the material whenever the reference resolves to null, so
// callers need no setup call.
PPtr<Material> s_DefaultMaterial;
PPtr<Material> s_DefaultDiffuseMaterial;

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Takes the pointer by reference and nulls it, so that EnsureProperties sees a missing sheet and
// rebuilds it instead of using a released one.
void ReleaseSheet(Prismal::PropertySheet*& sheet)
{
    if (sheet != nullptr)
        sheet->Release();
    sheet = nullptr;
}

// The objects are gathered into a list before the first visit. The cast relies on the search by
// Material's class ID returning nothing but materials and classes derived from it.
template <class Visit> void ForEachLiveMaterial(Visit visit)
{
    std::vector<Object*> materials;
    Object::FindAllDerivedObjectPointers(Material::kClassID, &materials, false);
    for (Object* object : materials)
        visit(*static_cast<Material*>(object));
}

// Reset runs before AwakeAfterLoad, so the sheet is built from reset fields. No shader is assigned
// yet, so that build uses the default shader; callers that assign one must call BuildProperties
// again.
Material* ProduceMaterial()
{
    Object* object = Object::Produce(Material::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault);
    Material* material = static_cast<Material*>(object);
    material->Reset();
    material->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return material;
}
} // namespace

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material()
{
    ReleaseSheet(m_Properties);
}

void Material::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Material::RegisterClass, nullptr, nullptr, nullptr);
}

void Material::AwakeAfterLoad(int awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    // The keyword set comes first because BuildProperties ends in UpdateHashes, which reads it.
    UpdateKeywordSet();
    ClearProperties();
    BuildProperties();
}

void Material::Reset()
{
    NamedObject::Reset();
    // A negative queue means the shader's own queue applies, see GetRenderQueue.
    m_CustomRenderQueue = -1;
    ClearProperties();
    m_SavedProperties.Clear();
    // With neither an own nor a default shader there is nothing to build from, and the sheet stays
    // null until something asks for it.
    if (static_cast<Shader*>(m_Shader) != nullptr || Shader::GetDefault() != nullptr)
    {
        UpdateKeywordSet();
        BuildProperties();
    }
}

int Material::ReportMemorySize() const
{
    // The sheet counts only while it exists, so the figure drops after ClearProperties.
    return NamedObject::ReportMemorySize() + (m_Properties != nullptr ? m_Properties->GetMemoryUsage() : 0);
}

// A null shader is allowed: the name is then empty, m_Shader stays null and the sheet is built
// from the default shader.
Material* Material::CreateMaterial(Shader* shader, int hideFlags)
{
    Material* material = ProduceMaterial();
    material->SetHideFlags(hideFlags);
    material->SetName(shader != nullptr ? shader->GetName() : "");
    material->m_Shader = shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, int hideFlags)
{
    Material* material = ProduceMaterial();
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::GetDefault()
{
    Material* material = s_DefaultMaterial;
    // Covers the first call as well as a later one whose stored reference no longer resolves.
    if (material == nullptr)
    {
        material = CreateMaterial(nullptr, kHideAndDontSave);
        s_DefaultMaterial = material;
    }
    return material;
}

Material* Material::GetDefaultDiffuseMaterial()
{
    Material* material = s_DefaultDiffuseMaterial;
    if (material == nullptr)
    {
        // If there is no mapper, or it does not find "Diffuse", the default shader is used. That
        // may be null too, which CreateMaterial accepts.
        ScriptMapper* mapper = GetScriptMapper();
        Shader* shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
        material = CreateMaterial(shader != nullptr ? shader : Shader::GetDefault(), kHideAndDontSave);
        s_DefaultDiffuseMaterial = material;
    }
    return material;
}

// Holds one function at a time. Null turns it off, and a maker may itself return null to fall back
// to a plain Material in GetInstantiatedMaterial.
void Material::SetProceduralCopyMaker(Material* (*make)(Material& source))
{
    s_ProceduralCopyMaker = make;
}

// Gives an owner its private copy. For owner ID 42 the first call returns a copy with m_Owner 42,
// and passing that copy in again returns it unchanged, so callers should store the result or they
// get a new copy of the shared material each time.
Material* Material::GetInstantiatedMaterial(Material* material, Object* owner, bool noWarning)
{
    if (material == nullptr)
        material = GetDefaultDiffuseMaterial();
    // Without an owner the ID is 0, so a material whose m_Owner is 0 comes back uncopied.
    const int ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    if (material->m_Owner == ownerID)
        return material;
    // The message does not stop the call; the copy is still made.
    if (!noWarning && !IsGameRunning())
        ErrorStringObject(kInstantiatedInEditModeMessage, ownerID);

    Material* copy = s_ProceduralCopyMaker != nullptr && material->GetClassID() == kProceduralMaterialClassID
                         ? s_ProceduralCopyMaker(*material)
                         : nullptr;
    // Neither Reset nor AwakeAfterLoad is called here, unlike in ProduceMaterial: the state comes
    // from the assignments below.
    if (copy == nullptr)
        copy = static_cast<Material*>(Object::Produce(kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_Owner = ownerID;
    if (material->m_Properties != nullptr)
    {
        // Copying the live sheet carries over values that have no saved entry, such as matrices,
        // which a rebuild from m_SavedProperties would lose.
        copy->m_Properties = new Prismal::PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_ShaderKeywordSet = material->m_ShaderKeywordSet;
    // The hashes and the state key can be taken over as they are, because the shader, keywords and
    // property values they derive from were copied too.
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_StateKey = material->m_StateKey;
    return copy;
}

// Materials without a sheet get zeros here; BuildProperties computes their hashes once the sheet
// is made.
void Material::UpdateHashesOfAllMaterials()
{
    ForEachLiveMaterial([](Material& material) { material.UpdateHashes(); });
}

// Saved values are untouched, so each sheet comes back through EnsureProperties at its next use.
// Values held only in a sheet are gone.
void Material::ClearPropertiesOfAllMaterials()
{
    ForEachLiveMaterial([](Material& material) { material.ClearProperties(); });
}

// The result can still be null when there is no default shader, so callers check it.
Shader* Material::GetShaderOrError() const
{
    Shader* shader = m_Shader;
    return shader != nullptr ? shader : Shader::GetDefault();
}

Shader* Material::GetShader() const
{
    return GetShaderOrError();
}

void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    // The new sheet is filled from the same m_SavedProperties, which is how values survive a
    // change of shader.
    if (shader != nullptr)
        BuildProperties();
}

int Material::GetRenderQueue() const
{
    // 0 counts as a custom queue; just negative values defer to the shader.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShaderOrError();
    const Prismal::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->renderQueue : Prismal::kGeometryQueue;
}

int Material::GetPassCount() const
{
    const Shader* shader = GetShaderOrError();
    return shader != nullptr ? shader->GetPassCount() : 0;
}

std::string Material::GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const
{
    // Reads m_Shader without the fallback, so a material with no shader answers defaultValue
    // instead of a tag of the default shader.
    const Shader* shader = m_Shader;
    const Prismal::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return defaultValue;
    // Tags and their values are handled as numbers; a negative one means the tag was not found.
    const int value = runtime->GetTag(Prismal::GetShaderTagID(tag), activeSubShaderOnly);
    return value >= 0 ? Prismal::GetShaderTagName(value) : defaultValue;
}

// Starts from an empty set so that a keyword dropped from the names loses its bit. The hashes
// depend on this set, and callers must refresh them afterwards.
void Material::UpdateKeywordSet()
{
    m_ShaderKeywordSet = 0;
    for (const std::string& name : m_ShaderKeywords)
        EnableShaderKeyword(m_ShaderKeywordSet, ShaderKeywords::GetKeywordIndex(name));
}

void Material::SetShaderKeywords(const std::vector<std::string>& names)
{
    // The order matters: the set is derived from the names, and the hashes from the set.
    m_ShaderKeywords = names;
    UpdateKeywordSet();
    UpdateHashes();
}

// May leave m_Properties null when no parsed shader is available. Code that needs a sheet in any
// case uses GetProperties.
void Material::EnsureProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
}

// The reference is valid until the sheet is next released, which BuildProperties, ClearProperties
// and CopyPropertiesFromMaterial do. Do not hold it across those calls.
Prismal::PropertySheet& Material::GetProperties()
{
    EnsureProperties();
    if (m_Properties == nullptr)
    {
        // A shader between an unload and its next parse: an empty sheet, rebuilt later.
        m_Properties = new Prismal::PropertySheet();
        m_Properties->SetOwner(this);
    }
    return *m_Properties;
}

void Material::BuildProperties()
{
    // Released before the shader is checked, so the early return leaves no sheet that belongs to
    // an earlier shader.
    ReleaseSheet(m_Properties);
    Shader* shader = GetShaderOrError();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    m_Properties = shader->CreatePropertySheet();
    m_Properties->SetOwner(this);
    // The shader's defaults go into the saved values before these are assigned to the sheet.
    // Setters update saved entries that exist but do not create them, so this step is what makes a
    // declared property persist.
    if (const Prismal::PropertySheet* defaults = shader->GetRuntimeShader()->defaultProperties)
        m_SavedProperties.AddNewShaderProperties(*defaults);
    // The flag tells the assignment whether linear space is active, since saved colours are in
    // gamma space.
    m_SavedProperties.AssignToPropertySheet(*m_Properties, IsLinearColorSpace());
    // Comes last because the hashes are computed from the filled sheet.
    UpdateHashes();
}

void Material::ClearProperties()
{
    ReleaseSheet(m_Properties);
}

// Zeroes the values first, so a missing shader, sheet or pass leaves 0 and not a stale hash. It
// reads m_Shader itself, so a material on the fallback shader keeps zeros.
void Material::UpdateHashes()
{
    m_ShadowCasterHash = 0;
    m_ShadowCollectorHash = 0;
    m_StateKey = 0;
    Shader* shader = m_Shader;
    if (shader == nullptr || m_Properties == nullptr)
        return;
    if (Prismal::Pass* pass = shader->GetShadowCasterPass())
        m_ShadowCasterHash = pass->ComputeValuesHash(m_ShaderKeywordSet, m_Properties);
    if (Prismal::Pass* pass = shader->GetShadowCollectorPass())
        m_ShadowCollectorHash = pass->ComputeValuesHash(m_ShaderKeywordSet, m_Properties);
    if (Prismal::IntShader* runtime = shader->GetRuntimeShader())
    {
        // The key is a hash of the float properties that the shader's render states use. The
        // device states are created under it, and ApplyWithKeywords later passes the same key to
        // pick them, so both must change together.
        m_StateKey = std::uint32_t(Prismal::ComputeFloatPropertiesHash(runtime->stateProperties, m_Properties));
        runtime->CreateDeviceStates(int(m_StateKey), m_Properties);
    }
}

// The cheaper form of UpdateHashes for a single changed property. A value is recomputed when its
// pass or the state list names the property, and the others stay valid because their inputs did
// not change. The sheet must already hold the new value.
void Material::UpdateHashesForProperty(int name)
{
    Shader* shader = m_Shader;
    if (shader == nullptr || m_Properties == nullptr)
        return;
    if (Prismal::Pass* pass = shader->GetShadowCasterPass(); pass != nullptr && pass->propertyDependencies.count(name))
        m_ShadowCasterHash = pass->ComputeValuesHash(m_ShaderKeywordSet, m_Properties);
    if (Prismal::Pass* pass = shader->GetShadowCollectorPass();
        pass != nullptr && pass->propertyDependencies.count(name))
        m_ShadowCollectorHash = pass->ComputeValuesHash(m_ShaderKeywordSet, m_Properties);
    Prismal::IntShader* runtime = shader->GetRuntimeShader();
    if (runtime != nullptr && std::find(runtime->stateProperties.begin(), runtime->stateProperties.end(), name) !=
                                  runtime->stateProperties.end())
    {
        m_StateKey = std::uint32_t(Prismal::ComputeFloatPropertiesHash(runtime->stateProperties, m_Properties));
        runtime->CreateDeviceStates(int(m_StateKey), m_Properties);
    }
}

void Material::SetFloat(int name, float value)
{
    // A name without a saved entry is written to the sheet alone and is lost when the sheet is
    // rebuilt.
    const auto saved = m_SavedProperties.m_Floats.find(SavedPropertyName(name));
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    GetProperties().SetFloat(name, value);
    UpdateHashesForProperty(name);
}

// Not const, since reading may build the sheet. A name the sheet lacks gives 0.
float Material::GetFloat(int name)
{
    const auto& floats = GetProperties().GetFloats();
    const auto found = floats.find(name);
    return found != floats.end() ? found->second : 0.0f;
}

void Material::SetColor(int name, const ColorRGBAf& color)
{
    const auto saved = m_SavedProperties.m_Colors.find(SavedPropertyName(name));
    // The saved entry keeps the colour as given, in gamma space; the conversion below affects the
    // sheet's copy.
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    Prismal::PropertySheet& sheet = GetProperties();
    ColorRGBAf value = color;
    // Plain vectors are not converted, and alpha is left as it is. A gamma value of 0.5 becomes
    // about 0.214 in the sheet.
    if (sheet.IsColorProperty(name) && IsLinearColorSpace())
    {
        value.r = GammaToLinearSpace(value.r);
        value.g = GammaToLinearSpace(value.g);
        value.b = GammaToLinearSpace(value.b);
    }
    sheet.SetVectorXYZW(name, value.r, value.g, value.b, value.a);
    UpdateHashesForProperty(name);
}

void Material::SetColorIndexed(int name, int component, float value)
{
    // Also guards the indexing below, which needs 0 to 3 for r, g, b and a.
    if (component < 0 || component > 3)
        return;
    const auto saved = m_SavedProperties.m_Colors.find(SavedPropertyName(name));
    // Relies on r, g, b and a being consecutive floats in ColorRGBAf; keep that layout.
    if (saved != m_SavedProperties.m_Colors.end())
        (&saved->second.r)[component] = value;
    Prismal::PropertySheet& sheet = GetProperties();
    if (sheet.IsColorProperty(name) && IsLinearColorSpace())
        value = GammaToLinearSpace(value);
    sheet.SetVectorComponent(name, component, value);
    UpdateHashesForProperty(name);
}

// Reads the sheet and undoes the conversion of SetColor, so a stored 0.214 comes back as about
// 0.5. A missing name gives four zeros.
ColorRGBAf Material::GetColor(int name)
{
    Prismal::PropertySheet& sheet = GetProperties();
    const auto found = sheet.GetVectors().find(name);
    if (found == sheet.GetVectors().end())
        return ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f};
    ColorRGBAf color{found->second.x, found->second.y, found->second.z, found->second.w};
    if (sheet.IsColorProperty(name) && IsLinearColorSpace())
    {
        color.r = LinearToGammaSpace(color.r);
        color.g = LinearToGammaSpace(color.g);
        color.b = LinearToGammaSpace(color.b);
    }
    return color;
}

// Matrices have no saved entry: the 16 floats live in the sheet and must be set again after a
// rebuild.
void Material::SetMatrix(int name, const float values[16])
{
    GetProperties().SetFloatArray(name, 16, values);
    UpdateHashesForProperty(name);
}

void Material::SetTexture(int name, Texture* texture)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(name));
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture;
    Shader* shader = m_Shader;
    // Without a parsed shader of its own the material changes just the saved entry, and
    // BuildProperties brings the texture into the sheet later.
    if (shader != nullptr && shader->GetRuntimeShader() != nullptr)
        GetProperties().SetTexture(name, texture);
    UpdateHashesForProperty(name);
}

Texture* Material::GetTexture(int name)
{
    // The answer comes from the saved entries, but building the sheet may add the shader's default
    // ones, so it has to happen before the lookup.
    EnsureProperties();
    const auto saved = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(name));
    return saved != m_SavedProperties.m_TexEnvs.end() ? static_cast<Texture*>(saved->second.m_Texture) : nullptr;
}

void Material::SetTextureOffset(int name, const Vector2f& offset)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(name));
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    GetProperties().SetTextureOffset(name, offset.x, offset.y);
    UpdateHashesForProperty(name);
}

void Material::SetTextureScale(int name, const Vector2f& scale)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(name));
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    GetProperties().SetTextureScale(name, scale.x, scale.y);
    UpdateHashesForProperty(name);
}

void Material::SetTextureScaleOffsetComponent(int name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    const auto saved = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(name));
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        NexilTexEnv& slot = saved->second;
        // Components 0 and 1 are the scale, 2 and 3 the offset: component 2 with 0.25 sets the x
        // offset to 0.25.
        float* fields[4] = {&slot.m_Scale.x, &slot.m_Scale.y, &slot.m_Offset.x, &slot.m_Offset.y};
        *fields[component] = value;
    }
    GetProperties().SetTextureScaleOffsetComponent(name, component, value);
    UpdateHashesForProperty(name);
}

// The sheet's value wins, the saved entry answers if the sheet has no such texture, and (0, 0) is
// the last resort.
Vector2f Material::GetTextureOffset(int name)
{
    Prismal::PropertySheet& sheet = GetProperties();
    if (const Prismal::TexEnv* env = sheet.GetTexEnv(name))
        return env->GetOffset();
    const auto saved = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(name));
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Offset : Vector2f{0.0f, 0.0f};
}

bool Material::HasProperty(int name)
{
    return GetProperties().HasProperty(name);
}

void Material::CopyPropertiesFromMaterial(Material& source)
{
    // Onto itself the copy would release the sheet, rebuild it from the saved values only (losing what
    // scripts set at run time) and leak the rebuilt one.
    if (&source == this)
        return;
    m_SavedProperties = source.m_SavedProperties;
    ReleaseSheet(m_Properties);
    // The source's sheet may have been cleared, so it is built before it is copied; this is why
    // source is not const.
    source.EnsureProperties();
    if (source.m_Properties != nullptr)
    {
        m_Properties = new Prismal::PropertySheet(*source.m_Properties);
        m_Properties->SetOwner(this);
    }
    // Shader, keywords and render queue remain this material's own, so the hashes are recomputed
    // and not copied from the source.
    UpdateHashes();
}

// Adds the material's keywords to the global ones while the pass is applied, then puts the global
// set back: global bits 0101 and material bits 0010 apply as 0111 and end as 0101. Keep early
// returns out of the middle, or the material's keywords would leak into later draws.
const ChannelAssigns* Material::ApplyWithKeywords(Shader& shader, Prismal::Pass* pass, int subShaderIndex,
                                                  int passIndex)
{
    const ShaderKeywordSet saved = GetGlobalShaderKeywords();
    SetGlobalShaderKeywords(saved | m_ShaderKeywordSet);
    // Must precede the use of m_StateKey, because building the sheet recomputes that key.
    EnsureProperties();
    const ChannelAssigns* channels = nullptr;
    // A given pass takes priority over the index. With neither a pass nor an index of 0 or more
    // nothing is applied and the result is null.
    if (pass != nullptr)
        channels = pass->ApplyPass(int(m_StateKey), m_Properties, shader.GetInstanceID());
    else if (passIndex >= 0)
        channels = shader.SetPass(subShaderIndex, passIndex, int(m_StateKey), m_Properties);
    SetGlobalShaderKeywords(saved);
    return channels;
}

const ChannelAssigns* Material::SetPass(int passIndex, int subShaderIndex)
{
    Shader* shader = GetShaderOrError();
    if (shader == nullptr)
        return nullptr;
    return ApplyWithKeywords(*shader, nullptr, subShaderIndex, passIndex);
}

const ChannelAssigns* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    // The material's own shader or another: either way the pass is that
    // shader's, so the own one need not be looked up.
    if (shader == nullptr)
        return SetPass(passIndex, subShaderIndex);
    return ApplyWithKeywords(*shader, nullptr, subShaderIndex, passIndex);
}

// Follows the keyword and sheet steps of ApplyWithKeywords, but asks the shader to reapply values
// and passes no state key. The result is false if no shader can be found; otherwise it is the
// shader's answer.
bool Material::ReapplyPassProgramValues(int passIndex, Shader* shader, int subShaderIndex,
                                        const ChannelAssigns*& channels)
{
    Shader* source = shader != nullptr ? shader : GetShaderOrError();
    if (source == nullptr)
        return false;
    const ShaderKeywordSet saved = GetGlobalShaderKeywords();
    SetGlobalShaderKeywords(saved | m_ShaderKeywordSet);
    EnsureProperties();
    const bool reapplied = source->ReapplyPassProgramValues(subShaderIndex, passIndex, m_Properties, channels);
    SetGlobalShaderKeywords(saved);
    return reapplied;
}

const ChannelAssigns* Material::SetCachedPass2WithShader(Shader* shader, int subShaderIndex)
{
    Shader* own = GetShaderOrError();
    // Null and the material's own shader both lead to the own one with its fallback; another
    // shader is used as given.
    Shader* source = shader == nullptr || shader == static_cast<Shader*>(m_Shader) ? own : shader;
    if (source == nullptr)
        return nullptr;
    Prismal::Pass* pass = source->GetSubShaderSpecialPass(subShaderIndex);
    // The index -1 is never looked at, since the pass is given. A subshader without this pass
    // yields null and leaves the global keywords alone.
    return pass != nullptr ? ApplyWithKeywords(*source, pass, subShaderIndex, -1) : nullptr;
}

// Takes the same steps as SetCachedPass2WithShader, but applies the pass from
// GetSubShaderSpecialPass2 instead of GetSubShaderSpecialPass.
const ChannelAssigns* Material::SetCachedPassWithShader(Shader* shader, int subShaderIndex)
{
    Shader* own = GetShaderOrError();
    Shader* source = shader == nullptr || shader == static_cast<Shader*>(m_Shader) ? own : shader;
    if (source == nullptr)
        return nullptr;
    Prismal::Pass* pass = source->GetSubShaderSpecialPass2(subShaderIndex);
    return pass != nullptr ? ApplyWithKeywords(*source, pass, subShaderIndex, -1) : nullptr;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Material)
