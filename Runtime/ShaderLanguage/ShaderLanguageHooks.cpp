#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"

#include <memory>

namespace
{
// Main thread only.
ShaderLanguageHooks gHooks;
std::unique_ptr<BuiltinShaderParamValues> gOwnBuiltinValues;
}

ShaderLanguageHooks SetShaderLanguageHooks(const ShaderLanguageHooks& hooks)
{
    const ShaderLanguageHooks previous = gHooks;
    gHooks = hooks;
    return previous;
}

const ShaderLanguageHooks& GetShaderLanguageHooks()
{
    return gHooks;
}

TexEnvTextureInfo DescribeTexture(const Texture* texture)
{
    TexEnvTextureInfo info;
    if (texture && gHooks.describeTexture)
        gHooks.describeTexture(texture, info);
    return info;
}

BuiltinShaderParamValues& GetBuiltinShaderParamValues()
{
    if (gHooks.getBuiltinValues)
    {
        if (BuiltinShaderParamValues* values = gHooks.getBuiltinValues())
            return *values;
    }
    if (!gOwnBuiltinValues)
        gOwnBuiltinValues = std::make_unique<BuiltinShaderParamValues>();
    return *gOwnBuiltinValues;
}

int GetShaderKeywordIndex(const char* name)
{
    return gHooks.getKeywordIndex ? gHooks.getKeywordIndex(name) : kShaderKeywordNone;
}
