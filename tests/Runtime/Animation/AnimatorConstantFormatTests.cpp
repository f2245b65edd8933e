/*
 * Checks how the avatar and controller records are laid out in a stored stream and described in a
 * type tree. WriteRecord, ReadRecord and TreeOf push one record through the write, read and type
 * tree transfers, and Expected spells out the bytes a write should give. Some tests then damage
 * written bytes by changing a count and adding or removing entries, and read them back. The fields
 * stored after the damaged array show whether the reader is still in step. An allocator travels
 * with a transfer as its user data, since records may have to make parts of themselves on the way.
 */
#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace motive;

namespace animator_constant_format_tests
{
// The record is taken by non-const reference because writing can change it: a blend tree leaf
// comes out holding the empty blend data it lacked. Such records need an allocator here, while
// plain ones such as a transition or a condition are written with null.
template <class T> std::vector<UInt8> WriteRecord(T& record, memory::Allocator* allocator)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.SetUserData(allocator);
    transfer.Transfer(record, "record");
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

// Unlike WriteRecord, this takes the allocator by reference, so a read has one in every case. The
// tests declare it before the record they read into, so it outlives that record.
template <class T> void ReadRecord(const std::vector<UInt8>& bytes, T& record, memory::Allocator& allocator)
{
    ByteBlocks blocks(bytes, 64);
    BinaryReadTransfer transfer;
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    transfer.SetUserData(&allocator);
    transfer.Transfer(record, "record");
    transfer.EndRead();
}

// No bytes are involved and no allocator is set, so a default-constructed record is enough to get
// its tree.
template <class T> TypeTree TreeOf(T& record)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(record, "record");
    return tree;
}

// Lists one level only, as "name:type" in stored order, so a comparison with it pins the names,
// the types and the order together.
std::vector<std::string> ChildrenOf(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name + ":" + child.type);
    return names;
}

// The expected stream, written field by field.
struct Expected
{
    std::vector<UInt8> bytes;
    // The argument's type decides how many bytes are added: SInt32(5) adds four and UInt8(1) adds
    // one. That is why the callers cast their numbers. The bytes are in the order of the machine
    // running the test.
    template <class T> Expected& Add(T value)
    {
        UInt8 raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    // Serves for padding and also for runs of zero words, such as the counts of several empty
    // arrays.
    Expected& Zeros(size_t count)
    {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }
};

TEST(AnimatorConstantFormatTests, BoolValues_AreAlignedBeforeTheIntCount)
{
    memory::ChainedAllocator allocator(4096);
    ValueArray values;
    AllocateArray(values.m_BoolValues, 5, allocator, true);
    AllocateArray(values.m_IntValues, 1, allocator, int32_t(7));
    Expected expected;
    // The count takes 4 bytes and the five bools 5, which ends at 9. Three zeros bring the stream
    // to 12, so the next count starts on a multiple of four.
    expected.Add(SInt32(5)).Add(UInt8(1)).Add(UInt8(1)).Add(UInt8(1)).Add(UInt8(1)).Add(UInt8(1)).Zeros(3);
    // One int with its count, then a zero count for each of the four arrays left empty. An empty
    // array stores nothing but that count.
    expected.Add(SInt32(1)).Add(SInt32(7)).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0));
    EXPECT_EQ(WriteRecord(values, nullptr), expected.bytes);

    ValueArray read;
    ReadRecord(expected.bytes, read, allocator);
    EXPECT_EQ(read.m_BoolValues.count, 5u);
    EXPECT_EQ(read.m_IntValues[0], 7);
    // A stored count of zero reads back as a null data pointer, not as a pointer to an empty
    // block.
    EXPECT_TRUE(read.m_ScaleValues.data.IsNull());

    const TypeTree tree = TreeOf(values);
    const TypeTree* bools = tree.FindChildByPath("m_BoolValues");
    ASSERT_NE(bools, nullptr);
    EXPECT_NE(bools->metaFlags & kAlignBytesFlag, 0);
    EXPECT_NE(bools->children.back().metaFlags & kAlignBytesFlag, 0) << "the Array node too";
    EXPECT_EQ(ChildrenOf(tree).back(), "m_ScaleValues:vector");
    // The path steps through the Array node to its data child, which describes one element.
    EXPECT_EQ(tree.FindChildByPath("m_PositionValues.Array.data")->type, "float4");
}

