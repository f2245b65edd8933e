// The kit's joints over the library's six-axis spring constraint and a
// one-row distance constraint of our own. The library's first body is the
// joint's first end, its second body the second end (the connected actor, or
// the fixed world): the library measures its angles as the first body's turn
// from the second's, which is the kit's. Each end's frame has its axis as x,
// its normal as y.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kHalfTurn = 3.14159265f;
// The library's six-axis joint turns about y by less than a right angle.
constexpr float kMaxSwing1 = 0.5f * kHalfTurn - 0.01f;
// A low limit above the high one is how the library marks an axis as free, so these two values
// have to stay in this order.
constexpr float kFreeLow = 1.0f;
constexpr float kFreeHigh = -1.0f;
// A maxForce or maxTorque of this value or infinity means that the joint does not break from it.
constexpr float kNoLimit = std::numeric_limits<float>::max();

// A rotation whose columns are the axis, the normal made orthogonal to it,
// and their cross product; any two directions give one.
btMatrix3x3 FrameBasis(const Vector3f& axisIn, const Vector3f& normalIn)
{
    // An axis shorter than about 0.00001 is replaced by x, since normalizing it would divide by
    // almost zero.
    btVector3 axis = ToBt(axisIn);
    if (axis.length2() < 1e-10f)
        axis = btVector3(1, 0, 0);
    axis.normalize();
    btVector3 normal = ToBt(normalIn);
    // Takes away the part of the normal that runs along the axis. Axis (1, 0, 0) with normal (1,
    // 1, 0) leaves (0, 1, 0), and the binormal becomes (0, 0, 1).
    normal -= axis * axis.dot(normal);
    // A normal parallel to the axis, or a zero one, leaves nothing to normalize; any direction
    // perpendicular to the axis serves then. btPlaneSpace1 expects the axis to be of unit length,
    // which it is by now.
    if (normal.length2() < 1e-10f)
    {
        btVector3 other;
        btPlaneSpace1(axis, normal, other);
    }
    normal.normalize();
    const btVector3 binormal = axis.cross(normal);
    // The matrix constructor takes its values row by row, so the three columns are passed
    // interleaved.
    return btMatrix3x3(axis.x(), normal.x(), binormal.x(), axis.y(), normal.y(), binormal.y(), axis.z(), normal.z(),
                       binormal.z());
}

