/*
 * Checks how SerializedFile opens a file, which faults make it refuse one, and how it turns stored
 * entries into objects. Most tests build bytes with SerializedFileWriter, bend a field or two,
 * open the result through OpenedFile and compare the outcome, the log and the object table. Faults
 * in the header are refused silently, while faults found later, in the metadata or the object
 * entries, are reported as corruption. A LogCapture has to exist before the step whose messages it
 * counts, so its place before or after the opening decides what a test sees.
 */
#include "Runtime/serialize/SerializedFile.h"

#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/serialize/TransferFlags.h"
#include "tests/Runtime/serialize/LoadingTestObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <cstdio>
#include <unistd.h>

namespace
{
// Shared tail of the message for a refused file; matching it alone leaves the file name out of the
// comparison.
constexpr const char* kCorrupted = "because it is corrupted.";

// A file opened from bytes held in memory.
struct OpenedFile
{
    explicit OpenedFile(const std::vector<UInt8>& bytes, UInt32 options = 0, UInt32 readOffset = 0)
        : blocks(bytes), file(std::make_unique<SerializedFile>())
    {
        // A refusal is kept as a flag instead of failing here, so tests can still question the
        // file object after a failed opening.
        accepted = file->InitializeReadFromMemory("test", blocks.Blocks(), blocks.Size(), readOffset, options);
    }
    MemoryFileBlocks blocks;
    std::unique_ptr<SerializedFile> file;
    bool accepted = false;
};

// The object has path ID 1 and a body of 12 zero bytes. Tests that shift its extent rely on that
// size.
SerializedFileWriter WriterWithOneObject(UInt32 version = 9)
{
    SerializedFileWriter writer;
    writer.version = version;
    writer.AddObject(1, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0));
    return writer;
}

// Builds a bare 20-byte header with no metadata or data behind it: four 32-bit words, then four
// zero bytes.
std::vector<UInt8> HeaderOnly(UInt32 metadataSize, UInt32 fileSize, UInt32 version, UInt32 dataOffset)
{
    std::vector<UInt8> bytes(20, 0);
    const UInt32 words[4] = {metadataSize, fileSize, version, dataOffset};
    for (int w = 0; w < 4; ++w)
        for (int b = 0; b < 4; ++b)
            bytes[size_t(w * 4 + b)] = UInt8(words[w] >> (24 - 8 * b));
    return bytes;
}

class SerializedFileTests : public LoadingFixture
{
};

