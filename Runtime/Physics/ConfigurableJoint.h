/*
 * Declares a joint whose settings are plain fields that wait until a kit joint is made from them.
 * The frame and creation overrides are entry points for Joint, whose setters and setup call them.
 * Transfer fixes the stored layout: the common joint head, this class's own fields, then the
 * common tail.
 */
#pragma once

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointRecords.h"
#include "Runtime/foundation/math/Quaternionf.h"

// Every motion, limit, drive and target of the kit's six-axis joint as a
// setting: the three motions along m_Axis, m_SecondaryAxis and their cross
// product and the turns about them, each locked (0), limited (1) or free (2).
// The two bodies may swap their roles, and the axes may be given in world space.
class ConfigurableJoint : public Joint
{
    NEXIL_DECLARE_OBJECT_CLASS(ConfigurableJoint, Joint, 153, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode);
    ~ConfigurableJoint() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void CheckConsistency() override;
    void Reset() override;
    // Joint::CalculateLocalFrames calls this and then turns the results into each body's axes, so
    // an override has to fill all three outputs in world space, also when m_ConfiguredInWorldSpace
    // is set.
    void CalculateWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    // Reached from the axis and anchor setters of Joint; the flags tell which parts of the frame
    // changed.
    void UpdateJointFrame(int flags) override;
    void SetEnableCollision(bool enable) override;
    void SetSecondaryAxis(const Vector3f& axis);

    // The settings, stored only: the next Create uses them.
    struct Motions
    {
        // The defaults equal those of the fields below, so a caller who sets only x = 0 describes
        // one locked slide and five free motions.
        int x = 2;
        int y = 2;
        int z = 2;
        int angularX = 2;
        int angularY = 2;
        int angularZ = 2;
    };
    void SetMotions(const Motions& motions);
    void SetLinearLimit(const SoftJointLimit& limit) { m_LinearLimit = limit; }
    // The turn about the first axis takes separate low and high limits; the other two turns have a
    // single limit each.
    void SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high);
    void SetAngularYLimit(const SoftJointLimit& limit) { m_AngularYLimit = limit; }
    void SetAngularZLimit(const SoftJointLimit& limit) { m_AngularZLimit = limit; }
    void SetXDrive(const JointDrive& drive) { m_XDrive = drive; }
    void SetAngularXDrive(const JointDrive& drive) { m_AngularXDrive = drive; }
    void SetAngularYZDrive(const JointDrive& drive) { m_AngularYZDrive = drive; }
    void SetSlerpDrive(const JointDrive& drive) { m_SlerpDrive = drive; }
    void SetRotationDriveMode(int mode) { m_RotationDriveMode = mode; }
    void SetTargetPosition(const Vector3f& position) { m_TargetPosition = position; }
    void SetTargetRotation(const Quaternionf& rotation) { m_TargetRotation = rotation; }
    void SetConfiguredInWorldSpace(bool world) { m_ConfiguredInWorldSpace = world; }
    void SetSwapBodies(bool swap) { m_SwapBodies = swap; }
    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }
    bool GetSwapBodies() const { return m_SwapBodies; }
    int GetRotationDriveMode() const { return m_RotationDriveMode; }

private:
    // Each end's frame with its own actor when the bodies swap roles.
    void PlaceFramesWithTheirActors(KitD6JointDesc& desc) const;

    int m_XMotion = 2;
    int m_YMotion = 2;
    int m_ZMotion = 2;
    int m_AngularXMotion = 2;
    int m_AngularYMotion = 2;
    int m_AngularZMotion = 2;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit;
    SoftJointLimit m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit;
    SoftJointLimit m_AngularZLimit;
    JointDrive m_XDrive;
    JointDrive m_YDrive;
    JointDrive m_ZDrive;
    JointDrive m_AngularYZDrive;
    JointDrive m_AngularXDrive;
    JointDrive m_SlerpDrive;
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f;
    int m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    // Joint::CalculateLocalFrames writes the own body's frame to entry 0, whichever actor slot
    // that body takes. When the roles are swapped the frames must change places as well, or each
    // body would get the other's frame.
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
};

template <class TransferFunction> void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    // Calls Component's Transfer and not Joint's: the shared joint fields come through the head
    // and tail calls, on either side of this class's own.
    Component::Transfer(transfer);
    TransferHead(transfer, HeadForm::kFull);
    // A pass that only remaps object references skips these fields, since they are numbers,
    // vectors and flags. The head and tail still run.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // The call order is the stored order and differs from the declaration order:
        // m_TargetPosition follows the limits here but is declared after the drives. Fields may
        // move within the class, but moving a call changes the layout.
        transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
        transfer.Transfer(m_XMotion, "m_XMotion");
        transfer.Transfer(m_YMotion, "m_YMotion");
        transfer.Transfer(m_ZMotion, "m_ZMotion");
        transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
        transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
        transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
        transfer.Transfer(m_LinearLimit, "m_LinearLimit");
        transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
        transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
        transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
        transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
        transfer.Transfer(m_TargetPosition, "m_TargetPosition");
        transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
        transfer.Transfer(m_XDrive, "m_XDrive");
        transfer.Transfer(m_YDrive, "m_YDrive");
        transfer.Transfer(m_ZDrive, "m_ZDrive");
        transfer.Transfer(m_TargetRotation, "m_TargetRotation");
        transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
        transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
        transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
        transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
        transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
        transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
        transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
        transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
        transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
        transfer.Transfer(m_SwapBodies, "m_SwapBodies");
        // The two flags lie side by side and share this one Align, which has to come after the
        // second.
        transfer.Align();
    }
    TransferTail(transfer);
}
