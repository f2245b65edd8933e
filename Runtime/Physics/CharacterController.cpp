/*
 * Moves a character as an upright kit capsule that slides along the scene, and writes the result
 * back to the Transform. One controller manager, created and released by the free functions here,
 * serves every controller, and all share one hit report. Create makes the kit controller from the
 * stored values; Move runs it, sends the recorded hits as messages, then updates the velocity and
 * the Transform. Changes to the Transform from elsewhere come back through TransformChanged.
 * Animator root motion enters through HandleAnimatorMove, which adds gravity and calls Move.
 */
#include "Runtime/Physics/CharacterController.h"

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Physics/CollisionScripting.h"
#include "Runtime/Physics/Kit/KitControllers.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr float kDefaultRadius = 0.3f;
constexpr float kDefaultHeight = 2.0f;
// Fallback radius of ResetToCreationDefaults when no mesh box is found; Reset uses kDefaultRadius
// instead.
constexpr float kCreationRadius = 0.5f;
// Floor for the scaled radius and for the distance between the end spheres' centres.
constexpr float kMinimumCapsuleDimension = 1e-5f;
constexpr float kDegreesToRadians = 2.0f * 3.1415927f / 360.0f;
// The kit's filtered interaction with other controllers.
constexpr int kFilteredInteraction = 2;
constexpr float kNoSmoothing = 1.0f;

// The controller manager's heap is the C runtime's, not the engine's.
class ControllerManagerAllocator final : public KitUserAllocator
{
public:
    // All three ways to allocate end in malloc, so Free and Reallocate can take a block without
    // knowing which one made it.
    void* Allocate(size_t size) override { return std::malloc(size); }
    void* AllocateDebug(size_t size, const char*, int) override { return std::malloc(size); }
    void* AllocateTyped(size_t size, int, const char*, int) override { return std::malloc(size); }
    void* Reallocate(void* memory, size_t size) override { return std::realloc(memory, size); }
    void Free(void* memory) override { std::free(memory); }
    void CheckIntegrity() override {}
};

// One hit report for every controller; each move takes its records out
// before it sends a message, so a move made from a handler starts afresh.
class ControllerHitReport final : public KitControllerHitReport
{
public:
    // Called back while the kit controller moves. It only records, and records nothing unless the
    // game object handles the message, so Move has nothing to send in that case. The user data is
    // the pointer that Create stored in the description.
    int OnShapeHit(const KitControllerShapeHit& hit) override
    {
        auto* controller = static_cast<CharacterController*>(hit.controller->GetUserData());
        GameObject* gameObject = controller != nullptr ? controller->GetGameObject() : nullptr;
        if (gameObject == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
            return 0;
        ControllerHitRecord record;
        record.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->GetUserData()) : nullptr;
        record.point = hit.worldPosition;
        record.normal = hit.worldNormal;
        record.moveDirection = hit.dir;
        record.moveLength = hit.length;
        hits.push_back(record);
        return 0;
    }
    // Contacts between two controllers leave no record and so send no message.
    int OnControllerHit(KitController&, KitController&) override { return 0; }

    // Filled during a kit move and emptied by the swap in Move, so between moves it holds nothing.
    std::vector<ControllerHitRecord> hits;
};

struct ControllerManagerRecord
{
    KitControllerManager* manager = nullptr;
    ControllerManagerAllocator* allocator = nullptr;
};
ControllerManagerRecord s_Controllers;
ControllerHitReport s_HitReport;

void OnAnimatorMove(Object* receiver, int, MessageData& data)
{
    // The message carries the record's address as an integer. The handler works on the sender's
    // own record, which is how the handled mark gets back.
    static_cast<CharacterController*>(receiver)->HandleAnimatorMove(*reinterpret_cast<AnimatorMoveRecord*>(data.data));
}

KitExtendedVec3 Extended(const Vector3f& v)
{
    return KitExtendedVec3{double(v.x), double(v.y), double(v.z)};
}

