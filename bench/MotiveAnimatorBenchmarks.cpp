// One generic animator's first pass (its state machines, the clips of their
// states sampled into the 60 transforms and 10 floats it animates, the
// layers' values blended and written out) against sampling the same clips
// alone, the floor under any evaluation of them: one layer playing one clip,
// one layer cross-fading between two states, and three layers (the base, an
// override at half weight and an additive at half weight).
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

// The clip of one slot: dense curves at 30 frames per second over one
// second, each slot's samples a different phase of one wave.
ClipMuscleConstant* MakeDenseClip(memory::ChainedAllocator& arena, uint32_t slot)
{
    ClipMuscleConstant* clip = CreateClipMuscleConstant(arena);
    clip->m_StartTime = 0.0f;
    clip->m_StopTime = 1.0f;
    clip->m_LoopTime = true;
    Clip* curves = NewRecord<Clip>(arena);
    curves->m_DenseClip.m_FrameCount = kFrames;
    curves->m_DenseClip.m_CurveCount = kCurves;
    curves->m_DenseClip.m_SampleRate = 30.0f;
    AllocateArray(curves->m_DenseClip.m_SampleArray, size_t(kFrames) * kCurves, arena, 0.0f);
    for (uint32_t i = 0; i < uint32_t(kFrames) * kCurves; ++i)
        curves->m_DenseClip.m_SampleArray[i] = std::sin(0.01f * float(i) + 0.5f * float(slot));
    clip->m_Clip.Set(curves);
    // Every curve's first and last sample, as a compiled clip carries them.
    AllocateArray(clip->m_ValueArrayDelta, kCurves, arena, ValueDelta{});
    const float* samples = curves->m_DenseClip.m_SampleArray.begin();
    for (uint32_t c = 0; c < kCurves; ++c)
        clip->m_ValueArrayDelta[c] = ValueDelta{samples[c], samples[size_t(kFrames - 1) * kCurves + c]};
    return clip;
}

// A state playing one clip slot through a one-leaf tree.
StateConstant* MakeSlotState(memory::ChainedAllocator& arena, uint32_t slot)
{
    BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena);
    tree->m_NodeArray[0]->m_ClipIndex = 0;
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, &tree, 1, slot + 1, slot + 2, 0u, true, arena);
    state->m_LeafInfoArray[0].m_IndexOffset = slot;
    return state;
}

enum class Shape
{
    kOneClip,
    // One layer whose state machine is half-way through a cross-fade from
    // the state of slot 0 to the state of slot 1.
    kTransition,
    // Layer 0 plays slot 0, layer 1 (override, weight 0.5) slot 1 and
    // layer 2 (additive, weight 0.5) slot 2, each through its own machine.
    kThreeLayers,
};

uint32_t ClipCount(Shape shape)
{
    return shape == Shape::kOneClip ? 1u : shape == Shape::kTransition ? 2u : 3u;
}

struct GenericAnimator
{
    explicit GenericAnimator(Shape shape = Shape::kOneClip)
    {
        const uint32_t clipCount = ClipCount(shape);
        for (uint32_t c = 0; c < clipCount; ++c)
            clips.push_back(MakeDenseClip(arena, c));
        clip = clips[0];

        const uint32_t layers = shape == Shape::kThreeLayers ? 3u : 1u;
        AllocateArray(controller.m_LayerArray, layers, arena, OffsetPtr<LayerConstant>());
        AllocateArray(controller.m_StateMachineArray, layers, arena, OffsetPtr<StateMachineConstant>());
        for (uint32_t l = 0; l < layers; ++l)
        {
            std::vector<StateConstant*> states;
            for (uint32_t s = 0; s < (shape == Shape::kTransition ? 2u : 1u); ++s)
                states.push_back(MakeSlotState(arena, l + s));
            controller.m_StateMachineArray[l].Set(
                CreateStateMachineConstant(states.data(), uint32_t(states.size()), 0, nullptr, 0, 1, arena));
            LayerConstant* layer = NewRecord<LayerConstant>(arena);
            InitFullHumanPartMask(layer->m_BodyMask);
            layer->m_StateMachineIndex = l;
            layer->m_LayerBlendingMode = l == 2 ? 1 : 0; // 1: additive
            controller.m_LayerArray[l].Set(layer);
        }

        // The animated values and each slot's tables from them to the curves.
        std::vector<uint32_t> types;
        for (const uint32_t type : {uint32_t(kPositionType), uint32_t(kQuaternionType), uint32_t(kScaleType)})
            types.insert(types.end(), kTransforms, type);
        types.insert(types.end(), kFloats, uint32_t(kFloatType));
        set = CreateAnimationSet(controller, clipCount, arena);
        set->m_DynamicValuesConstant = CreateValueArrayConstantFromTypes(types.data(), uint32_t(types.size()), arena);
        for (uint32_t c = 0; c < clipCount; ++c)
        {
            AnimationSetClip& slot = set->m_ClipArray[c];
            slot.m_Constant = clips[c];
            slot.m_ClipIndex = int32_t(c);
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
        }

        const ValueArrayConstant& dynamic = *set->m_DynamicValuesConstant;
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform{}, arena);
        defaults = CreateValueArray(dynamic, arena);
        input = CreateAvatarFrameInput(*avatar, arena);
        input->m_GotoStateArray = NewArray(arena, layers, GotoStateInfo{});
        memory = CreateAvatarMemory(*avatar, arena);
        memory->m_ControllerMemory.Set(CreateControllerMemory(controller, *avatar, *set, dynamic, arena));
        for (uint32_t l = 1; l < layers; ++l)
            memory->m_ControllerMemory->m_LayerWeights.Get()[l] = 0.5f;
        scratch = CreateAvatarScratch(*avatar, arena);
        scratch->m_ControllerScratch = CreateControllerScratch(controller, *avatar, *set, dynamic, arena);
        output = CreateAvatarFrameOutput(*avatar, false, arena);
        output->m_DynamicValues = CreateValueArray(dynamic, arena);
        setMemory = CreateAnimationSetMemory(*set, false, arena);
        bindings = EvaluationBindings{&dynamic, defaults, nullptr, nullptr, avatar, &controller, set};
        input->m_DeltaTime = 1.0f / 60.0f;
        crossFading = shape == Shape::kTransition;
    }

    // Holds the cross-fade half-way, so that every evaluation blends both
    // states (a real one would end after its duration).
    void KeepCrossFading()
    {
        if (!crossFading)
            return;
        StateMachineMemory& machine = *memory->m_ControllerMemory->m_StateMachineMemory.Get()[0];
        machine.m_CurrentStateIndex = 0;
        machine.m_NextStateIndex = 1;
        machine.m_InTransition = true;
        machine.m_TransitionId = kGotoTransitionID;
        machine.m_TransitionDuration = 1.0f;
        machine.m_TransitionTime = 0.5f;
    }

    void Evaluate()
    {
        KeepCrossFading();
        EvaluateAnimatorFirstPass(bindings, *input, *output, *memory, *scratch, *setMemory);
    }

    memory::ChainedAllocator arena{1 << 16};
    std::vector<ClipMuscleConstant*> clips;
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
    bool crossFading = false;
};

