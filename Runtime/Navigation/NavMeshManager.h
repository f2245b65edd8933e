#pragma once

class dtHeightQuery;
class dtNavMesh;
class dtNavMeshQuery;

// The engine's one navigation manager. It binds the loaded scene's runtime
// mesh and keeps the query the agents plan on; its frame step runs as the
// navigation player-loop hook. Main thread only.
//
// The crowd that moves agents is not built: the manager binds the mesh with
// a query of its own where the crowd would hold it, and its frame step has no
// agents, obstacles or links to move.
class NavMeshManager
{
public:
    // Search nodes of the bound query.
    static constexpr int kQueryNodeCount = 2048;

    NavMeshManager() = default;
    ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // Binds the mesh (null, tileless or without tile 0's header unloads).
    void LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    void UnloadNavMesh();
    // Unloads only when the bound query works on this mesh.
    void ForgetNavMesh(const dtNavMesh* mesh);

    dtNavMeshQuery* GetCrowdQuery() const { return m_Query; }
    const dtNavMesh* GetRuntimeMesh() const;

    // Nothing to step without a bound mesh; with one, nothing yet moves on it.
    void Update();

private:
    dtNavMeshQuery* m_Query = nullptr;
};

// The global manager, or null before InitializeNavMeshManager and after CleanupNavMeshManager.
NavMeshManager* GetNavMeshManager();
// Creates the global manager and puts its frame step into the navigation hook.
void InitializeNavMeshManager();
// Destroys the global manager and empties the navigation hook.
void CleanupNavMeshManager();
// The navigation hook's function.
void NavMeshManagerHook();

// Records the navigation module in the engine's module table.
void RegisterNavMeshModule();
// The module's class list: every navigation class built, in the module's order.
void NavMeshModuleClassList();
