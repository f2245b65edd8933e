/*
 * Translates between names and numbers for tags and layers through process-wide tables, and keeps
 * the sorting layers of each manager object. Registration fills the tables and lets the first
 * entry win; lookups answer -1 or an empty string for what they do not find. Reading a manager
 * first calls RegisterDefaultTagsAndLayers and then registers the stored user tags and layers on
 * top, so the built-in entries are in place before user names can claim them. Layer names by
 * number sit in a separate array that exists without the tables.
 */
#include "Runtime/objects/TagManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdio>
#include <map>

namespace
{
struct TagTables
{
    // Not an exact mirror of tagToName: a name registered under two tags keeps the first one here
    // and appears under both there.
    std::map<std::string, UInt32> tagNameToTag;
    // Tags compare as unsigned numbers.
    std::map<UInt32, std::string> tagToName;
    std::map<std::string, UInt32> layerNameToLayer;
};

// Main thread only. Alive between the runtime initialisation and cleanup.
TagTables* s_TagTables = nullptr;
std::string s_LayerNames[TagManager::kLayerCount];
const std::string s_EmptyString;

struct TagName
{
    UInt32 tag;
    const char* name;
};

// Registration order matters: the first registration of a name wins.
constexpr TagName kBuiltinTags[] = {
    {0, "Untagged"}, {1, "Respawn"}, {2, "Finish"}, {3, "EditorOnly"},
    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"},
};
constexpr TagName kBuiltinLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};

// Lookups before the runtime initialisation find nothing; registrations create the tables.
TagTables& Tables()
{
    // Covers registrations that run before InitializeGlobalTables, which then keeps the tables
    // made here.
    if (s_TagTables == nullptr)
        s_TagTables = new TagTables();
    return *s_TagTables;
}

int TagManagerInstanceID()
{
    const TagManager* manager = GetTagManagerPtr();
    return manager != nullptr ? manager->GetInstanceID() : 0;
}

void LogRegistrationMessage(const std::string& message)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog, TagManagerInstanceID());
}

// "Builtin Layer %d" and "User Layer %d", made once: type-tree nodes copy them, readers ignore them.
struct LayerFieldNames
{
    char names[TagManager::kLayerCount][32];
    LayerFieldNames()
    {
        for (int layer = 0; layer < TagManager::kLayerCount; ++layer)
            std::snprintf(names[layer], sizeof(names[layer]),
                          layer < TagManager::kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", layer);
    }
};
} // namespace

TagManager::TagManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

TagManager::~TagManager() = default;

TagManager* GetTagManagerPtr()
{
    // The cast is unchecked: the slot must hold a TagManager or null.
    return static_cast<TagManager*>(GetManagerFromSlot(ManagerContext::kTagManager));
}

void TagManager::InitializeGlobalTables()
{
    if (s_TagTables == nullptr)
        s_TagTables = new TagTables();
}

void TagManager::CleanupGlobalTables()
{
    delete s_TagTables;
    // Null makes lookups answer as before initialisation and lets a later registration build new
    // tables.
    s_TagTables = nullptr;
    // Swapping with an empty string gives the heap storage back, which clear() need not do.
    for (std::string& name : s_LayerNames)
        std::string().swap(name);
}

int TagManager::StringToTag(const std::string& name)
{
    if (s_TagTables == nullptr)
        return -1;
    const auto it = s_TagTables->tagNameToTag.find(name);
    return it != s_TagTables->tagNameToTag.end() ? int(it->second) : -1;
}

// The reference points into the table, so it must not be kept across CleanupGlobalTables or
// RegisterDefaultTagsAndLayers, which destroy the entries.
const std::string& TagManager::TagToString(UInt32 tag)
{
    if (s_TagTables == nullptr)
        return s_EmptyString;
    const auto it = s_TagTables->tagToName.find(tag);
    return it != s_TagTables->tagToName.end() ? it->second : s_EmptyString;
}

int TagManager::NameToLayer(const std::string& name)
{
    if (s_TagTables == nullptr)
        return -1;
    const auto it = s_TagTables->layerNameToLayer.find(name);
    return it != s_TagTables->layerNameToLayer.end() ? int(it->second) : -1;
}

