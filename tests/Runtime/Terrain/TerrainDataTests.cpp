// The terrain data asset: its stored layout, what reading keeps, awake and
// destruction towards its users, and the consistency check of its trees.
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Terrain/TerrainFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A little-endian stream of 32-bit words, the form the binary writer gives in memory.
struct Words
{
    std::vector<UInt8> bytes;
    // Appends the four bytes as the host holds them, so 512 becomes 00 02 00 00 on a little-endian
    // host. Returning the stream itself lets a whole record be written as one chain.
    Words& Int(int32_t value)
    {
        const auto* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + 4);
        return *this;
    }
    Words& Float(float value)
    {
        const auto* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + 4);
        return *this;
    }
};

// Serializes into a temporary array and hands back an ordinary vector, so a test can keep the
// bytes, compare them whole or feed them to ReadInto on another asset.
std::vector<UInt8> Written(TerrainData& terrain)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(terrain, bytes, 0);
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

void ReadInto(TerrainData& terrain, const std::vector<UInt8>& stored)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(stored.size());
    // The resized array holds indeterminate bytes until the copy fills it. An empty vector may
    // give a null data pointer, which memcpy must not receive even for a length of zero.
    if (!stored.empty())
        std::memcpy(bytes.data(), stored.data(), stored.size());
    ReadObjectFromArray(terrain, bytes, 0);
}

// Lists the direct children as "type name" in stored order. Nested fields are left out, so each
// level of the tree needs its own call, and a reordered field fails the comparison just as a
// renamed one does.
std::vector<std::string> FieldsOf(const TypeTree& node)
{
    std::vector<std::string> fields;
    for (const TypeTree& child : node.children)
        fields.push_back(child.type + " " + child.name);
    return fields;
}

class TerrainDataTest : public TerrainFixture
{
};
} // namespace

// Compares the whole stream, so an added, dropped or moved field fails here even if its value is a
// default. The expected stream has 31 words, 124 bytes in all.
TEST_F(TerrainDataTest, AFreshAsset_StoresExactlyItsConstructionDefaults)
{
    TerrainData* terrain = NewTerrain();
    Words expected;
    expected.Int(0);                                          // m_Name
    // An empty array is stored as its element count alone, hence one zero word for the splats and
    // one for the alphamaps.
    expected.Int(0).Int(0).Int(512).Int(512);                 // splats, alphamaps, two resolutions
    expected.Int(0).Int(0).Int(0).Int(8).Int(0);              // patches, prototypes, count, samples, rotations
    expected.Float(0.7f).Float(0.6f).Float(0.5f).Float(0.0f); // WavingGrassTint
    expected.Float(0.5f).Float(0.5f).Float(0.5f);             // strength, amount, speed
    expected.Int(0).Int(0).Int(0);                            // tree instances, tree prototypes, atlas textures
    expected.Int(0).Int(0).Int(0);                            // heights, errors, bounds
    // An unset reference still takes two words.
    expected.Int(0).Int(0);                                   // the physic material
    expected.Int(0).Int(0).Int(0);                            // width, height, levels
    expected.Float(1.0f).Float(1.0f).Float(1.0f);             // scale
    EXPECT_EQ(Written(*terrain), expected.bytes);
}

