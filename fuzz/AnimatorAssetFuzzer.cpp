// Hostile stored avatars and animator controllers: the first byte picks which
// (even: avatar, odd: controller), the rest is the object's stored form. A
// constant that survives the read must pass the check the read made; its
// records are then walked the way the animation runtime walks them (poses
// converted and posed through their joints; every state machine evaluated
// for some frames over an animation set of missing clips; the controller's
// own animation set, built when it awakens, gives an animator's records),
// with the sanitizers watching every access, and the asset is written and
// read back.
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/Hand.h"
#include "Runtime/Animation/motive/JointAngles.h"
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace motive;

namespace
{
// Does not depend on NDEBUG, so each expectation below is tested in every build.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// T must provide kClassID and be a registered class, so the asset registry has to be started
// first. The caller deletes the result with Object::DeleteObject.
template <class T> T* New()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
}

// Copies the bytes out of the temporary-memory array into a vector, so that two stored forms can
// be compared with ==.
std::vector<UInt8> Stored(Object& object)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(object, bytes, 0);
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// The inverse of Stored. It neither checks nor awakens the object; the caller does that where it
// is wanted.
void Restore(Object& object, const UInt8* data, size_t size)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(size);
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    ReadObjectFromArray(object, bytes, 0);
}

// Takes a skeleton through joint angles, then to a global pose and back. Without a pose, the local
// one stays as CreateSkeletonPose made it.
void PoseSkeleton(const Skeleton& skeleton, const SkeletonPose* pose, memory::Allocator& allocator)
{
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    if (pose != nullptr)
        CopySkeletonPose(*pose, *local);
    for (uint32_t node = 0; node < skeleton.m_NodeCount; ++node)
    {
        const float4 angles = GetJointDoF(skeleton, *local, int32_t(node));
        // Halves the first angle and clears the fourth component, so (0.4, 0.2, 0.1, w) is written
        // back as (0.2, 0.2, 0.1, 0).
        SetJointDoF(skeleton, *local, {angles.x * 0.5f, angles.y, angles.z, 0.0f}, int32_t(node));
    }
    LocalToGlobalPose(skeleton, *local, *global);
    // The count is unsigned, so an empty skeleton would wrap to 4294967295 in the subtraction.
    // With 5 nodes the chain starts at node 4.
    if (skeleton.m_NodeCount > 0)
        GlobalToLocalChain(skeleton, *global, *local, int32_t(skeleton.m_NodeCount - 1), -1);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
}

// An avatar without a constant has nothing to walk. One without a human, or whose human has no
// skeleton, stops after its own skeleton is posed.
void WalkAvatar(const Avatar& avatar)
{
    const AvatarConstant* constant = avatar.GetAvatarConstant();
    if (constant == nullptr)
        return;
    Check(ValidateAvatarConstant(*constant).empty());
    memory::MotiveAllocator allocator(kMemAnimation);
    if (const Skeleton* skeleton = constant->m_AvatarSkeleton.Get())
        PoseSkeleton(*skeleton, constant->m_DefaultPose.Get(), allocator);
    const Human* human = constant->m_Human.Get();
    if (human == nullptr || human->m_Skeleton.IsNull())
        return;
    const Skeleton& humanSkeleton = *human->m_Skeleton;
    PoseSkeleton(humanSkeleton, human->m_SkeletonPose.Get(), allocator);
    SkeletonPose* local = CreateSkeletonPose(humanSkeleton, allocator);
    HandPose fingers;
    fingers.m_DoFArray[5] = 0.5f;
    // The flags decide whether a hand record is dereferenced. Both hands get the same fingers and
    // write into the same local pose.
    if (human->m_HasLeftHand)
        HandPoseToSkeletonPose(*human->m_LeftHand, humanSkeleton, fingers, *local);
    if (human->m_HasRightHand)
        HandPoseToSkeletonPose(*human->m_RightHand, humanSkeleton, fingers, *local);
    DestroySkeletonPose(local, allocator);
    if (const Skeleton* avatarSkeleton = constant->m_AvatarSkeleton.Get())
    {
        // Each array has one entry per node of the skeleton it is indexed by: 20 human and 60
        // avatar nodes give 20 and 60 entries. The reverse array is built from the first, so that
        // one must be filled before it.
        std::vector<int32_t> index(humanSkeleton.m_NodeCount);
        std::vector<int32_t> reverse(avatarSkeleton->m_NodeCount);
        BuildSkeletonIndexArray(index.data(), humanSkeleton, *avatarSkeleton);
        BuildSkeletonReverseIndexArray(reverse.data(), index.data(), humanSkeleton, *avatarSkeleton);
    }
    avatar.IsHumanoid();
}

