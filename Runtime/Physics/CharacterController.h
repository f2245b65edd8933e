#pragma once

#include "Runtime/Physics/Collider.h"

// A capsule that scripts move with Move instead of the simulation: upright
// along world y, m_Height end to end (caps included) with m_Radius, around
// m_Center in the Transform's local space. It is never a trigger.
//
// The kit has no capsule mover yet, so a controller never gets a kit
// controller (nor, therefore, a shape): it keeps and stores its settings,
// and Move answers 0, as it does whenever the kit refuses a controller.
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

    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void ResetToCreationDefaults() override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override {}
    // A controller follows its Transform through its kit controller only.
    void TransformChanged(int flags) override { (void)flags; }
    void SetIsTrigger(bool trigger) override;

    // The collision flags of the move (world-space motion); 0 without a kit controller.
    int Move(const Vector3f& motion);

    void SetRadius(float radius) { m_Radius = radius; }
    void SetHeight(float height) { m_Height = height; }
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    const Vector3f& GetCenter() const { return m_Center; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    float GetStepOffset() const { return m_StepOffset; }
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    int GetLastCollisionFlags() const { return m_LastCollisionFlags; }

private:
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    int m_LastCollisionFlags = 0;
};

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
