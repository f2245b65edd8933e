/*
 * Keeps the settings of a six-axis joint and translates them into the kit's D6 descriptor. Create
 * fills a whole descriptor, then updates the existing kit joint or makes a new one, while the
 * narrower setters at the end reload just the part that changed. Frames are worked out with the
 * own body first and are exchanged afterwards when m_SwapBodies is set, an order that both Create
 * and UpdateJointFrame must keep.
 */
#include "Runtime/Physics/ConfigurableJoint.h"

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <utility>

namespace
{
// Compared with a squared length, so it stands for an axis about 0.00316 long.
constexpr float kShortestPrimaryAxisSquared = 9.9999997e-6f;

// Only the limit is an angle and is converted to radians; the other three values pass unchanged.
KitJointSoftLimitDesc AngleLimit(const SoftJointLimit& limit)
{
    return {Joint::Radians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}

KitJointDriveDesc KitDrive(const JointDrive& drive)
{
    return {drive.mode, drive.positionSpring, drive.positionDamper, drive.maximumForce};
}

void SetCollision(KitJointDesc& desc, bool enable)
{
    desc.jointFlags = enable ? desc.jointFlags | kKitJointCollisionEnabled : desc.jointFlags & ~kKitJointCollisionEnabled;
}
} // namespace

ConfigurableJoint::ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

ConfigurableJoint::~ConfigurableJoint()
{
    Cleanup();
}

void ConfigurableJoint::CheckConsistency()
{
    Joint::CheckConsistency();
}

// This class's part writes fields only; the kit joint takes them up when a descriptor is next
// built from them.
void ConfigurableJoint::Reset()
{
    Joint::Reset();
    SetMotions(Motions());
    m_LinearLimit = SoftJointLimit();
    m_LowAngularXLimit = SoftJointLimit();
    m_HighAngularXLimit = SoftJointLimit();
    m_AngularYLimit = SoftJointLimit();
    m_AngularZLimit = SoftJointLimit();
    for (JointDrive* drive : {&m_XDrive, &m_YDrive, &m_ZDrive, &m_AngularYZDrive, &m_AngularXDrive, &m_SlerpDrive})
        *drive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_TargetRotation = Quaternionf::identity();
    m_TargetVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
}

void ConfigurableJoint::SetMotions(const Motions& motions)
{
    m_XMotion = motions.x;
    m_YMotion = motions.y;
    m_ZMotion = motions.z;
    m_AngularXMotion = motions.angularX;
    m_AngularYMotion = motions.angularY;
    m_AngularZMotion = motions.angularZ;
}

// Low may be greater than high here, as Create puts the pair in order.
void ConfigurableJoint::SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high)
{
    m_LowAngularXLimit = low;
    m_HighAngularXLimit = high;
}

// The anchor goes through the Transform in both modes; m_ConfiguredInWorldSpace affects only the
// two axes.
void ConfigurableJoint::CalculateWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f primary = m_Axis;
    // A primary axis too short to give a direction is replaced by X. (0.001, 0, 0) has squared
    // length 0.000001 and is replaced; (0.01, 0, 0) has 0.0001 and is kept.
    if (SqrMagnitude(primary) < kShortestPrimaryAxisSquared)
        primary = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f secondary = m_SecondaryAxis;
    // The primary keeps its direction and the secondary is made perpendicular to it: with (1, 0,
    // 0) and (1, 1, 0) the secondary becomes (0, 1, 0).
    OrthoNormalize(&primary, &secondary);
    const Transform& transform = *GetGameObject()->GetTransform();
    anchor = transform.TransformPoint(m_Anchor);
    if (m_ConfiguredInWorldSpace)
    {
        axis = primary;
        normal = secondary;
        return;
    }
    axis = transform.TransformDirection(primary);
    normal = transform.TransformDirection(secondary);
}

// The exchange is its own inverse: a second call restores the first order, which UpdateJointFrame
// relies on.
void ConfigurableJoint::PlaceFramesWithTheirActors(KitD6JointDesc& desc) const
{
    if (!m_SwapBodies)
        return;
    std::swap(desc.localNormal[0], desc.localNormal[1]);
    std::swap(desc.localAxis[0], desc.localAxis[1]);
    std::swap(desc.localAnchor[0], desc.localAnchor[1]);
}

