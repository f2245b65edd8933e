/*
 * Holds a hinge's settings as three records, each paired with a flag that switches it on, and
 * defines how they are stored. A record keeps its values while its flag is off, so limits, spring
 * or motor can be switched off and on without being set again.
 */
#pragma once

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointRecords.h"

// One rotation about m_Axis through m_Anchor, with optional limits (degrees,
// within -360 to 360), a spring towards a target angle and a motor. The kit's
// revolute joint.
class HingeJoint : public Joint
{
    NEXIL_DECLARE_OBJECT_CLASS(HingeJoint, Joint, 59, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    HingeJoint(MemoryLabel label, ObjectCreationMode mode);
    ~HingeJoint() override;

    void Create() override;
    void UpdateJointFrame(int flags) override;
    void SetEnableCollision(bool enable) override;

    // Stored only: the next Create uses them.
    void SetLimits(const JointLimits& limits) { m_Limits = limits; }
    void SetSpring(const JointSpring& spring) { m_Spring = spring; }
    void SetMotor(const JointMotor& motor) { m_Motor = motor; }
    void SetUseLimits(bool use) { m_UseLimits = use; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetUseSpring(bool use) { m_UseSpring = use; }
    const JointLimits& GetLimits() const { return m_Limits; }
    const JointSpring& GetSpring() const { return m_Spring; }
    const JointMotor& GetMotor() const { return m_Motor; }
    bool GetUseLimits() const { return m_UseLimits; }
    bool GetUseMotor() const { return m_UseMotor; }
    bool GetUseSpring() const { return m_UseSpring; }

private:
    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    // With all three off, a new hinge starts without limits and without anything driving it.
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};

template <class TransferFunction> void HingeJoint::Transfer(TransferFunction& transfer)
{
    // Bypasses Joint's Transfer; the shared joint fields come through the head and tail calls
    // instead.
    Component::Transfer(transfer);
    TransferHead(transfer, HeadForm::kFull);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // The stored order is spring, motor, limits, each flag before its record, unlike the order
        // of the fields above. Stored data depends on it.
        transfer.Transfer(m_UseSpring, "m_UseSpring");
        // Each flag is aligned on its own, because a record follows it directly.
        transfer.Align();
        transfer.Transfer(m_Spring, "m_Spring");
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
        transfer.Transfer(m_UseLimits, "m_UseLimits");
        transfer.Align();
        transfer.Transfer(m_Limits, "m_Limits");
    }
    TransferTail(transfer);
}
