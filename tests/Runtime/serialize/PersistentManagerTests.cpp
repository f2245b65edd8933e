/*
 * Tests the manager that maps a file path and a path ID to an instance ID and loads objects from
 * serialized files on demand. A typical test writes small files into the temporary folder, asks
 * for an instance ID, and turns it into an object through a PPtr, which goes to the installed
 * persistent store. While an object is read its file is the active one, and references are
 * translated between the file's own IDs and global instance IDs. The manager has to be installed
 * as the store before any load and stay so until the live objects are gone.
 */
#include "Runtime/serialize/PathNamePersistentManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "tests/Runtime/serialize/LoadingTestObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The stored form of a LoadedTestObject: its value and one reference.
std::vector<UInt8> LoadedTestBody(SInt32 value, SInt32 fileID, SInt32 pathID)
{
    // Laid out in the order Transfer reads it: the value at offset 0, then the link's file ID at 4
    // and path ID at 8. The base class adds no bytes of its own.
    std::vector<UInt8> bytes(12);
    std::memcpy(bytes.data(), &value, 4);
    std::memcpy(bytes.data() + 4, &fileID, 4);
    std::memcpy(bytes.data() + 8, &pathID, 4);
    return bytes;
}

// Shared by the whole process, so a test clears it before it installs the hook.
std::vector<std::string> s_ConsoleLines;

int CapturingConsoleHook(int, const char* format, va_list args)
{
    // Formatted at once, since the argument list is valid only during this call.
    s_ConsoleLines.push_back(VFormatString(format, args));
    return 0;
}

// Installs a fresh manager as the persistent store for each test. TearDown deletes the objects
// while the manager is still installed, then clears the store pointer before the manager goes, so
// that it never points at a destroyed one.
class PersistentManagerTests : public LoadingFixture
{
protected:
    void SetUp() override
    {
        // The base makes the temporary folder the current directory, so a relative name such as
        // "level0" finds the file written to PathInFolder("level0").
        LoadingFixture::SetUp();
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_Manager.get());
    }
    void TearDown() override
    {
        DeleteAllLiveObjects();
        SetPersistentStore(nullptr);
        m_Manager.reset();
        LoadingFixture::TearDown();
    }

    // A file of LoadedTestObjects at path IDs 1..count, each with value 100 + path ID.
    void WriteObjectsFile(const std::string& name, int count)
    {
        SerializedFileWriter writer;
        for (int i = 1; i <= count; ++i)
            writer.AddObject(i, LoadedTestObject::kClassID, LoadedTestBody(100 + i, 0, 0));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(writer.WriteToFile(PathInFolder(name)));
    }

    LoadedTestObject* Load(SInt32 instanceID)
    {
        // The conversion from PPtr to Object* is what triggers the load. The second cast is
        // unchecked, so the ID must belong to a LoadedTestObject or yield null.
        return static_cast<LoadedTestObject*>(static_cast<Object*>(PPtr<Object>(instanceID)));
    }

    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

TEST_F(PersistentManagerTests, PathIndices_IgnoreCaseAndKeepTheFirstSpelling)
{
    EXPECT_EQ(m_Manager->InsertPathName("A/B", true), 0);
    EXPECT_EQ(m_Manager->InsertPathName("a/b", true), 0);
    EXPECT_EQ(m_Manager->PathIndexToPathName(0), "A/B");
    // With false the call only looks a name up, and -1 means unknown. "c" therefore uses up no
    // index, and the next inserted name gets 1.
    EXPECT_EQ(m_Manager->InsertPathName("c", false), -1);
    EXPECT_EQ(m_Manager->InsertPathName("", true), 1);
    EXPECT_EQ(m_Manager->PathIndexToFileIdentifier(0).pathName, "A/B");
}

