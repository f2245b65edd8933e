#pragma once

#include "Runtime/Physics/Kit/KitJoints.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <limits>

// The base of the 3D joints: ties the Rigidbody of its own game object to
// m_ConnectedBody, or to the fixed world when that is empty, through one kit
// joint. It holds what every kind shares: the anchors and axis, the break
// limits, the collision between the two bodies, the frames of both ends, the
// common descriptor fields, and the reuse or replacement of the kit joint.
// Angles are stored in degrees. Main thread only.
class Joint : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Joint, Component, 57, true)

public:
    // Which part of the frames UpdateJointFrame recomputes.
    static constexpr int kFrameAxes = 1;
    static constexpr int kFrameAnchors = 2;

    Joint(MemoryLabel label, ObjectCreationMode mode);
    ~Joint() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int operation) override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    virtual void SetEnableCollision(bool enable) = 0;
    // The anchor and the axis and normal of the joint's frame in world space.
    virtual void CalculateWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    // Makes the kit joint, or updates the live one.
    virtual void Create() = 0;
    // Recomputes the live kit joint's frames (kFrameAxes, kFrameAnchors).
    virtual void UpdateJointFrame(int flags) = 0;

    // Releases the kit joint.
    void Cleanup();
    // The connected anchor in world space; with autoConfigure it becomes the
    // own anchor's point first (in the connected Transform's space).
    Vector3f CalculateConnectedAnchor(bool autoConfigure);
    void CalculateLocalFrames(KitJointDesc& desc, int flags);
    // The break limits, the collision flag, this joint and the two actors
    // (the own one in slot ownIndex); a changed actor releases the kit joint.
    // False without an own body.
    bool SetupJointDescriptor(KitJointDesc& desc, int ownIndex);

    // The kit joint broke and the kit releases it: the handle is forgotten.
    void ForgetKitJoint() { m_KitJoint = nullptr; }
    KitJoint* GetKitJoint() const { return m_KitJoint; }

    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(PPtr<Rigidbody> body) { m_ConnectedBody = body; }
    const Vector3f& GetAxis() const { return m_Axis; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }

    // Degrees to the kit's radians.
    static float Radians(float degrees);

protected:
    // The creation pattern every kind follows: the kind's descriptor on the
    // kit's defaults, read back from a live simulating joint, its own fields
    // (fill), the common fields, then the live joint loaded or a new one made.
    template <class Desc, class Fill> void CreateOfKind(int ownIndex, Fill&& fill);
    // The live joint read back, changed, and loaded again; nothing without one.
    template <class Desc, class Change> void ReloadOfKind(Change&& change);
    template <class Desc> void UpdateJointFrameOfKind(int flags);
    template <class Desc> void SetEnableCollisionOfKind(bool enable);
    Rigidbody* GetOwnBody() const;
    // Loads the descriptor into the live joint, or makes a new one.
    void LoadOrCreate(const KitJointDesc& desc);

    // The stored forms of the common head and tail; the head without its axis
    // (a spring joint) or with the connected body alone (a fixed joint).
    enum class HeadForm
    {
        kFull,
        kWithoutAxis,
        kBodyOnly,
    };
    template <class TransferFunction> void TransferHead(TransferFunction& transfer, HeadForm form);
    template <class TransferFunction> void TransferTail(TransferFunction& transfer);

    KitJoint* m_KitJoint = nullptr;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_ConnectedAnchor = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
    bool m_FramesSet = false;
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;
};

constexpr int kJointHeadMetaFlags = 0x800;

template <class Desc, class Fill> void Joint::CreateOfKind(int ownIndex, Fill&& fill)
{
    Desc desc;
    if (m_KitJoint != nullptr && m_KitJoint->GetState() == kKitJointSimulating)
        m_KitJoint->SaveToDesc(desc);
    fill(desc);
    if (!SetupJointDescriptor(desc, ownIndex))
        return;
    LoadOrCreate(desc);
}

template <class Desc, class Change> void Joint::ReloadOfKind(Change&& change)
{
    if (m_KitJoint == nullptr)
        return;
    Desc desc;
    m_KitJoint->SaveToDesc(desc);
    change(desc);
    m_KitJoint->LoadFromDesc(desc);
}

template <class Desc> void Joint::UpdateJointFrameOfKind(int flags)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ReloadOfKind<Desc>([&](Desc& desc) { CalculateLocalFrames(desc, flags); });
}

template <class Desc> void Joint::SetEnableCollisionOfKind(bool enable)
{
    ReloadOfKind<Desc>([&](Desc& desc) {
        desc.jointFlags = enable ? desc.jointFlags | kKitJointCollisionEnabled
                                 : desc.jointFlags & ~kKitJointCollisionEnabled;
    });
    m_EnableCollision = enable;
}

template <class TransferFunction> void Joint::TransferHead(TransferFunction& transfer, HeadForm form)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kJointHeadMetaFlags);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        if (form == HeadForm::kBodyOnly)
            return;
        transfer.Transfer(m_Anchor, "m_Anchor", kJointHeadMetaFlags);
        if (form == HeadForm::kFull)
            transfer.Transfer(m_Axis, "m_Axis", kJointHeadMetaFlags);
        transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", kJointHeadMetaFlags);
        transfer.Align();
        transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", kJointHeadMetaFlags);
    }
}

template <class TransferFunction> void Joint::TransferTail(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}