// The clip slots the state machines' leaves may name, and the leaf capacity.
struct SlotsAndCapacity
{
    // One past the highest slot a leaf names, at most 4096.
    uint32_t slots = 0;
    // Never below 2, even for a machine without blend trees.
    uint32_t capacity = 2;
};

// Visits every motion set and blend tree of every state, and keeps the largest need found, not the
// sum.
SlotsAndCapacity MeasureStateMachine(const StateMachineConstant& machine)
{
    SlotsAndCapacity measure;
    uint32_t most = 0;
    for (const OffsetPtr<StateConstant>& state : machine.m_StateConstantArray)
    {
        for (uint32_t i = 0; i < state->m_MotionSetCount; ++i)
        {
            const LeafInfoConstant& leaves = state->m_LeafInfoArray[i];
            // Added in 64 bits, since an offset of 4294967295 plus 10 IDs would wrap to 9 in 32
            // bits. The cap bounds the clip array that WalkController allocates. An offset of 10
            // with 3 IDs needs 13 slots.
            measure.slots = std::max<uint32_t>(measure.slots,
                                               uint32_t(std::min<uint64_t>(uint64_t(leaves.m_IndexOffset) + leaves.m_IDArray.count, 4096)));
        }
        for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
            most = std::max(most, GetMaxActiveLeafCount(*tree));
    }
    // Twice the largest tree: 5 active leaves give a capacity of 10.
    measure.capacity = std::max(2u, 2 * most);
    return measure;
}

// One animator's records over the controller's animation set, with an empty avatar.
void MakeAnimatorRecords(const ControllerConstant& constant, const AnimationSet& set, memory::Allocator& allocator)
{
    Check(set.m_MaxBlendedClipCount >= 2 && set.m_LayerCount == constant.m_LayerArray.count);
    // Must come before the reference to the values is taken below.
    Check(set.m_DynamicValuesConstant != nullptr);
    AvatarConstant avatar;
    const ValueArrayConstant& values = *set.m_DynamicValuesConstant;
    ControllerMemory* memory = CreateControllerMemory(constant, avatar, set, values, allocator);
    ControllerScratch* scratch = CreateControllerScratch(constant, avatar, set, values, allocator);
    AnimationSetMemory* setMemory = CreateAnimationSetMemory(set, true, allocator);
    Check(memory != nullptr && scratch != nullptr && setMemory != nullptr);
    DestroyAnimationSetMemory(setMemory, allocator);
    DestroyControllerScratch(scratch, allocator);
    DestroyControllerMemory(memory, allocator);
}

