/*
 * Builds avatar, controller and clip constants in memory, the way a loaded asset would hold them.
 * The Fill functions work alike: the asset creates its own constant, the nested records come from
 * that asset's allocator, and the finished constant is returned with its parts linked in. kFigure
 * is the one source for the humanoid, and its row order is the node order used throughout. Names
 * are stored as hashes, so the avatar and the controller also record the text behind each one.
 * StartAssetRegistry stands apart and sets up the object system that asset classes need.
 */
#include "tests/support/animation/AnimatorAssets.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace motive;

namespace animator_assets
{
namespace
{
// The figure's nodes: the root, then each bone under its parent.
struct FigureNode
{
    const char* name;
    // Row of the parent in kFigure, which has to be an earlier row; -1 for the root.
    int32_t parent;
    // Index into the human's m_HumanBoneIndex; -1 for the root, which stands for no human bone.
    int bone;
    float4 offset;
};

// A row's position is its node index and parents are row numbers, so a row inserted in the middle
// shifts the numbers after it: LeftLowerLeg names row 4, LeftUpperLeg. Hips has to stay in row 1,
// because the root motion bone is set by that index.
const FigureNode kFigure[kHumanoidNodeCount] = {
    {"Figure", -1, -1, {0, 0, 0, 0}},
    {"Hips", 0, kHips, {0, 1.0f, 0, 0}},
    {"Spine", 1, kSpine, {0, 0.2f, 0, 0}},
    {"Head", 2, kHead, {0, 0.5f, 0, 0}},
    {"LeftUpperLeg", 1, kLeftUpperLeg, {-0.1f, -0.05f, 0, 0}},
    {"LeftLowerLeg", 4, kLeftLowerLeg, {0, -0.45f, 0, 0}},
    {"LeftFoot", 5, kLeftFoot, {0, -0.45f, 0, 0}},
    {"RightUpperLeg", 1, kRightUpperLeg, {0.1f, -0.05f, 0, 0}},
    {"RightLowerLeg", 7, kRightLowerLeg, {0, -0.45f, 0, 0}},
    {"RightFoot", 8, kRightFoot, {0, -0.45f, 0, 0}},
    {"LeftUpperArm", 2, kLeftUpperArm, {-0.2f, 0.4f, 0, 0}},
    {"LeftLowerArm", 10, kLeftLowerArm, {-0.3f, 0, 0, 0}},
    {"LeftHand", 11, kLeftHand, {-0.25f, 0, 0, 0}},
    {"RightUpperArm", 2, kRightUpperArm, {0.2f, 0.4f, 0, 0}},
    {"RightLowerArm", 13, kRightLowerArm, {0.3f, 0, 0, 0}},
    {"RightHand", 14, kRightHand, {0.25f, 0, 0, 0}},
};

template <class T> T* New(memory::Allocator& allocator)
{
    return NewRecord<T>(allocator);
}

// T is deduced from the array alone, so callers can pass a braced list: {1u, 2u} becomes a vector
// of two elements, and {lift} a vector of one.
template <class T> void Fill(OffsetArray<T>& array, memory::Allocator& allocator, const std::vector<T>& values)
{
    AllocateArray(array, values.size(), allocator, T{});
    for (size_t i = 0; i < values.size(); ++i)
        array[i] = values[i];
}

// The parameter is referred to by the CRC-32 of its name, so the text must match the one hashed
// into the controller's value array exactly, or the condition refers to no parameter there.
ConditionConstant* MakeCondition(memory::Allocator& allocator, uint32_t mode, const char* parameter, float threshold)
{
    ConditionConstant* condition = New<ConditionConstant>(allocator);
    condition->m_ConditionMode = mode;
    condition->m_EventID = ComputeCRC32(parameter);
    condition->m_EventThreshold = threshold;
    return condition;
}

// The destination is an index into the state array given to the state machine. The conditions are
// linked, not copied, so they have to come from the same allocator as the transition and live as
// long.
TransitionConstant* MakeTransition(memory::Allocator& allocator, uint32_t destination, float duration,
                                   std::vector<ConditionConstant*> conditions)
{
    TransitionConstant* transition = New<TransitionConstant>(allocator);
    transition->m_DestinationState = destination;
    transition->m_TransitionDuration = duration;
    AllocateArray(transition->m_ConditionConstantArray, conditions.size(), allocator, OffsetPtr<ConditionConstant>());
    for (size_t i = 0; i < conditions.size(); ++i)
        transition->m_ConditionConstantArray[i].Set(conditions[i]);
    return transition;
}

// A 1D blend of two clips on the parameter.
BlendTreeConstant* MakeBlendOfTwo(memory::Allocator& allocator, const char* parameter, uint32_t firstClip,
                                  uint32_t secondClip, float firstThreshold, float secondThreshold)
{
    BlendTreeConstant* tree = New<BlendTreeConstant>(allocator);
    // Node 0 is the blend and nodes 1 and 2 are its leaves. The root finds its children by these
    // indices, so they must agree with the i + 1 used when the leaves are stored.
    AllocateArray(tree->m_NodeArray, 3, allocator, OffsetPtr<BlendTreeNodeConstant>());
    BlendTreeNodeConstant* root = New<BlendTreeNodeConstant>(allocator);
    root->m_BlendType = kBlend1d;
    root->m_BlendEventID = ComputeCRC32(parameter);
    Fill(root->m_ChildIndices, allocator, {1u, 2u});
    root->m_Blend1dData.Set(New<Blend1dDataConstant>(allocator));
    Fill(root->m_Blend1dData->m_ChildThresholdArray, allocator, {firstThreshold, secondThreshold});
    tree->m_NodeArray[0].Set(root);
    const uint32_t clips[2] = {firstClip, secondClip};
    for (uint32_t i = 0; i < 2; ++i)
    {
        BlendTreeNodeConstant* leaf = New<BlendTreeNodeConstant>(allocator);
        leaf->m_ClipID = clips[i];
        leaf->m_ClipIndex = clips[i];
        leaf->m_Duration = 1.0f;
        tree->m_NodeArray[i + 1].Set(leaf);
    }
    return tree;
}

// The prefix has to be the layer's own name, the text hashed into the layer's m_Binding; "Idle"
// gives "Base Layer.Idle".
std::string StatePath(const char* state)
{
    return std::string("Base Layer.") + state;
}
} // namespace

// The order matters: classes are announced first, with NamedObject ahead of the clip and animator
// classes, and RegisterAllClasses then works on what was announced. The message handler is created
// before the classes are initialized and is itself initialized last, when they are all in place.
void StartAssetRegistry()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    RegisterAnimationClipClasses();
    RegisterAnimatorAssetClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
}

