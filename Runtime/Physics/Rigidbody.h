/*
 * Declares a body component whose settings live in serialized fields and, while an actor exists,
 * in the kit as well. Transfer moves the fields to and from storage, and AwakeAfterLoad carries
 * them to the actor. Drag, gravity, constraints and the modes are answered from the fields, but
 * mass, pose, velocity and sleep state come from the actor. The physics manager reaches the body
 * through its depth list node and its interpolation record, both of which depend on the actor
 * being in the main scene.
 */
#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/AnimatorMoveRecord.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/IntrusiveList.h"

#include <cstdint>

class KitActor;
struct InterpolationRecord;
struct MessageData;

// A simulated body: one dynamic kit actor, in the main scene while the game
// object is active and in the holding scene (keeping its state) while it is
// not. Main thread only. Without a kit its operations do nothing and its
// reads answer zero.
class Rigidbody : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Rigidbody, Component, 54, false)
    // After a load, bodies wake before every other component.
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kFirstComponentQueue;
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The floor CheckConsistency applies to m_Mass: 0, a negative value or NaN becomes 1e-7.
    static constexpr float kMinimumMass = 1e-7f;
    // A woken body may sleep after this many seconds at rest.
    static constexpr float kWakeCounter = 0.39999998f;
    // Bits 1 to 6. SetConstraints keeps only these and raises them on the actor unchanged.
    static constexpr uint32_t kConstraintMask = 0x7E;

    Rigidbody(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;

    // Registers the Transform-change and root-motion handlers.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void HandledMessagesChanged(uint32_t mask) override;
    void Deactivate(int operation) override;

    void SetMass(float mass);
    float GetMass() const;
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetUseGravity(bool use);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetConstraints(int constraints);
    int GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetInterpolation(int interpolation);
    int GetInterpolation() const { return m_Interpolate; }

    // For a kinematic body these two only set a target, while the two AndMove methods also place
    // it there at once. A dynamic body is placed directly by all four.
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void SetPositionAndMove(const Vector3f& position);
    void SetRotationAndMove(const Quaternionf& rotation);

    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Vector3f GetVelocity() const;
    // Velocities have no field of their own, so one set while there is no actor is lost.
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    bool IsSleeping() const;

    void AddForce(const Vector3f& force, int mode);
    void AddLocalForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddLocalTorque(const Vector3f& torque, int mode);

    void CreateActor(bool active);
    void ReleaseActor(bool recreateColliders);
    // Sends the stored mass again, so that the distribution is derived from the shapes the actor
    // has now. Call it after the shapes change.
    void UpdateMassDistribution() { SetMass(m_Mass); }
    void PushTransformPose();

    void HandleTransformChanged(int mask);
    void HandleAnimatorMove(AnimatorMoveRecord& record);

    KitActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }
    bool IsKinematicMoved() const { return m_KinematicMoved != 0; }
    InterpolationRecord* GetInterpolationRecord() const { return m_InterpolationRecord; }
    IntrusiveListNode<Rigidbody>& GetDepthLink() { return m_DepthLink; }
    void ClearKinematicMoved() { m_KinematicMoved = 0; }

private:
    void UpdateInterpolationMembership();
    void WakeActor();
    void RecreateColliderShapes();

    // Linked by AwakeAfterLoad for a body in the main scene. CreateActor does not link it, and
    // ReleaseActor unlinks it.
    IntrusiveListNode<Rigidbody> m_DepthLink{this};
    // Created and freed through its kit scene; null before CreateActor succeeds and after
    // ReleaseActor.
    KitActor* m_Actor = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    // Tells which scene holds m_Actor and means nothing while that is null, since ReleaseActor
    // does not reset it.
    bool m_InMainScene = false;
    // Lets SetMass derive the centre of mass and inertia from the shapes.
    bool m_DeriveMass = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;
    // The mode last brought to the collider shapes. It is not serialized, so after a load it can
    // differ from m_CollisionDetection until AwakeAfterLoad applies the loaded mode.
    int m_AppliedCollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    // 1 while the latest kinematic target came from the Transform; explicit moves and
    // SetIsKinematic put it back to 0.
    int m_KinematicMoved = 0;
    // Owned by the body; null while it is not interpolated.
    InterpolationRecord* m_InterpolationRecord = nullptr;
};

constexpr int kRigidbodyValueMetaFlags = 0x800;
constexpr int kRigidbodyConstraintsMetaFlags = 0x400001;

template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // A remapping pass looks only for object references, and the fields below are plain values.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Mass, "m_Mass", kRigidbodyValueMetaFlags);
    transfer.Transfer(m_Drag, "m_Drag", kRigidbodyValueMetaFlags);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kRigidbodyValueMetaFlags);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kRigidbodyValueMetaFlags);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // The two bools and the one-byte m_Interpolate can leave the stream between four-byte
    // boundaries; this realigns it for the integer that follows.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", kRigidbodyConstraintsMetaFlags);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}
