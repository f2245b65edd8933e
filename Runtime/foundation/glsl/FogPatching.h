#pragma once

#include <string>

// Fog modes of the graphics device: -1 unknown (after a state reset), 0 off,
// and the three that fog code can be patched in for, which are also the
// values a level's render settings store.
enum FogMode : int
{
    kFogUnknown = -1,
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

// Whether the vertex program has room for the two varyings of the per-vertex
// fog form: 2 plus its "varying " declarations is at most the device's
// maximum number of varying vectors.
bool HasRoomForFogVaryings(const std::string& vertexSource, int maxVaryingVectors);

// Inserts fog code into copies of a GLSL ES program's sources: per-vertex
// colour (a pre-multiplied fog colour and factor handed to the fragment) or a
// per-pixel mix with the fog colour. The program then reads the uniforms
// "_nexil_FogParams" and "_nexil_FogColor". False when the vertex source has
// no gl_Position statement, or the fragment source writes none of the known
// outputs or has no "main" body with a closing brace; the sources may then
// hold part of the patch and are to be thrown away.
bool PatchFogCode(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertexColor);
