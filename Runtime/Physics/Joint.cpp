/*
 * Makes, updates and releases the kit joint that ties a game object's Rigidbody to another body or
 * to the world. SetupJointDescriptor readies the actors and fills the common part of a descriptor;
 * LoadOrCreate then loads it into the existing kit joint or makes a new one. The frames are worked
 * out in world space and turned into each body's axes. m_KitJoint is the shared state: null means
 * there is none, and a change of actor drops it so that a new one is made.
 */
#include "Runtime/Physics/Joint.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 2.0f * 3.1415927f / 360.0f;
// A squared length, so axes shorter than about 0.00316 count as zero.
constexpr float kShortestAxisSquared = 9.9999997e-6f;
constexpr float kLargestFiniteForce = 3.4028235e38f;

float FiniteLimit(float limit)
{
    // Positive infinity becomes the largest finite float; other values, negative infinity
    // included, pass unchanged.
    return std::isinf(limit) && limit > 0.0f ? kLargestFiniteForce : limit;
}

Transform* TransformOfBody(Rigidbody* body)
{
    GameObject* gameObject = body != nullptr ? body->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}
} // namespace

Joint::Joint(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Joint::~Joint()
{
    Cleanup();
}

float Joint::Radians(float degrees)
{
    return degrees * kDegreesToRadians;
}

Rigidbody* Joint::GetOwnBody() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Rigidbody*>(gameObject->QueryComponentDerived(Rigidbody::kClassID))
                                 : nullptr;
}

void Joint::AwakeAfterLoad(int awakeMode)
{
    Component::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        Create();
    else
        Cleanup();
}

void Joint::CheckConsistency()
{
    Component::CheckConsistency();
    Rigidbody* own = GetOwnBody();
    // A body cannot be joined to itself, so the reference is cleared and the joint has no
    // connected body.
    if (own != nullptr && m_ConnectedBody.GetInstanceID() == own->GetInstanceID())
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::Reset()
{
    Component::Reset();
    Vector3f centre;
    Vector3f extents;
    GameObject* gameObject = GetGameObject();
    // The anchor goes to the top of the local bounds with x and z at 0: centre.y 0.5 and extents.y
    // 1 give y = 1.5.
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, centre, extents))
        m_Anchor = Vector3f(0.0f, centre.y + extents.y, 0.0f);
    else
        m_Anchor = Vector3f(0.0f, 0.0f, 0.0f);
    m_ConnectedAnchor = Vector3f(0.0f, 0.0f, 0.0f);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
}

void Joint::Deactivate(int operation)
{
    (void)operation;
    Cleanup();
}

