/*
 * Keeps a TerrainEntry in step with the component's settings and lists it with the terrain manager
 * while the component is active. FillEntry is the one place that copies settings, run before
 * registration and again when a registered terrain is loaded or given another asset. Change
 * messages from the asset arrive through TerrainChangedMessage and gather as bits in the entry.
 * RemoveFromManager ends the listing but leaves the game object among the asset's users; the
 * destructor takes it out.
 */
#include "Runtime/Terrain/Terrain.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

namespace
{
// The cast holds because InitializeClass registers this callback under Terrain's class ID. The
// flags travel as an integer in the message data.
void TerrainChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Terrain*>(receiver)->OnTerrainChanged(int(data.data));
}

constexpr uint32_t kDrawHeightmap = 1;
constexpr uint32_t kDrawTreesAndDetails = 2 | 4;
} // namespace

Terrain::Terrain(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Terrain::~Terrain()
{
    // A terrain deleted without being deactivated leaves the manager's list here.
    if (m_Registered)
        RemoveFromManager();
    // Only an asset still in memory lists the user: nothing is loaded to unlist
    // it. A damaged reference may name an object of another class: no asset.
    Object* found = Object::FindLoadedObject(m_TerrainData.GetInstanceID());
    auto* terrain = found != nullptr && Object::IsDerivedFromClassID(found->GetClassID(), TerrainData::kClassID)
                        ? static_cast<TerrainData*>(found)
                        : nullptr;
    GameObject* gameObject = GetGameObject();
    if (terrain != nullptr && gameObject != nullptr)
    {
        std::vector<PPtr<GameObject>>& users = terrain->GetUsers();
        users.erase(std::remove(users.begin(), users.end(), PPtr<GameObject>(gameObject)), users.end());
    }
}

void Terrain::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Terrain::RegisterClass, &Terrain::InitializeClass, nullptr,
                                   &Terrain::CleanupClass);
}

void Terrain::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTerrainChanged, &TerrainChangedMessage,
                                            MessageIdentifier::kIntParameter);
}

void Terrain::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Settings loaded into a listed terrain take effect at once.
    if (m_Registered)
        FillEntry();
}

void Terrain::FillEntry()
{
    // Must run before the assignment below, while the entry still names the old asset: the
    // cameras' renderers were made for that one.
    if (m_Entry.terrainData != m_TerrainData)
        m_Entry.ClearCameraRenderers();
    m_Entry.terrainData = m_TerrainData;
    m_Entry.gameObject = GetGameObject();
    m_Entry.heightmapPixelError = m_HeightmapPixelError;
    m_Entry.heightmapMaximumLOD = m_HeightmapMaximumLOD;
    m_Entry.basemapDistance = m_BasemapDistance;
    m_Entry.treeDistance = m_TreeDistance;
    m_Entry.treeBillboardDistance = m_TreeBillboardDistance;
    m_Entry.treeCrossFadeLength = m_TreeCrossFadeLength;
    m_Entry.treeMaximumFullLODCount = m_TreeMaximumFullLODCount;
    m_Entry.detailObjectDistance = m_DetailObjectDistance;
    m_Entry.detailObjectDensity = m_DetailObjectDensity;
    m_Entry.castShadows = m_CastShadows;
    m_Entry.drawTreesAndDetails = m_DrawTreesAndDetails;
    m_Entry.materialTemplate = m_MaterialTemplate;
    // Gives 7 with trees and details drawn, 1 with the heightmap alone.
    m_Entry.drawFlags = kDrawHeightmap | (m_DrawTreesAndDetails ? kDrawTreesAndDetails : 0);
    // The index goes through its setter, and only when it differs, unlike the plain copies above.
    if (m_Entry.lightmapIndex != m_LightmapIndex)
        m_Entry.SetLightmapIndex(m_LightmapIndex);
}

void Terrain::AddToManager()
{
    // Without a manager nothing is filled and m_Registered stays false, so later changes are only
    // stored.
    ITerrainManager* manager = GetITerrainManager();
    if (manager == nullptr)
        return;
    FillEntry();
    // AddUser ignores a game object it already lists, so enabling the terrain repeatedly is
    // harmless.
    if (TerrainData* terrain = m_TerrainData; terrain != nullptr && GetGameObject() != nullptr)
        terrain->AddUser(*GetGameObject());
    manager->RegisterTerrain(m_Entry);
    m_Registered = true;
}

void Terrain::RemoveFromManager()
{
    // The manager may already be gone, as TerrainData's class cleanup uninstalls it; the renderers
    // and the flag are reset all the same.
    if (ITerrainManager* manager = GetITerrainManager())
        manager->UnregisterTerrain(m_Entry);
    m_Entry.ClearCameraRenderers();
    m_Registered = false;
}

// On an unregistered terrain this only stores the reference, and AddToManager does the rest later.
// On a registered one, FillEntry sees the change and drops the old asset's renderers.
void Terrain::SetTerrainData(PPtr<TerrainData> terrainData)
{
    m_TerrainData = terrainData;
    if (m_Registered)
    {
        FillEntry();
        if (TerrainData* terrain = m_TerrainData; terrain != nullptr && GetGameObject() != nullptr)
            terrain->AddUser(*GetGameObject());
    }
}

void Terrain::OnTerrainChanged(int flags)
{
    // Sent from the asset's destructor, so the renderers have to go during this call rather than
    // at the next draw.
    if (flags == TerrainData::kWillBeDestroyed)
    {
        m_Entry.ClearCameraRenderers();
        return;
    }
    // Bits are added, not assigned, so several changes before the entry is next read all survive.
    // The mask drops other bits: the 8 sent after loading leaves changedFlags as it was.
    m_Entry.changedFlags |= uint32_t(flags) & (TerrainEntry::kChangedHeightmap | TerrainEntry::kChangedTreeInstances |
                                               TerrainEntry::kChangedDelayedHeightmapUpdate);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Terrain)
