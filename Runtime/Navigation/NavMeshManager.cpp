/*
 * Keeps the lists of agents, obstacles and links, and owns the crowd that moves the agents on the
 * loaded mesh. Loading binds the crowd to the mesh and then notifies the registered components;
 * unloading notifies them first and then frees the crowd. Each frame applies carving, then updates
 * links, then steps the crowd and lets the agents follow. Components hold their own list index,
 * which the manager rewrites when it moves an entry.
 */
#include "Runtime/Navigation/NavMeshManager.h"

#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/ObstacleCarving.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"
#include "Runtime/objects/ManagerContext.h"

#include <new>

namespace
{
NavMeshManager* s_Manager = nullptr;

// The module's second operation; the classes come from the used-class list.
void InitializeNavMeshModule() {}

// Returns null when the allocation fails. The object lies in navigation memory, so it must be
// released with DeleteNavigationObject, not with delete.
template <class T> T* NewNavigationObject()
{
    void* memory = MemAllocEx(sizeof(T), 16, kMemNavigation, 0);
    return memory != nullptr ? new (memory) T() : nullptr;
}

template <class T> void DeleteNavigationObject(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    MemFree(object, kMemNavigation);
}

struct AvoidanceRings
{
    uint8_t ringDivisions, ringCount, refineDepth;
};
// Avoidance sets 1 to 4 copy set 0 with cheaper or finer sampling.
constexpr AvoidanceRings kAvoidanceRings[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
} // namespace

NavMeshManager::NavMeshManager()
    : m_AgentList(kMemDynamicArray), m_ObstacleList(kMemDynamicArray), m_LinkList(kMemDynamicArray)
{
    m_CrowdProfiler = NewNavigationObject<CrowdProfiler>();
}

NavMeshManager::~NavMeshManager()
{
    DeleteNavigationObject(m_Crowd);
    DeleteNavigationObject(m_CrowdProfiler);
    DeleteNavigationObject(m_Carving);
}

// Creates the crowd on the first load and reuses it until an unload frees it. The distance passed
// to bindNavMesh is ten agent radii, so a radius of 0.5 gives 5. On false a crowd may still exist;
// LoadNavMesh then unloads.
bool NavMeshManager::InitializeCrowd(const dtNavMesh* mesh, const dtHeightQuery* heightQuery, float agentRadius)
{
    if (m_Crowd == nullptr)
    {
        m_Crowd = NewNavigationObject<dtAgentCrowd>();
        if (m_Crowd == nullptr)
            return false;
        m_Crowd->setup(kInitialCrowdCapacity, kPathIterationsPerStep);
    }
    if (!m_Crowd->bindNavMesh(mesh, 10.0f * agentRadius))
        return false;
    // Passed on even when null, since a reused crowd may have been given another height query by
    // an earlier load.
    m_Crowd->bindHeightQuery(heightQuery);
    return true;
}

// Set 0 is only read, so repeating this on each load gives the same result. The table is offset by
// one: its last row, i = 3, becomes set 4 with 7 divisions, 3 rings and depth 3.
void NavMeshManager::SetupAvoidanceTypes()
{
    const dtAvoidanceParams base = m_Crowd->getAvoidanceType(0);
    for (int i = 0; i < 4; ++i)
    {
        dtAvoidanceParams params = base;
        params.ringDivisions = kAvoidanceRings[i].ringDivisions;
        params.ringCount = kAvoidanceRings[i].ringCount;
        params.refineDepth = kAvoidanceRings[i].refineDepth;
        m_Crowd->setAvoidanceType(i + 1, params);
    }
}

void NavMeshManager::LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    // Created before the mesh is checked, and not freed by UnloadNavMesh, so it outlasts a failed
    // load.
    if (m_Carving == nullptr)
        m_Carving = NewNavigationObject<ObstacleCarving>();
    // The order of the tests matters: tile 0 is looked up only once the tile count is known not to
    // be zero. The radius of that tile serves for the whole mesh.
    if (mesh == nullptr || mesh->tileCount() == 0 || mesh->tileAtIndex(0)->header == nullptr ||
        !InitializeCrowd(mesh, heightQuery, mesh->tileAtIndex(0)->header->agentRadius))
    {
        UnloadNavMesh();
        return;
    }
    SetupAvoidanceTypes();
    // Comes last, so that components join a crowd that already has its mesh and avoidance sets.
    NotifyNavMeshAdded();
}