// Checks the description that goes with the data: field names and order through FieldsOf, then the
// record types and sizes that sit inside the arrays.
TEST_F(TerrainDataTest, TheTypeDescription_NamesEveryFieldAndRecordWithItsSize)
{
    TerrainData* terrain = NewTerrain();
    TypeTree tree;
    GenerateTypeTree(*terrain, tree, 0);
    EXPECT_EQ(tree.type, "TerrainData");
    EXPECT_EQ(FieldsOf(tree), (std::vector<std::string>{"string m_Name", "SplatDatabase m_SplatDatabase",
                                                        "DetailDatabase m_DetailDatabase", "Heightmap m_Heightmap"}));
    // The flag is tested by mask because a node's metaFlags may carry other bits as well.
    for (const char* part : {"m_SplatDatabase", "m_DetailDatabase", "m_Heightmap"})
        EXPECT_NE(tree.FindChildByPath(part)->metaFlags & kHideInEditorMask, 0) << part;
    EXPECT_EQ(FieldsOf(*tree.FindChildByPath("m_DetailDatabase")),
              (std::vector<std::string>{"vector m_Patches", "vector m_DetailPrototypes", "int m_PatchCount",
                                        "int m_PatchSamples", "vector m_RandomRotations", "ColorRGBA WavingGrassTint",
                                        "float m_WavingGrassStrength", "float m_WavingGrassAmount",
                                        "float m_WavingGrassSpeed", "vector m_TreeInstances", "vector m_TreePrototypes",
                                        "vector m_PreloadTextureAtlasData"}));
    EXPECT_EQ(FieldsOf(*tree.FindChildByPath("m_Heightmap")),
              (std::vector<std::string>{"vector m_Heights", "vector m_PrecomputedError", "vector m_MinMaxPatchHeights",
                                        "PPtr<PhysicMaterial> m_DefaultPhysicMaterial", "int m_Width", "int m_Height",
                                        "int m_Levels", "Vector3f m_Scale"}));
    EXPECT_EQ(FieldsOf(*tree.FindChildByPath("m_DetailDatabase.WavingGrassTint")),
              (std::vector<std::string>{"float r", "float g", "float b", "float a"}));

    // One expectation per array element type. The path goes through the array's "Array.data" node,
    // which describes a single element.
    struct Record
    {
        const char* path;
        const char* type;
        int byteSize;
    };
    // A positive size means every element takes the same number of bytes. DetailPatch holds two
    // arrays of its own, so its length differs from patch to patch and the description gives -1.
    const Record records[] = {
        {"m_SplatDatabase.m_Splats.Array.data", "SplatPrototype", 32},
        {"m_DetailDatabase.m_DetailPrototypes.Array.data", "DetailPrototype", 84},
        {"m_DetailDatabase.m_TreeInstances.Array.data", "TreeInstance", 32},
        {"m_DetailDatabase.m_TreePrototypes.Array.data", "TreePrototype", 12},
        {"m_DetailDatabase.m_Patches.Array.data", "DetailPatch", -1},
    };
    for (const Record& record : records)
    {
        const TypeTree* node = tree.FindChildByPath(record.path);
        // Stops the test before the node is dereferenced; the path in the message tells which
        // record was not found.
        ASSERT_NE(node, nullptr) << record.path;
        EXPECT_EQ(node->type, record.type);
        EXPECT_EQ(node->byteSize, record.byteSize) << record.path;
    }
    EXPECT_EQ(tree.FindChildByPath("m_DetailDatabase.m_DetailPrototypes.Array.data")->version, 2);
    // A tree's colour is described as one packed 32-bit integer, unlike WavingGrassTint above,
    // which is four separate floats.
    const TypeTree* packed = tree.FindChildByPath("m_DetailDatabase.m_TreeInstances.Array.data.color");
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(FieldsOf(*packed), (std::vector<std::string>{"unsigned int rgba"}));
    EXPECT_NE(tree.FindChildByPath("m_Heightmap.m_Scale")->metaFlags & kTransferAsInlineVector, 0);
}

