/*
 * Checks how vectors, boxes, matrices, colours, gradients and curves are stored, in three ways:
 * the bytes a write produces, the type tree that describes them, and the value a read restores.
 * Three helper templates each push one value through one kind of transfer, and the tests compare
 * the outcome with bytes, node names and sizes worked out by hand. Tests of bad input patch the
 * bytes of a good write, or build them by hand, and then check what the read makes of them.
 */
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
template <class T> std::vector<UInt8> WriteValue(T& value)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.Transfer(value, "value");
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns the bytes. After a failure the caller still gets whatever the sink
    // holds.
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

// Returns the count of bytes consumed, trailing padding included: 68 for a gradient whose fields
// take 66.
template <class T> UInt32 ReadValue(const std::vector<UInt8>& bytes, T& value)
{
    ByteBlocks blocks(bytes, 256);
    BinaryReadTransfer transfer;
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    transfer.Transfer(value, "value");
    return transfer.EndRead();
}

template <class T> TypeTree TreeOf(T& value, const char* name = "value")
{
    TypeTree tree;
    // The transfer fills the local tree in place, so the tree is the result and the transfer can
    // go out of scope.
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(value, name);
    return tree;
}

// Lists direct children only, in stored order, each as name:type. Deeper nodes have to be fetched
// with FindChildByPath first.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name + ":" + child.type);
    return names;
}

std::vector<UInt8> FloatBytes(std::initializer_list<float> values)
{
    std::vector<UInt8> bytes;
    for (const float value : values)
    {
        UInt8 raw[4];
        // Copies the host's own float representation, so the expected bytes are right only where
        // the host's byte order is the stored one; 1.0f gives 0, 0, 0x80, 0x3F on a little-endian
        // machine.
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}
} // namespace

TEST(ValueTransferTests, Vectors_AreInlineVectorNodesOfFloats)
{
    Vector3f position(1, 2, 3);
    const TypeTree tree = TreeOf(position, "m_LocalPosition");
    EXPECT_EQ(tree.type, "Vector3f");
    EXPECT_EQ(tree.byteSize, 12);
    // Compared whole and not masked, so any additional flag on the node fails the test.
    EXPECT_EQ(tree.metaFlags, kTransferAsInlineVector);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"x:float", "y:float", "z:float"}));
    EXPECT_EQ(WriteValue(position), FloatBytes({1, 2, 3}));

    Vector2f offset(4, 5);
    EXPECT_EQ(TreeOf(offset).metaFlags, kTransferAsInlineVector);
    Quaternionf rotation(0, 0, 0, 1);
    const TypeTree quaternion = TreeOf(rotation);
    EXPECT_EQ(quaternion.type, "Quaternionf");
    EXPECT_EQ(ChildNames(quaternion), (std::vector<std::string>{"x:float", "y:float", "z:float", "w:float"}));
    EXPECT_EQ(WriteValue(rotation), FloatBytes({0, 0, 0, 1}));
}

