#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// A wheel (the connected body) on a sprung suspension along the own body's
// axis at the suspension angle, free to turn, optionally driven by a motor.
// Needs a connected body.
class WheelJoint2D : public AnchoredJoint2D
{
    NEXIL_DECLARE_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D, 235, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    WheelJoint2D(MemoryLabel label, ObjectCreationMode mode);
    ~WheelJoint2D() override;

    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    const JointSuspension2D& GetSuspension() const { return m_Suspension; }
    void SetSuspension(const JointSuspension2D& suspension);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);

private:
    JointSuspension2D m_Suspension;
    JointMotor2D m_Motor;
    bool m_UseMotor = false;
};

template <class TransferFunction> void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Suspension, "m_Suspension");
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
    }
}
