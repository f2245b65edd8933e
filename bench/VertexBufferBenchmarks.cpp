/*
 * Times the engine's vertex paths against raw GL calls on one shared headless context. Each
 * benchmark first asks Bench() for that context, which is built on the first call together with
 * the device, the render target, the program and the warm-up; without a device it skips itself.
 * The sprite benchmarks write the same vertices and differ in how these reach the driver, while
 * the mesh benchmarks upload without drawing. Raw GL and the device share the context's state, so
 * each sprite benchmark binds the program and invalidates the device's state before its loop, and
 * each timed iteration closes with EndBenchFrame.
 */
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/Geometry/VertexData.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Per-frame geometry: 1,000 sprites (quads of position, colour and one
// texture coordinate, 24-byte vertices) written and drawn every frame through
// the device's dynamic buffer, against the same vertices sent by hand with
// glBufferData into one GL buffer and drawn with glDrawElements over a static
// quad index buffer, and against the same draw from client arrays. Mesh
// upload: UpdateVertexData of 10,000 vertices against one raw glBufferData of
// the same bytes, and a stored 65,000-vertex mesh read and uploaded against a
// memcpy and one raw glBufferData. Every frame ends with glFinish, so the times are wall-clock
// times of the whole frame, driver threads included. The context is OpenGL
// ES 3 as the driver comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0.
namespace
{
constexpr int kTargetSize = 256;
constexpr int kSprites = 1000;
constexpr int kSpriteVertices = kSprites * 4;
constexpr int kSpriteIndices = kSprites * 6;
// The channels asked of the dynamic buffer and declared for the 10,000-vertex upload. The mask has
// to name just the fields of SpriteVertex, since both paths treat the memory as an array of that
// struct.
constexpr uint32_t kSpriteMask =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
constexpr int kMeshVertices = 10000;

// One interleaved vertex: position at byte 0, colour at 12, texture coordinate at 16.
// SetSpriteAttributes and the ChannelInfo offsets in BM_UpdateVertexData10kVertices repeat these
// numbers, so a change of field order or size has to be made there too.
struct SpriteVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 24, "the default layout of position, colour and one uv");

// Everything the benchmarks share. The context is made from the platform and the device from the
// context, so the members stand in that order and would be destroyed in reverse.
struct BenchContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDevice> device;
    GLuint program = 0;
};

std::string BenchCachesFolder()
{
    return "/tmp/nexil-vertexbuffer-bench-caches";
}

// Leaves its framebuffer bound, so every later draw lands in this 256 by 256 target. GL_RGBA4 is a
// renderbuffer format that OpenGL ES 2 also guarantees, which matters because the context can be
// either version.
void MakeTargetAndProgram(BenchContext& bench)
{
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, kTargetSize, kTargetSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glViewport(0, 0, kTargetSize, kTargetSize);

    // Positions go to gl_Position untransformed, so WriteSprites works in clip space. The colour
    // is multiplied by u, which keeps the texture coordinate in use: a linker may drop an
    // attribute that does not affect the output. The locations 0, 1 and 3 are the ones
    // SetSpriteAttributes enables.
    bench.program = MakeBenchProgram("attribute vec4 _glesVertex;\n"
                                     "attribute vec4 _glesColor;\n"
                                     "attribute vec2 _glesMultiTexCoord0;\n"
                                     "varying lowp vec4 colour;\n"
                                     "void main() { gl_Position = _glesVertex;\n"
                                     "  colour = _glesColor * _glesMultiTexCoord0.x; }\n",
                                     "varying lowp vec4 colour;\nvoid main() { gl_FragColor = colour; }\n",
                                     {{0, "_glesVertex"}, {1, "_glesColor"}, {3, "_glesMultiTexCoord0"}});
}

// The driver's first frames of a draw are far slower than the rest (its
// shader variants, its upload heaps): every measured loop starts after them.
void WarmUpFrames(BenchContext& bench);

// Made once and kept: the EGL display outlives the benchmarks.
BenchContext* Bench()
{
    // The benchmark library may call a benchmark function several times with different iteration
    // counts, and the static keeps those calls on one context. The lambda also runs just once
    // after a failure: the result then has no device, and later calls return null without trying
    // again.
    static BenchContext* s_Bench = []
    {
        auto* made = new BenchContext();
        made->context = MakeBenchGlesContext(made->platform);
        // The GL context must be current before the device, the target and the program are made,
        // since all of the GL calls below act on the current context.
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        KeepBenchHeapSteady();
        SetConsoleOutputStream(nullptr);
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &BenchCachesFolder;
        SetApplicationShellFolders(folders);
        made->device.reset(CreateBenchDevice(*made->context));
        MakeTargetAndProgram(*made);
        // Gets the new object as an argument: calling Bench() from here would re-enter the
        // initialisation of its own static.
        WarmUpFrames(*made);
        return made;
    }();
    return s_Bench->device ? s_Bench : nullptr;
}