// Kit positions are doubles. Widening a float is exact, narrowing rounds to the nearest float:
// 16777217 comes back as 16777216.
Vector3f Narrow(const KitExtendedVec3& v)
{
    return Vector3f(float(v.x), float(v.y), float(v.z));
}

// The controller does not hear of the Transform change its own move makes.
void SetTransformMessagesOfControllers(bool enabled)
{
    MessageHandler* handler = GetMessageHandlerPointer();
    // The support bit belongs to the class, not to one object, so between the off and on calls no
    // controller hears of a Transform change. The class count test keeps the index within the
    // handler's table.
    if (handler != nullptr && CharacterController::kClassID < handler->GetClassCount())
        handler->GetSupportBit(CharacterController::kClassID, kOnTransformChanged.messageID).Assign(enabled ? 1 : 0);
}
} // namespace

void CreateCharacterControllerManager()
{
    // A second call keeps the existing manager, and with it the controllers already made from it.
    if (s_Controllers.manager != nullptr)
        return;
    s_Controllers.allocator = new ControllerManagerAllocator();
    s_Controllers.manager = KitControllerManager::Create(*s_Controllers.allocator);
}

void ReleaseCharacterControllerManager()
{
    // The manager goes first, because it was created on this allocator and may still free memory
    // through it. Afterwards the null manager tells Cleanup to drop its pointers without releasing
    // anything.
    if (s_Controllers.manager != nullptr)
        s_Controllers.manager->Release();
    s_Controllers.manager = nullptr;
    delete s_Controllers.allocator;
    s_Controllers.allocator = nullptr;
    s_HitReport.hits.clear();
}

KitControllerManager* GetCharacterControllerManager()
{
    return s_Controllers.manager;
}

CharacterController::CharacterController(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

CharacterController::~CharacterController()
{
    // The kit controller holds this object as user data, so it must not outlive it.
    Cleanup();
}

void CharacterController::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &OnAnimatorMove,
                                            MessageIdentifier::kRootMotionParameter);
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = kDefaultHeight;
    m_Radius = kDefaultRadius;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

// Fitted around the game object's mesh when it has one.
void CharacterController::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), centre, extents))
    {
        // m_Center is not fitted, so the sizes are measured from the local origin to the box's
        // positive sides: centre.y 0.5 with extents.y 1 gives a height of 3. The setters also
        // resize a controller that already exists.
        SetRadius(std::max(centre.x + extents.x, centre.z + extents.z));
        SetHeight(2.0f * (centre.y + extents.y));
        return;
    }
    SetRadius(kCreationRadius);
    SetHeight(kDefaultHeight);
}

void CharacterController::GetScaledCapsule(float& radius, float& height)
{
    GameObject* gameObject = GetGameObject();
    const Vector3f s =
        gameObject != nullptr ? gameObject->GetTransform()->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
    // The sideways scale is the larger of x and z, and the height result is the distance between
    // the end spheres' centres. Radius 0.3 and height 2 at scale 1 give 0.3 and 1.4. At x scale 2,
    // radius 0.5 and height 2 leave nothing between the spheres, and the floor applies.
    const float sideScale = std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(kMinimumCapsuleDimension, m_Radius * sideScale);
    height = std::max(kMinimumCapsuleDimension,
                      std::max(kMinimumCapsuleDimension, std::fabs(m_Height * s.y)) - 2.0f * m_Radius * sideScale);
}

void CharacterController::ApplyScaledCapsule()
{
    if (m_Controller == nullptr)
        return;
    float radius;
    float height;
    GetScaledCapsule(radius, height);
    m_Controller->SetRadius(radius);
    m_Controller->SetHeight(height);
}

