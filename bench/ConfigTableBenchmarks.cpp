// Loading one configuration table of 10,000 records: through the game's
// record store (from the encrypted local copy, as the device reads it),
// against the runtime's own XML reader over the same text (the limit of this
// design) and pugixml over it from C++ (the native limit). The reading of the
// local copy alone shows what the file and the cipher cost. Beside it, the
// byte reader's key-value table of 1 MB against cutting the decoded text into
// lines.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"

#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "bindings/CoreBindings.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{
constexpr int kRecords = 10000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* FindManaged(const char* name, int arguments)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameConfig.Benchmarks", "ConfigTableBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, arguments) : nullptr;
}

// Writes the table's local copy before the first benchmark that reads it.
bool Prepare()
{
    static const bool prepared = []
    {
        MonoMethod* method = FindManaged("Prepare", 1);
        if (method == nullptr)
            return false;
        InvokeManagedSteps(method, 0);
        return true;
    }();
    return prepared;
}

// Every step loads the whole table once.
void RunTableLoads(benchmark::State& state, const char* name)
{
    MonoMethod* method = FindManaged(name, 1);
    if (method == nullptr || !Prepare())
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    InvokeManagedSteps(method, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManagedSteps(method, 1));
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_TableLoadThroughPrototypeManager(benchmark::State& state)
{
    RunTableLoads(state, "LoadThroughStore");
}
BENCHMARK(BM_TableLoadThroughPrototypeManager)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_AIM(BM_TableLoadThroughPrototypeManager, BM_TableParseWithRuntimeXmlReader, 1.5);

void BM_TableLocalCopyRead(benchmark::State& state)
{
    RunTableLoads(state, "ReadLocalCopy");
}
BENCHMARK(BM_TableLocalCopyRead)->Unit(benchmark::kMillisecond);

// Baseline: the runtime's XML reader alone.
void BM_TableParseWithRuntimeXmlReader(benchmark::State& state)
{
    RunTableLoads(state, "ParseWithXmlReader");
}
BENCHMARK(BM_TableParseWithRuntimeXmlReader)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_TableParseWithRuntimeXmlReader, BM_TableParseWithPugixml);

// The table's text, made by the managed side so that both parse the same bytes.
std::string TableText()
{
    MonoMethod* method = FindManaged("TableText", 0);
    if (method == nullptr)
        return std::string();
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    if (exception != nullptr || result == nullptr)
        return std::string();
    char* utf8 = mono_string_to_utf8(reinterpret_cast<MonoString*>(result));
    std::string text(utf8);
    mono_free(utf8);
    return text;
}

// Baseline: pugixml parses the text and reads the same attributes, the
// numbers converted as the records convert theirs.
void BM_TableParseWithPugixml(benchmark::State& state)
{
    const std::string text = TableText();
    if (text.empty())
    {
        state.SkipWithError("no table text");
        return;
    }
    for (auto _ : state)
    {
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size()))
        {
            state.SkipWithError("pugixml refused the table");
            return;
        }
        int64_t sum = 0;
        for (pugi::xml_node record : document.document_element().children())
        {
            sum += record.attribute("Id").as_int() + record.attribute("Grade").as_int() +
                   record.attribute("Price").as_int();
            sum += static_cast<int64_t>(record.attribute("Weight").as_float());
            sum += static_cast<int64_t>(std::char_traits<char>::length(record.attribute("Name").value()));
            sum += static_cast<int64_t>(std::char_traits<char>::length(record.attribute("Icon").value()));
            sum += static_cast<int64_t>(std::char_traits<char>::length(record.attribute("Desc").value()));
            for (const char* list : {record.attribute("Uses").value(), record.attribute("Costs").value()})
            {
                char* end = nullptr;
                for (const char* p = list; *p != '\0'; p = *end != '\0' ? end + 1 : end)
                {
                    sum += std::strtol(p, &end, 10);
                    if (end == p)
                        break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TableParseWithPugixml)->Unit(benchmark::kMillisecond);
void BM_KeyValueTableWithByteReader(benchmark::State& state)
{
    MonoMethod* method = FindManaged("ReadKeyValueTable", 1);
    RunManagedSteps(state, method, 1);
}
BENCHMARK(BM_KeyValueTableWithByteReader)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_KeyValueTableWithByteReader, BM_KeyValueTableBySplittingLines);

// Baseline: the text decoded whole and split into lines.
void BM_KeyValueTableBySplittingLines(benchmark::State& state)
{
    MonoMethod* method = FindManaged("SplitKeyValueLines", 1);
    RunManagedSteps(state, method, 1);
}
BENCHMARK(BM_KeyValueTableBySplittingLines)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The store reads the table from the application's data folder: a home of
    // this run's own, removed at the end.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nexil-config-bench-" + std::to_string(getpid()));
    SetApplicationHome(home.string());
    InstallApplicationShellFolders();
    const int status = RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, s_Image);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
