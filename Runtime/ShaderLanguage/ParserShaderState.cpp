/*
 * Builds the render state that a parse starts from by registering four fog property names and
 * storing their IDs. The colour is bound through its whole-colour ID, so its four components stay
 * literal.
 */
#include "Runtime/ShaderLanguage/ParserShaderState.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"

namespace Prismal
{
ParserShaderState MakeRootParserShaderState()
{
    ParserShaderState state;
    state.fogStart.propertyID = FastPropertyName().Init("nexil_FogStart");
    state.fogEnd.propertyID = FastPropertyName().Init("nexil_FogEnd");
    state.fogDensity.propertyID = FastPropertyName().Init("nexil_FogDensity");
    state.fogColor.wholePropertyID = FastPropertyName().Init("nexil_FogColor");
    return state;
}
}
