// The immediate-mode GUI's native costs per control: one pass of 1,000
// control IDs against pushing 1,000 ID records into a vector, and a style
// measuring a label's content whose text mesh the cache holds (among 500)
// against the bare cache look-up of the same text.
#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "bench/BenchStaticFont.h"
#include "bench/BenchmarkBaseline.h"

#include <string>
#include <vector>

namespace
{
// Two pairs of benchmarks each set a GUI operation against the bare work at its core. The ID pair
// keeps its records in a container local to each benchmark. The style pair shares one font and the
// process-wide text mesh cache, which each of the two fills before its loop and flushes after it,
// so neither depends on what the other left behind. The two GUI benchmarks also compare a count
// after the loop and report an error if the timed work added entries.
constexpr int kControls = 1000;
constexpr int kCacheEntries = 500;

// The static font's world with the GUI state; made once.
Font& BenchFont()
{
    // The lambda runs once, at the first call, so the GUI state is set up a single time however
    // many benchmarks ask for the font.
    static Font& font = [] () -> Font& {
        Font& made = BenchStaticFont();
        InitGUIState();
        return made;
    }();
    return font;
}

InputEvent RepaintEvent()
{
    InputEvent event;
    event.type = kGUIRepaint;
    return event;
}

// Ten kinds of control, as a script's GUI asks for them.
int HintOf(int control)
{
    // Controls 0, 10, 20 and so on share the hint 1000, so each of the ten hints serves 100
    // controls of a pass and the hint alone does not tell them apart.
    return 1000 + control % 10;
}

void BM_GUIControlIDs_OnePassOf1000(benchmark::State& state)
{
    // Called for its side effect: the GUI state must be initialised before GetGUIState() is used.
    BenchFont();
    GUIState& gui = GetGUIState();
    InputEvent event = RepaintEvent();
    gui.SetEvent(event);
    GUIControlIDList list;
    // The first pass makes the records every later pass finds.
    list.BeginPass();
    // Asks for the same hints in the same order as the timed passes, which therefore look records
    // up and add none.
    for (int i = 0; i < kControls; ++i)
        list.GetNext(gui, HintOf(i), 0, nullptr);
    for (auto _ : state)
    {
        list.BeginPass();
        for (int i = 0; i < kControls; ++i)
            benchmark::DoNotOptimize(list.GetNext(gui, HintOf(i), 0, nullptr));
    }
    // The warm-up pass leaves 1,000 records; a larger list means that a timed pass failed to find
    // one and the figures include making it.
    if (list.ids.size() != size_t(kControls))
        state.SkipWithError("a pass made new records");
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_GUIControlIDs_OnePassOf1000);

void BM_GUIControlIDsBaseline_VectorPushOf1000(benchmark::State& state)
{
    std::vector<GUIControlIDList::Record> records;
    // With the room reserved and clear() keeping the capacity, the loop times the writing of
    // records and no allocation.
    records.reserve(kControls);
    for (auto _ : state)
    {
        records.clear();
        for (int i = 0; i < kControls; ++i)
            records.push_back(GUIControlIDList::Record{HintOf(i), i + 1, false, Rectf(-1, -1, -1, -1)});
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_GUIControlIDsBaseline_VectorPushOf1000);
NEXIL_BENCHMARK_BASELINE(BM_GUIControlIDs_OnePassOf1000, BM_GUIControlIDsBaseline_VectorPushOf1000);

// Both the filling and the look-ups take their texts from here, so the wanted text equals a cached
// one exactly.
std::string CacheText(int i)
{
    return "label number " + std::to_string(i);
}

void FillCache(Font& font)
{
    // Starts from an empty cache, so both benchmarks of the pair search among the same texts.
    FlushTextMeshCache();
    for (int i = 0; i < kCacheEntries; ++i)
        GetTextMeshGenerator(UTF16String(CacheText(i)), &font, 0, 3, 0, 16, 1, true, true,
                             ColorRGBA32(255, 255, 255, 255), 0, 0);
}

void BM_GUIStyleCalcSize_CacheHit(benchmark::State& state)
{
    Font& font = BenchFont();
    InputEvent event = RepaintEvent();
    GetGUIState().SetEvent(event);
    GUIStyle style;
    // The style names its font by instance ID, where the baseline passes the font itself.
    style.font = font.GetInstanceID();
    style.states[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    style.offsets[GUIStyle::kPadding] = RectOffset{4, 4, 2, 2};
    FillCache(font);
    GUIContent content;
    // Entry 250 of the 500, "label number 250"; the baseline looks up the same one.
    content.text = UTF16String(CacheText(kCacheEntries / 2));
    // Taken after the filling and before the loop: a miss would add a mesh, so an unchanged count
    // afterwards shows that the measures were hits.
    const int entries = GetTextMeshCacheSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcGUIStyleSize(style, content));
    if (GetTextMeshCacheSize() != entries)
        state.SkipWithError("the measure missed the cache");
    state.SetItemsProcessed(state.iterations());
    FlushTextMeshCache();
}
BENCHMARK(BM_GUIStyleCalcSize_CacheHit);

void BM_GUIStyleCalcSizeBaseline_BareCacheLookup(benchmark::State& state)
{
    Font& font = BenchFont();
    FillCache(font);
    // Converted to UTF-16 before the loop, as the content's text is above, so neither side times
    // the conversion.
    const UTF16String wanted(CacheText(kCacheEntries / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextMeshGenerator(wanted, &font, 0, 3, 0, 16, 1, true, true,
                                                      ColorRGBA32(255, 255, 255, 255), 0, 0));
    state.SetItemsProcessed(state.iterations());
    FlushTextMeshCache();
}
BENCHMARK(BM_GUIStyleCalcSizeBaseline_BareCacheLookup);
NEXIL_BENCHMARK_BASELINE(BM_GUIStyleCalcSize_CacheHit, BM_GUIStyleCalcSizeBaseline_BareCacheLookup);
} // namespace

BENCHMARK_MAIN();
