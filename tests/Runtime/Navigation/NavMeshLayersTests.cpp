/*
 * Tests the table of 32 navigation layers: the defaults a reset gives, cost lookup by index, the
 * type tree that describes the records, and writing them to bytes and back. The fixture makes a
 * new object for each test. Each test resets it before checking, because the built-in names, costs
 * and edit types that the checks rely on come from the reset.
 */
#include "Runtime/Navigation/NavMeshLayers.h"

#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManagerFixture.h"

#include <gtest/gtest.h>

namespace
{
class NavMeshLayersTest : public ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The class stays registered from one test to the next, so only the first test to find it
        // unknown registers it.
        if (Object::StringToClassID("NavMeshLayers") == -1)
            NavMeshLayers::RegisterClass();
        layers = NewObject<NavMeshLayers>();
    }
    NavMeshLayers* layers = nullptr;
};

TEST_F(NavMeshLayersTest, Reset_SetsTheBuiltInLayersAndKeepsUserNames)
{
    NavMeshLayerData named;
    named.name = "Water";
    named.cost = 5.0f;
    // Layer 7 is a user layer: the reset keeps its name but puts its cost back from 5 to 1.
    layers->SetLayer(7, named);
    layers->Reset();
    // Edit type 0 goes with the layer that can't be changed, 2 with built-in layers whose cost can
    // be, and 3 with user layers, whose name can be changed as well.
    const struct
    {
        int index;
        const char* name;
        float cost;
        int editType;
    } expected[] = {{0, "Default", 1.0f, 2}, {1, "Not Walkable", 1.0f, 0}, {2, "Jump", 2.0f, 2},
                    {3, "", 1.0f, 3},        {7, "Water", 1.0f, 3},        {31, "", 1.0f, 3}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(layers->GetLayer(e.index).name, e.name);
        EXPECT_EQ(layers->GetLayer(e.index).cost, e.cost);
        EXPECT_EQ(layers->GetLayer(e.index).editType, e.editType);
    }
}

TEST_F(NavMeshLayersTest, LayerCosts_OutOfBoundsLogsAndAnswersZero)
{
    layers->Reset();
    // SetLayer replaces the whole record, so the layer is read, changed and written back to keep
    // its other values.
    NavMeshLayerData last = layers->GetLayer(31);
    last.cost = 4.0f;
    layers->SetLayer(31, last);
    LogCapture log;
    EXPECT_EQ(layers->GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers->GetLayerCost(31), 4.0f);
    // The log must still be empty here, so that the message checked below can come only from index
    // 32, the first one out of range.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(layers->GetLayerCost(32), 0.0f);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Index out of bounds"}));
}

TEST_F(NavMeshLayersTest, TypeTree_NamesTheRecordsAndMarksWhatCannotBeEdited)
{
    layers->Reset();
    TypeTree tree;
    GenerateTypeTree(*layers, tree, 0);
    EXPECT_EQ(tree.type, "NavMeshLayers");
    ASSERT_EQ(tree.children.size(), 32u);
    // The children stand in layer order, and the iterator moves on one layer at a time from here.
    auto record = tree.children.begin();
    EXPECT_EQ(record->name, "Built-in Layer 0");
    std::advance(record, 1);
    // Layer 1 may not be edited at all.
    const TypeTree* name = record->FindChildByPath("name");
    const TypeTree* cost = record->FindChildByPath("cost");
    const TypeTree* editType = record->FindChildByPath("editType");
    ASSERT_TRUE(name != nullptr && cost != nullptr && editType != nullptr);
    EXPECT_EQ(record->type, "NavMeshLayerData");
    EXPECT_EQ(name->type, "string");
    EXPECT_EQ(cost->type, "float");
    EXPECT_EQ(editType->type, "int");
    EXPECT_NE(name->metaFlags & kNotEditableMask, 0);
    EXPECT_NE(cost->metaFlags & kNotEditableMask, 0);
    // Both bits of 17, 16 and 1, must be set, so the masked value is compared with 17 and not just
    // with zero.
    EXPECT_EQ(editType->metaFlags & 17, 17);
    std::advance(record, 1);
    EXPECT_EQ(record->name, "Built-in Layer 2");
    EXPECT_NE(record->FindChildByPath("name")->metaFlags & kNotEditableMask, 0);
    EXPECT_EQ(record->FindChildByPath("cost")->metaFlags & kNotEditableMask, 0);
    std::advance(record, 1);
    EXPECT_EQ(record->name, "User Layer 0");
    EXPECT_EQ(record->FindChildByPath("name")->metaFlags & kNotEditableMask, 0);
    EXPECT_EQ(record->FindChildByPath("cost")->metaFlags & kNotEditableMask, 0);
    // User layers count from 0 after the three built-in ones, so the last layer, 31, is number 31
    // - 3 = 28.
    EXPECT_EQ(tree.children.back().name, "User Layer 28");
}

TEST_F(NavMeshLayersTest, StoredLayers_ReadBackAsWritten)
{
    layers->Reset();
    NavMeshLayerData water;
    water.name = "Water";
    water.cost = 3.5f;
    water.editType = 3;
    layers->SetLayer(9, water);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*layers, bytes, 0);
    // Each record: the name's length and characters aligned to 4, the cost and the edit type.
    size_t expected = 0;
    // "Water" takes 4 + 8 + 8 = 20 bytes, as its five characters are padded to eight. An empty
    // name leaves 4 + 0 + 8 = 12.
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        expected += 4 + (layers->GetLayer(i).name.size() + 3) / 4 * 4 + 8;
    EXPECT_EQ(bytes.size(), expected);

    // This object isn't reset, and layer 9 was stored with values other than the defaults, so a
    // match there shows that the bytes were read.
    NavMeshLayers* read = NewObject<NavMeshLayers>();
    ReadObjectFromArray(*read, bytes, 0);
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
    {
        EXPECT_EQ(read->GetLayer(i).name, layers->GetLayer(i).name) << i;
        EXPECT_EQ(read->GetLayer(i).cost, layers->GetLayer(i).cost) << i;
        EXPECT_EQ(read->GetLayer(i).editType, layers->GetLayer(i).editType) << i;
    }
    // The global accessor answers from the manager slot, so the object has to be put there first.
    SetManagerInSlot(ManagerContext::kNavMeshLayers, read);
    EXPECT_EQ(GetNavMeshLayers(), read);
    EXPECT_EQ(GetNavMeshLayers()->GetLayerCost(9), 3.5f);
}
} // namespace
