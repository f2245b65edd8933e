/*
 * Checks in-memory serialization at three levels: the block reader and writer over a byte array,
 * whole objects written to and read from such an array, and CopySerialized between two live
 * objects. The block tests pin exact sizes and addresses around the 256-byte block, because the
 * array reaches its true length only when the writer finishes. The object tests compare fields
 * afterwards and use LogCapture to tell a silent success from a reported failure. A script
 * component defined here lets two instances of one class differ in layout.
 */
#include "Runtime/serialize/MemoryCacheReader.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/SerializationTestObject.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A script component whose layout depends on its script: each instance says
// how many fields it has.
class ScriptLayoutObject : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(ScriptLayoutObject, Behaviour, 210, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    ScriptLayoutObject(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    bool HasScriptLayout() const override { return true; }

    // Must be 1 or 2, since fields holds two values. It is not transferred itself, so a copy
    // leaves the destination's layout as it was.
    int fieldCount = 1;
    SInt32 fields[2] = {0, 0};
};

template <class TransferFunction> void ScriptLayoutObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(fields[0], "first");
    // Depends on the instance, so two objects of this one class can describe different fields.
    if (fieldCount > 1)
        transfer.Transfer(fields[1], "second");
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ScriptLayoutObject)
} // namespace

class SerializedObjectCopyTests : public ObjectModelFixture
{
};

TEST_F(SerializedObjectCopyTests, MemoryWriter_GrowsByDoublingAndEndsAtTheWrittenLength)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BlockCacheWriter writer;
    writer.Init(sink);
    std::vector<UInt8> data(300, 0x42);
    writer.WriteBytes(data.data(), 300);
    // 300 bytes do not fit one 256-byte block, so the array stands at 2 * 256 = 512 until the
    // writer finishes.
    EXPECT_EQ(bytes.size(), 512u);
    EXPECT_EQ(sink.GetLockCount(), 1);
    ASSERT_TRUE(writer.FinishWriting());
    // Finishing trims the size and the capacity alike, and releases the block that was still
    // locked.
    EXPECT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.capacity(), 300u);
    EXPECT_EQ(sink.GetLockCount(), 0);
    EXPECT_EQ(bytes[299], 0x42);
    EXPECT_EQ(sink.GetSourceName(), "MemoryStream");
}