// The distance between two anchors, held at a maximum, a minimum or both.
class DistanceConstraint final : public btTypedConstraint
{
public:
    // The anchors are relative to each body's centre of mass, as FrameInBody gives them. The
    // settings are copied, so new limits take effect through a rebuilt constraint.
    DistanceConstraint(btRigidBody& first, btRigidBody& second, const btVector3& anchorInFirst,
                       const btVector3& anchorInSecond, const KitDistanceJointDesc& settings)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, first, second), pivotA(anchorInFirst),
          pivotB(anchorInSecond), desc(settings)
    {
    }

    // The solver asks this first to learn how many rows the joint needs. With a minimum of 1 and a
    // maximum of 3, a distance of 3.5 takes one row and a distance of 2 none. A joint with its
    // spring enabled takes none either, as ApplyJointSprings moves its bodies by forces instead.
    void getInfo1(btConstraintInfo1* info) override
    {
        const float d = Distance();
        const bool hard = (desc.flags & kKitDistanceSpringEnabled) == 0;
        const bool overMax = (desc.flags & kKitDistanceMaxEnabled) != 0 && d > desc.maxDistance;
        const bool underMin = (desc.flags & kKitDistanceMinEnabled) != 0 && d < desc.minDistance;
        info->m_numConstraintRows = hard && (overMax || underMin) ? 1 : 0;
        info->nub = 6 - info->m_numConstraintRows;
    }

    void getInfo2(btConstraintInfo2* info) override
    {
        // Runs for a joint that announced a row, so one of the two limits is exceeded here. It
        // measures the anchors with the same transforms as getInfo1.
        const btVector3 worldA = m_rbA.getCenterOfMassTransform() * pivotA;
        const btVector3 worldB = m_rbB.getCenterOfMassTransform() * pivotB;
        btVector3 n = worldB - worldA;
        const float d = n.length();
        // Coinciding anchors have no direction between them; y stands in so that the row stays
        // finite.
        n = d > 1e-6f ? n / d : btVector3(0, 1, 0);
        // Lever arms from each centre of mass to its anchor, which turn a push at the anchor into
        // a torque in the angular parts below.
        const btVector3 rA = worldA - m_rbA.getCenterOfMassPosition();
        const btVector3 rB = worldB - m_rbB.getCenterOfMassPosition();
        // J.v is how fast the anchors close in: a positive impulse pulls them together.
        for (int i = 0; i < 3; ++i)
        {
            info->m_J1linearAxis[i] = n[i];
            info->m_J1angularAxis[i] = rA.cross(n)[i];
            info->m_J2linearAxis[i] = -n[i];
            info->m_J2angularAxis[i] = -rB.cross(n)[i];
        }
        // The error handed to the solver is a speed: the share erp of the distance error,
        // corrected within one step. At 60 steps a second and an erp of 0.2, k is 12, so 0.5
        // beyond the maximum asks the anchors to close in at 6 units a second.
        const float k = info->fps * info->erp;
        if ((desc.flags & kKitDistanceMaxEnabled) != 0 && d > desc.maxDistance)
        {
            info->m_constraintError[0] = k * (d - desc.maxDistance);
            // The impulse may only pull: the row stops the anchors from drifting apart but does
            // not resist their coming together.
            info->m_lowerLimit[0] = 0.0f;
            info->m_upperLimit[0] = SIMD_INFINITY;
        }
        else
        {
            // Reached only when the minimum is violated. The error is negative then, which asks
            // the anchors to part: 0.5 short of the minimum gives -6 with the k of 12 above. The
            // limits mirror the other case and let the impulse only push.
            info->m_constraintError[0] = k * (d - desc.minDistance);
            info->m_lowerLimit[0] = -SIMD_INFINITY;
            info->m_upperLimit[0] = 0.0f;
        }
    }

    // The base class demands these two; this constraint has no parameters to tune, so one ignores
    // its input and the other answers 0.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

    float Distance() const
    {
        return (m_rbB.getCenterOfMassTransform() * pivotB - m_rbA.getCenterOfMassTransform() * pivotA).length();
    }

    // RefreshFrames rewrites both pivots in place when the bodies' mass frames have changed.
    btVector3 pivotA;
    btVector3 pivotB;
    KitDistanceJointDesc desc;
};

// For the turning axes 3 to 5. Limits are radians and are cut to half a turn either way, so a high
// of 4.0 becomes 3.14159265. A motion that is neither locked nor limited leaves the axis free.
void SetAngularLimit(btGeneric6DofSpring2Constraint& joint, int axis, int motion, float low, float high)
{
    if (motion == kKitD6Locked)
        joint.setLimit(axis, 0.0f, 0.0f);
    else if (motion == kKitD6Limited)
        joint.setLimit(axis, std::clamp(low, -kHalfTurn, kHalfTurn), std::clamp(high, -kHalfTurn, kHalfTurn));
    else
        joint.setLimit(axis, kFreeLow, kFreeHigh);
}

// A drive on one axis: a spring to the target, a motor to the target speed.
void SetDrive(btGeneric6DofSpring2Constraint& joint, int axis, const KitJointDriveDesc& drive, float target,
              float targetVelocity)
{
    // The two bits are independent, so an axis can have a spring and a motor at once. forceLimit
    // goes to the motor alone.
    const bool position = (drive.driveType & kKitD6DrivePosition) != 0;
    const bool velocity = (drive.driveType & kKitD6DriveVelocity) != 0;
    // Switched explicitly both ways, because SetDriveOrientation applies the settings again to a
    // constraint that may have had the spring on.
    joint.enableSpring(axis, position);
    if (position)
    {
        joint.setStiffness(axis, drive.spring);
        joint.setDamping(axis, drive.damping);
        joint.setEquilibriumPoint(axis, target);
    }
    joint.enableMotor(axis, velocity);
    if (velocity)
    {
        joint.setTargetVelocity(axis, targetVelocity);
        joint.setMaxMotorForce(axis, drive.forceLimit);
    }
}

