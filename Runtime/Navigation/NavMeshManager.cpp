#include "Runtime/Navigation/NavMeshManager.h"

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

#include <new>

namespace
{
NavMeshManager* s_Manager = nullptr;

// The module's second operation; the classes come from the used-class list.
void InitializeNavMeshModule() {}
} // namespace

NavMeshManager::~NavMeshManager()
{
    if (m_Query != nullptr)
        destroyQuery(m_Query);
}

void NavMeshManager::LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    if (mesh == nullptr || mesh->tileCount() == 0 || mesh->tileAtIndex(0)->header == nullptr)
    {
        UnloadNavMesh();
        return;
    }
    // A second load binds the new mesh in place of the old one.
    if (m_Query != nullptr)
        destroyQuery(m_Query);
    m_Query = createQuery(mesh, kQueryNodeCount);
    if (m_Query == nullptr)
        return;
    m_Query->setHeightQuery(heightQuery);
}

void NavMeshManager::UnloadNavMesh()
{
    if (m_Query != nullptr)
    {
        destroyQuery(m_Query);
        m_Query = nullptr;
    }
}

void NavMeshManager::ForgetNavMesh(const dtNavMesh* mesh)
{
    if (m_Query != nullptr && m_Query->mesh() == mesh)
        UnloadNavMesh();
}

const dtNavMesh* NavMeshManager::GetRuntimeMesh() const
{
    return m_Query != nullptr ? m_Query->mesh() : nullptr;
}

void NavMeshManager::Update()
{
    if (m_Query == nullptr)
        return;
    // No agent, obstacle or link is registered until their components exist.
}

NavMeshManager* GetNavMeshManager()
{
    return s_Manager;
}

void InitializeNavMeshManager()
{
    void* memory = MemAllocEx(sizeof(NavMeshManager), 16, kMemNavigation, 0);
    s_Manager = new (memory) NavMeshManager();
    SetPlayerLoopHook(kHookNavigationUpdate, &NavMeshManagerHook);
}

void CleanupNavMeshManager()
{
    if (s_Manager == nullptr)
        return;
    s_Manager->~NavMeshManager();
    MemFree(s_Manager, kMemNavigation);
    s_Manager = nullptr;
    SetPlayerLoopHook(kHookNavigationUpdate, nullptr);
}

void NavMeshManagerHook()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}

void NavMeshModuleClassList()
{
    NavMeshLayers::ClassRegistrationStub();
    NavMesh::ClassRegistrationStub();
    Object::RegisterClassCallbacks(NavMeshSettings::kClassID, &NavMeshSettings::RegisterClass,
                                   &NavMeshSettings::InitializeClass, nullptr, &NavMeshSettings::CleanupClass);
}

void RegisterNavMeshModule()
{
    RegisterModule(ModuleRecord{&NavMeshModuleClassList, &InitializeNavMeshModule});
}