// Both vectors must have the same length, as the count comes from names alone. Axes are left empty
// here; a caller that wants joints adds them and sets each node's m_AxesId.
Skeleton* MakeNamedSkeleton(memory::Allocator& allocator, const std::vector<const char*>& names,
                            const std::vector<int32_t>& parents)
{
    Skeleton* skeleton = New<Skeleton>(allocator);
    const size_t count = names.size();
    Node* nodes = NewArray(allocator, count, Node{});
    uint32_t* ids = NewArray(allocator, count, uint32_t(0));
    // Holds the unfinished hash of each node's path, so a child continues from its parent's value
    // instead of hashing the whole path again. This is why parents must come first: a later parent
    // would still hold the root's starting value.
    std::vector<uint32_t> registers(count, kRootPathRegister);
    for (size_t i = 0; i < count; ++i)
    {
        nodes[i].m_ParentId = parents[i];
        // A node without a parent keeps the starting value, so its name never enters a path: in
        // the figure, Spine is hashed below Hips, and "Figure" takes no part. A second parentless
        // node would get the same id as the first.
        if (parents[i] >= 0)
            registers[i] = HashChildPath(registers[size_t(parents[i])], names[i]);
        ids[i] = PathHashOfRegister(registers[i]);
    }
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    skeleton->m_NodeCount = uint32_t(count);
    return skeleton;
}