void ConfigurableJoint::Create()
{
    KitD6JointDesc desc;
    // Starting from the live joint's descriptor keeps the values that are not assigned below, its
    // frames among them.
    if (m_KitJoint != nullptr && m_KitJoint->GetState() == kKitJointSimulating)
        m_KitJoint->SaveToDesc(desc);
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    // The X axis is the kit's twist, Y its first swing and Z its second; the limits and drives
    // below follow the same mapping.
    desc.twistMotion = m_AngularXMotion;
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    desc.linearLimit = {m_LinearLimit.limit, m_LinearLimit.bounciness, m_LinearLimit.spring, m_LinearLimit.damper};
    desc.swing1Limit = AngleLimit(m_AngularYLimit);
    desc.swing2Limit = AngleLimit(m_AngularZLimit);
    KitJointSoftLimitPairDesc twist{AngleLimit(m_LowAngularXLimit), AngleLimit(m_HighAngularXLimit)};
    // Whole limits are exchanged, so each angle keeps its own bounciness, spring and damper. A low
    // of 40 and a high of -20 become -20 and 40 in the descriptor, while the fields stay as set.
    if (twist.low.value > twist.high.value)
        std::swap(twist.low, twist.high);
    desc.twistLimit = twist;
    desc.xDrive = KitDrive(m_XDrive);
    desc.yDrive = KitDrive(m_YDrive);
    desc.zDrive = KitDrive(m_ZDrive);
    desc.swingDrive = KitDrive(m_AngularYZDrive);
    desc.twistDrive = KitDrive(m_AngularXDrive);
    desc.slerpDrive = KitDrive(m_SlerpDrive);
    desc.drivePosition = m_TargetPosition;
    desc.driveOrientation = m_TargetRotation;
    desc.driveLinearVelocity = m_TargetVelocity;
    desc.driveAngularVelocity = m_TargetAngularVelocity;
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    desc.projectionAngle = Radians(m_ProjectionAngle);
    // Assigned rather than combined, so a slerp flag saved from the live joint does not outlast a
    // change of the drive mode.
    desc.flags = m_RotationDriveMode != 0 ? kKitD6SlerpDrive : 0u;
    // With the bodies swapped the connected body is the kit's first actor.
    const int ownIndex = m_SwapBodies ? 1 : 0;
    // Read before SetupJointDescriptor, so that it tells the state the joint was in when Create
    // began.
    const bool framesWereSet = m_FramesSet && m_KitJoint != nullptr;
    if (!SetupJointDescriptor(desc, ownIndex))
        return;
    // Frames already set on an existing joint were exchanged earlier; doing it again would give
    // each actor the other's frame.
    if (!framesWereSet || m_KitJoint == nullptr)
        PlaceFramesWithTheirActors(desc);
    if (m_KitJoint != nullptr)
    {
        m_KitJoint->LoadFromDesc(desc);
        // A joint that broke is made again rather than loaded.
        if (m_KitJoint != nullptr && m_KitJoint->GetState() == kKitJointBroken)
        {
            PhysicsManager::GetScene()->ReleaseJoint(m_KitJoint);
            m_KitJoint = PhysicsManager::GetScene()->CreateJoint(desc);
        }
        return;
    }
    // Reached only when there is no kit joint to update.
    LoadOrCreate(desc);
}

void ConfigurableJoint::UpdateJointFrame(int flags)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // The frames are computed for the own body first, then put with the
    // actor each belongs to, as Create places them.
    ReloadOfKind<KitD6JointDesc>([&](KitD6JointDesc& desc) {
        // The first exchange brings the stored frames into own-body-first order, and the second
        // puts back even those values the calculation left alone. Without m_SwapBodies both do
        // nothing.
        PlaceFramesWithTheirActors(desc);
        CalculateLocalFrames(desc, flags);
        PlaceFramesWithTheirActors(desc);
    });
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    // The field is stored first because CalculateWorldFrame reads it. Only the axes are asked for,
    // since the anchor does not depend on the secondary axis.
    UpdateJointFrame(kFrameAxes);
}

void ConfigurableJoint::SetEnableCollision(bool enable)
{
    // The lambda takes the new value from the parameter, so it does not matter that the field is
    // stored afterwards.
    ReloadOfKind<KitD6JointDesc>([&](KitD6JointDesc& desc) { SetCollision(desc, enable); });
    m_EnableCollision = enable;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ConfigurableJoint)
