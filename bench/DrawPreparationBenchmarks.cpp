/*
 * Runs the same GL work twice, once through GfxDeviceGLES and once as direct GL calls, on one
 * context that is built on first use and shared by the benchmarks. Both sides take their GL
 * program from the same Program records and their matrices from the same function, so what differs
 * is the device's own work. When the context or the programs can't be made, Bench returns null and
 * each benchmark skips itself. GL state outlasts a benchmark, so one that draws binds its vertices
 * again before it starts.
 */
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/VertexLightParams.h"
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

// What draw preparation costs per draw. BeforeDrawCall with a GLSL program
// current (world matrix changed every draw, so the world-view product and the
// MVP upload happen each time) against the raw glUseProgram + glUniformMatrix4fv
// a hand-written renderer sends, and the same with a lit, textured
// fixed-function state whose generated program is already cached. Then frames of 500 draws into a small target
// with state churn (two programs, two blend states, a new world matrix each
// draw) through the device, against the plain GL loop sending the same calls.
// OpenGL ES 3 as the driver comes, OpenGL ES 2 under
// MESA_GLES_VERSION_OVERRIDE=2.0.
namespace
{
constexpr int kDrawsPerFrame = 500;

// One text serves both stages: the line above the #ifdefs belongs to both, and the stage's macro
// selects which main is compiled.
const char* const kProgramText = "uniform vec4 _Color;\n"
                                 "#ifdef VERTEX\n"
                                 "attribute vec4 _glesVertex;\n"
                                 "uniform mat4 glstate_matrix_mvp;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                 "#endif\n"
                                 "#ifdef FRAGMENT\n"
                                 "void main() { gl_FragColor = _Color; }\n"
                                 "#endif\n";

// Holds what each side needs: the device path uses program, the parameters in output and the
// values, while the raw path needs just the GL name and the matrix location. The values are passed
// on by pointer, so the record has to stay alive while its program is in use.
struct Program
{
    CreateGpuProgramOutput output;
    std::unique_ptr<GpuProgram> program;
    std::vector<uint8_t> values;
    GLuint name = 0;
    GLint mvp = -1;
};

struct BenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    Program programs[2];
    const BlendStateObject* blends[2] = {nullptr, nullptr};
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
};

void MakeProgram(GfxDeviceGLES& device, Program& out, float red)
{
    const std::string prefix = device.GetRenderer() == kGfxRendererOpenGLES30 ? "!!GLES3" : "!!GLES";
    out.program.reset(device.CreateGpuProgram(prefix + kProgramText, out.output));
    Prismal::PropertySheet sheet;
    sheet.SetVector(Prismal::FastPropertyName("_Color").index, Vector4f(red, 0.5f, 0.0f, 1.0f));
    // The parameters know how many bytes their values take, so the buffer gets its size before
    // PrepareValues writes into it. The sheet ends with this call; the prepared bytes are what
    // UseProgram later passes to the device.
    out.values.assign(static_cast<size_t>(out.output.params->GetValuesSize()), 0);
    out.output.params->PrepareValues(&sheet, out.values.data(), out.values.data());
    // The raw loops use the GL program the device itself created, so both sides run the same
    // shader.
    out.name = static_cast<GlslGpuProgramGLES*>(out.program.get())->GetGLProgram(0);
    out.mvp = glGetUniformLocation(out.name, "glstate_matrix_mvp");
}

BenchContext* Bench()
{
    static BenchContext* s_Bench = []
    {
        // Never deleted, so no destructor makes GL calls while the process shuts down.
        auto* made = new BenchContext();
        made->context = MakeBenchGlesContext(made->platform);
        // The half-built record is kept with its device still null. Later calls therefore get null
        // as well, without another attempt to make a context.
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        SetConsoleOutputStream(nullptr);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        MakeProgram(*made->device, made->programs[0], 1.0f);
        MakeProgram(*made->device, made->programs[1], 0.0f);
        BlendStateDesc opaque;
        BlendStateDesc alpha;
        // These factors match the glBlendFunc call in RawFrame; change both together or the two
        // frames no longer do the same blending.
        alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
        alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
        made->blends[0] = made->device->CreateBlendState(opaque);
        made->blends[1] = made->device->CreateBlendState(alpha);
        glGenFramebuffers(1, &made->framebuffer);
        glGenRenderbuffers(1, &made->renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, made->renderbuffer);
        // RGBA4 can be rendered to in both OpenGL ES 2 and 3 without an extension. At 16 by 16
        // pixels there is little to fill, so the cost of the calls dominates.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 16, 16);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made->renderbuffer);
        made->device->SetViewport(0, 0, 16, 16);
        return made;
    }();
    return s_Bench->device && s_Bench->programs[1].program ? s_Bench : nullptr;
}