TEST_F(SerializedObjectCopyTests, MemoryReader_ServesTheArrayInBlocks)
{
    dynamic_array<UInt8> bytes;
    for (int i = 0; i < 300; ++i)
        bytes.push_back(UInt8(i));
    MemoryCacheReader source(bytes);
    EXPECT_EQ(source.GetAddressOfMemory(), bytes.data());
    EXPECT_EQ(source.GetSourceName(), "MemoryStream");
    UInt8* begin;
    UInt8* end;
    source.AcquireBlock(1, &begin, &end);
    // Block 1 starts at byte 256 and holds the remainder, 300 - 256 = 44 bytes. The last block is
    // short, not padded.
    EXPECT_EQ(begin, bytes.data() + 256);
    EXPECT_EQ(end - begin, 44);
    source.ReleaseBlock(1);

    dynamic_array<UInt8> exact;
    exact.resize_initialized(256, 1);
    MemoryCacheReader exactSource(exact);
    // Block 5 would start at byte 1280, far past the 300 bytes, so both the lookup and its later
    // release must cope with no data.
    source.AcquireBlock(5, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    // With exactly 256 bytes, block 1 would start right at the end. That counts as no block and
    // gives null pointers, not an empty range.
    exactSource.AcquireBlock(1, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
    exactSource.ReleaseBlock(1);
    // An acquire that returned null is released like the others, and the lock count must still
    // come back to zero.
    source.ReleaseBlock(5);
    EXPECT_EQ(source.GetLockCount(), 0);
}

TEST_F(SerializedObjectCopyTests, ArrayRoundTrip_KeepsEveryField)
{
    SerializationTestObject* source = NewObject<SerializationTestObject>();
    source->FillWithSampleValues();
    dynamic_array<UInt8> bytes;
    LogCapture log;
    WriteObjectToArray(*source, bytes, 0);
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_EQ(bytes.size(), bytes.capacity());
    SerializationTestObject* copy = NewObject<SerializationTestObject>();
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_STREQ(copy->GetName(), "Sample");
    EXPECT_EQ(copy->m_Table, source->m_Table);
    EXPECT_EQ(copy->m_ULong, source->m_ULong);
}

TEST_F(SerializedObjectCopyTests, ReadFromAShortArray_LogsAndKeepsWhatWasRead)
{
    SerializationTestObject* source = NewObject<SerializationTestObject>();
    source->FillWithSampleValues();
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*source, bytes, 0);
    dynamic_array<UInt8> cut;
    // The name takes 4 length bytes and 6 characters, padded to 12, and m_Bool follows as byte 12.
    // Both survive a cut at 20, while m_Table lies well beyond it.
    for (size_t i = 0; i < 20; ++i)
        cut.push_back(bytes[i]);
    LogCapture log;
    SerializationTestObject* copy = NewObject<SerializationTestObject>();
    ReadObjectFromArray(*copy, cut, 0);
    EXPECT_EQ(log.CountContaining("Error while reading serialized data."), 1);
    EXPECT_EQ(log.CountContaining("The file 'MemoryStream' is corrupted!"), 1);
    EXPECT_STREQ(copy->GetName(), "Sample");
    EXPECT_EQ(copy->m_Bool, true);
    EXPECT_EQ(copy->m_Table.size(), 0u);
}

TEST_F(SerializedObjectCopyTests, ReadingLessThanTheArrayHolds_IsSilent)
{
    SerializationTestObject* source = NewObject<SerializationTestObject>();
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*source, bytes, 0);
    // Surplus bytes after the object are left unread and are no error, unlike a shortage.
    for (int i = 0; i < 10; ++i)
        bytes.push_back(0);
    LogCapture log;
    ReadObjectFromArray(*NewObject<SerializationTestObject>(), bytes, 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SerializedObjectCopyTests, CopySerialized_CopiesStateAsAnInMemoryCopyAndAwakensWithModeFour)
{
    SerializationTestObject* source = NewObject<SerializationTestObject>();
    source->FillWithSampleValues();
    // A reference to the source itself shows that the copy keeps the instance ID and does not
    // redirect it to the destination.
    source->m_Strong = PPtr<Object>(source);
    SerializationTestObject* destination = NewObject<SerializationTestObject>();
    LogCapture log;
    CopySerialized(*source, *destination);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_STREQ(destination->GetName(), "Sample");
    EXPECT_EQ(destination->m_Points, source->m_Points);
    EXPECT_EQ(destination->m_Strong.GetInstanceID(), source->GetInstanceID());
    EXPECT_EQ(destination->lastReadFlags, kSerializeForInMemoryCopy);
    EXPECT_EQ(destination->lastAwakeMode, 4);
}

TEST_F(SerializedObjectCopyTests, CopySerialized_BetweenClassesCopiesNothing)
{
    SerializationTestObject* source = NewObject<SerializationTestObject>();
    source->FillWithSampleValues();
    Mesh* mesh = NewObject<Mesh>();
    LogCapture log;
    CopySerialized(*source, *mesh);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Source and Destination Types do not match");
    // The name would be "Sample" if any transfer had run before the classes were compared.
    EXPECT_STREQ(mesh->GetName(), "");
}

TEST_F(SerializedObjectCopyTests, CopySerialized_OfScriptObjectsComparesTheirLayoutsFirst)
{
    // The class exists only in this test, so it has to be registered before the first NewObject of
    // it.
    Object::RegisterClassCallbacks(ScriptLayoutObject::kClassID, &ScriptLayoutObject::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterAllClasses();
    auto* source = NewObject<ScriptLayoutObject>();
    auto* sameLayout = NewObject<ScriptLayoutObject>();
    auto* otherLayout = NewObject<ScriptLayoutObject>();
    source->fields[0] = 11;
    otherLayout->fieldCount = 2;

    LogCapture log;
    CopySerialized(*source, *otherLayout);
    // Both objects are of one class, but one field against two makes the layouts differ. The copy
    // is refused before 11 reaches the destination.
    EXPECT_EQ(log.CountContaining("Source and Destination Types do not match"), 1);
    EXPECT_EQ(otherLayout->fields[0], 0);

    // Drops the mismatch message, so the empty log below speaks for the second copy alone.
    log.Clear();
    CopySerialized(*source, *sameLayout);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(sameLayout->fields[0], 11);
}

TEST_F(SerializedObjectCopyTests, DynamicArrays_AreStoredAsVectors)
{
    dynamic_array<SInt32> numbers;
    numbers.push_back(3);
    numbers.push_back(-4);
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    writer.Transfer(numbers, "numbers");
    ASSERT_TRUE(writer.CompleteWriting());
    // A 4-byte count and two 4-byte elements make 12 bytes.
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 2);
    // Byte 8 begins the second element: -4 is 0xFFFFFFFC, stored with its low byte first.
    EXPECT_EQ(bytes[8], 0xFC);

    dynamic_array<SInt32> read;
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.SetupRead(source, 0, UInt32(bytes.size()), 0);
    reader.Transfer(read, "numbers");
    EXPECT_EQ(reader.EndRead(), 12u);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1], -4);

    TypeTree tree;
    TypeTreeTransfer describe(tree, 0, nullptr, 0);
    describe.Transfer(numbers, "numbers");
    EXPECT_EQ(tree.type, "vector");
    EXPECT_EQ(tree.FindChildByPath("Array.data")->type, "int");
}
