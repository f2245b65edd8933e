#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/serialize/SerializationTypes.h"

struct AnimatorMoveRecord;
class b2Body;
class GameObject;

// Gives its game object one Box2D body in the 2D world, dynamic or
// kinematic, made while the game object is active. The colliders of the game
// object and of the descendants without a nearer body put their fixtures on
// it. The component decides the body's mass whatever its fixtures (they only
// place the centre of mass and shape the inertia), follows its Transform
// when a script moves it, and is written back by the manager after each
// step. Main thread only.
class Rigidbody2D : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Rigidbody2D, Component, 50, false)
    // After a load, bodies wake before every other component.
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kFirstComponentQueue;
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kMinMass = 0.0001f;
    static constexpr float kMaxValue = 1000000.0f;

    Rigidbody2D(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    // Registers the Transform-change and root-motion handlers.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Destroys the body (DestroyBody).
    void Deactivate(int operation) override;

    // Makes the body when there is none.
    void CreateBody();
    // Moves the colliders' fixtures to the next body up (or the ground body)
    // while the game object stays active, releases the joints, destroys the body.
    void DestroyBody();

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetLinearDrag(float drag);
    float GetLinearDrag() const { return m_LinearDrag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetGravityScale(float scale);
    float GetGravityScale() const { return m_GravityScale; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetFixedAngle(bool fixed);
    bool GetFixedAngle() const { return m_FixedAngle; }
    // 0 none, 1 interpolate, 2 extrapolate.
    void SetInterpolation(int interpolation);
    int GetInterpolation() const { return m_Interpolate; }
    // 0 never sleeps, 1 starts awake, 2 starts asleep.
    void SetSleepingMode(int mode);
    int GetSleepingMode() const { return m_SleepingMode; }
    // 0 discrete, 1 continuous (a Box2D bullet).
    void SetCollisionDetection(int mode);
    int GetCollisionDetection() const { return m_CollisionDetection; }

    b2Body* GetBody() const { return m_Body; }
    bool IsBodyActive() const;
    bool IsSleeping() const;
    Vector2f GetVelocity() const;
    // Degrees per second; while a rotation move is pending, the spin it saved.
    float GetAngularVelocity() const;
    // The Transform's world position with x and y from the body.
    Vector3f GetBodyPosition() const;
    // The body's angle about z; the Transform's rotation without a body.
    Quaternionf GetBodyRotation() const;
    void RecordPreviousPose();

    // Mode 0 adds a force for the step, mode 1 an impulse at the centre of
    // mass; only on an awake dynamic body, which it does not wake.
    void AddForce(const Vector2f& force, int mode);
    // Turns the body to the angle (radians) within the next fixed step.
    void MoveRotation(float angle);
    // Ends a pending MoveRotation: the saved spin and the angular drag come back.
    void FinishRotationMove();
    // At the origin, angle 0, still (unless static), its joints made again.
    void ResetBody();
    // Every enabled 2D collider of the game object and its active
    // descendants makes its fixtures again.
    void RecreateColliders();
    // Sets the body's mass data from m_Mass and the fixtures (none for a
    // kinematic body): after every change of fixtures, type or fixed rotation.
    void UpdateMassData();

    void TransformChanged(int mask);
    void AnimatorMove(AnimatorMoveRecord& record);

    // The body of the game object or of its nearest ancestor, passing over
    // `ignore` and bodies of inactive game objects; null for none.
    static Rigidbody2D* FindRigidbody2D(GameObject* gameObject, const Rigidbody2D* ignore);

    // The manager's links and the interpolation record.
    IntrusiveListNode<Rigidbody2D>& GetDepthLink() { return m_DepthLink; }
    IntrusiveListNode<Rigidbody2D>& GetInterpolationLink() { return m_InterpolationLink; }
    const IntrusiveListNode<Rigidbody2D>& GetDepthLink() const { return m_DepthLink; }
    const Vector3f& GetPreviousPosition() const { return m_PreviousPosition; }
    const Quaternionf& GetPreviousRotation() const { return m_PreviousRotation; }
    bool IsPreviousPoseValid() const { return m_PreviousPoseValid; }
    void SetPreviousPoseValid(bool valid) { m_PreviousPoseValid = valid; }
    bool IsRotationMovePending() const { return m_RotationMovePending; }
    // The manager writes the Transform: a change while this is set is its own.
    void SetWriting(bool writing) { m_Writing = writing; }
    void SetLastWrittenPosition(const Vector3f& position) { m_LastWrittenPosition = position; }

private:
    // DestroyBody, the colliders' fixtures moved to the next body up when
    // asked and the game object is active, else only destroyed.
    void ReleaseBody(bool moveColliders);
    // The joints on the body, once each.
    void ForEachJoint(void (*action)(Component& joint));
    void PushSettingsToBody();

    b2Body* m_Body = nullptr;
    IntrusiveListNode<Rigidbody2D> m_InterpolationLink{this};
    Vector3f m_PreviousPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf m_PreviousRotation = Quaternionf::identity();
    Vector3f m_LastWrittenPosition = Vector3f(0.0f, 0.0f, 0.0f);
    float m_SavedAngularVelocity = 0.0f;
    bool m_Writing = false;
    bool m_PreviousPoseValid = false;
    bool m_RotationMovePending = false;
    IntrusiveListNode<Rigidbody2D> m_DepthLink{this};

    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    UInt8 m_Interpolate = 0;
    UInt8 m_SleepingMode = 1;
    UInt8 m_CollisionDetection = 0;
};

template <class TransferFunction> void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Mass, "m_Mass");
        transfer.Transfer(m_LinearDrag, "m_LinearDrag");
        transfer.Transfer(m_AngularDrag, "m_AngularDrag");
        transfer.Transfer(m_GravityScale, "m_GravityScale");
        transfer.Transfer(m_FixedAngle, "m_FixedAngle");
        transfer.Transfer(m_IsKinematic, "m_IsKinematic");
        transfer.Transfer(m_Interpolate, "m_Interpolate");
        transfer.Transfer(m_SleepingMode, "m_SleepingMode");
        transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
        transfer.Align();
    }
}
