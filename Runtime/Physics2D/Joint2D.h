#pragma once

#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

class b2Body;
class b2Joint;
struct b2JointDef;
class Rigidbody2D;

// The bounds every 2D joint keeps its values in.
constexpr float kJoint2DLargestValue = 1000000.0f;
constexpr float kJoint2DDefaultMotorForce = 10000.0f;
constexpr float kJoint2DMinDistance = 0.005f;
constexpr float kJoint2DDefaultDistance = 1.0f;

// A 2D motor: speed in degrees (or, for a slider, the same factor) per
// second, and the force or torque it may use.
struct JointMotor2D
{
    float m_MotorSpeed = 0.0f;
    float m_MaximumMotorForce = kJoint2DDefaultMotorForce;

    static const char* GetTypeString() { return "JointMotor2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
};

// A hinge's limits, in degrees.
struct JointAngleLimit2D
{
    float m_LowerAngle = 0.0f;
    float m_UpperAngle = 359.0f;

    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }
};

// A slider's travel along its axis.
struct JointTranslationLimits2D
{
    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;

    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }
};

// A wheel's spring along its suspension axis (the angle in degrees).
struct JointSuspension2D
{
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f;
    float m_Angle = 90.0f;

    static const char* GetTypeString() { return "JointSuspension2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }
};

// The base of the 2D joints: one Box2D joint between the body of the game
// object's Rigidbody2D and the body of m_ConnectedRigidBody, or the ground
// body when none is named. The joint exists while the component is enabled
// on an active game object and both ends are valid; every change makes it
// anew (ReCreate), nothing is updated in place. Main thread only.
class Joint2D : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Joint2D, Behaviour, 230, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Joint2D(MemoryLabel label, ObjectCreationMode mode);
    ~Joint2D() override;

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the kind's definition and hands it to CreateJoint2D.
    virtual void Create() = 0;
    // Releases the joint, keeping a live joint's reference angle, and makes
    // it again when the game object is active and the component enabled.
    void ReCreate();
    // Releases the Box2D joint; the hinge and the slider keep its reference
    // angle when asked and a joint exists.
    virtual void Cleanup(bool keepReferenceAngle);

    b2Joint* GetJoint() const { return m_Joint; }
    PPtr<Rigidbody2D> GetConnectedBody() const { return m_ConnectedRigidBody; }
    void SetConnectedBody(PPtr<Rigidbody2D> body);
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool collide);

protected:
    // The own body (made first when missing) and the connected body (or the
    // ground); false when no joint can be made (inactive, no own body, or an
    // inactive connected body), warning when the two are one body.
    bool FindBodies(b2Body*& own, b2Body*& connected);
    // Completes the definition with the two bodies and makes the joint.
    void CreateJoint2D(b2JointDef& definition, b2Body& own, b2Body& connected);
    // Whether Create may run: an active game object and, when one is named,
    // an active connected body.
    bool CanCreate() const;
    Rigidbody2D* GetConnectedRigidbody() const { return m_ConnectedRigidBody; }

    b2Joint* m_Joint = nullptr;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;
};

// A joint with an anchor on each body: m_Anchor in the own body's space and
// m_ConnectedAnchor in the connected body's space (a world point without
// one), both before the Transforms' scale.
class AnchoredJoint2D : public Joint2D
{
    NEXIL_DECLARE_OBJECT_CLASS(AnchoredJoint2D, Joint2D, 229, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode);
    ~AnchoredJoint2D() override;

    void CheckConsistency() override;
    void Reset() override;

    void SetAnchor(const Vector2f& anchor);
    const Vector2f& GetAnchor() const { return m_Anchor; }
    void SetConnectedAnchor(const Vector2f& anchor);
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }

protected:
    // The anchors scaled by their Transforms' lossy scale (the connected one
    // by (1, 1) without a connected body).
    void ScaledAnchors(Vector2f& own, Vector2f& connected) const;

    Vector2f m_Anchor = Vector2f(0.0f, 0.0f);
    Vector2f m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
};

// A hinge's or slider's rest angle kept across ReCreate of a live joint.
struct SavedReferenceAngle
{
    bool saved = false;
    float angle = 0.0f;
};

template <class TransferFunction> void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_CollideConnected, "m_CollideConnected");
        transfer.Align();
    }
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

template <class TransferFunction> void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Anchor, "m_Anchor");
        transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
    }
}
