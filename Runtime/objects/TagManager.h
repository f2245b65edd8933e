#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

#include <string>
#include <vector>

// A renderer sorting layer. Layers before the default one (userID 0) get
// negative indices.
struct SortingLayerEntry
{
    std::string name;
    UInt32 userID = 0;
    UInt32 uniqueID = 0;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
    }
};

// The global manager of tag, layer and sorting-layer names. The tag and layer
// tables are process-wide (they outlive any TagManager object); reading a
// TagManager rebuilds them. Main thread only: the tables have no lock.
class TagManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kLayerCount = 32;
    static constexpr int kFirstUserLayer = 8;
    static constexpr UInt32 kFirstUserTag = 20000;
    static constexpr UInt32 kLastUserTag = 30000;

    TagManager(MemoryLabel label, ObjectCreationMode mode);
    ~TagManager() override;

    // -1 when the name is not registered.
    static int StringToTag(const std::string& name);
    // Empty when the tag is not registered.
    static const std::string& TagToString(UInt32 tag);
    // -1 when the name is not registered.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer; an error for a layer of 32 or more.
    static const std::string& LayerToName(UInt32 layer);
    static void RegisterTag(UInt32 tag, const std::string& name);
    static void RegisterLayer(UInt32 layer, const std::string& name);
    // Clears every table and registers the built-in tags and layers.
    static void RegisterDefaultTagsAndLayers();

    // The sorting layer's position relative to the default one; 0 for uniqueID 0 or an absent ID.
    int SortingLayerIndexFromUniqueID(UInt32 uniqueID) const;
    void AddDefaultSortingLayerIfMissing();
    void FindDefaultSortingLayer();
    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    void SetSortingLayers(const std::vector<SortingLayerEntry>& layers) { m_SortingLayers = layers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

    // Records the register function of class 78, as the generated class list does.
    static void ClassRegistrationStub();

    // The runtime initialisation and cleanup of the process-wide tables.
    static void InitializeGlobalTables();
    static void CleanupGlobalTables();

private:
    // Names of the user tags in ascending tag order, ending with one empty name.
    static std::vector<std::string> CollectUserTagsForWriting();
    static const char* LayerFieldName(int layer);

    std::vector<SortingLayerEntry> m_SortingLayers;
    int m_DefaultSortingLayerIndex = 0;
};

// The manager of slot 2, null when there is none.
TagManager* GetTagManagerPtr();

// Meta flags of the stored tag list and of the built-in layer names.
constexpr int kTagListMetaFlags = 0x800;
constexpr int kBuiltinLayerMetaFlags = kNotEditableMask;

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Names hold no reference.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        std::vector<std::string> tags;
        if constexpr (TransferFunction::IsReading())
            RegisterDefaultTagsAndLayers();
        if constexpr (TransferFunction::IsWriting())
            tags = CollectUserTagsForWriting();
        transfer.Transfer(tags, "tags", kTagListMetaFlags);
        if constexpr (TransferFunction::IsReading())
        {
            for (size_t k = 0; k < tags.size(); ++k)
                RegisterTag(kFirstUserTag + UInt32(k), tags[k]);
        }

        for (int layer = 0; layer < kLayerCount; ++layer)
        {
            std::string name;
            if constexpr (TransferFunction::IsWriting())
                name = LayerToName(UInt32(layer));
            transfer.Transfer(name, LayerFieldName(layer), layer < kFirstUserLayer ? kBuiltinLayerMetaFlags : 0);
            // Names stored for the built-in layers are dropped: the built-in names always win.
            if constexpr (TransferFunction::IsReading())
            {
                if (layer >= kFirstUserLayer)
                    RegisterLayer(UInt32(layer), name);
            }
        }

        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
        if constexpr (TransferFunction::IsReading())
        {
            AddDefaultSortingLayerIfMissing();
            FindDefaultSortingLayer();
        }
    }
}