// The hinge turns about the frame's x axis, which is the library's axis 3. The three linear axes
// and the turns about y and z are locked, so limit, motor and spring all concern axis 3.
void ApplyRevolute(btGeneric6DofSpring2Constraint& joint, const KitRevoluteJointDesc& desc)
{
    for (int axis = 0; axis < 3; ++axis)
        joint.setLimit(axis, 0.0f, 0.0f);
    joint.setLimit(4, 0.0f, 0.0f);
    joint.setLimit(5, 0.0f, 0.0f);
    if ((desc.flags & kKitRevoluteLimitEnabled) != 0)
    {
        joint.setLimit(3, std::clamp(desc.limit.low.value, -kHalfTurn, kHalfTurn), std::clamp(desc.limit.high.value, -kHalfTurn, kHalfTurn));
        // The library keeps one bounce per axis, so the livelier of the two ends counts for both.
        joint.setBounce(3, std::max(desc.limit.low.restitution, desc.limit.high.restitution));
    }
    else
        joint.setLimit(3, kFreeLow, kFreeHigh);
    const bool motor = (desc.flags & kKitRevoluteMotorEnabled) != 0;
    joint.enableMotor(3, motor);
    if (motor)
    {
        joint.setTargetVelocity(3, desc.motor.velTarget);
        joint.setMaxMotorForce(3, desc.motor.maxForce);
    }
    const bool spring = (desc.flags & kKitRevoluteSpringEnabled) != 0;
    joint.enableSpring(3, spring);
    if (spring)
    {
        joint.setStiffness(3, desc.spring.spring);
        joint.setDamping(3, desc.spring.damper);
        joint.setEquilibriumPoint(3, desc.spring.targetValue);
    }
}

// Writes the complete settings, not just changes, so it can run on a new constraint and again on a
// live one.
void ApplyD6(btGeneric6DofSpring2Constraint& joint, const KitD6JointDesc& desc)
{
    const int linear[3] = {desc.xMotion, desc.yMotion, desc.zMotion};
    // One limit serves the three linear axes separately: a value of 0.5 lets each limited axis run
    // from -0.5 to 0.5, which bounds a box and not a sphere.
    const float reach = desc.linearLimit.value;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (linear[axis] == kKitD6Locked)
            joint.setLimit(axis, 0.0f, 0.0f);
        else if (linear[axis] == kKitD6Limited)
            joint.setLimit(axis, -reach, reach);
        else
            joint.setLimit(axis, kFreeLow, kFreeHigh);
        joint.setBounce(axis, desc.linearLimit.restitution);
    }
    // Twist is the turn about x (axis 3), swing1 about y (axis 4) and swing2 about z (axis 5).
    // Twist has its own low and high, while the swings are symmetric about zero.
    SetAngularLimit(joint, 3, desc.twistMotion, desc.twistLimit.low.value, desc.twistLimit.high.value);
    // Swing1 is cut to just under a right angle: a limit of 2.0 becomes about 1.5608 either way.
    SetAngularLimit(joint, 4, desc.swing1Motion, -std::min(desc.swing1Limit.value, kMaxSwing1),
                    std::min(desc.swing1Limit.value, kMaxSwing1));
    SetAngularLimit(joint, 5, desc.swing2Motion, -desc.swing2Limit.value, desc.swing2Limit.value);
    joint.setBounce(3, std::max(desc.twistLimit.low.restitution, desc.twistLimit.high.restitution));
    joint.setBounce(4, desc.swing1Limit.restitution);
    joint.setBounce(5, desc.swing2Limit.restitution);

    const KitJointDriveDesc* linearDrives[3] = {&desc.xDrive, &desc.yDrive, &desc.zDrive};
    const Vector3f& position = desc.drivePosition;
    const Vector3f& velocity = desc.driveLinearVelocity;
    SetDrive(joint, 0, *linearDrives[0], position.x, velocity.x);
    SetDrive(joint, 1, *linearDrives[1], position.y, velocity.y);
    SetDrive(joint, 2, *linearDrives[2], position.z, velocity.z);
    // The target orientation as the library's angles about x, then y, then z.
    btVector3 angles(0, 0, 0);
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(desc.driveOrientation)), angles);
    // With the slerp flag one drive serves the three turning axes and the twist and swing drives
    // are ignored.
    const bool slerp = (desc.flags & kKitD6SlerpDrive) != 0;
    const KitJointDriveDesc& twist = slerp ? desc.slerpDrive : desc.twistDrive;
    const KitJointDriveDesc& swing = slerp ? desc.slerpDrive : desc.swingDrive;
    const Vector3f& spin = desc.driveAngularVelocity;
    SetDrive(joint, 3, twist, angles.x(), spin.x);
    SetDrive(joint, 4, swing, angles.y(), spin.y);
    SetDrive(joint, 5, swing, angles.z(), spin.z);
}

