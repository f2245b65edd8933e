// A cache hit of an asset-bundle download made from a script
// (WWW.LoadFromCacheOrDownload, then assetBundle and Dispose through their
// internal calls) against the engine's own WWWCached on the same entry. Both
// turn the preload thread the same way until the bundle is open, take it and
// unload it, so the difference is what the script's road adds to a hit.

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleLoading.h"
#include "Runtime/Download/AsyncCachedNexilWebStream.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/Download/WWWCached.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "bench/BenchmarkBaseline.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{
// The URL and version together name the cache folder, so MakeEntry, the script and the native
// request must all use this same pair to meet the same entry.
constexpr const char* kURL = "http://host/bundles/hero.nexil3d";
constexpr int kVersion = 1;
constexpr int kEntryCount = 20;
// Asset i gets local ID 10 + i, so the 20 assets take 10 to 29 and stay clear of the bundle's ID
// 1.
constexpr SInt64 kFirstAssetPathID = 10;
// Bounds the wait for one hit (the preload thread is turned without sleeping).
constexpr int kMaxPreloadTurns = 10000000;
// With sleeps of 5 ms in main this allows the cache scan at least 10 seconds.
constexpr int kScanWaitSteps = 2000;

// Set once in main, before any benchmark runs.
std::string s_Library;
// FindManaged looks classes up in this image, so main sets it before the first lookup.
MonoImage* s_Image = nullptr;

// Handed to the download cache as a plain function pointer, which can carry no state; the path
// therefore comes from s_Library.
std::string BenchmarkLibrary()
{
    return s_Library;
}

// The managed steps, found once in main.
MonoMethod* s_SetURL = nullptr;
MonoMethod* s_Start = nullptr;
MonoMethod* s_Request = nullptr;
MonoMethod* s_Take = nullptr;

