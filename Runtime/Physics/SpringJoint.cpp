/*
 * Describes a kit distance joint from four stored values and leaves creation, frame updates and
 * the collision switch to the base's templates, which take the description type.
 */
#include "Runtime/Physics/SpringJoint.h"

#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

SpringJoint::SpringJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

SpringJoint::~SpringJoint()
{
    Cleanup();
}

void SpringJoint::Reset()
{
    Joint::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::Create()
{
    CreateOfKind<KitDistanceJointDesc>(0, [&](KitDistanceJointDesc& desc) {
        desc.spring.spring = m_Spring;
        desc.spring.damper = m_Damper;
        // Sorted for the kit only: a stored minimum of 3 and maximum of 1 go in as 1 and 3, and
        // the fields keep their values.
        desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
        desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
        desc.flags |= kKitDistanceMaxEnabled | kKitDistanceMinEnabled | kKitDistanceSpringEnabled;
    });
}

void SpringJoint::UpdateJointFrame(int flags)
{
    UpdateJointFrameOfKind<KitDistanceJointDesc>(flags);
}

void SpringJoint::SetEnableCollision(bool enable)
{
    SetEnableCollisionOfKind<KitDistanceJointDesc>(enable);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SpringJoint)