// Uses Bench without a null check, so call it only after the benchmark has made its own.
std::string Label()
{
    return "OpenGL ES " + std::to_string(Bench()->context->API());
}

// Element 12 is the x translation of a column-major matrix. It cycles through 100 values, so draw
// 250 gets 0.05 and consecutive draws always differ, which stops the matrix from counting as
// unchanged.
Matrix4x4f World(int i)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[12] = 0.001f * static_cast<float>(i % 100);
    return m;
}

// The one GLSL program holds both stages, so just the vertex slot is filled and the other slots
// stay null.
void UseProgram(GfxDeviceGLES& device, Program& program)
{
    GpuProgram* programs[kShaderTypeCount] = {};
    GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    size_t sizes[kShaderTypeCount] = {};
    programs[kShaderVertex] = program.program.get();
    params[kShaderVertex] = program.output.params;
    values[kShaderVertex] = program.values.data();
    sizes[kShaderVertex] = program.values.size();
    device.SetShadersThreadable(programs, params, values, sizes);
}

// Three corners of clip space with four floats each, covering half of the target.
const GLfloat kTriangle[] = {-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f};

// With no buffer bound, GL reads the vertices from this program's memory at draw time, so the
// array must outlive the draws. Attribute 0 has to be the location of _glesVertex in both
// programs.
void BindTriangle()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kTriangle);
}

void BM_RawUseProgramAndMatrix(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
        return state.SkipWithError("no OpenGL ES context");
    const Program& program = bench->programs[0];
    int i = 0;
    for (auto _ : state)
    {
        const Matrix4x4f world = World(i++);
        glUseProgram(program.name);
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, world.GetPtr());
    }
    // The loop issues no draws, so it times the calls alone. Finishing here, after the last pass,
    // completes outstanding work outside the measurement.
    glFinish();
    state.SetLabel(Label());
}
BENCHMARK(BM_RawUseProgramAndMatrix);

void BM_BeforeDrawCallGlsl(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
        return state.SkipWithError("no OpenGL ES context");
    GfxDeviceGLES& device = *bench->device;
    // Set once, so inside the loop just the world matrix changes.
    UseProgram(device, bench->programs[0]);
    int i = 0;
    for (auto _ : state)
    {
        device.SetWorldMatrix(World(i++));
        device.BeforeDrawCall(false);
    }
    glFinish();
    state.SetLabel(Label());
}
BENCHMARK(BM_BeforeDrawCallGlsl);
NEXIL_BENCHMARK_BASELINE(BM_BeforeDrawCallGlsl, BM_RawUseProgramAndMatrix);

