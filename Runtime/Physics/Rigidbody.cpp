/*
 * Keeps a component's stored body settings and a kit actor in step, and carries poses from the
 * Transform into the simulation. AwakeAfterLoad builds the actor through CreateActor, replays the
 * stored settings through the property setters and then pushes the Transform's pose. Those setters
 * store the value as well as sending it on, so settings survive a time without an actor. Changing
 * between the main and the holding scene replaces the actor: its body state is saved, ReleaseActor
 * drops it with its shapes, and a new one is created. Transform changes and root motion arrive as
 * messages and end in HandleTransformChanged and HandleAnimatorMove.
 */
#include "Runtime/Physics/Rigidbody.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <vector>

namespace
{
// Beside the Transform's change bits: the change was made by the animation.
constexpr int kChangedByAnimation = 16;
// When set, AwakeAfterLoad does not replay the stored settings onto the actor.
constexpr int kAwakeModeKeepActorState = 1;
constexpr int kAwakeModeRecreateColliders = 8;
// With this operation Deactivate leaves the actor in its current scene; other values send it to
// the holding scene.
constexpr int kDeactivateKeepingActor = 3;
constexpr uint32_t kHandlesCollisionStay = 1;
constexpr uint32_t kHandlesCollisionEnterOrExit = 2;

// Computes q * (v, 0) * conjugate(q). That is a pure rotation only for a unit quaternion, whose
// conjugate is its inverse; a quaternion of length 2 would also scale the result by 4.
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    const Quaternionf p = q * Quaternionf(v.x, v.y, v.z, 0.0f) * Conjugate(q);
    return Vector3f(p.x, p.y, p.z);
}

// The payload is the change mask itself, which is why InitializeClass registers this callback with
// kIntParameter.
void OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody*>(receiver)->HandleTransformChanged(int(data.data));
}

// Here the payload is a pointer, so HandleAnimatorMove sets handled in the sender's own record.
void OnAnimatorMoveMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody*>(receiver)->HandleAnimatorMove(*reinterpret_cast<AnimatorMoveRecord*>(data.data));
}

// The colliders that own the actor's shapes, once each.
std::vector<Collider*> CollidersOf(const KitActor& actor)
{
    // Returned as a separate list so that callers can destroy or rebuild shapes while looping over
    // it. Shapes without user data are left out.
    std::vector<Collider*> colliders;
    for (int i = 0; i < actor.GetShapeCount(); ++i)
    {
        auto* collider = static_cast<Collider*>(actor.GetShape(i)->GetUserData());
        if (collider != nullptr && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    return colliders;
}
} // namespace


Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody::~Rigidbody()
{
    // The colliders lose their shapes but are not asked to rebuild them, since the body is going
    // away.
    ReleaseActor(false);
    m_DepthLink.RemoveFromList();
}

void Rigidbody::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &OnAnimatorMoveMessage,
                                            MessageIdentifier::kRootMotionParameter);
}

// The order matters: the actor must exist before the setters can reach it, and SetIsKinematic
// clears the moved mark that PushTransformPose may set afterwards.
void Rigidbody::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    // An inactive object gets its actor in the holding scene. If there is still no actor after
    // this, the rest is skipped and the fields keep their values.
    CreateActor(active);
    if (m_Actor == nullptr)
        return;
    if ((awakeMode & kAwakeModeKeepActorState) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        // Does work only where the stored mode differs from the applied one: with 2 loaded and 0
        // applied it rebuilds the collider shapes, with both equal it returns at once.
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationMembership();
    if (active)
        PushTransformPose();
    if (!m_IsKinematic)
        m_KinematicMoved = 0;
    if ((awakeMode & kAwakeModeRecreateColliders) != 0 && gameObject != nullptr)
    {
        MessageData data;
        gameObject->GetTransform()->BroadcastMessageInHierarchy(kForceRecreateCollider, data);
    }
    // Unlinked first, so that a repeated awake files the body under its present depth instead of
    // leaving it under an old one.
    m_DepthLink.RemoveFromList();
    if (m_InMainScene)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->AddToDepthList(gameObject->GetTransform()->GetDepth(), m_DepthLink);
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Also catches NaN.
    if (!(m_Mass > kMinimumMass))
        m_Mass = kMinimumMass;
}