TEST(AnimatorConstantFormatTests, TransitionsAndLeaves_EndInTheirBoolsAndTheirAlignment)
{
    TransitionConstant transition;
    transition.m_DestinationState = 3;
    transition.m_CanTransitionToSelf = true;
    Expected expectedTransition;
    // An empty condition array stores its count first, then come five four-byte fields, 24 bytes
    // in all.
    expectedTransition.Add(SInt32(0)).Add(UInt32(3)).Add(UInt32(0)).Add(UInt32(0)).Add(0.0f).Add(0.0f);
    // Both bools are stored as 1 although the test sets only one of them, so the other is true by
    // default. Two bytes of padding end the record at 28.
    expectedTransition.Add(UInt8(1)).Add(UInt8(1)).Zeros(2);
    EXPECT_EQ(WriteRecord(transition, nullptr), expectedTransition.bytes);

    memory::ChainedAllocator allocator(4096);
    BlendTreeNodeConstant leaf;
    leaf.m_ClipID = 9;
    leaf.m_ClipIndex = 2;
    leaf.m_Duration = 1.0f;
    leaf.m_Mirror = true;
    Expected expectedLeaf;
    expectedLeaf.Add(UInt32(0)).Add(UInt32(0xFFFFFFFF)).Add(UInt32(0xFFFFFFFF));
    // After one empty array of the node itself comes the single count of the 1D blend data, then
    // five counts for the 2D data, matching the one and five children the type tree test lists.
    expectedLeaf.Add(SInt32(0)).Add(SInt32(0)).Zeros(5 * 4);
    // The bool is the last field and is padded to four bytes, so a leaf without children takes 12
    // + 28 + 16 + 4 = 60 bytes.
    expectedLeaf.Add(UInt32(9)).Add(UInt32(2)).Add(1.0f).Add(0.0f).Add(UInt8(1)).Zeros(3);
    EXPECT_EQ(WriteRecord(leaf, &allocator), expectedLeaf.bytes);
    // The empty blend data were written as records, so the leaf now holds them.
    EXPECT_FALSE(leaf.m_Blend1dData.IsNull());
    EXPECT_FALSE(leaf.m_Blend2dData.IsNull());

    ConditionConstant condition;
    EXPECT_EQ(WriteRecord(condition, nullptr).size(), 16u) << "four words, no alignment";
}

TEST(AnimatorConstantFormatTests, ThePerMotionSetArrays_StoreACountEach_AndReadIntoTheOneTheyShare)
{
    memory::ChainedAllocator allocator(4096);
    StateConstant state;
    state.m_MotionSetCount = 2;
    // These two arrays carry no count of their own in memory. Set gives them only their data, and
    // m_MotionSetCount speaks for both, so it has to match the two entries made here.
    state.m_BlendTreeConstantIndexArray.Set(NewArray(allocator, 2, int32_t(-1)));
    state.m_LeafInfoArray.Set(NewArray(allocator, 2, LeafInfoConstant{}));
    state.m_LeafInfoArray[1].m_IndexOffset = 5;
    const std::vector<UInt8> bytes = WriteRecord(state, &allocator);
    Expected start;
    start.Add(SInt32(0)).Add(SInt32(2)).Add(SInt32(-1)).Add(SInt32(-1)).Add(SInt32(2));
    // A leaf info record takes 8 bytes, the count of its empty array and then its offset. With the
    // 20 bytes before them, the two records end at 36.
    start.Add(SInt32(0)).Add(UInt32(0)).Add(SInt32(0)).Add(UInt32(5));
    // Fatal, because the comparison below builds a range that would otherwise run past the end of
    // the written bytes.
    ASSERT_GE(bytes.size(), start.bytes.size());
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.begin() + long(start.bytes.size())), start.bytes);

    StateConstant read;
    ReadRecord(bytes, read, allocator);
    EXPECT_EQ(read.m_MotionSetCount, 2u);
    EXPECT_EQ(read.m_LeafInfoArray[1].m_IndexOffset, 5u);
    EXPECT_EQ(read.m_Speed, 1.0f);
    EXPECT_TRUE(read.m_IKOnFeet);

    // Three leaf records against two indices: both arrays keep two, with one error.
    std::vector<UInt8> uneven = bytes;
    // The leaf count follows the transition count, the index count and two indices: 4 + 4 + 8 =
    // 16. Changing the byte there from 2 to 3 changes the count, as its low byte comes first.
    const size_t leafCountAt = 4 + 4 + 2 * 4;
    uneven[leafCountAt] = 3;
    // A third leaf record with an empty array and offset 9. It goes in at 36, right after the two
    // real ones. Without it the raised count would make the reader take the next fields for a
    // leaf.
    const std::vector<UInt8> extraLeaf = {0, 0, 0, 0, 9, 0, 0, 0};
    uneven.insert(uneven.begin() + long(start.bytes.size()), extraLeaf.begin(), extraLeaf.end());
    LogCapture log;
    StateConstant clipped;
    ReadRecord(uneven, clipped, allocator);
    EXPECT_EQ(clipped.m_MotionSetCount, 2u);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"A stored StateConstant holds 2 entries in "
                                                       "m_BlendTreeConstantIndexArray but 3 in m_LeafInfoArray: only "
                                                       "the first 2 of each are kept."});
    EXPECT_EQ(clipped.m_Speed, 1.0f) << "the fields after the arrays read in step";
}

