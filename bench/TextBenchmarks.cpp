// Text layout of 1,000 and 10,000 characters against the floor of summing the
// same characters' advances; a text mesh cache hit among 500 entries against
// an unordered_map look-up of the text; markup parsing of 1 KB against a
// memchr scan for '<'.
#include "Runtime/Fonts/Font.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Text/RichTextMarkup.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "bench/BenchStaticFont.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kCacheEntries = 500;

Font& BenchFont()
{
    return BenchStaticFont();
}

// Words of 3 to 9 letters with spaces and a line break every 60 characters.
std::vector<UTF16> Prose(int length)
{
    std::vector<UTF16> text;
    int word = 0;
    // Each pass appends exactly one code unit, so the text has `length` units and the item counts
    // taken from the argument match the characters handled.
    for (int i = 0; i < length; ++i)
    {
        // A break lands at indices 59, 119, 179 and so on: 16 of them in 1,000 characters, 166 in
        // 10,000.
        if (i % 60 == 59)
            text.push_back('\n');
        else if (word == 3 + i % 7)
        {
            text.push_back(' ');
            word = 0;
        }
        else
        {
            // 7 and 26 share no factor, so the letters run a, h, o, v, c and reach the whole
            // alphabet before repeating. Nothing here is random, so the layout and its floor get
            // the same text.
            text.push_back(UTF16('a' + (i * 7) % 26));
            ++word;
        }
    }
    return text;
}

void BM_TextLayout(benchmark::State& state)
{
    Font& font = BenchFont();
    const std::vector<UTF16> text = Prose(int(state.range(0)));
    TextLayoutSettings settings;
    // Only a pointer into `text` is handed over, so the vector must stay alive and unchanged while
    // the layouts run.
    settings.text = text.data();
    settings.length = int(text.size());
    settings.font = &font;
    // The height is the largest float, which leaves the 300-unit width as the only extent the text
    // can run into.
    settings.extents = Vector2f(300.0f, std::numeric_limits<float>::max());
    std::vector<TextVertex> vertices;
    for (auto _ : state)
    {
        // The layout object is built anew in each pass, so its construction is part of the
        // measured time.
        TextLayout layout(settings, vertices);
        benchmark::DoNotOptimize(layout.Run(false));
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLayout)->Arg(1000)->Arg(10000);

// The floor: one advance look-up and a sum per character.
void BM_TextLayoutFloor_SumOfAdvances(benchmark::State& state)
{
    Font& font = BenchFont();
    const std::vector<UTF16> text = Prose(int(state.range(0)));
    for (auto _ : state)
    {
        float pen = 0.0f;
        // Line breaks are looked up like other characters, which keeps the item count equal to the
        // layout's.
        for (UTF16 c : text)
            pen += font.GetAdvance(c, 0, 0);
        benchmark::DoNotOptimize(pen);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLayoutFloor_SumOfAdvances)->Arg(1000)->Arg(10000);
NEXIL_BENCHMARK_BASELINE(BM_TextLayout, BM_TextLayoutFloor_SumOfAdvances);

// Each i gives a different text, but all share their first 13 characters, so a comparison from the
// front must pass "Label number " before it can tell two apart.
std::string CacheText(int i)
{
    return "Label number " + std::to_string(i) + " of the window";
}

void BM_TextMeshCacheHit(benchmark::State& state)
{
    Font& font = BenchFont();
    // The library may call this function several times while it settles the iteration count;
    // flushing first gives each call the same start.
    FlushTextMeshCache();
    for (int i = 0; i < kCacheEntries; ++i)
        GetTextMeshGenerator(UTF16String(CacheText(i)), &font, 0, 0, 0, 16, 1, false, true,
                             ColorRGBA32(255, 255, 255, 255), 0, 0);
    // Label 250 of the 500, converted before the loop so that the conversion is not timed. The
    // other arguments below must repeat those of the fill, or the request is no longer one made
    // before.
    const UTF16String wanted(CacheText(kCacheEntries / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextMeshGenerator(wanted, &font, 0, 0, 0, 16, 1, false, true,
                                                      ColorRGBA32(255, 255, 255, 255), 0, 0));
    state.SetItemsProcessed(state.iterations());
    FlushTextMeshCache();
}
BENCHMARK(BM_TextMeshCacheHit);

void BM_TextMeshCacheHitBaseline_UnorderedMap(benchmark::State& state)
{
    std::unordered_map<std::u16string, int> map;
    for (int i = 0; i < kCacheEntries; ++i)
    {
        const std::string text = CacheText(i);
        map.emplace(std::u16string(text.begin(), text.end()), i);
    }
    const std::string text = CacheText(kCacheEntries / 2);
    // A separate string with equal content, so a find has to hash the text and compare characters.
    const std::u16string wanted(text.begin(), text.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(map.find(wanted));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextMeshCacheHitBaseline_UnorderedMap);
NEXIL_BENCHMARK_BASELINE(BM_TextMeshCacheHit, BM_TextMeshCacheHitBaseline_UnorderedMap);

// 1 KB of text with a tag pair every 64 characters.
std::vector<UTF16> MarkedUpText()
{
    std::string text;
    // The phrase is 64 characters long, so 16 copies make exactly 1,024 and the resize cuts
    // nothing. Each copy holds four '<', 64 in all.
    while (text.size() < 1024)
        text += "plain words <b>bold</b> more <color=#ff8000>orange</color> end. ";
    text.resize(1024);
    return std::vector<UTF16>(text.begin(), text.end());
}

void BM_MarkupParse1K(benchmark::State& state)
{
    const std::vector<UTF16> text = MarkedUpText();
    std::vector<MarkupTag> tags;
    for (auto _ : state)
    {
        ParseRichTextMarkup(text.data(), int(text.size()), tags, 1.0f);
        benchmark::DoNotOptimize(tags.data());
    }
    // Counts one byte per character, as the memchr scan does, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MarkupParse1K);

void BM_MarkupParse1KBaseline_MemchrScan(benchmark::State& state)
{
    std::string narrow;
    // Narrowing loses nothing because the text is ASCII, and it is done before the timed loop.
    for (UTF16 c : MarkedUpText())
        narrow.push_back(char(c));
    for (auto _ : state)
    {
        int found = 0;
        const char* p = narrow.data();
        const char* end = p + narrow.size();
        // Stepping past each hit keeps the scan moving. Should p reach end, the length is 0 and
        // memchr returns null, which ends the loop.
        while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)))) != nullptr)
        {
            ++found;
            ++p;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MarkupParse1KBaseline_MemchrScan);
NEXIL_BENCHMARK_BASELINE(BM_MarkupParse1K, BM_MarkupParse1KBaseline_MemchrScan);
} // namespace

BENCHMARK_MAIN();