// Build casts and dereferences without further checks, so CreateJoint and LoadFromDesc have to
// pass this first.
bool IsValidDesc(const BulletScene& scene, const KitJointDesc& desc)
{
    for (int end = 0; end < 2; ++end)
        if (!IsFiniteVector(desc.localAnchor[end]) || !IsFiniteVector(desc.localAxis[end]) ||
            !IsFiniteVector(desc.localNormal[end]))
            return false;
    const auto* first = static_cast<const BulletActor*>(desc.actor[0]);
    const auto* second = static_cast<const BulletActor*>(desc.actor[1]);
    // At least one end needs an actor, and the two ends have to differ. The limits are tested as a
    // negated >= so that a NaN is refused along with negative values; infinity passes.
    if (first == second || (first == nullptr && second == nullptr) || !(desc.maxForce >= 0.0f) ||
        !(desc.maxTorque >= 0.0f))
        return false;
    // A null end stands for the fixed world and is skipped. An actor of another scene would tie
    // together bodies of two worlds.
    for (const BulletActor* actor : {first, second})
        if (actor != nullptr && (actor->scene != &scene || !actor->dynamic))
            return false;
    // A NaN fails both comparisons and is refused.
    const auto bounce = [](float value) { return value >= 0.0f && value <= 1.0f; };
    switch (desc.GetType())
    {
    case kKitJointRevolute:
    {
        const auto& revolute = static_cast<const KitRevoluteJointDesc&>(desc);
        // The angles have to be finite because the clamp in ApplyRevolute would let a NaN through.
        return bounce(revolute.limit.low.restitution) && bounce(revolute.limit.high.restitution) &&
               std::isfinite(revolute.limit.low.value) && std::isfinite(revolute.limit.high.value) &&
               revolute.motor.maxForce >= 0.0f && revolute.spring.spring >= 0.0f && revolute.spring.damper >= 0.0f;
    }
    case kKitJointDistance:
    {
        const auto& distance = static_cast<const KitDistanceJointDesc&>(desc);
        return distance.minDistance >= 0.0f && distance.maxDistance >= 0.0f && distance.spring.spring >= 0.0f &&
               distance.spring.damper >= 0.0f;
    }
    case kKitJointD6:
    {
        const auto& d6 = static_cast<const KitD6JointDesc&>(desc);
        const int motions[6] = {d6.xMotion, d6.yMotion, d6.zMotion, d6.swing1Motion, d6.swing2Motion, d6.twistMotion};
        // Rejects motion values outside the enumeration, which the limit code would otherwise
        // treat as free.
        for (int motion : motions)
            if (motion < kKitD6Locked || motion > kKitD6Free)
                return false;
        return bounce(d6.linearLimit.restitution) && bounce(d6.swing1Limit.restitution) &&
               bounce(d6.swing2Limit.restitution) && bounce(d6.twistLimit.low.restitution) &&
               bounce(d6.twistLimit.high.restitution) && d6.linearLimit.value >= 0.0f;
    }
    // Unknown types end here. That is why the other switches of a joint can treat everything that
    // is neither revolute nor distance as a D6 joint.
    default:
        return false;
    }
}
} // namespace

