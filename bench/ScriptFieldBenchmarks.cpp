// Reading and writing the serialized fields of 10,000 script components with
// twenty typical fields each (ints, floats, bools, vectors, strings, doubles,
// a colour) from one memory stream, against reading the same bytes into
// native structs with the same transfer primitives; and the same for 10,000
// components holding a curve, a gradient and an offset, whose values cross as
// native copies. "per_component" is the time of one component.

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacheReader.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// Number of instances in both scenes and of structs in the native baseline. The per_component
// counter multiplies by it, so every benchmark that reports the counter must handle this many
// components in each iteration.
constexpr int kComponentCount = 10000;

// Native counterpart of one typical script component. Its arrays add up to the twenty fields: 5
// ints, 5 floats, 2 flags, 3 points, 2 texts, 2 doubles and 1 colour of four floats.
struct NativeFields
{
    SInt32 i[5];
    float f[5];
    UInt8 b[2];
    float p[3][3];
    std::string s[2];
    double d[2];
    float c[4];
};

// One set of live script instances with the bytes written from them. The stream has to come from
// the same handles, class and cache record that read it back, because ReadAll matches bytes to
// instances by order alone.
struct Scene
{
    ScriptingClassPtr klass = nullptr;
    ScriptMethodCache* record = nullptr;
    // Held through GC handles: the collector may move the instances.
    std::vector<uint32_t> handles;
    dynamic_array<UInt8> stream;
};
Scene s_Scene;
Scene s_CompositeScene;

void SetPerComponentCounter(benchmark::State& state)
{
    // The inverted rate turns components per second into seconds per component: 10 iterations in
    // 0.5 s are 100,000 components, or 200,000 a second, which is reported as 5 us.
    state.counters["per_component"] = benchmark::Counter(double(state.iterations()) * kComponentCount,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Writes all instances through a single transfer, back to back in handle order. It serves both to
// prepare a scene's stream and as the timed body of the write benchmarks.
void WriteAll(const Scene& scene, dynamic_array<UInt8>& bytes)
{
    bytes.clear();
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    // The handle is resolved again for each component on every pass, so that lookup is part of the
    // measured time.
    for (uint32_t handle : scene.handles)
        TransferScriptInstance(transfer, GetScriptingGCHandleTarget(handle), scene.klass, scene.record);
    transfer.CompleteWriting();
}

// Reads the stream back over the instances it was written from, so repeated passes need no new
// components.
void ReadAll(const Scene& scene)
{
    // The cast only satisfies the reader's non-const parameter; the stream is used here as input.
    MemoryCacheReader source(const_cast<dynamic_array<UInt8>&>(scene.stream));
    BinaryReadTransfer transfer;
    // A single range spans the whole stream, so a component that consumed too many or too few
    // bytes would shift all those after it.
    transfer.SetupRead(source, 0, UInt32(scene.stream.size()), 0);
    for (uint32_t handle : scene.handles)
        TransferScriptInstance(transfer, GetScriptingGCHandleTarget(handle), scene.klass, scene.record);
    transfer.EndRead();
}

// Instances made with their constructors run, so their field initializers
// hold values. Built on first use: its 40,000 extra live objects would slow
// the collections during the other benchmarks.
bool BuildCompositeScene()
{
    // Filled handles mark the scene as built, so later calls return at once. A failed class lookup
    // leaves them empty, and the next call tries again.
    if (!s_CompositeScene.handles.empty())
        return true;
    MonoManager& manager = GetMonoManager();
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    s_CompositeScene.klass =
        manager.GetScriptingClassFromAssembly(assembly, "NexilEngine.Benchmarks", "CompositeFieldsScript");
    if (s_CompositeScene.klass == nullptr)
        return false;
    s_CompositeScene.record = CreateOrFindScriptCache(s_CompositeScene.klass, nullptr);
    for (int i = 0; i < kComponentCount; ++i)
    {
        MonoObject* instance = NewScriptingObject(s_CompositeScene.klass);
        CallDefaultConstructorLogged(instance);
        s_CompositeScene.handles.push_back(NewScriptingGCHandle(instance));
    }
    WriteAll(s_CompositeScene, s_CompositeScene.stream);
    return !s_CompositeScene.stream.empty();
}

// Starts the script host and fills the main scene. It reports false if the host does not start,
// the class is missing or nothing was written.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(EngineHostOptions({assembly})))
        return false;
    s_Scene.klass = host.Manager().GetScriptingClassFromAssembly(assembly, "NexilEngine.Benchmarks", "TypicalFieldsScript");
    if (s_Scene.klass == nullptr)
        return false;
    s_Scene.record = CreateOrFindScriptCache(s_Scene.klass, nullptr);
    for (int i = 0; i < kComponentCount; ++i)
    {
        MonoObject* instance = NewScriptingObject(s_Scene.klass);
        // Mono takes a value-type field by address but a reference field as the object itself,
        // hence &i here and the bare string below. No constructor is called in this loop; only
        // these two fields are set explicitly.
        mono_field_set_value(instance, mono_class_get_field_from_name(s_Scene.klass, "i0"), &i);
        mono_field_set_value(instance, mono_class_get_field_from_name(s_Scene.klass, "s0"),
                             CreateScriptingString("enemy spawn point"));
        s_Scene.handles.push_back(NewScriptingGCHandle(instance));
    }
    WriteAll(s_Scene, s_Scene.stream);
    return !s_Scene.stream.empty();
}

void BM_ReadScriptComponents(benchmark::State& state)
{
    for (auto _ : state)
        ReadAll(s_Scene);
    SetPerComponentCounter(state);
}
BENCHMARK(BM_ReadScriptComponents)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ReadScriptComponents, BM_ReadNativeStructs);

