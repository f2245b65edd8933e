/*
 * Connects the shader language and the shader runtime to the engine's keyword map and shader
 * objects through plain function pointers. AddShaderAndMaterialHooks writes those pointers into
 * two tables. The functions behind them turn names and instance IDs into keyword indices, programs
 * and runtime shaders.
 */
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"

#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/Texture.h"

#include <vector>

namespace
{
// A null name is looked up as the empty string, because a std::string cannot be built from a null
// pointer.
int KeywordIndex(const char* name)
{
    return ShaderKeywords::GetKeywordIndex(name != nullptr ? name : "");
}

// Hands out the programs of the first pass in the error shader's active subshader. On false the
// array is left untouched, so the caller must test the result before reading it.
bool ErrorShaderPrograms(Prismal::Program* programs[kShaderTypeCount])
{
    Shader* errorShader = Shader::GetDefault();
    const Prismal::IntShader* runtime = errorShader != nullptr ? errorShader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->subShaders.empty())
        return false;
    const Prismal::SubShader* active = runtime->subShaders[size_t(runtime->activeSubShader)];
    if (active->passes.empty())
        return false;
    const Prismal::ShaderState& state = active->passes.front()->state;
    for (int type = 0; type < kShaderTypeCount; ++type)
        programs[type] = state.GetProgram(type);
    return true;
}

void RecordErrorShaderUse(int instanceID)
{
    Shader::RecordErrorFallback(instanceID != 0 ? static_cast<Shader*>(PPtr<Shader>(instanceID)) : nullptr);
}

const Prismal::IntShader* FindShaderByName(const std::string& name, void* shaderList, bool useList)
{
    // Stands in for a missing list. It dies on return, so changes the lookup makes to it are lost.
    std::vector<PPtr<Shader>> scratch;
    auto* dependencies = shaderList != nullptr ? static_cast<std::vector<PPtr<Shader>>*>(shaderList) : &scratch;
    Shader* shader = Shader::FindReferencedShader(name, *dependencies, useList);
    return shader != nullptr ? shader->GetRuntimeShader() : nullptr;
}
} // namespace

void AddShaderAndMaterialHooks(ShaderLanguageHooks& language, Prismal::ShaderRuntimeHooks& runtime)
{
    language.getKeywordIndex = &KeywordIndex;
    language.cleanupKeywords = &ShaderKeywords::Cleanup;

    runtime.getEnabledKeywords = &GetGlobalShaderKeywords;
    runtime.getErrorShaderPrograms = &ErrorShaderPrograms;
    runtime.recordErrorShaderUse = &RecordErrorShaderUse;
    runtime.findShaderByName = &FindShaderByName;
}

namespace
{
ShaderLanguageHooks TexturesAndMaterialsLanguage()
{
    ShaderLanguageHooks language;
    // AddShaderAndMaterialHooks fills both tables at once, so the half not wanted here goes into a
    // throwaway table.
    Prismal::ShaderRuntimeHooks unused;
    AddTextureShaderLanguageHooks(language);
    AddShaderAndMaterialHooks(language, unused);
    return language;
}

Prismal::ShaderRuntimeHooks MaterialsRuntime()
{
    ShaderLanguageHooks unused;
    Prismal::ShaderRuntimeHooks runtime;
    AddShaderAndMaterialHooks(unused, runtime);
    return runtime;
}
} // namespace

// Members are built in declaration order, so the language is linked before the runtime and
// unlinked after it.
ShaderAndMaterialLinks::ShaderAndMaterialLinks()
    : m_Language(TexturesAndMaterialsLanguage()), m_Runtime(MaterialsRuntime())
{
}

void AddShaderReloads(GpuResourceReloadHooks& reload)
{
    reload.reloadAllShaders = &Shader::ReloadAllShaders;
}
