// Reading stored animator assets: a controller of 8 layers, each over its own
// state machine of 20 states with 3 transitions each (every state a 1D blend
// of two clips), and a 60-node humanoid-sized avatar, each read through its
// class's transfer into a new asset (blob records allocated, counts checked,
// the constant validated), against a memcpy of the same bytes.

#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace motive;

namespace
{
constexpr uint32_t kLayers = 8;
constexpr uint32_t kStates = 20;
constexpr uint32_t kTransitions = 3;
constexpr uint32_t kAvatarNodes = 60;

void SetUpClasses()
{
    // The comma expression yields true whatever StartAssetRegistry returns, and the static makes
    // it run on the first call alone.
    static const bool s_Ready = (animator_assets::StartAssetRegistry(), true);
    (void)s_Ready;
}

template <class T> T* New()
{
    SetUpClasses();
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
}

// The registry lock is held until the function returns, so it covers the whole of DeleteObject.
void Delete(Object* object)
{
    ObjectRegistryLock lock;
    Object::DeleteObject(object);
}

std::vector<UInt8> Stored(Object& object)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(object, bytes, 0);
    // The bytes are copied out of the temporary-labelled array into a plain vector, for the
    // benchmarks keep them in function statics for the rest of the run.
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// Builds a three-node tree: node 0 blends by the parameter between children 1 and 2, whose
// thresholds are 0 (the fill value) and 1. Leaf i sits at node i + 1, so firstClip 4 puts clip 4
// at node 1 and clip 5 at node 2. The records come from the allocator of the asset that will hold
// them.
BlendTreeConstant* TwoClipBlend(memory::Allocator& allocator, uint32_t parameter, uint32_t firstClip)
{
    BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(allocator);
    AllocateArray(tree->m_NodeArray, 3, allocator, OffsetPtr<BlendTreeNodeConstant>());
    BlendTreeNodeConstant* root = NewRecord<BlendTreeNodeConstant>(allocator);
    root->m_BlendEventID = parameter;
    AllocateArray(root->m_ChildIndices, 2, allocator, 0u);
    root->m_ChildIndices[0] = 1;
    root->m_ChildIndices[1] = 2;
    root->m_Blend1dData.Set(NewRecord<Blend1dDataConstant>(allocator));
    AllocateArray(root->m_Blend1dData->m_ChildThresholdArray, 2, allocator, 0.0f);
    root->m_Blend1dData->m_ChildThresholdArray[1] = 1.0f;
    tree->m_NodeArray[0].Set(root);
    for (uint32_t i = 0; i < 2; ++i)
    {
        BlendTreeNodeConstant* leaf = NewRecord<BlendTreeNodeConstant>(allocator);
        leaf->m_ClipID = firstClip + i;
        leaf->m_ClipIndex = firstClip + i;
        leaf->m_Duration = 1.0f;
        tree->m_NodeArray[i + 1].Set(leaf);
    }
    return tree;
}

std::vector<UInt8> StoredLargeController()
{
    AnimatorController* controller = New<AnimatorController>();
    controller->SetName("Crowd");
    memory::Allocator& allocator = controller->GetAllocator();
    ControllerConstant* constant = controller->CreateControllerConstant(0);
    // The two floats have to stay first: the blend trees use parameter 0, and the greater-than
    // conditions pick parameter t % 2, so 0 or 1.
    const uint32_t types[] = {kFloatType, kFloatType, kTriggerType, kBoolType, kIntType};
    ValueArrayConstant* values = CreateValueArrayConstantFromTypes(types, 5, allocator);
    // IDs are set before the layers are built, since the conditions and blend trees take them from
    // here.
    for (uint32_t i = 0; i < 5; ++i)
        values->m_ValueArray[i].m_ID = ComputeCRC32("Parameter" + std::to_string(i));
    constant->m_Values.Set(values);
    constant->m_DefaultValues.Set(CreateValueArray(*values, allocator));
    AllocateArray(constant->m_LayerArray, kLayers, allocator, OffsetPtr<LayerConstant>());
    AllocateArray(constant->m_StateMachineArray, kLayers, allocator, OffsetPtr<StateMachineConstant>());
    uint32_t slot = 0;
    for (uint32_t layer = 0; layer < kLayers; ++layer)
    {
        std::vector<StateConstant*> states;
        for (uint32_t s = 0; s < kStates; ++s)
        {
            TransitionConstant* transitions[kTransitions];
            for (uint32_t t = 0; t < kTransitions; ++t)
            {
                TransitionConstant* transition = NewRecord<TransitionConstant>(allocator);
                // Leads to the next three states round the ring: state 18 goes to 19, 0 and 1.
                // With fewer transitions than states, none leads back to its own state.
                transition->m_DestinationState = (s + t + 1) % kStates;
                transition->m_TransitionDuration = 0.2f;
                AllocateArray(transition->m_ConditionConstantArray, 2, allocator, OffsetPtr<ConditionConstant>());
                // Condition 0 compares a parameter with 0, 0.1 or 0.2, depending on the
                // transition, and condition 1 waits for exit time 0.9. Both records get all four
                // fields filled, whichever mode they have.
                for (uint32_t c = 0; c < 2; ++c)
                {
                    ConditionConstant* condition = NewRecord<ConditionConstant>(allocator);
                    condition->m_ConditionMode = c == 0 ? kConditionGreaterThan : kConditionExitTimeReached;
                    condition->m_EventID = values->m_ValueArray[t % 2].m_ID;
                    condition->m_EventThreshold = 0.1f * float(t);
                    condition->m_ExitTime = 0.9f;
                    transition->m_ConditionConstantArray[c].Set(condition);
                }
                transitions[t] = transition;
            }
            // State s blends clips 2s and 2s + 1, so the last state uses 38 and 39, and the layers
            // share the same 40 clip numbers.
            BlendTreeConstant* tree = TwoClipBlend(allocator, values->m_ValueArray[0].m_ID, 2 * s);
            StateConstant* state = CreateStateConstant(transitions, kTransitions, 1.0f, true, false, 0.0f, &tree, 1,
                                                       ComputeCRC32("State" + std::to_string(s)), s, 0, true, allocator);
            // The offset runs on across layers instead of starting over: two leaves a state make
            // 40 slots a layer, so layer 1 starts at 40 and the last state of layer 7 gets 318.
            state->m_LeafInfoArray[0].m_IndexOffset = slot;
            slot += 2;
            states.push_back(state);
        }
        constant->m_StateMachineArray[layer].Set(
            CreateStateMachineConstant(states.data(), kStates, 0, nullptr, 0, 1, allocator));
        LayerConstant* layerConstant = NewRecord<LayerConstant>(allocator);
        layerConstant->m_StateMachineIndex = layer;
        layerConstant->m_DefaultWeight = 1.0f;
        InitFullHumanPartMask(layerConstant->m_BodyMask);
        constant->m_LayerArray[layer].Set(layerConstant);
    }
    controller->SetControllerSize(1 << 18);
    std::vector<UInt8> bytes = Stored(*controller);
    Delete(controller);
    return bytes;
}

std::vector<UInt8> StoredLargeAvatar()
{
    Avatar* avatar = New<Avatar>();
    avatar->SetName("Crowd");
    AvatarConstant* constant = animator_assets::FillHumanoidAvatar(*avatar);
    // Forty-four more nodes (fingers, props) hung under the hands and the head.
    std::vector<std::string> names;
    std::vector<const char*> pointers;
    std::vector<int32_t> parents;
    // Stays a reference to the first skeleton even after the constant is pointed at the new one;
    // the parents, axes and identifiers are taken from here.
    const Skeleton& figure = *constant->m_AvatarSkeleton;
    for (uint32_t i = 0; i < figure.m_NodeCount; ++i)
    {
        names.push_back("Bone" + std::to_string(i));
        parents.push_back(figure.m_Node[i].m_ParentId);
    }
    for (uint32_t i = figure.m_NodeCount; i < kAvatarNodes; ++i)
    {
        names.push_back("Extra" + std::to_string(i));
        // Extras hang on nodes 12, 15 or 3 in turn: node 16 on 15, node 17 on 3, node 18 on 12.
        // These belong to the figure, so a parent comes ahead of its child in the array.
        parents.push_back(int32_t(i % 3 == 0 ? 12 : i % 3 == 1 ? 15 : 3));
    }
    // Pointers are taken once names is complete; a push_back that grows the vector moves the
    // strings and could leave earlier c_str results dangling.
    for (const std::string& name : names)
        pointers.push_back(name.c_str());
    memory::Allocator& allocator = avatar->GetAllocator();
    Skeleton* skeleton = animator_assets::MakeNamedSkeleton(allocator, pointers, parents);
    // The figure's own nodes keep their identifiers and axes.
    skeleton->m_AxesArray = figure.m_AxesArray;
    for (uint32_t i = 0; i < figure.m_NodeCount; ++i)
    {
        skeleton->m_ID[i] = figure.m_ID[i];
        skeleton->m_Node[i].m_AxesId = figure.m_Node[i].m_AxesId;
    }
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(animator_assets::MakeStandingPose(allocator, *skeleton, 0.1f));
    constant->m_DefaultPose.Set(animator_assets::MakeStandingPose(allocator, *skeleton, 0.1f));
    AllocateArray(constant->m_SkeletonNameIDArray, kAvatarNodes, allocator, 0u);
    for (uint32_t i = 0; i < kAvatarNodes; ++i)
        constant->m_SkeletonNameIDArray[i] = skeleton->m_ID[i];
    const Skeleton& human = *constant->m_Human->m_Skeleton;
    // The forward array keeps its size, since the human skeleton is unchanged, but its entries
    // must be worked out against the new avatar skeleton. The reverse array has an entry for each
    // avatar node, so it is allocated anew for 60, filled with -1, and built from the forward one,
    // which therefore has to come first.
    BuildSkeletonIndexArray(constant->m_HumanSkeletonIndexArray.begin(), human, *skeleton);
    AllocateArray(constant->m_HumanSkeletonReverseIndexArray, kAvatarNodes, allocator, int32_t(-1));
    BuildSkeletonReverseIndexArray(constant->m_HumanSkeletonReverseIndexArray.begin(),
                                   constant->m_HumanSkeletonIndexArray.begin(), human, *skeleton);
    avatar->SetAvatarSize(1 << 16);
    std::vector<UInt8> bytes = Stored(*avatar);
    Delete(avatar);
    return bytes;
}

template <class T> void ReadAsset(benchmark::State& state, const std::vector<UInt8>& stored)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(stored.size());
    std::memcpy(bytes.data(), stored.data(), stored.size());
    for (auto _ : state)
    {
        // A new asset on each pass, so creating and deleting it count in the time along with the
        // read.
        T* asset = New<T>();
        ReadObjectFromArray(*asset, bytes, 0);
        benchmark::DoNotOptimize(asset);
        Delete(asset);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stored.size()));
}