void NavMeshManager::NotifyNavMeshAdded()
{
    for (size_t i = 0; i < m_AgentList.size(); ++i)
        m_AgentList[i]->OnNavMeshAdded();
    for (size_t i = 0; i < m_ObstacleList.size(); ++i)
        m_ObstacleList[i]->OnNavMeshAdded();
    for (size_t i = 0; i < m_LinkList.size(); ++i)
        m_LinkList[i]->MarkForRebuild();
}

void NavMeshManager::NotifyNavMeshCleanup()
{
    for (size_t i = 0; i < m_AgentList.size(); ++i)
        m_AgentList[i]->OnNavMeshCleanup();
    for (size_t i = 0; i < m_ObstacleList.size(); ++i)
        m_ObstacleList[i]->OnNavMeshCleanup();
    for (size_t i = 0; i < m_LinkList.size(); ++i)
        m_LinkList[i]->ForgetConnection();
}

void NavMeshManager::UnloadNavMesh()
{
    // Agents keep handles into the crowd, so they are told before it is released. The notice goes
    // out even when there is no crowd.
    NotifyNavMeshCleanup();
    if (m_Crowd != nullptr)
    {
        m_Crowd->release();
        DeleteNavigationObject(m_Crowd);
        m_Crowd = nullptr;
    }
}

void NavMeshManager::ForgetNavMesh(const dtNavMesh* mesh)
{
    // Without a crowd query GetRuntimeMesh also answers null, so a null argument would match and
    // cause a needless unload. NavMesh::Cleanup passes null whenever it has nothing built.
    if (GetRuntimeMesh() == mesh && mesh != nullptr)
        UnloadNavMesh();
}

const dtNavMesh* NavMeshManager::GetRuntimeMesh() const
{
    const dtNavMeshQuery* query = GetCrowdQuery();
    return query != nullptr ? query->mesh() : nullptr;
}

namespace
{
// The list stores a bare pointer, so the element must unregister before it is destroyed.
// Registering it twice would leave two entries with only the later index remembered.
template <class T> void Register(dynamic_array<T*>& list, T& element, int& index)
{
    index = int(list.size());
    list.push_back(&element);
}

// Constant time: the last element takes the gap and learns its new index.
template <class T> void Unregister(dynamic_array<T*>& list, int& index)
{
    // An index of -1 means not registered, which makes a second call do nothing.
    if (index < 0 || size_t(index) >= list.size())
        return;
    const size_t last = list.size() - 1;
    // With A, B, C, D and index 1, D moves to slot 1 and is told so, and the list shrinks to A, D,
    // C. List order is therefore not registration order, and unregistering inside a loop over the
    // list can skip the moved element.
    if (size_t(index) != last)
    {
        list[size_t(index)] = list[last];
        list[size_t(index)]->SetManagerIndex(index);
    }
    list.resize_uninitialized(last);
    index = -1;
}
} // namespace

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int& index)
{
    Register(m_AgentList, agent, index);
}

void NavMeshManager::UnregisterAgent(int& index)
{
    Unregister(m_AgentList, index);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int& index)
{
    Register(m_ObstacleList, obstacle, index);
}

void NavMeshManager::UnregisterObstacle(int& index)
{
    Unregister(m_ObstacleList, index);
}

void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link, int& index)
{
    Register(m_LinkList, link, index);
}

void NavMeshManager::UnregisterOffMeshLink(int& index)
{
    Unregister(m_LinkList, index);
}

void NavMeshManager::UpdateOffMeshLinks()
{
    // Outside play every link is rebuilt every frame.
    const bool running = IsGameRunning();
    for (size_t i = 0; i < m_LinkList.size(); ++i)
    {
        OffMeshLink* link = m_LinkList[i];
        if (running)
            link->UpdatePositions();
        else
            link->Rebuild();
    }
}

