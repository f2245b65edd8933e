/*
 * Declares a hinge whose motor, limits and switches are serialized settings, while the Box2D joint
 * is rebuilt from them on each change.
 */
#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// The two bodies turn about the shared anchor, optionally within angle
// limits (degrees) and driven by a motor.
class HingeJoint2D : public AnchoredJoint2D
{
    NEXIL_DECLARE_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D, 233, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    HingeJoint2D(MemoryLabel label, ObjectCreationMode mode);
    ~HingeJoint2D() override;

    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    // Overridden to carry the reference angle across a rebuild.
    void Cleanup(bool keepReferenceAngle) override;

    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    const JointAngleLimit2D& GetLimits() const { return m_AngleLimits; }
    void SetLimits(const JointAngleLimit2D& limits);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);

private:
    JointMotor2D m_Motor;
    JointAngleLimit2D m_AngleLimits;
    bool m_UseMotor = false;
    bool m_UseLimits = false;
    // Runtime state only, left out of Transfer: written by Cleanup and read by Create.
    SavedReferenceAngle m_ReferenceAngle;
};

// The order of the calls is the stored layout and must match existing data. Each bool is followed
// by Align so that the next struct starts on an aligned position.
template <class TransferFunction> void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
        transfer.Transfer(m_UseLimits, "m_UseLimits");
        transfer.Align();
        transfer.Transfer(m_AngleLimits, "m_AngleLimits");
    }
}
