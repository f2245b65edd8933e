#include "Runtime/Physics2D/SpringJoint2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

namespace
{
constexpr float kDefaultFrequency = 1.0f;
} // namespace

SpringJoint2D::SpringJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

SpringJoint2D::~SpringJoint2D() = default;

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = kJoint2DDefaultDistance;
    m_DampingRatio = 0.0f;
    m_Frequency = kDefaultFrequency;
}

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampOr(m_Distance, kJoint2DMinDistance, kJoint2DLargestValue, kJoint2DDefaultDistance);
    m_Frequency = ClampOr(m_Frequency, 0.0f, kJoint2DLargestValue, kDefaultFrequency);
    m_DampingRatio = ClampOr(m_DampingRatio, 0.0f, 1.0f, 0.0f);
}

void SpringJoint2D::SetSpring(float distance, float dampingRatio, float frequency)
{
    m_Distance = distance;
    m_DampingRatio = dampingRatio;
    m_Frequency = frequency;
    CheckConsistency();
    ReCreate();
}

void SpringJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (!CanCreate() || !FindBodies(own, connected))
        return;
    b2DistanceJointDef def;
    Vector2f anchor;
    Vector2f connectedAnchor;
    ScaledAnchors(anchor, connectedAnchor);
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
    def.length = m_Distance;
    if (m_Frequency > 0.0f)
        // A spring is free between its limits, so the limits are kept out of its way.
        b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, own, connected);
    else
    {
        // No oscillation: the length is held as a rigid distance.
        def.minLength = m_Distance;
        def.maxLength = m_Distance;
        def.stiffness = 0.0f;
        def.damping = 0.0f;
    }
    CreateJoint2D(def, *own, *connected);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SpringJoint2D)