// Samples are two bytes wide, so an odd count ends off a four-byte boundary. The test pins the two
// filler bytes and then reads the stream back, to show that the reader skips them too.
TEST_F(TerrainDataTest, AnOddHeightCount_IsPaddedBeforeTheErrors)
{
    TerrainData* terrain = NewTerrain();
    // The size with both arrays empty. Their counts are already in it, so the difference below is
    // only elements and padding: 124 bytes grow to 136.
    const size_t even = Written(*terrain).size();
    terrain->GetHeightmap().m_Heights = {1, 2, 3};
    terrain->GetHeightmap().m_PrecomputedError = {0.5f};
    const std::vector<UInt8> odd = Written(*terrain);
    // Three samples of two bytes, two bytes of padding, one float.
    ASSERT_EQ(odd.size(), even + 6 + 2 + 4);
    // The padding lies between the samples and the error array's count.
    const size_t heightsAt = 4 * 21; // twenty words and the samples' count come first
    // The samples fill offsets 84 to 89, the padding 90 and 91, and the error count starts at 92.
    EXPECT_EQ(odd[heightsAt + 6], 0);
    EXPECT_EQ(odd[heightsAt + 7], 0);
    int32_t errorCount = 0;
    // Copied out rather than read through a cast pointer, which would break the aliasing rules.
    std::memcpy(&errorCount, odd.data() + heightsAt + 8, 4);
    EXPECT_EQ(errorCount, 1);
    TerrainData* back = NewTerrain();
    ReadInto(*back, odd);
    EXPECT_EQ(back->GetHeightmap().m_Heights, (std::vector<SInt16>{1, 2, 3}));
    EXPECT_EQ(back->GetHeightmap().m_PrecomputedError, (std::vector<float>{0.5f}));
}

// Covers the arrays of records: values survive unchanged, old elements of the target disappear,
// and writing the result again gives the same bytes.
TEST_F(TerrainDataTest, ReadingRecords_KeepsTheirValuesBitForBit_AndExactlyTheStoredCount)
{
    TerrainData* source = NewTerrain();
    DetailDatabase& details = source->GetDetailDatabase();
    for (int i = 0; i < 3; ++i)
    {
        DetailPrototype prototype;
        // 0.1 and one third have no exact float form, so any conversion or rounding on the way
        // would show up in the memcmp below.
        prototype.healthyColor = ColorRGBAf(0.1f * float(i), 0.3f, 1.0f / 3.0f, 0.75f);
        prototype.renderMode = i;
        details.m_DetailPrototypes.push_back(prototype);
    }
    TreeInstance tree;
    tree.position = Vector3f(0.25f, 0.5f, 0.75f);
    tree.color = ColorRGBA32(1, 2, 254, 255);
    tree.lightmapColor = ColorRGBA32(128, 0, 7, 9);
    source->GetTreeDatabase().m_TreeInstances = {tree};
    source->GetTreeDatabase().m_TreePrototypes = {TreePrototype{}};
    DetailPatch patch;
    patch.layerIndices = {1, 2, 3};
    patch.numberOfObjects = {4};
    details.m_Patches = {patch};
    const std::vector<UInt8> stored = Written(*source);

    TerrainData* target = NewTerrain();
    // Starts with more elements than are stored, so reading has to drop two of them instead of
    // only growing the array.
    target->GetDetailDatabase().m_DetailPrototypes.resize(5);
    ReadInto(*target, stored);
    const std::vector<DetailPrototype>& read = target->GetDetailDatabase().m_DetailPrototypes;
    ASSERT_EQ(read.size(), 3u);
    // The target had room for at least five, so a capacity of three shows that the storage was
    // replaced and not merely shortened.
    EXPECT_EQ(read.capacity(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(std::memcmp(&read[i].healthyColor, &details.m_DetailPrototypes[i].healthyColor, sizeof(ColorRGBAf)),
                  0);
        EXPECT_EQ(read[i].renderMode, int(i));
        // dryColor was never set on the source, so this is the prototype's default after the round
        // trip.
        EXPECT_FLOAT_EQ(read[i].dryColor.r, 205.0f / 255.0f);
    }
    const TreeInstance& back = target->GetTreeDatabase().m_TreeInstances.at(0);
    EXPECT_EQ(std::memcmp(&back.color, &tree.color, 4), 0);
    EXPECT_EQ(std::memcmp(&back.lightmapColor, &tree.lightmapColor, 4), 0);
    EXPECT_EQ(back.position.z, 0.75f);
    const DetailPatch& patchBack = target->GetDetailDatabase().m_Patches.at(0);
    EXPECT_EQ(patchBack.layerIndices, (std::vector<UInt8>{1, 2, 3}));
    EXPECT_EQ(patchBack.numberOfObjects, (std::vector<UInt8>{4}));
    // Catches fields that the checks above do not name.
    EXPECT_EQ(Written(*target), stored);
}

TEST_F(TerrainDataTest, Awake_TellsEachUserTwice_AndDestructionOnlyTheUsersStillAlive)
{
    TerrainData* terrain = NewTerrain();
    terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(1, 10, 1), &terrain_assets::Flat);
    TerrainChangeRecorder* stays = nullptr;
    TerrainChangeRecorder* goes = nullptr;
    GameObject* kept = NewUser("Kept", &stays);
    GameObject* lost = NewUser("Lost", &goes);
    terrain->AddUser(*kept);
    terrain->AddUser(*lost);
    // Adding the same user again must not register it twice. Otherwise the list would hold three
    // entries and each awake below would record four messages instead of two.
    terrain->AddUser(*kept);
    EXPECT_EQ(terrain->GetUsers().size(), 2u);

    // Both load modes must give the same notifications.
    for (const int mode : {0, int(kDidLoadThreaded)})
    {
        // Cleared in every round, so the expected pair belongs to one awake and not to the sum of
        // both.
        stays->flags.clear();
        terrain->AwakeAfterLoad(mode);
        EXPECT_EQ(stays->flags, (std::vector<int>{8, 8})) << "mode " << mode;
    }
    // Takes the recorder behind goes with it, so that pointer must not be used from here on. The
    // asset still has to get through its destruction without reaching this user.
    DestroyGameObjectHierarchy(*lost);
    stays->flags.clear();
    {
        // The registry lock is held for the whole deletion and released at the end of this block,
        // before the result is checked.
        ObjectRegistryLock lock;
        Object::DeleteObject(terrain);
    }
    // One message with a value of its own, different from the 8 sent on awake.
    EXPECT_EQ(stays->flags, (std::vector<int>{256}));
}