TEST_F(PersistentManagerTests, InstanceIDs_AreEvenInRequestOrderAndReserveLowIDs)
{
    // IDs go up in steps of 2 as new pairs are asked for: 2, then 4. Asking again for a known
    // pair, in whatever case, returns its old ID.
    EXPECT_EQ(m_Manager->InstanceIDForPathAndLocalID("level", 7), 2);
    EXPECT_EQ(m_Manager->InstanceIDForPathAndLocalID("LEVEL", 3), 4);
    EXPECT_EQ(m_Manager->InstanceIDForPathAndLocalID("level", 7), 2);
    m_Manager->ReserveLowInstanceIDs();
    // Numbering goes on above the reserved range at 10002, while pairs mapped earlier keep their
    // IDs.
    EXPECT_EQ(m_Manager->InstanceIDForPathAndLocalID("other", 1), 10002);
    EXPECT_EQ(m_Manager->InstanceIDForPathAndLocalID("level", 3), 4);
    Object* runtime = NewObject<LoadedTestObject>();
    // Objects created at run time get negative IDs, so they cannot collide with the positive ones
    // handed out for files.
    EXPECT_LT(runtime->GetInstanceID(), -10000);
}

TEST_F(PersistentManagerTests, References_ResolveThroughTheActiveFile)
{
    // In a stored link, file ID 0 means the file itself and n means its nth external. With one
    // external listed, file ID 7 leads nowhere and the link becomes null.
    SerializedFileWriter writer;
    writer.AddObject(1, LoadedTestObject::kClassID, LoadedTestBody(1, 0, 2)); // same file
    writer.AddObject(2, LoadedTestObject::kClassID, LoadedTestBody(2, 1, 3)); // first external
    writer.AddObject(3, LoadedTestObject::kClassID, LoadedTestBody(3, 7, 1)); // unknown file ID
    writer.AddObject(4, LoadedTestObject::kClassID, LoadedTestBody(4, 1, 0)); // path ID 0
    writer.AddExternal("shared.assets");
    ASSERT_TRUE(writer.WriteToFile(PathInFolder("level0")));

    const SInt32 firstID = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    LoadedTestObject* first = Load(firstID);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Value, 1);
    EXPECT_EQ(first->lastAwakeMode, kDidLoadFromDisk);
    EXPECT_TRUE(first->IsPersistent());
    // Reading a link only maps it to an instance ID; its target is loaded when the link is
    // converted to a pointer below.
    EXPECT_EQ(first->m_Link.GetInstanceID(), m_Manager->InstanceIDForPathAndLocalID("level0", 2));

    LoadedTestObject* second = static_cast<LoadedTestObject*>(static_cast<Object*>(first->m_Link));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Value, 2);
    // The ID is handed out although shared.assets does not exist, since mapping does not open the
    // file.
    EXPECT_EQ(second->m_Link.GetInstanceID(), m_Manager->InstanceIDForPathAndLocalID("shared.assets", 3));
    EXPECT_EQ(Load(m_Manager->InstanceIDForPathAndLocalID("level0", 3))->m_Link.GetInstanceID(), 0);
    EXPECT_EQ(Load(m_Manager->InstanceIDForPathAndLocalID("level0", 4))->m_Link.GetInstanceID(), 0);
    // The external's file does not exist: its object loads as null.
    EXPECT_EQ(static_cast<Object*>(second->m_Link), nullptr);
}

