/*
 * Feeds damaged counts, lengths and offsets to BinaryReadTransfer and checks that fields come out
 * empty or zero with one message per failure. LittleEndian makes the raw bytes, and Reader puts
 * them into blocks and sets up the transfer over their full length. An overrun of the stream puts
 * the reader out of data, so later fields read as zero; a refused resource image offset leaves the
 * stream usable. LogCapture is created before the transfers whose messages are counted.
 */
#include "Runtime/serialize/ResourceImage.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Serialized bytes come from files and downloads: counts and offsets are
// bounded by what is left before anything is allocated or indexed.
namespace
{
// Writes the lowest byte first whatever the host's byte order: 0x55 becomes 55 00 00 00 and -1
// becomes four FF bytes. The shifts work on the unsigned value so that no sign bits are dragged
// in.
std::vector<UInt8> LittleEndian(std::initializer_list<SInt32> words)
{
    std::vector<UInt8> bytes;
    for (const SInt32 word : words)
    {
        const UInt32 value = UInt32(word);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(UInt8(value >> shift));
    }
    return bytes;
}

struct Reader
{
    explicit Reader(const std::vector<UInt8>& bytes) : blocks(bytes, 256)
    {
        transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    }
    // Declared before transfer, which reads from it: it is built first and destroyed last.
    ByteBlocks blocks;
    BinaryReadTransfer transfer;
};

// The common start of the messages, without the position details that differ from case to case.
// 'none' is the name a memory source reports.
const char* const kCorrupted = "The file 'none' is corrupted! Remove it and launch nexil again!";
} // namespace

class CorruptedDataTests : public ObjectModelFixture
{
};

