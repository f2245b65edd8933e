/*
 * Ties a collider component to its shape in the physics kit and keeps that shape in step with the
 * component's state, layer, material and Transform. FinalizeCreate puts a shape on the actor of
 * the nearest active Rigidbody at or above the game object, or on a new actor of the collider's
 * own if there is none. Much of the rest depends on that choice: body shapes are moved by their
 * local pose, the others by moving their actor, and Cleanup releases either the shape alone or the
 * whole actor. m_Shape is the shared state; while it is null most updates do nothing, and GetShape
 * creates the shape on demand.
 */
#include "Runtime/Physics/Collider.h"

#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>
#include <string>

namespace
{
// Bits of the game object's supported message mask, read by StaticActorGroup.
constexpr uint32_t kHandlesCollisionStay = 1;
constexpr uint32_t kHandlesCollisionEnterOrExit = 2;
// Shared by creation and RebuildCCDSkeleton, so a rebuilt skeleton uses the same fraction as the
// first.
constexpr float kCCDSkeletonFraction = 0.5f;

const char* const kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";
const char* const kInfinityOrNaN = "Invalid parameter because it was infinity or nan.";


// Colliders name no source file in their messages.
void ColliderError(const char* message, int instanceID)
{
    LogString(message, 0, "", 0, kLogModeError, instanceID);
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternionf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Turns v by q as q * v * conjugate(q), which is a pure rotation only for a unit quaternion;
// another length would scale the result by its square. A quarter turn about z takes (1, 0, 0) to
// (0, 1, 0).
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    const Quaternionf p = q * Quaternionf(v.x, v.y, v.z, 0.0f) * Conjugate(q);
    return Vector3f(p.x, p.y, p.z);
}

void OnLayersChanged(Object* receiver, int, MessageData&)
{
    auto& collider = *static_cast<Collider*>(receiver);
    // Without a shape there is nothing to update, as FinalizeCreate reads the layer when it makes
    // one.
    if (KitShape* shape = collider.GetShapeIfExists())
        shape->SetGroup(int(collider.GetGameObject()->GetLayer()));
}

// Unlike ReCreate, this also calls Create when the collider has no shape yet, provided it is
// active and enabled.
void OnForceRecreateCollider(Object* receiver, int, MessageData&)
{
    auto& collider = *static_cast<Collider*>(receiver);
    if (collider.IsActiveAndEnabled())
        collider.Create(nullptr);
}

void OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Collider*>(receiver)->TransformChanged(int(data.data));
}

} // namespace

bool CalculateLocalAABB(GameObject& gameObject, Vector3f& centre, Vector3f& extents)
{
    centre = Vector3f(0.0f, 0.0f, 0.0f);
    extents = Vector3f(0.0f, 0.0f, 0.0f);
    if (GetColliderMeshHooks().localMeshBounds != nullptr && GetColliderMeshHooks().localMeshBounds(gameObject, centre, extents))
        return true;
    // Zeroed again because the hook may have written to the outputs before it returned false;
    // callers then get an empty box at the origin.
    centre = Vector3f(0.0f, 0.0f, 0.0f);
    extents = Vector3f(0.0f, 0.0f, 0.0f);
    return false;
}

Collider::Collider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Collider::~Collider()
{
    Cleanup();
}

void Collider::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnLayersChanged, &OnLayersChanged,
                                            MessageIdentifier::kNoParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kForceRecreateCollider, &OnForceRecreateCollider,
                                            MessageIdentifier::kNoParameter);
    // Registered with an int parameter because the handler reads the change flags from the message
    // data.
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
}

KitShapeDesc Collider::DefaultShapeDesc(int type)
{
    KitShapeDesc desc;
    desc.type = type;
    desc.flags = kKitShapeDefaultFlags;
    return desc;
}

bool Collider::IsActiveAndEnabled()
{
    GameObject* gameObject = GetGameObject();
    return m_Enabled && gameObject != nullptr && gameObject->IsActive();
}

void Collider::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // An inactive or disabled collider keeps no shape. Otherwise an existing shape is brought up
    // to date with the loaded material and trigger fields, and GetShape makes one if none exists.
    if (!IsActiveAndEnabled())
    {
        Cleanup();
        return;
    }
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            m_Shape->SetMaterialIndex(GetMaterialIndex());
        SetIsTrigger(m_IsTrigger);
    }
    GetShape();
}

void Collider::Deactivate(int operation)
{
    (void)operation;
    Cleanup();
}

void Collider::HandledMessagesChanged(uint32_t mask)
{
    // A body chooses its own group.
    if (m_Shape == nullptr || m_Shape->GetActor().IsDynamic())
        return;
    m_Shape->GetActor().SetGroup(StaticActorGroup(mask));
}

