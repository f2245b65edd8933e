#pragma once

#include "Runtime/ShaderLanguage/ParserShaderState.h"
#include "Runtime/ShaderLanguage/ShaderErrors.h"

namespace Prismal
{
// Whether a vertex channel (source, -1 for an unknown name) may feed a shader
// input (target): anything feeds target 0 and Attr0-15; vertex feeds Vertex,
// normal Normal, colour Color, and the texture coordinates and the tangent feed
// TexCoord and TexCoord0-7. Otherwise records "Invalid channel binding (%d to
// %d)" at line 0 and answers false.
bool CheckChannelBinding(int source, int target, ShaderErrors& errors);
// Binds source to target (target 0 only marks the source as used); with check,
// a pair CheckChannelBinding refuses changes nothing.
void AddChannelBinding(ParserChannelBindings& bindings, int source, int target, bool check, ShaderErrors& errors);
// Every binding of src replaces dst's binding of the same target; dst's other
// bindings stay.
void MergeChannelBindings(ParserChannelBindings& dst, const ParserChannelBindings& src);
}
