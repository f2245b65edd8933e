// Reading and writing the serialized fields of 10,000 script components with
// twenty typical fields each (ints, floats, bools, vectors, strings, doubles,
// a colour) from one memory stream, against reading the same bytes into
// native structs with the same transfer primitives. "per_component" is the
// time of one component.

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacheReader.h"
#include "Runtime/serialize/MemoryCacheWriter.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kComponentCount = 10000;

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

struct Scene
{
    ScriptingClassPtr klass = nullptr;
    ScriptMethodCache* record = nullptr;
    // Held through GC handles: the collector may move the instances.
    std::vector<uint32_t> handles;
    dynamic_array<UInt8> stream;
};
Scene s_Scene;

void SetPerComponentCounter(benchmark::State& state)
{
    state.counters["per_component"] = benchmark::Counter(double(state.iterations()) * kComponentCount,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WriteAll(dynamic_array<UInt8>& bytes)
{
    bytes.clear();
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    for (uint32_t handle : s_Scene.handles)
        TransferScriptInstance(transfer, GetScriptingGCHandleTarget(handle), s_Scene.klass, s_Scene.record);
    transfer.CompleteWriting();
}

bool BuildScene()
{
    InitializeObjectRegistry();
    MonoManager::ClassRegistrationStub();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    InitializeManagerTable();
    auto* manager = static_cast<MonoManager*>(
        Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", assembly});
    SetManagerInSlot(ManagerContext::kMonoManager, manager);
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    s_Scene.klass = manager->GetScriptingClassFromAssembly(assembly, "NexilEngine.Benchmarks", "TypicalFieldsScript");
    if (s_Scene.klass == nullptr)
        return false;
    InstallScriptFieldTransfers();
    s_Scene.record = CreateOrFindScriptCache(s_Scene.klass, nullptr);
    for (int i = 0; i < kComponentCount; ++i)
    {
        MonoObject* instance = NewScriptingObject(s_Scene.klass);
        mono_field_set_value(instance, mono_class_get_field_from_name(s_Scene.klass, "i0"), &i);
        mono_field_set_value(instance, mono_class_get_field_from_name(s_Scene.klass, "s0"),
                             CreateScriptingString("enemy spawn point"));
        s_Scene.handles.push_back(NewScriptingGCHandle(instance));
    }
    WriteAll(s_Scene.stream);
    return !s_Scene.stream.empty();
}

void BM_ReadScriptComponents(benchmark::State& state)
{
    for (auto _ : state)
    {
        MemoryCacheReader source(s_Scene.stream);
        BinaryReadTransfer transfer;
        transfer.SetupRead(source, 0, UInt32(s_Scene.stream.size()), 0);
        for (uint32_t handle : s_Scene.handles)
            TransferScriptInstance(transfer, GetScriptingGCHandleTarget(handle), s_Scene.klass, s_Scene.record);
        transfer.EndRead();
    }
    SetPerComponentCounter(state);
}
BENCHMARK(BM_ReadScriptComponents)->Unit(benchmark::kMillisecond);

void BM_WriteScriptComponents(benchmark::State& state)
{
    dynamic_array<UInt8> bytes;
    for (auto _ : state)
        WriteAll(bytes);
    SetPerComponentCounter(state);
}
BENCHMARK(BM_WriteScriptComponents)->Unit(benchmark::kMillisecond);

template <class T, size_t N> void ReadValues(BinaryReadTransfer& transfer, T (&values)[N])
{
    for (T& value : values)
        transfer.TransferBasicData(value);
}

void BM_ReadNativeStructs(benchmark::State& state)
{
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
            for (UInt8& flag : native.b)
            {
                transfer.TransferBasicData(flag);
                transfer.Align();
            }
            for (auto& point : native.p)
                ReadValues(transfer, point);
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
} // namespace

int main(int argc, char** argv)
{
    std::string managed = NEXIL_BENCHMARK_ASSEMBLY;
    managed = managed.substr(0, managed.find_last_of('/'));
    SetCurrentDirectory(managed.substr(0, managed.find_last_of('/')));
    if (!StartManagedRuntime({"/usr/lib"}, "/etc"))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    if (!BuildScene())
    {
        std::fprintf(stderr, "the benchmark scene could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