void BM_WriteScriptComponents(benchmark::State& state)
{
    // Kept outside the loop so that the array object is not constructed anew in each iteration.
    dynamic_array<UInt8> bytes;
    for (auto _ : state)
        WriteAll(s_Scene, bytes);
    SetPerComponentCounter(state);
}
BENCHMARK(BM_WriteScriptComponents)->Unit(benchmark::kMillisecond);

// Reads a fixed array element by element, with N deduced from the argument: native.c gives four
// reads, and one row of native.p gives three.
template <class T, size_t N> void ReadValues(BinaryReadTransfer& transfer, T (&values)[N])
{
    for (T& value : values)
        transfer.TransferBasicData(value);
}

// Takes the script scene's stream apart by hand. The order of reads and the alignment must follow
// the layout the script transfer wrote; changing the script class's fields means changing
// NativeFields and this loop as well.
void BM_ReadNativeStructs(benchmark::State& state)
{
    // Allocated before timing starts, so the cost of constructing the structs stays out of the
    // baseline.
    std::vector<NativeFields> natives(kComponentCount);
    for (auto _ : state)
    {
        MemoryCacheReader source(s_Scene.stream);
        BinaryReadTransfer transfer;
        transfer.SetupRead(source, 0, UInt32(s_Scene.stream.size()), 0);
        for (NativeFields& native : natives)
        {
            ReadValues(transfer, native.i);
            ReadValues(transfer, native.f);
            // Each flag is aligned on its own; reading both and aligning once would leave the
            // position wrong for the points that follow.
            for (UInt8& flag : native.b)
            {
                transfer.TransferBasicData(flag);
                transfer.Align();
            }
            for (auto& point : native.p)
                ReadValues(transfer, point);
            // A text's length varies, such as the 17 characters of "enemy spawn point", so the
            // position is realigned after each one before the next value is read.
            for (std::string& text : native.s)
            {
                transfer.Transfer(text, "s");
                transfer.Align();
            }
            ReadValues(transfer, native.d);
            ReadValues(transfer, native.c);
        }
        transfer.EndRead();
        benchmark::DoNotOptimize(natives.data());
    }
    SetPerComponentCounter(state);
}
BENCHMARK(BM_ReadNativeStructs)->Unit(benchmark::kMillisecond);

void BM_ReadCompositeComponents(benchmark::State& state)
{
    // Building happens ahead of the timed loop, so its cost is not counted.
    if (!BuildCompositeScene())
    {
        state.SkipWithError("the composite scene could not be built");
        return;
    }
    for (auto _ : state)
        ReadAll(s_CompositeScene);
    SetPerComponentCounter(state);
}
BENCHMARK(BM_ReadCompositeComponents)->Unit(benchmark::kMillisecond);
// This baseline reads the typical scene's stream, not the composite one, so the two times compare
// a component of each kind rather than equal bytes.
NEXIL_BENCHMARK_BASELINE(BM_ReadCompositeComponents, BM_ReadNativeStructs);

void BM_WriteCompositeComponents(benchmark::State& state)
{
    // Repeated here because a benchmark filter can run this one without the read benchmark before
    // it.
    if (!BuildCompositeScene())
    {
        state.SkipWithError("the composite scene could not be built");
        return;
    }
    dynamic_array<UInt8> bytes;
    for (auto _ : state)
        WriteAll(s_CompositeScene, bytes);
    SetPerComponentCounter(state);
}
BENCHMARK(BM_WriteCompositeComponents)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The engine's bindings: the script classes' constructors and the curve,
    // gradient and offset classes' natives.
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
