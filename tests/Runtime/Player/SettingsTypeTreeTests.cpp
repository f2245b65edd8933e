#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Player/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name);
    return names;
}
} // namespace

class SettingsTypeTreeTest : public SettingsFixture
{
};

TEST_F(SettingsTypeTreeTest, PlayerSettings_NamesItsFieldsInStoredOrder)
{
    PlayerSettings* settings = NewObject<PlayerSettings>();
    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    EXPECT_EQ(tree.type, "PlayerSettings");
    const std::vector<std::string> names = ChildNames(tree);
    ASSERT_EQ(names.size(), 61u);
    EXPECT_EQ(names.front(), "AndroidProfiler");
    EXPECT_EQ(names[12], "defaultScreenWidthWeb");
    EXPECT_EQ(names[35], "Override IPod Music");
    EXPECT_EQ(names[36], "Prepare IOS For Recording");
    EXPECT_EQ(names.back(), "metroEnableLowLatencyPresentationAPI");

    const TypeTree* cursor = tree.FindChildByPath("defaultCursor");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->type, "PPtr<Texture2D>");
    const TypeTree* ratios = tree.FindChildByPath("m_SupportedAspectRatios");
    ASSERT_NE(ratios, nullptr);
    EXPECT_EQ(ratios->type, "AspectRatios");
    EXPECT_EQ(ChildNames(*ratios), (std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}));
}

TEST_F(SettingsTypeTreeTest, BuildSettings_NamesTheSceneListAndTheClassHashMap)
{
    BuildSettings* settings = NewObject<BuildSettings>();
    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    const TypeTree* levels = tree.FindChildByPath("levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->type, "vector");
    const TypeTree* level = levels->FindChildByPath("Array.data");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->type, "string");

    const TypeTree* hashes = tree.FindChildByPath("runtimeClassHashes");
    ASSERT_NE(hashes, nullptr);
    EXPECT_EQ(hashes->type, "map");
    const TypeTree* entry = hashes->FindChildByPath("Array.data");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, "pair");
    ASSERT_EQ(entry->children.size(), 2u);
    EXPECT_EQ(entry->children.front().name, "first");
    EXPECT_EQ(entry->children.front().type, "int");
    EXPECT_EQ(entry->children.back().name, "second");
    EXPECT_EQ(entry->children.back().type, "unsigned int");
    EXPECT_NE(tree.FindChildByPath("m_Version"), nullptr);
    EXPECT_NE(tree.FindChildByPath("m_AuthToken"), nullptr);
}

TEST_F(SettingsTypeTreeTest, QualitySettings_NamesEachLevelsFields)
{
    QualitySettings* quality = NewObject<QualitySettings>();
    quality->Reset();
    TypeTree tree;
    GenerateTypeTree(*quality, tree, 0);
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_CurrentQuality", "m_QualitySettings", "m_StrippedMaximumLODLevel"}));
    const TypeTree* level = tree.FindChildByPath("m_QualitySettings.Array.data");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->type, "QualitySetting");
    EXPECT_EQ(ChildNames(*level),
              (std::vector<std::string>{"name", "pixelLightCount", "shadows", "shadowResolution", "shadowProjection",
                                        "shadowCascades", "shadowDistance", "blendWeights", "textureQuality",
                                        "anisotropicTextures", "antiAliasing", "softParticles", "softVegetation",
                                        "vSyncCount", "lodBias", "maximumLODLevel", "particleRaycastBudget"}));
}
