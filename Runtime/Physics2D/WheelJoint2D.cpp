#include "Runtime/Physics2D/WheelJoint2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <cmath>

namespace
{
// The suspension's angle is turned with its own factor.
constexpr float kSuspensionDegreesToRadians = 2.0f * 3.1415927f / 360.0f;
} // namespace

WheelJoint2D::WheelJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

WheelJoint2D::~WheelJoint2D() = default;

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D();
    m_Motor = JointMotor2D();
    m_UseMotor = false;
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampOr(m_Motor.m_MotorSpeed, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
    m_Motor.m_MaximumMotorForce =
        ClampOr(m_Motor.m_MaximumMotorForce, 0.0f, kJoint2DLargestValue, kJoint2DDefaultMotorForce);
    const JointSuspension2D defaults;
    m_Suspension.m_DampingRatio = ClampOr(m_Suspension.m_DampingRatio, 0.0f, 1.0f, defaults.m_DampingRatio);
    m_Suspension.m_Frequency = ClampOr(m_Suspension.m_Frequency, 0.0f, kJoint2DLargestValue, defaults.m_Frequency);
    m_Suspension.m_Angle = ClampOr(m_Suspension.m_Angle, -kJoint2DLargestValue, kJoint2DLargestValue, defaults.m_Angle);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension)
{
    m_Suspension = suspension;
    CheckConsistency();
    ReCreate();
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    CheckConsistency();
    ReCreate();
}

void WheelJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    ReCreate();
}

void WheelJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (m_ConnectedRigidBody.IsNull() || !CanCreate() || !FindBodies(own, connected))
        return;
    b2WheelJointDef def;
    Vector2f anchor;
    Vector2f connectedAnchor;
    ScaledAnchors(anchor, connectedAnchor);
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
    const float a = m_Suspension.m_Angle * kSuspensionDegreesToRadians;
    def.localAxisA.Set(std::cos(a), std::sin(a));
    def.enableMotor = m_UseMotor;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    b2LinearStiffness(def.stiffness, def.damping, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio, own,
                      connected);
    CreateJoint2D(def, *own, *connected);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(WheelJoint2D)