const std::string& TagManager::LayerToName(UInt32 layer)
{
    if (layer >= UInt32(kLayerCount))
    {
        ErrorString("Layer index out of bounds");
        return s_EmptyString;
    }
    return s_LayerNames[layer];
}

// The two directions are filled independently. Registering "Player" as 20000 logs a message and
// StringToTag still answers 6, yet TagToString(20000) answers "Player".
void TagManager::RegisterTag(UInt32 tag, const std::string& name)
{
    TagTables& tables = Tables();
    if (!tables.tagNameToTag.emplace(name, tag).second && !name.empty())
        LogRegistrationMessage("Default GameObject Tag: " + name + " already registered");
    if (!tables.tagToName.emplace(tag, name).second)
        LogRegistrationMessage("Default GameObject Tag for name: " + name + " already registered");
}

void TagManager::RegisterLayer(UInt32 layer, const std::string& name)
{
    if (layer >= UInt32(kLayerCount))
        return;
    TagTables& tables = Tables();
    // Empty names collide without a message, because every unnamed user layer of a stored manager
    // registers the same empty name.
    if (!tables.layerNameToLayer.emplace(name, layer).second && !name.empty())
        LogRegistrationMessage("Default GameObject BitMask: " + name + " already registered");
    // A name the table refused still reaches an empty slot.
    if (s_LayerNames[layer].empty())
        s_LayerNames[layer] = name;
    else
        LogRegistrationMessage("Default GameObject BitMask for name: " + name + " already registered");
}

void TagManager::RegisterDefaultTagsAndLayers()
{
    TagTables& tables = Tables();
    tables.tagNameToTag.clear();
    tables.tagToName.clear();
    tables.layerNameToLayer.clear();
    for (std::string& name : s_LayerNames)
        name.clear();

    // The method is static, so the sorting layers reset here are those of the manager in the slot,
    // if there is one.
    if (TagManager* manager = GetTagManagerPtr())
    {
        manager->m_SortingLayers.assign(1, SortingLayerEntry{"Default", 0, 0});
        manager->m_DefaultSortingLayerIndex = 0;
    }

    for (const TagName& tag : kBuiltinTags)
        RegisterTag(tag.tag, tag.name);
    for (const TagName& layer : kBuiltinLayers)
        RegisterLayer(layer.tag, layer.name);
}

// Only names are stored. The reader numbers them from kFirstUserTag by position, so the third name
// becomes tag 20002.
std::vector<std::string> TagManager::CollectUserTagsForWriting()
{
    std::vector<std::string> names;
    if (s_TagTables != nullptr)
    {
        const auto first = s_TagTables->tagToName.lower_bound(kFirstUserTag);
        const auto last = s_TagTables->tagToName.upper_bound(kLastUserTag);
        for (auto it = first; it != last; ++it)
            names.push_back(it->second);
    }
    // A list that already ends with an empty name, as one read back does, gets no second one.
    if (names.empty() || !names.back().empty())
        names.emplace_back();
    return names;
}

// The layer must lie in 0 to 31; it is not checked.
const char* TagManager::LayerFieldName(int layer)
{
    static const LayerFieldNames s_Names;
    return s_Names.names[layer];
}

// An existing entry with userID 0 leaves the index untouched, so FindDefaultSortingLayer has to
// run afterwards, as it does on reading.
void TagManager::AddDefaultSortingLayerIfMissing()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.userID == 0)
            return;
    }
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0, 0});
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::FindDefaultSortingLayer()
{
    m_DefaultSortingLayerIndex = 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultSortingLayerIndex = int(i);
            return;
        }
    }
}

// With the order Back, Default, Front the default index is 1, so Back answers -1 and Front 1.
int TagManager::SortingLayerIndexFromUniqueID(UInt32 uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return int(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

void TagManager::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TagManager)

RegisterRuntimeInitializeAndCleanup s_TagManagerTablesRecord(TagManager::InitializeGlobalTables,
                                                             TagManager::CleanupGlobalTables, 0);