// Without an actor only the fields take the defaults. With one, the defaults also go to the kit,
// so that fields and actor agree afterwards.
void Rigidbody::Reset()
{
    Super::Reset();
    m_Interpolate = 0;
    if (m_Actor == nullptr)
    {
        m_Mass = 1.0f;
        m_AngularDrag = 0.05f;
        m_Drag = 0.0f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        // Marked as applied too, so that no shape rebuild is left pending.
        m_AppliedCollisionDetection = 0;
        return;
    }
    SetMass(1.0f);
    SetAngularDrag(0.05f);
    SetDrag(0.0f);
    SetConstraints(0);
    m_Actor->ClearBodyFlag(kKitBodyKinematic);
    m_IsKinematic = false;
    UpdateInterpolationMembership();
    m_KinematicMoved = 0;
    m_Actor->ClearBodyFlag(kKitBodyDisableGravity);
    WakeActor();
    m_UseGravity = true;
    SetCollisionDetectionMode(0);
}

// Turns the collision messages the object handles into the actor's group: stay gives 2, otherwise
// enter or exit gives 1, otherwise 0. A mask of 3 gives 2, because stay is tested first.
void Rigidbody::HandledMessagesChanged(uint32_t mask)
{
    if (m_Actor == nullptr)
        return;
    const int group = (mask & kHandlesCollisionStay) != 0 ? 2 : (mask & kHandlesCollisionEnterOrExit) != 0 ? 1 : 0;
    m_Actor->SetGroup(group);
}

void Rigidbody::Deactivate(int operation)
{
    if (operation != kDeactivateKeepingActor)
        CreateActor(false);
    // The body leaves the depth list even when it keeps its actor.
    m_DepthLink.RemoveFromList();
}

// Actor life

void Rigidbody::CreateActor(bool active)
{
    // An actor does not move between scenes but is created anew in the target scene, so a pointer
    // taken from GetActor is stale after a switch.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    KitScene* target = active ? PhysicsManager::GetScene() : PhysicsManager::GetHoldingScene();
    if (target == nullptr)
        return;
    // The actor is already in the wanted scene, so calling again with the same argument changes
    // nothing.
    if (m_Actor != nullptr && m_InMainScene == active)
        return;

    KitBodyDesc body;
    body.solverIterationCount =
        manager != nullptr ? manager->GetSolverIterationCount() : PhysicsManager::kDefaultSolverIterationCount;
    if (m_Actor != nullptr)
    {
        // Must come before ReleaseActor, which frees the actor whose state is read here.
        m_Actor->SaveBodyToDesc(body);
        ReleaseActor(true);
    }
    else
    {
        // A first actor has no earlier state to copy and starts from the stored fields. The
        // constraint value goes in as kit flag bits without translation.
        body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        body.flags = (m_UseGravity ? 0u : kKitBodyDisableGravity) | (m_IsKinematic ? kKitBodyKinematic : 0u) |
                     uint32_t(m_Constraints);
    }
    KitActorDesc actor;
    actor.body = &body;
    actor.userData = this;
    m_Actor = target->CreateActor(actor);
    m_InMainScene = active;
    // The group belongs to the actor, so a new one in the main scene has to be given it again.
    if (active)
        if (GameObject* gameObject = GetGameObject())
            HandledMessagesChanged(gameObject->GetSupportedMessages());
    // Runs after m_InMainScene has its new value, since that flag helps decide whether a record
    // may exist.
    UpdateInterpolationMembership();
}

