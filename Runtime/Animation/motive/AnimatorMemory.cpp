/*
 * Builds and frees the records an animator's evaluation works in: frame input and output, avatar
 * and controller memory, and the scratch buffers. A create function with several parts allocates
 * the holder first and then fills it through Make and MakeLinked, which stop allocating at the
 * first failure. On failure it hands the half-built holder to its own destroy function and returns
 * null, so a caller gets a complete record or nothing. This relies on the stored counts matching
 * the arrays that exist, since the destroy loops run on those counts. Array sizes come from the
 * constants passed in, and a record must be freed with the allocator that made it.
 */
#include "Runtime/Animation/motive/AnimatorMemory.h"

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/RecordAllocation.h"

#include <algorithm>

namespace motive
{
namespace
{
constexpr size_t kWordAlignment = 4;
// Passed for MotionResult, HumanPose, AvatarMemory and AvatarScratch; the other holder records
// here are allocated with kWordAlignment.
constexpr size_t kVectorAlignment = 16;

const Skeleton* HumanSkeleton(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    // Null covers both an avatar without a human and a human without a skeleton, so callers must
    // test the result or have asked IsHumanAvatar first.
    return human != nullptr ? human->m_Skeleton.Get() : nullptr;
}

bool HasAvatarSkeleton(const AvatarConstant& avatar)
{
    return !avatar.m_AvatarSkeleton.IsNull();
}

// Motions go with a human or with root motion.
bool HasMotions(const AvatarConstant& avatar)
{
    return IsHumanAvatar(avatar) || HasRootMotion(avatar);
}

MotionResult* NewMotion(memory::Allocator& allocator)
{
    return NewRecord<MotionResult>(allocator, kVectorAlignment);
}

HumanPose* NewHumanPose(memory::Allocator& allocator)
{
    HumanPose* pose = NewRecord<HumanPose>(allocator, kVectorAlignment);
    // The null test comes before InitHumanPose because that call dereferences the new record; a
    // failed allocation is passed on as null for Make to notice.
    return pose != nullptr ? &InitHumanPose(*pose) : nullptr;
}

// Creates into `slot` and records a failure; a part that is not wanted is left null.
template <class T, class Maker> void Make(T*& slot, bool wanted, bool& failed, Maker make)
{
    // Once failed is set, each later call returns here without running its maker, so a create
    // function can list its parts in a row and test the flag once at the end. The maker is not run
    // for an unwanted part either, which lets its lambda dereference a pointer that is null in
    // that case. The slot is not written on this path and keeps what the holder was initialized
    // with.
    if (failed || !wanted)
        return;
    slot = make();
    // A null from the maker is the only failure signal, so a maker must not return null for a part
    // that is legitimately empty; pass wanted as false for that.
    failed = slot == nullptr;
}

// The same contract as Make for parts held by an OffsetPtr. The result goes through a plain
// pointer because Make needs a T*& to write to. Unlike Make, this writes the slot even when
// nothing was made, setting it to null.
template <class T, class Maker> void MakeLinked(OffsetPtr<T>& slot, bool wanted, bool& failed, Maker make)
{
    T* made = nullptr;
    Make(made, wanted, failed, make);
    slot.Set(made);
}

// Counts the parameters of bool and trigger type together; it sizes m_TriggerFlags. One bool, two
// triggers and one value of another type give 3. A controller without values gives 0, and then no
// flag array is allocated.
uint32_t CountBoolParameters(const ControllerConstant& controller)
{
    const ValueArrayConstant* values = controller.m_Values.Get();
    uint32_t count = 0;
    if (values != nullptr)
        for (const ValueConstant& value : values->m_ValueArray)
            count += value.m_Type == kBoolType || value.m_Type == kTriggerType ? 1 : 0;
    return count;
}
} // namespace

bool IsHumanAvatar(const AvatarConstant& avatar)
{
    const Skeleton* skeleton = HumanSkeleton(avatar);
    // A human whose skeleton has no nodes does not count as human here, so human poses sized by
    // that skeleton are never created empty.
    return skeleton != nullptr && skeleton->m_NodeCount > 0;
}

bool HasRootMotion(const AvatarConstant& avatar)
{
    // Only -1 means no root motion; index 0 is a valid bone.
    return avatar.m_RootMotionBoneIndex != -1;
}

void ResetMotionResult(MotionResult& motion)
{
    // Assigning a fresh record puts every field back to its default, so nothing of an earlier
    // evaluation survives in a reused motion.
    motion = MotionResult{};
}

AvatarFrameInput* CreateAvatarFrameInput(const AvatarConstant&, memory::Allocator& allocator)
{
    return NewRecord<AvatarFrameInput>(allocator, kWordAlignment);
}

void DestroyAvatarFrameInput(AvatarFrameInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    // The create function does not fill this array itself. Whoever sets m_GotoStateArray hands it
    // over to the input and must have allocated it from this same allocator.
    allocator.Deallocate(input->m_GotoStateArray);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(const AvatarConstant&, memory::Allocator& allocator)
{
    return NewRecord<AvatarMemory>(allocator, kVectorAlignment);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    if (memory != nullptr)
        allocator.Deallocate(memory);
}

AvatarScratch* CreateAvatarScratch(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarScratch* scratch = NewRecord<AvatarScratch>(allocator, kVectorAlignment);
    if (scratch == nullptr)
        return nullptr;
    // Human poses need both the human's own skeleton and an avatar skeleton; lacking either, all
    // four human parts stay null.
    const bool human = IsHumanAvatar(avatar) && HasAvatarSkeleton(avatar);
    const Skeleton* rootMotion = avatar.m_RootMotionSkeleton.Get();
    // The root-motion poses are for generic avatars only, so a human avatar never gets them even
    // when it has a root-motion bone. The explicit null test is what makes the dereference in
    // rootPose valid.
    const bool rootPoses = !IsHumanAvatar(avatar) && HasRootMotion(avatar) && rootMotion != nullptr;
    bool failed = false;
    // HumanSkeleton is dereferenced without a test because Make runs this lambda only when human
    // is true, which implies a skeleton with nodes.
    auto humanPose = [&] { return CreateSkeletonPose(*HumanSkeleton(avatar), allocator); };
    auto rootPose = [&] { return CreateSkeletonPose(*rootMotion, allocator); };
    Make(scratch->m_HumanLocalPose, human, failed, humanPose);
    Make(scratch->m_HumanGlobalPose, human, failed, humanPose);
    Make(scratch->m_HumanWritePose, human, failed, humanPose);
    Make(scratch->m_RootMotionLocalPose, rootPoses, failed, rootPose);
    Make(scratch->m_RootMotionGlobalPose, rootPoses, failed, rootPose);
    Make(scratch->m_HumanPose, human, failed, [&] { return NewHumanPose(allocator); });
    if (failed)
    {
        DestroyAvatarScratch(scratch, allocator);
        return nullptr;
    }
    return scratch;
}

void DestroyAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    DestroySkeletonPose(scratch->m_HumanWritePose, allocator);
    DestroySkeletonPose(scratch->m_HumanGlobalPose, allocator);
    DestroySkeletonPose(scratch->m_HumanLocalPose, allocator);
    DestroySkeletonPose(scratch->m_RootMotionLocalPose, allocator);
    DestroySkeletonPose(scratch->m_RootMotionGlobalPose, allocator);
    // The parts are released before the scratch record because their pointers are read from it.
    allocator.Deallocate(scratch->m_HumanPose);
    allocator.Deallocate(scratch);
}

AvatarFrameOutput* CreateAvatarFrameOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                           memory::Allocator& allocator)
{
    AvatarFrameOutput* output = NewRecord<AvatarFrameOutput>(allocator, kWordAlignment);
    if (output == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    // This asks only whether a human record exists, while IsHumanAvatar also wants a skeleton with
    // nodes. The output's motion and both human poses follow this looser test.
    const bool hasHuman = !avatar.m_Human.IsNull();
    // With a transform hierarchy, a generic avatar gets no skeleton pose, while one with a human
    // still does. Without a hierarchy, having a skeleton with at least one node is enough. Code
    // reading m_SkeletonPose must therefore accept null.
    const bool pose = skeleton != nullptr && skeleton->m_NodeCount > 0 && (!hasTransformHierarchy || hasHuman);
    bool failed = false;
    Make(output->m_SkeletonPose, pose, failed, [&] { return CreateSkeletonPose(*skeleton, allocator); });
    Make(output->m_Motion, hasHuman || HasRootMotion(avatar), failed, [&] { return NewMotion(allocator); });
    Make(output->m_BaseHumanPose, hasHuman, failed, [&] { return NewHumanPose(allocator); });
    Make(output->m_HumanPose, hasHuman, failed, [&] { return NewHumanPose(allocator); });
    if (failed)
    {
        DestroyAvatarFrameOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyAvatarFrameOutput(AvatarFrameOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The dynamic values are not made by CreateAvatarFrameOutput. They are attached later but
    // owned by the output, so they must come from this allocator and must not be freed elsewhere.
    DestroyValueArray(output->m_DynamicValues, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    allocator.Deallocate(output->m_Motion);
    allocator.Deallocate(output->m_HumanPose);
    allocator.Deallocate(output->m_BaseHumanPose);
    allocator.Deallocate(output);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSet&, const ValueArrayConstant& dynamicValues,
                                         memory::Allocator& allocator)
{
    ControllerMemory* memory = NewRecord<ControllerMemory>(allocator, kWordAlignment);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineArray.count;
    const uint32_t layers = controller.m_LayerArray.count;
    bool failed = false;
    OffsetPtr<StateMachineMemory>* machineMemories = nullptr;
    Make(machineMemories, machines > 0, failed,
         [&] { return NewArray(allocator, machines, OffsetPtr<StateMachineMemory>{}, kWordAlignment); });
    memory->m_StateMachineMemory.Set(machineMemories);
    // Left at 0 when the array could not be made, so the destroy loop does not index a null array.
    memory->m_StateMachineCount = failed ? 0 : machines;
    BlendingState* blending = nullptr;
    Make(blending, layers > 0, failed, [&] { return NewArray(allocator, layers, BlendingState{}, kWordAlignment); });
    memory->m_InteruptedTransitionsBlendingStateArray.Set(blending);
    // Taken from the blending array itself rather than from failed. If that array exists but a
    // later part fails, the destroy function still visits each layer and releases what was already
    // linked into it.
    memory->m_LayerCount = blending != nullptr ? layers : 0;
    float* weights = nullptr;
    Make(weights, layers > 0, failed, [&] { return NewArray(allocator, layers, 0.0f, kWordAlignment); });
    memory->m_LayerWeights.Set(weights);
    ValueArray* values = nullptr;
    // These values have the layout of the controller's own parameters, whereas the blending values
    // below are laid out by dynamicValues; the two are not interchangeable.
    Make(values, !controller.m_Values.IsNull(), failed, [&] { return CreateValueArray(*controller.m_Values, allocator); });
    memory->m_Values.Set(values);
    // values is null both when the controller has no values and when creating them failed, so this
    // one test covers both before the defaults are copied in.
    if (values != nullptr && !controller.m_DefaultValues.IsNull())
        ValueArrayCopy(*controller.m_DefaultValues, *values);
    const bool motions = HasMotions(avatar);
    const bool human = IsHumanAvatar(avatar);
    // Testing failed on each pass also protects the body: reaching it means there is at least one
    // layer and that weights and blending were both allocated.
    for (uint32_t l = 0; l < layers && !failed; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        // A null layer entry gets weight 0 but still receives its blending records, so layer
        // indices stay aligned with the controller's layer array.
        weights[l] = layer != nullptr ? layer->m_DefaultWeight : 0.0f;
        BlendingState& state = blending[l];
        MakeLinked(state.m_DynamicValuesBlending, true, failed, [&] { return CreateValueArray(dynamicValues, allocator); });
        MakeLinked(state.m_DynamicValuesBlendingMask, true, failed,
                   [&] { return CreateValueArrayMask(dynamicValues, allocator); });
        MakeLinked(state.m_MotionBlending, motions, failed, [&] { return NewMotion(allocator); });
        MakeLinked(state.m_HumanPoseBlending, human, failed, [&] { return NewHumanPose(allocator); });
    }
    for (uint32_t m = 0; m < machines && !failed; ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        // A null machine in the controller leaves a null entry at the same index, so index m names
        // the same machine in the constant and in the memory.
        MakeLinked(machineMemories[m], machine != nullptr, failed,
                   [&] { return CreateStateMachineMemory(*machine, allocator); });
    }
    if (failed)
    {
        DestroyControllerMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The per-layer parts go first, then the arrays holding their pointers, and the record with
    // the counts last; freeing an array earlier would lose the pointers still to be released.
    if (BlendingState* blending = memory->m_InteruptedTransitionsBlendingStateArray.Get())
        for (uint32_t l = 0; l < memory->m_LayerCount; ++l)
        {
            DestroyValueArray(blending[l].m_DynamicValuesBlending.Get(), allocator);
            DestroyValueArrayMask(blending[l].m_DynamicValuesBlendingMask.Get(), allocator);
            allocator.Deallocate(blending[l].m_MotionBlending.Get());
            allocator.Deallocate(blending[l].m_HumanPoseBlending.Get());
        }
    if (OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get())
        for (uint32_t m = 0; m < memory->m_StateMachineCount; ++m)
            DestroyStateMachineMemory(machines[m].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory->m_LayerWeights.Get());
    allocator.Deallocate(memory->m_InteruptedTransitionsBlendingStateArray.Get());
    allocator.Deallocate(memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory);
}

BlendingScratch* CreateBlendingScratch(uint32_t capacity, memory::Allocator& allocator)
{
    BlendingScratch* scratch = NewRecord<BlendingScratch>(allocator, kWordAlignment);
    if (scratch == nullptr)
        return nullptr;
    bool failed = false;
    // Only the arrays are made here, with every slot pointer null; CreateControllerScratch fills
    // the slots. A capacity of 0 is not a failure: it gives a scratch with null arrays.
    Make(scratch->m_Values, capacity > 0, failed, [&] { return NewArray<ValueArray*>(allocator, capacity, nullptr); });
    Make(scratch->m_Motions, capacity > 0, failed,
         [&] { return NewArray<MotionResult*>(allocator, capacity, nullptr); });
    Make(scratch->m_HumanPoses, capacity > 0, failed,
         [&] { return NewArray<HumanPose*>(allocator, capacity, nullptr); });
    Make(scratch->m_Weights, capacity > 0, failed, [&] { return NewArray(allocator, capacity, 0.0f, kWordAlignment); });
    // Zero on failure, because the destroy loop indexes three arrays and any of them may be the
    // one that is missing.
    scratch->m_Capacity = failed ? 0 : capacity;
    if (failed)
    {
        DestroyBlendingScratch(scratch, allocator);
        return nullptr;
    }
    return scratch;
}

void DestroyBlendingScratch(BlendingScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    // The slots' values, motions and poses belong to this scratch, so a slot must not be left
    // pointing at a record that something else frees.
    for (uint32_t k = 0; k < scratch->m_Capacity; ++k)
    {
        DestroyValueArray(scratch->m_Values[k], allocator);
        allocator.Deallocate(scratch->m_Motions[k]);
        allocator.Deallocate(scratch->m_HumanPoses[k]);
    }
    allocator.Deallocate(scratch->m_Values);
    allocator.Deallocate(scratch->m_Motions);
    allocator.Deallocate(scratch->m_HumanPoses);
    allocator.Deallocate(scratch->m_Weights);
    allocator.Deallocate(scratch);
}

ControllerScratch* CreateControllerScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                           const AnimationSet& set, const ValueArrayConstant& dynamicValues,
                                           memory::Allocator& allocator)
{
    ControllerScratch* scratch = NewRecord<ControllerScratch>(allocator, kWordAlignment);
    if (scratch == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineArray.count;
    // The largest number of clips blended at once according to the animation set. It sizes the
    // blending slots, each machine's output and workspace, and each layer's share of
    // m_BlendedClips.
    const uint32_t capacity = set.m_MaxBlendedClipCount;
    const bool motions = HasMotions(avatar);
    const bool human = IsHumanAvatar(avatar);
    bool failed = false;
    Make(scratch->m_StateMachineWorkspaces, machines > 0, failed,
         [&] { return NewArray<StateMachineWorkspace*>(allocator, machines, nullptr); });
    Make(scratch->m_StateMachineOutputs, machines > 0, failed,
         [&] { return NewArray<StateMachineOutput*>(allocator, machines, nullptr); });
    // Set after both arrays were attempted, since the destroy loop reads outputs and workspaces
    // with the same index.
    scratch->m_StateMachineCount = failed ? 0 : machines;
    uint32_t motionSets = 0;
    for (uint32_t m = 0; m < machines; ++m)
        if (const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get())
            motionSets = std::max(motionSets, machine->m_MotionSetCount);
    Make(scratch->m_MotionSetWeights, motionSets > 0, failed,
         [&] { return NewArray(allocator, motionSets, 0.0f, kWordAlignment); });
    for (uint32_t m = 0; m < scratch->m_StateMachineCount && !failed; ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        Make(scratch->m_StateMachineOutputs[m], machine != nullptr, failed,
             [&] { return CreateStateMachineOutput(*machine, capacity, allocator); });
        Make(scratch->m_StateMachineWorkspaces[m], machine != nullptr, failed,
             [&] { return CreateStateMachineWorkspace(*machine, capacity, allocator); });
    }
    Make(scratch->m_Blending, true, failed, [&] { return CreateBlendingScratch(capacity, allocator); });
    // m_Blending is null if its creation failed, so failed is checked before the capacity is read
    // through it. The second test stops the loop as soon as one slot cannot be filled.
    for (uint32_t k = 0; k < (failed ? 0 : scratch->m_Blending->m_Capacity) && !failed; ++k)
    {
        Make(scratch->m_Blending->m_Values[k], true, failed, [&] { return CreateValueArray(dynamicValues, allocator); });
        // Without motions or a human these slot entries stay null, the same rule as for the
        // layer's motion and pose below.
        Make(scratch->m_Blending->m_Motions[k], motions, failed, [&] { return NewMotion(allocator); });
        Make(scratch->m_Blending->m_HumanPoses[k], human, failed, [&] { return NewHumanPose(allocator); });
    }
    MakeLinked(scratch->m_LayerValues, true, failed, [&] { return CreateValueArray(dynamicValues, allocator); });
    MakeLinked(scratch->m_LayerMotion, motions, failed, [&] { return NewMotion(allocator); });
    MakeLinked(scratch->m_LayerHumanPose, human, failed, [&] { return NewHumanPose(allocator); });
    Make(scratch->m_StartValues, true, failed, [&] { return CreateValueArray(dynamicValues, allocator); });
    Make(scratch->m_StopValues, true, failed, [&] { return CreateValueArray(dynamicValues, allocator); });
    // Widened before multiplying so that the product of two 32-bit counts cannot wrap. Three
    // layers with a capacity of 4 give 12 entries; no layers or no capacity gives 0 and no array.
    const uint64_t clips = uint64_t(controller.m_LayerArray.count) * capacity;
    Make(scratch->m_BlendedClips, clips > 0, failed,
         [&] { return NewArray(allocator, size_t(clips), BlendedClipInfo{}, kWordAlignment); });
    Make(scratch->m_ClipMask, true, failed, [&] { return CreateValueArrayMask(dynamicValues, allocator); });
    Make(scratch->m_LayerMask, true, failed, [&] { return CreateValueArrayMask(dynamicValues, allocator); });
    Make(scratch->m_OutputMask, true, failed, [&] { return CreateValueArrayMask(dynamicValues, allocator); });
    const uint32_t bools = CountBoolParameters(controller);
    // One flag per bool or trigger parameter, not per parameter of any type, so a parameter's
    // index in the whole value list is not an index into this array.
    Make(scratch->m_TriggerFlags, bools > 0, failed, [&] { return NewArray(allocator, bools, false, 1); });
    if (failed)
    {
        DestroyControllerScratch(scratch, allocator);
        return nullptr;
    }
    return scratch;
}

void DestroyControllerScratch(ControllerScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    for (uint32_t m = 0; m < scratch->m_StateMachineCount; ++m)
    {
        DestroyStateMachineOutput(scratch->m_StateMachineOutputs[m], allocator);
        DestroyStateMachineWorkspace(scratch->m_StateMachineWorkspaces[m], allocator);
    }
    // This also releases the slot contents that CreateControllerScratch put in, so they must not
    // be freed separately here.
    DestroyBlendingScratch(scratch->m_Blending, allocator);
    DestroyValueArray(scratch->m_LayerValues.Get(), allocator);
    allocator.Deallocate(scratch->m_LayerMotion.Get());
    allocator.Deallocate(scratch->m_LayerHumanPose.Get());
    allocator.Deallocate(scratch->m_BlendedClips);
    allocator.Deallocate(scratch->m_MotionSetWeights);
    allocator.Deallocate(scratch->m_StateMachineOutputs);
    allocator.Deallocate(scratch->m_StateMachineWorkspaces);
    DestroyValueArray(scratch->m_StartValues, allocator);
    DestroyValueArray(scratch->m_StopValues, allocator);
    DestroyValueArrayMask(scratch->m_ClipMask, allocator);
    DestroyValueArrayMask(scratch->m_LayerMask, allocator);
    DestroyValueArrayMask(scratch->m_OutputMask, allocator);
    allocator.Deallocate(scratch->m_TriggerFlags);
    allocator.Deallocate(scratch);
}
} // namespace motive
