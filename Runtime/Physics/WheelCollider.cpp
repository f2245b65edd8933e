/*
 * Drives a kit wheel shape from stored radius, suspension, friction and mass values. Create builds
 * the shape only when a rigidbody is found; without one, the setters merely store their values for
 * a later Create. With a shape they also push the value and wake the actor, and AwakeAfterLoad
 * reuses them to hand over loaded data. The two lengths are scaled by the Transform on their way
 * to the kit, never in the fields.
 */
#include "Runtime/Physics/WheelCollider.h"

#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// Floor for the scaled radius and suspension travel, so a zero scale still gives the kit positive
// lengths.
constexpr float kMinimumWheelDimension = 0.00001f;
constexpr float kMinimumWheelMass = 0.00001f;
constexpr float kWakeSeconds = 0.4f;
// The kit's material without friction, which the physics manager makes.
constexpr int kFrictionlessMaterialIndex = 2;
constexpr uint32_t kWheelFlags = kKitWheelLateralSlipVelocity | kKitWheelLongitudinalSlipVelocity;
const WheelFrictionCurve kResetCurve{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};

KitTireFunctionDesc TireFunction(const WheelFrictionCurve& curve)
{
    KitTireFunctionDesc function;
    function.extremumSlip = curve.extremumSlip;
    function.extremumValue = curve.extremumValue;
    function.asymptoteSlip = curve.asymptoteSlip;
    function.asymptoteValue = curve.asymptoteValue;
    function.stiffnessFactor = curve.stiffnessFactor;
    return function;
}

KitSpringDesc Suspension(const JointSpring& spring)
{
    return KitSpringDesc{spring.spring, spring.damper, spring.targetPosition};
}
} // namespace

WheelCollider::WheelCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

WheelCollider::~WheelCollider() = default;

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_Mass = 1.0f;
    m_ForwardFriction = kResetCurve;
    m_SidewaysFriction = kResetCurve;
}

void WheelCollider::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), centre, extents))
    {
        m_Center = centre;
        // Only the vertical extent counts: with extents.y at 0.4 the radius is 0.4 and the
        // suspension distance 0.04.
        m_Radius = extents.y;
        m_SuspensionDistance = 0.1f * m_Radius;
    }
    else
    {
        m_Center = Vector3f(0.0f, 0.0f, 0.0f);
        m_Radius = 1.0f;
        m_SuspensionDistance = 0.1f;
    }
    SetForwardFriction(kResetCurve);
    SetSidewaysFriction(kResetCurve);
}

float WheelCollider::GetScaledRadius()
{
    // Only the y axis scales the wheel, so stretching it along x or z changes neither length.
    // Radius 0.5 under a y scale of -2 gives 1. The game object and its Transform must exist.
    const float scale = GetGameObject()->GetTransform()->GetLossyScale().y;
    return std::max(std::fabs(m_Radius * scale), kMinimumWheelDimension);
}

float WheelCollider::GetScaledSuspensionDistance()
{
    const float scale = GetGameObject()->GetTransform()->GetLossyScale().y;
    return std::max(std::fabs(m_SuspensionDistance * scale), kMinimumWheelDimension);
}

// A sleeping actor is not simulated, so without this a changed wheel would show no effect until
// something else woke it.
void WheelCollider::WakeBody()
{
    if (m_Shape != nullptr)
        m_Shape->GetActor().WakeUp(kWakeSeconds);
}

