/*
 * Carries the terrain asset through loading and tells its users of changes. On a threaded load,
 * AwakeAfterLoadThreaded prepares the base map and detail atlas first, and AwakeAfterLoad finishes
 * them on the main thread; otherwise AwakeAfterLoad handles the base map itself. The class
 * callbacks also create and destroy the terrain manager, which the culling hooks reach through
 * GetITerrainManager.
 */
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"

#include <algorithm>
#include <string>

namespace
{
// Remembers which manager this class made, so CleanupClass deletes that one and no other.
TerrainManager* s_Manager = nullptr;

void PrepareTerrainForCamera(Camera& camera, uint32_t cullingMask)
{
    if (ITerrainManager* manager = GetITerrainManager())
        manager->CullTerrainsForCamera(camera, cullingMask);
}

void CollectTerrainRenderers(Camera& camera, CullResults& results)
{
    // The list is this cull's alone: the same results may be culled again.
    results.terrainNodes.clear();
    results.terrainBounds.clear();
    // With no manager installed, both lists simply stay empty.
    if (ITerrainManager* manager = GetITerrainManager())
        manager->CollectNearTreeRenderers(camera, results.terrainNodes, results.terrainBounds);
}
} // namespace

// The detail database holds a reference to the tree store, which is declared before it and so
// outlives it.
TerrainData::TerrainData(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(this), m_TreeDatabase(this), m_DetailDatabase(this, m_TreeDatabase),
      m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    // Sent from the destructor's body, while the databases are still intact for the handlers.
    NotifyUsers(kWillBeDestroyed);
    m_Users.clear();
}

void TerrainData::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void TerrainData::InitializeClass()
{
    TreeInstanceRenderer::InitializePropertyNames();
    DetailPatchRenderer::InitializePropertyNames();
    s_Manager = new TerrainManager();
    SetITerrainManager(s_Manager);
}

// The hooks look the manager up at each call, so they can be kept beyond CleanupClass and then do
// nothing.
CameraCullingHooks TerrainData::GetCameraCullingHooks()
{
    CameraCullingHooks hooks;
    hooks.prepareTerrain = &PrepareTerrainForCamera;
    hooks.collectTerrainRenderers = &CollectTerrainRenderers;
    return hooks;
}

void TerrainData::CleanupClass()
{
    // Uninstalled before deletion so that no lookup returns a dead manager; another manager
    // installed meanwhile is left in place.
    if (GetITerrainManager() == s_Manager)
        SetITerrainManager(nullptr);
    delete s_Manager;
    s_Manager = nullptr;
}

void TerrainData::AddUser(GameObject& user)
{
    const PPtr<GameObject> reference(&user);
    if (std::find(m_Users.begin(), m_Users.end(), reference) == m_Users.end())
        m_Users.push_back(reference);
}

void TerrainData::NotifyUsers(int flags)
{
    // Handlers must not add or remove users of this asset, since that would invalidate the running
    // iteration.
    for (const PPtr<GameObject>& user : m_Users)
    {
        GameObject* gameObject = user;
        if (gameObject == nullptr)
            continue;
        MessageData data;
        data.type = MessageIdentifier::kIntParameter;
        data.data = uintptr_t(intptr_t(flags));
        gameObject->SendMessageAny(kOnTerrainChanged, data);
    }
}

void TerrainData::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Sizes that do not fit together are refused once, here: such an asset
    // gets no height field and no patches.
    m_Heightmap.Validate();
    // Comes before the base map, which is blended by these alphamaps and is marked dirty when any
    // is created.
    m_SplatDatabase.CreateMissingAlphamaps(awakeMode);
    // After a threaded load the base map already exists and only needs registering.
    if ((awakeMode & kDidLoadThreaded) != 0)
        m_SplatDatabase.RegisterBasemap();
    else
        m_SplatDatabase.RecalculateBasemapIfDirty();
    m_DetailDatabase.SetDetailPrototypesDirty();
    // Without a threaded load the dirty mark stays, and the rebuild waits for the next
    // UpdateDetailPrototypesIfDirty.
    if ((awakeMode & kDidLoadThreaded) != 0)
        m_DetailDatabase.UpdateDetailPrototypesIfDirty();
    m_TreeDatabase.RefreshPrototypes();
    NotifyUsers(kChangedAfterLoad);
    m_Heightmap.RefreshPhysics();
}

void TerrainData::AwakeAfterLoadThreaded()
{
    // False puts off registration, which belongs to the main thread, until AwakeAfterLoad.
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetDetailPrototypesDirty();
    m_DetailDatabase.GenerateTextureAtlasThreaded();
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    m_TreeDatabase.ValidateTrees();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TerrainData)