// Gives null both for a missing class and for a missing method; main checks all four results once,
// so the benchmarks can invoke them without further tests.
MonoMethod* FindManaged(const char* name, int parameterCount)
{
    MonoClass* klass = mono_class_from_name(s_Image, "NexilEngine.Benchmarks", "CachedDownloadBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, parameterCount) : nullptr;
}

// The method's result, null when it threw.
MonoObject* InvokeManaged(MonoMethod* method, void* argument)
{
    // A null argument stands for a method without parameters. Value types are passed by address
    // and references as the object pointer itself, and the null target means the method must be
    // static. A void method also yields null, so null alone does not prove that it threw.
    MonoObject* exception = nullptr;
    void* arguments[] = {argument};
    MonoObject* result = mono_runtime_invoke(method, nullptr, argument != nullptr ? arguments : nullptr, &exception);
    return exception == nullptr ? result : nullptr;
}

// Tests before each turn, so a finished request costs no turn. True means only that the request
// ended, not that it succeeded; callers still check for the bundle.
bool TurnPreloadingUntilDone(WWW& request)
{
    for (int turn = 0; turn < kMaxPreloadTurns; ++turn)
    {
        if (request.IsDone())
            return true;
        GetPreloadManager().UpdatePreloading();
    }
    return false;
}

void BM_ScriptCacheHit(benchmark::State& state)
{
    // The runtime takes integer arguments by address, so these need storage that lives through the
    // calls.
    int version = kVersion;
    int unused = 0;
    for (auto _ : state)
    {
        InvokeManaged(s_Start, &version);
        MonoObject* managed = InvokeManaged(s_Request, nullptr);
        auto* request = managed != nullptr ? static_cast<WWWCached*>(GetScriptingNativePointer(managed)) : nullptr;
        if (request == nullptr || !TurnPreloadingUntilDone(*request) || request->GetCacheLoad() == nullptr)
        {
            state.SkipWithError("the cached request did not end with a cache load");
            return;
        }
        // The ID is read before the script's last step, which takes the bundle and disposes the
        // request. From there the bundle is looked up by ID and the request is not touched again.
        const int32_t bundleID = request->GetCacheLoad()->GetAssetBundleID();
        MonoObject* found = InvokeManaged(s_Take, &unused);
        Object* bundle = Object::FindLoadedObject(bundleID);
        // Take reports success as a boxed float of 1. The null test has to come first, since
        // unboxing needs an object.
        if (found == nullptr || *static_cast<float*>(mono_object_unbox(found)) != 1.0f || bundle == nullptr)
        {
            state.SkipWithError("the script found no bundle");
            return;
        }
        // The unload is part of the timed iteration here and in the native benchmark, and it keeps
        // bundles from piling up from one iteration to the next.
        UnloadAssetBundle(*static_cast<AssetBundle*>(bundle), true);
    }
}
BENCHMARK(BM_ScriptCacheHit)->Unit(benchmark::kMicrosecond);
// The macro only turns the names into text, so it can name a benchmark that is defined further
// down.
NEXIL_BENCHMARK_BASELINE(BM_ScriptCacheHit, BM_NativeCacheHit);

// Baseline: the engine's own request for the same entry.
void BM_NativeCacheHit(benchmark::State& state)
{
    for (auto _ : state)
    {
        WWWCached* request = new WWWCached(kURL, kVersion, 0);
        if (!TurnPreloadingUntilDone(*request))
        {
            request->Release();
            state.SkipWithError("the cached request did not end");
            return;
        }
        // The bundle is taken out before the request is cancelled and released, and it is used
        // after that. Releasing ahead of the bundle check means the error path below has no
        // request left to drop.
        AssetBundle* bundle = ExtractAssetBundle(*request);
        request->Cancel();
        request->Release();
        if (bundle == nullptr || !bundle->Contains("hero"))
        {
            state.SkipWithError("the engine found no bundle");
            return;
        }
        UnloadAssetBundle(*bundle, true);
    }
}
BENCHMARK(BM_NativeCacheHit)->Unit(benchmark::kMicrosecond);

// A bundle's serialized file: the bundle at local ID 1 and kEntryCount text assets.
std::vector<UInt8> BundleFile()
{
    // The bundle is made[0] and asset i is made[i + 1], an offset the second loop relies on.
    SerializedFileWriter writer;
    std::vector<Object*> made;
    auto* bundle = static_cast<AssetBundle*>(EngineHost::NewLooseObject(AssetBundle::kClassID));
    made.push_back(bundle);
    bundle->SetName("bundle");
    for (int i = 0; i < kEntryCount; ++i)
    {
        auto* asset = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
        const std::string name = i == 0 ? std::string("hero") : "item" + std::to_string(i);
        asset->SetName(name.c_str());
        asset->AssignScriptText(name);
        made.push_back(asset);
        // Ties the asset's instance ID to the local ID it is stored under, such as 13 for asset 3,
        // so the bundle's pointers can be written as references within the file.
        writer.AddReference(asset->GetInstanceID(), 0, SInt32(kFirstAssetPathID + i));
        AssetInfo info;
        // Asset i preloads just entry i of the table, the one pushed below in the same pass; the
        // two must stay in step.
        info.preloadIndex = i;
        info.preloadSize = 1;
        info.asset = PPtr<Object>(asset);
        bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
        bundle->m_Container.emplace(name, info);
    }
    writer.AddObject(1, *bundle);
    for (int i = 0; i < kEntryCount; ++i)
        writer.AddObject(kFirstAssetPathID + i, *made[size_t(i) + 1]);
    // The objects are deleted before Build runs, so the writer may not go back to them after
    // AddObject.
    ObjectRegistryLock lock;
    for (Object* object : made)
        Object::DeleteObject(object);
    return writer.Build();
}

// The entry the cache's scan finds: the bundle file and its "__info".
bool MakeEntry()
{
    const std::string folder = s_Library + "/NexilCache/Shared/" + GetCachePathForURL(kURL, kVersion);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::vector<UInt8> bytes = BundleFile();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the entry's info is written for the file.
    std::ofstream(folder + "/CAB-hero", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return !error && WriteCacheEntryInfoNow(folder, {"CAB-hero"}) > 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The managed runtime comes first, because opening the assembly and finding its methods need a
    // running domain.
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), NEXIL_BENCHMARK_ASSEMBLY);
    if (assembly == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", NEXIL_BENCHMARK_ASSEMBLY);
        return 1;
    }
    s_Image = mono_assembly_get_image(assembly);
    s_SetURL = FindManaged("SetURL", 1);
    s_Start = FindManaged("Start", 1);
    s_Request = FindManaged("Request", 0);
    s_Take = FindManaged("Take", 1);
    if (s_SetURL == nullptr || s_Start == nullptr || s_Request == nullptr || s_Take == nullptr)
    {
        std::fprintf(stderr, "the managed steps are missing\n");
        return 1;
    }

    EngineHostOptions options({GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY)});
    options.registerExtraClasses = []
    {
        RegisterLoadingClassCallbacks();
        RegisterAssetBundleClassCallbacks();
    };
    // Static, like the persistent manager below, so both outlive main's locals, the cache link
    // among them.
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return 1;
    static PathNamePersistentManager s_PersistentManager(2);
    SetPersistentStore(&s_PersistentManager);

    // mkdtemp writes the final name into this array and returns a pointer to it, so the array must
    // be writable and stay alive until the folder is removed at the end.
    char pattern[] = "/tmp/nexil-cachedwww-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home == nullptr)
        return 1;
    // Must be set before the cache link and MakeEntry, which both depend on the library path.
    s_Library = std::string(home) + "/Library";
    DownloadCacheHooks hooks;
    hooks.getLibraryFolder = &BenchmarkLibrary;
    // Held in an optional so that it can be ended at a chosen point of the shutdown instead of at
    // main's closing brace.
    std::optional<DownloadCacheLink> cacheLink(std::in_place, hooks);
    // The entry is written before the cache is first asked for below, so the scan has it to find.
    if (!MakeEntry())
    {
        std::fprintf(stderr, "the cache entry could not be written\n");
        return 1;
    }
    Cache* cache = GetCachingManager().GetCurrentCache();
    for (int step = 0; cache != nullptr && step < kScanWaitSteps && !cache->IsScanFinished(); ++step)
        Thread::Sleep(0.005);
    // The wait also ends on a null cache or when its steps run out, so the state is tested again
    // here.
    if (cache == nullptr || !cache->IsScanFinished() || !GetCachingManager().IsReady())
    {
        std::fprintf(stderr, "the download cache did not open\n");
        return 1;
    }
    MonoString* url = mono_string_new(mono_domain_get(), kURL);
    // One call is enough, as each iteration requests the same URL.
    InvokeManaged(s_SetURL, url);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The managers go first, while the link and the store are still set; the folder is removed
    // last, once the cache over it has been released.
    ReleaseCachingManager();
    ReleasePreloadManager();
    cacheLink.reset();
    SetPersistentStore(nullptr);
    std::error_code error;
    // With an error code the removal does not throw, and a failed removal leaves the exit status
    // at 0.
    std::filesystem::remove_all(home, error);
    return 0;
}