TEST_F(SerializedFileTests, BadHeaders_AreRejectedWithoutAMessage)
{
    struct Case
    {
        const char* name;
        std::vector<UInt8> bytes;
    };
    std::vector<Case> cases;
    // One byte short of the 20 that a header takes.
    cases.push_back({"19 bytes", std::vector<UInt8>(19, 0)});
    cases.push_back({"metadata size 0xFFFFFFFF", HeaderOnly(0xFFFFFFFFu, 20, 9, 20)});
    cases.push_back({"version 1", HeaderOnly(1, 20, 1, 0)});
    cases.push_back({"version 10", HeaderOnly(0, 20, 10, 20)});
    // The stream holds 20 bytes, so a claimed size of 21 is the smallest that overshoots it.
    cases.push_back({"file size beyond the stream", HeaderOnly(0, 21, 9, 20)});
    // 0xFFFFFFF0 is 16 below 2^32, so adding even a small offset in 32 bits would wrap to a low
    // number and pass a careless comparison with the stream size.
    cases.push_back({"file size wrapping past 2^32", HeaderOnly(0, 0xFFFFFFF0u, 9, 0)});
    cases.push_back({"old layout with metadata size 0", HeaderOnly(0, 20, 5, 0)});
    cases.push_back({"old layout with metadata larger than the file", HeaderOnly(21, 20, 5, 0)});
    {
        SerializedFileWriter writer = WriterWithOneObject();
        writer.overrides.endianness = 2;
        cases.push_back({"endianness byte 2", writer.Build()});
    }
    {
        SerializedFileWriter writer = WriterWithOneObject();
        // The first build only supplies the length. The offset is then set one past it and the
        // file built again; the next test shows that an offset equal to the length is accepted.
        std::vector<UInt8> bytes = writer.Build();
        writer.overrides.dataOffset = UInt32(bytes.size() + 1);
        cases.push_back({"data offset past the end", writer.Build()});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        OpenedFile opened(c.bytes);
        EXPECT_FALSE(opened.accepted);
        // None of these may log, unlike the later checks, which call the file corrupted.
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(SerializedFileTests, DataOffsetAtTheFileEnd_PassesTheHeaderChecks)
{
    // The writer has no objects, so a data section of zero bytes at the very end leaves nothing
    // out of range.
    SerializedFileWriter writer;
    const std::vector<UInt8> plain = writer.Build();
    writer.overrides.dataOffset = UInt32(plain.size());
    OpenedFile opened(writer.Build());
    EXPECT_TRUE(opened.accepted);
}

TEST_F(SerializedFileTests, ReadOffset_PlacesTheFileInsideItsStream)
{
    // The 0xAB filler is not a valid header, so the opening succeeds only if reading starts at
    // byte 100. Positions in the file must be shifted by the same amount for its object to be
    // found.
    std::vector<UInt8> bytes(100, 0xAB);
    const std::vector<UInt8> file = WriterWithOneObject().Build();
    bytes.insert(bytes.end(), file.begin(), file.end());
    OpenedFile opened(bytes, 0, 100);
    ASSERT_TRUE(opened.accepted);
    EXPECT_TRUE(opened.file->IsAvailable(1));
    EXPECT_EQ(opened.file->GetReadOffset(), 100u);
}

TEST_F(SerializedFileTests, EngineVersion_IsCheckedOnlyWhereItMatters)
{
    struct Case
    {
        const char* version;
        bool withObjects;
        UInt32 typeTrees;
        UInt32 options;
        bool accepted;
    };
    // The version counts only when the file has objects, has no type trees and is not opened as a
    // builtin resources file; each of the last three rows lifts one of these conditions for 3.0.0.
    // A suffix of a newline and 1 is still a match, but a newline and 2 is not.
    const Case cases[] = {
        {"2.7.4f3", true, 0, 0, true},
        {"2.7.4f3\n1", true, 0, 0, true},
        {"2.7.4f3\n2", true, 0, 0, false},
        {"2.7.4f2", true, 0, 0, false},
        {"", true, 0, 0, false},
        {"3.0.0", true, 1, 0, true},
        {"3.0.0", true, 0, kIsBuiltinResourcesFile, true},
        {"3.0.0", false, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        SerializedFileWriter writer;
        writer.engineVersion = c.version;
        writer.typeTreeFlag = c.typeTrees;
        if (c.withObjects)
            writer.AddObject(1, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0));
        LogCapture log;
        OpenedFile opened(writer.Build(), c.options);
        EXPECT_EQ(opened.accepted, c.accepted);
        // The version is followed by a full stop in the message, so the search matches the whole
        // version and not just its beginning.
        const std::string mismatch =
            FormatString("Invalid serialized file version. File: \"none\". Expected version: 2.7.4f3. Actual "
                         "version: %s.",
                         c.version);
        // A refusal logs two messages, the version mismatch and then the general corruption
        // message, once each.
        EXPECT_EQ(log.CountContaining(mismatch), c.accepted ? 0 : 1);
        EXPECT_EQ(log.CountContaining(kCorrupted), c.accepted ? 0 : 1);
        // Type trees are ignored, not refused: the file still opens, with this one message.
        EXPECT_EQ(log.CountContaining("Serialized file contains typetrees but the target can't use them. Will "
                                      "ignore typetrees."),
                  c.typeTrees != 0 ? 1 : 0);
    }
}

TEST_F(SerializedFileTests, OtherBuildTarget_IsRefusedWithBothMessages)
{
    SerializedFileWriter writer = WriterWithOneObject();
    writer.targetPlatform = 8;
    LogCapture log;
    OpenedFile opened(writer.Build());
    EXPECT_FALSE(opened.accepted);
    // Exactly two entries are expected, the specific reason first and the general one after it.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message,
              "The file can not be loaded because it was created for another build target that is not compatible with "
              "this platform.\nPlease make sure to build asset bundles using the build target platform that it is used "
              "by.\nFile's Build target is: 8\n");
    // The file was opened under the name "test", yet messages about a file read from memory call
    // it 'none'.
    EXPECT_EQ(log.Entries()[1].message, "Failed to read file 'none' because it is corrupted.");
    // The platform is stored before it is judged, so it can be read even from a refused file.
    EXPECT_EQ(opened.file->GetTargetPlatform(), 8);
}

TEST_F(SerializedFileTests, OldLayouts_CarryOnlyTheFieldsOfTheirVersion)
{
    for (UInt32 version : {5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(version);
        SerializedFileWriter writer;
        writer.version = version;
        writer.AddObject(3, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0));
        SerializedFileWriter::External& external = writer.AddExternal("sharedassets0.assets");
        external.assetPath = "Assets/Shared";
        external.guid.data[0] = 0x11223344u;
        external.guid.data[3] = 7;
        external.type = 2;
        writer.userInformation = "user";
        // Versions below 7 have no engine version: their objects fail the check.
        const bool accepted = version >= 7;
        LogCapture log;
        OpenedFile opened(writer.Build());
        EXPECT_EQ(opened.accepted, accepted);
        if (!accepted)
        {
            // The version in the message is empty, which shows that it was missing from the layout
            // and not merely different.
            EXPECT_EQ(log.CountContaining("Actual version: ."), 1);
            continue;
        }
        // Version 8 yields the writer's platform, 9. Version 7 does not carry one, so the file
        // reports -2 and the platform check does not refuse it.
        EXPECT_EQ(opened.file->GetTargetPlatform(), version >= 8 ? 9 : -2);
        ASSERT_EQ(opened.file->GetExternalRefCount(), 1u);
        const FileIdentifier& read = opened.file->GetExternalRef(0);
        EXPECT_EQ(read.pathName, "sharedassets0.assets");
        // The first and last words of the GUID are checked, so a field of the wrong length ahead
        // of them or between them would show up here.
        EXPECT_EQ(read.guid.data[0], 0x11223344u);
        EXPECT_EQ(read.guid.data[3], 7u);
        EXPECT_EQ(read.type, 2);
        EXPECT_EQ(opened.file->GetClassIDOfObject(3), LoadedTestObject::kClassID);
    }
}

TEST_F(SerializedFileTests, Version5_WithoutObjects_ReadsExternalsWithGUIDButNoAssetPath)
{
    // A version 5 file has no engine version, but without objects that is not checked. This is
    // what lets the test get as far as the externals of this layout.
    SerializedFileWriter writer;
    writer.version = 5;
    writer.AddExternal("a.assets").type = 3;
    writer.AddExternal("b.assets").guid.data[1] = 9;
    OpenedFile opened(writer.Build());
    ASSERT_TRUE(opened.accepted);
    ASSERT_EQ(opened.file->GetExternalRefCount(), 2u);
    // Each external sets a different field, so mixing up the two entries, or reading one at a
    // shifted position, gives a wrong type, GUID or name.
    EXPECT_EQ(opened.file->GetExternalRef(0).type, 3);
    EXPECT_EQ(opened.file->GetExternalRef(1).guid.data[1], 9u);
    EXPECT_EQ(opened.file->GetExternalRef(1).pathName, "b.assets");
}

TEST_F(SerializedFileTests, ObjectTable_ConvertsIDsAndSortsByPathID)
{
    for (UInt8 endianness : {UInt8(0), UInt8(1)})
    {
        SCOPED_TRACE(int(endianness));
        SerializedFileWriter writer;
        writer.endianness = endianness;
        writer.longPathIDs = true;
        // The entries are added out of order, and this path ID needs more than 32 bits. Only its
        // low 32 bits are kept: 4294967301 becomes 5.
        writer.AddObject((SInt64(1) << 32) + 5, 1012, std::vector<UInt8>(4, 0));
        writer.AddObject(2, 1, std::vector<UInt8>(4, 0));
        writer.AddObject(9, 4, std::vector<UInt8>(4, 0)).isDestroyed = 1;
        OpenedFile opened(writer.Build());
        ASSERT_TRUE(opened.accepted);
        const std::vector<ObjectInfo>& table = opened.file->GetObjectTable();
        ASSERT_EQ(table.size(), 3u);
        // Sorting has to use the converted IDs. 5 belongs between 2 and 9, whereas the stored
        // value 4294967301 would come last.
        EXPECT_EQ(table[0].pathID, 2);
        EXPECT_EQ(table[1].pathID, 5);
        EXPECT_EQ(table[2].pathID, 9);
        // The stored class ID 1012 is read as 1011, for the class and the type alike.
        EXPECT_EQ(table[1].classID, 1011);
        EXPECT_EQ(table[1].typeID, 1011);
        EXPECT_TRUE(opened.file->IsAvailable(5));
        // An entry marked destroyed keeps its place in the table and still counts for the highest
        // ID, but it is not available. 4 has no entry at all and gives the same answer.
        EXPECT_FALSE(opened.file->IsAvailable(9));
        EXPECT_FALSE(opened.file->IsAvailable(4));
        EXPECT_EQ(opened.file->GetHighestID(), 9);
        EXPECT_EQ(opened.file->IsBigEndian(), endianness == 1);
    }
}

TEST_F(SerializedFileTests, ObjectEntriesOutsideTheData_MakeTheFileCorrupted)
{
    struct Case
    {
        const char* name;
        UInt32 version;
        std::optional<UInt32> start;
        std::optional<UInt32> size;
    };
    // An empty optional leaves the value that the writer works out itself, so each row bends one
    // field. In the last row the object starts at 24, and 24 + 40 = 64 lies well beyond the limit
    // of 36. The top-bit rows would turn negative if they were read as signed numbers.
    const Case cases[] = {
        {"size past the file end", 9, std::nullopt, 0x1000},
        {"start with the top bit", 9, 0x80000000u, std::nullopt},
        {"size with the top bit", 9, std::nullopt, 0x80000000u},
        {"old layout: into the metadata", 7, std::nullopt, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SerializedFileWriter writer = WriterWithOneObject(c.version);
        writer.objects[0].byteStart = c.start;
        writer.objects[0].byteSize = c.size;
        LogCapture log;
        OpenedFile opened(writer.Build());
        EXPECT_FALSE(opened.accepted);
        EXPECT_EQ(log.CountContaining("Failed to read file 'none' because it is corrupted."), 1);
    }
}

TEST_F(SerializedFileTests, ObjectExtent_MayEndOnTheLastByteOfTheDataButNotOnePast)
{
    // The writer's one object holds 12 bytes that end exactly at the limit:
    // the file end in version 9, the endianness byte before the metadata in
    // the older layouts (whose data starts at the file start, the object at 24,
    // after the header and alignment). Starts are relative to the data, as the
    // table holds them.
    struct Case
    {
        const char* name;
        UInt32 version;
        UInt32 start;
        UInt32 size;
        // Bytes of the stream after the file, which no object may reach.
        size_t trailing;
        bool accepted;
    };
    // The check is start + size <= limit, and it holds for empty objects too. In version 9 the
    // limit is 12: 0 + 12 and 12 + 0 pass, 0 + 13 and 13 + 0 do not. In version 7 it is 36: 24 +
    // 12 and 36 + 0 pass, 24 + 13 and 37 + 0 do not.
    const Case cases[] = {
        {"ends on the last byte", 9, 0, 12, 0, true},
        {"ends one byte past", 9, 0, 13, 0, false},
        {"empty, at the file end", 9, 12, 0, 0, true},
        {"empty, one byte past", 9, 13, 0, 0, false},
        {"one byte past, into the rest of the stream", 9, 0, 13, 1, false},
        {"old layout: ends before the metadata", 7, 24, 12, 0, true},
        {"old layout: one byte into the metadata", 7, 24, 13, 0, false},
        {"old layout: empty, before the metadata", 7, 36, 0, 0, true},
        {"old layout: empty, one byte past", 7, 37, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SerializedFileWriter writer = WriterWithOneObject(c.version);
        writer.objects[0].byteStart = c.start;
        writer.objects[0].byteSize = c.size;
        std::vector<UInt8> bytes = writer.Build();
        // The bytes are added after the build, so the file size in the header stays the same. An
        // object ending at 13 would fit the longer stream but not the file, and it must be
        // refused.
        bytes.resize(bytes.size() + c.trailing, 0xEE);
        LogCapture log;
        OpenedFile opened(bytes);
        EXPECT_EQ(opened.accepted, c.accepted);
        if (c.accepted)
        {
            EXPECT_TRUE(opened.file->IsAvailable(1));
            EXPECT_TRUE(log.Entries().empty());
        }
        else
        {
            EXPECT_EQ(log.CountContaining("Failed to read file 'none' because it is corrupted."), 1);
        }
    }
}

TEST_F(SerializedFileTests, HostileCounts_FailWithoutReservingForThem)
{
    // An object count and an externals count far beyond the bytes present,
    // and negative ones (which read as no objects or externals, silently).
    for (bool externals : {false, true})
        for (UInt8 top : {UInt8(0x7F), UInt8(0x80), UInt8(0xFF)})
    {
        SCOPED_TRACE(testing::Message() << externals << " " << int(top));
        SerializedFileWriter writer;
        std::vector<UInt8> bytes = writer.Build();
        // Metadata: version string, target, type trees, long IDs, object count, externals count, user info.
        const size_t objectCountAt = 20 + writer.engineVersion.size() + 1 + 12;
        // With no objects in the file the object table is empty, so the externals count follows
        // directly, 4 bytes on.
        const size_t at = externals ? objectCountAt + 4 : objectCountAt;
        bytes[at] = 0xFF;
        bytes[at + 1] = 0xFF;
        bytes[at + 2] = 0xFF;
        // The last byte is the highest one here. 0x7F gives 0x7FFFFFFF, or 2147483647, the largest
        // signed value; 0x80 gives 0x80FFFFFF, which is negative; 0xFF gives -1.
        bytes[at + 3] = top;
        LogCapture log;
        OpenedFile opened(bytes);
        EXPECT_FALSE(opened.accepted);
        EXPECT_EQ(log.CountContaining(kCorrupted), 1);
    }
}

TEST_F(SerializedFileTests, TruncatedMetadata_MakesTheFileCorrupted)
{
    SerializedFileWriter writer = WriterWithOneObject();
    writer.AddExternal("other.assets");
    const std::vector<UInt8> full = writer.Build();
    // The metadata size is the first word of the header, stored with the highest byte first.
    const UInt32 metadataSize = UInt32(full[0]) << 24 | UInt32(full[1]) << 16 | UInt32(full[2]) << 8 | full[3];
    // Steps of 3 move the cut through 1, 4, 7 and so on, so it falls at different places within
    // 4-byte fields. At least one byte of metadata is left, which keeps this apart from the case
    // of size 0.
    for (UInt32 cut = 1; cut < metadataSize; cut += 3)
    {
        SCOPED_TRACE(cut);
        // A copy for each round keeps the writer as it was when full was measured.
        SerializedFileWriter shorter = writer;
        shorter.overrides.metadataSize = metadataSize - cut;
        LogCapture log;
        OpenedFile opened(shorter.Build());
        EXPECT_FALSE(opened.accepted);
    }
}

TEST_F(SerializedFileTests, ReadObject_FillsANewObjectAndResolvesNothingWithoutAStore)
{
    LoadedTestObject source(kMemBaseObject, ObjectCreationMode::CreateDefault);
    source.m_Value = 42;
    SerializedFileWriter writer;
    writer.AddObject(1, source);
    OpenedFile opened(writer.Build());
    ASSERT_TRUE(opened.accepted);

    Object* object = nullptr;
    // Starts as true so that the false expected below proves the call wrote to it.
    bool changed = true;
    // The first argument is the path ID in the file, the second the instance ID that the new
    // object receives; the two are independent. The object comes back through the last pointer.
    opened.file->ReadObject(1, 2, 0, true, nullptr, &changed, &object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetInstanceID(), 2);
    EXPECT_EQ(Object::FindLoadedObject(2), object);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_FALSE(changed);
    EXPECT_EQ(static_cast<LoadedTestObject*>(object)->m_Value, 42);
    EXPECT_EQ(object->GetHideFlags(), 0);
}

TEST_F(SerializedFileTests, ReadObject_InABuiltinFile_SetsAllHideFlags)
{
    LoadedTestObject source(kMemBaseObject, ObjectCreationMode::CreateDefault);
    SerializedFileWriter writer;
    writer.AddObject(1, source);
    OpenedFile opened(writer.Build(), kIsBuiltinResourcesFile);
    ASSERT_TRUE(opened.accepted);
    Object* object = nullptr;
    // The pointer for the changed flag may be null.
    opened.file->ReadObject(1, 2, 0, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    // The flags come from the option given at the opening, not from the stored body: the same kind
    // of object read from an ordinary file has 0.
    EXPECT_EQ(object->GetHideFlags(), 0xF);
}

TEST_F(SerializedFileTests, ReadObject_OnALoadingThreadMode_LeavesTheObjectUnregistered)
{
    LoadedTestObject source(kMemBaseObject, ObjectCreationMode::CreateDefault);
    SerializedFileWriter writer;
    writer.AddObject(1, source);
    OpenedFile opened(writer.Build());
    Object* object = nullptr;
    // With 1 and false in place of 0 and true, the object is built and filled but stays out of the
    // registry, and it is not marked persistent. The caller has to register it.
    opened.file->ReadObject(1, 2, 1, false, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Object::FindLoadedObject(2), nullptr);
    EXPECT_FALSE(object->IsPersistent());
    {
        ObjectRegistryLock lock;
        Object::RegisterLoadedObject(object);
    }
    EXPECT_EQ(Object::FindLoadedObject(2), object);
}

TEST_F(SerializedFileTests, ReadObject_OfAShorterBody_LogsTheMismatchAndKeepsTheObject)
{
    LoadedTestObject source(kMemBaseObject, ObjectCreationMode::CreateDefault);
    source.m_Value = 7;
    SerializedFileWriter writer;
    SerializedFileWriter::ObjectEntry& entry = writer.AddObject(1, source);
    // Taken before the resize, since the size already includes the padding afterwards. The entry
    // grows by 4 zero bytes that the class does not read, so the message must give expected - 4
    // bytes read.
    const int expected = int(entry.bytes.size()) + 4;
    entry.bytes.resize(size_t(expected), 0);
    OpenedFile opened(writer.Build());
    LogCapture log;
    Object* object = nullptr;
    opened.file->ReadObject(1, 2, 0, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    // The difference is reported but is no failure: the fields were read before the surplus, so
    // the value is intact.
    EXPECT_EQ(static_cast<LoadedTestObject*>(object)->m_Value, 7);
    EXPECT_EQ(log.CountContaining(FormatString("Mismatched serialization in the builtin class 'LoadedTestObject'. "
                                               "(Read %d bytes but expected %d bytes)",
                                               expected - 4, expected)),
              1);
}

TEST_F(SerializedFileTests, ReadObject_OfAScriptComponent_LogsTheScriptLayoutMessage)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 114, std::vector<UInt8>(16, 0));
    OpenedFile opened(writer.Build());
    LogCapture log;
    Object* object = nullptr;
    opened.file->ReadObject(1, 2, 0, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    // A script component gets this message for a size that does not match, in place of the one for
    // builtin classes. The object is still returned.
    EXPECT_EQ(log.CountContaining("A script behaviour has a different serialization layout when loading."), 1);
}

TEST_F(SerializedFileTests, ReadObject_OfAnUnproducibleOrMissingEntry)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 200, std::vector<UInt8>(4, 0));
    writer.AddObject(2, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0)).isDestroyed = 1;
    OpenedFile opened(writer.Build());
    ASSERT_TRUE(opened.accepted);
    // Created after the opening, because opening the file also names the objects that will not
    // load. Here only the message from ReadObject should count.
    LogCapture log;
    Object* object = nullptr;
    opened.file->ReadObject(1, 2, 0, true, nullptr, nullptr, &object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(log.CountContaining("Could not produce class with ID 200"), 1);
    opened.file->ReadObject(2, 4, 0, true, nullptr, nullptr, &object);
    // Neither a destroyed entry nor a path ID missing from the table yields an object; the pointer
    // is still null after both calls.
    opened.file->ReadObject(3, 6, 0, true, nullptr, nullptr, &object);
    EXPECT_EQ(object, nullptr);
}

// An object the file lists but that will not load (marked destroyed, or of a
// class the engine cannot produce: unknown, outside the table, abstract) is
// named with the file when the file opens; the loadable ones are not.
TEST_F(SerializedFileTests, ObjectsThatWillNotLoad_AreNamedWithTheFile_WhenItOpens)
{
    SerializedFileWriter writer;
    writer.AddObject(1, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0));
    writer.AddObject(2, 200, std::vector<UInt8>(4, 0));
    writer.AddObject(3, -7, std::vector<UInt8>(4, 0));
    writer.AddObject(4, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0)).isDestroyed = 0x00FF;
    writer.AddObject(5, Object::kClassID, std::vector<UInt8>(4, 0));
    const std::vector<UInt8> bytes = writer.Build();
    // The messages under test carry the path, so a real file is needed. The process ID in its name
    // keeps test runs at the same time from sharing one file.
    const std::string path = ::testing::TempDir() + "objects-not-loaded-" + std::to_string(getpid());
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Closing writes out the buffered bytes, so this must come before the file is opened for
        // reading.
        std::fclose(file);
    }
    // Must come before InitializeRead, which is the call that logs these messages.
    LogCapture log;
    SerializedFile file;
    ResourceImage* images[kResourceImageCount] = {};
    ASSERT_TRUE(file.InitializeRead(path, images, 7168, 4, 0, 0));
    EXPECT_EQ(log.CountContaining("Could not produce class with ID 200: object 2 of the file '" + path + "'"), 1);
    EXPECT_EQ(log.CountContaining("Could not produce class with ID -7: object 3 of the file '" + path + "'"), 1);
    // The mark is wider than one byte and any nonzero value counts, not just 1; 0x00FF is printed
    // as 255.
    EXPECT_EQ(log.CountContaining("Object 4 of the file '" + path + "' is marked destroyed (255)"), 1);
    EXPECT_EQ(log.CountContaining("Could not produce class with ID " + std::to_string(Object::kClassID) +
                                  ": object 5 of the file"),
              1)
        << "an abstract class";
    EXPECT_EQ(log.CountContaining("object 1 of"), 0);
    // Four unloadable objects make four messages, so nothing else was logged. They do not make the
    // file invalid, and the ID list below leaves them out.
    EXPECT_EQ(log.Entries().size(), 4u);
    std::vector<SInt32> loaded;
    file.GetAllObjectIDs(loaded);
    EXPECT_EQ(loaded, std::vector<SInt32>{1});
    std::remove(path.c_str());
}