// First makes an animator's records over the controller's own animation set, then runs each state
// machine over a substitute set sized by MeasureStateMachine.
void WalkController(AnimatorController& controller)
{
    const ControllerConstant* constant = controller.GetControllerConstant();
    if (constant == nullptr)
        return;
    Check(ValidateControllerConstant(*constant).empty());
    memory::MotiveAllocator allocator(kMemAnimation);
    // The bindings are made when the controller awakens, so AwakeAfterLoad must have run. A
    // controller that kept its constant but has no bindings is a failure.
    const AnimationSetBindings* bindings = controller.GetAnimationSetBindings();
    Check(bindings != nullptr);
    MakeAnimatorRecords(*constant, *bindings->animationSet, allocator);
    // One value array serves all the machines and is not reset between them, so the second machine
    // starts with floats already raised by 8 times 0.25, or 2.0.
    ValueArray* values = CreateValueArray(*constant->m_Values, allocator);
    ValueArrayCopy(*constant->m_DefaultValues, *values);
    // The extra entry keeps the array from having zero length, and the trailing parentheses start
    // every flag as false.
    std::unique_ptr<bool[]> triggers(new bool[values->m_BoolValues.count + 1]());
    for (const OffsetPtr<StateMachineConstant>& machine : constant->m_StateMachineArray)
    {
        const SlotsAndCapacity measure = MeasureStateMachine(*machine);
        std::vector<AnimationSetClip> slots(measure.slots);
        AnimationSet set;
        set.m_ClipCount = uint32_t(slots.size());
        set.m_ClipArray = slots.data();
        // The set, the workspace and the output must all be given the same capacity.
        set.m_MaxBlendedClipCount = measure.capacity;
        StateMachineMemory* memory = CreateStateMachineMemory(*machine, allocator);
        StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*machine, measure.capacity, allocator);
        StateMachineOutput* output = CreateStateMachineOutput(*machine, measure.capacity, allocator);
        // The workspace borrows the value constant and the trigger flags. Both must be set before
        // the first evaluation and outlive the last.
        workspace->m_ValuesConstant = constant->m_Values.Get();
        workspace->m_TriggerFlags = triggers.get();
        std::vector<float> weights(machine->m_MotionSetCount, 1.0f);
        GotoStateInfo gotoState;
        for (int frame = 0; frame < 8; ++frame)
        {
            // Halfway through, a jump to the last state is requested by its path ID. The count is
            // tested first because a machine without states has no last element.
            if (frame == 4 && machine->m_StateConstantArray.count > 0)
            {
                gotoState.m_StateID = machine->m_StateConstantArray[machine->m_StateConstantArray.count - 1]->m_PathID;
                memory->m_ActiveGotoState = true;
            }
            // Raises every float a little each frame, so that whatever reads them sees a new value
            // each time.
            for (float& value : values->m_FloatValues)
                value += 0.25f;
            const StateMachineInput input{0.1f, values, weights.data(), &gotoState};
            EvaluateStateMachine(*machine, input, *output, *memory, *workspace, &set);
        }
        DestroyStateMachineOutput(output, allocator);
        DestroyStateMachineWorkspace(workspace, allocator);
        DestroyStateMachineMemory(memory, allocator);
    }
    DestroyValueArray(values, allocator);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // The comma expression starts the registry on the first input only and yields true for the
    // static.
    static const bool s_Ready = (animator_assets::StartAssetRegistry(), true);
    (void)s_Ready;
    // The first byte is the selector, so an empty input has nothing to read.
    if (size == 0)
        return 0;
    const bool controller = (data[0] & 1) != 0;
    // Both branches are cast to NamedObject because a conditional expression needs one common
    // type.
    NamedObject* asset = controller ? static_cast<NamedObject*>(New<AnimatorController>())
                                    : static_cast<NamedObject*>(New<Avatar>());
    // An input of one byte gives an empty stored form.
    Restore(*asset, data + 1, size - 1);
    asset->CheckConsistency();
    asset->AwakeAfterLoad(0);
    if (controller)
        WalkController(*static_cast<AnimatorController*>(asset));
    else
        WalkAvatar(*static_cast<Avatar*>(asset));

    // What was kept is written, read back into a new asset and written again unchanged.
    const std::vector<UInt8> written = Stored(*asset);
    // Must be of the same class as the first asset, since the stored form does not include the
    // selector byte.
    NamedObject* again = controller ? static_cast<NamedObject*>(New<AnimatorController>())
                                    : static_cast<NamedObject*>(New<Avatar>());
    Restore(*again, written.data(), written.size());
    // Compares every byte, so a value lost or changed in reading shows up here. The second asset
    // is not awakened first.
    Check(Stored(*again) == written);

    ObjectRegistryLock lock;
    Object::DeleteObject(again);
    Object::DeleteObject(asset);
    return 0;
}
