/*
 * Counts a clip's curves and builds or releases a muscle constant with its nested clip and
 * binding. Creation links each record to its parent as soon as it is made, and destruction walks
 * the same links from the leaves up.
 */
#include "Runtime/Animation/motive/ClipConstant.h"

#include <new>

namespace motive
{
uint64_t CountClipCurves(const Clip& clip)
{
    // Widening the first operand makes the whole sum 64-bit: counts of 3 and 2 billion add up to 5
    // billion instead of wrapping.
    return uint64_t(clip.m_StreamedClip.curveCount) + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.data.count;
}

ClipMuscleConstant::ClipMuscleConstant()
{
    // Zero would be a real curve index, so unmapped channels need -1.
    for (int32_t& index : m_IndexArray)
        index = -1;
}

ClipMuscleConstant* CreateClipMuscleConstant(memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ClipMuscleConstant), alignof(ClipMuscleConstant));
    if (memory == nullptr)
        return nullptr;
    auto* constant = new (memory) ClipMuscleConstant();
    // If this or the binding's allocation fails, the constant is still returned with that pointer
    // unset.
    if (void* clipMemory = allocator.Allocate(sizeof(Clip), alignof(Clip)))
    {
        Clip* clip = new (clipMemory) Clip{};
        constant->m_Clip.Set(clip);
        if (void* bindingMemory = allocator.Allocate(sizeof(ValueArrayConstant), alignof(ValueArrayConstant)))
            clip->m_Binding.Set(new (bindingMemory) ValueArrayConstant{});
    }
    return constant;
}

void DestroyClipMuscleConstant(ClipMuscleConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    if (Clip* clip = constant->m_Clip.Get())
    {
        // Children go before their owner, because the pointers to them are stored inside it.
        if (ValueArrayConstant* binding = clip->m_Binding.Get())
        {
            allocator.Deallocate(binding->m_ValueArray.data.Get());
            allocator.Deallocate(binding);
        }
        allocator.Deallocate(clip->m_StreamedClip.data.data.Get());
        allocator.Deallocate(clip->m_DenseClip.m_SampleArray.data.Get());
        allocator.Deallocate(clip->m_ConstantClip.data.data.Get());
        allocator.Deallocate(clip);
    }
    allocator.Deallocate(constant->m_ValueArrayDelta.data.Get());
    allocator.Deallocate(constant);
}
} // namespace motive
