// The damage formula of one battle hit, in the embedded runtime: the
// formula reading its twenty-odd attributes from two battle units through
// their attribute slots, and from two holders through the boxed read alone,
// each against the same arithmetic over values already at hand (the limit
// of the calculation itself).

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kHits = 100000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

void RunManaged(benchmark::State& state, const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameBattle.Benchmarks", "BattleFormulaBenchmarks");
    RunManagedSteps(state, klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr, kHits);
}

void BM_BattleFormulaCalcDamage(benchmark::State& state)
{
    RunManaged(state, "CalcDamageHits");
}
BENCHMARK(BM_BattleFormulaCalcDamage)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_AIM(BM_BattleFormulaCalcDamage, BM_BattleFormulaInlineArithmetic, 3);

// The same hits through the boxed read alone, as a holder without the
// slots (a unit on the ground) is read.
void BM_BattleFormulaCalcDamageBoxed(benchmark::State& state)
{
    RunManaged(state, "CalcDamageBoxedHits");
}
BENCHMARK(BM_BattleFormulaCalcDamageBoxed)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_BattleFormulaCalcDamageBoxed, BM_BattleFormulaInlineArithmetic);

// Baseline: the product alone, without attribute reads or unboxing.
void BM_BattleFormulaInlineArithmetic(benchmark::State& state)
{
    RunManaged(state, "InlineArithmeticHits");
}
BENCHMARK(BM_BattleFormulaInlineArithmetic)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The formula reaches no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
