/*
 * Feeds hand-built stored bytes to a TagManager, or calls its registration functions directly,
 * then checks the results through the static name and number lookups, the sorting-layer getters,
 * the bytes written back and the type tree. The fixture puts a fresh manager into its context slot
 * before each test, because registration works on the manager found there. The tag and layer
 * tables are global rather than per manager, so a test either reads stored data or registers the
 * defaults before it relies on builtin names. Log captures show which calls must report something
 * and which must stay quiet.
 */
#include "Runtime/objects/TagManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The stored form of a TagManager, built byte by byte: every count and
// number is a little-endian 32-bit word, every string is followed by
// alignment to 4 bytes.
class StoredTagManager
{
public:
    StoredTagManager& Tags(const std::vector<std::string>& tags)
    {
        m_Tags = tags;
        return *this;
    }
    StoredTagManager& Layer(int layer, const std::string& name)
    {
        m_Layers[layer] = name;
        return *this;
    }
    StoredTagManager& SortingLayers(const std::vector<SortingLayerEntry>& layers)
    {
        m_SortingLayers = layers;
        return *this;
    }

    // Emits the fields in stored order: tags, layers, sorting layers. With nothing set this gives
    // 136 bytes: a zero tag count, 32 empty names of 4 bytes each and a zero sorting-layer count.
    dynamic_array<UInt8> Bytes() const
    {
        dynamic_array<UInt8> bytes(kMemTempAlloc);
        AppendWord(bytes, UInt32(m_Tags.size()));
        for (const std::string& tag : m_Tags)
            AppendString(bytes, tag);
        // Layers carry no count in front. The array has a fixed length, so every slot writes a
        // string, an empty one included; skipping a slot would shift all that follows.
        for (const std::string& layer : m_Layers)
            AppendString(bytes, layer);
        AppendWord(bytes, UInt32(m_SortingLayers.size()));
        for (const SortingLayerEntry& entry : m_SortingLayers)
        {
            AppendString(bytes, entry.name);
            AppendWord(bytes, entry.userID);
            AppendWord(bytes, entry.uniqueID);
        }
        return bytes;
    }

    static void AppendWord(dynamic_array<UInt8>& bytes, UInt32 word)
    {
        // Lowest byte first: 20000 is 0x4E20 and becomes 20 4E 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(UInt8(word >> shift));
    }
    static void AppendString(dynamic_array<UInt8>& bytes, const std::string& text)
    {
        AppendWord(bytes, UInt32(text.size()));
        for (const char c : text)
            bytes.push_back(UInt8(c));
        // Padding is measured on the whole buffer, which works because every earlier piece also
        // ended on a multiple of 4. "Enemy" takes 4 + 5 bytes and 3 zeros, 12 in all; an empty
        // string needs no padding.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }

private:
    std::vector<std::string> m_Tags;
    // Indexed by layer number; slots that Layer() never touches stay empty.
    std::string m_Layers[TagManager::kLayerCount];
    std::vector<SortingLayerEntry> m_SortingLayers;
};

bool SameBytes(const dynamic_array<UInt8>& a, const dynamic_array<UInt8>& b)
{
    // The sizes are compared first, so memcmp never runs past the end of the shorter array.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

class TagManagerTest : public ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        manager = NewObject<TagManager>();
        // Registration reaches its manager through this slot, for instance to reset the sorting
        // layers or to put an instance ID on a message.
        SetManagerInSlot(ManagerContext::kTagManager, manager);
    }

    // May be called several times in one test, since every read replaces the tags and layers of
    // the one before.
    void Read(const StoredTagManager& stored)
    {
        dynamic_array<UInt8> bytes = stored.Bytes();
        ReadObjectFromArray(*manager, bytes, 0);
    }

    TagManager* manager = nullptr;
};
} // namespace

