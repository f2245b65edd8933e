// One frame of two layers' state machines (8 states each, every state a 1D
// blend of three clips, transitions on a float parameter that sweeps back and
// forth), against a plain loop doing the same float work on fixed structs:
// the three weights, the weighted duration, the time step and the times kept,
// the transition tests, the destination's start, the fade and its blend. And 100 streamed curves played forward through the clip
// cache, against a plain loop over the 100 cubics already known.

#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace motive;

namespace
{
constexpr uint32_t kLayers = 2;
constexpr uint32_t kStates = 8;
constexpr uint32_t kLeaves = 3;
constexpr uint32_t kParameter = 0xA1;
constexpr float kFrame = 1.0f / 60.0f;

// The parameter sweeps 0 -> 1 -> 0 over four seconds; state s leaves for s + 1
// when it passes (s + 1) / 9 going up and for s - 1 below s / 9 going down.
float Sweep(int frame)
{
    const float phase = std::fmod(float(frame) * kFrame, 4.0f) / 2.0f;
    return phase < 1.0f ? phase : 2.0f - phase;
}

template <class T> T* Make(memory::Allocator& allocator)
{
    return new (allocator.Allocate(sizeof(T), alignof(T))) T{};
}

template <class T> void Fill(OffsetArray<T>& array, const std::vector<T>& values, memory::Allocator& allocator)
{
    T* elements = static_cast<T*>(allocator.Allocate(values.size() * sizeof(T), 16));
    for (size_t i = 0; i < values.size(); ++i)
        new (&elements[i]) T(values[i]);
    array.data.Set(elements);
    array.count = uint32_t(values.size());
}

TransitionConstant* MakeTransition(uint32_t destination, uint32_t mode, float threshold, memory::Allocator& allocator)
{
    TransitionConstant* transition = Make<TransitionConstant>(allocator);
    transition->m_DestinationState = destination;
    transition->m_TransitionDuration = 0.25f;
    ConditionConstant* condition = Make<ConditionConstant>(allocator);
    condition->m_ConditionMode = mode;
    condition->m_EventID = kParameter;
    condition->m_EventThreshold = threshold;
    Fill(transition->m_ConditionConstantArray, {OffsetPtr<ConditionConstant>()}, allocator);
    transition->m_ConditionConstantArray[0].Set(condition);
    return transition;
}

BlendTreeConstant* MakeTree(uint32_t firstClip, memory::Allocator& allocator)
{
    BlendTreeConstant* tree = Make<BlendTreeConstant>(allocator);
    Fill(tree->m_NodeArray, std::vector<OffsetPtr<BlendTreeNodeConstant>>(kLeaves + 1), allocator);
    BlendTreeNodeConstant* root = Make<BlendTreeNodeConstant>(allocator);
    root->m_BlendEventID = kParameter;
    Fill(root->m_ChildIndices, {1u, 2u, 3u}, allocator);
    root->m_Blend1dData.Set(Make<Blend1dDataConstant>(allocator));
    Fill(root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 0.5f, 1.0f}, allocator);
    tree->m_NodeArray[0].Set(root);
    for (uint32_t leaf = 0; leaf < kLeaves; ++leaf)
    {
        BlendTreeNodeConstant* node = Make<BlendTreeNodeConstant>(allocator);
        node->m_ClipID = firstClip + leaf;
        node->m_Duration = 1.0f;
        tree->m_NodeArray[leaf + 1].Set(node);
    }
    return tree;
}