// A lit fixed-function draw with one textured stage: after the first draw
// the key is found in the program cache, so each draw costs the key, one
// lookup, the built-in uploads and the per-draw matrices.
void SetUpFixedFunctionDraw(GfxDeviceGLES& device)
{
    // Kept across calls because the benchmark library may run the function several times while it
    // looks for an iteration count. The combiners and the texture are then made just once.
    static TextureCombinerStage stage;
    static TextureCombiners* combiners = nullptr;
    constexpr int kTextureID = 900001;
    if (combiners == nullptr)
    {
        // Multiply the texture by the lit colour.
        stage.colorCombiner = stage.alphaCombiner = 0x01010100u;
        combiners = device.CreateTextureCombiners(1, &stage);
        const GLuint name = GetGLTextureName(kTextureID);
        // A single white texel leaves the lit colour unchanged when multiplied.
        const GLubyte white[4] = {255, 255, 255, 255};
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The texture was bound with direct GL calls that the device doesn't know of, so the state
        // it remembers has to be dropped.
        device.InvalidateState();
    }
    GpuProgram* programs[kShaderTypeCount] = {};
    GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    size_t sizes[kShaderTypeCount] = {};
    // Null in all slots clears any GLSL program set by an earlier benchmark, so the fixed-function
    // state below takes effect.
    device.SetShadersThreadable(programs, params, values, sizes);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device.SetFFLighting(true, false, 0);
    device.SetMaterial(black, white, black, black, 0.0f);
    GfxVertexLight light{};
    // A w of 0 makes this a direction, not a point.
    light.position = Vector4f(0.0f, 0.0f, -1.0f, 0.0f);
    light.color = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    light.type = kLightDirectional;
    device.SetLight(0, light);
    device.DisableLights(1);
    Prismal::TexEnvBinding binding{};
    binding.textureID = kTextureID;
    binding.flags = Prismal::kTexDim2D | Prismal::TexEnvBinding::kIdentityMatrixBit;
    const Vector4f color(1.0f, 1.0f, 1.0f, 1.0f);
    device.SetTextureCombinersThreadable(combiners, &binding, &color);
}

void BM_BeforeDrawCallFixedFunctionCached(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
        return state.SkipWithError("no OpenGL ES context");
    GfxDeviceGLES& device = *bench->device;
    SetUpFixedFunctionDraw(device);
    // The first call generates the program or finds it in the cache, so the timed passes measure
    // cached lookups.
    device.BeforeDrawCall(false);
    int i = 0;
    for (auto _ : state)
    {
        device.SetWorldMatrix(World(i++));
        device.BeforeDrawCall(false);
    }
    glFinish();
    state.SetLabel(Label());
}
BENCHMARK(BM_BeforeDrawCallFixedFunctionCached);
NEXIL_BENCHMARK_BASELINE(BM_BeforeDrawCallFixedFunctionCached, BM_RawUseProgramAndMatrix);

// The state repeats every four draws: program 0 opaque, program 1 opaque, program 0 blended,
// program 1 blended. The glFinish is inside the frame, so the time includes the drawing itself and
// not just the calls.
void RawFrame(BenchContext* bench)
{
    for (int i = 0; i < kDrawsPerFrame; ++i)
    {
        const Program& program = bench->programs[i & 1];
        const Matrix4x4f world = World(i);
        glUseProgram(program.name);
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, world.GetPtr());
        if ((i & 2) != 0)
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        else
            glDisable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glFinish();
}

// Each frame benchmark draws one frame first: Mesa builds its per-state
// variants on first use, and that belongs to neither side.
void BM_RawFrameWithChurn(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
        return state.SkipWithError("no OpenGL ES context");
    BindTriangle();
    RawFrame(bench);
    for (auto _ : state)
        RawFrame(bench);
    state.SetLabel(Label());
}
BENCHMARK(BM_RawFrameWithChurn)->Unit(benchmark::kMicrosecond);

// Program, blend state and matrix are set first, because BeforeDrawCall is what brings them to GL
// before the draw. The draw is a direct GL call, as in RawFrame, so both sides pay the same for
// it.
void DeviceFrame(BenchContext* bench)
{
    GfxDeviceGLES& device = *bench->device;
    for (int i = 0; i < kDrawsPerFrame; ++i)
    {
        UseProgram(device, bench->programs[i & 1]);
        // Picks the same draws as the i & 2 test in RawFrame: for draw 6, (6 >> 1) & 1 is 1, and 6
        // & 2 is not zero.
        device.SetBlendState(bench->blends[(i >> 1) & 1], 0.0f);
        device.SetWorldMatrix(World(i));
        device.BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glFinish();
}

void BM_DeviceFrameWithChurn(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (!bench)
        return state.SkipWithError("no OpenGL ES context");
    BindTriangle();
    DeviceFrame(bench);
    for (auto _ : state)
        DeviceFrame(bench);
    state.SetLabel(Label());
}
BENCHMARK(BM_DeviceFrameWithChurn)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_DeviceFrameWithChurn, BM_RawFrameWithChurn);
} // namespace

// No set-up is needed here: whichever benchmark runs first builds the context, so a filter can
// select any of them alone.
BENCHMARK_MAIN();
