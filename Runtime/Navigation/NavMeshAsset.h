#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

class dtHeightQuery;
class dtNavMesh;
class dtNavMeshQuery;

// A terrain whose heightmap gives the ground height under the mesh.
struct HeightmapData
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position", kTransferAsInlineVector);
        transfer.Transfer(terrainData, "terrainData");
    }
};

// The baked navigation mesh of a scene: the tile set bytes as baked and the
// terrains under it. Loading builds the runtime mesh and a query on it from
// the bytes; the scene's NavMeshSettings hands them to the navigation manager.
class NavMesh : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(NavMesh, NamedObject, 194, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Search nodes of the mesh's own query.
    static constexpr int kQueryNodeCount = 2048;

    NavMesh(MemoryLabel label, ObjectCreationMode mode);
    ~NavMesh() override;

    void AwakeAfterLoad(int awakeMode) override;

    // Rebuilds the runtime objects from the stored bytes; a failure is only
    // logged. A manager bound to the old mesh is bound to the new one.
    void Create();
    // Releases the runtime objects, unloading the manager's crowd first when it uses this mesh.
    void Cleanup();

    void SetMeshData(const UInt8* data, size_t size);
    const dynamic_array<UInt8>& GetMeshData() const { return m_MeshData; }
    dynamic_array<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }

    dtNavMesh* GetRuntimeMesh() const { return m_RuntimeMesh; }
    dtNavMeshQuery* GetMeshQuery() const { return m_MeshQuery; }
    dtHeightQuery* GetHeightQuery() const { return m_HeightQuery; }
    const Vector3f& GetAgentExtents() const { return m_AgentExtents; }

    static void ClassRegistrationStub();

private:
    void Build();

    Vector3f m_AgentExtents = Vector3f(0.0f, 0.0f, 0.0f);
    dynamic_array<UInt8> m_MeshData; // label DynamicArray
    dynamic_array<HeightmapData> m_Heightmaps; // label DynamicArray
    dtNavMesh* m_RuntimeMesh = nullptr;
    dtNavMeshQuery* m_MeshQuery = nullptr;
    dtHeightQuery* m_HeightQuery = nullptr;
};

template <class TransferFunction> void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_MeshData, "m_MeshData");
        transfer.Align();
    }
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}
