#pragma once

// What the shadow tests on the OpenGL ES devices and the shadow map benchmark
// share: the caster pass's program and the look-up of a light's culled record.

#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/CullResults.h"

// The program text (after its "!!GLES" or "!!GLES3" prefix) of a shadow-caster
// pass: the position pushed away from the light by the light's bias; its
// colour, the tint (so that the tint tells caster states apart), is not kept.
inline const char* ShadowCasterProgramBody()
{
    return "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "uniform highp vec4 nexil_LightShadowBias;\n"
           "void main() {\n"
           "  highp vec4 p = glstate_matrix_mvp * _glesVertex;\n"
           "  p.z += nexil_LightShadowBias.x * p.w;\n"
           "  gl_Position = p;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp vec4 _Color;\n"
           "void main() { gl_FragColor = _Color; }\n"
           "#endif\n";
}

// The light's record among the cull's active lights, or null.
inline const ActiveLight* FindActiveLight(const CullResults& results, const Light& light)
{
    for (const ActiveLight& active : results.activeLights.lights)
        if (active.light == &light)
            return &active;
    return nullptr;
}
