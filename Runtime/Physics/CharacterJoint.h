/*
 * Declares the joint, holds the values its description is made from and defines the template that
 * stores them. The limits and drive settings are plain fields that wait for the kit joint to be
 * built, whereas the swing axis and the collision switch are also passed on to a live joint. The
 * two rotations are results worked out while the frame and the joint are made, so they have
 * getters but no setters.
 */
#pragma once

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointRecords.h"
#include "Runtime/foundation/math/Quaternionf.h"

// A ball-and-socket joint for ragdoll limbs: the three motions locked, the
// twist about m_Axis and the swings about m_SwingAxis and the axis
// orthogonal to both limited by soft limits (degrees). It carries a rotation
// drive that nothing stores, off unless code sets its mode.
class CharacterJoint : public Joint
{
    NEXIL_DECLARE_OBJECT_CLASS(CharacterJoint, Joint, 144, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    CharacterJoint(MemoryLabel label, ObjectCreationMode mode);
    ~CharacterJoint() override;

    void CheckConsistency() override;
    void Reset() override;
    void CalculateWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void UpdateJointFrame(int flags) override;
    void SetEnableCollision(bool enable) override;
    void SetSwingAxis(const Vector3f& axis);

    // Stored only: the next Create uses them.
    void SetLowTwistLimit(const SoftJointLimit& limit) { m_LowTwistLimit = limit; }
    void SetHighTwistLimit(const SoftJointLimit& limit) { m_HighTwistLimit = limit; }
    void SetSwing1Limit(const SoftJointLimit& limit) { m_Swing1Limit = limit; }
    void SetSwing2Limit(const SoftJointLimit& limit) { m_Swing2Limit = limit; }
    // The rotation drive's drive-type bits (0 off).
    void SetRotationDriveMode(int mode) { m_RotationDriveMode = uint8_t(mode); }
    void SetTargetAngularVelocity(const Vector3f& velocity) { m_TargetAngularVelocity = velocity; }
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    const Quaternionf& GetInitialRotation() const { return m_InitialRotation; }
    const Quaternionf& GetFrameRotation() const { return m_FrameRotation; }

private:
    void SetDefaultLimits();

    // One byte wide: the setter's cast keeps the low eight bits, so a mode of 256 would be stored
    // as 0.
    uint8_t m_RotationDriveMode = 0;
    // Create divides the Transform's rotation by its length before storing it here, or stores
    // identity when that length is almost zero.
    Quaternionf m_InitialRotation = Quaternionf::identity();
    Vector3f m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf m_FrameRotation = Quaternionf::identity();
    Vector3f m_SwingAxis = Vector3f(0.0f, 1.0f, 0.0f);
    float m_RotationDriveSpring = 50.0f;
    float m_RotationDriveDamper = 5.0f;
    float m_RotationDriveMaximumForce = 20.0f;
    // The four limits get their starting values from the constructor, through SetDefaultLimits.
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};

template <class TransferFunction> void CharacterJoint::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    TransferHead(transfer, HeadForm::kFull);
    // The axis and the limits hold no object references, so a pass that only remaps references
    // leaves them out at compile time. The head and tail still run for it.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_SwingAxis, "m_SwingAxis");
        transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
        transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
        transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
        transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    }
    TransferTail(transfer);
}
