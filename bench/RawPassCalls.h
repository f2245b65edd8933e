#pragma once

#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

// The baseline of the pass benchmarks: the GL calls an unchanged opaque pass
// makes when written by hand, its program, its uniforms from the sheet and
// the default render state, with nothing cached. Returns the uniform count.
inline size_t RunRawPassCalls(benchmark::State& state, Prismal::Pass& pass, const Prismal::PropertySheet* sheet)
{
    Prismal::SubProgram* sub = pass.state.GetProgram(kShaderVertex)->GetSubProgram(0);
    const GLuint program = static_cast<GlslGpuProgramGLES*>(sub->GetGpuProgram())->GetGLProgram(0);
    GpuProgramParameters& params = *sub->GetParams(0);
    std::vector<uint8_t> values(static_cast<size_t>(params.GetValuesSize()));
    params.PrepareValues(sheet, values.data(), values.data());
    std::vector<GLint> locations;
    for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams())
        locations.push_back(value.index);
    const float* floats = reinterpret_cast<const float*>(values.data());
    for (auto _ : state)
    {
        glUseProgram(program);
        for (size_t i = 0; i < locations.size(); ++i)
            glUniform4fv(locations[i], 1, floats + 4 * i);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);
    }
    return locations.size();
}

// The program text of the pass benchmarks: count vec4 uniforms _U0, _U1, ...
// that the fragment shader sums, so every one is live.
inline std::string SummedUniformsProgramText(bool gles3, int count)
{
    std::string uniforms;
    std::string sum = "vec4(0.0)";
    for (int i = 0; i < count; ++i)
    {
        uniforms += "uniform vec4 _U" + std::to_string(i) + ";\n";
        sum += " + _U" + std::to_string(i);
    }
    return std::string(gles3 ? "!!GLES3" : "!!GLES") + uniforms +
           "#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nvoid main() { gl_FragColor = " +
           sum + "; }\n#endif\n";
}
