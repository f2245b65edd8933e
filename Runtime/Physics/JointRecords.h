#pragma once

// The value records of the joints' settings (and the wheel's suspension),
// stored as their fields in memory order except where a record says.

constexpr int kJointValueMetaFlags = 0x800;
constexpr int kJointMotorFreeSpinMetaFlags = 0x100;
constexpr float kJointLargestForce = 3.4028235e38f;

// A spring towards a target: degrees for a hinge, a fraction of the travel
// for a wheel's suspension.
struct JointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    static const char* GetTypeString() { return "JointSpring"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(spring, "spring", kJointValueMetaFlags);
        transfer.Transfer(damper, "damper", kJointValueMetaFlags);
        transfer.Transfer(targetPosition, "targetPosition", kJointValueMetaFlags);
    }
};

// A hinge's motor: degrees per second, the force it may use, and whether it
// only drives (free spin, 1) or also brakes (0).
struct JointMotor
{
    float targetVelocity = 0.0f;
    float force = 0.0f;
    int freeSpin = 0;

    static const char* GetTypeString() { return "JointMotor"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(targetVelocity, "targetVelocity", kJointValueMetaFlags);
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin", kJointMotorFreeSpinMetaFlags);
    }
};

// A hinge's limits in degrees, in the kit's order of two limit records
// (value, bounce, hardness); the hardness words are not stored and stay 0.
struct JointLimits
{
    float min = 0.0f;
    float minBounce = 0.0f;
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;

    static const char* GetTypeString() { return "JointLimits"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(min, "min", kJointValueMetaFlags);
        transfer.Transfer(max, "max", kJointValueMetaFlags);
        transfer.Transfer(minBounce, "minBounce", kJointValueMetaFlags);
        transfer.Transfer(maxBounce, "maxBounce", kJointValueMetaFlags);
    }
};

// A limit that may give: degrees for an angle, a distance for the linear
// limit; its bounce, and a spring and damper that make it soft.
struct SoftJointLimit
{
    float limit = 0.0f;
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;

    static const char* GetTypeString() { return "SoftJointLimit"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(limit, "limit", kJointValueMetaFlags);
        transfer.Transfer(bounciness, "bounciness", kJointValueMetaFlags);
        transfer.Transfer(spring, "spring", kJointValueMetaFlags);
        transfer.Transfer(damper, "damper", kJointValueMetaFlags);
    }
};

// A drive: its mode (bit 1 towards a position, bit 2 towards a velocity, 0
// off), the spring and damper of the position drive and the force it may use.
struct JointDrive
{
    int mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = kJointLargestForce;

    static const char* GetTypeString() { return "JointDrive"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", kJointValueMetaFlags);
        transfer.Transfer(positionSpring, "positionSpring", kJointValueMetaFlags);
        transfer.Transfer(positionDamper, "positionDamper", kJointValueMetaFlags);
        transfer.Transfer(maximumForce, "maximumForce", kJointValueMetaFlags);
    }
};