TEST_F(TagManagerTest, ReadWithNothingStored_GivesTheBuiltinTagsLayersAndDefaultSortingLayer)
{
    LogCapture log;
    Read(StoredTagManager());

    struct Tag
    {
        const char* name;
        int tag;
    };
    // -1 marks a name that must not be found. Number 4 is left out here and checked on its own
    // below.
    const Tag tags[] = {{"Untagged", 0}, {"Respawn", 1},    {"Finish", 2},         {"EditorOnly", 3},
                        {"MainCamera", 5}, {"Player", 6},   {"GameController", 7}, {"Enemy", -1}};
    for (const Tag& tag : tags)
    {
        SCOPED_TRACE(tag.name);
        EXPECT_EQ(TagManager::StringToTag(tag.name), tag.tag);
        // A name that isn't found has no number to look up in reverse, and -1 cast to UInt32 would
        // turn into 4294967295.
        if (tag.tag >= 0)
        {
            EXPECT_EQ(TagManager::TagToString(UInt32(tag.tag)), tag.name);
        }
    }
    EXPECT_EQ(TagManager::TagToString(4), "");

    struct Layer
    {
        const char* name;
        int layer;
    };
    const Layer layers[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2},
                            {"Water", 4},   {"UI", 5},            {"Terrain", -1}};
    for (const Layer& layer : layers)
    {
        SCOPED_TRACE(layer.name);
        EXPECT_EQ(TagManager::NameToLayer(layer.name), layer.layer);
        if (layer.layer >= 0)
        {
            EXPECT_EQ(TagManager::LayerToName(UInt32(layer.layer)), layer.name);
        }
    }
    // 3, 6 and 7 are builtin slots without a name; 8 and 31 are the first and last user layers.
    for (const UInt32 unnamed : {3u, 6u, 7u, 8u, 31u})
        EXPECT_EQ(TagManager::LayerToName(unnamed), "") << unnamed;

    // Nothing was stored, so this one entry was added during the read. The assert guards the [0]
    // accesses that follow.
    ASSERT_EQ(manager->GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetSortingLayers()[0].userID, 0u);
    EXPECT_EQ(manager->GetSortingLayers()[0].uniqueID, 0u);
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
    // The stored user layers are 24 empty names: the first enters the table, the rest log nothing.
    EXPECT_EQ(log.CountContaining("already registered"), 0);
    EXPECT_EQ(log.CountContaining("Error while reading"), 0);
}

TEST_F(TagManagerTest, StoredTags_GetNumbersFrom20000AndWriteBackUnchanged)
{
    Read(StoredTagManager().Tags({"Enemy", ""}));

    EXPECT_EQ(TagManager::StringToTag("Enemy"), 20000);
    EXPECT_EQ(TagManager::TagToString(20000), "Enemy");
    EXPECT_EQ(TagManager::TagToString(20001), "");
    // An empty result from TagToString(20001) could also mean an unknown number. Only this reverse
    // lookup proves that the empty name was registered, as the second stored tag: 20000 + 1.
    EXPECT_EQ(TagManager::StringToTag(""), 20001);

    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*manager, written, 0);
    StoredTagManager expected;
    // The Default sorting layer was not in the bytes that were read, yet it is written, because
    // reading had added it to the manager.
    expected.Tags({"Enemy", ""}).SortingLayers({{"Default", 0, 0}});
    // Builtin names were not stored either, but they are written from the tables. Slot 3 has no
    // name and stays empty in the expected bytes.
    for (int layer : {0, 1, 2, 4, 5})
        expected.Layer(layer, TagManager::LayerToName(UInt32(layer)));
    EXPECT_TRUE(SameBytes(written, expected.Bytes()));
}

