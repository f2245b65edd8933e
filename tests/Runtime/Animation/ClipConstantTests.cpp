/*
 * Writes, reads and describes the stored form of a muscle clip constant, and checks it byte by
 * byte. Write and Read run the same Transfer call in opposite directions and hand over an
 * allocator as user data, while Bytes builds an expected stream independently of that code. The
 * position constants locate fields in a default stream, so tests can patch counts or cut the data
 * at chosen places. They hold only while the clip's arrays are empty, because array contents shift
 * everything behind them.
 */
#include "Runtime/Animation/motive/ClipConstant.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace motive;

namespace
{
// Default sizes of the stored form: the pose, the five xforms and the speed,
// the clip's empty parts, six floats, the index table, the deltas and the
// ten bools with their alignment.
constexpr size_t kPoseBytes = 48 + 16 + 16 + (4 + 4 * 56) + 2 * (48 + 4 + 80 + 16) + (4 + 52 * 4);
// The pose takes 816 bytes, so the table's count stands at 816 + 240 + 16 + 36 + 24 = 1132. The 36
// bytes of the empty clip are 8 for the streamed part, 20 for the dense part and one count of 4
// each for the constant part and the binding.
constexpr size_t kIndexArrayPosition = kPoseBytes + 5 * 48 + 16 + 36 + 6 * 4;
// Behind the table's count and 134 entries comes the 4-byte count of the empty delta array, which
// puts the bools at 1676 and the end at 1688.
constexpr size_t kBoolsPosition = kIndexArrayPosition + 4 + 134 * 4 + 4;
constexpr size_t kDefaultBytes = kBoolsPosition + 12;

// The constant is not const because writing can put a zeroed clip into it. The function returns a
// value, so it can only use EXPECT: a fatal assertion needs a void function.
std::vector<UInt8> Write(ClipMuscleConstant& constant, memory::Allocator* allocator)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.SetUserData(allocator);
    transfer.Transfer(constant, "m_MuscleClip");
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

// Returns the number of bytes consumed, which tests compare with the stream's size to catch both
// unread and overread data.
UInt32 Read(const std::vector<UInt8>& bytes, ClipMuscleConstant& constant, memory::Allocator& allocator)
{
    ByteBlocks blocks(bytes, 256);
    BinaryReadTransfer transfer;
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    transfer.SetUserData(&allocator);
    transfer.Transfer(constant, "m_MuscleClip");
    return transfer.EndRead();
}

// The expected stream, written field by field.
struct Bytes
{
    std::vector<UInt8> data;
    // The argument's type decides how many bytes are appended, so counts are passed as SInt32 and
    // bools as UInt8. No padding is inserted; alignment bytes have to be added by hand.
    template <class T> Bytes& Add(T value)
    {
        UInt8 raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        data.insert(data.end(), raw, raw + sizeof(T));
        return *this;
    }
    // An identity transform is 48 bytes: t all zero, q as (0, 0, 0, 1) and s all one.
    Bytes& Identity()
    {
        for (float v : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f})
            Add(v);
        return *this;
    }
    Bytes& Zeros(int floats)
    {
        for (int i = 0; i < floats; ++i)
            Add(0.0f);
        return *this;
    }
    Bytes& DefaultPose()
    {
        // The eight zeros are the two float4 values behind the root transform. Fixed-size arrays
        // are stored with a count as well, hence the 4, 20 and 52 ahead of the goals, each hand's
        // floats and the final floats.
        Identity().Zeros(8);
        Add(SInt32(4));
        for (int g = 0; g < 4; ++g)
            Identity().Zeros(2);
        for (int hand = 0; hand < 2; ++hand)
        {
            Identity().Add(SInt32(20)).Zeros(20).Zeros(4);
        }
        Add(SInt32(52)).Zeros(52);
        return *this;
    }
};

// Keeps the children's order, so comparing the list checks the field order along with names and
// types.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name + ":" + child.type);
    return names;
}
} // namespace