// The controller side of the benchmark: the constants of both layers and
// each layer's evaluation records.
struct Layers
{
    Layers()
    {
        const uint32_t type = kFloatType;
        values = CreateValueArrayConstantFromTypes(&type, 1, allocator);
        values->m_ValueArray[0].m_ID = kParameter;
        parameters = CreateValueArray(*values, allocator);
        for (uint32_t i = 0; i < kLayers * kStates * kLeaves; ++i)
        {
            ClipMuscleConstant* clip = CreateClipMuscleConstant(allocator);
            clip->m_StopTime = 1.0f + 0.1f * float(i % 7);
            slots.push_back(AnimationSetClip{clip});
        }
        set.m_ClipCount = uint32_t(slots.size());
        set.m_ClipArray = slots.data();
        set.m_MaxBlendedClipCount = 4;
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            std::vector<StateConstant*> states;
            for (uint32_t s = 0; s < kStates; ++s)
            {
                std::vector<TransitionConstant*> transitions;
                if (s + 1 < kStates)
                    transitions.push_back(MakeTransition(s + 1, kConditionGreaterThan, float(s + 1) / 9.0f, allocator));
                if (s > 0)
                    transitions.push_back(MakeTransition(s - 1, kConditionLessThan, float(s) / 9.0f - 0.01f, allocator));
                BlendTreeConstant* tree = MakeTree(0, allocator);
                StateConstant* state = CreateStateConstant(transitions.data(), uint32_t(transitions.size()), 1.0f,
                                                           true, false, 0.0f, &tree, 1, s, s, 0, true, allocator);
                state->m_LeafInfoArray[0].m_IndexOffset = (layer * kStates + s) * kLeaves;
                states.push_back(state);
            }
            machines[layer] = CreateStateMachineConstant(states.data(), kStates, 0, nullptr, 0, 1, allocator);
            memories[layer] = CreateStateMachineMemory(*machines[layer], allocator);
            workspaces[layer] = CreateStateMachineWorkspace(*machines[layer], 4, allocator);
            workspaces[layer]->m_ValuesConstant = values;
            outputs[layer] = CreateStateMachineOutput(*machines[layer], 4, allocator);
        }
    }

    void Frame(int frame)
    {
        parameters->m_FloatValues[0] = Sweep(frame);
        const float weight = 1.0f;
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            const StateMachineInput input{kFrame, parameters, &weight, &gotos[layer]};
            EvaluateStateMachine(*machines[layer], input, *outputs[layer], *memories[layer], *workspaces[layer], &set);
        }
    }

    memory::ChainedAllocator allocator{1 << 16};
    ValueArrayConstant* values = nullptr;
    ValueArray* parameters = nullptr;
    std::vector<AnimationSetClip> slots;
    AnimationSet set;
    StateMachineConstant* machines[kLayers] = {};
    StateMachineMemory* memories[kLayers] = {};
    StateMachineWorkspace* workspaces[kLayers] = {};
    StateMachineOutput* outputs[kLayers] = {};
    GotoStateInfo gotos[kLayers];
};

void BM_EvaluateStateMachine_TwoLayersOfEightStates(benchmark::State& state)
{
    Layers layers;
    int frame = 0;
    for (auto _ : state)
    {
        layers.Frame(frame++);
        benchmark::DoNotOptimize(layers.outputs[0]->m_BlendFactor);
        benchmark::DoNotOptimize(layers.outputs[1]->m_CurrentState.m_Time);
    }
}
BENCHMARK(BM_EvaluateStateMachine_TwoLayersOfEightStates);

// The same work on plain structs: per state its thresholds, clip slots and
// two transitions (destination, greater or less, threshold, fade length and
// the destination's start) in fixed arrays; per layer the output of both
// states (clip slots, weights, direction, mirroring, offsets, the times after
// and before the frame), the motion set's weight, the fade and its clamped
// blend. The engine's work a plain loop could skip is done here too: the time
// step is scaled by the motion set's weight, the fade advances by the current
// state's step over the transition's length (read from the state, not a
// constant), the destination starts at the transition's offset, and the
// previous times are kept.
struct PlainState
{
    float thresholds[kLeaves];
    uint32_t firstSlot;
    uint32_t transitionCount;
    uint32_t destinations[2];
    bool greater[2];
    float limits[2];
    float fades[2];
    float offsets[2];
};

struct PlainOutput
{
    uint32_t count;
    uint32_t clips[kLeaves];
    float weights[kLeaves];
    bool reverse[kLeaves];
    bool mirror[kLeaves];
    float offsets[kLeaves];
    float time;
    float previousTime;
};

struct PlainLayer
{
    uint32_t current = 0;
    uint32_t next = 0;
    bool inTransition = false;
    // The destination's first frame takes its start time.
    bool starting = false;
    float time = 0.0f;
    float nextTime = 0.0f;
    float fade = 0.0f;
    float fadeLength = 0.0f;
    float blend = 0.0f;
    float setWeight = 0.0f;
    PlainOutput outputs[2] = {};
};