// Stay takes precedence over enter or exit: mask 3 gives 2, mask 2 gives 1, and a mask with
// neither bit gives 0.
int Collider::StaticActorGroup(uint32_t mask)
{
    return (mask & kHandlesCollisionStay) != 0 ? 2 : (mask & kHandlesCollisionEnterOrExit) != 0 ? 1 : 0;
}

// The cast relies on an actor's user data being either a Rigidbody or null. Null means that there
// is no shape or that the actor belongs to no body, and ApplyTransformChange picks its branch by
// that.
Rigidbody* Collider::GetRigidbody() const
{
    if (m_Shape == nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData());
}

// Can still return null, when the collider is inactive or disabled or when creation failed. In the
// second case the next call tries again.
KitShape* Collider::GetShape()
{
    if (m_Shape == nullptr && IsActiveAndEnabled())
        Create(nullptr);
    return m_Shape;
}

void Collider::RecreateIfActive(Rigidbody* ignoreRigidbody)
{
    if (IsActiveAndEnabled())
        Create(ignoreRigidbody);
}

// The search starts at the collider's own game object, so a body there wins over one on a parent.
// Bodies on inactive objects are passed over, as is ignoreRigidbody, which lets a caller find the
// attachment as it would be without that body.
Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignoreRigidbody)
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    for (; transform != nullptr; transform = transform->GetParent())
    {
        GameObject* candidate = transform->GetGameObject();
        auto* body = static_cast<Rigidbody*>(candidate->QueryComponentDerived(Rigidbody::kClassID));
        if (body != nullptr && body != ignoreRigidbody && candidate->IsActive())
            return body;
    }
    return nullptr;
}

void Collider::FinalizeCreate(KitShapeDesc& desc, bool withMaterial, Rigidbody* ignoreRigidbody)
{
    KitScene* scene = PhysicsManager::GetScene();
    GameObject* gameObject = GetGameObject();
    if (scene == nullptr || gameObject == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager, raycasts are taken to hit triggers, the same default as in SetIsTrigger.
    const bool raycastsHitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    if (m_IsTrigger)
    {
        desc.flags |= kKitShapeTriggerFlags;
        if (!raycastsHitTriggers)
            desc.flags |= kKitShapeDisableRaycasting;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignoreRigidbody);
    desc.userData = this;
    if (withMaterial)
        desc.materialIndex = GetMaterialIndex();
    desc.group = int(gameObject->GetLayer());
    // Checked before a CCD skeleton is made, so this exit has nothing to release.
    if (!KitScene::IsValidShapeDesc(desc))
    {
        ColliderError(kIllegalParameters, GetInstanceID());
        return;
    }
    if (body != nullptr)
    {
        // Any mode but 0 gives the shape a skeleton; mode 2 also sets the dynamic flag. Until a
        // shape holds the skeleton, each failing exit below must release it.
        if (body->GetCollisionDetectionMode() != 0)
        {
            if (body->GetCollisionDetectionMode() == 2)
                desc.flags |= kKitShapeDynamicCCD;
            desc.ccdSkeleton = CreateCCDSkeleton(kCCDSkeletonFraction);
        }
        // The body may not have its actor yet, and the shape can only be created on one.
        if (body->GetActor() == nullptr)
            body->CreateActor(body->GetGameObject() != nullptr && body->GetGameObject()->IsActive());
        KitActor* actor = body->GetActor();
        if (actor == nullptr)
        {
            ColliderError(kCouldNotCreateActor, GetInstanceID());
            if (desc.ccdSkeleton != nullptr)
                scene->ReleaseCCDSkeleton(desc.ccdSkeleton);
            return;
        }
        Vector3f position;
        Quaternionf rotation;
        // If the pose is not finite the error is logged and the descriptor keeps the local pose it
        // came with.
        if (GetRelativeToBodyPose(*gameObject->GetTransform(), *body->GetGameObject()->GetTransform(), position,
                                  rotation))
        {
            desc.localPosition = position;
            desc.localRotation = rotation;
        }
        m_Shape = actor->CreateShape(desc);
        if (m_Shape == nullptr)
        {
            ColliderError(kIllegalParameters, GetInstanceID());
            if (desc.ccdSkeleton != nullptr)
                scene->ReleaseCCDSkeleton(desc.ccdSkeleton);
            return;
        }
        // Triggers and raycast colliders weigh nothing.
        if (!m_IsTrigger && GetClassID() != kRaycastColliderClassID)
            actor->UpdateMassFromShapes(0.0f, actor->GetMass());
        return;
    }
    // No body was found, so the collider gets an actor for itself alone. If the shape cannot be
    // made on it, the empty actor is released again.
    KitActorDesc actorDesc;
    KitActor* actor = scene->CreateActor(actorDesc);
    KitShape* shape = actor != nullptr ? actor->CreateShape(desc) : nullptr;
    if (shape == nullptr)
    {
        if (actor != nullptr)
            scene->ReleaseActor(actor);
        ColliderError(kCouldNotCreateActor, GetInstanceID());
        return;
    }
    // Must be set before the two calls below, as both return at once while m_Shape is null. They
    // give the new actor its world pose and its group.
    m_Shape = shape;
    FetchPoseFromTransform();
    HandledMessagesChanged(gameObject->GetSupportedMessages());
}

bool Collider::GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform, Vector3f& position,
                                     Quaternionf& rotation)
{
    // On the body's own object the relative pose is the identity by definition; returning it
    // directly avoids rounding errors.
    if (&colliderTransform == &bodyTransform)
    {
        position = Vector3f(0.0f, 0.0f, 0.0f);
        rotation = Quaternionf::identity();
        return true;
    }
    return GetRelativeToBodyPoseWithOffset(colliderTransform, bodyTransform, Vector3f(0.0f, 0.0f, 0.0f), position,
                                           rotation);
}

