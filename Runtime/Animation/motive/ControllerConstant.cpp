/*
 * Checks compiled controllers and builds small ones at run time. Validation goes through state
 * machines, then layers, then parameters, and returns the first problem as a phrase for the
 * caller's sentence, so later steps can rely on what earlier ones accepted. Creation links parts
 * the caller owns and then numbers clip slots inside their states, so it writes to the state
 * machines it is given. It runs no validation itself. Destruction undoes only the allocations
 * creation made.
 */
#include "Runtime/Animation/motive/ControllerConstant.h"

#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/StateMachineValidation.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/serialize/NameConversionTables.h"

namespace motive
{
namespace
{
// Compares the parameters with their defaults by kind. Null for either one is a problem, even for
// a controller without parameters.
std::string CheckValues(const ValueArrayConstant* values, const ValueArray* defaults)
{
    if (values == nullptr)
        return "it has no parameters";
    // The totals are needed first, since an index is judged against its own kind: among three
    // floats index 2 passes and 3 is refused, however many parameters there are in all.
    const ValueKindCounts kinds = CountValueKinds(*values);
    for (const ValueConstant& value : values->m_ValueArray)
    {
        // A type without a kind is passed over. That test comes first so that kNoValueKind is
        // never used to index the counts.
        const ValueKind kind = KindOfValueType(value.m_Type);
        if (kind != kNoValueKind && value.m_Index >= kinds.counts[kind])
            return FormatString("its parameter %08x is numbered %u among %u of its kind", value.m_ID, value.m_Index,
                                kinds.counts[kind]);
    }
    if (defaults == nullptr)
        return "it has no parameter defaults";
    // Listed in the order of the ValueKind numbers, because the loop below uses one kind number to
    // index both this array and the counts.
    const uint32_t held[kValueKindCount] = {defaults->m_BoolValues.count,     defaults->m_IntValues.count,
                                            defaults->m_FloatValues.count,    defaults->m_PositionValues.count,
                                            defaults->m_QuaternionValues.count, defaults->m_ScaleValues.count};
    // Only a shortage is refused; spare default values do no harm to indices that are below the
    // parameter counts.
    for (int kind = 0; kind < kValueKindCount; ++kind)
        if (held[kind] < kinds.counts[kind])
            return "its parameter defaults hold fewer values than it has parameters";
    return std::string();
}
} // namespace

// Stops at the first problem. State machines must be checked before layers, because the layer loop
// dereferences them without a null test of its own.
std::string ValidateControllerConstant(const ControllerConstant& constant)
{
    const uint32_t machines = constant.m_StateMachineArray.count;
    for (uint32_t i = 0; i < machines; ++i)
    {
        const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get();
        if (machine == nullptr)
            return FormatString("its state machine %u is missing", i);
        // The nested text is a phrase too, so the two join into one: "in its state machine 2 "
        // followed by the machine's own problem.
        const std::string problem = ValidateStateMachine(*machine);
        if (!problem.empty())
            return FormatString("in its state machine %u ", i) + problem;
        // Each motion set is played by a layer: the owner's, or a synced one.
        if (machine->m_MotionSetCount > constant.m_LayerArray.count)
            return FormatString("its state machine %u has %u motion sets for %u layers", i, machine->m_MotionSetCount,
                                constant.m_LayerArray.count);
    }
    for (uint32_t i = 0; i < constant.m_LayerArray.count; ++i)
    {
        const LayerConstant* layer = constant.m_LayerArray[i].Get();
        if (layer == nullptr)
            return FormatString("its layer %u is missing", i);
        // This has to precede the range test, which would refuse the all-ones index of a layer
        // that plays nothing.
        if (layer->m_StateMachineIndex == kNoStateMachine)
            continue;
        if (layer->m_StateMachineIndex >= machines)
            return FormatString("its layer %u plays state machine %u of %u", i, layer->m_StateMachineIndex, machines);
        // Not null here: the first loop returned if any state machine was missing, and the index
        // has just been checked.
        const StateMachineConstant& machine = *constant.m_StateMachineArray[layer->m_StateMachineIndex];
        // With two motion sets, indices 0 and 1 pass. A machine with none can be played by no
        // layer.
        if (layer->m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
            return FormatString("its layer %u plays motion set %u of %u", i, layer->m_StateMachineMotionSetIndex,
                                machine.m_MotionSetCount);
    }
    return CheckValues(constant.m_Values.Get(), constant.m_DefaultValues.Get());
}

// Each pair gives the stored name first and the current one second. The second must keep matching
// the name the field is transferred under.
void RegisterControllerConstantRenames()
{
    RegisterFieldNameConversion("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldNameConversion("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
}
// The two pointer arrays must hold as many entries as their counts say. Null entries are
// tolerated: they are stored as they are and passed over in the numbering. The slot offsets live
// in the caller's states, so building another controller from the same state machines overwrites
// them.
ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant* const* layers,
                                             uint32_t stateMachineCount, StateMachineConstant* const* stateMachines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator)
{
    ControllerConstant* constant = NewRecord<ControllerConstant>(allocator, 4);
    if (constant == nullptr)
        return nullptr;
    if (!AllocateArray(constant->m_LayerArray, layerCount, allocator, OffsetPtr<LayerConstant>{}, 4) ||
        !AllocateArray(constant->m_StateMachineArray, stateMachineCount, allocator, OffsetPtr<StateMachineConstant>{},
                       4))
    {
        // Either array may be the one that failed, so the common destroy function releases
        // whatever was made, along with the record.
        DestroyControllerConstant(constant, allocator);
        return nullptr;
    }
    for (uint32_t i = 0; i < layerCount; ++i)
        constant->m_LayerArray[i].Set(layers[i]);
    for (uint32_t i = 0; i < stateMachineCount; ++i)
        constant->m_StateMachineArray[i].Set(stateMachines[i]);
    constant->m_Values.Set(values);
    constant->m_DefaultValues.Set(defaultValues);

    // One counter runs across all layers. If layer 0 has states with 3 and 2 clips, they start at
    // slots 0 and 3, and the first state of layer 1 starts at 5.
    uint32_t slot = 0;
    for (uint32_t l = 0; l < layerCount; ++l)
    {
        const LayerConstant* layer = layers[l];
        // Such a layer plays nothing and takes no slots. The order matters: the layer is tested
        // before it is read, and the index is checked before it is used on the array.
        if (layer == nullptr || layer->m_StateMachineIndex == kNoStateMachine ||
            layer->m_StateMachineIndex >= stateMachineCount || stateMachines[layer->m_StateMachineIndex] == nullptr)
            continue;
        const StateMachineConstant& machine = *stateMachines[layer->m_StateMachineIndex];
        for (uint32_t s = 0; s < machine.m_StateConstantArray.count; ++s)
        {
            StateConstant* state = machine.m_StateConstantArray[s].Get();
            // A state with no leaves for this motion set takes no slots, so the next state
            // continues from the same number.
            if (state == nullptr || layer->m_StateMachineMotionSetIndex >= state->m_MotionSetCount ||
                state->m_LeafInfoArray.IsNull())
                continue;
            // The offset is kept per motion set, so layers that share a state machine hold
            // separate runs when their motion set indices differ.
            LeafInfoConstant& leaves = state->m_LeafInfoArray[layer->m_StateMachineMotionSetIndex];
            leaves.m_IndexOffset = slot;
            slot += leaves.m_IDArray.count;
        }
    }
    return constant;
}

// Null is accepted. The arrays go first because the record holds the pointers to them.
void DestroyControllerConstant(ControllerConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    FreeArray(constant->m_LayerArray, allocator);
    FreeArray(constant->m_StateMachineArray, allocator);
    allocator.Deallocate(constant);
}

LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, memory::Allocator& allocator)
{
    LayerConstant* layer = NewRecord<LayerConstant>(allocator, 4);
    if (layer == nullptr)
        return nullptr;
    layer->m_StateMachineIndex = stateMachineIndex;
    layer->m_StateMachineMotionSetIndex = motionSetIndex;
    // An empty mask, with no bit set for the root, a muscle, a goal or the fingers.
    layer->m_BodyMask = HumanPartMask{};
    // Override blending, since only kAdditiveLayer (1) means additive.
    layer->m_LayerBlendingMode = 0;
    layer->m_IKPass = true;
    layer->m_SyncedLayerAffectsTiming = false;
    return layer;
}
} // namespace motive