// One state's blend into its output; answers its time step.
float PlainStep(const PlainState& state, const std::vector<float>& lengths, float x, float dt, float setWeight,
                bool starting, float& time, PlainOutput& out)
{
    const float* t = state.thresholds;
    x = std::clamp(x, t[0], t[kLeaves - 1]);
    float duration = 0.0f;
    out.count = 0;
    for (uint32_t i = 0; i < kLeaves; ++i)
    {
        float w;
        if (x < t[i])
            w = i == 0 ? 1.0f : (t[i - 1] > x ? 0.0f : (x - t[i - 1]) / (t[i] - t[i - 1]));
        else
            w = i == kLeaves - 1 ? 1.0f : (t[i + 1] < x ? 0.0f : (x - t[i + 1]) / (t[i] - t[i + 1]));
        if (!(w > 0.0f))
            continue;
        const float length = lengths[state.firstSlot + i];
        const uint32_t entry = out.count++;
        out.clips[entry] = state.firstSlot + i;
        out.weights[entry] = w;
        out.reverse[entry] = length < 0.0f;
        out.mirror[entry] = false;
        out.offsets[entry] = 0.0f;
        duration += w * std::fabs(length);
    }
    duration *= setWeight;
    const float step = dt / (duration == 0.0f ? 1.0f : duration);
    out.previousTime = starting ? time - step : time;
    if (!starting)
        time += step;
    out.time = time;
    return step;
}

void BM_PlainStateMachineLoop_TwoLayersOfEightStates(benchmark::State& state)
{
    std::vector<float> lengths;
    for (uint32_t i = 0; i < kLayers * kStates * kLeaves; ++i)
        lengths.push_back(1.0f + 0.1f * float(i % 7));
    std::vector<PlainState> states;
    for (uint32_t l = 0; l < kLayers; ++l)
    {
        for (uint32_t s = 0; s < kStates; ++s)
        {
            PlainState plain{{0.0f, 0.5f, 1.0f}, (l * kStates + s) * kLeaves, 0, {}, {}, {}, {}, {}};
            if (s + 1 < kStates)
                plain.destinations[plain.transitionCount] = s + 1, plain.greater[plain.transitionCount] = true,
                plain.fades[plain.transitionCount] = 0.25f, plain.limits[plain.transitionCount++] = float(s + 1) / 9.0f;
            if (s > 0)
                plain.destinations[plain.transitionCount] = s - 1, plain.greater[plain.transitionCount] = false,
                plain.fades[plain.transitionCount] = 0.25f,
                plain.limits[plain.transitionCount++] = float(s) / 9.0f - 0.01f;
            states.push_back(plain);
        }
    }
    PlainLayer layers[kLayers];
    for (PlainLayer& layer : layers)
        layer.setWeight = 1.0f;
    int frame = 0;
    for (auto _ : state)
    {
        const float x = Sweep(frame++);
        for (uint32_t l = 0; l < kLayers; ++l)
        {
            PlainLayer& layer = layers[l];
            const PlainState& current = states[l * kStates + layer.current];
            const float step =
                PlainStep(current, lengths, x, kFrame, layer.setWeight, false, layer.time, layer.outputs[0]);
            layer.outputs[1].count = 0;
            layer.blend = 0.0f;
            if (!layer.inTransition)
            {
                for (uint32_t k = 0; k < current.transitionCount; ++k)
                {
                    if (current.greater[k] ? x > current.limits[k] : x < current.limits[k])
                    {
                        layer.next = current.destinations[k];
                        layer.inTransition = true;
                        layer.starting = true;
                        layer.fade = 0.0f;
                        layer.fadeLength = current.fades[k];
                        layer.nextTime = current.offsets[k];
                        break;
                    }
                }
            }
            if (layer.inTransition)
            {
                layer.fade += step / layer.fadeLength;
                layer.blend = std::clamp(layer.fade, 0.0f, 1.0f);
                PlainStep(states[l * kStates + layer.next], lengths, x, kFrame, layer.setWeight, layer.starting,
                          layer.nextTime, layer.outputs[1]);
                layer.starting = false;
                if (layer.fade >= 1.0f)
                {
                    layer.inTransition = false;
                    layer.current = layer.next;
                    layer.time = layer.nextTime;
                    layer.blend = 1.0f;
                }
            }
        }
        benchmark::DoNotOptimize(layers[0].blend);
        benchmark::DoNotOptimize(layers[1].outputs[1]);
    }
}
BENCHMARK(BM_PlainStateMachineLoop_TwoLayersOfEightStates);
NEXIL_BENCHMARK_AIM(BM_EvaluateStateMachine_TwoLayersOfEightStates, BM_PlainStateMachineLoop_TwoLayersOfEightStates, 2);