// With two prototypes the valid indices are 0 and 1. Of the five trees, those with 7, -1 and 7 go,
// and the other two keep their relative order.
TEST_F(TerrainDataTest, TheConsistencyCheck_ClampsTrees_AndRemovesThoseWithoutAPrototype)
{
    TerrainData* terrain = NewTerrain();
    TreeStore& trees = terrain->GetTreeDatabase();
    trees.m_TreePrototypes.resize(2);
    // One error per distinct bad index, in ascending order, whatever the trees' order.
    const int indices[] = {0, 7, 1, -1, 7};
    for (const int index : indices)
    {
        TreeInstance tree;
        tree.index = index;
        // One coordinate above the range, one below it and one inside: x becomes 1 and y becomes
        // 0.
        tree.position = Vector3f(1.5f, -0.5f, 0.5f);
        trees.m_TreeInstances.push_back(tree);
    }
    // Capture starts just before the check, so the exact comparison below sees only messages from
    // that call.
    LogCapture log;
    terrain->CheckConsistency();
    ASSERT_EQ(trees.m_TreeInstances.size(), 2u);
    EXPECT_EQ(trees.m_TreeInstances[0].index, 0);
    EXPECT_EQ(trees.m_TreeInstances[1].index, 1);
    EXPECT_EQ(trees.m_TreeInstances[1].position.x, 1.0f);
    EXPECT_EQ(trees.m_TreeInstances[1].position.y, 0.0f);
    // Three trees are removed but two messages appear, since index 7 occurs twice; -1 comes first
    // although a tree with 7 stands before it.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Tree removed: invalid prototype index -1",
                                                        "Tree removed: invalid prototype index 7"}));
}
