/*
 * Finds shaders by name in a multimap that is derived from the stored map of shaders to names. A
 * lookup tries the name as given, then its current form if it is one of the old built-in names.
 * RebuildNameMap derives the whole multimap again, while AddShader extends both maps together.
 */
#include "Runtime/graphics/materials/ScriptMapper.h"

#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/ManagerContext.h"

#include <cstring>

namespace
{
// Hidden from the lookup when a later shader of the same name has them all.
constexpr int kHiddenShaderFlags = 1 | 4 | 8;

struct LegacyShaderName
{
    const char* oldName;
    const char* currentName;
};

// Names are compared whole, leading spaces included. Translation takes a single step, so each row
// must give the final name: " Diffuse (fast)" leads straight to "Legacy Shaders/Diffuse Fast", not
// to "Diffuse Fast", which is itself an old name.
constexpr LegacyShaderName kLegacyShaderNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};
// Adding or removing a row means changing this number too.
static_assert(sizeof(kLegacyShaderNames) / sizeof(kLegacyShaderNames[0]) == 37);
} // namespace

void NameToObjectMap::RebuildNameMap()
{
    m_NameToObject.clear();
    // Entries with equal names keep the order in which they are inserted, here the order of the
    // references, and FindShaderExact depends on that order when it chooses among them.
    for (const auto& entry : m_ObjectToName)
        m_NameToObject.emplace(entry.second, entry.first);
}

ScriptMapper::ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptMapper::~ScriptMapper()
{
    m_Shaders.m_NameToObject.clear();
    m_Shaders.m_ObjectToName.clear();
}

void ScriptMapper::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ScriptMapper::RegisterClass, nullptr, nullptr, nullptr);
}

const char* ScriptMapper::TranslateLegacyName(const std::string& name)
{
    for (const LegacyShaderName& legacy : kLegacyShaderNames)
    {
        if (name == legacy.oldName)
            return legacy.currentName;
    }
    return nullptr;
}

// Walks all shaders of the name and lets a later one replace the result unless it carries every
// hidden flag. Visible A, hidden B, visible C gives C; visible A, hidden B gives A; when all are
// hidden, the first that resolves is returned. Flags 1 and 4 without 8 do not count as hidden.
Shader* ScriptMapper::FindShaderExact(const std::string& name) const
{
    Shader* result = nullptr;
    const auto range = m_Shaders.m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second;
        // A reference whose shader cannot be resolved must not displace one that can.
        if (shader == nullptr)
            continue;
        if (result == nullptr || (shader->GetHideFlags() & kHiddenShaderFlags) != kHiddenShaderFlags)
            result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = FindShaderExact(name))
        return shader;
    // Old names come second, so a shader that really carries an old name is found before the one
    // that took its place.
    const char* current = TranslateLegacyName(name);
    return current != nullptr ? FindShaderExact(current) : nullptr;
}

void ScriptMapper::AddShader(Shader* shader, const std::string& name)
{
    // A shader that is already listed keeps its first name, and the name map is then left alone so
    // that the two maps stay in step.
    if (m_Shaders.m_ObjectToName.emplace(PPtr<Shader>(shader), name).second)
        m_Shaders.m_NameToObject.emplace(name, PPtr<Shader>(shader));
}

ScriptMapper* GetScriptMapper()
{
    return static_cast<ScriptMapper*>(GetManagerFromSlotIfExists(ManagerContext::kScriptMapper));
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)