SkeletonPose* MakeStandingPose(memory::Allocator& allocator, const Skeleton& skeleton, float offset)
{
    SkeletonPose* pose = CreateSkeletonPose(skeleton, allocator);
    // Starts at 1, so the root keeps the transform CreateSkeletonPose gave it and only the nodes
    // below it are moved.
    for (uint32_t i = 1; i < pose->m_X.count; ++i)
        pose->m_X[i].t = {0.0f, offset, 0.0f, 0.0f};
    return pose;
}

// The names point at string literals, so they stay valid after the returned vector is gone.
std::vector<FigureNodeInfo> HumanoidFigureNodes()
{
    std::vector<FigureNodeInfo> nodes;
    for (const FigureNode& node : kFigure)
        nodes.push_back(FigureNodeInfo{node.name, node.parent, node.offset});
    return nodes;
}

// Builds the skeleton from kFigure, gives each bone its axes, then makes the poses, the identifier
// texts, the human and the index mappings. The steps depend on one another: the poses are sized by
// the skeleton, and the texts use the ids it was given.
AvatarConstant* FillHumanoidAvatar(Avatar& avatar)
{
    memory::Allocator& allocator = avatar.GetAllocator();
    AvatarConstant* constant = avatar.CreateAvatarConstant(0);
    std::vector<const char*> names;
    std::vector<int32_t> parents;
    for (const FigureNode& node : kFigure)
    {
        names.push_back(node.name);
        parents.push_back(node.parent);
    }
    Skeleton* skeleton = MakeNamedSkeleton(allocator, names, parents);
    // Every bone bends about its own axes, within a radian each way.
    Axes joint;
    joint.m_Type = 1;
    joint.m_Limit.m_Min = {-1.0f, -1.0f, -1.0f, 0.0f};
    joint.m_Limit.m_Max = {1.0f, 1.0f, 1.0f, 0.0f};
    // There is one entry fewer than nodes because the root has no joint; bone i uses entry i - 1.
    // Each entry starts as a copy of joint, so only the length and rotations remain to be set
    // below.
    AllocateArray(skeleton->m_AxesArray, kHumanoidNodeCount - 1, allocator, joint, 16);
    for (uint32_t i = 1; i < kHumanoidNodeCount; ++i)
    {
        skeleton->m_Node[i].m_AxesId = int32_t(i - 1);
        // A bone runs to its first child and is as long as that child's
        // offset; the hands and feet end their chains, of no length, pointing
        // on from their parents. Its joint frame's x axis is the bone, so
        // twists turn about it, and the rest (pre-rotation times the
        // inverse post-rotation) is the identity.
        float length = 0.0f;
        float4 direction = kFigure[i].offset;
        // Children always have higher indices than their parent, so the search can start at i + 1.
        // Hips finds Spine first and gets length 0.2 pointing up, although the legs are its
        // children too. Head finds none, so like the hands and feet it has length 0 and keeps the
        // direction of its own offset.
        for (uint32_t child = i + 1; child < kHumanoidNodeCount; ++child)
            if (kFigure[child].parent == int32_t(i))
            {
                direction = kFigure[child].offset;
                length = std::sqrt(Dot3(direction, direction));
                break;
            }
        Axes& axes = skeleton->m_AxesArray[i - 1];
        axes.m_Length = length;
        // The left arm's bones run along -x, directly opposite the starting axis, so there the
        // rotation is a half turn, for which the two directions alone do not fix the turning axis.
        axes.m_PostQ = ShortestArcRotation({1.0f, 0.0f, 0.0f, 0.0f}, direction);
        axes.m_PreQ = axes.m_PostQ;
    }

    SkeletonPose* rest = CreateSkeletonPose(*skeleton, allocator);
    for (uint32_t i = 0; i < kHumanoidNodeCount; ++i)
        rest->m_X[i].t = kFigure[i].offset;
    // The avatar's pose, its default pose and the human's reference pose are three separate copies
    // of the same values, so changing one leaves the others alone. The skeleton, in contrast, is
    // shared.
    SkeletonPose* defaults = CreateSkeletonPose(*skeleton, allocator);
    CopySkeletonPose(*rest, *defaults);
    SkeletonPose* reference = CreateSkeletonPose(*skeleton, allocator);
    CopySkeletonPose(*rest, *reference);

    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(rest);
    constant->m_DefaultPose.Set(defaults);
    AllocateArray(constant->m_SkeletonNameIDArray, kHumanoidNodeCount, allocator, uint32_t(0));
    for (uint32_t i = 0; i < kHumanoidNodeCount; ++i)
    {
        // The id is the hash of the node's path, but the text stored for it is just the node's own
        // name.
        constant->m_SkeletonNameIDArray[i] = skeleton->m_ID[i];
        avatar.GetIdentifierTexts()[skeleton->m_ID[i]] = kFigure[i].name;
    }

    Human* human = New<Human>(allocator);
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(reference);
    // Starts at 1 because the root's bone is -1, which as a size_t would index far outside the
    // array.
    for (uint32_t i = 1; i < kHumanoidNodeCount; ++i)
        human->m_HumanBoneIndex[size_t(kFigure[i].bone)] = int32_t(i);
    // The figure has no fingers, so the hand records are attached without any finger indices being
    // filled in.
    human->m_LeftHand.Set(New<Hand>(allocator));
    human->m_RightHand.Set(New<Hand>(allocator));
    constant->m_Human.Set(human);

    AllocateArray(constant->m_HumanSkeletonIndexArray, kHumanoidNodeCount, allocator, int32_t(-1));
    BuildSkeletonIndexArray(constant->m_HumanSkeletonIndexArray.begin(), *skeleton, *skeleton);
    AllocateArray(constant->m_HumanSkeletonReverseIndexArray, kHumanoidNodeCount, allocator, int32_t(-1));
    // Takes the forward array as input, so that one has to be filled first.
    BuildSkeletonReverseIndexArray(constant->m_HumanSkeletonReverseIndexArray.begin(),
                                   constant->m_HumanSkeletonIndexArray.begin(), *skeleton, *skeleton);
    // Node 1 is Hips. Its parent, the root, sits at the origin, so its offset is also its position
    // in the figure.
    constant->m_RootMotionBoneIndex = 1;
    constant->m_RootMotionBoneX.t = kFigure[1].offset;
    return constant;
}