TEST(AnimatorConstantFormatTests, SkeletonNodesAndIdentifiers_ShareTheirCount_TheSmallerKept)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton skeleton;
    skeleton.m_NodeCount = 2;
    skeleton.m_Node.Set(NewArray(allocator, 2, Node{}));
    skeleton.m_ID.Set(NewArray(allocator, 2, uint32_t(42)));
    std::vector<UInt8> bytes = WriteRecord(skeleton, nullptr);
    // Node array: count 2, two (-1, -1) nodes; then the identifiers: count 2, 42, 42.
    ASSERT_EQ(bytes.size(), size_t(4 + 16 + 4 + 8 + 4));
    // The identifier count is at 4 + 16 = 20 and the second identifier at 28 to 31. Lowering the
    // count and removing those four bytes leaves a well-formed stream of two nodes and one
    // identifier.
    bytes[20] = 1;
    bytes.erase(bytes.begin() + 28, bytes.begin() + 32);
    LogCapture log;
    Skeleton read;
    ReadRecord(bytes, read, allocator);
    // Nodes and identifiers share m_NodeCount, so the smaller count wins and the second node is
    // given up, with one message logged.
    EXPECT_EQ(read.m_NodeCount, 1u);
    EXPECT_EQ(read.m_ID[0], 42u);
    EXPECT_EQ(read.m_Node[0].m_ParentId, -1);
    EXPECT_EQ(log.Messages().size(), 1u);
}

// A hand and a word stored after it, to see that the stream stays in step.
struct HandThenMarker
{
    Hand hand;
    uint32_t marker = 0;
    static const char* GetTypeString() { return "HandThenMarker"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(hand, "hand");
        transfer.Transfer(marker, "marker");
    }
};

TEST(AnimatorConstantFormatTests, AFixedCapacityArray_StoredLonger_KeepsItsCapacityAndReadsInStep)
{
    memory::ChainedAllocator allocator(4096);
    HandThenMarker written;
    for (int i = 0; i < kHandBoneCount; ++i)
        written.hand.m_HandBoneIndex[size_t(i)] = i;
    written.marker = 0xABCD;
    std::vector<UInt8> bytes = WriteRecord(written, nullptr);
    // Only the low byte of the count is changed, to two more than the array can hold.
    bytes[0] = kHandBoneCount + 2;
    const std::vector<UInt8> extra = {77, 0, 0, 0, 78, 0, 0, 0};
    // The surplus goes right behind the last real index, after the count and kHandBoneCount words.
    // A reader that stopped at the capacity without skipping the rest would take 77 for the next
    // field.
    bytes.insert(bytes.begin() + 4 + 4 * kHandBoneCount, extra.begin(), extra.end());
    HandThenMarker read;
    ReadRecord(bytes, read, allocator);
    EXPECT_EQ(read.hand.m_HandBoneIndex[14], 14);
    EXPECT_EQ(read.marker, 0xABCDu);
}