TEST_F(PersistentManagerTests, ReferencesToOtherFiles_BecomeNewExternalsOfTheActiveFile)
{
    WriteObjectsFile("level0", 2);
    const SInt32 sharedID = m_Manager->InstanceIDForPathAndLocalID("Shared.assets", 9);
    const SInt32 ownID = m_Manager->InstanceIDForPathAndLocalID("level0", 2);
    // Both names were entered by the ID requests above, so a lookup without inserting finds them,
    // here again regardless of case.
    const int levelIndex = m_Manager->InsertPathName("level0", false);
    const int sharedIndex = m_Manager->InsertPathName("shared.assets", false);

    // Loading object 1 now asks, in the middle of its read, how level0 would refer to sharedID.
    // The file starts without externals, so shared.assets is appended as file ID 1 and the answer
    // is (1, 9).
    LoadedTestObject::s_AskDuringRead = sharedID;
    ASSERT_NE(Load(m_Manager->InstanceIDForPathAndLocalID("level0", 1)), nullptr);
    EXPECT_EQ(LoadedTestObject::s_AnswerDuringRead.localSerializedFileIndex, 1);
    EXPECT_EQ(LoadedTestObject::s_AnswerDuringRead.localIdentifierInFile, 9);
    const auto table = m_Manager->GetGlobalToLocalTable(levelIndex);
    // Pairs of global path index and file ID within level0. Both sides are compared as sets, so
    // the order of the table does not matter.
    const std::set<std::pair<int, SInt32>> expected = {{levelIndex, 0}, {sharedIndex, 1}};
    const std::set<std::pair<int, SInt32>> actual(table.begin(), table.end());
    EXPECT_EQ(actual, expected);

    // The same file again: the external is reused; the file itself is file ID 0.
    LoadedTestObject::s_AskDuringRead = ownID;
    // Object 2 asks about itself while it is read, so the answer is (0, 2) and no external is
    // added.
    ASSERT_NE(Load(ownID), nullptr);
    EXPECT_EQ(LoadedTestObject::s_AnswerDuringRead.localSerializedFileIndex, 0);
    EXPECT_EQ(LoadedTestObject::s_AnswerDuringRead.localIdentifierInFile, 2);
    EXPECT_EQ(m_Manager->GetSerializedFile("level0")->GetExternalRefCount(), 1u);

    // Outside a read there is no active file: every reference maps to (0, 0).
    const LocalSerializedObjectIdentifier outside = m_Manager->InstanceIDToLocalIdentifierInFile(sharedID);
    EXPECT_EQ(outside.localSerializedFileIndex, 0);
    EXPECT_EQ(outside.localIdentifierInFile, 0);
}

TEST_F(PersistentManagerTests, MissingFile_LoadsNullUntilItExists)
{
    const SInt32 id = m_Manager->InstanceIDForPathAndLocalID("later.assets", 2);
    LogCapture log;
    EXPECT_EQ(m_Manager->LoadObject(id), nullptr);
    // A file that does not exist is not an error: the load gives null and logs nothing.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(m_Manager->IsObjectAvailable(id));
    WriteObjectsFile("later.assets", 2);
    // The earlier miss is not remembered; as soon as the file is there, the same ID works without
    // any reset.
    EXPECT_TRUE(m_Manager->IsObjectAvailable(id));
    LoadedTestObject* object = Load(id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Value, 102);
    EXPECT_EQ(m_Manager->ClassIDOfObjectInFile("later.assets", 2), LoadedTestObject::kClassID);
    // A path ID the file does not hold gives -1, not an error.
    EXPECT_EQ(m_Manager->ClassIDOfObjectInFile("later.assets", 3), -1);
    EXPECT_TRUE(m_Manager->IsFileLoaded("LATER.assets"));
}

