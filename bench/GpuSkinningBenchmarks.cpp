// Skinning 10,000 vertices of positions and normals with four bones each, out
// of 32 bones: the landed CPU kernel called directly (the baseline), the
// device's CPU skinning batch around the same kernel, and transform-feedback
// skinning on the OpenGL ES 3 device (bone upload, one feedback draw and a
// glFinish, so that the GPU's work is inside the time; wall-clock, since the
// driver renders on threads of its own).

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "Runtime/foundation/skinning/SkinMeshInfo.h"
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"
#include "Runtime/graphics/device/GPUSkinningInfo.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// Three benchmarks skin the same input, which Data() builds once, so their times can be set side
// by side. Context() makes the GL context, a render target and the device once, and the two device
// benchmarks share them; the kernel benchmark uses none of these and runs even where no context
// can be made. Both CPU paths write into the out array of the shared data, while the feedback path
// writes into a vertex buffer of its own. Each counts vertices as its items, so the rates are per
// vertex.
constexpr int kVertexCount = 10000;
constexpr int kBoneCount = 32;
// A vertex is a position and a normal of three floats each: 6 * 4 = 24 bytes. The six floats a
// vertex in SkinBenchData and the channel offsets 0 and 12 below rest on the same layout and must
// change with it.
constexpr int kStride = 24;

struct SkinBenchData
{
    std::vector<Matrix4x4f> palette;
    std::vector<BoneInfluence> influences;
    std::vector<float> vertices;
    std::vector<float> out;

    SkinBenchData()
    {
        // The fixed seed repeats the same data from run to run of one build. Another compiler may
        // order the draws inside the constructor calls below differently, and so get other
        // matrices.
        std::mt19937 engine(3);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        // Both ends are included, so the draws are 0 to 31; without the - 1 an index of 32 would
        // reach past the palette.
        std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
        for (int b = 0; b < kBoneCount; ++b)
        {
            Matrix4x4f m;
            // Four random numbers are not a unit quaternion, and only a unit one gives a pure
            // rotation, hence the Normalize.
            m.SetTR(Vector3f(value(engine), value(engine), value(engine)),
                    Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine))));
            palette.push_back(m);
        }
        influences.resize(kVertexCount);
        for (BoneInfluence& influence : influences)
        {
            for (int k = 0; k < 4; ++k)
            {
                // Four weights of 0.25 add up to 1. A bone may be drawn twice for one vertex; its
                // share is then 0.5.
                influence.weight[k] = 0.25f;
                influence.boneIndex[k] = bone(engine);
            }
        }
        vertices.resize(static_cast<size_t>(kVertexCount) * 6);
        for (float& f : vertices)
            f = value(engine);
        // Sized here, 60,000 floats like the input, so that no timed loop allocates its output.
        out.resize(vertices.size());
    }
};

// Built at the first call, which each benchmark makes before its loop, so the random filling is
// never timed.
SkinBenchData& Data()
{
    static SkinBenchData s_Data;
    return s_Data;
}

struct SkinBenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    // Stays null when no context could be made or made current; the device benchmarks test this
    // before they use anything else here.
    std::unique_ptr<GfxDeviceGLES> device;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
};

// Made once and kept: the EGL display outlives the benchmarks. Draws need a
// complete framebuffer even with rasterisation off.
SkinBenchContext& Context()
{
    // The object is never deleted, so the device and the context are not torn down during static
    // destruction at exit.
    static SkinBenchContext* s_Context = [] {
        auto* made = new SkinBenchContext();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        // GL calls act on the current context, so this must succeed before the framebuffer calls
        // and the device's creation.
        if (made->context && GlesContext::setCurrentContext(made->context.get()))
        {
            glGenFramebuffers(1, &made->framebuffer);
            glGenRenderbuffers(1, &made->renderbuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, made->renderbuffer);
            // A single pixel is enough to make the framebuffer complete, and nothing is drawn into
            // it.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made->renderbuffer);
            made->device.reset(CreateBenchDevice(*made->context));
            // Passes a plain pointer while the unique_ptr keeps the device; it stays valid because
            // the object holding both lives as long as the process.
            SetGfxDevice(made->device.get());
        }
        return made;
    }();
    return *s_Context;
}

