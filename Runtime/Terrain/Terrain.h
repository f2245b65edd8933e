#pragma once

#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/PPtr.h"

class TerrainData;

// The component that shows a terrain asset: while enabled on an active game
// object it fills a TerrainEntry from its settings and lists it with the
// terrain manager, so every camera draws the terrain, and it lists its game
// object as a user of the asset, so the asset's changes reach the game
// object's components (its terrain collider among them).
class Terrain : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Terrain, Behaviour, 218, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Terrain(MemoryLabel label, ObjectCreationMode mode);
    ~Terrain() override;

    static void ClassRegistrationStub();
    // Registers the "OnTerrainChanged" handler.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // 1 reloads the heightmap's renderers, 2 the trees', 4 the patch errors;
    // 256 (the asset goes) drops every camera's renderers. 8 (loaded) is the
    // asset's own refresh and asks nothing more.
    void OnTerrainChanged(int flags);

    void SetTerrainData(PPtr<TerrainData> terrainData);
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    const TerrainEntry& GetEntry() const { return m_Entry; }
    bool IsRegistered() const { return m_Registered; }

    // The settings, as stored.
    float m_TreeDistance = 5000.0f;
    float m_TreeBillboardDistance = 50.0f;
    float m_TreeCrossFadeLength = 5.0f;
    int m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0f;
    float m_DetailObjectDensity = 1.0f;
    float m_HeightmapPixelError = 5.0f;
    int m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000.0f;
    int m_LightmapIndex = -1;
    bool m_CastShadows = true;
    bool m_DrawTreesAndDetails = true;
    MaterialRef m_MaterialTemplate;

private:
    // The entry from the current settings, keeping its camera sets.
    void FillEntry();

    PPtr<TerrainData> m_TerrainData;
    TerrainEntry m_Entry;
    bool m_Registered = false;
};

template <class TransferFunction> void Terrain::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_MaterialTemplate, "m_MaterialTemplate");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_TreeDistance, "m_TreeDistance");
    transfer.Transfer(m_TreeBillboardDistance, "m_TreeBillboardDistance");
    transfer.Transfer(m_TreeCrossFadeLength, "m_TreeCrossFadeLength");
    transfer.Transfer(m_TreeMaximumFullLODCount, "m_TreeMaximumFullLODCount");
    transfer.Transfer(m_DetailObjectDistance, "m_DetailObjectDistance");
    transfer.Transfer(m_DetailObjectDensity, "m_DetailObjectDensity");
    transfer.Transfer(m_HeightmapPixelError, "m_HeightmapPixelError");
    transfer.Transfer(m_HeightmapMaximumLOD, "m_HeightmapMaximumLOD");
    transfer.Transfer(m_BasemapDistance, "m_BasemapDistance");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex");
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_DrawTreesAndDetails, "m_DrawTreesAndDetails");
    transfer.Align();
}