// The copy has to be stored before Build, which reads it through Desc. The constructor does not
// enter the joint in the scene's list; CreateJoint does that.
BulletJoint::BulletJoint(BulletScene& owner, const KitJointDesc& desc) : scene(&owner), type(desc.GetType())
{
    StoreDesc(desc);
    Build();
}

BulletJoint::~BulletJoint()
{
    // Takes the constraint out of the world and the joint off its actors' lists while both are
    // still intact.
    Unbind();
}

// Only the stored descriptor matching the type is kept current. The reference points into the
// joint and changes with LoadFromDesc.
const KitJointDesc& BulletJoint::Desc() const
{
    switch (type)
    {
    case kKitJointRevolute:
        return revolute;
    case kKitJointDistance:
        return distance;
    default:
        return d6;
    }
}

void BulletJoint::StoreDesc(const KitJointDesc& desc)
{
    switch (type)
    {
    case kKitJointRevolute:
        revolute = static_cast<const KitRevoluteJointDesc&>(desc);
        break;
    case kKitJointDistance:
        distance = static_cast<const KitDistanceJointDesc&>(desc);
        break;
    default:
        d6 = static_cast<const KitD6JointDesc&>(desc);
        break;
    }
}

btRigidBody& BulletJoint::BodyOf(int end) const
{
    // The world end uses the library's shared fixed body, which has no mass and does not move.
    return actors[end] != nullptr ? *actors[end]->body : btTypedConstraint::getFixedBody();
}

// Descriptors give anchors relative to the actor, while the library wants them relative to the
// body's centre of mass; massLocalInverse converts between them. If the centre of mass sits at x =
// 1 in the actor, an anchor at x = 3 becomes x = 2. For the world end the frame is taken as it is.
btTransform BulletJoint::FrameInBody(int end) const
{
    const KitJointDesc& desc = Desc();
    const btTransform inActor(FrameBasis(desc.localAxis[end], desc.localNormal[end]), ToBt(desc.localAnchor[end]));
    return actors[end] != nullptr ? actors[end]->massLocalInverse * inActor : inActor;
}

// Expects no bound constraint: it runs from the constructor, or from LoadFromDesc after Unbind.
// Built a second time without that, the joint would stand twice in its actors' lists.
void BulletJoint::Build()
{
    const KitJointDesc& desc = Desc();
    actors[0] = static_cast<BulletActor*>(desc.actor[0]);
    actors[1] = static_cast<BulletActor*>(desc.actor[1]);
    btRigidBody& first = BodyOf(0);
    btRigidBody& second = BodyOf(1);
    // A distance joint needs just the two anchor points; axis and normal have no effect on it.
    if (type == kKitJointDistance)
        constraint = std::make_unique<DistanceConstraint>(first, second, FrameInBody(0).getOrigin(),
                                                          FrameInBody(1).getOrigin(), distance);
    else
    {
        // The rotation order has to agree with matrixToEulerXYZ in ApplyD6, or the drive targets
        // would land on the wrong axes.
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(first, second, FrameInBody(0), FrameInBody(1),
                                                                      RO_XYZ);
        if (type == kKitJointRevolute)
            ApplyRevolute(*joint, revolute);
        else
            ApplyD6(*joint, d6);
        constraint = std::move(joint);
    }
    // The library writes the force and torque of each solve into feedback, where
    // BreakOverloadedJoints reads them. It keeps the pointer, so the joint must stay at its
    // address while the constraint lives.
    constraint->setJointFeedback(&feedback);
    constraint->enableFeedback(true);
    // The second argument switches off collisions between the two linked bodies, hence the
    // inverted flag.
    scene->world.addConstraint(constraint.get(), (desc.jointFlags & kKitJointCollisionEnabled) == 0);
    for (BulletActor* actor : actors)
        if (actor != nullptr)
        {
            actor->joints.push_back(this);
            // A sleeping body would otherwise not respond to its new joint.
            actor->body->activate(true);
        }
    // Also brings a broken joint back to work when LoadFromDesc rebuilds it.
    state = kKitJointSimulating;
}

