#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/PPtr.h"

class Mesh;

// What the filter asks of a mesh-shaped particle emitter (class 87), filled
// by the particle module; while an entry is null the emitter is left alone.
struct MeshFilterEmitterHooks
{
    PPtr<Mesh> (*getMesh)(Component& emitter) = nullptr;
    void (*setMesh)(Component& emitter, PPtr<Mesh> mesh) = nullptr;
};
// The filters' link to it (ServiceLink.h), made by the player's particle
// module; tests make their own. Main thread only.
using MeshFilterEmitterLink = ServiceLink<MeshFilterEmitterHooks>;

// Names the mesh of a game object and hands it to the object's mesh renderer
// and mesh particle emitter. Main thread only.
class MeshFilter : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(MeshFilter, Component, 33, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:

    MeshFilter(MemoryLabel label, ObjectCreationMode mode);
    ~MeshFilter() override;

    // Registers the "OnDidAddComponent" handler and the read conversions of
    // the older "m_LodMesh" field.
    static void InitializeClass();
    static void CleanupClass() {}
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Stores the reference and passes it on unconditionally.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // The filter's own copy of its mesh, made on first use.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh);
    // Passes the reference on to whichever partner holds a different one.
    void AssignMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};
