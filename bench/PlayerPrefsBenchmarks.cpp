// Player preferences: a typed read through the key conversion and the store's
// lock, against a plain map lookup of the same key; and one save of a store of
// 100 entries (temporary file, sync, rename).
#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/PlatformIOS/UserDefaults.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace
{
constexpr int kEntryCount = 100;

std::string KeyName(int i)
{
    return "player@setting_" + std::to_string(i);
}

void BM_PlainMapLookup(benchmark::State& state)
{
    std::map<std::string, int> values;
    for (int i = 0; i < kEntryCount; ++i)
        values[KeyName(i)] = i;
    const std::string key = KeyName(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(values.find(key)->second);
}
BENCHMARK(BM_PlainMapLookup);

void BM_PlayerPrefsGetInt(benchmark::State& state)
{
    UserDefaults store{std::string()};
    SetStandardUserDefaults(&store);
    for (int i = 0; i < kEntryCount; ++i)
        PlayerPrefs::SetInt(KeyName(i), i);
    const std::string key = KeyName(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(key, -1));
    SetStandardUserDefaults(nullptr);
}
BENCHMARK(BM_PlayerPrefsGetInt);
NEXIL_BENCHMARK_BASELINE(BM_PlayerPrefsGetInt, BM_PlainMapLookup);

void BM_PlayerPrefsSyncOfHundredEntries(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "nexil-prefs-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    UserDefaults store(folder + "/prefs");
    for (int i = 0; i < kEntryCount; ++i)
        store.SetText(KeyName(i), std::string(32, 'v'));
    int round = 0;
    for (auto _ : state)
    {
        // A change each round, so that every Synchronize writes.
        store.SetInteger("round", ++round);
        benchmark::DoNotOptimize(store.Synchronize());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PlayerPrefsSyncOfHundredEntries)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