TEST(ValueTransferTests, AABB_IsCenterThenExtent)
{
    AABB box(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    const TypeTree tree = TreeOf(box);
    EXPECT_EQ(tree.type, "AABB");
    EXPECT_EQ(tree.byteSize, 24);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Center:Vector3f", "m_Extent:Vector3f"}));
    EXPECT_EQ(WriteValue(box), FloatBytes({1, 2, 3, 4, 5, 6}));
    AABB read;
    ReadValue(WriteValue(box), read);
    EXPECT_EQ(read, box);
}

TEST(ValueTransferTests, Matrix_IsSixteenFloatsNamedByRowAndColumn)
{
    Matrix4x4f matrix;
    // Each element holds its own index, so the written values show which element went where: row
    // r, column c is element r + 4 * c, and e12 is therefore 1 + 8 = 9.
    for (int i = 0; i < 16; ++i)
        matrix.m_Data[i] = float(i);
    const TypeTree tree = TreeOf(matrix);
    EXPECT_EQ(tree.type, "Matrix4x4f");
    EXPECT_EQ(tree.byteSize, 64);
    ASSERT_EQ(tree.children.size(), 16u);
    EXPECT_EQ(tree.children.front().name, "e00");
    EXPECT_EQ(std::next(tree.children.begin())->name, "e01");
    EXPECT_EQ(tree.children.back().name, "e33");
    // e01 is row 0, column 1: element 4 of the column-major data.
    EXPECT_EQ(WriteValue(matrix), FloatBytes({0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}));
    Matrix4x4f read;
    ReadValue(WriteValue(matrix), read);
    // The bytes are in row order and the memory in column order, so a read that skipped the
    // reordering would be caught here.
    EXPECT_EQ(std::memcmp(read.m_Data, matrix.m_Data, sizeof(matrix.m_Data)), 0);
}

// The two colour classes share a type name, so only the children and the size tell them apart:
// four floats in 16 bytes, or one unsigned int in 4.
TEST(ValueTransferTests, Colours_AreBothTypedColorRGBA)
{
    ColorRGBAf color(0.25f, 0.5f, 0.75f, 1.0f);
    const TypeTree floats = TreeOf(color);
    EXPECT_EQ(floats.type, "ColorRGBA");
    EXPECT_EQ(ChildNames(floats), (std::vector<std::string>{"r:float", "g:float", "b:float", "a:float"}));
    EXPECT_EQ(WriteValue(color), FloatBytes({0.25f, 0.5f, 0.75f, 1.0f}));

    ColorRGBA32 bytes(1, 2, 3, 4);
    const TypeTree word = TreeOf(bytes);
    EXPECT_EQ(word.type, "ColorRGBA");
    EXPECT_EQ(word.byteSize, 4);
    EXPECT_EQ(ChildNames(word), (std::vector<std::string>{"rgba:unsigned int"}));
    EXPECT_EQ(WriteValue(bytes), (std::vector<UInt8>{1, 2, 3, 4}));
    ColorRGBA32 read(0, 0, 0, 0);
    // Reads bytes chosen by hand, so that the same mistake in writing and reading cannot cancel
    // out.
    ReadValue(std::vector<UInt8>{9, 8, 7, 6}, read);
    EXPECT_EQ(read, ColorRGBA32(9, 8, 7, 6));
}

TEST(ValueTransferTests, RectAndBitField)
{
    Rectf rect(1, 2, 3, 4);
    EXPECT_EQ(ChildNames(TreeOf(rect)),
              (std::vector<std::string>{"x:float", "y:float", "width:float", "height:float"}));
    // Sets only the lowest and the highest bit, which makes the byte order visible: 1 comes first
    // and 0x80 last.
    BitField mask(0x80000001u);
    const TypeTree tree = TreeOf(mask);
    EXPECT_EQ(tree.type, "BitField");
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Bits:unsigned int"}));
    EXPECT_EQ(WriteValue(mask), (std::vector<UInt8>{1, 0, 0, 0x80}));
}

TEST(ValueTransferTests, ArraysOfValues_AreBoundedByTheirStoredSize)
{
    LogCapture log;
    // Two vectors claimed, one present.
    std::vector<UInt8> bytes{2, 0, 0, 0};
    const std::vector<UInt8> one = FloatBytes({1, 2, 3});
    bytes.insert(bytes.end(), one.begin(), one.end());
    // Brings the data after the count to 16 bytes, still short of the 24 that two vectors need.
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    std::vector<Vector3f> read;
    ReadValue(bytes, read);
    // The array is refused as a whole: even the first vector, which is complete, is not kept.
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(log.CountContaining("corrupted"), 1);
}

TEST(ValueTransferTests, Gradient_IsItsSixtyEightByteLayout)
{
    Gradient gradient;
    // The keys are out of time order (0, 1, 0.5). The checks after the read compare with the
    // source gradient's getters, so they hold whatever order SetKeys keeps. Three colour and two
    // alpha keys differ in number, so swapped counts would show.
    const GradientColorKey colors[] = {
        {ColorRGBAf(1, 0, 0, 1), 0.0f}, {ColorRGBAf(0, 0, 1, 1), 1.0f}, {ColorRGBAf(0, 1, 0, 1), 0.5f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    gradient.SetKeys(colors, 3, alphas, 2);
    const std::vector<UInt8> bytes = WriteValue(gradient);
    ASSERT_EQ(bytes.size(), 68u);
    // Holds only while the stored fields lie at the start of the object, in stored order and
    // without gaps. Adding a member before them or moving one breaks this.
    EXPECT_EQ(std::memcmp(bytes.data(), &gradient, 66), 0);
    EXPECT_EQ(bytes[64], 3);
    EXPECT_EQ(bytes[65], 2);
    // Two zero bytes pad 66 up to the next multiple of four. They belong to the stream and not to
    // the fields, so the tree's byteSize stays 66.
    EXPECT_EQ(bytes[66], 0);
    EXPECT_EQ(bytes[67], 0);

    Gradient read;
    EXPECT_EQ(ReadValue(bytes, read), 68u);
    EXPECT_EQ(read.GetNumColorKeys(), 3);
    EXPECT_EQ(read.GetColorTime(1), gradient.GetColorTime(1));
    EXPECT_EQ(read.Evaluate(0.25f), gradient.Evaluate(0.25f));

    Gradient described;
    const TypeTree tree = TreeOf(described);
    EXPECT_EQ(tree.type, "Gradient");
    EXPECT_EQ(tree.byteSize, 66);
    EXPECT_EQ(tree.FindChildByPath("key7.rgba")->type, "unsigned int");
    EXPECT_EQ(tree.FindChildByPath("ctime0")->type, "UInt16");
    EXPECT_EQ(tree.FindChildByPath("m_NumAlphaKeys")->metaFlags & kAlignBytesFlag, kAlignBytesFlag);
}

TEST(ValueTransferTests, Gradient_StoredKeyCountsAreBroughtIntoRange)
{
    Gradient gradient;
    std::vector<UInt8> bytes = WriteValue(gradient);
    // Offsets 64 and 65 are the colour and alpha key counts. The layout has eight colour slots,
    // key0 to key7, so a count of 12 would reach past them; it is read as 8, and an alpha count of
    // 0 as 2.
    bytes[64] = 12;
    bytes[65] = 0;
    Gradient read;
    ReadValue(bytes, read);
    EXPECT_EQ(read.GetNumColorKeys(), 8);
    EXPECT_EQ(read.GetNumAlphaKeys(), 2);
}

TEST(ValueTransferTests, Curve_IsKeysThenWrapCodes)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 1.0f));
    curve.AddKey(Keyframe(2.0f, 3.0f));
    curve.SetPreInfinity(kCurveWrapRepeat);
    // Differs from the mode before the first key, so exchanged codes would be noticed.
    curve.SetPostInfinity(kCurveWrapPingPong);

    const TypeTree tree = TreeOf(curve, "m_Curve");
    EXPECT_EQ(tree.type, "AnimationCurve");
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_Curve:vector", "m_PreInfinity:int", "m_PostInfinity:int"}));
    EXPECT_EQ(ChildNames(*tree.FindChildByPath("m_Curve.Array.data")),
              (std::vector<std::string>{"time:float", "value:float", "inSlope:float", "outSlope:float"}));

    const std::vector<UInt8> bytes = WriteValue(curve);
    // A four-byte key count, two keys of four floats, then two int codes: 4 + 32 + 8 = 44. The
    // codes therefore start at offsets 36 and 40.
    ASSERT_EQ(bytes.size(), 4u + 2 * 16 + 8);
    // The internal codes: repeat 1, ping-pong 0.
    EXPECT_EQ(bytes[36], kCurveInternalRepeat);
    EXPECT_EQ(bytes[40], kCurveInternalPingPong);

    AnimationCurve read;
    // Evaluated while still empty, so anything the curve remembers from evaluating is out of date
    // once the keys are read. The last check fails if the read leaves such state behind.
    read.EvaluateClamp(0.5f);
    EXPECT_EQ(ReadValue(bytes, read), UInt32(bytes.size()));
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(1).value, 3.0f);
    EXPECT_EQ(read.GetPreInfinity(), kCurveWrapRepeat);
    EXPECT_EQ(read.GetPostInfinity(), kCurveWrapPingPong);
    EXPECT_EQ(read.EvaluateClamp(1.0f), curve.EvaluateClamp(1.0f));
}

TEST(ValueTransferTests, Curve_UnknownStoredWrapCodeClamps)
{
    AnimationCurve curve;
    std::vector<UInt8> bytes = WriteValue(curve);
    ASSERT_EQ(bytes.size(), 12u);
    // An empty curve is a zero count followed by the two codes, so offset 4 is the low byte of the
    // code used before the first key.
    bytes[4] = 77;
    AnimationCurve read;
    ReadValue(bytes, read);
    EXPECT_EQ(read.GetPreInfinity(), kCurveWrapClamp);
}
