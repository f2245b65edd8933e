/*
 * Maps the enabled flag of a Behaviour to and from a float animation curve, so that a curve bound
 * through GenerateBinding is read and written by casting its target object.
 */
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"

float MonoBehaviourPropertyBinding::GetFloatValue(const CurveTarget& bound) const
{
    // A target that is not a Behaviour, or is null, reads as 0, the same as a disabled one.
    auto* behaviour = dynamic_cast<Behaviour*>(bound.targetObject);
    return behaviour != nullptr && behaviour->GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::SetFloatValue(const CurveTarget& bound, float value) const
{
    // With the threshold at 0.001, values 0.002 and -1 enable while 0.0005 and exactly 0.001
    // disable.
    if (auto* behaviour = dynamic_cast<Behaviour*>(bound.targetObject))
        behaviour->SetEnabled(value > kEnabledThreshold || value < -kEnabledThreshold);
}

bool MonoBehaviourPropertyBinding::GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                                                   GenericBinding&) const
{
    return attributeName == "m_Enabled" && !isReferenceCurve;
}

MonoBehaviourPropertyBinding& GetMonoBehaviourPropertyBinding()
{
    static MonoBehaviourPropertyBinding binding;
    return binding;
}