TEST_F(TagManagerTest, Writing_EndsTheTagListWithOneEmptyName)
{
    struct Case
    {
        std::vector<std::string> stored;
        std::vector<std::string> written;
    };
    // A list that does not end with an empty name gains one, even when it has no tags at all; the
    // last case already ends with one and must not gain a second.
    const Case cases[] = {
        {{}, {""}},
        {{"Enemy"}, {"Enemy", ""}},
        {{"Enemy", "Boss"}, {"Enemy", "Boss", ""}},
        {{"Enemy", ""}, {"Enemy", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored.size());
        Read(StoredTagManager().Tags(c.stored));
        dynamic_array<UInt8> written(kMemTempAlloc);
        WriteObjectToArray(*manager, written, 0);

        StoredTagManager expected;
        expected.Tags(c.written).SortingLayers({{"Default", 0, 0}});
        for (int layer : {0, 1, 2, 4, 5})
            expected.Layer(layer, TagManager::LayerToName(UInt32(layer)));
        EXPECT_TRUE(SameBytes(written, expected.Bytes()));
    }
}

TEST_F(TagManagerTest, StoredLayerNames_OnlyUserLayersAreTaken)
{
    // One slot of each kind: 2 is builtin with a name, 3 is builtin without one, 8 and 31 bound
    // the user range. A stored name below 8 is dropped even where the builtin slot is free.
    Read(StoredTagManager().Layer(2, "Renamed").Layer(3, "Three").Layer(8, "Ground").Layer(31, "Last"));

    EXPECT_EQ(TagManager::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(TagManager::LayerToName(3), "");
    EXPECT_EQ(TagManager::NameToLayer("Renamed"), -1);
    EXPECT_EQ(TagManager::NameToLayer("Ground"), 8);
    EXPECT_EQ(TagManager::LayerToName(31), "Last");
}

TEST_F(TagManagerTest, Reading_RebuildsTheTablesFromScratch)
{
    Read(StoredTagManager().Tags({"Enemy"}).Layer(9, "Ground"));
    // Numbering starts again at 20000, so Boss takes the number Enemy had. If the old entries
    // stayed, the two would clash on it.
    Read(StoredTagManager().Tags({"Boss"}));

    EXPECT_EQ(TagManager::StringToTag("Enemy"), -1);
    EXPECT_EQ(TagManager::StringToTag("Boss"), 20000);
    EXPECT_EQ(TagManager::NameToLayer("Ground"), -1);
    EXPECT_EQ(TagManager::LayerToName(9), "");
}

TEST_F(TagManagerTest, SortingLayerIndexFromUniqueID_CountsFromTheDefaultLayer)
{
    Read(StoredTagManager().SortingLayers({{"B", 5, 11}, {"Default", 0, 0}, {"F", 7, 12}}));

    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    struct Case
    {
        UInt32 uniqueID;
        int index;
    };
    // The result is the entry's position minus the default's. Default sits at 1, so ID 11 at
    // position 0 gives -1 and ID 12 at position 2 gives 1. The unknown ID 99 gives 0, which a
    // caller can't tell from the default layer itself.
    const Case cases[] = {{11, -1}, {12, 1}, {99, 0}, {0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uniqueID);
        EXPECT_EQ(manager->SortingLayerIndexFromUniqueID(c.uniqueID), c.index);
    }
}

TEST_F(TagManagerTest, SortingLayersWithoutDefault_GetDefaultInFront)
{
    // Neither entry has user ID 0, so a default is inserted at position 0 and moves B to 1 and F
    // to 2.
    Read(StoredTagManager().SortingLayers({{"B", 5, 11}, {"F", 7, 12}}));

    const std::vector<SortingLayerEntry>& layers = manager->GetSortingLayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "Default");
    EXPECT_EQ(layers[0].userID, 0u);
    EXPECT_EQ(layers[1].name, "B");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(manager->SortingLayerIndexFromUniqueID(12), 2);
}

TEST_F(TagManagerTest, FindDefaultSortingLayer_TakesTheFirstEntryWithUserIDZero)
{
    // No entry is named "Default", yet none is added: user ID 0 decides, not the name. The first
    // match, at position 1, becomes the default, so unique ID 3 at position 2 gives 2 - 1 = 1.
    manager->SetSortingLayers({{"A", 3, 1}, {"First", 0, 2}, {"Second", 0, 3}});
    manager->AddDefaultSortingLayerIfMissing();
    manager->FindDefaultSortingLayer();
    EXPECT_EQ(manager->GetSortingLayers().size(), 3u);
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(manager->SortingLayerIndexFromUniqueID(3), 1);
}

TEST_F(TagManagerTest, LayerToName_OutOfBoundsLogsAnErrorAndGivesEmpty)
{
    // Fills the tables first, so that the empty names below come from the bounds check and not
    // from missing tables.
    TagManager::RegisterDefaultTagsAndLayers();
    // 32 is the first index past the end, and UInt32(-1) is what a negative index becomes when it
    // is passed as unsigned.
    for (const UInt32 layer : {32u, 1000u, UInt32(-1)})
    {
        SCOPED_TRACE(layer);
        LogCapture log;
        EXPECT_EQ(TagManager::LayerToName(layer), "");
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "Layer index out of bounds");
        EXPECT_EQ(LogTypeFromMode(log.Entries()[0].mode), kLogTypeError);
    }
}

