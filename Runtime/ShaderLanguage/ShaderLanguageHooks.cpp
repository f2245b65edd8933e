/*
 * Answers the shader language's texture and keyword questions through the linked hook table, with
 * a fallback for a null entry, and picks the built-in value block that lookups use.
 */
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"

#include <memory>

namespace
{
// Main thread only.
BuiltinShaderParamValues* gActiveBuiltinValues = nullptr;
std::unique_ptr<BuiltinShaderParamValues> gOwnBuiltinValues;
}

void SetActiveBuiltinShaderParamValues(BuiltinShaderParamValues* values)
{
    gActiveBuiltinValues = values;
}

TexEnvTextureInfo DescribeTexture(const Texture* texture)
{
    TexEnvTextureInfo info;
    const ShaderLanguageHooks& hooks = GetShaderLanguageHooks();
    if (texture && hooks.describeTexture)
        hooks.describeTexture(texture, info);
    return info;
}

BuiltinShaderParamValues& GetBuiltinShaderParamValues()
{
    if (gActiveBuiltinValues != nullptr)
        return *gActiveBuiltinValues;
    // Built on the first call without an active device and kept afterwards, but an active block
    // still wins, so a reference obtained earlier may name a different block.
    if (!gOwnBuiltinValues)
        gOwnBuiltinValues = std::make_unique<BuiltinShaderParamValues>();
    return *gOwnBuiltinValues;
}

int GetShaderKeywordIndex(const char* name)
{
    const ShaderLanguageHooks& hooks = GetShaderLanguageHooks();
    return hooks.getKeywordIndex ? hooks.getKeywordIndex(name) : kShaderKeywordNone;
}
