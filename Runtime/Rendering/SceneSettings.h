#pragma once

#include "Runtime/Rendering/Renderer.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <vector>

// A stored reference to an occlusion portal, kept as its instance ID until
// the portal component exists; the type name is that of stored data.
struct PVSPortalReference
{
    SInt32 m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<OcclusionPortal>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(m_InstanceID); }
};

// The level's baked occlusion data: the data block, the renderers it names and
// its portals. Its class start-up makes the culling scene and its clean-up
// destroys it, so the scene exists for the whole run.
//
// No occlusion reader is in this tree yet: a stored block that is not the
// empty marker is reported as of a format that cannot be used and the level
// runs with plane culling, which gives the same visible set.
class SceneSettings : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(SceneSettings, LevelGameManager, 29, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // A block whose first word is this holds nothing.
    static constexpr UInt32 kEmptyOcclusionDataMarker = 0xBAADC0DEu;

    SceneSettings(MemoryLabel label, ObjectCreationMode mode);
    ~SceneSettings() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    bool HasOcclusionData() const { return false; }
    const std::vector<PPtr<Renderer>>& GetPVSObjects() const { return m_PVSObjectsArray; }
    const std::vector<PVSPortalReference>& GetPVSPortals() const { return m_PVSPortalsArray; }

private:
    // Takes a read block; keeps nothing it cannot use.
    void LoadOcclusionData(std::vector<UInt8>& block);

    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    std::vector<PVSPortalReference> m_PVSPortalsArray;
};

template <class TransferFunction> void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<UInt8> block;
    transfer.Transfer(block, "m_PVSData");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        LoadOcclusionData(block);
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}