// The three curves are numbered by kind: streamed 0, dense 1, constant 2. The length must be above
// zero, since it divides the slope and, through the frame count, the phase of the sine.
ClipMuscleConstant* FillCompiledClip(AnimationClip& clip, float length, float lift)
{
    clip.SetAnimationType(AnimationClip::kGeneric);
    ClipMuscleConstant* constant = clip.CreateMuscleClip(0);
    memory::Allocator& allocator = clip.GetBlobAllocator();
    Clip* part = New<Clip>(allocator);
    constant->m_Clip.Set(part);
    constant->m_StartTime = 0.0f;
    constant->m_StopTime = length;

    // Frames of (time, key count, keys of curve index and four coefficients).
    const float slope = 2.0f * lift / length;
    // The stream mixes integers and floats in 32-bit words, so the floats go in as their bit
    // patterns; a plain conversion would turn 0.5 into 0.
    auto bits = [](float value) {
        uint32_t word;
        std::memcpy(&word, &value, sizeof(word));
        return word;
    };
    // Each row is one frame of seven words with a single key. The third coefficient is the slope
    // and the last the value at the key's time, so the second row starts at lift and falls. The
    // last frame lies a second past the stop time, so the falling segment covers the clip right up
    // to its end.
    const std::vector<uint32_t> stream = {bits(0.0f),          1, 0, bits(0.0f), bits(0.0f), bits(slope),  bits(0.0f),
                                          bits(length / 2.0f), 1, 0, bits(0.0f), bits(0.0f), bits(-slope), bits(lift),
                                          bits(length + 1.0f), 1, 0, bits(0.0f), bits(0.0f), bits(0.0f),   bits(0.0f)};
    Fill(part->m_StreamedClip.data, allocator, stream);
    part->m_StreamedClip.curveCount = 1;

    // One more than the number of intervals, so that both ends are sampled: one second gives 31
    // frames, and dividing by frames - 1 puts the last one at exactly one full period.
    const int frames = int(std::ceil(length * 30.0f)) + 1;
    std::vector<float> samples;
    for (int f = 0; f < frames; ++f)
        samples.push_back(lift * std::sin(6.2831853f * float(f) / float(frames - 1)));
    part->m_DenseClip.m_FrameCount = frames;
    part->m_DenseClip.m_CurveCount = 1;
    part->m_DenseClip.m_SampleRate = 30.0f;
    Fill(part->m_DenseClip.m_SampleArray, allocator, samples);
    Fill(part->m_ConstantClip.data, allocator, {lift});

    // Start and stop value of each curve. The streamed and dense curves begin and end at zero, so
    // only the constant curve, set next, differs.
    Fill(constant->m_ValueArrayDelta, allocator, std::vector<ValueDelta>(kCompiledClipCurves, ValueDelta{0.0f, 0.0f}));
    constant->m_ValueArrayDelta[2] = {lift, lift};
    clip.SetMuscleClipSize(4096);
    return constant;
}