// The sprites of one frame: small quads over the target, moving a little each frame.
void WriteSprites(SpriteVertex* out, int frame)
{
    // Clip space is 2 wide over 256 pixels, so 4 / 256 = 0.015625 is a side of 2 pixels.
    const float size = 4.0f / kTargetSize;
    for (int sprite = 0; sprite < kSprites; ++sprite)
    {
        // 250 columns, each 2 / 250 = 0.008 apart, or about one pixel. Sprite 7 in frame 0 gets
        // 259 % 250 = 9, so x = -1 + 0.072 = -0.928; the next frame moves it one column on, and
        // after column 249 it wraps to the left edge.
        const float x = -1.0f + 2.0f * static_cast<float>((sprite * 37 + frame) % 250) / 250.0f;
        const float y = -1.0f + 2.0f * static_cast<float>((sprite * 11) % 250) / 250.0f;
        // The product wraps at 32 bits and the shift leaves 24 of them, so the top byte stays free
        // for the opaque alpha. Sprite 1 gives 0x9E3779B1, shifted 0x9E3779, and the colour
        // 0xFF9E3779. On a little-endian machine the alpha is the fourth byte, where the shader
        // reads it.
        const uint32_t color = 0xFF000000u | static_cast<uint32_t>(sprite * 2654435761u >> 8);
        // Corners run around the quad, from (0, 0) over (1, 0) and (1, 1) to (0, 1). QuadIndices
        // relies on this order.
        out[0] = {x, y, 0.0f, color, 0.0f, 0.0f};
        out[1] = {x + size, y, 0.0f, color, 1.0f, 0.0f};
        out[2] = {x + size, y + size, 0.0f, color, 1.0f, 1.0f};
        out[3] = {x, y + size, 0.0f, color, 0.0f, 1.0f};
        out += 4;
    }
}

// Two triangles per quad, for the hand-written draws; the dynamic buffer is asked for quads and
// gets no indices.
std::vector<uint16_t> QuadIndices()
{
    std::vector<uint16_t> indices(kSpriteIndices);
    for (int quad = 0; quad < kSprites; ++quad)
    {
        // The highest index is 999 * 4 + 3 = 3999, well inside 16 bits. More than 16,384 quads
        // would overflow it.
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        // Quad 1 starts at v = 4 and gives 5, 6, 4 and 6, 7, 4: both triangles share the diagonal
        // from 4 to 6 and wind the same way.
        const uint16_t pattern[6] = {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v};
        std::memcpy(&indices[static_cast<size_t>(quad * 6)], pattern, sizeof(pattern));
    }
    return indices;
}

// Feeds each shader channel from the vertex component of the same kind. It has to cover the
// channels in kSpriteMask.
ChannelAssigns SpriteChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return channels;
}

// The meaning of base depends on the GL_ARRAY_BUFFER binding at the time of the call: with buffer
// 0 it is an address in client memory, with a buffer bound it is an offset into that buffer, and
// nullptr means its start. Bind first, then call this.
void SetSpriteAttributes(const uint8_t* base)
{
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), base);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), base + 12);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), base + 16);
}

// glFinish returns once GL has completed the work, so no upload or draw of one iteration is left
// to be paid for by the next. The registrations add UseRealTime because CPU time of the calling
// thread would leave out that waiting.
void EndBenchFrame(BenchContext& bench)
{
    bench.device->EndFrame();
    glFinish();
}

// Draws from client arrays, the same way as BM_SpritesHandWrittenClientArrays. Its 300 frames are
// more than the 250 after which the sprite positions repeat.
void WarmUpFrames(BenchContext& bench)
{
    constexpr int kWarmUpFrames = 300;
    glUseProgram(bench.program);
    std::vector<SpriteVertex> vertices(kSpriteVertices);
    const std::vector<uint16_t> indices = QuadIndices();
    // With both bindings at 0 the pointers below are taken as client addresses. The vectors must
    // stay alive and unmoved until the draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
    {
        WriteSprites(vertices.data(), frame);
        SetSpriteAttributes(reinterpret_cast<const uint8_t*>(vertices.data()));
        glDrawElements(GL_TRIANGLES, kSpriteIndices, GL_UNSIGNED_SHORT, indices.data());
        EndBenchFrame(bench);
    }
}

