#pragma once

#include "Runtime/Physics/Cloth.h"
#include "Runtime/objects/PPtr.h"

#include <vector>

class Collider;

// A collider the cloth is pinned to where it lies inside it at creation:
// pulling on the collider's body too when two-way, letting go when pulled
// too far when tearable.
struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    // No padding: ten bytes an element in the stored form.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Collider, "m_Collider");
        transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
        transfer.Transfer(m_Tearable, "m_Tearable");
    }
};

// A free cloth simulated in world space in the main scene from its mesh: it
// collides with the scene, may be pinned to colliders, hold pressure and
// tear. Its game object's cloth renderer draws it.
class InteractiveCloth : public Cloth
{
    NEXIL_DECLARE_OBJECT_CLASS(InteractiveCloth, Cloth, 160, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    InteractiveCloth(MemoryLabel label, ObjectCreationMode mode);
    ~InteractiveCloth() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void FixedUpdate() override;
    void ProcessSimulationResults() override;
    void Pause() override;
    void Resume() override;
    void Create() override;

    // Stored only: the cloth is made from it when it awakes.
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetMeshInUse() const { return m_MeshInUse; }
    bool IsTorn() const { return m_Torn; }

    void SetFriction(float value);
    // A density the kit cloth does not have makes the cloth again.
    void SetDensity(float value);
    void SetPressure(float value);
    void SetCollisionResponse(float value);
    // Turning tearing on or off makes the cloth again.
    void SetTearFactor(float value);
    void SetAttachmentTearFactor(float value);
    void SetAttachmentResponse(float value);
    float GetFriction() const { return m_Friction; }
    float GetDensity() const { return m_Density; }
    float GetPressure() const { return m_Pressure; }
    float GetCollisionResponse() const { return m_CollisionResponse; }
    float GetTearFactor() const { return m_TearFactor; }
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }

private:
    // Once the kit has written more vertices than the cloth knows it tore,
    // and holds no pressure until it is made again.
    void CheckTorn();

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_TearFactor = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    std::vector<ClothAttachment> m_AttachedColliders;
    PPtr<Mesh> m_MeshInUse;
    bool m_Torn = false;
};

template <class TransferFunction> void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // Stored in this order, which is not the order in memory.
        transfer.Transfer(m_Friction, "m_Friction");
        transfer.Transfer(m_Density, "m_Density");
        transfer.Transfer(m_Pressure, "m_Pressure");
        transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
        transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
        transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
        transfer.Transfer(m_TearFactor, "m_TearFactor");
    }
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}