void Rigidbody::ReleaseActor(bool recreateColliders)
{
    // Collected while the actor still holds its shapes, because the colliders are found only
    // through the shapes' user data.
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
    {
        colliders = CollidersOf(*m_Actor);
        // The colliders' shapes go with the actor.
        for (Collider* collider : colliders)
            collider->Cleanup();
        m_Actor->GetScene().ReleaseActor(m_Actor);
        m_Actor = nullptr;
    }
    // Rebuilding waits until m_Actor is null, so a collider asking this body for its actor cannot
    // get the released one.
    if (recreateColliders)
        for (Collider* collider : colliders)
            collider->RecreateIfActive(this);
    delete m_InterpolationRecord;
    m_InterpolationRecord = nullptr;
    // Counts the stored mode as applied; SetCollisionDetectionMode with the same value then
    // returns without another rebuild.
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_DepthLink.RemoveFromList();
}

// Keeps an interpolation record only while interpolation is on, the actor is in the main scene and
// a manager exists. Call it after changing one of these conditions. Repeated calls are harmless:
// an existing record is reused and a linked one is not added again.
void Rigidbody::UpdateInterpolationMembership()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Interpolate != 0 && m_Actor != nullptr && m_InMainScene && manager != nullptr)
    {
        if (m_InterpolationRecord == nullptr)
        {
            m_InterpolationRecord = new InterpolationRecord();
            m_InterpolationRecord->body = this;
        }
        if (!m_InterpolationRecord->link.IsInList())
            manager->AddInterpolationRecord(*m_InterpolationRecord);
        return;
    }
    delete m_InterpolationRecord;
    m_InterpolationRecord = nullptr;
}

void Rigidbody::PushTransformPose()
{
    GameObject* gameObject = GetGameObject();
    if (m_Actor == nullptr || gameObject == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    gameObject->GetTransform()->GetPositionAndRotation(position, rotation);
    // The set places the body at once. For a kinematic body the move then puts its target at the
    // same pose, so that no older target is left for it to travel to.
    m_Actor->SetGlobalPose(position, rotation);
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalPose(position, rotation);
        m_KinematicMoved = 1;
    }
}

void Rigidbody::WakeActor()
{
    m_Actor->WakeUp(kWakeCounter);
}

void Rigidbody::RecreateColliderShapes()
{
    if (m_Actor == nullptr)
        return;
    for (Collider* collider : CollidersOf(*m_Actor))
        collider->RecreateIfActive(nullptr);
}

// Properties

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // Without derivation only the mass changes; centre of mass and inertia stay as they are.
    if (!m_DeriveMass)
    {
        m_Actor->SetMass(mass);
        return;
    }
    // Looks for one shape that can supply a mass distribution. Height fields and raycast colliders
    // do not count; the first other shape is enough to let the kit derive the distribution from
    // the shapes.
    for (int i = 0; i < m_Actor->GetShapeCount(); ++i)
    {
        const KitShape& shape = *m_Actor->GetShape(i);
        const auto* collider = static_cast<const Object*>(shape.GetUserData());
        const bool raycastCollider = collider != nullptr && collider->GetClassID() == kRaycastColliderClassID;
        if (shape.GetType() != kKitShapeHeightField && !raycastCollider)
        {
            m_Actor->UpdateMassFromShapes(0.0f, mass);
            return;
        }
    }
    // Reached when no shape qualifies, which includes an actor without shapes. The body then gets
    // its centre of mass at its own origin and an inertia of 1 about each axis.
    m_Actor->SetMass(mass);
    m_Actor->SetCMassOffsetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
    m_Actor->SetMassSpaceInertiaTensor(Vector3f(1.0f, 1.0f, 1.0f));
}

float Rigidbody::GetMass() const
{
    // Answers from the actor, unlike GetDrag: without an actor the result is 0 even if m_Mass
    // holds 5.
    return m_Actor != nullptr ? m_Actor->GetMass() : 0.0f;
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    m_UseGravity = use;
    if (m_Actor == nullptr)
        return;
    if (use)
    {
        m_Actor->ClearBodyFlag(kKitBodyDisableGravity);
        // A body resting without gravity would stay asleep when gravity returns, so it is woken.
        // Switching gravity off needs no wake.
        WakeActor();
    }
    else
        m_Actor->RaiseBodyFlag(kKitBodyDisableGravity);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(kKitBodyKinematic);
        else
            m_Actor->ClearBodyFlag(kKitBodyKinematic);
    }
    UpdateInterpolationMembership();
    // A target taken from the Transform earlier no longer counts, even if the kinematic state did
    // not change.
    m_KinematicMoved = 0;
}