void BM_SpritesThroughDynamicChunks(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    // The program is bound by raw GL, past the device, so the device is told afterwards that its
    // state no longer holds.
    glUseProgram(bench->program);
    bench->device->InvalidateState();
    DynamicVBO& dynamic = bench->device->GetDynamicVBO();
    const ChannelAssigns channels = SpriteChannels();
    int frame = 0;
    for (auto _ : state)
    {
        void* vertices = nullptr;
        // Asks for 4,000 vertices and 0 indices, hence the null index pointer. The sprites are
        // written straight into the returned memory, without a vector in between as in the
        // baselines.
        if (!dynamic.GetChunk(kSpriteMask, kSpriteVertices, 0, kDrawQuads, &vertices, nullptr))
        {
            state.SkipWithError("chunk refused");
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        WriteSprites(static_cast<SpriteVertex*>(vertices), frame++);
        // Writing ends here: the chunk is released with the counts really used, and only then
        // drawn.
        dynamic.ReleaseChunk(kSpriteVertices, 0);
        dynamic.DrawChunk(channels);
        EndBenchFrame(*bench);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_SpritesThroughDynamicChunks)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_SpritesThroughDynamicChunks, BM_SpritesHandWrittenBufferData);

// The baseline: the frame's vertices into one GL buffer with glBufferData, one glDrawElements.
void BM_SpritesHandWrittenBufferData(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    glUseProgram(bench->program);
    bench->device->InvalidateState();
    std::vector<SpriteVertex> vertices(kSpriteVertices);
    const std::vector<uint16_t> indices = QuadIndices();
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // The indices never change, so their 6,000 * 2 = 12,000 bytes are sent once, outside the timed
    // loop.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, kSpriteIndices * 2, indices.data(), GL_STATIC_DRAW);
    int frame = 0;
    for (auto _ : state)
    {
        WriteSprites(vertices.data(), frame++);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // 4,000 * 24 = 96,000 bytes a frame. glBufferData replaces the buffer's whole storage, so
        // nothing of the previous frame has to be kept.
        glBufferData(GL_ARRAY_BUFFER, kSpriteVertices * sizeof(SpriteVertex), vertices.data(), GL_STREAM_DRAW);
        // Has to follow the bind of buffers[0], because the attribute pointers record the buffer
        // bound at this moment.
        SetSpriteAttributes(nullptr);
        // Bound again each frame, so the draw does not depend on what the device's EndFrame leaves
        // bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glDrawElements(GL_TRIANGLES, kSpriteIndices, GL_UNSIGNED_SHORT, nullptr);
        EndBenchFrame(*bench);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_SpritesHandWrittenBufferData)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The second baseline: the same draw from client vertex and index arrays.
void BM_SpritesHandWrittenClientArrays(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    glUseProgram(bench->program);
    bench->device->InvalidateState();
    std::vector<SpriteVertex> vertices(kSpriteVertices);
    const std::vector<uint16_t> indices = QuadIndices();
    // No GL buffers in this variant: the driver has to fetch 96,000 bytes of vertices and 12,000
    // bytes of indices from client memory at each draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    int frame = 0;
    for (auto _ : state)
    {
        WriteSprites(vertices.data(), frame++);
        SetSpriteAttributes(reinterpret_cast<const uint8_t*>(vertices.data()));
        glDrawElements(GL_TRIANGLES, kSpriteIndices, GL_UNSIGNED_SHORT, indices.data());
        EndBenchFrame(*bench);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_SpritesHandWrittenClientArrays)->Unit(benchmark::kMicrosecond)->UseRealTime();

// These vertices are uploaded but never drawn, so only their size counts: 10,000 * 24 = 240,000
// bytes.
std::vector<SpriteVertex> MeshVertices()
{
    std::vector<SpriteVertex> vertices(kMeshVertices);
    for (int i = 0; i < kMeshVertices; ++i)
        vertices[static_cast<size_t>(i)] = {float(i), float(i % 7), 0.0f, 0xFFFFFFFFu, 0.5f, 0.5f};
    return vertices;
}

void BM_UpdateVertexData10kVertices(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const std::vector<SpriteVertex> vertices = MeshVertices();
    VertexBufferData data;
    // The second number of each entry is the byte offset in SpriteVertex: 0, 12 and 16. The colour
    // is declared as a single component that fills its four bytes.
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    data.channels[kShaderChannelColor] = ChannelInfo{0, 12, 2, 1};
    data.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, 0, 2};
    data.streams[0].channelMask = kSpriteMask;
    data.streams[0].stride = sizeof(SpriteVertex);
    // Points into the vector without owning it, so the vector must outlive the loop.
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = static_cast<int>(vertices.size() * sizeof(SpriteVertex));
    data.vertexCount = kMeshVertices;
    VBO* vbo = bench->device->CreateVBO();
    for (auto _ : state)
    {
        vbo->UpdateVertexData(data);
        EndBenchFrame(*bench);
    }
    // The device created the buffer, so it is handed back to the device and not deleted directly.
    bench->device->DeleteVBO(vbo);
    state.SetBytesProcessed(state.iterations() * data.bufferSize);
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_UpdateVertexData10kVertices)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_UpdateVertexData10kVertices, BM_RawBufferData10kVertices);

void BM_RawBufferData10kVertices(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const std::vector<SpriteVertex> vertices = MeshVertices();
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    for (auto _ : state)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Both mesh uploads send the same 240,000 bytes and end in the same EndBenchFrame, so the
        // difference between their times is the cost of UpdateVertexData.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        EndBenchFrame(*bench);
    }
    glDeleteBuffers(1, &buffer);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(vertices.size() * sizeof(SpriteVertex)));
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_RawBufferData10kVertices)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A stored 65,000-vertex mesh (position, normal, colour, one uv: 36 bytes a
// vertex) read into vertex data and sent to a vertex buffer, against the
// least any loader does with the same bytes: one memcpy out of the record and
// one raw glBufferData.
constexpr int kStoredMeshVertices = 65000;

std::vector<uint8_t> StoredMeshRecord()
{
    VertexData vertices;
    // The four channels of mask 0x0F take 12 + 12 + 4 + 8 = 36 bytes a vertex, or 2,340,000 bytes
    // in all, interleaved in a single stream.
    vertices.Resize(kStoredMeshVertices, 0x0F, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    // Fills the block with a byte pattern that wraps at 256: byte 20 becomes 260 - 256 = 4. The
    // floats it forms mean nothing, which is fine as nothing here draws them.
    for (uint32_t i = 0; i < vertices.GetDataSize(); ++i)
        vertices.GetDataPtr()[i] = static_cast<uint8_t>(i * 13);
    std::vector<uint8_t> record;
    vertices.WriteBinary(record);
    return record;
}

void BM_ReadAndUploadStoredMesh65k(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const std::vector<uint8_t> record = StoredMeshRecord();
    VBO* vbo = bench->device->CreateVBO();
    // Kept outside the loop because the vertex data dies with each iteration; it stays 0 if the
    // first read fails.
    uint32_t bytes = 0;
    for (auto _ : state)
    {
        // A new object each time, so its allocation and release belong to the measured load.
        VertexData vertices;
        if (!vertices.ReadBinary(record.data(), record.size()))
        {
            state.SkipWithError("the stored record did not read");
            break;
        }
        VertexBufferData data;
        // Both sides must hold the same array type, since the size is taken from the destination
        // alone.
        std::memcpy(data.channels, vertices.GetChannels(), sizeof(data.channels));
        std::memcpy(data.streams, vertices.GetStreams(), sizeof(data.streams));
        // Borrowed from vertices, which lives until after EndBenchFrame, so the bytes are still
        // there when glFinish returns.
        data.buffer = vertices.GetDataPtr();
        data.bufferSize = static_cast<int>(vertices.GetDataSize());
        data.vertexCount = static_cast<int>(vertices.GetVertexCount());
        vbo->UpdateVertexData(data);
        bytes = vertices.GetDataSize();
        EndBenchFrame(*bench);
    }
    bench->device->DeleteVBO(vbo);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_ReadAndUploadStoredMesh65k)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ReadAndUploadStoredMesh65k, BM_MemcpyAndRawBufferData65k);

// The mesh class in the object registry, once for the whole run.
void RegisterMeshClass()
{
    // The static makes a repeated call of the benchmark function harmless. This has to run before
    // Object::Produce asks for a mesh by its class ID.
    static const bool s_Registered = []
    {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        return true;
    }();
    (void)s_Registered;
}

// The whole mesh asset's record: the same 65,000 vertices of 36 bytes (made
// through the mesh's setters), one triangle, bounds, no skin.
dynamic_array<UInt8> StoredMeshAsset(Mesh& mesh)
{
    std::vector<Vector3f> positions(kStoredMeshVertices), normals(kStoredMeshVertices, Vector3f(0, 0, 1));
    std::vector<ColorRGBA32> colors(kStoredMeshVertices, ColorRGBA32{200, 100, 50, 255});
    std::vector<Vector2f> uv(kStoredMeshVertices);
    for (int i = 0; i < kStoredMeshVertices; ++i)
    {
        // A grid of 250 columns and 65,000 / 250 = 260 rows: vertex 251 lies at (1, 1), with
        // texture coordinate (1/250, 1/260).
        positions[size_t(i)] = Vector3f(float(i % 250), float(i / 250), 0.0f);
        uv[size_t(i)] = Vector2f(float(i % 250) / 250.0f, float(i / 250) / 260.0f);
    }
    mesh.SetVertices(positions.data(), kStoredMeshVertices);
    mesh.SetNormals(normals.data(), kStoredMeshVertices);
    mesh.SetColors32(colors.data(), kStoredMeshVertices);
    mesh.SetUv(0, uv.data(), kStoredMeshVertices);
    const uint32_t triangle[] = {0, 1, 2};
    mesh.SetIndices(triangle, 3, 0, 0);
    dynamic_array<UInt8> record(kMemTempAlloc);
    WriteObjectToArray(mesh, record, 0);
    return record;
}

// The mesh asset read from its record (the checks of a downloaded mesh
// included) and its shared buffer refilled, against the same memcpy and raw
// glBufferData of the vertex bytes as the vertex-data record above.
void BM_ReadAndUploadMesh65k(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    RegisterMeshClass();
    // The mesh is given no device of its own, so this one is made the global device before the
    // mesh uploads anything.
    SetGfxDevice(bench->device.get());
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
    dynamic_array<UInt8> record = StoredMeshAsset(*mesh);
    for (auto _ : state)
    {
        // Reads into the same mesh every time. The check after it covers both halves: GetSharedVBO
        // must return a buffer for the four channels the setters filled, and the vertices must no
        // longer be marked dirty, or the loop would be timing reads without uploads.
        ReadObjectFromArray(*mesh, record, 0);
        if (mesh->GetSharedVBO(0x0F) == nullptr || mesh->AreVerticesDirty())
        {
            state.SkipWithError("the mesh did not upload");
            break;
        }
        EndBenchFrame(*bench);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(mesh->GetVertexData().GetDataSize()));
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
    {
        // Deletion runs under the registry lock, and while the device is still set. A failed
        // upload breaks out of the loop and comes through here too, so the next run starts without
        // this mesh. The device itself stays with BenchContext.
        ObjectRegistryLock lock;
        Object::DeleteObject(mesh);
    }
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_ReadAndUploadMesh65k)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ReadAndUploadMesh65k, BM_MemcpyAndRawBufferData65k);