// The parameters come first, then the transitions, blend trees and states, and last the state
// machine and the layer, as each group refers to the ones before it. Every hash of a parameter,
// state, state path or layer name is entered in the texts as it is made.
ControllerConstant* FillTwoStateController(AnimatorController& controller)
{
    memory::Allocator& allocator = controller.GetAllocator();
    ControllerConstant* constant = controller.CreateControllerConstant(0);
    auto& texts = controller.GetIdentifierTexts();

    const uint32_t types[] = {kFloatType, kTriggerType, kBoolType};
    const char* parameters[] = {kSpeedParameter, kJumpParameter, kGroundedParameter};
    ValueArrayConstant* values = CreateValueArrayConstantFromTypes(types, 3, allocator);
    for (uint32_t i = 0; i < 3; ++i)
    {
        // The same hash that MakeCondition and MakeBlendOfTwo store, which is what ties conditions
        // and blends to this parameter.
        values->m_ValueArray[i].m_ID = ComputeCRC32(parameters[i]);
        texts[values->m_ValueArray[i].m_ID] = parameters[i];
    }
    ValueArray* defaults = CreateValueArray(*values, allocator);
    // Grounded is parameter 2, but its place among the bool values is given by m_Index, so it is
    // looked up instead of assumed.
    defaults->m_BoolValues[values->m_ValueArray[2].m_Index] = true;
    constant->m_Values.Set(values);
    constant->m_DefaultValues.Set(defaults);

    // Destinations follow stateNames: 0 is Idle, 1 is Walk. At a Speed of exactly 0.5 neither this
    // condition nor the opposite one holds, so the current state is kept.
    TransitionConstant* toWalk =
        MakeTransition(allocator, 1, 0.25f, {MakeCondition(allocator, kConditionGreaterThan, kSpeedParameter, 0.5f)});
    TransitionConstant* toIdle =
        MakeTransition(allocator, 0, 0.25f, {MakeCondition(allocator, kConditionLessThan, kSpeedParameter, 0.5f)});
    TransitionConstant* jump =
        MakeTransition(allocator, 0, 0.1f,
                       {MakeCondition(allocator, kConditionBoolTrue, kJumpParameter, 0.0f),
                        MakeCondition(allocator, kConditionBoolTrue, kGroundedParameter, 0.0f)});

    BlendTreeConstant* idleTree = CreateBlendTreeConstant(0, allocator);
    idleTree->m_NodeArray[0]->m_ClipIndex = 0;
    // Clip 0 has full weight at Speed 0.5, the value at which Walk is entered, and clip 1 at 2;
    // half-way, at 1.25, both count equally.
    BlendTreeConstant* walkTree = MakeBlendOfTwo(allocator, kSpeedParameter, 0, 1, 0.5f, 2.0f);
    const char* stateNames[] = {kIdleState, kWalkState};
    BlendTreeConstant* trees[] = {idleTree, walkTree};
    TransitionConstant* outgoing[] = {toWalk, toIdle};
    StateConstant* states[2];
    // Running count of leaves, giving each state its own range of clip slots: Idle starts at 0
    // with one leaf, Walk at 1 with two, which makes the three of kTwoStateClipSlots. Clip 0
    // therefore has two slots, one per state.
    uint32_t slot = 0;
    for (uint32_t s = 0; s < 2; ++s)
    {
        const uint32_t nameID = ComputeCRC32(stateNames[s]);
        const std::string path = StatePath(stateNames[s]);
        const uint32_t pathID = ComputeCRC32(path);
        states[s] = CreateStateConstant(&outgoing[s], 1, 1.0f, true, false, 0.0f, &trees[s], 1, nameID, pathID, 0,
                                        true, allocator);
        states[s]->m_LeafInfoArray[0].m_IndexOffset = slot;
        slot += states[s]->m_LeafInfoArray[0].m_IDArray.count;
        texts[nameID] = stateNames[s];
        texts[pathID] = path;
    }
    // The jump is handed to the machine and not to a state, so it can be taken from either one.
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, &jump, 1, 1, allocator);
    AllocateArray(constant->m_StateMachineArray, 1, allocator, OffsetPtr<StateMachineConstant>());
    constant->m_StateMachineArray[0].Set(machine);

    LayerConstant* layer = New<LayerConstant>(allocator);
    InitFullHumanPartMask(layer->m_BodyMask);
    layer->m_DefaultWeight = 1.0f;
    layer->m_Binding = ComputeCRC32("Base Layer");
    texts[layer->m_Binding] = "Base Layer";
    AllocateArray(constant->m_LayerArray, 1, allocator, OffsetPtr<LayerConstant>());
    constant->m_LayerArray[0].Set(layer);
    return constant;
}

