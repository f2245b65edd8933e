/*
 * Checks the serialized form of one animation event from four sides. The event is written to
 * memory and compared with bytes built by hand, read back from those bytes, described as a type
 * tree, and passed through a reference remap. The written bytes feed the read, and the same event
 * serves the later steps. The remap comes last because it changes the event's object reference.
 */
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<UInt8> Write(AnimationEvent& event)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.Transfer(event, "data");
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

// Copies the value's bytes in the machine's own order, so the expected bytes match only where the
// writer uses that order too.
template <class T> void Append(std::vector<UInt8>& bytes, T value)
{
    UInt8 raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// Records each id it is asked to remap and answers the id plus 100, which makes a written-back
// result easy to tell from the original.
struct CountingFunctor : GenerateIDFunctor
{
    std::vector<SInt32> seen;
    SInt32 RemapID(SInt32 instanceID, int) override
    {
        seen.push_back(instanceID);
        return instanceID + 100;
    }
};
} // namespace

TEST(AnimationEventTransferTests, StoredFormIsTheSevenFieldsInOrder)
{
    AnimationEvent event;
    event.time = 1.25f;
    event.functionName = "Footstep";
    event.data = "left";
    event.objectReferenceParameter = PPtr<Object>(12);
    event.floatParameter = 0.5f;
    event.intParameter = -3;
    event.messageOptions = 1;

    std::vector<UInt8> expected;
    Append(expected, 1.25f);
    Append(expected, SInt32(8));
    expected.insert(expected.end(), {'F', 'o', 'o', 't', 's', 't', 'e', 'p'});
    Append(expected, SInt32(4));
    expected.insert(expected.end(), {'l', 'e', 'f', 't'});
    // The reference takes eight bytes: its id, then a zero word.
    Append(expected, SInt32(12));
    Append(expected, SInt32(0));
    Append(expected, 0.5f);
    Append(expected, SInt32(-3));
    Append(expected, SInt32(1));
    const std::vector<UInt8> bytes = Write(event);
    EXPECT_EQ(bytes, expected);

    // An odd-length name is padded to four bytes.
    AnimationEvent odd;
    odd.functionName = "Hit";
    // In order: time, name length, "Hit" with one byte of padding, the length of the empty data,
    // the reference, and three four-byte numbers, 36 bytes in all.
    EXPECT_EQ(Write(odd).size(), 4u + 4u + 4u + 4u + 8u + 12u);

    // The 44 bytes are split into 16, 16 and 12, so the reader has to cross from block to block.
    ByteBlocks blocks(bytes, 16);
    BinaryReadTransfer reader;
    reader.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    AnimationEvent read;
    read.Transfer(reader);
    EXPECT_EQ(reader.EndRead(), bytes.size());
    EXPECT_EQ(read.time, 1.25f);
    EXPECT_EQ(read.functionName, "Footstep");
    EXPECT_EQ(read.data, "left");
    EXPECT_EQ(read.objectReferenceParameter.GetInstanceID(), 12);
    EXPECT_EQ(read.intParameter, -3);
    EXPECT_EQ(read.messageOptions, 1);

    TypeTree tree;
    TypeTreeTransfer typeTree(tree, 0, nullptr, 0);
    typeTree.Transfer(event, "data");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name + ":" + child.type);
    EXPECT_EQ(names, (std::vector<std::string>{"time:float", "functionName:string", "data:string",
                                                "objectReferenceParameter:PPtr<Object>", "floatParameter:float",
                                                "intParameter:int", "messageOptions:int"}));

    // The reference remap visits the object reference and nothing else.
    CountingFunctor functor;
    ReferenceRemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    remap.Transfer(event, "data");
    EXPECT_EQ(functor.seen, std::vector<SInt32>{12});
    EXPECT_EQ(event.objectReferenceParameter.GetInstanceID(), 112);
}