void Rigidbody::SetConstraints(int constraints)
{
    // Bits outside the mask are dropped: 0x83 becomes 0x02.
    const uint32_t bits = uint32_t(constraints) & kConstraintMask;
    if (m_Actor != nullptr)
    {
        // Releasing a freeze must let a resting body move again.
        if ((uint32_t(m_Constraints) & ~bits) != 0)
            WakeActor();
        // Cleared before raising, because raising alone would keep old freezes. Going from 0x06 to
        // 0x02 releases 0x04, which is also what triggers the wake above.
        m_Actor->ClearBodyFlag(kKitBodyFreezeMask);
        m_Actor->RaiseBodyFlag(bits);
    }
    m_Constraints = int(bits);
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compared with the applied mode rather than the stored one, so that a loaded mode that has
    // not reached the shapes still causes a rebuild.
    if (mode == m_AppliedCollisionDetection)
        return;
    // Both fields change before the rebuild, so a collider that reads the mode meanwhile sees the
    // new one.
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    RecreateColliderShapes();
}

void Rigidbody::SetInterpolation(int interpolation)
{
    m_Interpolate = uint8_t(interpolation);
    UpdateInterpolationMembership();
}

// Moves

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    // A kinematic body gets a target to travel to in the simulation, a dynamic one is placed at
    // once. The explicit target replaces one taken from the Transform, hence the cleared mark.
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalPosition(position);
        m_KinematicMoved = 0;
    }
    else
        m_Actor->SetGlobalPosition(position);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    // The caller's quaternion may have drifted from unit length, and an orientation needs length
    // 1.
    const Quaternionf unit = Normalize(rotation);
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalOrientation(unit);
        m_KinematicMoved = 0;
    }
    else
        m_Actor->SetGlobalOrientation(unit);
}

void Rigidbody::SetPositionAndMove(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    // Placing and targeting the same point leaves no distance to travel: a body at x = 0 sent to x
    // = 5 is at 5 immediately and stays there.
    if (m_IsKinematic)
    {
        m_Actor->SetGlobalPosition(position);
        m_Actor->MoveGlobalPosition(position);
        m_KinematicMoved = 0;
        return;
    }
    // Only this immediate placement flags the record; MovePosition leaves skip alone.
    if (m_InterpolationRecord != nullptr)
        m_InterpolationRecord->skip = 1;
    m_Actor->SetGlobalPosition(position);
}

void Rigidbody::SetRotationAndMove(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        m_Actor->SetGlobalOrientation(rotation);
        m_Actor->MoveGlobalOrientation(rotation);
        m_KinematicMoved = 0;
        return;
    }
    if (m_InterpolationRecord != nullptr)
        m_InterpolationRecord->skip = 1;
    m_Actor->SetGlobalOrientation(rotation);
}

// Reads

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? m_Actor->GetGlobalPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? m_Actor->GetGlobalOrientation() : Quaternionf::identity();
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? m_Actor->GetLinearVelocity() : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->GetAngularVelocity() : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(velocity);
}

bool Rigidbody::IsSleeping() const
{
    // A body without an actor counts as asleep.
    return m_Actor == nullptr || m_Actor->IsSleeping();
}

// Forces: a kinematic body takes none, silently.

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddForce(force, mode, true);
}

void Rigidbody::AddLocalForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddLocalForce(force, mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddTorque(torque, mode, true);
}

void Rigidbody::AddLocalTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_IsKinematic)
        m_Actor->AddLocalTorque(torque, mode, true);
}

// Messages

