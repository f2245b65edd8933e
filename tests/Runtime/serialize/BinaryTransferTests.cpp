#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/FakePersistentStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/SerializationTestObject.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
template <class T> std::vector<UInt8> WriteValue(T& value, int flags = 0)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, flags);
    transfer.Transfer(value, "value");
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

// Reads a value from the bytes; the position reached.
template <class T> UInt32 ReadValue(const std::vector<UInt8>& bytes, T& value, int flags = 0, UInt32 blockSize = 256)
{
    ByteBlocks blocks(bytes, blockSize);
    BinaryReadTransfer transfer;
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), flags);
    transfer.Transfer(value, "value");
    return transfer.EndRead();
}

std::vector<UInt8> WriteObject(Object& object, int flags = 0)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, flags);
    object.VirtualRedirectTransfer(transfer);
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

UInt32 ReadObject(Object& object, const std::vector<UInt8>& bytes, int flags = 0, UInt32 blockSize = 256)
{
    ByteBlocks blocks(bytes, blockSize);
    BinaryReadTransfer transfer;
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), flags);
    object.VirtualRedirectTransfer(transfer);
    return transfer.EndRead();
}

struct ByteAndAlign
{
    bool flag = true;
    UInt8 byte = 0xAB;
    SInt32 after = 0x01020304;
    static const char* GetTypeString() { return "ByteAndAlign"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(flag, "flag");
        transfer.Transfer(byte, "byte");
        transfer.Align();
        transfer.Transfer(after, "after");
    }
};

struct Typeless
{
    std::vector<UInt8> image;
    static const char* GetTypeString() { return "Typeless"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        UInt32 count = UInt32(image.size());
        transfer.TransferTypelessDataHeader(count);
        if constexpr (TransferFunction::IsReading())
            image.resize(count);
        transfer.TransferTypelessData(count, image.data());
    }
};
} // namespace

class BinaryTransferTests : public ObjectModelFixture
{
};

TEST_F(BinaryTransferTests, Strings_AreCountBytesAndPadding)
{
    std::string three = "abc";
    EXPECT_EQ(WriteValue(three), (std::vector<UInt8>{3, 0, 0, 0, 'a', 'b', 'c', 0}));
    std::string four = "abcd";
    EXPECT_EQ(WriteValue(four), (std::vector<UInt8>{4, 0, 0, 0, 'a', 'b', 'c', 'd'}));
    std::string empty;
    EXPECT_EQ(WriteValue(empty), (std::vector<UInt8>{0, 0, 0, 0}));

    std::string read;
    EXPECT_EQ(ReadValue(std::vector<UInt8>{3, 0, 0, 0, 'x', 'y', 'z', 0}, read), 8u);
    EXPECT_EQ(read, "xyz");
}