// Can run twice, as when a joint is deleted after an earlier Unbind: the second pass finds a null
// constraint and null actors. The stored descriptor is left alone.
void BulletJoint::Unbind()
{
    if (constraint != nullptr)
    {
        // The world holds a bare pointer to the constraint, so it has to let go before the
        // constraint is destroyed.
        scene->world.removeConstraint(constraint.get());
        constraint.reset();
    }
    // Iterates by reference so that the null reaches the member array and no pointer to an actor
    // is left behind.
    for (BulletActor*& actor : actors)
    {
        if (actor != nullptr)
            actor->joints.remove(this);
        actor = nullptr;
    }
}

// Recomputes the frames from the stored descriptor after massLocalInverse has changed, so that the
// anchors stay put on their actors. The constraint itself, its limits and its drives are kept.
void BulletJoint::RefreshFrames()
{
    if (constraint == nullptr)
        return;
    if (type == kKitJointDistance)
    {
        auto& rope = static_cast<DistanceConstraint&>(*constraint);
        rope.pivotA = FrameInBody(0).getOrigin();
        rope.pivotB = FrameInBody(1).getOrigin();
    }
    else
        static_cast<btGeneric6DofSpring2Constraint&>(*constraint).setFrames(FrameInBody(0), FrameInBody(1));
}

// Has to run before the world's step, since the forces it applies act in that step;
// BreakOverloadedJoints then adds springForce to what the solver reports.
void BulletScene::ApplyJointSprings()
{
    for (int i = 0; i < joints.size(); ++i)
    {
        BulletJoint& joint = *joints[i];
        // Cleared for each joint before any skip, so that a joint back within its range does not
        // carry the pull of an earlier step into the break test.
        joint.springForce = btVector3(0, 0, 0);
        const KitDistanceJointDesc& desc = joint.distance;
        if (joint.type != kKitJointDistance || joint.state != kKitJointSimulating || joint.constraint == nullptr ||
            (desc.flags & kKitDistanceSpringEnabled) == 0)
            continue;
        auto& rope = static_cast<DistanceConstraint&>(*joint.constraint);
        btRigidBody& first = rope.getRigidBodyA();
        btRigidBody& second = rope.getRigidBodyB();
        const btVector3 worldA = first.getCenterOfMassTransform() * rope.pivotA;
        const btVector3 worldB = second.getCenterOfMassTransform() * rope.pivotB;
        btVector3 n = worldB - worldA;
        const float d = n.length();
        const bool overMax = (desc.flags & kKitDistanceMaxEnabled) != 0 && d > desc.maxDistance;
        const bool underMin = (desc.flags & kKitDistanceMinEnabled) != 0 && d < desc.minDistance;
        // Between minimum and maximum the spring is slack and neither pulls nor damps.
        if (!overMax && !underMin)
            continue;
        n = d > 1e-6f ? n / d : btVector3(0, 1, 0);
        const btVector3 rA = worldA - first.getCenterOfMassPosition();
        const btVector3 rB = worldB - second.getCenterOfMassPosition();
        // Positive while the anchors move apart.
        const float opening = (second.getVelocityInLocalPoint(rB) - first.getVelocityInLocalPoint(rA)).dot(n);
        // Positive beyond the maximum, negative below the minimum, which turns the force around by
        // itself. With a maximum of 2, a distance of 2.5, a spring of 100, a damper of 5 and an
        // opening speed of 1, the pull is 100 * 0.5 + 5 * 1 = 55.
        const float stretch = overMax ? d - desc.maxDistance : d - desc.minDistance;
        // Towards each other while stretched, apart while squeezed, damped against the opening speed.
        const btVector3 pull = n * (desc.spring.spring * stretch + desc.spring.damper * opening);
        // Equal and opposite forces at the anchors, so the pair gains no momentum from its own
        // joint.
        first.applyForce(pull, rA);
        second.applyForce(-pull, rB);
        // Applying a force does not wake a sleeping body in the library, so both are woken here.
        first.activate();
        second.activate();
        joint.springForce = pull;
    }
}