void Rigidbody::HandleTransformChanged(int mask)
{
    if (m_Actor == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // While transform sync is off, a change is taken for the simulation's own result, which an
    // awake dynamic body already holds. Sleeping and kinematic bodies still follow the Transform.
    const bool writingBack = manager != nullptr && !manager->IsTransformSyncEnabled();
    if (writingBack && !m_IsKinematic && !m_Actor->IsSleeping())
        return;

    // At most one of the three cases holds. A scale change alone asks for the full pose; rotation
    // with scale does too, while the position bit by itself gives positionOnly.
    const bool fullPose = ((mask & kPositionChanged) != 0 && (mask & kRotationChanged) != 0) ||
                          (mask & kScaleChanged) != 0;
    const bool rotationOnly = !fullPose && (mask & kRotationChanged) != 0;
    const bool positionOnly = !fullPose && !rotationOnly && (mask & kPositionChanged) != 0;
    if (!fullPose && !rotationOnly && !positionOnly)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetGameObject()->GetTransform()->GetPositionAndRotation(position, rotation);

    if (!m_IsKinematic)
    {
        if (fullPose)
            m_Actor->SetGlobalPose(position, rotation);
        else if (rotationOnly)
            m_Actor->SetGlobalOrientation(rotation);
        else
            m_Actor->SetGlobalPosition(position);
        if (m_InterpolationRecord != nullptr)
            m_InterpolationRecord->skip = 1;
        return;
    }
    // A change made by the animation sets only the target, so the body travels there in the
    // simulation. Other changes place the body first and then set the same target.
    if ((mask & kChangedByAnimation) == 0)
    {
        if (fullPose)
            m_Actor->SetGlobalPose(position, rotation);
        else if (rotationOnly)
            m_Actor->SetGlobalOrientation(rotation);
        else
            m_Actor->SetGlobalPosition(position);
    }
    if (fullPose)
        m_Actor->MoveGlobalPose(position, rotation);
    else if (rotationOnly)
        m_Actor->MoveGlobalOrientation(rotation);
    else
        m_Actor->MoveGlobalPosition(position);
    m_KinematicMoved = 1;
}

void Rigidbody::HandleAnimatorMove(AnimatorMoveRecord& record)
{
    // The first body to apply the motion sets handled, and later receivers leave the record alone.
    if (m_Actor == nullptr || record.handled)
        return;
    if (m_IsKinematic)
    {
        // The position is a step added to where the actor is now, while the rotation is absolute
        // and replaces the old one.
        SetPositionAndMove(m_Actor->GetGlobalPosition() + record.deltaPosition);
        SetRotationAndMove(record.rotation);
        record.handled = true;
        return;
    }
    const Quaternionf r = m_Actor->GetGlobalOrientation();
    const Quaternionf inverse = Conjugate(r);
    const Vector3f v = m_Actor->GetLinearVelocity();
    const TimeManager* time = GetTimeManagerPtr();
    // Turns the displacement into a velocity: 0.1 units at an inverse frame time of 50 is 5 units
    // per second. Without a time manager the factor is 1.
    const float k = time != nullptr ? time->GetInvDeltaTime() : 1.0f;
    const float w = record.gravityWeight;
    if (!m_Actor->ReadBodyFlag(kKitBodyDisableGravity))
        if (const PhysicsManager* manager = GetPhysicsManagerPtr())
            m_Actor->AddForce(-(1.0f - w) * manager->GetGravity(), kKitForce, true);
    Vector3f local = Rotate(inverse, k * record.deltaPosition);
    // Only the body's own y axis is blended; x and z follow the animation. With w = 0.5, a current
    // speed of -4 and an animated speed of 1, the result is -1.5. At w = 1 the body keeps its own
    // vertical speed.
    local.y = w * Rotate(inverse, v).y + (1.0f - w) * local.y;
    // Turned back with the orientation read at the start, before MoveRotation replaces it.
    m_Actor->SetLinearVelocity(Rotate(r, local));
    MoveRotation(record.rotation);
    record.handled = true;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)