TEST(AnimatorConstantFormatTests, TypeTrees_NameTheStoredFieldsAsStoredFilesHaveThem)
{
    BlendTreeNodeConstant node;
    const TypeTree nodeTree = TreeOf(node);
    EXPECT_EQ(nodeTree.version, 2);
    const TypeTree* oneD = nodeTree.FindChildByPath("m_Blend1dData.data");
    ASSERT_NE(oneD, nullptr);
    // Both kinds of blend data report the same type string, so only their children tell them
    // apart: one array here, five below.
    EXPECT_EQ(oneD->type, "Blend2dDataConstant");
    EXPECT_EQ(ChildrenOf(*oneD), std::vector<std::string>{"m_ChildThresholdArray:vector"});
    const TypeTree* twoD = nodeTree.FindChildByPath("m_Blend2dData.data");
    ASSERT_NE(twoD, nullptr);
    EXPECT_EQ(twoD->type, "Blend2dDataConstant");
    EXPECT_EQ(ChildrenOf(*twoD),
              (std::vector<std::string>{"m_ChildPositionArray:vector", "m_ChildMagnitudeArray:vector",
                                        "m_ChildPairVectorArray:vector", "m_ChildPairAvgMagInvArray:vector",
                                        "m_ChildNeighborListArray:vector"}));
    const TypeTree* position = nodeTree.FindChildByPath("m_Blend2dData.data.m_ChildPositionArray.Array.data");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->type, "Vector2f");
    EXPECT_NE(position->metaFlags & kTransferAsInlineVector, 0);
    // The last field carries the alignment flag, which agrees with the three zeros that end a
    // written leaf.
    EXPECT_NE(nodeTree.children.back().metaFlags & kAlignBytesFlag, 0);

    LayerConstant layer;
    const TypeTree layerTree = TreeOf(layer);
    // The cast in "(int&)m_LayerBlendingMode" is part of the stored name, so it has to be matched
    // to the letter.
    EXPECT_EQ(ChildrenOf(layerTree),
              (std::vector<std::string>{"m_StateMachineIndex:unsigned int", "m_StateMachineMotionSetIndex:unsigned int",
                                        "m_BodyMask:HumanPoseMask", "m_SkeletonMask:OffsetPtr",
                                        "m_Binding:unsigned int", "(int&)m_LayerBlendingMode:int",
                                        "m_DefaultWeight:float", "m_IKPass:bool", "m_SyncedLayerAffectsTiming:bool"}));
    EXPECT_EQ(ChildrenOf(*layerTree.FindChildByPath("m_BodyMask")),
              (std::vector<std::string>{"word0:unsigned int", "word1:unsigned int"}));

    ControllerConstant controller;
    const TypeTree controllerTree = TreeOf(controller);
    const TypeTree* layers = controllerTree.FindChildByPath("m_LayerArray.Array.data");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->type, "OffsetPtr");
    // An array of OffsetPtr adds a level to the tree: the element is the pointer, and the record
    // is its data child.
    EXPECT_EQ(ChildrenOf(*layers).front(), "data:LayerConstant");

    AvatarConstant avatar;
    const TypeTree avatarTree = TreeOf(avatar);
    EXPECT_EQ(avatarTree.version, 3);
    EXPECT_EQ(ChildrenOf(avatarTree).front(), "m_AvatarSkeleton:OffsetPtr");
    // The index pins the field's place in the stored order as well as its name and type.
    EXPECT_EQ(ChildrenOf(avatarTree)[8], "m_RootMotionBoneX:xform");
    const TypeTree* bones = avatarTree.FindChildByPath("m_Human.data.m_HumanBoneIndex");
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones->type, "staticvector");
    const TypeTree* skeleton = avatarTree.FindChildByPath("m_AvatarSkeleton.data");
    ASSERT_NE(skeleton, nullptr);
    // No count field appears among the children. Nodes and identifiers share one in memory, but
    // each array stores its own.
    EXPECT_EQ(ChildrenOf(*skeleton),
              (std::vector<std::string>{"m_Node:vector", "m_ID:vector", "m_AxesArray:vector"}));
}

} // namespace animator_constant_format_tests
