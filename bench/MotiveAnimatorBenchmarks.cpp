// One generic animator's first pass (its state machine, the one clip of its
// state sampled into the 60 transforms and 10 floats it animates, the
// layer's values written out) against sampling the same clip alone, the
// floor under any evaluation of it.
#include "Runtime/Animation/motive/AnimatorEvaluation.h"
#include "Runtime/Animation/motive/BlendTree.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace motive;

namespace
{
constexpr uint32_t kTransforms = 60;
constexpr uint32_t kFloats = 10;
// Position 3, rotation 4, scale 3 curves per transform, then the floats.
constexpr uint32_t kCurvesPerTransform = 10;
constexpr uint32_t kCurves = kTransforms * kCurvesPerTransform + kFloats;
constexpr int32_t kFrames = 31;

struct GenericAnimator
{
    GenericAnimator()
    {
        // The clip: dense curves at 30 frames per second over one second.
        clip = CreateClipMuscleConstant(arena);
        clip->m_StartTime = 0.0f;
        clip->m_StopTime = 1.0f;
        clip->m_LoopTime = true;
        Clip* curves = NewRecord<Clip>(arena);
        curves->m_DenseClip.m_FrameCount = kFrames;
        curves->m_DenseClip.m_CurveCount = kCurves;
        curves->m_DenseClip.m_SampleRate = 30.0f;
        AllocateArray(curves->m_DenseClip.m_SampleArray, size_t(kFrames) * kCurves, arena, 0.0f);
        for (uint32_t i = 0; i < uint32_t(kFrames) * kCurves; ++i)
            curves->m_DenseClip.m_SampleArray[i] = std::sin(0.01f * float(i));
        clip->m_Clip.Set(curves);

        // One layer, one state machine of one state playing slot 0.
        BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena);
        tree->m_NodeArray[0]->m_ClipIndex = 0;
        StateConstant* state =
            CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, &tree, 1, 1u, 2u, 0u, true, arena);
        StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena);
        LayerConstant* layer = NewRecord<LayerConstant>(arena);
        InitFullHumanPartMask(layer->m_BodyMask);
        AllocateArray(controller.m_LayerArray, 1, arena, OffsetPtr<LayerConstant>());
        controller.m_LayerArray[0].Set(layer);
        AllocateArray(controller.m_StateMachineArray, 1, arena, OffsetPtr<StateMachineConstant>());
        controller.m_StateMachineArray[0].Set(machine);

        // The animated values and the slot's tables from them to the curves.
        std::vector<uint32_t> types;
        for (const uint32_t type : {uint32_t(kPositionType), uint32_t(kQuaternionType), uint32_t(kScaleType)})
            types.insert(types.end(), kTransforms, type);
        types.insert(types.end(), kFloats, uint32_t(kFloatType));
        set = CreateAnimationSet(controller, 1, arena);
        set->m_DynamicValuesConstant = CreateValueArrayConstantFromTypes(types.data(), uint32_t(types.size()), arena);
        AnimationSetClip& slot = set->m_ClipArray[0];
        slot.m_Constant = clip;
        slot.m_ClipIndex = 0;
        slot.m_BoundCurveCount = kCurves;
        const int16_t firsts[3] = {0, 3, 7};
        for (int kind = 0; kind < 3; ++kind)
        {
            slot.m_Bindings[kind] = NewArray(arena, kTransforms, int16_t(0));
            for (uint32_t t = 0; t < kTransforms; ++t)
                slot.m_Bindings[kind][t] = int16_t(t * kCurvesPerTransform + uint32_t(firsts[kind]));
        }
        slot.m_Bindings[kFloatBinding] = NewArray(arena, kFloats, int16_t(0));
        for (uint32_t f = 0; f < kFloats; ++f)
            slot.m_Bindings[kFloatBinding][f] = int16_t(kTransforms * kCurvesPerTransform + f);

        const ValueArrayConstant& dynamic = *set->m_DynamicValuesConstant;
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform{}, arena);
        defaults = CreateValueArray(dynamic, arena);
        input = CreateAvatarFrameInput(*avatar, arena);
        input->m_GotoStateArray = NewArray(arena, 1, GotoStateInfo{});
        memory = CreateAvatarMemory(*avatar, arena);
        memory->m_ControllerMemory.Set(CreateControllerMemory(controller, *avatar, *set, dynamic, arena));
        scratch = CreateAvatarScratch(*avatar, arena);
        scratch->m_ControllerScratch = CreateControllerScratch(controller, *avatar, *set, dynamic, arena);
        output = CreateAvatarFrameOutput(*avatar, false, arena);
        output->m_DynamicValues = CreateValueArray(dynamic, arena);
        setMemory = CreateAnimationSetMemory(*set, false, arena);
        bindings = EvaluationBindings{&dynamic, defaults, nullptr, nullptr, avatar, &controller, set};
        input->m_DeltaTime = 1.0f / 60.0f;
    }

    memory::ChainedAllocator arena{1 << 16};
    ClipMuscleConstant* clip = nullptr;
    ControllerConstant controller;
    AnimationSet* set = nullptr;
    AvatarConstant* avatar = nullptr;
    ValueArray* defaults = nullptr;
    AvatarFrameInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarScratch* scratch = nullptr;
    AvatarFrameOutput* output = nullptr;
    AnimationSetMemory* setMemory = nullptr;
    EvaluationBindings bindings;
};

void BM_GenericAnimatorFirstPass_60Transforms10Floats(benchmark::State& state)
{
    GenericAnimator animator;
    for (auto _ : state)
    {
        EvaluateAnimatorFirstPass(animator.bindings, *animator.input, *animator.output, *animator.memory,
                                  *animator.scratch, *animator.setMemory);
        benchmark::DoNotOptimize(animator.output->m_DynamicValues->m_FloatValues[0]);
    }
    // The clips the last evaluation played (1: the state's clip).
    state.counters["clips"] = double(animator.scratch->m_ControllerScratch->m_BlendedClipCount);
}
BENCHMARK(BM_GenericAnimatorFirstPass_60Transforms10Floats);

void BM_EvaluateClipAlone_610Curves(benchmark::State& state)
{
    GenericAnimator animator;
    const Clip& clip = *animator.clip->m_Clip;
    ClipMemory& memory = *animator.setMemory->m_ClipMemoryArray[0];
    ClipOutput& output = *animator.setMemory->m_ClipOutput;
    float time = 0.0f;
    for (auto _ : state)
    {
        time = time + 1.0f / 60.0f > 1.0f ? 0.0f : time + 1.0f / 60.0f;
        EvaluateClip(clip, ClipInput{time}, memory, output);
        benchmark::DoNotOptimize(output.m_Values[kCurves - 1]);
    }
}
BENCHMARK(BM_EvaluateClipAlone_610Curves);
NEXIL_BENCHMARK_BASELINE(BM_GenericAnimatorFirstPass_60Transforms10Floats, BM_EvaluateClipAlone_610Curves);
} // namespace

BENCHMARK_MAIN();
