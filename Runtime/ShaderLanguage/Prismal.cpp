/*
 * Sets the shader language up and tears it down behind one flag, and holds the global
 * level-of-detail limit. Cleanup lowers the flag last, so a later set-up creates the globals again
 * and returns the limit to none.
 */
#include "Runtime/ShaderLanguage/Prismal.h"

#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"

namespace Prismal
{
namespace
{
// Main thread only.
bool gInitialized = false;
int gGlobalMaximumShaderLOD = kNoShaderLODLimit;
}

void InitPrismal()
{
    if (gInitialized)
        return;
    gInitialized = true;
    gGlobalMaximumShaderLOD = kNoShaderLODLimit;
    CreateGlobalProperties();
}

void CleanupPrismal()
{
    DestroyGlobalProperties();
    CleanupParserTables();
    GetCurrentShaderName().clear();
    ClearShaderParseStateStack();
    gInitialized = false;
}

int GetGlobalMaximumShaderLOD()
{
    return gGlobalMaximumShaderLOD;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    gGlobalMaximumShaderLOD = lod;
}
}