TEST_F(SerializedFileTests, BigEndianFile_KeepsConstructedObjectsAndSaysSo)
{
    LoadedTestObject source(kMemBaseObject, ObjectCreationMode::CreateDefault);
    source.m_Value = 42;
    SerializedFileWriter writer;
    writer.version = 7;
    writer.endianness = 1;
    writer.AddObject(1, source);
    writer.AddObject(2, source);
    writer.AddExternal("x.assets").type = 0x01020304;
    OpenedFile opened(writer.Build());
    ASSERT_TRUE(opened.accepted);
    // All four bytes differ, so any mistake in their order would change the value.
    EXPECT_EQ(opened.file->GetExternalRef(0).type, 0x01020304);
    LogCapture log;
    Object* first = nullptr;
    Object* second = nullptr;
    opened.file->ReadObject(1, 2, 0, true, nullptr, nullptr, &first);
    opened.file->ReadObject(2, 4, 0, true, nullptr, nullptr, &second);
    ASSERT_NE(first, nullptr);
    // The body is not read from a big-endian file: the object exists but keeps the 0 it was
    // constructed with, not the stored 42.
    EXPECT_EQ(static_cast<LoadedTestObject*>(first)->m_Value, 0);
    // Two objects were read but the message appears once, so it is not repeated for each object.
    EXPECT_EQ(log.CountContaining("big-endian"), 1);
}

