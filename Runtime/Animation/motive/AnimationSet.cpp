/*
 * Builds and frees the clip table that animators share, and the sampling memory each of them keeps
 * beside it. A new table has empty slots; the sampling memory is sized from the slots' clips, so
 * it has to be made after they are filled. When an allocation fails, both creators pass the
 * half-built record to its destroy function, which is why counts are stored before the arrays they
 * describe. The allocator that created a record must also free it.
 */
#include "Runtime/Animation/motive/AnimationSet.h"

#include "Runtime/Animation/motive/BlendTree.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/Animation/motive/RecordAllocation.h"

#include <algorithm>

namespace motive
{
uint32_t ComputeMaxBlendedClipCount(const ControllerConstant& controller)
{
    uint32_t most = 0;
    for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        // Layers without a machine, or with an index past the array, add nothing to the maximum.
        if (layer == nullptr || layer->m_StateMachineIndex == kNoStateMachine ||
            layer->m_StateMachineIndex >= controller.m_StateMachineArray.count)
            continue;
        const StateMachineConstant* machine = controller.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        if (machine == nullptr)
            continue;
        for (uint32_t s = 0; s < machine->m_StateConstantArray.count; ++s)
        {
            const StateConstant* state = machine->m_StateConstantArray[s].Get();
            if (state == nullptr)
                continue;
            for (uint32_t t = 0; t < state->m_BlendTreeConstantArray.count; ++t)
                if (const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[t].Get())
                    most = std::max(most, GetMaxActiveLeafCount(*tree));
        }
    }
    // A transition plays two states at once, so the largest tree counts twice: 3 leaves give 6,
    // and no trees at all give 2.
    return most == 0 ? 2 : 2 * most;
}

AnimationSet* CreateAnimationSet(const ControllerConstant& controller, uint32_t clipCount, memory::Allocator& allocator)
{
    AnimationSet* set = NewRecord<AnimationSet>(allocator, 4);
    if (set == nullptr)
        return nullptr;
    set->m_LayerCount = controller.m_LayerArray.count;
    set->m_ClipCount = clipCount;
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    set->m_ParameterCount = parameters != nullptr ? parameters->m_ValueArray.count : 0;
    set->m_ClipArray = NewArray(allocator, clipCount, AnimationSetClip{}, 4);
    set->m_ParameterMap = NewArray(allocator, set->m_ParameterCount, int32_t(-1), 4);
    set->m_LayerMaskArray = NewArray<ValueArrayMask*>(allocator, set->m_LayerCount, nullptr, 4);
    // A null array is a failure only when its count is above zero, so a controller without
    // parameters still gets a set.
    if ((clipCount > 0 && set->m_ClipArray == nullptr) || (set->m_ParameterCount > 0 && set->m_ParameterMap == nullptr) ||
        (set->m_LayerCount > 0 && set->m_LayerMaskArray == nullptr))
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    for (uint32_t i = 0; i < clipCount; ++i)
        set->m_ClipArray[i] = AnimationSetClip{};
    set->m_MaxBlendedClipCount = ComputeMaxBlendedClipCount(controller);
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    if (set->m_LayerMaskArray != nullptr)
        for (uint32_t l = 0; l < set->m_LayerCount; ++l)
            DestroyValueArrayMask(set->m_LayerMaskArray[l], allocator);
    // The tables are reached through the slots and must go before them. The clip constant and the
    // object mapping of a slot are not freed: the set only points at them.
    if (set->m_ClipArray != nullptr)
        for (uint32_t i = 0; i < set->m_ClipCount; ++i)
            for (int16_t* table : set->m_ClipArray[i].m_Bindings)
                allocator.Deallocate(table);
    allocator.Deallocate(set->m_ClipArray);
    allocator.Deallocate(set->m_ParameterMap);
    allocator.Deallocate(set->m_LayerMaskArray);
    DestroyValueArrayConstant(set->m_DynamicValuesConstant, allocator);
    allocator.Deallocate(set);
}

AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, bool useBoundCurveCounts,
                                             memory::Allocator& allocator)
{
    AnimationSetMemory* memory = NewRecord<AnimationSetMemory>(allocator, 4);
    if (memory == nullptr)
        return nullptr;
    memory->m_ClipCount = set.m_ClipCount;
    memory->m_ClipMemoryArray = NewArray<ClipMemory*>(allocator, set.m_ClipCount, nullptr, 4);
    bool failed = set.m_ClipCount > 0 && memory->m_ClipMemoryArray == nullptr;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < set.m_ClipCount && !failed; ++i)
    {
        const AnimationSetClip& slot = set.m_ClipArray[i];
        const Clip* clip = slot.m_Constant != nullptr ? slot.m_Constant->m_Clip.Get() : nullptr;
        // A slot without a clip keeps its null entry, so the memory's indices stay equal to the
        // set's.
        if (clip == nullptr)
            continue;
        const uint32_t count = useBoundCurveCounts ? slot.m_BoundCurveCount : uint32_t(GetClipCurveCount(*slot.m_Constant));
        memory->m_ClipMemoryArray[i] = CreateClipMemory(*clip, count, allocator);
        failed = memory->m_ClipMemoryArray[i] == nullptr;
        largest = std::max(largest, count);
    }
    if (!failed)
    {
        // One output serves the clips in turn, sized for the largest: with 12, 40 and 7 curves it
        // gets room for 40. Its values must be used before the next clip is sampled into it.
        memory->m_ClipOutput = CreateClipOutput(largest, allocator);
        failed = memory->m_ClipOutput == nullptr;
    }
    if (failed)
    {
        DestroyAnimationSetMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // After a failed creation the array can be null while the count is already set, hence the
    // check before the loop.
    if (memory->m_ClipMemoryArray != nullptr)
        for (uint32_t i = 0; i < memory->m_ClipCount; ++i)
            DestroyClipMemory(memory->m_ClipMemoryArray[i], allocator);
    allocator.Deallocate(memory->m_ClipMemoryArray);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    allocator.Deallocate(memory);
}
} // namespace motive
