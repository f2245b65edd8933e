// The unused-asset collection over 10,000 assets that a kept root references
// (nothing to destroy: find, index and mark only), against the plain walk of
// the instance-ID map that fills its candidate array; and the cost of a
// preload step in a frame with nothing loading.
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <vector>

namespace
{
constexpr int kAssetCount = 10000;

class BenchAsset : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(BenchAsset, Object, 197, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    BenchAsset(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

    std::vector<PPtr<Object>> m_References;
};

template <class TransferFunction> void BenchAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_References, "m_References");
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(BenchAsset)

int SilentConsole(int, const char*, va_list)
{
    return 0;
}

// A kept root referencing every other asset, made once for the whole run.
void BuildWorld()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(BenchAsset::kClassID, &BenchAsset::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterAllClasses();
    InitializeManagerTable();
    BenchAsset* root = static_cast<BenchAsset*>(
        Object::Produce(BenchAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    root->SetHideFlags(kKeptObjectHideFlag);
    for (int i = 0; i < kAssetCount; ++i)
    {
        Object* asset = Object::Produce(BenchAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        root->m_References.push_back(PPtr<Object>(asset));
    }
    SetConsoleHook(&SilentConsole);
}

void BM_FindAllLiveObjects(benchmark::State& state)
{
    BuildWorld();
    std::vector<Object*> live;
    for (auto _ : state)
    {
        live.clear();
        Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
        benchmark::DoNotOptimize(live.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(live.size()));
}
BENCHMARK(BM_FindAllLiveObjects);

void BM_UnloadUnusedAssets_EverythingReferenced(benchmark::State& state)
{
    BuildWorld();
    for (auto _ : state)
        UnloadUnusedAssetsImmediate();
    state.SetItemsProcessed(state.iterations() * (kAssetCount + 1));
}
BENCHMARK(BM_UnloadUnusedAssets_EverythingReferenced)->Unit(benchmark::kMillisecond);

void BM_PreloadStep_NothingLoading(benchmark::State& state)
{
    PreloadManager& manager = GetPreloadManager();
    for (auto _ : state)
        manager.UpdatePreloading();
}
BENCHMARK(BM_PreloadStep_NothingLoading);
} // namespace

BENCHMARK_MAIN();
