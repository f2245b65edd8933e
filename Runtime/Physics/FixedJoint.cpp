/*
 * Makes its joint from a six-axis descriptor with three slides and three turns locked, and leaves
 * creation, frame updates and collision changes to the base templates.
 */
#include "Runtime/Physics/FixedJoint.h"

#include "Runtime/serialize/TransferFunctions.h"

FixedJoint::FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

FixedJoint::~FixedJoint()
{
    // Joint's destructor calls Cleanup again and finds the pointer already null.
    Cleanup();
}

void FixedJoint::Create()
{
    CreateOfKind<KitD6JointDesc>(0, [](KitD6JointDesc& desc) {
        desc.xMotion = desc.yMotion = desc.zMotion = kKitD6Locked;
        desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kKitD6Locked;
    });
}

void FixedJoint::UpdateJointFrame(int flags)
{
    UpdateJointFrameOfKind<KitD6JointDesc>(flags);
}

void FixedJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionOfKind<KitD6JointDesc>(enable);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(FixedJoint)
