#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// The connected body slides along the own body's axis at m_Angle (degrees),
// without turning, optionally within translation limits and driven by a motor.
class SliderJoint2D : public AnchoredJoint2D
{
    NEXIL_DECLARE_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D, 234, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    SliderJoint2D(MemoryLabel label, ObjectCreationMode mode);
    ~SliderJoint2D() override;

    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void Cleanup(bool keepReferenceAngle) override;

    float GetAngle() const { return m_Angle; }
    void SetAngle(float angle);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    const JointTranslationLimits2D& GetLimits() const { return m_TranslationLimits; }
    void SetLimits(const JointTranslationLimits2D& limits);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);

private:
    float m_Angle = 0.0f;
    JointMotor2D m_Motor;
    JointTranslationLimits2D m_TranslationLimits;
    bool m_UseMotor = false;
    bool m_UseLimits = false;
    SavedReferenceAngle m_ReferenceAngle;
};

template <class TransferFunction> void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Angle, "m_Angle");
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
        transfer.Transfer(m_UseLimits, "m_UseLimits");
        transfer.Align();
        transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
    }
}
