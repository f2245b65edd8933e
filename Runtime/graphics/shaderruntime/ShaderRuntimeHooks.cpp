#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

namespace Prismal
{
namespace
{
ShaderRuntimeHooks gHooks;
}

ShaderRuntimeHooks SetShaderRuntimeHooks(const ShaderRuntimeHooks& hooks)
{
    const ShaderRuntimeHooks previous = gHooks;
    gHooks = hooks;
    return previous;
}

const ShaderRuntimeHooks& GetShaderRuntimeHooks()
{
    return gHooks;
}

ShaderKeywordSet GetEnabledShaderKeywords()
{
    return gHooks.getEnabledKeywords ? gHooks.getEnabledKeywords() : 0;
}

int GetGlobalFogMode()
{
    return gHooks.getGlobalFogMode ? gHooks.getGlobalFogMode() : 0;
}

const IntShader* FindShaderByName(const std::string& name, void* shaderList, bool useList)
{
    return gHooks.findShaderByName ? gHooks.findShaderByName(name, shaderList, useList) : nullptr;
}
}
