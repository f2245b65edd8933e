#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/textures/Texture.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/RawPassCalls.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// What drawing through a material costs: a shader asset from its text, one
// pass with a GLSL program reading 20 vec4 properties and blend factors from
// two float properties, and a material whose values do not change.
// Material::SetPass with BeforeDrawCall is measured against the GL calls it
// comes down to when nothing is cached (glUseProgram, the 20 glUniform4fv and
// the blend, depth and cull calls). A property change that no render state
// reads re-hashes less than a full UpdateHashes, its baseline. OpenGL ES 3 as
// the driver comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0; CPU
// times of the calling thread.
namespace
{
constexpr int kMaterialBenchProperties = 20;

struct MaterialBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

std::string MaterialBenchShaderText(bool gles3)
{
    std::string properties;
    for (int i = 0; i < kMaterialBenchProperties; ++i)
    {
        const std::string name = "_U" + std::to_string(i);
        properties += name + " (\"" + name + "\", Vector) = (0.01, 0.5, 0.25, 1) ";
    }
    return "Shader \"MaterialBench\" { Properties { " + properties +
           "_SrcBlend (\"Source\", Float) = 1 _DstBlend (\"Destination\", Float) = 0 } "
           "SubShader { Pass { ZTest LEqual Cull Back Blend [_SrcBlend] [_DstBlend] Program \"vp\" { SubProgram { \"" +
           SummedUniformsProgramText(gles3, kMaterialBenchProperties) + "\" } } } } }";
}

MaterialBench* TheMaterialBench()
{
    static MaterialBench* s_Bench = []
    {
        auto* made = new MaterialBench();
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        SetConsoleOutputStream(nullptr);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        InitializeObjectRegistry();
        Shader::ClassRegistrationStub();
        Material::ClassRegistrationStub();
        Object::RegisterAllClasses();
        // The shader language and runtime stay linked to the textures and materials for the process.
        static ShaderAndMaterialLinks s_ShaderLinks;
        Prismal::InitPrismal();
        made->shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
        if (!made->shader->SetScriptText(MaterialBenchShaderText(made->context->API() == kGlesRenderingAPI3)))
            return made;
        made->material = Material::CreateMaterial(made->shader, 0);
        return made;
    }();
    return s_Bench->material ? s_Bench : nullptr;
}

std::string MaterialBenchLabel()
{
    return "OpenGL ES " + std::to_string(TheMaterialBench()->context->API()) + ", " +
           std::to_string(kMaterialBenchProperties) + " properties";
}

void BM_RawMaterialPassCalls(benchmark::State& state)
{
    if (!TheMaterialBench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    Prismal::Pass& pass = *TheMaterialBench()->shader->GetRuntimeShader()->subShaders[0]->passes[0];
    TheMaterialBench()->device->InvalidateState();
    const size_t uniforms = RunRawPassCalls(state, pass, &TheMaterialBench()->material->GetProperties());
    state.SetLabel(MaterialBenchLabel() + ", " + std::to_string(uniforms) + " uniforms");
}
BENCHMARK(BM_RawMaterialPassCalls);

void BM_MaterialSetPassUnchanged(benchmark::State& state)
{
    if (!TheMaterialBench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    Material& material = *TheMaterialBench()->material;
    GfxDeviceGLES& device = *TheMaterialBench()->device;
    material.SetPass(0, 0);
    device.BeforeDrawCall(false);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(material.SetPass(0, 0));
        device.BeforeDrawCall(false);
    }
    state.SetLabel(MaterialBenchLabel());
}
BENCHMARK(BM_MaterialSetPassUnchanged);
NEXIL_BENCHMARK_BASELINE(BM_MaterialSetPassUnchanged, BM_RawMaterialPassCalls);

void BM_MaterialUpdateHashes(benchmark::State& state)
{
    if (!TheMaterialBench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    Material& material = *TheMaterialBench()->material;
    for (auto _ : state)
        material.UpdateHashes();
    state.SetLabel(MaterialBenchLabel());
}
BENCHMARK(BM_MaterialUpdateHashes);

// A value no render state reads: nothing is re-hashed.
void BM_MaterialUpdateHashesForProperty(benchmark::State& state)
{
    if (!TheMaterialBench())
    {
        state.SkipWithError("no headless OpenGL ES context or no shader");
        return;
    }
    Material& material = *TheMaterialBench()->material;
    const int name = Prismal::FastPropertyName("_U7").index;
    for (auto _ : state)
        material.UpdateHashesForProperty(name);
    state.SetLabel(MaterialBenchLabel());
}
BENCHMARK(BM_MaterialUpdateHashesForProperty);
NEXIL_BENCHMARK_BASELINE(BM_MaterialUpdateHashesForProperty, BM_MaterialUpdateHashes);
} // namespace

BENCHMARK_MAIN();
