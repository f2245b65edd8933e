#pragma once

#include "Runtime/objects/IAnimationBinding.h"

// Lets animation curves drive m_Enabled of script behaviours. No state.
class MonoBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    // Values within this distance of 0 switch the behaviour off.
    static constexpr float kEnabledThreshold = 0.001f;
    // The animation module's custom binding type of script behaviours.
    static constexpr int kCustomBindingType = 24;

    float GetFloatValue(const CurveTarget& bound) const override;
    void SetFloatValue(const CurveTarget& bound, float value) const override;
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    // "m_Enabled" on a float curve; the binding's attribute is left as it is.
    bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                         GenericBinding& outBinding) const override;
    int BindValue(Object&, const GenericBinding&, CurveTarget&) const override { return kAnimationBoolValueType; }
};

// The one binding, made at first use.
MonoBehaviourPropertyBinding& GetMonoBehaviourPropertyBinding();
