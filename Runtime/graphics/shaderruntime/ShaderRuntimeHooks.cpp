/*
 * Answers questions about keywords, fog mode and named shaders through the linked hook table,
 * which it fetches anew on each call; an entry left null gives 0 or a null shader instead.
 */
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

namespace Prismal
{
ShaderKeywordSet GetEnabledShaderKeywords()
{
    const ShaderRuntimeHooks& hooks = GetShaderRuntimeHooks();
    return hooks.getEnabledKeywords ? hooks.getEnabledKeywords() : 0;
}

int GetGlobalFogMode()
{
    const ShaderRuntimeHooks& hooks = GetShaderRuntimeHooks();
    return hooks.getGlobalFogMode ? hooks.getGlobalFogMode() : 0;
}

const IntShader* FindShaderByName(const std::string& name, void* shaderList, bool useList)
{
    const ShaderRuntimeHooks& hooks = GetShaderRuntimeHooks();
    return hooks.findShaderByName ? hooks.findShaderByName(name, shaderList, useList) : nullptr;
}
}
