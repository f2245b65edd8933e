#pragma once

#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>

class Mesh;

// The older emitter that starts particles on the vertices of a mesh, in turn
// or at random, or anywhere on the triangles of its first sub-mesh, moving
// along the vertex normals. The mesh filter on its object hands it its mesh.
class MeshParticleEmitter : public ParticleEmitter
{
    NEXIL_DECLARE_OBJECT_CLASS(MeshParticleEmitter, ParticleEmitter, 87, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~MeshParticleEmitter() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void Reset() override;
    void SetupParticles(LegacyParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                        std::size_t first) override;

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    int GetVertexCounter() const { return m_VertexCounter; }

    static Rand& GetMeshRand();
    // What the mesh filters call to read and set the mesh of the emitter on
    // their object.
    static MeshFilterEmitterHooks GetMeshFilterHooks();

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;

private:
    struct Frame;
    void SetupAtVertex(Particle& particle, const Frame& frame, const Vector3f& position, const Vector3f* normal);

    std::int32_t m_VertexCounter = 0;
    PPtr<Mesh> m_Mesh;
};

template <class TransferFunction> void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
        transfer.Transfer(m_Systematic, "m_Systematic");
        transfer.Align();
        transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
        transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    }
    transfer.Transfer(m_Mesh, "m_Mesh");
}
