/*
 * Measures applying an unchanged pass against the bare GL calls, and separately the building of a
 * whole shader from text. The first benchmark to run makes a shared context, device, shader and
 * property sheet, which the later ones reuse. Each benchmark first checks that this set-up gave a
 * shader and marks itself skipped if not, because the helpers that reach the pass and the label
 * dereference it unchecked. The pass benchmarks use the shared shader and sheet, while the build
 * benchmark takes just the context from there and creates and deletes its own shader in each
 * iteration.
 */
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"
#include "Runtime/graphics/shaderruntime/ShaderBuilder.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/RawPassCalls.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// What applying a pass costs: a shader built from its text, one pass with a
// GLSL program reading 20 vec4 properties whose values do not change, applied
// with its material's sheet and prepared for a draw (Pass::ApplyPass, then
// BeforeDrawCall), against the GL calls it comes down to when nothing is
// cached: glUseProgram, the 20 glUniform4fv and the blend, depth and cull
// calls. OpenGL ES 3 as the driver comes, OpenGL ES 2 under
// MESA_GLES_VERSION_OVERRIDE=2.0; CPU times of the calling thread.
namespace
{
// Goes into the program text, the loop that fills the sheet and the label. The three have to
// agree, or the program would read properties the sheet does not hold.
constexpr int kPropertyCount = 20;

// Lives until the process ends, since nothing deletes it, so the raw shader and sheet pointers
// stay valid for all the benchmarks. A null shader is the sign that the set-up failed.
struct BenchShader
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    Prismal::IntShader* shader = nullptr;
    Prismal::PropertySheet* sheet = nullptr;
};

// The lambda runs once, and a failure is remembered: each early return leaves the shader null, and
// later calls give null again without another attempt. Callers have to test the result before
// using it.
BenchShader* Bench()
{
    static BenchShader* s_Bench = []
    {
        auto* made = new BenchShader();
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        SetConsoleOutputStream(nullptr);
        made->device.reset(CreateBenchDevice(*made->context));
        // The device is in place before the shader is built, because building it includes
        // compiling its GLSL program through GL.
        SetGfxDevice(made->device.get());
        Prismal::InitPrismal();
        // Chooses the program text here and the platform passed to the parser below. Both follow
        // the one flag, so the text and the platform agree.
        const bool gles3 = made->context->API() == kGlesRenderingAPI3;
        const std::string text = "Shader \"Bench\" { SubShader { Pass { ZTest LEqual Cull Back Program \"vp\" { "
                                 "SubProgram { \"" +
                                 SummedUniformsProgramText(gles3, kPropertyCount) + "\" } } } } }";
        std::unique_ptr<Prismal::ParserShader> tree;
        Prismal::ShaderErrors errors;
        made->shader = Prismal::ParseShaderAndCreate(text.c_str(), text.size(), nullptr, false, &tree, &errors,
                                                     gles3 ? Prismal::kPlatformGLES3 : Prismal::kPlatformGLES);
        if (!made->shader)
            return made;
        made->shader->SelectSubShaderByLOD();
        made->sheet = made->shader->CreatePropertySheet();
        // Fills _U0 to _U19 once. The first component tells the properties apart, from 0 for _U0
        // to 0.19 for _U19. No benchmark writes to the sheet afterwards, which is what makes the
        // timed applies unchanged ones.
        for (int i = 0; i < kPropertyCount; ++i)
        {
            const std::string name = "_U" + std::to_string(i);
            made->sheet->SetVector(Prismal::FastPropertyName(name.c_str()).index,
                                   Vector4f(0.01f * static_cast<float>(i), 0.5f, 0.25f, 1.0f));
        }
        return made;
    }();
    return s_Bench->shader ? s_Bench : nullptr;
}

// Needs a Bench() that is not null, so it is called after the check at the top of a benchmark.
std::string Label()
{
    return "OpenGL ES " + std::to_string(Bench()->context->API()) + ", " + std::to_string(kPropertyCount) +
           " properties";
}

// The bench shader's text has one subshader with one pass, so both indices are 0. Like Label, it
// relies on the caller having checked Bench().
Prismal::Pass& ThePass()
{
    return *Bench()->shader->subShaders[0]->passes[0];
}

void BM_RawPassCalls(benchmark::State& state)
{
    if (!Bench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    Prismal::Pass& pass = ThePass();
    Bench()->device->InvalidateState();
    // Both benchmarks get the same pass and sheet, so the raw calls stand for the same state and
    // values as ApplyPass. The returned count goes into the label beside the 20 properties.
    const size_t uniforms = RunRawPassCalls(state, pass, Bench()->sheet);
    state.SetLabel(Label() + ", " + std::to_string(uniforms) + " uniforms");
}
BENCHMARK(BM_RawPassCalls);

void BM_ApplyPassUnchanged(benchmark::State& state)
{
    if (!Bench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    Prismal::Pass& pass = ThePass();
    GfxDeviceGLES& device = *Bench()->device;
    // One apply and one draw preparation before the loop take the first-time work out of the
    // measurement. From then on each iteration repeats the same pass with the same sheet.
    pass.ApplyPass(0, Bench()->sheet, 0);
    device.BeforeDrawCall(false);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pass.ApplyPass(0, Bench()->sheet, 0));
        device.BeforeDrawCall(false);
    }
    state.SetLabel(Label());
}
BENCHMARK(BM_ApplyPassUnchanged);
NEXIL_BENCHMARK_BASELINE(BM_ApplyPassUnchanged, BM_RawPassCalls);
// Building a typical shader from its text: properties, two subshaders, a
// fixed-function pass and a pass with a GLSL program (the GL compile included).
void BM_ParseShaderAndCreate(benchmark::State& state)
{
    if (!Bench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    const bool gles3 = Bench()->context->API() == kGlesRenderingAPI3;
    // The adjacent literals join into one shader text, with the generated program spliced in
    // between. It is put together before the loop, so the string building is not timed.
    const std::string text = "Shader \"Typical\" { Properties { _Color (\"Colour\", Color) = (1,1,1,1) "
                             "_MainTex (\"Base\", 2D) = \"white\" {} _Cutoff (\"Cutoff\", Range(0,1)) = 0.5 } "
                             "SubShader { Tags { \"Queue\" = \"AlphaTest\" \"RenderType\" = \"TransparentCutout\" } "
                             "Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off AlphaTest Greater [_Cutoff] "
                             "Program \"vp\" { SubProgram { \"" +
                             SummedUniformsProgramText(gles3, kPropertyCount) +
                             "\" } } } } "
                             "SubShader { Pass { Lighting On Material { Diffuse [_Color] } "
                             "SetTexture [_MainTex] { combine texture * primary double } } } }";
    const int platform = gles3 ? Prismal::kPlatformGLES3 : Prismal::kPlatformGLES;
    for (auto _ : state)
    {
        // The tree and the errors are made afresh for each build, so nothing carries over from one
        // iteration to the next. Their destruction falls inside the time.
        std::unique_ptr<Prismal::ParserShader> tree;
        Prismal::ShaderErrors errors;
        Prismal::IntShader* shader =
            Prismal::ParseShaderAndCreate(text.c_str(), text.size(), nullptr, false, &tree, &errors, platform);
        if (!shader)
        {
            state.SkipWithError("the typical shader did not build");
            return;
        }
        // The caller owns the shader it gets back. Deleting it in each iteration keeps shaders and
        // their GL programs from piling up, and makes the time that of building and tearing down.
        delete shader;
    }
    state.SetLabel("OpenGL ES " + std::to_string(Bench()->context->API()));
}
BENCHMARK(BM_ParseShaderAndCreate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
