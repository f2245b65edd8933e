/*
 * Turns the stored limits, motor and spring into a revolute descriptor, with the angles converted
 * from degrees to radians. Create fills it in a callback handed to the base template; the other
 * two overrides only name the descriptor type.
 */
#include "Runtime/Physics/HingeJoint.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <utility>

namespace
{
constexpr float kLimitRange = 360.0f;

// A limit outside the turn either way is cut to it, with the error; the
// stored limits stay as they are, so the error comes with every creation.
float ClampedLimit(float degrees, int instanceID)
{
    // Both ends pass, so -360 and 360 log nothing, while 400 logs and comes back as 360.
    if (degrees >= -kLimitRange && degrees <= kLimitRange)
        return degrees;
    LogString("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.", 0, "",
              0, kLogModeError, instanceID);
    return degrees < -kLimitRange ? -kLimitRange : kLimitRange;
}
} // namespace

HingeJoint::HingeJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

HingeJoint::~HingeJoint()
{
    Cleanup();
}

void HingeJoint::Create()
{
    CreateOfKind<KitRevoluteJointDesc>(0, [&](KitRevoluteJointDesc& desc) {
        KitJointLimitPairDesc limits;
        limits.low = {Radians(ClampedLimit(m_Limits.min, GetInstanceID())), m_Limits.minBounce, m_Limits.minHardness};
        limits.high = {Radians(ClampedLimit(m_Limits.max, GetInstanceID())), m_Limits.maxBounce, m_Limits.maxHardness};
        // The kit gets the smaller angle as low. Whole records are swapped, so bounce and hardness
        // stay with their angle: min 90 and max -30 give low -30 with maxBounce and high 90 with
        // minBounce.
        if (limits.low.value > limits.high.value)
            std::swap(limits.low, limits.high);
        desc.limit = limits;
        desc.motor.velTarget = Radians(m_Motor.targetVelocity);
        desc.motor.maxForce = m_Motor.force;
        desc.motor.freeSpin = m_Motor.freeSpin != 0;
        desc.spring.spring = m_Spring.spring;
        desc.spring.damper = m_Spring.damper;
        desc.spring.targetValue = Radians(m_Spring.targetPosition);
        // The values above are filled in whether used or not; these flags tell the kit which of
        // the three apply.
        desc.flags = (m_UseLimits ? kKitRevoluteLimitEnabled : 0u) | (m_UseMotor ? kKitRevoluteMotorEnabled : 0u) |
                     (m_UseSpring ? kKitRevoluteSpringEnabled : 0u);
    });
}

void HingeJoint::UpdateJointFrame(int flags)
{
    UpdateJointFrameOfKind<KitRevoluteJointDesc>(flags);
}

void HingeJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionOfKind<KitRevoluteJointDesc>(enable);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)
