/*
 * Builds a kit D6 joint with its linear motions locked and its twist and two swings limited, and
 * reloads it when the frame or the collision setting changes. The limits are held in degrees and
 * become radians only on the way into the joint description. CalculateWorldFrame records
 * m_FrameRotation beside the frame it returns, and Create reads that value when it orients the
 * drive, so the frame has to be worked out first.
 */
#include "Runtime/Physics/CharacterJoint.h"

#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <utility>

namespace
{
// Compared with a squared length, so it stands for an axis about 0.0032 long.
constexpr float kShortestTwistAxisSquared = 9.9999997e-6f;
constexpr float kShortestRotation = 1e-5f;

float ClampDegrees(float value, float low, float high)
{
    // NaN becomes the low end, as a value below it would.
    return value >= low ? std::min(value, high) : low;
}

// Only the angle is converted; bounciness, spring and damper pass unchanged. A limit of 70 becomes
// about 1.222.
KitJointSoftLimitDesc InRadians(const SoftJointLimit& limit)
{
    return {Joint::Radians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}
} // namespace

CharacterJoint::CharacterJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode)
{
    SetDefaultLimits();
}

CharacterJoint::~CharacterJoint()
{
    Cleanup();
}

void CharacterJoint::SetDefaultLimits()
{
    m_LowTwistLimit = SoftJointLimit{-20.0f, 0.0f, 0.0f, 0.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f, 0.0f, 0.0f, 0.0f};
    m_Swing1Limit = SoftJointLimit{40.0f, 0.0f, 0.0f, 0.0f};
    m_Swing2Limit = SoftJointLimit{0.0f, 0.0f, 0.0f, 0.0f};
}

void CharacterJoint::Reset()
{
    Joint::Reset();
    m_RotationDriveSpring = 50.0f;
    m_RotationDriveDamper = 5.0f;
    m_RotationDriveMaximumForce = 20.0f;
    SetDefaultLimits();
}

// Each limit is clamped by itself, so a low twist above the high one gets through; Create puts
// such a pair in order.
void CharacterJoint::CheckConsistency()
{
    Joint::CheckConsistency();
    m_LowTwistLimit.limit = ClampDegrees(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = ClampDegrees(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = ClampDegrees(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = ClampDegrees(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::CalculateWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f twist = m_Axis;
    // A twist axis too short to give a usable direction falls back to local x. Only the copy
    // changes; m_Axis keeps what was set.
    if (SqrMagnitude(twist) < kShortestTwistAxisSquared)
        twist = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f swing = m_SwingAxis;
    OrthoNormalize(&twist, &swing);
    const Transform& transform = *GetGameObject()->GetTransform();
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(twist);
    normal = transform.TransformDirection(swing);
    // The world frame's rotation, relative to the Transform's.
    const Vector3f binormal = Cross(axis, normal);
    // The world axes become the columns, so the matrix turns x onto the twist axis, y onto the
    // swing axis and z onto their cross product.
    Matrix3x3f frame;
    for (int row = 0; row < 3; ++row)
    {
        frame.Get(row, 0) = (&axis.x)[row];
        frame.Get(row, 1) = (&normal.x)[row];
        frame.Get(row, 2) = (&binormal.x)[row];
    }
    Quaternionf rotation;
    MatrixToQuaternion(frame, rotation);
    // Since the conjugate undoes a unit rotation, m_FrameRotation times the Transform's rotation
    // gives the world frame back.
    m_FrameRotation = rotation * Conjugate(transform.GetRotation());
}

void CharacterJoint::Create()
{
    CreateOfKind<KitD6JointDesc>(0, [&](KitD6JointDesc& desc) {
        desc.xMotion = desc.yMotion = desc.zMotion = kKitD6Locked;
        desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kKitD6Limited;
        KitJointSoftLimitPairDesc twist{InRadians(m_LowTwistLimit), InRadians(m_HighTwistLimit)};
        // Whole records are swapped, so each limit keeps its own spring and bounciness: low 30 and
        // high -10 become the range -10 to 30. The members stay as set.
        if (twist.low.value > twist.high.value)
            std::swap(twist.low, twist.high);
        desc.twistLimit = twist;
        desc.swing1Limit = InRadians(m_Swing1Limit);
        desc.swing2Limit = InRadians(m_Swing2Limit);
        const KitJointDriveDesc drive{int(m_RotationDriveMode), m_RotationDriveSpring, m_RotationDriveDamper,
                                      m_RotationDriveMaximumForce};
        desc.swingDrive = drive;
        desc.twistDrive = drive;
        desc.slerpDrive = drive;
        desc.driveAngularVelocity = m_TargetAngularVelocity;
        desc.flags = kKitD6SlerpDrive;
    });
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    const Quaternionf rotation = gameObject->GetTransform()->GetRotation();
    const float length = Magnitude(rotation);
    // Dividing by a length near zero would give no usable rotation, so identity stands in. The
    // drive orientation is the inverse start rotation carried into the joint frame: with an
    // identity m_FrameRotation, a start of 90 degrees about y gives -90 about y.
    m_InitialRotation = length < kShortestRotation ? Quaternionf::identity() : rotation / length;
    if (m_KitJoint != nullptr)
        m_KitJoint->SetDriveOrientation(m_FrameRotation * Conjugate(m_InitialRotation) * Conjugate(m_FrameRotation));
}

void CharacterJoint::UpdateJointFrame(int flags)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ReloadOfKind<KitD6JointDesc>([&](KitD6JointDesc& desc) {
        desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kKitD6Limited;
        CalculateLocalFrames(desc, flags);
    });
}

void CharacterJoint::SetEnableCollision(bool enable)
{
    ReloadOfKind<KitD6JointDesc>([&](KitD6JointDesc& desc) {
        desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kKitD6Limited;
        desc.jointFlags = enable ? desc.jointFlags | kKitJointCollisionEnabled
                                 : desc.jointFlags & ~kKitJointCollisionEnabled;
    });
    m_EnableCollision = enable;
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    // Stored before the update, which returns early on an inactive object; the axis is then still
    // kept.
    m_SwingAxis = axis;
    UpdateJointFrame(kFrameAxes);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(CharacterJoint)