void RunAnimator(benchmark::State& state, Shape shape)
{
    GenericAnimator animator(shape);
    for (auto _ : state)
    {
        animator.Evaluate();
        benchmark::DoNotOptimize(animator.output->m_DynamicValues->m_FloatValues[0]);
    }
    // The clips the last evaluation played.
    const uint32_t played = animator.scratch->m_ControllerScratch->m_BlendedClipCount;
    if (played != ClipCount(shape))
        state.SkipWithError("the animator did not play every clip of its shape");
    state.counters["clips"] = double(played);
    state.SetItemsProcessed(state.iterations() * int64_t(played));
}

void BM_GenericAnimatorFirstPass_60Transforms10Floats(benchmark::State& state)
{
    RunAnimator(state, Shape::kOneClip);
}
BENCHMARK(BM_GenericAnimatorFirstPass_60Transforms10Floats);

// Arg: the clips played (2), as the baseline's.
void BM_GenericAnimatorInTransition_60Transforms10Floats(benchmark::State& state)
{
    RunAnimator(state, Shape::kTransition);
}
BENCHMARK(BM_GenericAnimatorInTransition_60Transforms10Floats)->Arg(2);

// Arg: the clips played (3), as the baseline's.
void BM_GenericAnimatorThreeLayers_60Transforms10Floats(benchmark::State& state)
{
    RunAnimator(state, Shape::kThreeLayers);
}
BENCHMARK(BM_GenericAnimatorThreeLayers_60Transforms10Floats)->Arg(3);

// Sampling each of the animator's clips once, at one time: the work no
// evaluation of them can skip.
void SampleClipsAlone(benchmark::State& state, Shape shape)
{
    GenericAnimator animator(shape);
    const uint32_t clips = ClipCount(shape);
    ClipOutput& output = *animator.setMemory->m_ClipOutput;
    float time = 0.0f;
    for (auto _ : state)
    {
        time = time + 1.0f / 60.0f > 1.0f ? 0.0f : time + 1.0f / 60.0f;
        for (uint32_t c = 0; c < clips; ++c)
        {
            EvaluateClip(*animator.clips[c]->m_Clip, ClipInput{time}, *animator.setMemory->m_ClipMemoryArray[c],
                         output);
            benchmark::DoNotOptimize(output.m_Values[kCurves - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(clips));
}

void BM_EvaluateClipAlone_610Curves(benchmark::State& state)
{
    SampleClipsAlone(state, Shape::kOneClip);
}
BENCHMARK(BM_EvaluateClipAlone_610Curves);
NEXIL_BENCHMARK_BASELINE(BM_GenericAnimatorFirstPass_60Transforms10Floats, BM_EvaluateClipAlone_610Curves);

// Arg: the clips sampled (2 or 3).
void BM_EvaluateClipsAlone_610Curves(benchmark::State& state)
{
    SampleClipsAlone(state, state.range(0) == 2 ? Shape::kTransition : Shape::kThreeLayers);
}
BENCHMARK(BM_EvaluateClipsAlone_610Curves)->Arg(2)->Arg(3);
NEXIL_BENCHMARK_BASELINE(BM_GenericAnimatorInTransition_60Transforms10Floats, BM_EvaluateClipsAlone_610Curves);
NEXIL_BENCHMARK_BASELINE(BM_GenericAnimatorThreeLayers_60Transforms10Floats, BM_EvaluateClipsAlone_610Curves);
} // namespace

BENCHMARK_MAIN();
