#pragma once

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/JointRecords.h"

// A tyre's force against its slip: rising to the extremum, falling to the
// asymptote, scaled by the stiffness.
struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    bool operator==(const WheelFrictionCurve& other) const = default;

    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(extremumSlip, "extremumSlip", kJointValueMetaFlags);
        transfer.Transfer(extremumValue, "extremumValue", kJointValueMetaFlags);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", kJointValueMetaFlags);
        transfer.Transfer(asymptoteValue, "asymptoteValue", kJointValueMetaFlags);
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", kJointValueMetaFlags);
    }
};

// A vehicle wheel: a kit wheel shape with a ray suspension and two tyre
// curves, hung on the actor of a Rigidbody (never on a static actor, never a
// trigger, always the kit's frictionless material). Its radius and
// suspension travel scale with the Transform's y alone. Every change wakes
// the body.
class WheelCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(WheelCollider, Collider, 146, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    WheelCollider(MemoryLabel label, ObjectCreationMode mode);
    ~WheelCollider() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void ResetToCreationDefaults() override;
    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform, Vector3f& position,
                               Quaternionf& rotation) override;
    void TransformChanged(int flags) override;
    void FetchPoseFromTransform() override;

    void SetCenter(const Vector3f& centre);
    void SetRadius(float radius);
    void SetSuspensionDistance(float distance);
    void SetSuspensionSpring(const JointSpring& spring);
    void SetForwardFriction(const WheelFrictionCurve& curve);
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    // Never below 0.00001.
    void SetMass(float mass);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetRadius() const { return m_Radius; }
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    float GetMass() const { return m_Mass; }
    // The kit radius and suspension travel for the Transform's lossy scale.
    float GetScaledRadius();
    float GetScaledSuspensionDistance();

private:
    void WakeBody();

    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 0.0f;
    float m_SuspensionDistance = 0.0f;
    float m_Mass = 0.0f;
};

constexpr int kWheelCenterMetaFlags = 0;

template <class TransferFunction> void WheelCollider::Transfer(TransferFunction& transfer)
{
    // Not the collider base's layout: no material and no trigger flag.
    Component::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Center, "m_Center", kWheelCenterMetaFlags);
    transfer.Transfer(m_Radius, "m_Radius", kColliderValueMetaFlags);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", kColliderValueMetaFlags);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", kColliderValueMetaFlags);
    transfer.Transfer(m_Mass, "m_Mass", kColliderValueMetaFlags);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled", kColliderEnabledMetaFlags);
    transfer.Align();
}