void BulletScene::BreakOverloadedJoints(float dt)
{
    // Broken joints are collected first and reported afterwards, because ReleaseJoint takes joints
    // out of the list that the first loop walks by index.
    btAlignedObjectArray<BulletJoint*> broken;
    for (int i = 0; i < joints.size(); ++i)
    {
        BulletJoint& joint = *joints[i];
        if (joint.state != kKitJointSimulating || joint.constraint == nullptr)
            continue;
        // The pull on the own end (the library's first body), the turn about its anchor.
        const btVector3 force = joint.feedback.m_appliedForceBodyA + joint.springForce;
        // The library gives the torque about the body's centre of mass. Taking away the part that
        // the force causes through its lever arm leaves the torque about the anchor, which is what
        // maxTorque is compared with. For a world end it is used unchanged.
        btVector3 torque = joint.feedback.m_appliedTorqueBodyA;
        if (joint.actors[0] != nullptr)
        {
            const btVector3 anchor = joint.actors[0]->GetActorTransform() * ToBt(joint.Desc().localAnchor[0]);
            torque -= (anchor - joint.actors[0]->body->getCenterOfMassPosition()).cross(force);
        }
        // Recorded on each pass over a working joint, whether it breaks or not, for GetLastForce
        // and GetLastTorque.
        joint.lastForce = FromBt(force);
        joint.lastTorque = FromBt(torque);
        const KitJointDesc& desc = joint.Desc();
        // The comparison is strict, so a force equal to the limit still holds. With a limit of
        // 500, a force of 600 and a step of 0.02, the joint breaks and reports 600 * 0.02 = 12:
        // the full force counts, not just the excess. If both limits are exceeded, the force is
        // reported.
        const bool overForce = desc.maxForce < kNoLimit && force.length() > desc.maxForce;
        const bool overTorque = desc.maxTorque < kNoLimit && torque.length() > desc.maxTorque;
        if (!overForce && !overTorque)
            continue;
        // The constraint is only disabled: it stays in the world and its actors stay bound until
        // the joint is released or loaded anew. The state keeps later passes from reporting it
        // again.
        joint.state = kKitJointBroken;
        joint.constraint->setEnabled(false);
        // The impulse that broke it: the overload over the step.
        joint.breakImpulse = (overForce ? force.length() : torque.length()) * dt;
        broken.push_back(&joint);
    }
    for (int i = 0; i < broken.size(); ++i)
    {
        BulletJoint& joint = *broken[i];
        // A listener that answers true has the joint deleted. Without a listener, or on false, the
        // broken joint stays in the scene's list.
        if (notifyReport != nullptr && notifyReport->OnJointBreak(joint.breakImpulse, joint.Desc().userData))
            ReleaseJoint(&joint);
    }
}

