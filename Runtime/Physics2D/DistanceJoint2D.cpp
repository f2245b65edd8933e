/*
 * Builds a Box2D distance joint between two bodies from the stored distance and the rope flag.
 * Both setters store their value and call ReCreate, which removes the old joint and comes back to
 * Create if the component is active and enabled.
 */
#include "Runtime/Physics2D/DistanceJoint2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

DistanceJoint2D::DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

DistanceJoint2D::~DistanceJoint2D() = default;

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = kJoint2DDefaultDistance;
    m_MaxDistanceOnly = false;
}

// Applies the same range and default as SetDistance, so loaded and scripted values obey one rule.
void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampOr(m_Distance, kJoint2DMinDistance, kJoint2DLargestValue, kJoint2DDefaultDistance);
}

void DistanceJoint2D::SetDistance(float distance)
{
    m_Distance = ClampOr(distance, kJoint2DMinDistance, kJoint2DLargestValue, kJoint2DDefaultDistance);
    ReCreate();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly)
{
    m_MaxDistanceOnly = maxOnly;
    ReCreate();
}

void DistanceJoint2D::Create()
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
    // A rope only stops the anchors parting; otherwise the length is held (no spring).
    def.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    // With m_Distance 3, a rope gets the range 0 to 3 and a rigid joint 3 to 3. Since stiffness is
    // zero, these limits alone hold the anchors.
    def.maxLength = m_Distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    CreateJoint2D(def, *own, *connected);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(DistanceJoint2D)