// A file the reader refuses is named once, and handed on as the data file
// that could not be read; the loads after it find nothing without a word,
// until the file changes and is tried again.
TEST_F(PersistentManagerTests, ARefusedFile_IsNamedOnce_UntilItChanges)
{
    const SInt32 first = m_Manager->InstanceIDForPathAndLocalID("broken.assets", 1);
    const SInt32 second = m_Manager->InstanceIDForPathAndLocalID("broken.assets", 2);
    {
        std::FILE* file = std::fopen(PathInFolder("broken.assets").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a serialized file, but long enough to have a header of its own", file);
        std::fclose(file);
    }
    LogCapture log;
    EXPECT_EQ(m_Manager->LoadObject(first), nullptr);
    EXPECT_EQ(m_Manager->LoadObject(second), nullptr);
    EXPECT_FALSE(m_Manager->IsObjectAvailable(first));
    // Two loads and one availability check have been tried by now, yet the message came once.
    EXPECT_EQ(log.CountContaining("broken.assets' because it is corrupted."), 1);
    const std::string unreadable = m_Manager->TakeUnreadableDataPath();
    EXPECT_NE(unreadable.find("broken.assets"), std::string::npos) << unreadable;
    // Taking the path also clears it, so a second call has nothing to give until another file is
    // refused.
    EXPECT_EQ(m_Manager->TakeUnreadableDataPath(), "") << "handed on once";

    WriteObjectsFile("broken.assets", 2);
    LoadedTestObject* object = Load(second);
    ASSERT_NE(object, nullptr) << "changed, the file is read again";
    EXPECT_EQ(object->m_Value, 102);
    // The capture spans the whole test, so a count that is still 1 means the good file caused no
    // new message.
    EXPECT_EQ(log.CountContaining("corrupted"), 1);
    EXPECT_EQ(m_Manager->TakeUnreadableDataPath(), "");
}

TEST_F(PersistentManagerTests, ResourceImages_BesideTheFileFeedItsObjects)
{
    SerializedFileWriter writer;
    std::vector<UInt8> body;
    // Two pairs of count and offset, stored low byte first. The first takes 3 bytes from offset 1
    // of the GPU image, "pux" out of "gpux"; the second takes 4 bytes from offset 2 of the other
    // image, "cdef" out of "abcdefg".
    for (UInt32 word : {3u, 1u, 4u, 2u})
        for (int b = 0; b < 4; ++b)
            body.push_back(UInt8(word >> (8 * b)));
    writer.AddObject(1, ImageTestObject::kClassID, body);
    ASSERT_TRUE(writer.WriteToFile(PathInFolder("images.assets")));
    ASSERT_TRUE(WriteResourceImageFile(PathInFolder("images.assets"), "resG", {'g', 'p', 'u', 'x'}));
    ASSERT_TRUE(WriteResourceImageFile(PathInFolder("images.assets"), "res", {'a', 'b', 'c', 'd', 'e', 'f', 'g'}));
    // ImageTestObject never activates this third image, so its byte must not turn up in either
    // array.
    ASSERT_TRUE(WriteResourceImageFile(PathInFolder("images.assets"), "resS", {'s'}));

    Object* object = PPtr<Object>(m_Manager->InstanceIDForPathAndLocalID("images.assets", 1));
    ASSERT_NE(object, nullptr);
    const ImageTestObject& image = *static_cast<ImageTestObject*>(object);
    EXPECT_EQ(image.m_GPUBytes, std::vector<UInt8>({'p', 'u', 'x'}));
    EXPECT_EQ(image.m_Bytes, std::vector<UInt8>({'c', 'd', 'e', 'f'}));
}

TEST_F(PersistentManagerTests, StreamsAndMemoryFiles_StayOpenWhenUnusedFilesUnload)
{
    WriteObjectsFile("disk.assets", 1);
    WriteObjectsFile("stream-source", 2);
    SerializedFileWriter memoryWriter;
    memoryWriter.AddObject(1, LoadedTestObject::kClassID, LoadedTestBody(55, 0, 0));
    MemoryFileBlocks memory(memoryWriter.Build());

    ASSERT_NE(Load(m_Manager->InstanceIDForPathAndLocalID("disk.assets", 1)), nullptr);
    // A failed open returns false and does not block the name: the next line loads the same stream
    // name successfully.
    EXPECT_FALSE(m_Manager->LoadStream("stream.a", PathInFolder("absent")));
    ASSERT_TRUE(m_Manager->LoadStream("stream.a", PathInFolder("stream-source")));
    ASSERT_TRUE(m_Manager->LoadStream("stream.b", PathInFolder("stream-source")));
    ASSERT_TRUE(m_Manager->LoadMemoryFile("memory.a", memory.Blocks(), 0, memory.Size()));
    EXPECT_TRUE(m_Manager->IsStreamLoaded("stream.a"));
    EXPECT_TRUE(m_Manager->IsStreamLoaded("memory.a"));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("disk.assets"));

    s_ConsoleLines.clear();
    // The hook is in place just around this one call, so that no other console output lands in
    // s_ConsoleLines.
    SetConsoleHook(&CapturingConsoleHook);
    m_Manager->UnloadUnusedSerializedFiles();
    SetConsoleHook(nullptr);
    ASSERT_EQ(s_ConsoleLines.size(), 1u);
    // Four files were open: the disk file, two streams and the memory file. Only the disk file
    // goes, which leaves 3.
    EXPECT_EQ(s_ConsoleLines[0],
              "Unloading 1 Unused Serialized files (Serialized files now loaded: 3 / Dirty serialized files: 0)\n");
    EXPECT_FALSE(m_Manager->IsFileLoaded("disk.assets"));
    EXPECT_TRUE(m_Manager->IsFileLoaded("stream.a"));
    EXPECT_TRUE(m_Manager->IsFileLoaded("memory.a"));

    // This object was not loaded before the unload, so reading it now shows that the memory file
    // still works.
    LoadedTestObject* fromMemory = Load(m_Manager->InstanceIDForPathAndLocalID("memory.a", 1));
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->m_Value, 55);
    // The disk file reopens on demand.
    ASSERT_NE(Load(m_Manager->InstanceIDForPathAndLocalID("disk.assets", 1)), nullptr);

    // Naming a stream explicitly does close it, unlike the sweep for unused files above.
    m_Manager->UnloadFile("stream.a");
    EXPECT_FALSE(m_Manager->IsFileLoaded("stream.a"));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("stream.a"));
}