TEST_F(BinaryTransferTests, BasicValues_AreLittleEndianWithoutImplicitPadding)
{
    ByteAndAlign value;
    EXPECT_EQ(WriteValue(value), (std::vector<UInt8>{1, 0xAB, 0, 0, 4, 3, 2, 1}));
    std::vector<SInt16> shorts{-2, 0x1234};
    EXPECT_EQ(WriteValue(shorts), (std::vector<UInt8>{2, 0, 0, 0, 0xFE, 0xFF, 0x34, 0x12}));
    double number = 1.0;
    EXPECT_EQ(WriteValue(number), (std::vector<UInt8>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST_F(BinaryTransferTests, Containers_AreCountThenElements)
{
    std::vector<UInt8> bytes{1, 2, 3};
    EXPECT_EQ(WriteValue(bytes), (std::vector<UInt8>{3, 0, 0, 0, 1, 2, 3, 0}));
    std::map<std::string, SInt32> table{{"a", 7}};
    EXPECT_EQ(WriteValue(table), (std::vector<UInt8>{1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 7, 0, 0, 0}));
    std::vector<TestPoint> points{{1, 2}};
    EXPECT_EQ(WriteValue(points), (std::vector<UInt8>{1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(BinaryTransferTests, TransferByteArray_IsCountBytesAndAlignment)
{
    std::vector<UInt8> bytes{7, 8};
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.TransferByteArray(bytes, "m_Data");
    ASSERT_TRUE(transfer.CompleteWriting());
    const std::vector<UInt8> written = ContentsOf(sink);
    EXPECT_EQ(written, (std::vector<UInt8>{2, 0, 0, 0, 7, 8, 0, 0}));
    std::vector<UInt8> read;
    ByteBlocks blocks(written, 256);
    BinaryReadTransfer reader;
    reader.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    reader.TransferByteArray(read, "m_Data");
    EXPECT_EQ(reader.EndRead(), 8u);
    EXPECT_EQ(read, bytes);
}

TEST_F(BinaryTransferTests, Bools_ReadAnyNonZeroByteAsTrue)
{
    bool value = false;
    ReadValue(std::vector<UInt8>{2}, value);
    EXPECT_TRUE(value);
    ReadValue(std::vector<UInt8>{0}, value);
    EXPECT_FALSE(value);
}

TEST_F(BinaryTransferTests, References_WithoutTheFileFlag_AreTheInstanceIDAndZero)
{
    PPtr<Object> reference(-12);
    EXPECT_EQ(WriteValue(reference), (std::vector<UInt8>{0xF4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    // The second word is read and dropped whatever it holds.
    PPtr<Object> read;
    EXPECT_EQ(ReadValue(std::vector<UInt8>{0x2A, 0, 0, 0, 0x99, 0x99, 0x99, 0x99}, read), 8u);
    EXPECT_EQ(read.GetInstanceID(), 42);
}

TEST_F(BinaryTransferTests, References_WithTheFileFlag_GoThroughThePersistentStore)
{
    FakePersistentStore store;
    store.AddFileObject(84, 4, {2, 17});
    SetPersistentStore(&store);
    PPtr<Object> reference(84);
    const std::vector<UInt8> bytes = WriteValue(reference, kReadWriteFromSerializedFile);
    EXPECT_EQ(bytes, (std::vector<UInt8>{2, 0, 0, 0, 17, 0, 0, 0}));
    PPtr<Object> read;
    ReadValue(bytes, read, kReadWriteFromSerializedFile);
    EXPECT_EQ(read.GetInstanceID(), 84);
    EXPECT_EQ(store.loadCount, 0);
}

TEST_F(BinaryTransferTests, TypelessData_IsCountBytesAndAlignment)
{
    Typeless value;
    value.image = {9, 8, 7, 6, 5};
    const std::vector<UInt8> bytes = WriteValue(value);
    EXPECT_EQ(bytes, (std::vector<UInt8>{5, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0}));
    Typeless read;
    EXPECT_EQ(ReadValue(bytes, read), 12u);
    EXPECT_EQ(read.image, value.image);
    Typeless empty;
    EXPECT_EQ(WriteValue(empty), (std::vector<UInt8>{0, 0, 0, 0}));
}

TEST_F(BinaryTransferTests, TypelessData_WithoutADestinationIsSkipped)
{
    BinaryReadTransfer transfer;
    ByteBlocks blocks({3, 0, 0, 0, 1, 2, 3, 0, 0x11, 0, 0, 0}, 256);
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    UInt32 count = 0;
    transfer.TransferTypelessDataHeader(count);
    EXPECT_EQ(count, 3u);
    transfer.TransferTypelessData(count, nullptr);
    SInt32 next = 0;
    transfer.Transfer(next, "next");
    EXPECT_EQ(next, 0x11);
}

TEST_F(BinaryTransferTests, RoundTrip_OfEveryFieldKind)
{
    for (const UInt32 blockSize : {256u, 7168u, 102400u})
    {
        SCOPED_TRACE(blockSize);
        SerializationTestObject* source = NewObject<SerializationTestObject>();
        source->FillWithSampleValues();
        Transform* referenced = NewObject<Transform>();
        source->m_Strong = referenced;
        source->m_Weak = PPtr<Object>(-9998);
        source->m_StrongList = {PPtr<Object>(referenced), PPtr<Object>()};
        const std::vector<UInt8> bytes = WriteObject(*source);

        SerializationTestObject* copy = NewObject<SerializationTestObject>();
        EXPECT_EQ(ReadObject(*copy, bytes, 0, blockSize), UInt32(bytes.size()));
        EXPECT_STREQ(copy->GetName(), "Sample");
        EXPECT_EQ(copy->m_Bool, source->m_Bool);
        EXPECT_EQ(copy->m_Byte, source->m_Byte);
        EXPECT_EQ(copy->m_SByte, source->m_SByte);
        EXPECT_EQ(copy->m_Char, source->m_Char);
        EXPECT_EQ(copy->m_Short, source->m_Short);
        EXPECT_EQ(copy->m_UShort, source->m_UShort);
        EXPECT_EQ(copy->m_Int, source->m_Int);
        EXPECT_EQ(copy->m_UInt, source->m_UInt);
        EXPECT_EQ(copy->m_Long, source->m_Long);
        EXPECT_EQ(copy->m_ULong, source->m_ULong);
        EXPECT_EQ(copy->m_Float, source->m_Float);
        EXPECT_EQ(copy->m_Double, source->m_Double);
        EXPECT_EQ(copy->m_DebugOnly, source->m_DebugOnly);
        EXPECT_EQ(copy->m_Text, source->m_Text);
        EXPECT_EQ(copy->m_Numbers, source->m_Numbers);
        EXPECT_EQ(copy->m_Bytes, source->m_Bytes);
        EXPECT_EQ(copy->m_Strings, source->m_Strings);
        EXPECT_EQ(copy->m_Table, source->m_Table);
        EXPECT_EQ(copy->m_Set, source->m_Set);
        EXPECT_EQ(copy->m_Point, source->m_Point);
        EXPECT_EQ(copy->m_Points, source->m_Points);
        EXPECT_EQ(copy->m_Strong, source->m_Strong);
        EXPECT_EQ(copy->m_Weak, source->m_Weak);
        EXPECT_EQ(copy->m_StrongList, source->m_StrongList);
        // Every run of bytes is padded where the body aligns.
        EXPECT_EQ(bytes.size() % 4, 0u);
    }
}

TEST_F(BinaryTransferTests, ReadingLessThanTheRange_IsAccepted)
{
    SInt32 value = 0;
    EXPECT_EQ(ReadValue(std::vector<UInt8>{1, 0, 0, 0, 2, 0, 0, 0}, value), 4u);
    EXPECT_EQ(value, 1);
}