void Joint::Cleanup()
{
    if (m_KitJoint == nullptr)
        return;
    if (KitScene* scene = PhysicsManager::GetScene())
        scene->ReleaseJoint(m_KitJoint);
    // A cleared pointer makes a repeated Cleanup return at once, as when a derived destructor and
    // then this class's both call it.
    m_KitJoint = nullptr;
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    UpdateJointFrame(kFrameAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    UpdateJointFrame(kFrameAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    UpdateJointFrame(kFrameAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure)
{
    m_AutoConfigureConnectedAnchor = autoConfigure;
    UpdateJointFrame(kFrameAxes | kFrameAnchors);
}

void Joint::CalculateWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f direction = m_Axis;
    if (SqrMagnitude(direction) < kShortestAxisSquared)
        direction = Vector3f(1.0f, 0.0f, 0.0f);
    const Transform& transform = *GetGameObject()->GetTransform();
    anchor = transform.TransformPoint(m_Anchor);
    // The cross product is at right angles to both vectors: axis (1, 0, 0) and anchor (0, 0.5, 0)
    // give (0, 0, 0.5), which normalizes to (0, 0, 1). It is zero for an anchor at the origin or
    // along the axis, and the side is then left to OrthoNormalize.
    Vector3f side = Cross(direction, m_Anchor);
    OrthoNormalize(&direction, &side);
    axis = transform.TransformDirection(direction);
    normal = transform.TransformDirection(side);
}

Vector3f Joint::CalculateConnectedAnchor(bool autoConfigure)
{
    const Transform& own = *GetGameObject()->GetTransform();
    Transform* connected = TransformOfBody(m_ConnectedBody);
    if (autoConfigure)
    {
        // The automatic anchor overwrites the stored one: in world space without a connected body,
        // in that body's space with one.
        const Vector3f world = own.TransformPoint(m_Anchor);
        if (connected == nullptr)
        {
            m_ConnectedAnchor = world;
            return world;
        }
        m_ConnectedAnchor = connected->InverseTransformPoint(world);
        return connected->TransformPoint(m_ConnectedAnchor);
    }
    return connected != nullptr ? connected->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::CalculateLocalFrames(KitJointDesc& desc, int flags)
{
    Vector3f anchor;
    Vector3f axis;
    Vector3f normal;
    CalculateWorldFrame(anchor, axis, normal);
    // Called whatever the flags are, so an automatic connected anchor is refreshed even when only
    // the axes are asked for.
    const Vector3f connectedWorld = CalculateConnectedAnchor(m_AutoConfigureConnectedAnchor);
    const Transform& own = *GetGameObject()->GetTransform();
    Transform* connected = TransformOfBody(m_ConnectedBody);
    if ((flags & kFrameAnchors) != 0)
    {
        // A direction transform leaves position out, so the body's position is subtracted first.
        // Entry 0 belongs to the own body and entry 1 to the connected one; without a connected
        // body entry 1 stays in world space.
        desc.localAnchor[0] = own.InverseTransformDirection(anchor - own.GetPosition());
        desc.localAnchor[1] = connected != nullptr
                                  ? connected->InverseTransformDirection(connectedWorld - connected->GetPosition())
                                  : connectedWorld;
    }
    if ((flags & kFrameAxes) != 0)
    {
        desc.localNormal[0] = own.InverseTransformDirection(normal);
        desc.localAxis[0] = own.InverseTransformDirection(axis);
        desc.localNormal[1] = connected != nullptr ? connected->InverseTransformDirection(normal) : normal;
        desc.localAxis[1] = connected != nullptr ? connected->InverseTransformDirection(axis) : axis;
    }
}

bool Joint::SetupJointDescriptor(KitJointDesc& desc, int ownIndex)
{
    Rigidbody* own = GetOwnBody();
    if (own == nullptr)
        return false;
    desc.maxForce = FiniteLimit(m_BreakForce);
    desc.maxTorque = FiniteLimit(m_BreakTorque);
    desc.userData = this;
    desc.jointFlags = m_EnableCollision ? desc.jointFlags | kKitJointCollisionEnabled
                                        : desc.jointFlags & ~kKitJointCollisionEnabled;

    // The actor is made and given the transform's pose before the frames are worked out, because
    // those come from the transforms and have to match where the actors stand.
    own->CreateActor(true);
    own->PushTransformPose();
    KitActor* ownActor = own->GetActor();
    const bool ownChanged = desc.actor[ownIndex] != ownActor;
    desc.actor[ownIndex] = ownActor;

    KitActor* connectedActor = nullptr;
    Rigidbody* connected = m_ConnectedBody;
    if (connected != nullptr && connected->GetGameObject() != nullptr && connected->GetGameObject()->IsActive())
    {
        connected->CreateActor(true);
        connected->PushTransformPose();
        connectedActor = connected->GetActor();
    }
    // The other body takes the remaining slot: own index 0 leaves 1, and 1 leaves 0.
    const bool connectedChanged = desc.actor[1 - ownIndex] != connectedActor;
    desc.actor[1 - ownIndex] = connectedActor;
    // The existing kit joint was made for the old actors. Dropping it also makes the test below
    // work the frames out again, and LoadOrCreate then makes a new joint.
    if (ownChanged || connectedChanged)
        Cleanup();
    if (!m_FramesSet || m_KitJoint == nullptr)
    {
        CalculateLocalFrames(desc, kFrameAxes | kFrameAnchors);
        m_FramesSet = true;
    }
    return true;
}

void Joint::LoadOrCreate(const KitJointDesc& desc)
{
    if (m_KitJoint != nullptr)
    {
        m_KitJoint->LoadFromDesc(desc);
        return;
    }
    KitScene* scene = PhysicsManager::GetScene();
    // A descriptor the kit refuses leaves the joint without a kit joint, silently.
    m_KitJoint = scene != nullptr ? scene->CreateJoint(desc) : nullptr;
}