void NavMeshManager::Update()
{
    const TimeManager* time = GetTimeManagerPtr();
    // A missing time manager counts as zero time: carving and links are still updated, but the
    // crowd does not step.
    Update(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void NavMeshManager::UpdateCarving()
{
    if (m_Carving == nullptr || !m_Carving->Update())
        return;
    // Carving changed the mesh, so runtime connectors are dropped and agents get the same notice
    // as after a load. Update calls this before UpdateOffMeshLinks, so the marked links get their
    // turn in the same frame.
    InvalidateDynamicLinks();
    for (size_t i = 0; i < m_AgentList.size(); ++i)
        m_AgentList[i]->OnNavMeshAdded();
}

void NavMeshManager::InvalidateDynamicLinks()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    // Taken from the settings because a writable mesh is needed here; GetRuntimeMesh answers a
    // const one. Links are marked even when there is no mesh.
    if (dtNavMesh* mesh = settings != nullptr ? settings->GetRuntimeMesh() : nullptr)
        mesh->clearRuntimeConnectors();
    for (size_t i = 0; i < m_LinkList.size(); ++i)
        m_LinkList[i]->MarkForRebuild();
}

void NavMeshManager::Update(float deltaTime)
{
    if (GetCrowdQuery() == nullptr)
        return;
    // Agents crossing a connector keep crossing it when carving renumbers the
    // tile's polygons or a link's connector is rebuilt.
    struct Crossing
    {
        // Index into m_AgentList, good only while no agent registers or unregisters between the
        // two loops.
        int agent;
        uint32_t tile;
        // Position of the connector within its tile, or -1 when the polygon reference has none.
        int connector;
        // The user value of a link's connector, used below as the instance ID of its OffMeshLink;
        // 0 means none.
        uint32_t linkID;
    };
    dynamic_array<Crossing> crossings(kMemDynamicArray);
    const dtNavMesh* mesh = GetRuntimeMesh();
    for (size_t i = 0; i < m_AgentList.size(); ++i)
    {
        const dtPolyRef reference = m_AgentList[i]->GetCurrentPolyRef();
        if (reference == 0)
            continue;
        const int connector = mesh->connectorIndexOf(reference);
        uint32_t userValue = 0;
        // Asked only when the tile has no connector for the reference. An ordinary polygon ends
        // with -1 and 0 and is not recorded.
        if (connector == -1 && dtFailed(mesh->connectorUserValue(reference, userValue)))
            userValue = 0;
        if (connector != -1 || userValue != 0)
            crossings.push_back({int(i), mesh->tileIndexOf(reference), connector, userValue});
    }
    UpdateCarving();
    UpdateOffMeshLinks();
    for (size_t i = 0; i < crossings.size(); ++i)
    {
        const Crossing& crossing = crossings[i];
        dtPolyRef moved = 0;
        // The link is looked up again by ID because it may be gone by now. The cast restores
        // negative IDs: 0xFFFFFFFE becomes -2.
        Object* owner = crossing.linkID != 0 ? Object::FindLoadedObject(int32_t(crossing.linkID)) : nullptr;
        if (owner != nullptr && Object::IsDerivedFromClassID(owner->GetClassID(), OffMeshLink::kClassID))
            moved = static_cast<OffMeshLink*>(owner)->GetConnectionRef();
        else if (crossing.connector != -1)
            moved = mesh->connectorRefInTile(int(crossing.tile), crossing.connector);
        // Zero means no replacement was found, and the agent keeps the reference it has.
        if (moved != 0)
            m_AgentList[size_t(crossing.agent)]->SetCurrentPolyRef(moved);
    }
    // Carving and links have been handled by now, so they stay current while time stands still.
    if (deltaTime == 0.0f)
        return;
    m_Crowd->step(deltaTime, m_CrowdProfiler);
    for (size_t i = 0; i < m_AgentList.size(); ++i)
        m_AgentList[i]->UpdateState();
    // A separate pass, so that all agents have decided on stopping and replanning before the first
    // transform is moved.
    for (size_t i = 0; i < m_AgentList.size(); ++i)
        m_AgentList[i]->UpdateTransform(deltaTime);
}

NavMeshManager* GetNavMeshManager()
{
    return s_Manager;
}

// Call once before navigation is used. If the allocation fails, GetNavMeshManager keeps answering
// null, as it does before this call and after the cleanup.
void InitializeNavMeshManager()
{
    s_Manager = NewNavigationObject<NavMeshManager>();
}

void CleanupNavMeshManager()
{
    if (s_Manager == nullptr)
        return;
    DeleteNavigationObject(s_Manager);
    s_Manager = nullptr;
}

void NavMeshModuleClassList()
{
    NavMeshLayers::ClassRegistrationStub();
    NavMesh::ClassRegistrationStub();
    NavMeshAgent::ClassRegistrationStub();
    // Registered here directly because this class also needs its initialize and cleanup callbacks,
    // given with the register function.
    Object::RegisterClassCallbacks(NavMeshSettings::kClassID, &NavMeshSettings::RegisterClass,
                                   &NavMeshSettings::InitializeClass, nullptr, &NavMeshSettings::CleanupClass);
    OffMeshLink::ClassRegistrationStub();
    NavMeshObstacle::ClassRegistrationStub();
}

// Hands over the class list and an empty initializer; the manager itself is created separately by
// InitializeNavMeshManager.
void RegisterNavMeshModule()
{
    RegisterModule(ModuleRecord{&NavMeshModuleClassList, &InitializeNavMeshModule});
}