TEST_F(TagManagerTest, RegisteringTwice_KeepsTheFirstAndLogsAPlainMessage)
{
    TagManager::RegisterDefaultTagsAndLayers();
    struct Case
    {
        void (*registration)();
        const char* message;
        int logCount;
    };
    // For tags and for layers, one case reuses a name under a new number and one reuses a number
    // for a new name. The cases share the same tables, so their effects add up for the checks
    // after the loop.
    const Case cases[] = {
        {[] { TagManager::RegisterTag(30, "Player"); }, "Default GameObject Tag: Player already registered", 1},
        {[] { TagManager::RegisterTag(6, "Hero"); }, "Default GameObject Tag for name: Hero already registered", 1},
        {[] { TagManager::RegisterLayer(9, "Water"); }, "Default GameObject BitMask: Water already registered", 1},
        {[] { TagManager::RegisterLayer(4, "Lava"); }, "Default GameObject BitMask for name: Lava already registered",
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        c.registration();
        EXPECT_EQ(log.CountContaining(c.message), c.logCount);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(LogTypeFromMode(log.Entries()[0].mode), kLogTypeLog);
    }
    // The two directions are kept apart, and each refuses only its own duplicate. Number 30 was
    // free and now gives "Player", while "Player" still gives 6; "Hero" was free and now gives 6,
    // while 6 still gives "Player".
    EXPECT_EQ(TagManager::StringToTag("Player"), 6);
    EXPECT_EQ(TagManager::TagToString(30), "Player");
    EXPECT_EQ(TagManager::StringToTag("Hero"), 6);
    EXPECT_EQ(TagManager::TagToString(6), "Player");
    // A name refused by the table still names its empty slot.
    EXPECT_EQ(TagManager::NameToLayer("Water"), 4);
    EXPECT_EQ(TagManager::LayerToName(9), "Water");
    EXPECT_EQ(TagManager::LayerToName(4), "Water");
    EXPECT_EQ(TagManager::NameToLayer("Lava"), 4);
}

TEST_F(TagManagerTest, RegistrationMessages_CarryTheInstanceIDOfTheSlotManager)
{
    TagManager::RegisterDefaultTagsAndLayers();
    int32_t seenInstanceID = 0;
    // The hook lambda captures nothing, so it reaches the local variable through this static
    // pointer.
    static int32_t* s_Seen = nullptr;
    s_Seen = &seenInstanceID;
    SetPreLogHook([](std::string&, std::string&, std::string&, int, std::string&, int&, int, int instanceID) {
        *s_Seen = instanceID;
    });
    // "Player" already belongs to number 6, so this call is sure to log, and that runs the hook.
    TagManager::RegisterTag(40, "Player");
    // Must happen before the test returns: a later message would otherwise write through s_Seen
    // into a local that is gone.
    SetPreLogHook(nullptr);
    EXPECT_EQ(seenInstanceID, manager->GetInstanceID());
}

TEST_F(TagManagerTest, RegisterDefaultTagsAndLayers_ResetsTheSlotManagersSortingLayers)
{
    // Neither entry is a default. Both must vanish, rather than keep their place behind an
    // inserted Default as they do after a read.
    manager->SetSortingLayers({{"B", 5, 11}, {"F", 7, 12}});
    TagManager::RegisterDefaultTagsAndLayers();
    ASSERT_EQ(manager->GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
}

TEST_F(TagManagerTest, TypeTree_NamesTypesAndMetaFlagsOfTheStoredFields)
{
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);

    EXPECT_EQ(tree.name, "Base");
    EXPECT_EQ(tree.type, "TagManager");
    // One tag list, 32 layers and one sorting-layer list. The loop below steps through them
    // without an end check, so the count has to hold.
    ASSERT_EQ(tree.children.size(), 34u);
    auto field = tree.children.begin();
    EXPECT_EQ(field->name, "tags");
    EXPECT_EQ(field->type, "vector");
    EXPECT_EQ(field->metaFlags & kTagListMetaFlags, kTagListMetaFlags);
    const TypeTree* element = field->FindChildByPath("Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->type, "string");
    for (int layer = 0; layer < TagManager::kLayerCount; ++layer)
    {
        // Steps before it checks: the iterator still stands on "tags" when the loop begins, so
        // layer 0 is the second child.
        ++field;
        const std::string expected =
            (layer < 8 ? "Builtin Layer " : "User Layer ") + std::to_string(layer);
        SCOPED_TRACE(expected);
        EXPECT_EQ(field->name, expected);
        EXPECT_EQ(field->type, "string");
        EXPECT_EQ(field->metaFlags & kNotEditableMask, layer < 8 ? kNotEditableMask : 0);
    }
    ++field;
    EXPECT_EQ(field->name, "m_SortingLayers");
    const TypeTree* entry = field->FindChildByPath("Array.data");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, "SortingLayerEntry");
    ASSERT_EQ(entry->children.size(), 3u);
    const char* names[] = {"name", "userID", "uniqueID"};
    const char* types[] = {"string", "unsigned int", "unsigned int"};
    int i = 0;
    // The assert on three children keeps i inside the two name arrays.
    for (const TypeTree& child : entry->children)
    {
        EXPECT_EQ(child.name, names[i]);
        EXPECT_EQ(child.type, types[i]);
        ++i;
    }
}

TEST_F(TagManagerTest, Lookups_WithoutTheGlobalTables_FindNothing)
{
    TagManager::CleanupGlobalTables();
    EXPECT_EQ(TagManager::StringToTag("Player"), -1);
    EXPECT_EQ(TagManager::TagToString(6), "");
    EXPECT_EQ(TagManager::NameToLayer("Water"), -1);
    EXPECT_EQ(TagManager::LayerToName(4), "");
    // The tables are global, so they are set up again for whatever runs next in this process.
    TagManager::InitializeGlobalTables();
}

TEST_F(TagManagerTest, StringToTagChecked_ReadsTheTagTablesAndReportsAnUndefinedName)
{
    TagManager::RegisterDefaultTagsAndLayers();
    // Adds a user tag next to the builtin ones, so that the checked lookup is tried on both kinds.
    TagManager::RegisterTag(TagManager::kFirstUserTag, "Enemy");
    {
        // The block ends this capture before the next one starts, so the silent lookups and the
        // failing one are counted apart.
        LogCapture log;
        EXPECT_EQ(StringToTagChecked("Player"), 6);
        EXPECT_EQ(StringToTagChecked("Enemy"), int(TagManager::kFirstUserTag));
        EXPECT_TRUE(log.Entries().empty());
    }
    LogCapture log;
    EXPECT_EQ(StringToTagChecked("Ghost"), -1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Tag: Ghost is not defined!");
    EXPECT_EQ(LogTypeFromMode(log.Entries()[0].mode), kLogTypeError);
}
