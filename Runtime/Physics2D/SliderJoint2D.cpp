#include "Runtime/Physics2D/SliderJoint2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

SliderJoint2D::SliderJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

SliderJoint2D::~SliderJoint2D() = default;

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_Motor = JointMotor2D();
    m_TranslationLimits = JointTranslationLimits2D();
    m_UseMotor = false;
    m_UseLimits = false;
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampOr(m_Motor.m_MotorSpeed, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
    m_Motor.m_MaximumMotorForce =
        ClampOr(m_Motor.m_MaximumMotorForce, 0.0f, kJoint2DLargestValue, kJoint2DDefaultMotorForce);
    JointTranslationLimits2D& limits = m_TranslationLimits;
    limits.m_LowerTranslation = ClampOr(limits.m_LowerTranslation, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
    limits.m_UpperTranslation = ClampOr(limits.m_UpperTranslation, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
    limits.m_UpperTranslation = std::max(limits.m_UpperTranslation, limits.m_LowerTranslation);
    m_Angle = ClampOr(m_Angle, -kJoint2DLargestValue, kJoint2DLargestValue, 0.0f);
}

void SliderJoint2D::Cleanup(bool keepReferenceAngle)
{
    if (keepReferenceAngle && m_Joint != nullptr)
    {
        m_ReferenceAngle.angle = static_cast<b2PrismaticJoint*>(m_Joint)->GetReferenceAngle();
        m_ReferenceAngle.saved = true;
    }
    else
        m_ReferenceAngle.saved = false;
    Super::Cleanup(keepReferenceAngle);
}

void SliderJoint2D::SetAngle(float angle)
{
    m_Angle = angle;
    CheckConsistency();
    ReCreate();
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    CheckConsistency();
    ReCreate();
}

void SliderJoint2D::SetLimits(const JointTranslationLimits2D& limits)
{
    m_TranslationLimits = limits;
    CheckConsistency();
    ReCreate();
}

void SliderJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    ReCreate();
}

void SliderJoint2D::SetUseLimits(bool use)
{
    m_UseLimits = use;
    ReCreate();
}

void SliderJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (!CanCreate() || !FindBodies(own, connected))
        return;
    b2PrismaticJointDef def;
    Vector2f anchor;
    Vector2f connectedAnchor;
    ScaledAnchors(anchor, connectedAnchor);
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
    const float a = m_Angle * kDegreesToRadians2D;
    def.localAxisA.Set(std::cos(a), std::sin(a));
    def.referenceAngle = m_ReferenceAngle.saved ? m_ReferenceAngle.angle : connected->GetAngle() - own->GetAngle();
    def.enableLimit = m_UseLimits;
    def.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    def.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    def.enableMotor = m_UseMotor;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    CreateJoint2D(def, *own, *connected);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SliderJoint2D)
