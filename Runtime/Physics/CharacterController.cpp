#include "Runtime/Physics/CharacterController.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

namespace
{
constexpr float kDefaultRadius = 0.3f;
constexpr float kDefaultHeight = 2.0f;
constexpr float kCreationRadius = 0.5f;
} // namespace

CharacterController::CharacterController(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

CharacterController::~CharacterController() = default;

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
        SetRadius(std::max(centre.x + extents.x, centre.z + extents.z));
        SetHeight(2.0f * (centre.y + extents.y));
        return;
    }
    SetRadius(kCreationRadius);
    SetHeight(kDefaultHeight);
}

void CharacterController::Create(Rigidbody* ignoreRigidbody)
{
    (void)ignoreRigidbody;
    // No capsule mover in the kit: the controller stays without a kit
    // controller and without a shape.
    Cleanup();
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        LogString("A Character Controller cannot be a trigger.", 0, "", 0, kLogModeError, GetInstanceID());
    m_IsTrigger = false;
}

int CharacterController::Move(const Vector3f& motion)
{
    (void)motion;
    // Without a kit controller nothing moves and nothing changes.
    return 0;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(CharacterController)