TEST(ClipConstantTests, DefaultConstant_RoundTripsWithEmptyParts)
{
    ClipMuscleConstant written;
    memory::ChainedAllocator writeAllocator(4096);
    const std::vector<UInt8> bytes = Write(written, &writeAllocator);
    // A fatal check, because the tail below is cut out at a fixed position.
    ASSERT_EQ(bytes.size(), kDefaultBytes);
    ASSERT_NE(written.m_Clip.Get(), nullptr) << "a null clip is replaced by a zeroed one before writing";

    // The ten bools (only m_KeepOriginalPositionY set), then two zero bytes.
    const std::vector<UInt8> tail(bytes.begin() + kBoolsPosition, bytes.end());
    EXPECT_EQ(tail, (std::vector<UInt8>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant read;
    // Both fields start away from the stored values, so they are right afterwards only if the read
    // really sets them.
    read.m_StopTime = 7.0f;
    read.m_KeepOriginalPositionY = false;
    EXPECT_EQ(Read(bytes, read, allocator), bytes.size());
    const Clip* clip = read.m_Clip.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->m_StreamedClip.data.empty());
    EXPECT_TRUE(clip->m_StreamedClip.data.data.IsNull());
    EXPECT_EQ(clip->m_DenseClip.m_SampleArray.count, 0u);
    EXPECT_TRUE(clip->m_ConstantClip.data.empty());
    ASSERT_NE(clip->m_Binding.Get(), nullptr);
    EXPECT_TRUE(clip->m_Binding->m_ValueArray.empty());
    EXPECT_EQ(read.m_StopTime, 1.0f);
    EXPECT_EQ(read.m_StartTime, 0.0f);
    EXPECT_TRUE(read.m_KeepOriginalPositionY);
    for (int32_t index : read.m_IndexArray)
        ASSERT_EQ(index, -1);
    EXPECT_EQ(read.m_DeltaPose.m_RootX.q.w, 1.0f);
    EXPECT_EQ(read.m_DeltaPose.m_GoalArray[3].m_X.s.z, 1.0f);
    EXPECT_TRUE(read.m_ValueArrayDelta.empty());
    EXPECT_EQ(Write(read, nullptr), bytes) << "what was read writes back byte for byte";
}

TEST(ClipConstantTests, HandBuiltConstant_EqualsItsByteFixture)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* constant = CreateClipMuscleConstant(allocator);
    ASSERT_NE(constant, nullptr);
    Clip& clip = *constant->m_Clip;
    // Takes storage from the test's allocator and points the array at it, so the allocator must
    // outlive the constant. Deducing the element type from the array lets callers pass a plain
    // braced list.
    auto fill = [&](auto& array, std::initializer_list<std::remove_reference_t<decltype(array[0])>> values) {
        using T = std::remove_reference_t<decltype(array[0])>;
        T* data = static_cast<T*>(allocator.Allocate(values.size() * sizeof(T), alignof(T)));
        std::copy(values.begin(), values.end(), data);
        array.count = UInt32(values.size());
        array.data.Set(data);
    };
    fill(clip.m_StreamedClip.data, {0xDEADBEEFu, 7u});
    clip.m_StreamedClip.curveCount = 2;
    clip.m_DenseClip.m_FrameCount = 2;
    clip.m_DenseClip.m_CurveCount = 1;
    clip.m_DenseClip.m_SampleRate = 30.0f;
    clip.m_DenseClip.m_BeginTime = 0.5f;
    fill(clip.m_DenseClip.m_SampleArray, {1.0f, 2.0f});
    fill(clip.m_ConstantClip.data, {9.0f});
    ValueConstant value;
    // Four different values make any swap of the binding's fields visible in the bytes.
    value.m_ID = 11;
    value.m_TypeID = 22;
    value.m_Type = 3;
    value.m_Index = 4;
    fill(clip.m_Binding->m_ValueArray, {value});
    fill(constant->m_ValueArrayDelta, {ValueDelta{1.0f, 2.0f}});
    constant->m_StartTime = 0.25f;
    constant->m_StopTime = 2.0f;
    constant->m_Level = -1.5f;
    constant->m_IndexArray[0] = 5;
    constant->m_Mirror = true;
    constant->m_MotionStopX.t.x = 3.0f;

    Bytes expected;
    expected.DefaultPose().Identity().Identity().Identity().Identity();
    // The 3 is t.x; the six zeros finish t and cover q.x to q.z, followed by q.w = 1 and the four
    // ones of s.
    expected.Add(3.0f).Zeros(6).Add(1.0f).Add(1.0f).Add(1.0f).Add(1.0f).Add(1.0f); // m_MotionStopX
    expected.Zeros(4);                                                              // m_AverageSpeed
    expected.Add(SInt32(2)).Add(0xDEADBEEFu).Add(7u).Add(2u);                       // streamed
    expected.Add(SInt32(2)).Add(1u).Add(30.0f).Add(0.5f).Add(SInt32(2)).Add(1.0f).Add(2.0f); // dense
    expected.Add(SInt32(1)).Add(9.0f);                                                        // constant
    expected.Add(SInt32(1)).Add(11u).Add(22u).Add(3u).Add(4u);                                // binding
    // Of the six floats only the start time, the stop time and the level were set; the others keep
    // their zero defaults.
    expected.Add(0.25f).Add(2.0f).Add(0.0f).Add(-1.5f).Add(0.0f).Add(0.0f);
    expected.Add(SInt32(134)).Add(SInt32(5));
    for (int i = 1; i < 134; ++i)
        expected.Add(SInt32(-1));
    expected.Add(SInt32(1)).Add(1.0f).Add(2.0f);
    // The leading 1 is m_Mirror and the eighth byte the default m_KeepOriginalPositionY; the last
    // two are alignment.
    for (UInt8 b : {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0})
        expected.Add(b);

    const std::vector<UInt8> bytes = Write(*constant, &allocator);
    EXPECT_EQ(bytes, expected.data);

    memory::ChainedAllocator readAllocator(4096);
    ClipMuscleConstant read;
    EXPECT_EQ(Read(bytes, read, readAllocator), bytes.size());
    ASSERT_NE(read.m_Clip.Get(), nullptr);
    EXPECT_EQ(read.m_Clip->m_StreamedClip.data[0], 0xDEADBEEFu);
    EXPECT_EQ(read.m_Clip->m_DenseClip.m_SampleArray[1], 2.0f);
    EXPECT_EQ(read.m_Clip->m_Binding->m_ValueArray[0].m_Index, 4u);
    EXPECT_EQ(read.m_ValueArrayDelta[0].m_Stop, 2.0f);
    EXPECT_TRUE(read.m_Mirror);
    EXPECT_EQ(read.m_IndexArray[0], 5);
    DestroyClipMuscleConstant(constant, allocator);
}

