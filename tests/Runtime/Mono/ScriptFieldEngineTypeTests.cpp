/*
 * Checks how Rect and LayerMask script fields are described in a type tree and laid out in binary
 * data, and how references resolve when a read runs with the threaded flag. The tree test
 * transfers an instance into nodes and inspects them by path. The other two build byte buffers by
 * hand in field order and read them into a managed instance, so the order of the append calls must
 * match the fields' order.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldTransfer.h"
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
// Rect and LayerMask as the engine assembly declares them.
using ScriptFieldEngineTypeTests = ScriptFieldTestFixture;

TEST_F(ScriptFieldEngineTypeTests, RectAndLayerMask_CarryVersionTwo_AndRectIsNoInlineVector)
{
    MonoObject* holder = NewInstance("RectMaskHolder");
    // The kinds come from the engine assembly's own value types.
    EXPECT_EQ(mono_class_get_image(Manager().GetCommonClasses().rect),
              Manager().GetAssemblyImage(MonoManager::kEngineAssemblyIndex));
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptInstance(transfer, holder, mono_object_get_class(holder), nullptr);
    transfer.EndTransfer();
    const TypeTree* area = tree.FindChildByPath("area");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->type, "Rectf");
    EXPECT_EQ(area->version, 2);
    // A Rect is four floats, which could pass for a four-component vector; the flag must stay
    // clear.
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
    // Comparing with the whole mask requires both bits, 0x400000 and 0x1, to be set; a plain
    // non-zero test would accept either one.
    EXPECT_EQ(bits->metaFlags & 0x400001, 0x400001);
    EXPECT_EQ(tree.FindChildByPath("areas.Array.data")->type, "Rectf");
}

TEST_F(ScriptFieldEngineTypeTests, RectAndLayerMask_RoundTripTheirBytes)
{
    // The buffer holds 16 bytes for area, 4 for mask, 4 for the array length 1 and 16 for its
    // single Rect, 40 in all.
    std::vector<uint8_t> bytes;
    for (float value : {1.0f, 2.0f, 30.0f, 40.0f})
        AppendFloat(bytes, value);
    AppendInt(bytes, 0x12345678);
    AppendInt(bytes, 1);
    for (float value : {5.0f, 6.0f, 7.0f, 8.0f})
        AppendFloat(bytes, value);
    MonoObject* holder = NewInstance("RectMaskHolder");
    Read(holder, bytes);
    // Mono copies the whole struct into this buffer, so it needs room for all four floats.
    float area[4] = {};
    mono_field_get_value(holder, Field(holder, "area"), area);
    EXPECT_EQ(area[0], 1.0f);
    EXPECT_EQ(area[2], 30.0f);
    EXPECT_EQ(area[3], 40.0f);
    EXPECT_EQ(Get<int32_t>(holder, "mask"), 0x12345678);
    MonoArray* areas = reinterpret_cast<MonoArray*>(GetObject(holder, "areas"));
    ASSERT_NE(areas, nullptr);
    ASSERT_EQ(mono_array_length(areas), 1u);
    // The element size is passed by hand: 16 bytes, the four floats of one Rect.
    const float* element = reinterpret_cast<const float*>(mono_array_addr_with_size(areas, 16, 0));
    EXPECT_EQ(element[1], 6.0f);
    // Writing must give back the same 40 bytes, which ties the write layout to the read layout.
    EXPECT_EQ(Write(holder), bytes);
}

TEST_F(ScriptFieldEngineTypeTests, ThreadedRead_ResolvesLoadedObjectsThroughTheLockedLookup)
{
    GameObject* gameObject = NewGameObject("target");
    MonoBehaviour* target = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoObject* holder = NewInstance("ReferenceHolder");
    // The reference takes two ints, the instance ID and a zero; the last zero is the length of the
    // empty targets array.
    std::vector<uint8_t> bytes;
    AppendInt(bytes, target->GetInstanceID());
    AppendInt(bytes, 0);
    AppendInt(bytes, 0);
    Read(holder, bytes, kThreadedSerialization);
    EXPECT_EQ(GetObject(holder, "target"), target->GetInstance());
    // An ID nobody has loaded resolves to null on the threaded path as well.
    bytes[0] = 0x7F;
    bytes[3] = 0x00;
    // The holder is reused and still points at the target from the first read, so null here shows
    // that an unresolved ID overwrites the field.
    Read(holder, bytes, kThreadedSerialization);
    EXPECT_EQ(GetObject(holder, "target"), nullptr);
}
} // namespace