KitJoint* KitScene::CreateJoint(const KitJointDesc& desc)
{
    auto& self = static_cast<BulletScene&>(*this);
    if (!IsValidDesc(self, desc))
    {
        self.sdk->ReportError(kKitErrorInvalidParameter, "Invalid joint descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    // The scene's list holds the joint from here on, and ReleaseJoint deletes it.
    auto* joint = new BulletJoint(self, desc);
    self.joints.push_back(joint);
    return joint;
}

void KitScene::ReleaseJoint(KitJoint* kitJoint)
{
    auto& self = static_cast<BulletScene&>(*this);
    auto* joint = static_cast<BulletJoint*>(kitJoint);
    // The search returns the list's size when nothing matches. It compares pointers without
    // following them, so an unknown joint is reported and not touched.
    if (joint == nullptr || self.joints.findLinearSearch(joint) >= self.joints.size())
    {
        self.sdk->ReportError(kKitErrorInvalidOperation, "The joint belongs to another scene", __FILE__, __LINE__);
        return;
    }
    self.joints.remove(joint);
    delete joint;
}

int KitJoint::GetType() const
{
    return static_cast<const BulletJoint&>(*this).type;
}

int KitJoint::GetState() const
{
    return static_cast<const BulletJoint&>(*this).state;
}

void* KitJoint::GetUserData() const
{
    return static_cast<const BulletJoint&>(*this).Desc().userData;
}

void KitJoint::SetUserData(void* userData)
{
    auto& self = static_cast<BulletJoint&>(*this);
    // Written to all three stored descriptors, so Desc finds it whatever the type is.
    self.revolute.userData = userData;
    self.distance.userData = userData;
    self.d6.userData = userData;
}

KitActor* KitJoint::GetActor(int index) const
{
    const auto& self = static_cast<const BulletJoint&>(*this);
    // Null can mean an index other than 0 and 1, an end tied to the world, or a joint that has
    // been unbound.
    return index == 0 || index == 1 ? self.actors[index] : nullptr;
}

bool KitJoint::SaveToDesc(KitJointDesc& desc) const
{
    const auto& self = static_cast<const BulletJoint&>(*this);
    // The casts below trust the type, so a descriptor of another kind is refused and left
    // unchanged.
    if (desc.GetType() != self.type)
        return false;
    switch (self.type)
    {
    case kKitJointRevolute:
        static_cast<KitRevoluteJointDesc&>(desc) = self.revolute;
        break;
    case kKitJointDistance:
        static_cast<KitDistanceJointDesc&>(desc) = self.distance;
        break;
    default:
        static_cast<KitD6JointDesc&>(desc) = self.d6;
        break;
    }
    // The actors as they are bound now: none for a joint that came loose.
    desc.actor[0] = self.actors[0];
    desc.actor[1] = self.actors[1];
    return true;
}

bool KitJoint::LoadFromDesc(const KitJointDesc& desc)
{
    auto& self = static_cast<BulletJoint&>(*this);
    // Checked before anything is undone: a refused descriptor leaves the joint working as it was.
    // The type of a joint cannot change.
    if (desc.GetType() != self.type || !IsValidDesc(*self.scene, desc))
        return false;
    // Unbind has to come first, while actors still names the old ends; Build overwrites them. The
    // KitJoint pointer stays the same throughout.
    self.Unbind();
    self.StoreDesc(desc);
    self.Build();
    return true;
}

void KitJoint::SetDriveOrientation(const Quaternionf& orientation)
{
    auto& self = static_cast<BulletJoint&>(*this);
    if (self.type != kKitJointD6)
        return;
    // Stored even without a constraint, so that a later Desc or SaveToDesc returns the new target.
    self.d6.driveOrientation = orientation;
    // The orientation splits into angles on three axes, so the settings are applied as a whole;
    // the constraint stays in the world.
    if (self.constraint != nullptr)
        ApplyD6(static_cast<btGeneric6DofSpring2Constraint&>(*self.constraint), self.d6);
}

// The value from the last BreakOverloadedJoints pass that looked at this joint, spring pull
// included, acting on the first end. Broken joints are skipped there, so it then keeps the force
// that broke them.
Vector3f KitJoint::GetLastForce() const
{
    return static_cast<const BulletJoint&>(*this).lastForce;
}

Vector3f KitJoint::GetLastTorque() const
{
    return static_cast<const BulletJoint&>(*this).lastTorque;
}
