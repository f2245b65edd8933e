/*
 * Keeps one shared set of callbacks; the keyword and fog queries go through it and answer 0 when
 * their callback is not set.
 */
#include "Runtime/ShaderLanguage/Runtime/ShaderRuntimeHooks.h"

namespace Prismal
{
namespace
{
ShaderRuntimeHooks gHooks;
}

ShaderRuntimeHooks SetShaderRuntimeHooks(const ShaderRuntimeHooks& hooks)
{
    // Copied before the overwrite so the caller can restore it.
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
}