void CopyBytes(benchmark::State& state, const std::vector<UInt8>& stored)
{
    std::vector<UInt8> copy(stored.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), stored.data(), stored.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stored.size()));
}

void BM_ReadController_8Layers20States3Transitions(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles the iteration
    // count; the static keeps the costly build to the first call.
    static const std::vector<UInt8> s_Stored = StoredLargeController();
    ReadAsset<AnimatorController>(state, s_Stored);
}
BENCHMARK(BM_ReadController_8Layers20States3Transitions);

void BM_CopyControllerBytes(benchmark::State& state)
{
    static const std::vector<UInt8> s_Stored = StoredLargeController();
    CopyBytes(state, s_Stored);
}
BENCHMARK(BM_CopyControllerBytes);
NEXIL_BENCHMARK_BASELINE(BM_ReadController_8Layers20States3Transitions, BM_CopyControllerBytes);

void BM_ReadAvatar_60Nodes(benchmark::State& state)
{
    static const std::vector<UInt8> s_Stored = StoredLargeAvatar();
    ReadAsset<Avatar>(state, s_Stored);
}
BENCHMARK(BM_ReadAvatar_60Nodes);

void BM_CopyAvatarBytes(benchmark::State& state)
{
    // Built apart from the bytes of BM_ReadAvatar_60Nodes, but by the same function from fixed
    // inputs, so both sides handle the same content.
    static const std::vector<UInt8> s_Stored = StoredLargeAvatar();
    CopyBytes(state, s_Stored);
}
BENCHMARK(BM_CopyAvatarBytes);
NEXIL_BENCHMARK_BASELINE(BM_ReadAvatar_60Nodes, BM_CopyAvatarBytes);
} // namespace

BENCHMARK_MAIN();