TEST_F(SerializedFileTests, MarkObjectDestroyed_InsertsMissingPathIDsInOrder)
{
    SerializedFileWriter writer;
    writer.AddObject(2, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0));
    writer.AddObject(6, LoadedTestObject::kClassID, std::vector<UInt8>(12, 0));
    OpenedFile opened(writer.Build());
    EXPECT_TRUE(opened.file->MarkObjectDestroyed(2));
    // The result tells whether the path ID was already in the table. 4 was not, yet an entry for
    // it is added, marked destroyed.
    EXPECT_FALSE(opened.file->MarkObjectDestroyed(4));
    EXPECT_TRUE(opened.file->IsDirty());
    const std::vector<ObjectInfo>& table = opened.file->GetObjectTable();
    ASSERT_EQ(table.size(), 3u);
    // The new entry goes between 2 and 6, which keeps the table sorted by path ID.
    EXPECT_EQ(table[1].pathID, 4);
    EXPECT_FALSE(opened.file->IsAvailable(2));
    EXPECT_FALSE(opened.file->IsAvailable(4));
    std::vector<SInt32> ids;
    opened.file->GetAllObjectIDs(ids);
    // The table has three entries, but the ID list leaves out the two that are marked destroyed.
    EXPECT_EQ(ids, std::vector<SInt32>({6}));
}
} // namespace