void CharacterController::Create(Rigidbody*)
{
    KitControllerManager* manager = GetCharacterControllerManager();
    KitScene* scene = PhysicsManager::GetScene();
    GameObject* gameObject = GetGameObject();
    // Nothing has been touched yet at this return, so an earlier controller stays as it was.
    if (manager == nullptr || scene == nullptr || gameObject == nullptr)
        return;
    KitCapsuleControllerDesc desc;
    desc.position = Extended(gameObject->GetTransform()->TransformPoint(m_Center));
    desc.upDirection = kKitControllerUpY;
    // The kit takes the cosine of the limit: 45 degrees become about 0.707. Beyond 90 degrees the
    // cosine is negative and is held at 0.
    desc.slopeLimit = std::max(0.0f, std::cos(m_SlopeLimit * kDegreesToRadians));
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &s_HitReport;
    desc.interactionFlag = kFilteredInteraction;
    desc.userData = this;
    GetScaledCapsule(desc.radius, desc.height);
    desc.climbingMode = kKitControllerClimbEasy;
    // The old controller is released before its successor is made, and m_Shape is cleared with it
    // because it is a shape of that controller's actor. If creation then fails, both pointers are
    // already null.
    if (m_Controller != nullptr)
    {
        manager->ReleaseController(*m_Controller);
        m_Controller = nullptr;
        m_Shape = nullptr;
    }
    m_Controller = manager->CreateController(*scene, desc);
    if (m_Controller == nullptr)
        return;
    m_Shape = m_Controller->GetActor()->GetShape(0);
    m_Shape->SetUserData(this);
    // The layer becomes the shape's collision group; Move builds its group mask from the same
    // layer.
    m_Shape->SetGroup(int(gameObject->GetLayer()));
    // A new controller knows nothing of the stored setting, so it is applied again after each
    // creation.
    m_Controller->SetCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (m_Controller == nullptr)
        return;
    // With the manager already released there is nothing to give back, and only the pointers are
    // cleared.
    if (KitControllerManager* manager = GetCharacterControllerManager())
        manager->ReleaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::AwakeAfterLoad(int awakeMode)
{
    GameObject* gameObject = GetGameObject();
    // Runs on every load, so a controller that already exists is rebuilt from the loaded values.
    // An inactive object gets none here.
    if (gameObject != nullptr && gameObject->IsActive())
        Create(nullptr);
    Super::AwakeAfterLoad(awakeMode);
}

void CharacterController::ScaleChanged()
{
    ApplyScaledCapsule();
}

void CharacterController::TransformChanged(int flags)
{
    if (m_Controller == nullptr)
        return;
    if ((flags & kScaleChanged) != 0)
        ApplyScaledCapsule();
    // The position was set from outside, not by Move, so the capsule jumps there and the fall
    // speed gathered so far is dropped.
    if ((flags & kPositionChanged) != 0)
    {
        m_Controller->SetPosition(Extended(GetGameObject()->GetTransform()->TransformPoint(m_Center)));
        m_VerticalSpeed = 0.0f;
    }
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        LogString("A Character Controller cannot be a trigger.", 0, "", 0, kLogModeError, GetInstanceID());
    // Stored as false whatever was asked for; a request for true is also logged as an error.
    m_IsTrigger = false;
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ApplyScaledCapsule();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ApplyScaledCapsule();
}

void CharacterController::GetBounds(Vector3f& centre, Vector3f& extents)
{
    if (m_Controller == nullptr)
    {
        Collider::GetBounds(centre, extents);
        return;
    }
    float radius;
    float height;
    GetScaledCapsule(radius, height);
    centre = GetGameObject()->GetTransform()->TransformPoint(m_Center);
    // The capsule stands upright whatever the Transform's rotation, so its half height is half the
    // centre distance plus one radius: distance 1 and radius 0.5 give 1.
    extents = Vector3f(radius, 0.5f * m_Controller->GetHeight() + radius, radius);
}

int CharacterController::Move(const Vector3f& motion)
{
    if (m_Controller == nullptr)
        return 0;
    const Vector3f start = Narrow(m_Controller->GetDebugPosition());
    m_Controller->ReportSceneChanged();
    const PhysicsManager* physics = GetPhysicsManagerPtr();
    // Without a physics manager the mask has every bit set, so no group is left out.
    const uint32_t groups =
        physics != nullptr ? physics->GetLayerCollisionMask(int(GetGameObject()->GetLayer())) : 0xFFFFFFFFu;
    // The kit calls OnShapeHit during this call, so the shared hit list is complete when it
    // returns.
    const int flags = int(m_Controller->Move(motion, groups, m_MinMoveDistance, kNoSmoothing));

    const bool wasForbidden = IsImmediateDestroyForbidden();
    // Handlers run script code, and this object is still used after each message. The earlier
    // state is saved and put back, not simply cleared, so that a Move called from a handler does
    // not lift the ban of the outer one.
    SetImmediateDestroyForbidden(true);
    std::vector<ControllerHitRecord> hits;
    // Swapping leaves the shared list empty: a nested Move records into it without changing the
    // vector this loop walks.
    hits.swap(s_HitReport.hits);
    for (ControllerHitRecord& hit : hits)
    {
        MessageData data;
        data.type = MessageIdentifier::kScriptObjectParameter;
        // The address points into the local vector, so it holds only until this Move returns.
        data.data = reinterpret_cast<uintptr_t>(&hit);
        data.scriptObject = ToScriptingObject(ConvertControllerHitToScripting(*this, hit));
        GetGameObject()->SendMessageAny(kOnControllerColliderHit, data);
        // A handler that disabled the controller ends the move where it is.
        if (m_Controller == nullptr)
        {
            // The ban is lifted here too. The collision flags, the velocity and the Transform keep
            // their values from before this move.
            SetImmediateDestroyForbidden(wasForbidden);
            return flags;
        }
    }
    SetImmediateDestroyForbidden(wasForbidden);

    m_LastCollisionFlags = flags;
    // Landing stops a fall, while an upward speed is kept. Without this the speed would go on
    // growing while the character stands on the ground.
    if ((flags & kCollidedBelow) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    const Vector3f end = Narrow(m_Controller->GetFilteredPosition());
    const TimeManager* time = GetTimeManagerPtr();
    const float inverseStep = time != nullptr ? time->GetInvDeltaTime() : 1.0f;
    // Displacement over the frame's time: 0.1 units in 0.02 seconds is a speed of 5. Without a
    // time manager the factor is 1 and the velocity equals the displacement.
    m_Velocity = (end - start) * inverseStep;
    // If the message got through, TransformChanged would set the kit position again and clear
    // m_VerticalSpeed after every move, and gravity could never build up.
    SetTransformMessagesOfControllers(false);
    GetGameObject()->GetTransform()->MovePointTo(end, m_Center);
    SetTransformMessagesOfControllers(true);
    return flags;
}

void CharacterController::HandleAnimatorMove(AnimatorMoveRecord& record)
{
    // Returns before the handled mark is set, so the record shows that the motion was not taken.
    if (!m_Enabled)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const PhysicsManager* physics = GetPhysicsManagerPtr();
    // Gravity is added in full whatever the weight, which only scales its share of this motion.
    // From rest, gravity -9.81 and a step of 0.02 give a speed of -0.1962.
    m_VerticalSpeed += (physics != nullptr ? physics->GetGravity().y : 0.0f) * dt;
    // Negative weights (and NaN) give 0.
    const float w = record.gravityWeight > 0.0f ? std::min(record.gravityWeight, 1.0f) : 0.0f;
    Vector3f motion = record.deltaPosition;
    // Blends the fall with the animation's own rise: weight 1 uses the fall alone, weight 0 the
    // animation alone. With a speed of -0.1962, a step of 0.02 and weight 1, y is about -0.0039.
    motion.y = dt * m_VerticalSpeed * w + record.deltaPosition.y * (1.0f - w);
    Move(motion);
    // The game object is fetched and tested after Move, whose messages may have run script code.
    if (GameObject* gameObject = GetGameObject())
        gameObject->GetTransform()->SetRotationForRigidbody(record.rotation);
    record.handled = true;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(CharacterController)
