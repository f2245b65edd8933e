/*
 * Times two device paths, state sets and program application, each beside a hand-written loop of
 * the matching GL calls. All four benchmarks share one lazily made context and device from
 * Bench(), and skip with an error when it returns null. The uniform pair also shares one program
 * and one block of prepared values from Uniforms(), so both sides submit the same data. The state
 * pair takes an argument: 0 repeats one state, 1 alternates between two. Objects, programs and
 * values are made before the timed loops.
 */
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// What the device's state caching costs and saves per draw. Render state: the
// device's blend and depth sets, once with the state the device holds already
// (every call is filtered out) and once alternating between two states,
// against the plain GL loop that sends glEnable and the blend and depth calls
// every time. Programs: ApplyGpuProgram of a program with 20 vec4 uniforms
// whose values do not change, against 20 glUniform4fv calls of the same
// values. The context is OpenGL ES 3 as the driver comes, OpenGL ES 2 under
// MESA_GLES_VERSION_OVERRIDE=2.0; the GL calls only queue work, so the times
// are CPU times of the calling thread.
namespace
{
constexpr int kUniformCount = 20;

// The order of the members matters: the context is made from the platform and the device from the
// context, so each is declared after what it depends on.
struct BenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
};

// Builds the context and device on the first call and hands out the same ones afterwards; they are
// never deleted. Returns null if the set-up failed, and a failure is remembered, not retried.
BenchContext* Bench()
{
    static BenchContext* s_Bench = []
    {
        auto* made = new BenchContext();
        made->context = MakeBenchGlesContext(made->platform);
        // Leaving here keeps the device null, which is what the final check of Bench() turns into
        // a null result.
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        // Device creation prints its capabilities.
        SetConsoleOutputStream(nullptr);
        // Comes after the context is made current, since GL calls act on the calling thread's
        // current context.
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        return made;
    }();
    return s_Bench->device ? s_Bench : nullptr;
}

// Dereferences Bench() unchecked, so call it only after Bench() has returned non-null.
std::string Label()
{
    return "OpenGL ES " + std::to_string(Bench()->context->API());
}

// Uses the same factors for colour and alpha, as plain glBlendFunc does in the raw loop; other
// fields keep their defaults.
BlendStateDesc Blend(int src, int dst)
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = src;
    desc.dstBlend = desc.dstBlendAlpha = dst;
    return desc;
}

DepthStateDesc Depth(int function)
{
    DepthStateDesc desc;
    desc.depthFunc = function;
    return desc;
}

void BM_RawStateCalls(benchmark::State& state)
{
    if (!Bench())
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const bool changing = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state)
    {
        // When changing, odd iterations take the second state and even ones the first, so each
        // iteration differs from the one before: GL_ONE with GL_LESS, then GL_ONE_MINUS_SRC_ALPHA
        // with GL_LEQUAL.
        const bool second = changing && (++frame & 1) != 0;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, second ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(second ? GL_LESS : GL_LEQUAL);
    }
    state.SetLabel(Label() + (changing ? ", changing" : ", repeated"));
}
BENCHMARK(BM_RawStateCalls)->Arg(0)->Arg(1);

void BM_DeviceStateSets(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    GfxDeviceGLES& device = *bench->device;
    // Entry 0 and entry 1 of both arrays match the first and second state of BM_RawStateCalls;
    // keep them in step, or the two benchmarks no longer compare the same work.
    const BlendStateObject* blends[2] = {device.CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)),
                                         device.CreateBlendState(Blend(kBlendSrcAlpha, kBlendOne))};
    const DepthStateObject* depths[2] = {device.CreateDepthState(Depth(kFuncLEqual)),
                                         device.CreateDepthState(Depth(kFuncLess))};
    const bool changing = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state)
    {
        // Gives 1, 0, 1, 0 when changing. Otherwise it stays 0, so from the second iteration on
        // the device is asked for the state it was just given.
        const int which = changing ? (++frame & 1) : 0;
        device.SetBlendState(blends[which], 0.0f);
        device.SetDepthState(depths[which]);
    }
    state.SetLabel(Label() + (changing ? ", changing" : ", redundant"));
}
BENCHMARK(BM_DeviceStateSets)->Arg(0)->Arg(1);
NEXIL_BENCHMARK_BASELINE(BM_DeviceStateSets, BM_RawStateCalls);