// Subtracts the body's position and turns the difference back by the body's rotation. With the
// body at (10, 0, 0) and the point at (12, 1, 0) the result is (2, 1, 0) for an unturned body and
// (1, -2, 0) for one turned a quarter about z. The outputs are written only on success, so on
// false the caller's values are unchanged.
bool Collider::GetRelativeToBodyPoseWithOffset(Transform& colliderTransform, Transform& bodyTransform,
                                               const Vector3f& localOffset, Vector3f& position,
                                               Quaternionf& rotation)
{
    // The collider's world position and rotation in the body's frame, without scale.
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    bodyTransform.GetPositionAndRotation(bodyPosition, bodyRotation);
    const Quaternionf toBody = Conjugate(bodyRotation);
    const Vector3f worldPoint = colliderTransform.TransformPoint(localOffset);
    const Vector3f relativePosition = Rotate(toBody, worldPoint - bodyPosition);
    const Quaternionf relativeRotation = Normalize(toBody * colliderTransform.GetRotation());
    if (!IsFinite(relativePosition) || !IsFinite(relativeRotation))
    {
        ColliderError(kInfinityOrNaN, GetInstanceID());
        return false;
    }
    position = relativePosition;
    rotation = relativeRotation;
    return true;
}

// Moves the whole actor to the Transform's pose, so it fits only a shape whose actor is the
// collider's own. A pose that is not finite is reported and the actor stays where it was.
void Collider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetGameObject()->GetTransform()->GetPositionAndRotation(position, rotation);
    if (!IsFinite(position) || !IsFinite(rotation))
    {
        ColliderError(kInfinityOrNaN, GetInstanceID());
        return;
    }
    m_Shape->GetActor().SetGlobalPose(position, rotation);
}

// Like FetchPoseFromTransform, this moves the actor and not the shape within it. The offset is a
// point in the collider's local space, and localTurn is applied on the right, that is, in the
// collider's own frame.
void Collider::SetShapeWorldPose(const Vector3f& localOffset, const Quaternionf& localTurn)
{
    if (m_Shape == nullptr)
        return;
    const Transform& transform = *GetGameObject()->GetTransform();
    const Vector3f position = transform.TransformPoint(localOffset);
    const Quaternionf rotation = transform.GetRotation() * localTurn;
    if (!IsFinite(position) || !IsFinite(rotation))
    {
        ColliderError(kInfinityOrNaN, GetInstanceID());
        return;
    }
    m_Shape->GetActor().SetGlobalPose(position, rotation);
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // The member is cleared first, so anything that asks this collider for its shape during the
    // release finds none. Skeleton, actor and scene are fetched now because the shape cannot be
    // asked once it is released.
    KitShape* shape = m_Shape;
    m_Shape = nullptr;
    KitCCDSkeleton* skeleton = shape->GetCCDSkeleton();
    KitActor& actor = shape->GetActor();
    KitScene& scene = actor.GetScene();
    // A dynamic actor belongs to the body and may carry shapes of other colliders, so only this
    // shape goes. Any other actor was made for this collider alone and goes with it.
    if (actor.IsDynamic())
        actor.ReleaseShape(shape);
    else
        scene.ReleaseActor(&actor);
    // Released last, when the shape that used it is gone.
    if (skeleton != nullptr)
        scene.ReleaseCCDSkeleton(skeleton);
}