// Eight bytes follow the count, enough for two ints; a count of 3 would need twelve. The vector
// starts with an element, so an untouched result would be noticed.
TEST_F(CorruptedDataTests, ArrayCounts_BeyondTheDataOrNegativeAreRefused)
{
    struct Case
    {
        const char* what;
        SInt32 count;
    };
    const Case cases[] = {
        {"negative", -1},
        {"most negative", INT32_MIN},
        {"huge", INT32_MAX},
        {"one element too many", 3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        LogCapture log;
        // The count, then room for two ints.
        Reader reader(LittleEndian({test.count, 10, 20}));
        std::vector<SInt32> numbers{5};
        reader.transfer.Transfer(numbers, "numbers");
        EXPECT_TRUE(numbers.empty());
        EXPECT_TRUE(reader.transfer.GetCachedReader().IsOutOfData());
        EXPECT_EQ(log.CountContaining(kCorrupted), 1);
        // Later fields read as zero, without another message.
        SInt32 later = 99;
        reader.transfer.Transfer(later, "later");
        EXPECT_EQ(later, 0);
        // Ending the read must not report the same damage again.
        reader.transfer.EndRead();
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

// The counterpart to the refused count of 3: two elements use up the data exactly, and reaching
// the end is no error.
TEST_F(CorruptedDataTests, ArrayCount_ThatFitsExactlyIsRead)
{
    Reader reader(LittleEndian({2, 10, 20}));
    std::vector<SInt32> numbers;
    reader.transfer.Transfer(numbers, "numbers");
    EXPECT_EQ(numbers, (std::vector<SInt32>{10, 20}));
    EXPECT_FALSE(reader.transfer.GetCachedReader().IsOutOfData());
}

// Four characters follow the length. A refused length must clear the old text, not keep it.
TEST_F(CorruptedDataTests, StringLength_UpToTheLastByteIsRead_BeyondItIsRefused)
{
    const struct
    {
        SInt32 length;
        const char* expected;
    } cases[] = {{4, "abcd"}, {5, ""}, {-4, ""}, {INT32_MAX, ""}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.length);
        LogCapture log;
        std::vector<UInt8> bytes = LittleEndian({test.length});
        bytes.insert(bytes.end(), {'a', 'b', 'c', 'd'});
        Reader reader(bytes);
        std::string text = "old";
        reader.transfer.Transfer(text, "text");
        EXPECT_EQ(text, test.expected);
        // An empty expectation marks a refused length, which logs once.
        EXPECT_EQ(log.CountContaining(kCorrupted), *test.expected == '\0' ? 1 : 0);
    }
}

// Three separate readers share one log, so three messages mean one per container.
TEST_F(CorruptedDataTests, ContainerCounts_OfMapsSetsAndNestedArraysAreBounded)
{
    LogCapture log;
    {
        Reader reader(LittleEndian({0x10000000, 1, 2}));
        std::map<SInt32, SInt32> table{{1, 1}};
        reader.transfer.Transfer(table, "table");
        EXPECT_TRUE(table.empty());
    }
    {
        Reader reader(LittleEndian({-7}));
        std::set<SInt32> values{4};
        reader.transfer.Transfer(values, "values");
        EXPECT_TRUE(values.empty());
    }
    {
        // One outer element holding an inner count far beyond the data.
        Reader reader(LittleEndian({1, 0x40000000}));
        std::vector<std::vector<SInt32>> nested;
        reader.transfer.Transfer(nested, "nested");
        ASSERT_EQ(nested.size(), 1u);
        EXPECT_TRUE(nested[0].empty());
    }
    EXPECT_EQ(log.CountContaining(kCorrupted), 3);
}

// The count is checked before the caller sees it: 1000 bytes are claimed and 4 are left. A zero
// keeps the caller from allocating for data that is not there.
TEST_F(CorruptedDataTests, TypelessCount_BeyondTheDataReadsAsZero)
{
    LogCapture log;
    Reader reader(LittleEndian({1000, 1}));
    UInt32 count = 123;
    reader.transfer.TransferTypelessDataHeader(count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(log.CountContaining(kCorrupted), 1);
}

// Six bytes are present and y would end at 8. It becomes 0 and is not put together from the two
// bytes that exist; x, read before the damage, keeps its value.
TEST_F(CorruptedDataTests, TruncatedObject_KeepsWhatWasReadAndZeroesTheRest)
{
    LogCapture log;
    // A point whose y is cut off halfway.
    std::vector<UInt8> bytes = LittleEndian({7});
    bytes.insert(bytes.end(), {1, 0});
    Reader reader(bytes);
    struct
    {
        SInt32 x = -1;
        SInt32 y = -1;
    } point;
    reader.transfer.Transfer(point.x, "x");
    reader.transfer.Transfer(point.y, "y");
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 0);
    EXPECT_EQ(log.CountContaining("[Position out of bounds! 8 > 6]"), 1);
}

// With an image active, the stream supplies the count and an offset, and the elements come from
// the image. The limit is offset + count * 4 <= 16: offset 12 with one element ends at 16 and
// passes, offset 13 ends at 17 and is refused.
TEST_F(CorruptedDataTests, ResourceImageOffsets_PastTheImageAreRefused)
{
    // A memory image of 16 bytes: four UInt32 values 0..3.
    const std::string path = ::testing::TempDir() + "corrupted_data_image.resS";
    {
        // Closed before the image is opened, so that the buffered bytes have reached the file.
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::vector<UInt8> image = LittleEndian({0, 1, 2, 3});
        std::fwrite(image.data(), 1, image.size(), file);
        std::fclose(file);
    }
    ResourceImage image(path, false);
    ASSERT_EQ(image.GetSize(), 16u);

    struct Case
    {
        const char* what;
        SInt32 count;
        SInt32 offset;
        std::vector<UInt32> expected;
    };
    const Case cases[] = {
        {"inside", 2, 8, {2, 3}},
        {"to the end", 4, 0, {0, 1, 2, 3}},
        {"ending on the last byte", 1, 12, {3}},
        {"ending one byte past", 1, 13, {}},
        {"one element past", 2, 12, {}},
        {"offset past", 1, 1000, {}},
        {"count wraps 32 bits", 0x40000001, 12, {}},
        {"offset wraps", 1, -4, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        LogCapture log;
        Reader reader(LittleEndian({test.count, test.offset, 0x55}));
        reader.transfer.GetCachedReader().SetResourceImages(nullptr, &image, nullptr);
        reader.transfer.GetCachedReader().ActivateResourceImage(kResourceImage);
        std::vector<UInt32> values{42};
        reader.transfer.Transfer(values, "values");
        EXPECT_EQ(values, test.expected);
        // The image served this one field; the next reads from the stream again.
        EXPECT_FALSE(reader.transfer.GetCachedReader().HasActiveResourceImage());
        // Holds even after a refused offset: the stream itself was not overrun and goes on behind
        // the two words already read.
        SInt32 next = 0;
        reader.transfer.Transfer(next, "next");
        EXPECT_EQ(next, 0x55);
        EXPECT_EQ(log.Entries().size(), test.expected.empty() ? 1u : 0u);
    }
    std::remove(path.c_str());
}

// For a streamed image the reader hands on the offset, the size and the file's path, so the data
// can be loaded later. The values come back as they were passed in.
TEST_F(CorruptedDataTests, StreamingInfo_NamesTheActiveImagesFile)
{
    ResourceImage streamed("Data/level0.resS", true);
    EXPECT_EQ(streamed.GetData(), nullptr);
    Reader reader(LittleEndian({0}));
    BlockCacheReader& cache = reader.transfer.GetCachedReader();
    cache.SetResourceImages(nullptr, nullptr, &streamed);
    cache.ActivateResourceImage(kStreamingResourceImage);
    StreamingInfo info;
    cache.GetStreamingInfo(4096, 200, info);
    EXPECT_EQ(info.offset, 4096u);
    EXPECT_EQ(info.size, 200u);
    EXPECT_EQ(info.path, "Data/level0.resS");
    // A streamed image has no bytes in memory to hand out.
    LogCapture log;
    EXPECT_EQ(cache.GetResourceImageData(0, 4), nullptr);
    EXPECT_EQ(log.CountContaining("Resource image for 'none' couldn't be loaded!"), 1);
}