TEST(ClipConstantTests, StaticArrayCountBeyondCapacity_KeepsTheCapacityAndReadsPastTheRest)
{
    ClipMuscleConstant written;
    // The last entry that fits gets a value of its own, and a bool behind the table is set, so a
    // read that stops early or late is noticed.
    written.m_IndexArray[133] = 42;
    written.m_HeightFromFeet = true;
    std::vector<UInt8> bytes = Write(written, nullptr);
    // Count 140, with six extra entries after the 134.
    const SInt32 count = 140;
    std::memcpy(&bytes[kIndexArrayPosition], &count, 4);
    // The table's entries end at 1132 + 4 + 536 = 1672. The 24 bytes inserted there match the
    // raised count, so the stream stays consistent and only exceeds the array's capacity.
    const size_t afterIndices = kIndexArrayPosition + 4 + 134 * 4;
    const std::vector<UInt8> extra(6 * 4, 0x77);
    bytes.insert(bytes.begin() + long(afterIndices), extra.begin(), extra.end());

    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant read;
    EXPECT_EQ(Read(bytes, read, allocator), bytes.size());
    EXPECT_EQ(read.m_IndexArray[133], 42);
    EXPECT_TRUE(read.m_HeightFromFeet) << "the fields after the array are read from the right place";
    EXPECT_TRUE(read.m_KeepOriginalPositionY);
}