void WheelCollider::Create(Rigidbody* ignoreRigidbody)
{
    Cleanup();
    KitShapeDesc desc = DefaultShapeDesc(kKitShapeWheel);
    desc.wheel.radius = GetScaledRadius();
    desc.wheel.suspensionTravel = GetScaledSuspensionDistance();
    desc.wheel.suspension = Suspension(m_SuspensionSpring);
    desc.wheel.longitudalTireForceFunction = TireFunction(m_ForwardFriction);
    desc.wheel.lateralTireForceFunction = TireFunction(m_SidewaysFriction);
    // A loaded mass may not have gone through SetMass, so the floor is applied here too and keeps
    // the division finite for zero. A mass of 20 gives 0.05.
    desc.wheel.inverseWheelMass = 1.0f / std::max(m_Mass, kMinimumWheelMass);
    desc.wheel.wheelFlags = kWheelFlags;
    // Torques and steering start from zero with each new shape; values set on an earlier one are
    // not carried over.
    desc.wheel.motorTorque = 0.0f;
    desc.wheel.brakeTorque = 0.0f;
    desc.wheel.steerAngle = 0.0f;
    // Grip comes from the two tire functions above, so the contact material adds none of its own.
    desc.materialIndex = kFrictionlessMaterialIndex;
    // A wheel is never created as a trigger: a stored flag is cleared before the shape is
    // finished.
    m_IsTrigger = false;
    // Cleanup has already run, so failing here leaves the collider without a new shape rather than
    // with an outdated one.
    if (FindNewAttachedRigidbody(ignoreRigidbody) == nullptr)
    {
        LogString("WheelCollider requires an attached Rigidbody to function.", 0, "", 0, kLogModeError,
                  GetInstanceID());
        return;
    }
    FinalizeCreate(desc, false, ignoreRigidbody);
}

bool WheelCollider::GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform,
                                          Vector3f& position, Quaternionf& rotation)
{
    return GetRelativeToBodyPoseWithOffset(colliderTransform, bodyTransform, m_Center, position, rotation);
}

void WheelCollider::FetchPoseFromTransform()
{
    SetShapeWorldPose(m_Center);
}

void WheelCollider::TransformChanged(int flags)
{
    if (m_Shape == nullptr)
        return;
    // The wheel's mass is its own, not the body's.
    ApplyTransformChange(flags, false);
    WakeBody();
}

void WheelCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // Radius and travel are the values here that depend on scale; spring, friction and mass stay
    // as they are.
    m_Shape->SetWheelRadius(GetScaledRadius());
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

void WheelCollider::AwakeAfterLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        // Passing each field to its own setter works because none of them returns early on an
        // equal value. SetMass also lifts a loaded mass to the floor.
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::AwakeAfterLoad(awakeMode);
}

// Each setter pushes its value to the shape and wakes the body, an unchanged value too.

void WheelCollider::SetCenter(const Vector3f& centre)
{
    m_Center = centre;
    // The centre reaches the kit as a pose offset, so a new one is handled as a move of the
    // Transform.
    if (m_Shape != nullptr)
        TransformChanged(kPositionChanged | kRotationChanged);
    WakeBody();
}

void WheelCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape != nullptr)
        m_Shape->SetWheelRadius(GetScaledRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    m_SuspensionDistance = distance;
    if (m_Shape != nullptr)
        m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (m_Shape != nullptr)
        m_Shape->SetSuspension(Suspension(spring));
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    // The comparison spares only the copy. The push below happens either way, which AwakeAfterLoad
    // relies on when it passes the field itself.
    if (!(curve == m_ForwardFriction))
        m_ForwardFriction = curve;
    if (m_Shape != nullptr)
        m_Shape->SetLongitudalTireForceFunction(TireFunction(m_ForwardFriction));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (m_Shape != nullptr)
        m_Shape->SetLateralTireForceFunction(TireFunction(m_SidewaysFriction));
    WakeBody();
}

// The floored value is what gets stored: a mass of 0 leaves 0.00001 in the field and hands the kit
// an inverse of about 100000.
void WheelCollider::SetMass(float mass)
{
    // NaN takes the floor too.
    m_Mass = mass > kMinimumWheelMass ? mass : kMinimumWheelMass;
    if (m_Shape != nullptr)
        m_Shape->SetInverseWheelMass(1.0f / m_Mass);
    WakeBody();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(WheelCollider)