constexpr uint32_t kCurves = 100;
constexpr float kClipSeconds = 10.0f;
constexpr float kKeyStep = 0.2f;

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Every curve keyed every 0.2 s, the curves' keys staggered over the step so
// that each frame of the stream holds a few of them; a closing frame after the end.
std::vector<uint32_t> StaggeredStream()
{
    std::vector<uint32_t> words;
    const uint32_t slices = 10;
    for (float t = 0.0f; t < kClipSeconds; t += kKeyStep)
    {
        for (uint32_t slice = 0; slice < slices; ++slice)
        {
            const float frameTime = t + kKeyStep * float(slice) / float(slices);
            words.push_back(Bits(frameTime));
            words.push_back(kCurves / slices);
            for (uint32_t curve = slice; curve < kCurves; curve += slices)
            {
                words.push_back(curve);
                for (const float coefficient : {0.01f * float(curve), -0.5f, 1.0f, float(curve)})
                    words.push_back(Bits(coefficient));
            }
        }
    }
    words.push_back(Bits(kClipSeconds + 1.0f));
    words.push_back(kCurves);
    for (uint32_t curve = 0; curve < kCurves; ++curve)
    {
        words.push_back(curve);
        for (int i = 0; i < 4; ++i)
            words.push_back(0);
    }
    return words;
}

void BM_EvaluateClip_100StreamedCurvesPlayedForward(benchmark::State& state)
{
    memory::MotiveAllocator allocator(kMemAnimation);
    const std::vector<uint32_t> stream = StaggeredStream();
    Clip clip;
    clip.m_StreamedClip.curveCount = kCurves;
    clip.m_StreamedClip.data.data.Set(const_cast<uint32_t*>(stream.data()));
    clip.m_StreamedClip.data.count = uint32_t(stream.size());
    ClipMemory* memory = CreateClipMemory(clip, kCurves, allocator);
    ClipOutput* output = CreateClipOutput(kCurves, allocator);
    float t = 0.0f;
    for (auto _ : state)
    {
        EvaluateClip(clip, ClipInput{t}, *memory, *output);
        benchmark::DoNotOptimize(output->m_Values[kCurves - 1]);
        t += kFrame;
        // Once per play-through the clip starts over.
        if (t >= kClipSeconds)
            t = 0.0f;
    }
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}
BENCHMARK(BM_EvaluateClip_100StreamedCurvesPlayedForward);

void BM_PlainCubicLoop_100Curves(benchmark::State& state)
{
    struct Cubic
    {
        float time, a, b, c, d;
    };
    std::vector<Cubic> cubics(kCurves);
    for (uint32_t curve = 0; curve < kCurves; ++curve)
        cubics[curve] = {0.0f, 0.01f * float(curve), -0.5f, 1.0f, float(curve)};
    std::vector<float> out(kCurves);
    float t = 0.0f;
    for (auto _ : state)
    {
        const float sinceKeys = std::fmod(t, kKeyStep);
        for (uint32_t i = 0; i < kCurves; ++i)
        {
            const Cubic& k = cubics[i];
            const float u = sinceKeys - k.time;
            out[i] = ((k.a * u + k.b) * u + k.c) * u + k.d;
        }
        benchmark::DoNotOptimize(out[kCurves - 1]);
        t += kFrame;
    }
}
BENCHMARK(BM_PlainCubicLoop_100Curves);
NEXIL_BENCHMARK_BASELINE(BM_EvaluateClip_100StreamedCurvesPlayedForward, BM_PlainCubicLoop_100Curves);
} // namespace

BENCHMARK_MAIN();
