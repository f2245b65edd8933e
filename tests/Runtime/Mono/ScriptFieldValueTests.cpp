/*
 * Checks how curves, gradients and offsets held in script fields are read from and written to the
 * binary script format. StoredComposites builds one byte stream in the field order of
 * CompositeHolder; the tests read it into a managed holder, inspect the native objects behind the
 * managed ones, and compare what Write gives back. The stream carries no names or tags, so the
 * append helpers must keep exactly the order and sizes the transfer code uses. The last two tests
 * look at the type tree and the transfer command lists instead.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/TransferCommand.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/object.h>

#include <cstring>
#include <string>

namespace
{
// Curves, gradients and offsets in script fields.
class ScriptFieldValueTests : public ScriptFieldTestFixture
{
protected:
    // The cast is unchecked, so T has to be the native type that belongs to the object's managed
    // class.
    template <class T> T* Native(MonoObject* object)
    {
        EXPECT_NE(object, nullptr);
        return static_cast<T*>(GetScriptingNativePointer(object));
    }
    // Reads the slot as an object pointer, so this fits arrays of reference types only, not arrays
    // of ints or structs.
    MonoObject* Element(MonoObject* array, int index)
    {
        return mono_array_get(reinterpret_cast<MonoArray*>(array), MonoObject*, index);
    }
    // The items of a List<T> field.
    MonoObject* ListItem(MonoObject* list, int index)
    {
        // List<T> keeps its items in a backing array that can be longer than the list, so the
        // index has to stay below _size, not below the array's length.
        MonoObject* items = nullptr;
        mono_field_get_value(list, mono_class_get_field_from_name(mono_object_get_class(list), "_items"), &items);
        return Element(items, index);
    }
};

// Low byte first: 32768 (0x8000) is stored as 00 80.
void AppendU16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

// A stored gradient: colour keys red then blue at 0 and 0.5 (alpha 255 and
// 128), alpha times 0 and 65535, counts 2 and 2, two bytes of alignment.
void AppendGradient(std::vector<uint8_t>& bytes, uint8_t colorKeyCount = 2)
{
    // Only two rows are given and the other six are zero. The format stores eight slots whatever
    // the counts say, so the unused ones must be written too.
    const uint8_t keys[8][4] = {{255, 0, 0, 255}, {0, 0, 255, 128}};
    for (const auto& key : keys)
        bytes.insert(bytes.end(), key, key + 4);
    // Times are 16-bit fractions of 65535, so 32768 stands for about 0.5.
    for (uint16_t time : {0, 32768, 0, 0, 0, 0, 0, 0})
        AppendU16(bytes, time);
    for (uint16_t time : {0, 65535, 0, 0, 0, 0, 0, 0})
        AppendU16(bytes, time);
    // The counts follow 32 bytes of colours and two blocks of 16 bytes of times, so this byte is
    // at offset 64 of the gradient. With the padding a gradient takes 68 bytes.
    bytes.push_back(colorKeyCount);
    bytes.push_back(2);
    bytes.push_back(0);
    bytes.push_back(0);
}

void AppendKey(std::vector<uint8_t>& bytes, float time, float value, float inSlope, float outSlope)
{
    for (float f : {time, value, inSlope, outSlope})
        AppendFloat(bytes, f);
}

// curve: two keys, repeat before (code 1) and ping-pong after (code 0);
// gradient as above; offset 1 2 3 4; curves: one curve without keys; two
// gradients; offsets: one of 5 6 7 8.
std::vector<uint8_t> StoredComposites()
{
    // The parts add up to 304 bytes: curve 44, gradient 68, offset 16, curves 16, gradients 4 +
    // 136, offsets 4 + 16.
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 2);
    AppendKey(bytes, 0.0f, 1.0f, 0.0f, 2.0f);
    AppendKey(bytes, 1.0f, 3.0f, 2.0f, 0.0f);
    AppendInt(bytes, 1);
    AppendInt(bytes, 0);
    AppendGradient(bytes);
    for (int side : {1, 2, 3, 4})
        AppendInt(bytes, side);
    // Array length 1, then the curve itself: no keys and wrap code 2, which reads back as clamp,
    // on both sides. The third 2 is already the length of the gradients list.
    AppendInt(bytes, 1);
    AppendInt(bytes, 0);
    AppendInt(bytes, 2);
    AppendInt(bytes, 2);
    AppendInt(bytes, 2);
    AppendGradient(bytes);
    AppendGradient(bytes);
    AppendInt(bytes, 1);
    for (int side : {5, 6, 7, 8})
        AppendInt(bytes, side);
    return bytes;
}

TEST_F(ScriptFieldValueTests, StoredComposites_ReadIntoNewManagedObjects_AndWriteBackUnchanged)
{
    MonoObject* holder = NewInstance("CompositeHolder");
    const std::vector<uint8_t> bytes = StoredComposites();
    Read(holder, bytes);
    EXPECT_TRUE(m_Log.Entries().empty());

    const AnimationCurve* curve = Native<AnimationCurve>(GetObject(holder, "curve"));
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->GetKeyCount(), 2);
    EXPECT_EQ(curve->GetKey(1).time, 1.0f);
    EXPECT_EQ(curve->GetKey(1).value, 3.0f);
    EXPECT_EQ(curve->GetKey(0).outSlope, 2.0f);
    EXPECT_EQ(curve->GetPreInfinity(), kCurveWrapRepeat);
    EXPECT_EQ(curve->GetPostInfinity(), kCurveWrapPingPong);

    const Gradient* gradient = Native<Gradient>(GetObject(holder, "gradient"));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetNumColorKeys(), 2);
    EXPECT_EQ(gradient->GetKey(1).b, 255);
    EXPECT_EQ(gradient->GetColorTime(1), 32768);

    const RectOffset* offset = Native<RectOffset>(GetObject(holder, "offset"));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->left, 1);
    EXPECT_EQ(offset->bottom, 4);

    const AnimationCurve* inArray = Native<AnimationCurve>(Element(GetObject(holder, "curves"), 0));
    ASSERT_NE(inArray, nullptr);
    EXPECT_EQ(inArray->GetKeyCount(), 0);
    EXPECT_EQ(inArray->GetPreInfinity(), kCurveWrapClamp);
    MonoObject* list = GetObject(holder, "gradients");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Get<int32_t>(list, "_size"), 2);
    // Both items were stored with the same bytes, so comparing values could not show one object
    // being shared by two slots; the pointers can.
    EXPECT_NE(ListItem(list, 0), ListItem(list, 1));
    EXPECT_EQ(Native<Gradient>(ListItem(list, 1))->GetKey(0).r, 255);
    // Stored as 5 6 7 8, top is the third number, just as bottom was the fourth of 1 2 3 4 above.
    EXPECT_EQ(Native<RectOffset>(Element(GetObject(holder, "offsets"), 0))->top, 7);

    // Comparing the whole stream also covers what the checks above leave out, such as the unused
    // gradient slots and the padding.
    EXPECT_EQ(Write(holder), bytes);
}

TEST_F(ScriptFieldValueTests, ExistingManagedValues_KeepTheirObjects_AndTakeTheStoredValues)
{
    MonoObject* holder = NewInstance("CompositeHolder");
    Read(holder, StoredComposites());
    MonoObject* curve = GetObject(holder, "curve");
    MonoObject* curves = GetObject(holder, "curves");
    // The second read stores the same bytes as the first, so without this change a read that left
    // the existing offset alone would still show 1.
    Native<RectOffset>(GetObject(holder, "offset"))->left = 99;
    Read(holder, StoredComposites());
    EXPECT_EQ(GetObject(holder, "curve"), curve);
    EXPECT_EQ(GetObject(holder, "curves"), curves);
    EXPECT_EQ(Native<RectOffset>(GetObject(holder, "offset"))->left, 1);
}

TEST_F(ScriptFieldValueTests, NullFields_WriteTheDefaultValues_AndStayNull)
{
    MonoObject* holder = NewInstance("CompositeHolder");
    std::vector<uint8_t> expected;
    // An empty curve clamps on both sides; the default gradient is white and
    // opaque at 0 and 1; a zero offset; three empty arrays.
    AppendInt(expected, 0);
    // Wrap code 2 for before and after, following the key count of 0.
    AppendInt(expected, 2);
    AppendInt(expected, 2);
    Gradient defaults;
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&defaults);
    // Copies the first 66 bytes of the native object, which relies on Gradient holding its members
    // in stream order: 32 bytes of colours, 32 of times, 2 counts. The two zeros after it are the
    // padding.
    expected.insert(expected.end(), raw, raw + 66);
    expected.push_back(0);
    expected.push_back(0);
    // Four sides of the offset, then one zero length for each of the three arrays.
    for (int i = 0; i < 4 + 3; ++i)
        AppendInt(expected, 0);
    EXPECT_EQ(Write(holder), expected);
    // Writing must not leave the default objects behind in the fields.
    for (const char* field : {"curve", "gradient", "offset", "curves", "gradients", "offsets"})
        EXPECT_EQ(GetObject(holder, field), nullptr) << field;
}

TEST_F(ScriptFieldValueTests, StoredGradientWithOneColourKey_IsCompletedToTwo)
{
    MonoObject* holder = NewInstance("CompositeHolder");
    std::vector<uint8_t> bytes = StoredComposites();
    // The colour key count of the single gradient field.
    const size_t countAt = 4 + 2 * 16 + 8 + 64;
    // 4 bytes of curve key count, two keys of 16, two wrap codes and 64 bytes of gradient slots
    // give offset 108. The assert catches a change in StoredComposites that would move the count.
    ASSERT_EQ(bytes[countAt], 2);
    bytes[countAt] = 1;
    Read(holder, bytes);
    const Gradient* gradient = Native<Gradient>(GetObject(holder, "gradient"));
    EXPECT_EQ(gradient->GetNumColorKeys(), 2);
    // The added key sits at the end of the range and repeats the first colour. The second slot was
    // stored as blue with red 0, so red 255 below shows that it was overwritten.
    EXPECT_EQ(gradient->GetColorTime(1), Gradient::kMaxTime);
    EXPECT_EQ(gradient->GetKey(1).r, 255);
}

TEST_F(ScriptFieldValueTests, CurveKeyCountLargerThanTheBytesLeft_IsRefused)
{
    MonoObject* holder = NewInstance("CompositeHolder");
    std::vector<uint8_t> bytes;
    // At 16 bytes a key this count would need about 34 billion bytes, while only four follow. The
    // read has to log and leave a curve without keys instead of allocating for the count.
    AppendInt(bytes, 0x7fffffff);
    AppendInt(bytes, 0);
    Read(holder, bytes);
    EXPECT_FALSE(m_Log.Entries().empty());
    const AnimationCurve* curve = Native<AnimationCurve>(GetObject(holder, "curve"));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetKeyCount(), 0);
}

TEST_F(ScriptFieldValueTests, TypeTree_DescribesCurveGradientAndOffset)
{
    MonoObject* holder = NewInstance("CompositeHolder");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    // The root node has to be open before the script's fields are transferred, so that they become
    // its children; the paths below start under it.
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptInstance(transfer, holder, mono_object_get_class(holder), nullptr);
    transfer.EndTransfer();

    const TypeTree* curve = tree.FindChildByPath("curve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->type, "AnimationCurve");
    EXPECT_EQ(curve->version, 2);
    EXPECT_EQ(curve->metaFlags & 0x800, 0x800);
    const TypeTree* keys = tree.FindChildByPath("curve.m_Curve");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->type, "vector");
    EXPECT_EQ(keys->metaFlags & 1, 1);
    const TypeTree* key = tree.FindChildByPath("curve.m_Curve.Array.data");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->type, "Keyframe");
    EXPECT_EQ(key->byteSize, 16);
    ASSERT_EQ(key->children.size(), 4u);
    EXPECT_EQ(key->children.back().name, "outSlope");
    EXPECT_EQ(tree.FindChildByPath("curve.m_PostInfinity")->type, "int");
    EXPECT_EQ(tree.FindChildByPath("curve.m_PostInfinity")->metaFlags & 1, 1);

    const TypeTree* gradient = tree.FindChildByPath("gradient");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->type, "GradientNEW");
    // Eight colours, eight colour times, eight alpha times and two counts.
    ASSERT_EQ(gradient->children.size(), 26u);
    // 8 * 4 + 16 * 2 + 2. The padding is not part of the size; the align flag on the last count,
    // checked below, accounts for it.
    EXPECT_EQ(gradient->byteSize, 66);
    const TypeTree* key7 = tree.FindChildByPath("gradient.key7");
    EXPECT_EQ(key7->type, "ColorRGBA");
    EXPECT_EQ(key7->version, 2);
    EXPECT_EQ(tree.FindChildByPath("gradient.key7.rgba")->type, "unsigned int");
    EXPECT_EQ(tree.FindChildByPath("gradient.atime7")->type, "UInt16");
    EXPECT_EQ(tree.FindChildByPath("gradient.atime7")->byteSize, 2);
    const TypeTree* alphaCount = tree.FindChildByPath("gradient.m_NumAlphaKeys");
    EXPECT_EQ(alphaCount->type, "UInt8");
    EXPECT_NE(alphaCount->metaFlags & kAlignBytesFlag, 0) << "the gradient aligns after its counts";

    const TypeTree* offset = tree.FindChildByPath("offset");
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->type, "RectOffset");
    EXPECT_EQ(offset->byteSize, 16);
    EXPECT_EQ(tree.FindChildByPath("offset.m_Bottom")->type, "int");

    EXPECT_EQ(tree.FindChildByPath("curves")->type, "vector");
    EXPECT_EQ(tree.FindChildByPath("curves.Array.data")->type, "AnimationCurve");
    EXPECT_EQ(tree.FindChildByPath("gradients.Array.data")->type, "GradientNEW");
    EXPECT_EQ(tree.FindChildByPath("offsets.Array.data")->type, "RectOffset");
}

TEST_F(ScriptFieldValueTests, RemapList_HasNoCommandsForCurvesGradientsOrOffsets)
{
    TransferCommandList list;
    BuildTransferCommands(FixtureClass("CompositeHolder"), Manager().GetCommonClasses(), 0,
                          GetHandlersForKey(kReferenceRemapKey), list, false);
    EXPECT_TRUE(list.empty());
    TransferCommandList readList;
    BuildTransferCommands(FixtureClass("CompositeHolder"), Manager().GetCommonClasses(), 0,
                          GetHandlersForKey(kBinaryReadKey), readList, false);
    // The same class gives one read command for each of its six fields, so the empty remap list is
    // not down to a class without transferable fields.
    EXPECT_EQ(readList.size(), 6u);
}
} // namespace
