/*
 * Owns the parse state and current shader name and hands out references to them, so that all
 * callers read and change the same two objects.
 */
#include "Runtime/ShaderLanguage/ShaderParseState.h"

namespace Prismal
{
namespace
{
// Main thread only; see ShaderParseState.
ShaderParseState gParseState;
std::string gCurrentShaderName;
}

ShaderParseState& GetShaderParseState()
{
    return gParseState;
}

void ClearShaderParseStateStack()
{
    while (!gParseState.stateStack.empty())
        gParseState.stateStack.pop_back();
    gParseState.stateStack.shrink_to_fit();
}

std::string& GetCurrentShaderName()
{
    return gCurrentShaderName;
}
}
