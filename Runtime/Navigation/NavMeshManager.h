#pragma once

#include "Runtime/Navigation/PathFinding/Crowd.h"
#include "Runtime/foundation/memory/dynamic_array.h"

class dtHeightQuery;
class dtNavMesh;
class dtNavMeshQuery;
class NavMeshAgent;
class NavMeshObstacle;
class ObstacleCarving;
class OffMeshLink;

// The crowd step's profiling context; it measures nothing, and a timing
// context can take its place without changing the crowd.
class CrowdProfiler : public dtContext
{
};

// The engine's one navigation manager. It owns the crowd that moves the
// registered agents around the registered obstacles over the loaded scene's
// runtime mesh and the carving that cuts carving obstacles out of it, and its
// frame step (Update) runs in the player loop. Main thread only.
class NavMeshManager
{
public:
    // The crowd's first capacity (agents and obstacles; it grows on demand) and
    // its path-search budget per step.
    static constexpr int kInitialCrowdCapacity = 4;
    static constexpr int kPathIterationsPerStep = 100;

    NavMeshManager();
    ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // Makes the crowd work on the mesh; a null, tileless or headerless mesh,
    // or a crowd that cannot bind to it, unloads. The first call, whatever it
    // finds, makes the carving.
    void LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    // Tells every agent, then destroys the crowd.
    void UnloadNavMesh();
    // Unloads only when the crowd works on this mesh.
    void ForgetNavMesh(const dtNavMesh* mesh);

    dtAgentCrowd* GetCrowd() const { return m_Crowd; }
    dtNavMeshQuery* GetCrowdQuery() const { return m_Crowd != nullptr ? m_Crowd->getQuery() : nullptr; }
    const dtNavMesh* GetRuntimeMesh() const;
    CrowdProfiler& GetCrowdProfiler() { return *m_CrowdProfiler; }
    ObstacleCarving* GetCarving() const { return m_Carving; }

    // Appends the agent; index receives its place in the list.
    void RegisterAgent(NavMeshAgent& agent, int& index);
    // Moves the last agent into the gap; index becomes -1.
    void UnregisterAgent(int& index);
    int GetAgentCount() const { return int(m_AgentList.size()); }
    NavMeshAgent* GetAgent(int index) const { return m_AgentList[size_t(index)]; }
    void RegisterObstacle(NavMeshObstacle& obstacle, int& index);
    void UnregisterObstacle(int& index);
    int GetObstacleCount() const { return int(m_ObstacleList.size()); }
    NavMeshObstacle* GetObstacle(int index) const { return m_ObstacleList[size_t(index)]; }
    void RegisterOffMeshLink(OffMeshLink& link, int& index);
    void UnregisterOffMeshLink(int& index);
    int GetOffMeshLinkCount() const { return int(m_LinkList.size()); }

    // Carves the tiles changed obstacles touch, rebuilds the links that moved
    // or lost their connectors, then steps the crowd and the agents; nothing
    // without a crowd, and a delta time of exactly 0 skips the steps.
    void Update();
    void Update(float deltaTime);

private:
    bool InitializeCrowd(const dtNavMesh* mesh, const dtHeightQuery* heightQuery, float agentRadius);
    void SetupAvoidanceTypes();
    void NotifyNavMeshAdded();
    void NotifyNavMeshCleanup();
    void UpdateCarving();
    void InvalidateDynamicLinks();
    void UpdateOffMeshLinks();

    dynamic_array<NavMeshAgent*> m_AgentList;
    dynamic_array<NavMeshObstacle*> m_ObstacleList;
    dynamic_array<OffMeshLink*> m_LinkList;
    dtAgentCrowd* m_Crowd = nullptr;
    CrowdProfiler* m_CrowdProfiler = nullptr;
    ObstacleCarving* m_Carving = nullptr;
};

// The global manager, or null before InitializeNavMeshManager and after CleanupNavMeshManager.
NavMeshManager* GetNavMeshManager();
// Creates the global manager, which the player loop steps while it exists.
void InitializeNavMeshManager();
void CleanupNavMeshManager();

// Records the navigation module in the engine's module table.
void RegisterNavMeshModule();
// The module's class list: every navigation class built, in the module's order.
void NavMeshModuleClassList();