TEST(ClipConstantTests, CorruptCounts_AllocateNothingAndDoNotCrash)
{
    ClipMuscleConstant written;
    const std::vector<UInt8> good = Write(written, nullptr);
    const size_t streamedCount = kPoseBytes + 5 * 48 + 16;
    struct Case
    {
        const char* what;
        size_t position;
        SInt32 count;
    };
    // The goal array's count lies at 816 - 212 - 296 - 4 - 224 = 80, right behind the root
    // transform and two float4 values. It belongs to a fixed-size array, whereas the streamed
    // count at 1072 governs an allocation.
    for (const Case& c : {Case{"huge streamed array", streamedCount, 0x7fffffff},
                          Case{"negative streamed array", streamedCount, -4},
                          Case{"huge goal array", kPoseBytes - (4 + 52 * 4) - 2 * 148 - 4 - 4 * 56, 0x40000000}})
    {
        std::vector<UInt8> bytes = good;
        std::memcpy(&bytes[c.position], &c.count, 4);
        LogCapture log;
        memory::ChainedAllocator allocator(4096);
        ClipMuscleConstant read;
        // The consumed length is ignored, since a false count leaves no meaningful end position.
        Read(bytes, read, allocator);
        EXPECT_LE(allocator.GetBlockCount(), 1) << c.what;
        if (read.m_Clip.Get() != nullptr)
        {
            EXPECT_TRUE(read.m_Clip->m_StreamedClip.data.empty()) << c.what;
        }
        EXPECT_GE(log.Messages().size(), 1u) << c.what << ": the corrupted data is reported";
    }

    // Truncated anywhere: no crash, no read past the end.
    for (size_t length : {size_t(0), size_t(17), kIndexArrayPosition + 2, good.size() - 3})
    {
        LogCapture log;
        memory::ChainedAllocator allocator(4096);
        ClipMuscleConstant read;
        Read(std::vector<UInt8>(good.begin(), good.begin() + long(length)), read, allocator);
    }
}

TEST(ClipConstantTests, TypeTree_NamesTheStoredFields)
{
    ClipMuscleConstant constant;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(constant, "m_MuscleClip");
    EXPECT_EQ(tree.type, "ClipMuscleConstant");
    EXPECT_EQ(tree.version, 2);
    const std::vector<std::string> names = ChildNames(tree);
    // One pose, five transforms, the speed, the clip, six floats, the index table, the deltas and
    // ten bools make 26. The check is fatal because fixed positions are read next.
    ASSERT_EQ(names.size(), 26u);
    EXPECT_EQ(names[0], "m_DeltaPose:HumanPose");
    EXPECT_EQ(names[6], "m_AverageSpeed:float4");
    EXPECT_EQ(names[7], "m_Clip:OffsetPtr");
    EXPECT_EQ(names[14], "m_IndexArray:staticvector");
    EXPECT_EQ(names[15], "m_ValueArrayDelta:vector");
    EXPECT_EQ(names[16], "m_Mirror:bool");
    EXPECT_EQ(names[25], "m_HeightFromFeet:bool");
    // The flag on the last bool accounts for the two padding bytes that follow the ten bools in
    // the stream.
    EXPECT_NE(tree.children.back().metaFlags & kAlignBytesFlag, 0);

    const TypeTree* clip = tree.FindChildByPath("m_Clip.data");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->type, "Clip");
    EXPECT_EQ(ChildNames(*clip), (std::vector<std::string>{"m_StreamedClip:StreamedClip", "m_DenseClip:DenseClip",
                                                            "m_ConstantClip:ConstantClip", "m_Binding:OffsetPtr"}));
    // An OffsetPtr adds a data step to the path, and a vector adds Array and data, so the last
    // step here is the element type.
    const TypeTree* values = tree.FindChildByPath("m_Clip.data.m_Binding.data.m_ValueArray.Array.data");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(ChildNames(*values),
              (std::vector<std::string>{"m_ID:unsigned int", "m_TypeID:unsigned int", "m_Type:unsigned int",
                                        "m_Index:unsigned int"}));
    const TypeTree* rootX = tree.FindChildByPath("m_DeltaPose.m_RootX");
    ASSERT_NE(rootX, nullptr);
    EXPECT_EQ(ChildNames(*rootX), (std::vector<std::string>{"t:float4", "q:float4", "s:float4"}));
    const TypeTree* dof = tree.FindChildByPath("m_DeltaPose.m_LeftHandPose.m_DoFArray.Array.data");
    ASSERT_NE(dof, nullptr);
    EXPECT_EQ(dof->type, "float");
}
