/*
 * Turns the stored tile bytes into a runtime mesh, a query on it and, when there is height data, a
 * height query. Loading and explicit rebuilds both go through Create, which wraps Build with the
 * manager's binding. Build starts with Cleanup, so it can run repeatedly, and a failed build
 * leaves all three pointers null.
 */
#include "Runtime/Navigation/NavMeshAsset.h"

#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>
#include <new>

NavMesh::NavMesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

NavMesh::~NavMesh()
{
    Cleanup();
}

void NavMesh::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    Create();
}

// Replaces only the stored bytes; the runtime objects are not rebuilt until Create runs. With size
// 0 the data pointer is not read, and the next Create ends without a runtime mesh.
void NavMesh::SetMeshData(const UInt8* data, size_t size)
{
    m_MeshData.resize_uninitialized(size);
    if (size != 0)
        std::memcpy(m_MeshData.data(), data, size);
}

void NavMesh::Create()
{
    // The asset may wake after the scene's settings handed its mesh to the
    // manager; the rebuilt mesh is handed over again, or the scene would be
    // left without navigation.
    NavMeshManager* manager = GetNavMeshManager();
    // Must be read before Build, whose Cleanup unloads the manager and clears m_RuntimeMesh. If
    // the rebuild fails, the manager stays unloaded.
    const bool bound = manager != nullptr && m_RuntimeMesh != nullptr && manager->GetRuntimeMesh() == m_RuntimeMesh;
    Build();
    if (bound && m_RuntimeMesh != nullptr)
        manager->LoadNavMesh(m_RuntimeMesh, m_HeightQuery);
}

void NavMesh::Build()
{
    Cleanup();
    if (m_MeshData.empty())
        return;

    m_RuntimeMesh = dtNavMesh::create();
    if (m_RuntimeMesh == nullptr || dtFailed(m_RuntimeMesh->loadTileSet(m_MeshData.data(), m_MeshData.size())))
    {
        ErrorString("Creating NavMesh failed");
        Cleanup();
        return;
    }
    // A set without tiles ends like empty bytes: no runtime objects and nothing logged.
    if (m_RuntimeMesh->tileCount() == 0)
    {
        Cleanup();
        return;
    }
    m_MeshQuery = createQuery(m_RuntimeMesh, kQueryNodeCount);
    if (m_MeshQuery == nullptr)
    {
        ErrorString("Creating NavMesh failed");
        Cleanup();
        return;
    }
    const dtMeshTile* tile = m_RuntimeMesh->tileAtIndex(0);
    if (tile == nullptr || tile->header == nullptr)
    {
        m_AgentExtents = Vector3f(1.0f, 1.0f, 1.0f);
        return;
    }
    const dtMeshTileHeader& header = *tile->header;
    m_AgentExtents = Vector3f(header.agentRadius, header.agentHeight, header.agentRadius);
    const bool heightMeshTile = (header.tileFlags & 1u) != 0;
    // Either source is enough: bit 0 in the first tile's flags, or at least one heightmap.
    if (!heightMeshTile && m_Heightmaps.empty())
    {
        m_MeshQuery->setHeightQuery(nullptr);
        return;
    }
    void* memory = MemAllocEx(sizeof(HeightMeshQuery), 16, kMemNavigation, 0);
    auto* heightQuery = new (memory) HeightMeshQuery();
    // The limit is the agent's climb plus 5 percent, so a climb of 0.4 gives 0.42.
    heightQuery->Setup(&m_Heightmaps, 1.05f * header.agentClimb);
    m_HeightQuery = heightQuery;
    m_MeshQuery->setHeightQuery(m_HeightQuery);
}

void NavMesh::Cleanup()
{
    // Comes first, while the mesh still exists and its pointer can be compared: the crowd bound to
    // it has to go before the mesh does.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->ForgetNavMesh(m_RuntimeMesh);
    // The query was created on the mesh and holds the height query, so it is destroyed before
    // both.
    if (m_MeshQuery != nullptr)
    {
        destroyQuery(m_MeshQuery);
        m_MeshQuery = nullptr;
    }
    if (m_RuntimeMesh != nullptr)
    {
        dtNavMesh::destroy(m_RuntimeMesh);
        m_RuntimeMesh = nullptr;
    }
    if (m_HeightQuery != nullptr)
    {
        m_HeightQuery->~dtHeightQuery();
        MemFree(m_HeightQuery, kMemNavigation);
        m_HeightQuery = nullptr;
    }
}

void NavMesh::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &NavMesh::RegisterClass, nullptr, nullptr, nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(NavMesh)
