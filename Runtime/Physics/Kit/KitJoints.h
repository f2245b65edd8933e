#pragma once

#include "Runtime/Physics/Kit/PhysicsKit.h"

#include <cstdint>

// The kit's joints: a constraint between an actor and another actor or the
// fixed world, made by a scene from a descriptor of its kind and updated in
// place from one. Each end's frame (anchor, axis and normal) is given in its
// actor's frame, or in world space for the world's end. Angles are in
// radians. Main thread only.

class KitJoint;

enum KitJointType : int
{
    kKitJointRevolute = 0,
    kKitJointDistance = 1,
    kKitJointD6 = 2,
};

// States of a live joint.
enum KitJointState : int
{
    // An actor it tied went: it ties nothing until it is made again.
    kKitJointUnbound = 0,
    kKitJointSimulating = 1,
    kKitJointBroken = 2,
};

// Joint flags: the two actors collide with each other.
constexpr uint32_t kKitJointCollisionEnabled = 1;

struct KitJointDesc
{
    // Null for the fixed world.
    KitActor* actor[2] = {nullptr, nullptr};
    Vector3f localNormal[2] = {Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)};
    Vector3f localAxis[2] = {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)};
    Vector3f localAnchor[2] = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    // The force and torque above which the joint breaks.
    float maxForce = 3.4028235e38f;
    float maxTorque = 3.4028235e38f;
    void* userData = nullptr;
    uint32_t jointFlags = 0;

    int GetType() const { return type; }

protected:
    explicit KitJointDesc(int kind) : type(kind) {}
    int type;
};

// A limit value with its bounce and hardness.
struct KitJointLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 0.0f;
};

struct KitJointLimitPairDesc
{
    KitJointLimitDesc low;
    KitJointLimitDesc high;
};

struct KitMotorDesc
{
    float velTarget = 0.0f;
    float maxForce = 0.0f;
    bool freeSpin = false;
};

// Revolute flags.
constexpr uint32_t kKitRevoluteLimitEnabled = 1;
constexpr uint32_t kKitRevoluteMotorEnabled = 2;
constexpr uint32_t kKitRevoluteSpringEnabled = 4;

// One rotation about the axis through the anchor; the angle is the first
// actor's turn from the second's.
struct KitRevoluteJointDesc : KitJointDesc
{
    KitRevoluteJointDesc() : KitJointDesc(kKitJointRevolute) {}
    KitJointLimitPairDesc limit;
    KitMotorDesc motor;
    KitSpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    int projectionMode = 0;
    uint32_t flags = 0;
};

// Distance flags.
constexpr uint32_t kKitDistanceMaxEnabled = 1;
constexpr uint32_t kKitDistanceMinEnabled = 2;
constexpr uint32_t kKitDistanceSpringEnabled = 4;

// The distance between the two anchors kept between a minimum and a maximum;
// with the spring, a spring and a damper pull it back instead of a hard stop.
struct KitDistanceJointDesc : KitJointDesc
{
    KitDistanceJointDesc() : KitJointDesc(kKitJointDistance) {}
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    KitSpringDesc spring;
    uint32_t flags = 0;
};

// Motions of the six axes.
enum KitD6Motion : int
{
    kKitD6Locked = 0,
    kKitD6Limited = 1,
    kKitD6Free = 2,
};

// A soft limit: value, bounce, and a spring and damper that make it soft.
struct KitJointSoftLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct KitJointSoftLimitPairDesc
{
    KitJointSoftLimitDesc low;
    KitJointSoftLimitDesc high;
};

// Drive types: bits of a drive towards a position and towards a velocity.
constexpr int kKitD6DrivePosition = 1;
constexpr int kKitD6DriveVelocity = 2;

struct KitJointDriveDesc
{
    int driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = 3.4028235e38f;
};

// D6 flags: the three rotations are driven as one (the slerp drive).
constexpr uint32_t kKitD6SlerpDrive = 1;

// Six axes, each locked, limited or free: the motions along the frame's
// axis (x, the twist), normal (y, swing 1) and binormal (z, swing 2).
struct KitD6JointDesc : KitJointDesc
{
    KitD6JointDesc() : KitJointDesc(kKitJointD6) {}
    int xMotion = kKitD6Free;
    int yMotion = kKitD6Free;
    int zMotion = kKitD6Free;
    int swing1Motion = kKitD6Free;
    int swing2Motion = kKitD6Free;
    int twistMotion = kKitD6Free;
    KitJointSoftLimitDesc linearLimit;
    KitJointSoftLimitDesc swing1Limit;
    KitJointSoftLimitDesc swing2Limit;
    KitJointSoftLimitPairDesc twistLimit;
    KitJointDriveDesc xDrive;
    KitJointDriveDesc yDrive;
    KitJointDriveDesc zDrive;
    KitJointDriveDesc swingDrive;
    KitJointDriveDesc twistDrive;
    KitJointDriveDesc slerpDrive;
    Vector3f drivePosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf driveOrientation = Quaternionf::identity();
    Vector3f driveLinearVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f driveAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    uint32_t flags = 0;
};

class KitJoint
{
public:
    int GetType() const;
    int GetState() const;
    void* GetUserData() const;
    void SetUserData(void* userData);
    KitActor* GetActor(int index) const;
    // The joint's settings into a descriptor of its own kind (false for another kind).
    bool SaveToDesc(KitJointDesc& desc) const;
    // The settings of a descriptor of its own kind; false, changing nothing,
    // for another kind or one the kit refuses. New actors bind it again.
    bool LoadFromDesc(const KitJointDesc& desc);
    // A D6 joint's drive orientation alone.
    void SetDriveOrientation(const Quaternionf& orientation);
    // The force and torque (about the anchor) it applied in the last step.
    Vector3f GetLastForce() const;
    Vector3f GetLastTorque() const;

protected:
    KitJoint() = default;
    ~KitJoint() = default;
};