void BM_SkinCpuKernel(benchmark::State& state)
{
    SkinBenchData& data = Data();
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(data.vertices.data());
    // One past the last byte: 60,000 floats * 4 = 240,000 bytes after begin. The kernel takes this
    // range in place of a vertex count.
    const uint8_t* end = begin + data.vertices.size() * sizeof(float);
    for (auto _ : state)
    {
        SkinVerticesKernel::SkinPosNormal4Bones(data.palette.data(), begin, end, data.influences.data(),
                                                reinterpret_cast<uint8_t*>(data.out.data()));
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_SkinDeviceCpuBatch(benchmark::State& state)
{
    SkinBenchContext& bench = Context();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    SkinBenchData& data = Data();
    for (auto _ : state)
    {
        // Filled anew in each iteration, so that describing the mesh counts as part of the batch's
        // cost over the bare kernel.
        SkinMeshInfo info;
        info.inVertices = reinterpret_cast<const uint8_t*>(data.vertices.data());
        info.outVertices = data.out.data();
        info.vertexCount = kVertexCount;
        info.channelSet = kSkinPositionNormal;
        info.bonesPerVertex = 4;
        info.influences = data.influences.data();
        info.palette = data.palette.data();
        bench.device->BeginSkinning(1);
        bench.device->SkinMesh(info, nullptr);
        bench.device->EndSkinning();
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_SkinTransformFeedback(benchmark::State& state)
{
    SkinBenchContext& bench = Context();
    // The device is tested first: without one the context may be null too, and the second test
    // would dereference it.
    if (!bench.device || bench.context->API() != kGlesRenderingAPI3)
    {
        state.SkipWithError("transform-feedback skinning needs an OpenGL ES 3 context");
        return;
    }
    SkinBenchData& data = Data();
    GfxDeviceGLES& device = *bench.device;
    VBO* destination = device.CreateVBO();
    VertexBufferData vertexData;
    vertexData.channels[0] = {0, 0, kChannelFormatFloat, 3};
    vertexData.channels[1] = {0, 12, kChannelFormatFloat, 3};
    vertexData.streams[0] = {0x3, 0, kStride, 0, 0};
    vertexData.buffer = reinterpret_cast<const uint8_t*>(data.vertices.data());
    vertexData.bufferSize = static_cast<int>(data.vertices.size() * sizeof(float));
    vertexData.vertexCount = kVertexCount;
    // Gives the destination its layout and size, with the unskinned vertices as first contents,
    // before any skinning writes to it.
    destination->UpdateVertexData(vertexData);
    GPUSkinningInfo* info = device.CreateGPUSkinningInfo();
    info->SetVertexCount(kVertexCount);
    info->SetChannelMask(GPUSkinningInfo::kPositionBit | GPUSkinningInfo::kNormalBit);
    info->SetStride(kStride);
    info->SetBonesPerVertex(4);
    info->SetDestVBO(destination);
    // Vertices and influences go up once, outside the loop; only what a new pose needs is timed.
    device.UpdateSkinSourceData(info, data.vertices.data(), data.influences.data(), true);
    for (auto _ : state)
    {
        // The palette does not change between iterations, but it is handed over each time so that
        // the bone upload is measured.
        device.UpdateSkinBonePoses(info, kBoneCount, data.palette.data());
        device.SkinOnGPU(info, true);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    // The info was given the destination by SetDestVBO, so it goes first and never refers to a
    // deleted buffer.
    device.DeleteGPUSkinningInfo(info);
    device.DeleteVBO(destination);
}
} // namespace

BENCHMARK(BM_SkinCpuKernel);
BENCHMARK(BM_SkinDeviceCpuBatch);
NEXIL_BENCHMARK_BASELINE(BM_SkinDeviceCpuBatch, BM_SkinCpuKernel);
// By default the library goes by the calling thread's CPU time, which would leave out most of the
// wait in glFinish.
BENCHMARK(BM_SkinTransformFeedback)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_SkinTransformFeedback, BM_SkinCpuKernel);

BENCHMARK_MAIN();