// The uniforms are declared ahead of the stage blocks, and the fragment shader adds up all of them
// (vec4(0.0) + _U0 + ... + _U19), so that the GLSL compiler cannot drop one as unused.
std::string TwentyUniformProgram()
{
    std::string shared;
    std::string sum = "vec4(0.0)";
    for (int i = 0; i < kUniformCount; ++i)
    {
        shared += "uniform vec4 _U" + std::to_string(i) + ";\n";
        sum += " + _U" + std::to_string(i);
    }
    return (Bench()->context->API() == kGlesRenderingAPI3 ? "!!GLES3" : "!!GLES") + shared +
           "#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nvoid main() { gl_FragColor = " +
           sum + "; }\n#endif\n";
}

struct TwentyUniforms
{
    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
    std::vector<uint8_t> values;
};

// Made once, on first use, and kept until the process ends. Needs a non-null Bench(), which both
// callers check beforehand.
TwentyUniforms& Uniforms()
{
    static TwentyUniforms* s_Uniforms = []
    {
        auto* made = new TwentyUniforms();
        made->program.reset(
            static_cast<GlslGpuProgramGLES*>(Bench()->device->CreateGpuProgram(TwentyUniformProgram(), made->output)));
        Prismal::PropertySheet sheet;
        for (int i = 0; i < kUniformCount; ++i)
        {
            // Each uniform gets its own first component: _U3 holds (0.03, 0.5, 0.25, 1).
            const std::string name = "_U" + std::to_string(i);
            sheet.SetVector(Prismal::FastPropertyName(name.c_str()).index,
                            Vector4f(0.01f * static_cast<float>(i), 0.5f, 0.25f, 1.0f));
        }
        GpuProgramParameters& params = *made->output.params;
        made->values.resize(static_cast<size_t>(params.GetValuesSize()));
        // The sheet is local to this set-up; what the benchmarks use later is the byte block
        // filled here, which must be sized from the parameters first.
        params.PrepareValues(&sheet, made->values.data(), made->values.data());
        return made;
    }();
    return *s_Uniforms;
}

void BM_RawUniform4fv(benchmark::State& state)
{
    if (!Bench())
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    TwentyUniforms& uniforms = Uniforms();
    const GLuint program = uniforms.program->GetGLProgram(0);
    glUseProgram(program);
    // The glUseProgram above went round the device, so its record of the current state has to be
    // dropped.
    Bench()->device->InvalidateState();
    std::vector<GLint> locations;
    for (const GpuProgramParameters::ValueParameter& value : uniforms.output.params->GetValueParams())
        locations.push_back(value.index);
    const float* floats = reinterpret_cast<const float*>(uniforms.values.data());
    for (auto _ : state)
    {
        // Takes the values as tightly packed vec4s in parameter order: uniform 3 is read from
        // float 12, which is byte 48.
        for (size_t i = 0; i < locations.size(); ++i)
            glUniform4fv(locations[i], 1, floats + 4 * i);
    }
    state.SetLabel(Label() + ", " + std::to_string(locations.size()) + " uniforms");
}
BENCHMARK(BM_RawUniform4fv);

void BM_ApplyGpuProgramUnchanged(benchmark::State& state)
{
    if (!Bench())
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    TwentyUniforms& uniforms = Uniforms();
    GpuProgramParameters& params = *uniforms.output.params;
    // One application before the timing binds the program and sends the values, so each timed call
    // meets the unchanged case.
    uniforms.program->ApplyGpuProgram(params, uniforms.values.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(uniforms.program->ApplyGpuProgram(params, uniforms.values.data()));
    state.SetLabel(Label() + ", " + std::to_string(params.GetValueParams().size()) + " uniforms");
}
BENCHMARK(BM_ApplyGpuProgramUnchanged);
NEXIL_BENCHMARK_BASELINE(BM_ApplyGpuProgramUnchanged, BM_RawUniform4fv);
} // namespace

BENCHMARK_MAIN();
