// Opening a serialized file of 10,000 small objects and loading all of them:
// on demand on the main thread, and through the threaded path (read on a
// loading thread, then integrated on the main thread).
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Objects have the local IDs 1 to kObjectCount in the file, and both benchmarks loop over that
// same range.
constexpr int kObjectCount = 10000;

class BenchLoadedObject : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(BenchLoadedObject, Object, 197, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    BenchLoadedObject(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

    SInt32 m_Value = 0;
    float m_Weight = 0;
    PPtr<Object> m_Next;
};

// The names and the order of these calls define the stored layout, since one template serves both
// writing and reading; the base class's data goes first.
template <class TransferFunction> void BenchLoadedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Weight, "m_Weight");
    transfer.Transfer(m_Next, "m_Next");
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(BenchLoadedObject)

// The file is written once per process, each object referencing the next.
const std::string& BenchFilePath()
{
    // The first call also registers the classes, so both benchmarks ask for the path before they
    // create a manager or start timing.
    static const std::string s_Path = []
    {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(BenchLoadedObject::kClassID, &BenchLoadedObject::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterAllClasses();
        char pattern[] = "/tmp/nexil-loading-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        // mkstemp leaves an open descriptor; wrapping it in a stream and closing that releases it,
        // and the writer then fills the file by its path.
        if (fd >= 0)
            std::fclose(fdopen(fd, "w"));
        BenchLoadedObject prototype(kMemBaseObject, ObjectCreationMode::CreateDefault);
        SerializedFileWriter writer;
        for (int i = 1; i <= kObjectCount; ++i)
        {
            prototype.m_Value = i;
            prototype.m_Weight = float(i) * 0.5f;
            prototype.m_Next = PPtr<Object>(1000000 + i);
            // The IDs from 1000001 up are only keys that tie a reference to a local ID. Object 1
            // stores 1000001, which maps to local ID 2; object 10000 stores 1010000, which maps to
            // 0, so the chain ends there.
            writer.AddReference(1000000 + i, 0, i < kObjectCount ? i + 1 : 0);
            writer.AddObject(i, prototype);
        }
        writer.WriteToFile(pattern);
        return std::string(pattern);
    }();
    return s_Path;
}

// Emptying the list drops the dangling pointers but keeps its capacity for the next pass.
void DeleteLoaded(std::vector<Object*>& objects)
{
    for (Object* object : objects)
        DeleteObjectLocked(object);
    objects.clear();
}

void BM_OpenAndLoad10kObjects(benchmark::State& state)
{
    const std::string& path = BenchFilePath();
    std::vector<Object*> loaded;
    loaded.reserve(kObjectCount);
    for (auto _ : state)
    {
        // A new manager in each pass makes opening the file part of what is measured, instead of
        // reusing one that is already open.
        PathNamePersistentManager manager(2);
        SetPersistentStore(&manager);
        for (int i = 1; i <= kObjectCount; ++i)
            loaded.push_back(manager.LoadObject(manager.InstanceIDForPathAndLocalID(path, i)));
        benchmark::DoNotOptimize(loaded.data());
        state.PauseTiming();
        DeleteLoaded(loaded);
        // The global pointer is cleared before the manager goes out of scope at the end of the
        // pass, so it never refers to a destroyed one.
        SetPersistentStore(nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_OpenAndLoad10kObjects)->Unit(benchmark::kMillisecond);

// Borrows both pointers; the manager and the path must outlive the loading thread.
struct ThreadedLoad
{
    PersistentManager* manager;
    const std::string* path;
};

void* LoadWholeFile(void* userData)
{
    ThreadedLoad& load = *static_cast<ThreadedLoad*>(userData);
    load.manager->LoadFileCompletelyThreaded(*load.path, nullptr, nullptr, -1, false, nullptr);
    return nullptr;
}

void BM_OpenAndLoad10kObjectsThreaded(benchmark::State& state)
{
    const std::string& path = BenchFilePath();
    std::vector<Object*> loaded;
    loaded.reserve(kObjectCount);
    for (auto _ : state)
    {
        PathNamePersistentManager manager(2);
        SetPersistentStore(&manager);
        ThreadedLoad load{&manager, &path};
        Thread loader;
        loader.Run(&LoadWholeFile, &load);
        // The thread uses load and manager from this stack frame, and integration needs everything
        // it has read, so the main thread waits for it to end first.
        loader.WaitForExit(false);
        manager.IntegrateAllThreadedObjects();
        state.PauseTiming();
        // Integration returns no list, so the objects are looked up by ID for deletion, with the
        // timer paused because this is only clean-up.
        for (int i = 1; i <= kObjectCount; ++i)
            loaded.push_back(Object::FindLoadedObject(manager.InstanceIDForPathAndLocalID(path, i)));
        DeleteLoaded(loaded);
        SetPersistentStore(nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_OpenAndLoad10kObjectsThreaded)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
