/*
 * Checks how the scene settings start up, read their stored bytes and describe their fields. The
 * fixture registers and initialises the classes, which also makes the global culling scene. The
 * reading test builds a byte stream by hand, reads it into a new object, compares the captured log
 * and the lists, and writes the object out again to see what was kept. The type tree test looks
 * fields up by path, since stored data depends on their names and types.
 */
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class SceneSettingsTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The stub runs before the classes are registered and initialised; the first test relies
        // on this start-up alone to make the culling scene.
        InitializeObjectRegistry();
        SceneSettings::ClassRegistrationStub();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
    }

    // The stored form: the block (count, bytes, padded), then the renderer
    // list with one entry and an empty portal list.
    static dynamic_array<UInt8> StoredSettings(const std::vector<UInt8>& block)
    {
        std::vector<UInt8> bytes;
        auto word = [&bytes](SInt32 v) {
            UInt8 b[4];
            std::memcpy(b, &v, 4);
            bytes.insert(bytes.end(), b, b + 4);
        };
        word(SInt32(block.size()));
        bytes.insert(bytes.end(), block.begin(), block.end());
        // The count word is 4 bytes, so padding the whole buffer pads the block: 6 bytes give 4 +
        // 6 = 10, filled up to 12.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        word(1);
        // The one renderer reference takes 8 bytes, all zero.
        word(0), word(0);
        word(0);
        dynamic_array<UInt8> out(kMemTempAlloc);
        for (UInt8 b : bytes)
            out.push_back(b);
        return out;
    }
};

TEST_F(SceneSettingsTests, ClassStartUp_MakesTheCullingSceneAndCleanUpDestroysIt)
{
    ASSERT_NE(GetRendererScenePtr(), nullptr);
    EXPECT_EQ(Object::ClassIDToString(29), "SceneSettings");
    Object::CleanupAllClasses();
    EXPECT_EQ(GetRendererScenePtr(), nullptr);
}

TEST_F(SceneSettingsTests, OcclusionBlock_AForeignBlockIsReportedAndNothingIsKept)
{
    const std::string warning =
        "[not an error] Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.";
    const struct
    {
        const char* name;
        std::vector<UInt8> block;
        bool warns;
    } cases[] = {
        {"empty", {}, false},
        {"empty marker", {0xDE, 0xC0, 0xAD, 0xBA, 1, 2}, false},
        {"foreign block", {1, 2, 3, 4, 5, 6, 7}, true},
        {"shorter than a word", {0xDE, 0xC0}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps one block's result from hiding the next one's.
        SceneSettings* settings = NewObject<SceneSettings>();
        LogCapture log;
        dynamic_array<UInt8> stored = StoredSettings(c.block);
        ReadObjectFromArray(*settings, stored, 0);
        EXPECT_EQ(log.Messages(), c.warns ? std::vector<std::string>{warning} : std::vector<std::string>{});
        EXPECT_FALSE(settings->HasOcclusionData());
        // The lists after the block are read in place.
        EXPECT_EQ(settings->GetPVSObjects().size(), 1u);
        EXPECT_TRUE(settings->GetPVSPortals().empty());
        // Nothing usable was kept, so the block is written back empty.
        dynamic_array<UInt8> written(kMemTempAlloc);
        WriteObjectToArray(*settings, written, 0);
        // 20 bytes: the block's count (4), the renderer list's count and its 8-byte reference (4 +
        // 8), and the portal list's count (4).
        EXPECT_EQ(written.size(), 4u + (4u + 8u) + 4u);
    }
}

TEST_F(SceneSettingsTests, TypeTree_NamesTheBlockAndTheReferenceLists)
{
    SceneSettings* settings = NewObject<SceneSettings>();
    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    EXPECT_EQ(tree.type, "SceneSettings");
    const struct
    {
        const char* path;
        const char* type;
    } fields[] = {{"m_PVSData", "vector"},
                  {"m_PVSData.Array.data", "UInt8"},
                  {"m_PVSObjectsArray.Array.data", "PPtr<Renderer>"},
                  {"m_PVSPortalsArray.Array.data", "PPtr<OcclusionPortal>"}};
    for (const auto& f : fields)
    {
        const TypeTree* node = tree.FindChildByPath(f.path);
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(node->type, f.type) << f.path;
    }
}
} // namespace