TEST_F(PersistentManagerTests, LoadingAStreamTwice_ReplacesTheOpenFile)
{
    WriteObjectsFile("first", 1);
    WriteObjectsFile("second", 3);
    ASSERT_TRUE(m_Manager->LoadStream("bundle", PathInFolder("first")));
    LogCapture log;
    ASSERT_TRUE(m_Manager->LoadStream("bundle", PathInFolder("second")));
    // Loading over an open name is logged but still succeeds. Path ID 3 exists only in "second",
    // so finding it shows that the new file took over.
    EXPECT_EQ(log.CountContaining("Tryng to load a stream which is already loaded."), 1);
    EXPECT_EQ(m_Manager->ClassIDOfObjectInFile("bundle", 3), LoadedTestObject::kClassID);

    SerializedFileWriter writer;
    writer.AddObject(1, LoadedTestObject::kClassID, LoadedTestBody(9, 0, 0));
    MemoryFileBlocks memory(writer.Build());
    ASSERT_TRUE(m_Manager->LoadMemoryFile("bundle", memory.Blocks(), 0, memory.Size()));
    EXPECT_EQ(log.CountContaining("Tryng to load a stream which is already loaded."), 2);
    // The memory file holds just path ID 1, so ID 3 disappears with the stream it replaced. This
    // works across kinds: a memory file can take the place of a stream.
    EXPECT_EQ(m_Manager->ClassIDOfObjectInFile("bundle", 3), -1);
}

