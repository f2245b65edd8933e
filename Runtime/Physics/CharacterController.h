#pragma once

#include "Runtime/Physics/Collider.h"

class KitController;
class KitControllerManager;
struct AnimatorMoveRecord;

// A capsule that scripts move with Move instead of the simulation: upright
// along world y, m_Height end to end (caps included) with m_Radius, around
// m_Center in the Transform's local space. Each move slides the kit's
// controller through the scene and puts the Transform where it ended; what
// it met becomes "OnControllerColliderHit" messages. The kit controller's
// capsule shape is the collider's shape, so contacts, triggers and ray casts
// see the controller as an ordinary collider. It is never a trigger.
class CharacterController : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(CharacterController, Collider, 143, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Bits of the collision flags a move returns.
    static constexpr int kCollidedSides = 1;
    static constexpr int kCollidedAbove = 2;
    static constexpr int kCollidedBelow = 4;

    CharacterController(MemoryLabel label, ObjectCreationMode mode);
    ~CharacterController() override;

    // Registers the root-motion handler ("OnAnimatorMoveBuiltin").
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void ResetToCreationDefaults() override;
    void SetIsTrigger(bool trigger) override;
    void GetBounds(Vector3f& centre, Vector3f& extents) override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int flags) override;

    // The collision flags of the move (world-space motion); 0 without a kit controller.
    int Move(const Vector3f& motion);
    void HandleAnimatorMove(AnimatorMoveRecord& record);

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& centre) { m_Center = centre; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    void SetMinMoveDistance(float distance) { m_MinMoveDistance = distance; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    float GetStepOffset() const { return m_StepOffset; }
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    int GetLastCollisionFlags() const { return m_LastCollisionFlags; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    KitController* GetKitController() const { return m_Controller; }
    // The kit radius and cylinder length for the Transform's lossy scale.
    void GetScaledCapsule(float& radius, float& height);

private:
    void ApplyScaledCapsule();

    KitController* m_Controller = nullptr;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    int m_LastCollisionFlags = 0;
};

// What an "OnControllerColliderHit" message carries to engine components
// (scripts get a managed ControllerColliderHit made from it).
struct ControllerHitRecord
{
    Collider* collider = nullptr;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f moveDirection = Vector3f(0.0f, 0.0f, 0.0f);
    float moveLength = 0.0f;
};

// The controller manager of the whole program, from the physics manager's
// class set-up to its tear-down; its memory is the C runtime's heap.
void CreateCharacterControllerManager();
void ReleaseCharacterControllerManager();
KitControllerManager* GetCharacterControllerManager();

template <class TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    // The collider base's material, trigger and enabled fields are not stored.
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Height, "m_Height", kColliderValueMetaFlags);
    transfer.Transfer(m_Radius, "m_Radius", kColliderValueMetaFlags);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kColliderValueMetaFlags);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kColliderValueMetaFlags);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kColliderValueMetaFlags);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}