// Does nothing without a shape, so it never brings an inactive collider to life.
void Collider::ReCreate()
{
    if (m_Shape != nullptr)
    {
        Cleanup();
        Create(nullptr);
    }
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // GetShape creates a shape only for an active and enabled collider, so this pair serves both
    // directions: disabling ends after Cleanup with no shape.
    Cleanup();
    GetShape();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape != nullptr)
    {
        const PhysicsManager* manager = GetPhysicsManagerPtr();
        const bool raycastsHitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
        // Both flag groups are cleared first, so a collider that stops being a trigger loses them
        // and is open to raycasts again. The other flags are kept.
        uint32_t flags = m_Shape->GetFlags() & ~(kKitShapeTriggerFlags | kKitShapeDisableRaycasting);
        if (trigger)
            flags |= kKitShapeTriggerFlags;
        if (trigger && !raycastsHitTriggers)
            flags |= kKitShapeDisableRaycasting;
        m_Shape->SetFlags(flags);
    }
    // A trigger adds no mass, so the body's distribution changes with the setting. Without a shape
    // or body this has no effect.
    UpdateBodyMass();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (!SupportsMaterial())
    {
        const std::string message =
            "Setting the Material property is not supported for Colliders of type " + GetClassName() + ".";
        ColliderError(message.c_str(), GetInstanceID());
    }
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->SetMaterialIndex(GetMaterialIndex());
}

// Index 0 stands in for a missing material and for one whose index is not positive: -1 gives 0, 3
// gives 3.
int Collider::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_Material;
    return material != nullptr && material->GetMaterialIndex() > 0 ? material->GetMaterialIndex() : 0;
}

void Collider::UpdateBodyMass()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassDistribution();
}

void Collider::RebuildCCDSkeleton()
{
    Rigidbody* body = GetRigidbody();
    if (body == nullptr || body->GetCollisionDetectionMode() == 0)
        return;
    // m_Shape needs no test here, since GetRigidbody returns a body only when there is a shape.
    // The new skeleton is set before the old one is released, so the shape never refers to a
    // released one.
    KitCCDSkeleton* previous = m_Shape->GetCCDSkeleton();
    m_Shape->SetCCDSkeleton(CreateCCDSkeleton(kCCDSkeletonFraction));
    if (previous != nullptr)
        m_Shape->GetActor().GetScene().ReleaseCCDSkeleton(previous);
}

// Only a change of parent can put another body nearest, so the search is limited to that flag. The
// shape is rebuilt only if the body found differs from the current one, because a shape cannot
// stay on the former body's actor.
void Collider::TransformChanged(int flags)
{
    if (m_Shape != nullptr && (flags & kParentingChanged) != 0 && GetRigidbody() != FindNewAttachedRigidbody(nullptr))
        ReCreate();
}

void Collider::ApplyTransformChange(int flags, bool addsMass)
{
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Vector3f position;
        Quaternionf rotation;
        // A rejected pose leaves the shape's local pose as it was.
        if (GetRelativeToBodyPose(*GetGameObject()->GetTransform(), *body->GetGameObject()->GetTransform(),
                                  position, rotation))
            m_Shape->SetLocalPose(position, rotation);
        // A collider on the body's own object keeps the same relative pose when that object moves,
        // so mass needs updating there only after a change of scale or of the collider itself. On
        // a child object the shape may have shifted relative to the body, so it is updated each
        // time.
        if (addsMass && (body->GetGameObject() != GetGameObject() || (flags & kScaleChanged) != 0 ||
                         (flags & kColliderChangedItself) != 0))
            UpdateBodyMass();
    }
    else
        FetchPoseFromTransform();
    if ((flags & kScaleChanged) != 0)
        ScaleChanged();
}

// Extents are half sizes: corners (1, 0, 0) and (3, 4, 6) give centre (2, 2, 3) and extents (1, 2,
// 3). Without a shape the box is a point at the Transform's position, or at the origin if there is
// no game object.
void Collider::GetBounds(Vector3f& centre, Vector3f& extents)
{
    if (m_Shape == nullptr)
    {
        centre = GetGameObject() != nullptr ? GetGameObject()->GetTransform()->GetPosition() : Vector3f(0, 0, 0);
        extents = Vector3f(0.0f, 0.0f, 0.0f);
        return;
    }
    Vector3f minimum;
    Vector3f maximum;
    m_Shape->GetWorldBounds(minimum, maximum);
    centre = 0.5f * (minimum + maximum);
    extents = 0.5f * (maximum - minimum);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Collider)
