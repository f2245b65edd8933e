/*
 * Manages the life of a Box2D joint owned by a component. Activation, loading and setters lead to
 * ReCreate, which destroys the current joint and calls the subclass's Create; that checks
 * CanCreate, gets the bodies from FindBodies and hands its definition to CreateJoint2D.
 * Deactivation, removal and destruction end in Cleanup. AnchoredJoint2D adds two anchors, scaled
 * when the joint is built.
 */
#include "Runtime/Physics2D/Joint2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

namespace
{
// The body of the component, made first when the game object is active and it has none.
b2Body* BodyMadeIfMissing(Rigidbody2D& body)
{
    if (body.GetBody() == nullptr)
        body.CreateBody();
    return body.GetBody();
}

Vector2f AnchorOrZero(const Vector2f& v)
{
    return IsFinite2(v.x, v.y) ? v : Vector2f(0.0f, 0.0f);
}
} // namespace

Joint2D::Joint2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

// In a destructor the call resolves to this class's own Cleanup, not to a subclass's override.
Joint2D::~Joint2D()
{
    Cleanup(false);
}

void Joint2D::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    if (awakeMode == kDefaultAwakeFromLoad)
        ReCreate();
}

void Joint2D::Reset()
{
    Super::Reset();
    Cleanup(false);
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::Deactivate(int operation)
{
    Cleanup(false);
    Super::Deactivate(operation);
}

void Joint2D::AddToManager()
{
    ReCreate();
}

void Joint2D::RemoveFromManager()
{
    Cleanup(false);
}

// Cleans up even when the component is inactive or disabled, so a stale joint never outlives a
// change of settings.
void Joint2D::ReCreate()
{
    Cleanup(true);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && GetEnabled())
        Create();
}

void Joint2D::Cleanup(bool)
{
    if (m_Joint == nullptr)
        return;
    // A destroyed world has already freed its joints, so without one the pointer is only cleared.
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

void Joint2D::SetConnectedBody(PPtr<Rigidbody2D> body)
{
    m_ConnectedRigidBody = body;
    ReCreate();
}

void Joint2D::SetCollideConnected(bool collide)
{
    m_CollideConnected = collide;
    ReCreate();
}

bool Joint2D::CanCreate() const
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    // No reference means a joint to the ground, which is allowed. A reference that is set must
    // resolve to a body on an active game object.
    if (m_ConnectedRigidBody.IsNull())
        return true;
    const Rigidbody2D* connected = m_ConnectedRigidBody;
    return connected != nullptr && connected->GetGameObject() != nullptr && connected->GetGameObject()->IsActive();
}

// On failure the outputs may be partly filled, so callers must use them only when this returns
// true.
bool Joint2D::FindBodies(b2Body*& own, b2Body*& connected)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive() || GetPhysics2DWorld() == nullptr)
        return false;
    auto* body = static_cast<Rigidbody2D*>(gameObject->QueryComponentDerived(Rigidbody2D::kClassID));
    if (body == nullptr || (own = BodyMadeIfMissing(*body)) == nullptr)
        return false;
    Rigidbody2D* other = m_ConnectedRigidBody;
    // A reference that is set but no longer resolves fails here instead of falling back to the
    // ground.
    if (!m_ConnectedRigidBody.IsNull() && other == nullptr)
        return false;
    connected = other != nullptr ? BodyMadeIfMissing(*other) : GetGroundBody2D();
    if (connected == nullptr)
        return false;
    if (own == connected)
    {
        LogString(
            FormatString("Cannot create 2D joint on '%s' as it connects to itself.\n", gameObject->GetName()).c_str(),
            0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return false;
    }
    return true;
}

// The world must exist, which FindBodies has checked. The user data lets the component be found
// again from its Box2D joint.
void Joint2D::CreateJoint2D(b2JointDef& definition, b2Body& own, b2Body& connected)
{
    definition.bodyA = &own;
    definition.bodyB = &connected;
    definition.collideConnected = m_CollideConnected;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = GetPhysics2DWorld()->CreateJoint(&definition);
}

AnchoredJoint2D::AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode) : Joint2D(label, mode) {}

AnchoredJoint2D::~AnchoredJoint2D() = default;

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f(0.0f, 0.0f);
    m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Anchor = AnchorOrZero(m_Anchor);
    m_ConnectedAnchor = AnchorOrZero(m_ConnectedAnchor);
}

// Rebuilds only an existing joint; otherwise the new anchor waits for the next Create.
void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = AnchorOrZero(anchor);
    if (m_Joint != nullptr)
        ReCreate();
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = AnchorOrZero(anchor);
    if (m_Joint != nullptr)
        ReCreate();
}

// Box2D bodies have no scale, so it is multiplied in here: anchor (0.5, 0) under scale (2, 1)
// becomes (1, 0). Without a connected body, its anchor stays unscaled.
void AnchoredJoint2D::ScaledAnchors(Vector2f& own, Vector2f& connected) const
{
    const Vector3f ownScale = GetGameObject()->GetTransform()->GetLossyScale();
    own = Vector2f(m_Anchor.x * ownScale.x, m_Anchor.y * ownScale.y);
    const Rigidbody2D* other = m_ConnectedRigidBody;
    const Vector3f otherScale =
        other != nullptr ? other->GetGameObject()->GetTransform()->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
    connected = Vector2f(m_ConnectedAnchor.x * otherScale.x, m_ConnectedAnchor.y * otherScale.y);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Joint2D)
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AnchoredJoint2D)
