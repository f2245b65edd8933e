// The kit's wheels: a ray down the wheel's local -y carries a spring-damper
// suspension, and two tyre functions of the slip push the actor at the
// contact, along the ground and across it. The wheel spins by the tyre's
// pull on it, its inertia that of a ring of its mass; it has no motor and no
// brake of its own (their torques stay 0).
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{
// The nearest shape under the wheel that its group meets, other than its own actor's and triggers.
class WheelRay final : public btCollisionWorld::ClosestRayResultCallback
{
public:
    WheelRay(const btVector3& from, const btVector3& to, const BulletShape& wheelShape)
        : ClosestRayResultCallback(from, to), wheel(wheelShape)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* actor = static_cast<const BulletActor*>(object->getUserPointer());
        if (actor == nullptr || actor == wheel.actor || TriggerShapeOf(object) != nullptr)
            return false;
        return wheel.actor->scene->GroupMasksCollide(1u << (uint32_t(wheel.desc.group) & 31u), actor->groupMask);
    }
    const BulletShape& wheel;
};

float Sign(float value)
{
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

BulletShape& WheelOf(KitShape& shape)
{
    return static_cast<BulletShape&>(shape);
}
} // namespace

void BulletScene::ApplyWheelForces(float dt)
{
    // First every wheel's ground, so that the wheels of one actor share what
    // it takes to stop a slip rather than each stopping it alone.
    std::unordered_map<const BulletActor*, int> wheelsOnGround;
    btAlignedObjectArray<const btCollisionObject*> grounds;
    grounds.resize(wheelShapes.size());
    for (int i = 0; i < wheelShapes.size(); ++i)
    {
        BulletShape& shape = *wheelShapes[i];
        BulletShape::WheelState& state = shape.wheel;
        const KitWheelDesc& wheel = shape.desc.wheel;
        const btTransform pose = shape.WorldTransform();
        const btVector3 centre = pose.getOrigin();
        const btVector3 up = pose.getBasis().getColumn(1);
        const float reach = wheel.radius + wheel.suspensionTravel;
        WheelRay ray(centre, centre - up * reach, shape);
        world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        state.touching = ray.hasHit() && !shape.actor->IsKinematic();
        grounds[i] = state.touching ? ray.m_collisionObject : nullptr;
        if (!state.touching)
        {
            state.suspensionLength = -1.0f;
            state.suspensionForce = 0.0f;
            continue;
        }
        state.contactPoint = ray.m_hitPointWorld;
        state.contactNormal = ray.m_hitNormalWorld.normalized();
        const float length =
            std::clamp(ray.m_closestHitFraction * reach - wheel.radius, 0.0f, wheel.suspensionTravel);
        // Positive while the suspension shortens.
        const float compression = state.suspensionLength >= 0.0f ? (state.suspensionLength - length) / dt : 0.0f;
        const float target = wheel.suspensionTravel * (1.0f - wheel.suspension.targetValue);
        state.suspensionForce =
            std::max(0.0f, wheel.suspension.spring * (target - length) + wheel.suspension.damper * compression);
        state.suspensionLength = length;
        ++wheelsOnGround[shape.actor];
    }
    for (int i = 0; i < wheelShapes.size(); ++i)
    {
        BulletShape& shape = *wheelShapes[i];
        BulletShape::WheelState& state = shape.wheel;
        if (!state.touching)
            continue;
        btRigidBody& body = *shape.actor->body;
        const KitWheelDesc& wheel = shape.desc.wheel;
        const btMatrix3x3 basis = shape.WorldTransform().getBasis();
        const btVector3 up = basis.getColumn(1);
        const btVector3 axle = basis.getColumn(0);
        const btVector3& point = state.contactPoint;
        const btVector3& normal = state.contactNormal;
        const float sharing = float(wheelsOnGround[shape.actor]);

        const btVector3 arm = point - body.getCenterOfMassPosition();
        btVector3 velocity = body.getVelocityInLocalPoint(arm);
        btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(grounds[i]));
        const bool groundMoves = ground != nullptr && !ground->isStaticOrKinematicObject();
        if (ground != nullptr)
            velocity -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
        btVector3 force = up * state.suspensionForce;
        btVector3 forward = axle.cross(normal);
        if (forward.length2() > 1e-10f)
        {
            forward.normalize();
            const btVector3 lateral = normal.cross(forward);
            // Across: the sideways slip is fought, never beyond stopping it in the step.
            const float sideways = velocity.dot(lateral);
            float across = -Sign(sideways) * wheel.lateralTireForceFunction.Evaluate(sideways);
            const float stopAcross =
                std::fabs(sideways) / (body.computeImpulseDenominator(point, lateral) * sharing * dt);
            across = std::clamp(across, -stopAcross, stopAcross);
            // Along: the wheel's rim against the ground; it pushes the actor and turns the wheel.
            const float slip = state.axleSpeed * wheel.radius - velocity.dot(forward);
            float along = Sign(slip) * wheel.longitudalTireForceFunction.Evaluate(slip);
            const float stopAlong =
                std::fabs(slip) /
                ((body.computeImpulseDenominator(point, forward) * sharing + wheel.inverseWheelMass) * dt);
            along = std::clamp(along, -stopAlong, stopAlong);
            if (wheel.radius > 0.0f)
                state.axleSpeed -= along * dt * wheel.inverseWheelMass / wheel.radius;
            force += forward * along + lateral * across;
        }
        body.applyForce(force, arm);
        body.activate();
        if (groundMoves)
        {
            ground->applyForce(-force, point - ground->getCenterOfMassPosition());
            ground->activate();
        }
    }
}

const KitWheelDesc& KitShape::GetWheel() const
{
    return static_cast<const BulletShape&>(*this).desc.wheel;
}

void KitShape::SetWheelRadius(float radius)
{
    if (std::isfinite(radius) && radius >= 0.0f)
        WheelOf(*this).desc.wheel.radius = radius;
}

void KitShape::SetSuspensionTravel(float travel)
{
    if (std::isfinite(travel) && travel >= 0.0f)
        WheelOf(*this).desc.wheel.suspensionTravel = travel;
}

void KitShape::SetSuspension(const KitSpringDesc& spring)
{
    WheelOf(*this).desc.wheel.suspension = spring;
}

void KitShape::SetLongitudalTireForceFunction(const KitTireFunctionDesc& function)
{
    WheelOf(*this).desc.wheel.longitudalTireForceFunction = function;
}

void KitShape::SetLateralTireForceFunction(const KitTireFunctionDesc& function)
{
    WheelOf(*this).desc.wheel.lateralTireForceFunction = function;
}

void KitShape::SetInverseWheelMass(float inverseMass)
{
    if (std::isfinite(inverseMass) && inverseMass >= 0.0f)
        WheelOf(*this).desc.wheel.inverseWheelMass = inverseMass;
}

float KitShape::GetAxleSpeed() const
{
    return static_cast<const BulletShape&>(*this).wheel.axleSpeed;
}

bool KitShape::GetWheelContact(Vector3f& point, Vector3f& normal, float& suspensionForce) const
{
    const BulletShape::WheelState& state = static_cast<const BulletShape&>(*this).wheel;
    point = FromBt(state.contactPoint);
    normal = FromBt(state.contactNormal);
    suspensionForce = state.suspensionForce;
    return state.touching;
}