// A local function computes all channels for one phase of the cycle; sampling it gives the dense
// curves, and its two ends give the start transforms and deltas, so these cannot drift apart. The
// length must be above zero, or the phase would be divided by zero.
ClipMuscleConstant* FillHumanoidWalkClip(AnimationClip& clip, float length)
{
    clip.SetAnimationType(AnimationClip::kHumanoid);
    ClipMuscleConstant* constant = clip.CreateMuscleClip(0);
    memory::Allocator& allocator = clip.GetBlobAllocator();
    Clip* part = New<Clip>(allocator);
    constant->m_Clip.Set(part);
    constant->m_StartTime = 0.0f;
    constant->m_StopTime = length;
    constant->m_LoopTime = true;
    InitializeHumanoidCurveNames();

    // What IsMuscleBinding takes for a humanoid channel.
    constexpr uint8_t kMuscleBindingType = 8;
    // The channels in curve order: the root, both feet, then the two upper legs' front-back muscles.
    std::vector<int> slots;
    // Three transforms of seven channels, position then quaternion, are 21 curves, and the two leg
    // muscles make 23. The values returned by frame below must keep exactly this order.
    for (int i = 0; i < 3 * kChannelsPerTransform; ++i)
        slots.push_back(kRootChannels + i);
    slots.push_back(kBodyMuscleChannels + kBoneMuscles[kLeftUpperLeg][0]);
    slots.push_back(kBodyMuscleChannels + kBoneMuscles[kRightUpperLeg][0]);
    // -1 marks a channel without a curve. It has to be written over the whole array before the
    // loop below enters the curves that exist.
    for (int32_t& entry : constant->m_IndexArray)
        entry = -1;
    std::vector<GenericBinding> bindings;
    for (size_t curve = 0; curve < slots.size(); ++curve)
    {
        // The index array leads from channel to curve and the bindings from curve to channel name;
        // one loop fills both, so they agree. The curve names must have been initialized before
        // they are looked up here.
        constant->m_IndexArray[size_t(slots[curve])] = int32_t(curve);
        bindings.push_back(GenericBinding{0, ComputeCRC32(GetHumanoidCurveName(size_t(slots[curve]))), 0,
                                          kAnimatorClassID, kMuscleBindingType, 0});
    }
    clip.GetBindingConstant().genericBindings = bindings;

    const int frames = int(std::ceil(length * 30.0f)) + 1;
    const uint32_t curves = uint32_t(slots.size());
    // The phase u runs from 0 to 1 over the cycle. At 0.25 swing is 1: the root is at height 0.97
    // and z 0.3, the left foot is lifted by 0.05 and 0.3 ahead, the right foot is down and 0.3
    // behind, and the muscles are at 0.6 and -0.6. The height's cosine runs twice per cycle, one
    // bob for each step.
    auto frame = [&](float u) {
        const float swing = std::sin(6.2831853f * u);
        const float lift = std::max(0.0f, swing) * 0.05f;
        const std::vector<float> root = {0.0f, kWalkHipHeight + 0.03f * std::cos(12.566371f * u), kWalkStride * u,
                                         0.0f, 0.02f * swing, 0.0f, 1.0f};
        std::vector<float> values = root;
        for (float side : {-1.0f, 1.0f})
        {
            const float step = -side * kWalkStep * swing;
            const float up = side < 0.0f ? lift : std::max(0.0f, -swing) * 0.05f;
            for (float v : {0.1f * side, -0.95f * kWalkHipHeight + up, step, 0.0f, 0.0f, 0.0f, 1.0f})
                values.push_back(v);
        }
        values.push_back(0.6f * swing);
        values.push_back(-0.6f * swing);
        return values;
    };
    std::vector<float> samples;
    for (int f = 0; f < frames; ++f)
    {
        // Samples are stored frame by frame with all curves of a frame together, so a one-second
        // clip holds 31 times 23 values.
        const std::vector<float> values = frame(float(f) / float(frames - 1));
        samples.insert(samples.end(), values.begin(), values.end());
    }
    part->m_DenseClip.m_FrameCount = frames;
    part->m_DenseClip.m_CurveCount = curves;
    part->m_DenseClip.m_SampleRate = 30.0f;
    Fill(part->m_DenseClip.m_SampleArray, allocator, samples);

    // The start, its feet, and the delta pose taking the body at the end back to the start.
    const std::vector<float> first = frame(0.0f);
    const std::vector<float> last = frame(1.0f);
    // The root's sampled quaternion has w 1 and a small y, so it is not of unit length between the
    // ends; it is normalized before it serves as a rotation.
    auto transformAt = [](const std::vector<float>& values, size_t at) {
        xform x;
        x.t = float4(values[at], values[at + 1], values[at + 2], 0.0f);
        x.q = QuatNormalize({values[at + 3], values[at + 4], values[at + 5], values[at + 6]});
        return x;
    };
    constant->m_StartX = transformAt(first, 0);
    constant->m_LeftFootStartX = transformAt(first, kChannelsPerTransform);
    constant->m_RightFootStartX = transformAt(first, 2 * kChannelsPerTransform);
    // Start and end differ only by the stride, so this comes to a move of -1.2 along z, up to
    // rounding.
    constant->m_DeltaPose.m_RootX = ComposeXform(InvertXform(transformAt(last, 0)), constant->m_StartX);
    std::vector<ValueDelta> deltas;
    // Start and stop value per curve, in curve order: curve 2, the root's z, gets 0 and 1.2, while
    // the others end where they began, up to rounding.
    for (uint32_t curve = 0; curve < curves; ++curve)
        deltas.push_back({first[curve], last[curve]});
    Fill(constant->m_ValueArrayDelta, allocator, deltas);
    clip.SetMuscleClipSize(16384);
    return constant;
}
} // namespace animator_assets