TEST_F(PersistentManagerTests, ForgetObject_DropsMappingsAndMarksDestroyedEntries)
{
    WriteObjectsFile("level0", 2);
    const SInt32 id = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    LoadedTestObject* object = Load(id);
    ASSERT_NE(object, nullptr);

    // A runtime object is not persistent: nothing happens.
    LoadedTestObject* runtime = NewObject<LoadedTestObject>();
    m_Manager->ForgetObject(runtime->GetInstanceID(), 1);

    std::set<SInt32> loaded;
    m_Manager->GetLoadedObjectsOfFile("level0", loaded);
    // Object 2 has not been loaded and the runtime object belongs to no file, so neither is in the
    // set.
    EXPECT_EQ(loaded, std::set<SInt32>({id}));

    // Mode 1 drops the mapping and also marks the file's entry as destroyed. The object itself
    // stays in memory but is no longer persistent.
    m_Manager->ForgetObject(id, 1);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_FALSE(m_Manager->GetRemapper().IsMapped(id));
    const SInt32 again = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    // With the old mapping gone, the same path and path ID get a new instance ID. Loading it gives
    // null because the entry is marked as destroyed.
    EXPECT_NE(again, id);
    EXPECT_EQ(m_Manager->LoadObject(again), nullptr);

    // Mode 0 forgets the ID but the file keeps the object.
    const SInt32 second = m_Manager->InstanceIDForPathAndLocalID("level0", 2);
    m_Manager->ForgetObject(second, 0);
    EXPECT_NE(Load(m_Manager->InstanceIDForPathAndLocalID("level0", 2)), nullptr);

    // The result tells whether the path is known at all; the lookup ignores case as elsewhere.
    EXPECT_FALSE(m_Manager->ForgetObjectsOfFile("never.assets"));
    EXPECT_TRUE(m_Manager->ForgetObjectsOfFile("LEVEL0"));
    EXPECT_FALSE(m_Manager->GetRemapper().IsMapped(again));
}

TEST_F(PersistentManagerTests, ReloadFromDisk_RereadsIntoTheSameObject)
{
    WriteObjectsFile("level0", 1);
    LoadedTestObject* object = Load(m_Manager->InstanceIDForPathAndLocalID("level0", 1));
    ASSERT_NE(object, nullptr);
    // Changed in memory only, so that getting 101 back can come from nothing but a new read into
    // this object.
    object->m_Value = -1;
    EXPECT_TRUE(m_Manager->ReloadFromDisk(object));
    EXPECT_EQ(object->m_Value, 101);

    LogCapture log;
    EXPECT_FALSE(m_Manager->ReloadFromDisk(NewObject<LoadedTestObject>()));
    EXPECT_EQ(log.CountContaining("Trying to reload asset from disk that is not stored on disk"), 1);
    // The open file is closed before it is deleted, so the reload has to go back to the disk and
    // finds nothing there.
    m_Manager->UnloadFile("level0");
    ASSERT_EQ(std::remove(PathInFolder("level0").c_str()), 0);
    EXPECT_FALSE(m_Manager->ReloadFromDisk(object));
    EXPECT_EQ(log.CountContaining("Trying to reload asset but can't find object on disk"), 1);
}

TEST_F(PersistentManagerTests, ExternalNamesFromAFile_StayInsideTheDataFolder)
{
    WriteObjectsFile("inside.assets", 1);
    SerializedFileWriter writer;
    // Object i links to path ID 1 of the ith external, so links[i - 1] tells whether that external
    // was accepted.
    writer.AddObject(1, LoadedTestObject::kClassID, LoadedTestBody(1, 1, 1));
    writer.AddObject(2, LoadedTestObject::kClassID, LoadedTestBody(2, 2, 1));
    writer.AddObject(3, LoadedTestObject::kClassID, LoadedTestBody(3, 3, 1));
    writer.AddObject(4, LoadedTestObject::kClassID, LoadedTestBody(4, 4, 1));
    writer.AddExternal("inside.assets");
    writer.AddExternal("../outside.assets");
    writer.AddExternal(PathInFolder("inside.assets"));
    writer.AddExternal("/redirected");
    ASSERT_TRUE(writer.WriteToFile(PathInFolder("level0")));
    // Set before level0 is first opened, since the external names are judged when that file is
    // read.
    m_Manager->SetPathRemap("/redirected", PathInFolder("inside.assets"));

    LogCapture log;
    std::vector<SInt32> links;
    for (int i = 1; i <= 4; ++i)
    {
        LoadedTestObject* object = Load(m_Manager->InstanceIDForPathAndLocalID("level0", i));
        ASSERT_NE(object, nullptr);
        links.push_back(object->m_Link.GetInstanceID());
    }
    EXPECT_NE(links[0], 0);
    // A name that climbs out with ".." is refused, and so is an absolute path, even one that
    // points into the folder. Their links become null, and each refusal logs one message.
    EXPECT_EQ(links[1], 0);
    EXPECT_EQ(links[2], 0);
    // This name is absolute too, but it has a remap registered by the program, so it is accepted.
    EXPECT_NE(links[3], 0);
    EXPECT_EQ(log.CountContaining("is outside the data folder and is ignored."), 2);
    // A refused name is not entered in the path table either.
    EXPECT_EQ(m_Manager->InsertPathName("../outside.assets", false), -1);
    LoadedTestObject* inside = Load(links[0]);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->m_Value, 101);
}