void BM_MemcpyAndRawBufferData65k(benchmark::State& state)
{
    BenchContext* bench = Bench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context");
        return;
    }
    const std::vector<uint8_t> record = StoredMeshRecord();
    // The data block sits after the fixed 88-byte head and its size field.
    constexpr size_t kHead = 4 + 4 + 4 + 24 + 4 + 48;
    uint32_t size = 0;
    // The size field is at byte 88 and the vertex bytes start at 92. These offsets must follow
    // what VertexData::WriteBinary writes.
    std::memcpy(&size, record.data() + kHead, 4);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    for (auto _ : state)
    {
        // Allocated anew in each iteration, as the vertex data is in
        // BM_ReadAndUploadStoredMesh65k, so both pay for fresh memory.
        std::vector<uint8_t> copy(size);
        std::memcpy(copy.data(), record.data() + kHead + 4, size);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), copy.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        EndBenchFrame(*bench);
    }
    glDeleteBuffers(1, &buffer);
    state.SetBytesProcessed(state.iterations() * int64_t(size));
    state.SetLabel("OpenGL ES " + std::to_string(bench->context->API()));
}
BENCHMARK(BM_MemcpyAndRawBufferData65k)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

// Supplies main. The context is not made here but by the first benchmark that calls Bench(), ahead
// of its timed loop, so a filtered run that selects none of them never creates it.
BENCHMARK_MAIN();
