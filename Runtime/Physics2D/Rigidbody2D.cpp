/*
 * Ties a component's stored settings and its Transform to one Box2D body. A setter stores its
 * value first and then applies it if there is a body, so a value set without one is picked up by
 * the next CreateBody. Script moves arrive through TransformChanged and root motion through
 * AnimatorMove, and both end in writes to the body. MoveRotation borrows the body's spin and
 * damping until FinishRotationMove gives them back, and the code between the two respects that
 * loan. Box2D recomputes mass from the fixtures on some calls, so UpdateMassData has to follow
 * those. ReleaseBody undoes it all: fixtures first, then joints, then the body.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/AnimatorMoveRecord.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Largest difference, on x and on y separately, at which TransformChanged still takes a reported
// position for the one last written to the Transform.
constexpr float kOwnWriteTolerance = 0.0001f;

void OnRigidbody2DTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(int(data.data));
}

void OnRigidbody2DAnimatorMove(Object* receiver, int, MessageData& data)
{
    // The record is passed by reference, so the handled mark that AnimatorMove sets lands in the
    // sender's own record.
    static_cast<Rigidbody2D*>(receiver)->AnimatorMove(*reinterpret_cast<AnimatorMoveRecord*>(data.data));
}

// Radians, from the world rotation, so the turns of parents count too.
float WorldAngleAboutZ(const Transform& transform)
{
    return QuaternionToEuler(transform.GetRotation()).z;
}

// The product q * v * conjugate(q) is a pure rotation only for a unit quaternion; any other length
// would also scale the vector.
Vector3f RotateByQuaternion(const Quaternionf& q, const Vector3f& v)
{
    const Quaternionf p = q * Quaternionf(v.x, v.y, v.z, 0.0f) * Conjugate(q);
    return Vector3f(p.x, p.y, p.z);
}

void ReCreateJointOfBody(Component& joint)
{
    static_cast<Joint2D&>(joint).ReCreate();
}

void CleanupJointOfBody(Component& joint)
{
    static_cast<Joint2D&>(joint).Cleanup(false);
}

// Depth first, a parent's colliders before its children's. An inactive game object ends the walk
// for its whole subtree, while a descendant with a body of its own does not: its colliders are
// collected too.
void CollectCollidersBelow(Transform& transform, std::vector<Collider2D*>& colliders)
{
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        if (component != nullptr && Object::IsDerivedFromClassID(component->GetCachedClassID(), Collider2D::kClassID))
            colliders.push_back(static_cast<Collider2D*>(component));
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectCollidersBelow(*child, colliders);
}
} // namespace

Rigidbody2D::Rigidbody2D(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody2D::~Rigidbody2D()
{
    // Objects go in any order here: the colliders only drop their fixtures.
    ReleaseBody(false);
    // ReleaseBody returns early without a body or a world and then does not reach the manager, so
    // the links are taken out here in every case.
    m_DepthLink.RemoveFromList();
    m_InterpolationLink.RemoveFromList();
}

void Rigidbody2D::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnRigidbody2DTransformChanged,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &OnRigidbody2DAnimatorMove,
                                            MessageIdentifier::kRootMotionParameter);
}

// Touches only the stored settings; a body that exists keeps its old ones until PushSettingsToBody
// runs.
void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = ClampOr(m_Mass, kMinMass, kMaxValue, 1.0f);
    m_LinearDrag = ClampOr(m_LinearDrag, 0.0f, kMaxValue, 0.0f);
    m_AngularDrag = ClampOr(m_AngularDrag, 0.0f, kMaxValue, 0.05f);
    m_GravityScale = ClampOr(m_GravityScale, -kMaxValue, kMaxValue, 1.0f);
    // The field is unsigned, so one upper bound covers every bad value: a loaded 7 becomes 0 here,
    // and a sleeping mode of 7 becomes 1 below.
    if (m_Interpolate >= 3)
        m_Interpolate = 0;
    if (m_SleepingMode >= 3)
        m_SleepingMode = 1;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

// The body comes first, so that the colliders remade at the end have it to attach to. CreateBody
// reads the settings itself, which is why the push is left out after a disk load or an
// instantiation and kept for other awakes, where the fields may have changed under a living body.
void Rigidbody2D::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && m_Body == nullptr)
        CreateBody();
    if (m_Body != nullptr && (awakeMode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad)) == 0)
        PushSettingsToBody();
    if ((awakeMode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        RecreateColliders();
}

// Needs a body: m_Body is used without a test.
void Rigidbody2D::PushSettingsToBody()
{
    SetMass(m_Mass);
    m_LinearDrag = ClampOr(m_LinearDrag, 0.0f, kMaxValue, 0.0f);
    m_AngularDrag = ClampOr(m_AngularDrag, 0.0f, kMaxValue, 0.05f);
    m_Body->SetLinearDamping(m_LinearDrag);
    // During a rotation move the damping must stay 0. The new drag is not lost, as
    // FinishRotationMove applies m_AngularDrag.
    if (!m_RotationMovePending)
        m_Body->SetAngularDamping(m_AngularDrag);
    SetGravityScale(m_GravityScale);
    SetIsKinematic(m_IsKinematic);
    // Box2D recomputes the mass from the fixtures when this flag changes, so UpdateMassData has to
    // come after it.
    m_Body->SetFixedRotation(m_FixedAngle);
    UpdateMassData();
    m_PreviousPoseValid = false;
    m_Body->SetBullet(m_CollisionDetection == 1);
    SetSleepingMode(m_SleepingMode);
}

void Rigidbody2D::Deactivate(int operation)
{
    DestroyBody();
    Super::Deactivate(operation);
}

// Does nothing when there is already a body or no world, so it can be called again freely.
void Rigidbody2D::CreateBody()
{
    b2World* world = GetPhysics2DWorld();
    if (m_Body != nullptr || world == nullptr)
        return;
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    // Leads from the Box2D body back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.bullet = m_CollisionDetection == 1;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    // Mode 0 gives no sleep and awake, mode 1 sleep allowed and awake, mode 2 sleep allowed and
    // asleep from the start.
    def.allowSleep = m_SleepingMode != 0;
    def.awake = m_SleepingMode != 2;
    def.enabled = true;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
    {
        // The library stops the process on a non-finite pose: such a Transform starts at the origin.
        const Transform& transform = *gameObject->GetTransform();
        const Vector3f position = transform.GetPosition();
        const float angle = WorldAngleAboutZ(transform);
        if (IsFinite2(position.x, position.y) && std::isfinite(angle))
        {
            def.position.Set(position.x, position.y);
            def.angle = angle;
        }
    }
    m_Body = world->CreateBody(&def);
    // There are no fixtures yet, so this sets m_Mass at the body origin with an inertia of 1, or 0
    // with a fixed angle. Without it the body would carry Box2D's default mass.
    UpdateMassData();
    m_PreviousPoseValid = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
}

void Rigidbody2D::DestroyBody()
{
    ReleaseBody(true);
}

// The order matters: fixtures and joints are let go while m_Body still points to a living body,
// and the pointer is cleared only after the world has destroyed it.
void Rigidbody2D::ReleaseBody(bool moveColliders)
{
    b2World* world = GetPhysics2DWorld();
    if (m_Body == nullptr)
        return;
    if (world == nullptr)
    {
        // The world went first and took the body with it.
        m_Body = nullptr;
        return;
    }
    // Collected before anything is changed, because the calls below alter the fixture list being
    // walked. A collider with several fixtures is entered once.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (collider != nullptr && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    GameObject* gameObject = moveColliders ? GetGameObject() : nullptr;
    const bool active = gameObject != nullptr && gameObject->IsActive();
    for (Collider2D* collider : colliders)
    {
        // Passing this component keeps the collider from choosing the body that is about to go.
        if (active)
            collider->Recreate(false, this);
        else
            collider->DestroyFixtures(false);
    }
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RigidbodyRemoved(*this);
    // Box2D destroys the joints still attached to a body along with it, so the joint components
    // must let go of theirs first.
    ForEachJoint(&CleanupJointOfBody);
    world->DestroyBody(m_Body);
    m_Body = nullptr;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveRigidbody(*this);
}

void Rigidbody2D::ForEachJoint(void (*action)(Component& joint))
{
    if (m_Body == nullptr)
        return;
    // Collected first: the action may destroy the joints it walks.
    std::vector<int32_t> joints;
    // Instance IDs are kept instead of pointers: if the action on one joint destroys another in
    // the list, the lookup below finds nothing and that one is skipped.
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
    {
        auto* joint = reinterpret_cast<Component*>(edge->joint->GetUserData().pointer);
        if (joint != nullptr && std::find(joints.begin(), joints.end(), joint->GetInstanceID()) == joints.end())
            joints.push_back(joint->GetInstanceID());
    }
    for (int32_t id : joints)
        if (auto* joint = dynamic_cast<Component*>(Object::FindLoadedObject(id)))
            action(*joint);
}

void Rigidbody2D::UpdateMassData()
{
    if (m_Body == nullptr)
        return;
    // For a body that is not dynamic, Box2D's own reset leaves a mass of zero.
    if (m_Body->GetType() != b2_dynamicBody)
    {
        m_Body->ResetMassData();
        return;
    }
    float total = 0.0f;
    b2Vec2 centre(0.0f, 0.0f);
    float inertia = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        // Sensors and fixtures of zero density have no say in the centre or the inertia. If
        // nothing else is left, the total stays 0 and the fallback below applies.
        if (fixture->GetDensity() == 0.0f || fixture->IsSensor())
            continue;
        b2MassData part;
        fixture->GetShape()->ComputeMass(&part, fixture->GetDensity());
        total += part.mass;
        // Weighted by mass: two parts of mass 1 at x = 1 and x = 3 add up to 4, and dividing by
        // the total of 2 puts the centre at x = 2.
        centre += part.mass * part.center;
        inertia += part.I;
    }
    if (total > 0.0f)
        centre *= 1.0f / total;
    else
    {
        total = 1.0f;
        centre.SetZero();
    }
    // Box2D takes the inertia about the body origin and shifts it to the centre itself.
    float centralInertia = 1.0f;
    // Takes the inertia to the centre and scales it from the fixtures' mass to m_Mass. Two unit
    // squares of density 1 at x = 1 and x = 3 have about 10.33 about the origin; less 2 * 4 that
    // is 2.33, and with m_Mass = 4 it doubles to 4.67. The shift below is then 4 * 4 = 16, so
    // Box2D is given 20.67.
    if (inertia > 0.0f)
        centralInertia = (inertia - total * b2Dot(centre, centre)) * (m_Mass / total);
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(centralInertia > 0.0f))
        centralInertia = 1.0f;
    b2MassData data;
    data.mass = m_Mass;
    data.center = centre;
    // An inertia of 0 is how Box2D is told that torques do not turn the body.
    data.I = 0.0f;
    if (!m_FixedAngle)
    {
        // The library takes the shift off again and stops the process unless
        // something is left: far from the origin a small inertia would round away.
        const float shift = m_Mass * b2Dot(centre, centre);
        data.I = centralInertia + shift;
        // With mass 1 and the centre at x = 10000 the shift is 100000000, where floats lie 8
        // apart: adding an inertia of 1 changes nothing. The next float up, 100000008, leaves 8
        // after the subtraction.
        if (!(data.I - shift > 0.0f))
            data.I = std::nextafter(shift, std::numeric_limits<float>::infinity());
    }
    m_Body->SetMassData(&data);
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = ClampOr(mass, kMinMass, kMaxValue, 1.0f);
    UpdateMassData();
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    m_LinearDrag = ClampOr(drag, 0.0f, kMaxValue, 0.0f);
    if (m_Body != nullptr)
        m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    m_AngularDrag = ClampOr(drag, 0.0f, kMaxValue, 0.05f);
    // While a rotation move is pending only the field changes; FinishRotationMove brings the new
    // drag to the body.
    if (m_Body != nullptr && !m_RotationMovePending)
        m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = ClampOr(scale, -kMaxValue, kMaxValue, 1.0f);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // A sleeping body is not moved by gravity, so a scale other than 0 has to wake it to take
    // effect.
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // SetType makes Box2D recompute the mass from the fixtures, so m_Mass has to be put back.
    UpdateMassData();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    // The body's present spin belongs to the pending move and must finish the turn. Clearing the
    // saved spin makes the body stop turning once FinishRotationMove restores it.
    if (m_RotationMovePending)
        m_SavedAngularVelocity = 0.0f;
    else
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
}

void Rigidbody2D::SetFixedAngle(bool fixed)
{
    m_FixedAngle = fixed;
    if (m_Body == nullptr)
        return;
    m_Body->SetFixedRotation(fixed);
    // Changing the flag resets the mass data in Box2D, and the inertia depends on m_FixedAngle.
    UpdateMassData();
}

void Rigidbody2D::SetInterpolation(int interpolation)
{
    // The range is tested before the narrowing cast, so 256 becomes 0 by the test and not by
    // wrapping round.
    m_Interpolate = UInt8(interpolation >= 0 && interpolation < 3 ? interpolation : 0);
    // The next step rebuilds the interpolation list.
    if (Physics2DManager* manager = GetPhysics2DManager(); manager != nullptr && m_Body != nullptr)
        manager->AddRigidbody(*this);
}

void Rigidbody2D::SetSleepingMode(int mode)
{
    // On a living body mode 2 only allows sleep, like mode 1; starting asleep is decided in
    // CreateBody.
    m_SleepingMode = UInt8(mode >= 0 && mode < 3 ? mode : 1);
    if (m_Body == nullptr)
        return;
    if (m_SleepingMode != 0)
        m_Body->SetSleepingAllowed(true);
    else
    {
        m_Body->SetSleepingAllowed(false);
        m_Body->SetAwake(true);
    }
}

void Rigidbody2D::SetCollisionDetection(int mode)
{
    m_CollisionDetection = UInt8(mode == 1 ? 1 : 0);
    if (m_Body != nullptr)
        m_Body->SetBullet(m_CollisionDetection == 1);
}

bool Rigidbody2D::IsBodyActive() const
{
    return m_Body != nullptr && m_Body->IsEnabled();
}

bool Rigidbody2D::IsSleeping() const
{
    return m_Body != nullptr && !m_Body->IsAwake();
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f(0.0f, 0.0f);
    const b2Vec2& velocity = m_Body->GetLinearVelocity();
    return Vector2f(velocity.x, velocity.y);
}

float Rigidbody2D::GetAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    // Both spins are in radians per second, so one conversion serves either.
    return (m_RotationMovePending ? m_SavedAngularVelocity : m_Body->GetAngularVelocity()) * kRadiansToDegrees2D;
}

Vector3f Rigidbody2D::GetBodyPosition() const
{
    GameObject* gameObject = GetGameObject();
    Vector3f position = gameObject != nullptr ? gameObject->GetTransform()->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    if (m_Body != nullptr)
    {
        position.x = m_Body->GetPosition().x;
        position.y = m_Body->GetPosition().y;
    }
    return position;
}

// With a body the result holds only the turn about z; a tilt of the Transform about x or y is not
// in it.
Quaternionf Rigidbody2D::GetBodyRotation() const
{
    if (m_Body != nullptr)
        return EulerToQuaternion(Vector3f(0.0f, 0.0f, m_Body->GetAngle()));
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform()->GetRotation() : Quaternionf::identity();
}

void Rigidbody2D::RecordPreviousPose()
{
    m_PreviousPosition = GetBodyPosition();
    m_PreviousRotation = GetBodyRotation();
    m_PreviousPoseValid = true;
}

// A sleeping body ignores the call altogether, and modes other than 0 and 1 do nothing.
void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody || !m_Body->IsAwake())
        return;
    if (mode == 0)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), false);
    else if (mode == 1)
        m_Body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), false);
}

// Works by setting the spin that covers the remaining angle in one fixed step, so the turn happens
// inside the simulation and not as a jump.
void Rigidbody2D::MoveRotation(float angle)
{
    if (m_Body == nullptr)
        return;
    float delta = angle - m_Body->GetAngle();
    // Wraps the difference to the shorter way round. From 6.2 to 0.1 the plain difference is -6.1,
    // which becomes about 0.183; with a step of 0.02 the spin is about 9.16 radians per second.
    delta = std::atan2(std::sin(delta), std::cos(delta));
    // Only the first call of a pending move saves the spin. A second one would find the spin set
    // by the first and save that in place of the real one.
    if (!m_RotationMovePending)
        m_SavedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody)
    {
        const TimeManager* time = GetTimeManagerPtr();
        const float step = time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
        const float spin = delta / step;
        m_Body->SetAngularVelocity(spin);
        if (spin != 0.0f)
            m_Body->SetAwake(true);
    }
    // Damping would slow the spin during the step and leave the turn short of the angle.
    m_Body->SetAngularDamping(0.0f);
    m_RotationMovePending = true;
}

// Does nothing unless a move is pending, so callers need not check first.
void Rigidbody2D::FinishRotationMove()
{
    if (!m_RotationMovePending || m_Body == nullptr)
        return;
    m_RotationMovePending = false;
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetAngularVelocity(m_SavedAngularVelocity);
        if (m_SavedAngularVelocity != 0.0f)
            m_Body->SetAwake(true);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::ResetBody()
{
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
    // Comes after the new pose, so that the joints are made against it.
    ForEachJoint(&ReCreateJointOfBody);
}

void Rigidbody2D::RecreateColliders()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    std::vector<Collider2D*> colliders;
    CollectCollidersBelow(*gameObject->GetTransform(), colliders);
    // No body is passed over here, so this component's own body can be chosen.
    for (Collider2D* collider : colliders)
        if (collider->GetEnabled())
            collider->Recreate(false, nullptr);
}

Rigidbody2D* Rigidbody2D::FindRigidbody2D(GameObject* gameObject, const Rigidbody2D* ignore)
{
    for (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr; transform != nullptr;
         transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr)
            continue;
        // An inactive owner or the ignored body does not end the search; it goes on with the
        // parent.
        auto* body = static_cast<Rigidbody2D*>(owner->QueryComponentDerived(kClassID));
        if (body != nullptr && body != ignore && owner->IsActive())
            return body;
    }
    return nullptr;
}

void Rigidbody2D::TransformChanged(int mask)
{
    if (m_Body == nullptr)
        return;
    Physics2DManager* manager = GetPhysics2DManager();
    const bool messagesEnabled = manager == nullptr || manager->GetTransformMessagesEnabled();
    // With messages switched off, a change is dropped if the manager is writing the Transform or
    // if the body is dynamic and awake, since the simulation then decides the pose. Kinematic and
    // sleeping bodies still follow their Transform.
    if (!messagesEnabled && (m_Writing || (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())))
        return;
    // A new parent changes the chain above this object, so the manager is given the body again.
    if ((mask & kParentingChanged) != 0 && manager != nullptr)
        manager->AddRigidbody(*this);

    const Transform& transform = *GetGameObject()->GetTransform();
    bool positionMoved = (mask & kPositionChanged) != 0;
    // With interpolation the written Transform position can differ from the body's. Taking that
    // write for a script's move would pull the body back to the interpolated position.
    if (positionMoved && m_PreviousPoseValid && m_Interpolate == 1)
    {
        const Vector3f position = transform.GetPosition();
        if (std::fabs(position.x - m_LastWrittenPosition.x) <= kOwnWriteTolerance &&
            std::fabs(position.y - m_LastWrittenPosition.y) <= kOwnWriteTolerance)
            positionMoved = false;
    }
    if ((mask & (kPositionChanged | kRotationChanged)) != 0)
    {
        b2Vec2 position = m_Body->GetPosition();
        float angle = m_Body->GetAngle();
        // A non-finite Transform moves nothing.
        if ((mask & kPositionChanged) != 0)
        {
            const Vector3f world = transform.GetPosition();
            if (IsFinite2(world.x, world.y))
                position.Set(world.x, world.y);
        }
        if ((mask & kRotationChanged) != 0)
        {
            // The Transform's angle is within [0, 2pi): keep the body's turn count.
            const float turned = WorldAngleAboutZ(transform);
            // Adds the whole turns that bring the angle nearest to the body's. With the body at
            // 12.7 and the Transform at 0.2, the quotient 1.99 rounds to 2 and the result is about
            // 12.77, not a jump back to 0.2.
            if (std::isfinite(turned) && std::isfinite(angle))
                angle = turned + kTwoPi2D * std::round((angle - turned) / kTwoPi2D);
        }
        if ((mask & kRotationChanged) != 0 || positionMoved)
        {
            m_Body->SetTransform(position, angle);
            m_Body->SetAwake(true);
        }
        if (messagesEnabled)
        {
            // Interpolating from the pose before a teleport would sweep the object across the gap.
            if (positionMoved)
                m_PreviousPoseValid = false;
            // The pending turn aimed from the old angle; left running, its spin would carry the
            // body past the one just set.
            if ((mask & kRotationChanged) != 0)
                FinishRotationMove();
        }
    }
    // A change of parent alone ends here. A change of scale leaves the body's pose as it is but
    // still has the joints made again.
    if ((mask & (kPositionChanged | kRotationChanged | kScaleChanged)) == 0)
        return;
    ForEachJoint(&ReCreateJointOfBody);
}

// The first body to take the record marks it handled, and later receivers leave it alone.
void Rigidbody2D::AnimatorMove(AnimatorMoveRecord& record)
{
    if (m_Body == nullptr || record.handled)
        return;
    const float targetAngle = QuaternionToEuler(record.rotation).z;
    if (m_Body->GetType() == b2_kinematicBody)
    {
        // A kinematic body is placed directly: the step's motion is added to its position and the
        // angle is set outright.
        const b2Vec2 position = m_Body->GetPosition() + b2Vec2(record.deltaPosition.x, record.deltaPosition.y);
        m_Body->SetTransform(position, targetAngle);
    }
    else
    {
        // The blend below is done in the object's own frame, so that y means its own up and down
        // even when it is turned.
        const Quaternionf turn = GetGameObject()->GetTransform()->GetRotation();
        const Quaternionf back = Conjugate(turn);
        const Vector2f velocity = GetVelocity();
        const TimeManager* time = GetTimeManagerPtr();
        // Without a time manager the factor is 0 and the animation adds no velocity.
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Vector3f localVelocity = RotateByQuaternion(back, Vector3f(velocity.x, velocity.y, 0.0f));
        const Vector3f localMotion = RotateByQuaternion(back, record.deltaPosition * inverseDelta);
        const float weight = record.gravityWeight;
        // Sideways motion comes wholly from the animation; along y the weight mixes in the body's
        // own velocity. With weight 0.25, a body velocity of -4 and a motion of 2 give -1 + 1.5 =
        // 0.5.
        const Vector3f local(localMotion.x, weight * localVelocity.y + (1.0f - weight) * localMotion.y, localMotion.z);
        if (m_GravityScale > 0.0f)
        {
            const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
            const Vector2f gravity = settings != nullptr ? settings->m_Gravity : Vector2f(0.0f, -9.81f);
            // Cancels the share of gravity that the animation replaces. With mass 2, scale 1 and
            // weight 0.25, gravity pulls with -19.62 and this adds 14.715, leaving -4.905, a
            // quarter of the pull.
            AddForce(gravity * (-(1.0f - weight) * m_GravityScale * m_Mass), 0);
        }
        const Vector3f world = RotateByQuaternion(turn, local);
        m_Body->SetLinearVelocity(b2Vec2(world.x, world.y));
        if (world.x != 0.0f || world.y != 0.0f)
            m_Body->SetAwake(true);
        // A dynamic body is turned through its spin, so collisions can still act on it during the
        // turn.
        MoveRotation(targetAngle);
    }
    m_Body->SetAwake(true);
    record.handled = true;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Rigidbody2D)