TEST_F(PersistentManagerTests, FileNamingItselfAsExternal_KeepsItsOwnIndexAtFileIDZero)
{
    SerializedFileWriter writer;
    writer.AddObject(1, LoadedTestObject::kClassID, LoadedTestBody(1, 1, 1));
    // The name differs from the file's own only in case, so it denotes the same path index.
    writer.AddExternal("Self.assets");
    ASSERT_TRUE(writer.WriteToFile(PathInFolder("self.assets")));
    LoadedTestObject* object = Load(m_Manager->InstanceIDForPathAndLocalID("self.assets", 1));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Link.GetInstanceID(), object->GetInstanceID());
    const int index = m_Manager->InsertPathName("self.assets", false);
    const auto table = m_Manager->GetGlobalToLocalTable(index);
    // File ID 1 leads back to the file, yet the table keeps one entry, index to 0. A second entry
    // for ID 1 would give the file two local IDs for itself.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0], std::make_pair(index, SInt32(0)));
}

TEST_F(PersistentManagerTests, PathRemaps_KeepTheFirstTargetAndMarkBuiltinFiles)
{
    SerializedFileWriter writer;
    // The text matches no engine version; the load below succeeds because the file is reached
    // under a built-in name.
    writer.engineVersion = "built-in files are not version checked";
    writer.AddObject(1, LoadedTestObject::kClassID, LoadedTestBody(5, 0, 0));
    ASSERT_TRUE(writer.WriteToFile(PathInFolder("default resources")));
    m_Manager->SetPathRemap("library/nexil default resources", PathInFolder("default resources"));
    m_Manager->SetPathRemap("LIBRARY/nexil default resources", PathInFolder("elsewhere"));

    LoadedTestObject* object = Load(m_Manager->InstanceIDForPathAndLocalID("Library/Nexil Default Resources", 1));
    ASSERT_NE(object, nullptr);
    // The second remap differs from the first only in case and is ignored. Had it won, the load
    // would have looked for "elsewhere", which was never written.
    EXPECT_EQ(object->m_Value, 5);
    EXPECT_EQ(object->GetHideFlags(), 0xF);

    m_Manager->SetPathRemap("LIBRARY/NEXIL DEFAULT RESOURCES", "");
    // Closing the open file makes the lookup below go through the remap again as it now stands,
    // and it finds nothing.
    m_Manager->UnloadUnusedSerializedFiles();
    EXPECT_EQ(m_Manager->ClassIDOfObjectInFile("library/nexil default resources", 1), -1);
}
} // namespace

namespace
{
TEST_F(PersistentManagerTests, ProcessManager_IsTheInstalledStoreUntilDestroyed)
{
    // Creating the process-wide manager also installs it as the store, in place of the fixture's
    // own, which stays alive in m_Manager.
    CreatePathNamePersistentManager();
    PersistentManager* created = GetPersistentManagerPtr();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, m_Manager.get());
    EXPECT_EQ(GetPersistentStore(), created);
    EXPECT_EQ(&GetPersistentManager(), created);
    DestroyPersistentManager();
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
    // Destroying it leaves no store installed; the fixture's manager is not put back, so nothing
    // could be loaded after this point.
    EXPECT_EQ(GetPersistentStore(), nullptr);
}
} // namespace
