#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/TransferCommand.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacheReader.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/object.h>

namespace
{
// Runs the class's list built against a types table whose Rect and LayerMask
// entries are fixture structs of the same layouts.
class ScriptFieldEngineTypeTests : public ScriptFieldTestFixture
{
protected:
    void SetUp() override
    {
        ScriptFieldTestFixture::SetUp();
        m_Types = Manager().GetCommonClasses();
        m_Types.rect = FixtureClass("RectLike");
        m_Types.layerMask = FixtureClass("LayerMaskLike");
    }
    void Run(void* transfer, TransferKey key, MonoObject* instance)
    {
        TransferCommandList list;
        BuildTransferCommands(mono_object_get_class(instance), m_Types, 0, GetHandlersForKey(key), list, false);
        ScriptTransferContext context;
        context.instance = reinterpret_cast<char*>(instance);
        context.cursor = list.data();
        context.end = list.data() + list.size();
        context.transfer = transfer;
        ExecuteTransferCommands(context);
    }
    EngineScriptingTypes m_Types{};
};

TEST_F(ScriptFieldEngineTypeTests, RectAndLayerMask_CarryVersionTwo_AndRectIsNoInlineVector)
{
    MonoObject* holder = NewInstance("RectMaskHolder");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    Run(&transfer, kTypeTreeKey, holder);
    transfer.EndTransfer();
    const TypeTree* area = tree.FindChildByPath("area");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->type, "Rectf");
    EXPECT_EQ(area->version, 2);
    EXPECT_EQ(area->metaFlags & kTransferAsInlineVector, 0);
    EXPECT_EQ(area->children.size(), 4u);
    EXPECT_NE(tree.FindChildByPath("area.height"), nullptr);
    const TypeTree* mask = tree.FindChildByPath("mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->type, "BitField");
    EXPECT_EQ(mask->version, 2);
    const TypeTree* bits = tree.FindChildByPath("mask.m_Bits");
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->type, "unsigned int");
    EXPECT_EQ(bits->metaFlags & 0x400001, 0x400001);
    EXPECT_EQ(tree.FindChildByPath("areas.Array.data")->type, "Rectf");
}

TEST_F(ScriptFieldEngineTypeTests, RectAndLayerMask_RoundTripTheirBytes)
{
    std::vector<uint8_t> bytes;
    for (float value : {1.0f, 2.0f, 30.0f, 40.0f})
        AppendFloat(bytes, value);
    AppendInt(bytes, 0x12345678);
    AppendInt(bytes, 1);
    for (float value : {5.0f, 6.0f, 7.0f, 8.0f})
        AppendFloat(bytes, value);
    MonoObject* holder = NewInstance("RectMaskHolder");
    {
        dynamic_array<UInt8> stored;
        for (uint8_t byte : bytes)
            stored.push_back(byte);
        MemoryCacheReader source(stored);
        BinaryReadTransfer transfer;
        transfer.SetupRead(source, 0, UInt32(stored.size()), 0);
        Run(&transfer, kBinaryReadKey, holder);
        transfer.EndRead();
    }
    float area[4] = {};
    mono_field_get_value(holder, Field(holder, "area"), area);
    EXPECT_EQ(area[2], 30.0f);
    int32_t mask = 0;
    mono_field_get_value(holder, Field(holder, "mask"), &mask);
    EXPECT_EQ(mask, 0x12345678);
    dynamic_array<UInt8> written;
    MemoryCacheWriter sink(written);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    Run(&transfer, kBinaryWriteKey, holder);
    ASSERT_TRUE(transfer.CompleteWriting());
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);
}

TEST_F(ScriptFieldEngineTypeTests, ThreadedRead_ResolvesLoadedObjectsThroughTheLockedLookup)
{
    GameObject* gameObject = NewGameObject("target");
    MonoBehaviour* target = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoObject* holder = NewInstance("ReferenceHolder");
    std::vector<uint8_t> bytes;
    AppendInt(bytes, target->GetInstanceID());
    AppendInt(bytes, 0);
    AppendInt(bytes, 0);
    Read(holder, bytes, kThreadedSerialization);
    EXPECT_EQ(GetObject(holder, "target"), target->GetInstance());
    // An ID nobody has loaded resolves to null on the threaded path as well.
    bytes[0] = 0x7F;
    bytes[3] = 0x00;
    Read(holder, bytes, kThreadedSerialization);
    EXPECT_EQ(GetObject(holder, "target"), nullptr);
}
} // namespace
