/*
 * Builds a Box2D revolute joint with optional angle limits and motor. Setters store a value and
 * call ReCreate, which runs Cleanup(true) and then Create; Cleanup saves the old joint's reference
 * angle so that Create can reuse it.
 */
#include "Runtime/Physics2D/HingeJoint2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <utility>

namespace
{
constexpr float kDefaultUpperAngle = 359.0f;
} // namespace

HingeJoint2D::HingeJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

HingeJoint2D::~HingeJoint2D() = default;

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_Motor = JointMotor2D();
    m_AngleLimits = JointAngleLimit2D();
    m_UseMotor = false;
    m_UseLimits = false;
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampOr(m_Motor.m_MotorSpeed, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
    m_Motor.m_MaximumMotorForce =
        ClampOr(m_Motor.m_MaximumMotorForce, 0.0f, kJoint2DLargestValue, kJoint2DDefaultMotorForce);
    m_AngleLimits.m_LowerAngle = ClampOr(m_AngleLimits.m_LowerAngle, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
    m_AngleLimits.m_UpperAngle =
        ClampOr(m_AngleLimits.m_UpperAngle, -kJoint2DLargestValue, kJoint2DLargestValue, kDefaultUpperAngle);
}

// Must read the angle before the base class destroys the joint. Without a joint or a request to
// keep it, any saved angle is forgotten.
void HingeJoint2D::Cleanup(bool keepReferenceAngle)
{
    if (keepReferenceAngle && m_Joint != nullptr)
    {
        m_ReferenceAngle.angle = static_cast<b2RevoluteJoint*>(m_Joint)->GetReferenceAngle();
        m_ReferenceAngle.saved = true;
    }
    else
        m_ReferenceAngle.saved = false;
    Super::Cleanup(keepReferenceAngle);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    CheckConsistency();
    ReCreate();
}

void HingeJoint2D::SetLimits(const JointAngleLimit2D& limits)
{
    m_AngleLimits = limits;
    CheckConsistency();
    ReCreate();
}

void HingeJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    ReCreate();
}

void HingeJoint2D::SetUseLimits(bool use)
{
    m_UseLimits = use;
    ReCreate();
}

void HingeJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (!CanCreate() || !FindBodies(own, connected))
        return;
    b2RevoluteJointDef def;
    Vector2f anchor;
    Vector2f connectedAnchor;
    ScaledAnchors(anchor, connectedAnchor);
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
    // Limits are measured from this angle. If both bodies start at 0 and the connected one has
    // turned 30 degrees when a setter rebuilds the joint, the saved 0 keeps the joint angle at 30;
    // a fresh reference would make it 0 and shift the limits by 30.
    def.referenceAngle = m_ReferenceAngle.saved ? m_ReferenceAngle.angle : connected->GetAngle() - own->GetAngle();
    def.enableLimit = m_UseLimits;
    def.lowerAngle = m_AngleLimits.m_LowerAngle * kDegreesToRadians2D;
    def.upperAngle = m_AngleLimits.m_UpperAngle * kDegreesToRadians2D;
    // Box2D needs lower not above upper, so limits of 90 and -30 become -30 and 90. The stored
    // fields keep their order.
    if (def.lowerAngle > def.upperAngle)
        std::swap(def.lowerAngle, def.upperAngle);
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    CreateJoint2D(def, *own, *connected);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(HingeJoint2D)
