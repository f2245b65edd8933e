#include "Runtime/Animation/motive/ControllerConstant.h"

#include "Runtime/Animation/motive/StateMachineValidation.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/serialize/NameConversionTables.h"

namespace motive
{
namespace
{
std::string CheckValues(const ValueArrayConstant* values, const ValueArray* defaults)
{
    if (values == nullptr)
        return "it has no parameters";
    const ValueKindCounts kinds = CountValueKinds(*values);
    for (const ValueConstant& value : values->m_ValueArray)
    {
        const ValueKind kind = KindOfValueType(value.m_Type);
        if (kind != kNoValueKind && value.m_Index >= kinds.counts[kind])
            return FormatString("its parameter %08x is numbered %u among %u of its kind", value.m_ID, value.m_Index,
                                kinds.counts[kind]);
    }
    if (defaults == nullptr)
        return "it has no parameter defaults";
    const uint32_t held[kValueKindCount] = {defaults->m_BoolValues.count,     defaults->m_IntValues.count,
                                            defaults->m_FloatValues.count,    defaults->m_PositionValues.count,
                                            defaults->m_QuaternionValues.count, defaults->m_ScaleValues.count};
    for (int kind = 0; kind < kValueKindCount; ++kind)
        if (held[kind] < kinds.counts[kind])
            return "its parameter defaults hold fewer values than it has parameters";
    return std::string();
}
} // namespace

std::string ValidateControllerConstant(const ControllerConstant& constant)
{
    const uint32_t machines = constant.m_StateMachineArray.count;
    for (uint32_t i = 0; i < machines; ++i)
    {
        const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get();
        if (machine == nullptr)
            return FormatString("its state machine %u is missing", i);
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
        if (layer->m_StateMachineIndex == kNoStateMachine)
            continue;
        if (layer->m_StateMachineIndex >= machines)
            return FormatString("its layer %u plays state machine %u of %u", i, layer->m_StateMachineIndex, machines);
        const StateMachineConstant& machine = *constant.m_StateMachineArray[layer->m_StateMachineIndex];
        if (layer->m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
            return FormatString("its layer %u plays motion set %u of %u", i, layer->m_StateMachineMotionSetIndex,
                                machine.m_MotionSetCount);
    }
    return CheckValues(constant.m_Values.Get(), constant.m_DefaultValues.Get());
}

void RegisterControllerConstantRenames()
{
    RegisterFieldNameConversion("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldNameConversion("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
}
} // namespace motive
