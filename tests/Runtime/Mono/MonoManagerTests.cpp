/*
 * Checks the script manager against a running Mono runtime: what a reload loads and prints, how
 * native class IDs map to managed classes, how names resolve to classes and methods, and how the
 * manager is stored. Many tests use the manager that MonoTestRuntime keeps, so they have to leave
 * its state as they found it. Tests that set other assembly names or read stored data build a
 * ScopedSecondManager, whose destructor puts the shared manager back. The stored-form tests write
 * one manager to bytes and read those bytes, intact or damaged, into another.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptCacheRecord.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"
#include "tests/support/ByteBlocks.h"

#include <gmock/gmock.h>

#include <cstring>
#include <iterator>


using ::testing::HasSubstr;

namespace
{
class MonoManagerTest : public MonoBridgeTest
{
};

// A second script manager for one test; the shared one gets its slot and its
// wrapper tables back afterwards.
class ScopedSecondManager
{
public:
    // From here until the destructor runs, code that goes through the manager slot or the free
    // lookup functions may meet this manager instead of the shared one.
    ScopedSecondManager()
    {
        m_Manager = static_cast<MonoManager*>(
            Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }
    ~ScopedSecondManager()
    {
        // The order matters. The slot names the shared manager before the second one is deleted,
        // so it is not left pointing at a dead object, and the tables are rebuilt last. Without
        // the rebuild, a second manager whose reload failed would leave
        // GetScriptingClassForClassID answering null in later tests.
        SetManagerInSlot(ManagerContext::kMonoManager, &MonoTestRuntime::Manager());
        DeleteObjectLocked(m_Manager);
        MonoTestRuntime::Manager().RebuildClassTables();
    }
    MonoManager* operator->() { return m_Manager; }
    MonoManager& operator*() { return *m_Manager; }

private:
    MonoManager* m_Manager;
};

ScriptingClassPtr EngineClass(const char* name)
{
    // Passing true keeps a missing class quiet: the result is null and nothing is logged, so the
    // caller has to check it.
    return MonoTestRuntime::Manager().GetEngineClass(name, true);
}

// A record whose count the test sets by hand. Releasing it merely lowers the count and frees
// nothing, so instances can live on the stack and still be inspected after the map has let go of
// them.
class FakeScriptCache : public ScriptCacheRecord
{
public:
    explicit FakeScriptCache(uint32_t key, int count) : m_Key(key), m_Count(count) {}
    uint32_t GetScriptCacheKey() const override { return m_Key; }
    int GetScriptCacheReferenceCount() const override { return m_Count; }
    void ReleaseScriptCacheReference() override { --m_Count; }
    int m_Key;
    int m_Count;
};
} // namespace

TEST_F(MonoManagerTest, Start_PrintsThePathsAndTheReloadLines)
{
    const std::string& console = MonoTestRuntime::StartupConsoleText();
    const std::string managed = MonoTestRuntime::ManagedFolder();
    EXPECT_THAT(console, HasSubstr("Mono path[0] = '" + managed + "'\n"));
    EXPECT_THAT(console, HasSubstr("Mono config path = '" + managed + "'\n"));
    EXPECT_THAT(console, HasSubstr("Begin MonoManager ReloadAssembly\n"));
    EXPECT_THAT(console, HasSubstr("Loading " + managed + "/NexilEngine.dll into Nexil Child Domain\n"));
    EXPECT_THAT(console, HasSubstr("Loading " + managed + "/MonoCoreTestScripts.dll into Nexil Child Domain\n"));
    // The searched label is 23 characters long, so the number starts at completed + 23 and, being
    // six wide, ends at completed + 29, where the unit begins.
    const size_t completed = console.find("- Completed reload, in ");
    ASSERT_NE(completed, std::string::npos) << console;
    // "%6.3f seconds\n": a width of six, three decimals.
    const std::string seconds = console.substr(completed + 23, 6);
    EXPECT_EQ(seconds.size(), 6u);
    // Three decimals and the point fill the last four of the six places, which puts the point at
    // index 2: 0.512 prints with one leading space, 12.345 with none. A reload of 100 seconds
    // would need seven characters and fail here.
    EXPECT_EQ(seconds.find('.'), 2u) << seconds;
    EXPECT_EQ(console.compare(completed + 29, 9, " seconds\n"), 0) << console.substr(completed);
    // The editor assembly is never loaded, and a script assembly missing on disk is skipped silently.
    EXPECT_THAT(console, ::testing::Not(HasSubstr("NexilEditor.dll")));
    EXPECT_THAT(console, ::testing::Not(HasSubstr("NotBuilt-Scripts.dll")));
    // A failed load is reported in the log rather than in the console text, so the log has to be
    // searched as well to show that the skip was silent.
    for (const LogCapture::Entry& entry : MonoTestRuntime::StartupLog())
        EXPECT_THAT(entry.message, ::testing::Not(HasSubstr("Loading script assembly"))) << entry.message;
}

TEST_F(MonoManagerTest, Reload_FillsOnlyTheImagesOfLoadedAssemblies)
{
    MonoManager& manager = MonoTestRuntime::Manager();
    // The editor assembly keeps its place with a null image instead of being closed up, so the
    // script assembly behind it stays at index 2 whether it is looked up by name or by image.
    EXPECT_NE(manager.GetAssemblyImage(MonoManager::kEngineAssemblyIndex), nullptr);
    EXPECT_EQ(manager.GetAssemblyImage(MonoManager::kEditorAssemblyIndex), nullptr);
    EXPECT_NE(manager.GetAssemblyImage(2), nullptr);
    EXPECT_EQ(manager.GetAssemblyImage(3), nullptr);
    EXPECT_EQ(manager.GetAssemblyIndex("MonoCoreTestScripts.dll"), 2);
    // An unknown name gives -1, which has to be ruled out before the result is used as an index.
    EXPECT_EQ(manager.GetAssemblyIndex("Other.dll"), -1);
    EXPECT_EQ(manager.GetImageIndex(manager.GetAssemblyImage(2)), 2);
    EXPECT_EQ(GetMonoManagerPtr(), &manager);
}

TEST_F(MonoManagerTest, ClassTable_GivesEachClassItsNearestManagedAncestor)
{
    ScriptingClassPtr component = EngineClass("Component");
    ScriptingClassPtr engineObject = EngineClass("Object");
    ASSERT_NE(component, nullptr);
    ASSERT_NE(engineObject, nullptr);

    EXPECT_EQ(GetScriptingClassForClassID(Component::kClassID), component);
    EXPECT_EQ(GetClassIDForRegisteredClass(component), Component::kClassID);
    // No managed TagManager in this build: the nearest managed ancestor, without a map entry.
    EXPECT_EQ(GetScriptingClassForClassID(GameObject::kClassID), EngineClass("GameObject"));
    // The two directions are not mirror images. TagManager answers with the managed Object, but
    // Object answers with its own ID 0 and not with that of TagManager. If inherited entries were
    // added to the reverse map, the ID of Object would depend on which class was entered last.
    EXPECT_EQ(GetScriptingClassForClassID(TagManager::kClassID), engineObject);
    EXPECT_EQ(GetClassIDForRegisteredClass(engineObject), 0);
    // A class outside the map gives -1, because 0 is a valid ID. In the other direction, an ID
    // past the end of the table gives null.
    EXPECT_EQ(GetClassIDForRegisteredClass(mono_get_string_class()), -1);
    EXPECT_EQ(GetScriptingClassForClassID(ClassIDCount + 5), nullptr);
}

TEST_F(MonoManagerTest, NewScriptingObjectForClassID_MakesAnObjectOfTheTableClass)
{
    MonoObject* object = NewScriptingObjectForClassID(Component::kClassID);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(mono_object_get_class(object), EngineClass("Component"));
    // Only the managed side is created. No native object is attached to it yet, so its cached
    // pointer is null.
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(object), nullptr);
    EXPECT_EQ(NewScriptingObjectForClassID(-1), nullptr);
    EXPECT_EQ(NewScriptingObjectForClassID(200), nullptr);
}

TEST_F(MonoManagerTest, ClassLookups_PreferTheCoreLibraryAndResolveUnlistedAssemblies)
{
    MonoManager& manager = MonoTestRuntime::Manager();
    // The script assembly declares a System.Version of its own, so the same full name exists
    // twice. The two ASSERTs establish this first; otherwise the comparison after them could not
    // show which library was preferred.
    ScriptingClassPtr corlibVersion = mono_class_from_name(mono_get_corlib(), "System", "Version");
    ScriptingClassPtr scriptVersion = mono_class_from_name(manager.GetAssemblyImage(2), "System", "Version");
    ASSERT_NE(scriptVersion, nullptr);
    ASSERT_NE(scriptVersion, corlibVersion);
    EXPECT_EQ(manager.GetScriptingClass("System", "Version"), corlibVersion);

    // Naming the assembly settles the ambiguity, and System.Version now comes from the scripts. An
    // assembly that was not loaded gives null, just as an unknown one does.
    EXPECT_EQ(manager.GetScriptingClassFromAssembly("mscorlib.dll", "System", "String"), mono_get_string_class());
    EXPECT_EQ(manager.GetScriptingClassFromAssembly("MonoCoreTestScripts.dll", "System", "Version"), scriptVersion);
    EXPECT_EQ(manager.GetScriptingClassFromAssembly("NexilEditor.dll", "NexilEngine", "Object"), nullptr);
    EXPECT_EQ(manager.GetScriptingClassFromAssembly("NoSuchAssembly.dll", "System", "String"), nullptr);
}

TEST_F(MonoManagerTest, GetEngineClass_LogsAMissingRequiredClassOnly)
{
    // One capture covers both calls, so the quiet lookup runs first and the log is checked while
    // it should still be empty. In the other order, the message of the required lookup would
    // already be there.
    ScriptLogCapture log;
    EXPECT_EQ(MonoTestRuntime::Manager().GetEngineClass("NoSuchClass", true), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(MonoTestRuntime::Manager().GetEngineClass("NoSuchClass"), nullptr);
    EXPECT_EQ(log.WithMessage("Mono Class NoSuchClass couldn't be found! This might lead to random crashes later on!")
                  .size(),
              1u);
}

TEST_F(MonoManagerTest, FindEngineStaticMethod_FindsEngineMethodsByName)
{
    MonoManager& manager = MonoTestRuntime::Manager();
    ScriptingMethodPtr method = manager.FindEngineStaticMethod("StackTraceUtility", "ExtractStackTrace");
    ASSERT_NE(method, nullptr);
    EXPECT_STREQ(mono_method_get_name(method), "ExtractStackTrace");
    // A miss on either the class or the method gives null.
    EXPECT_EQ(manager.FindEngineStaticMethod("NoSuchClass", "ExtractStackTrace"), nullptr);
    EXPECT_EQ(manager.FindEngineStaticMethod("StackTraceUtility", "NoSuchMethod"), nullptr);
}

TEST_F(MonoManagerTest, MissingEngineAssembly_ReloadFailsAndLeavesEveryLookupEmpty)
{
    ScopedSecondManager second;
    // The first name stands in the engine's place, and a reload cannot do without that assembly.
    // The third one is the script assembly the shared manager loads, so its absent load line
    // further down shows that the reload stops at the failure.
    second->SetAssemblyNames({"Missing.dll", "NexilEditor.dll", "MonoCoreTestScripts.dll"});
    ScriptLogCapture log;
    ConsoleCapture console;
    second->AwakeAfterLoad(kDidLoadFromDisk);

    const std::string path = MonoTestRuntime::ManagedFolder() + "/Missing.dll";
    // Collected before the explicit ReloadAssembly below, which meets the same missing file again.
    // The single entry therefore belongs to the reload that AwakeAfterLoad started.
    const std::vector<ScriptLogCapture::Entry> failures =
        log.WithMessage("Loading script assembly \"" + path + "\" failed!");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].mode, 68);
    EXPECT_EQ(failures[0].file, "Runtime/Mono/MonoManager");
    EXPECT_EQ(second->ReloadAssembly(), MonoManager::kReloadFailed);

    EXPECT_THAT(console.Text(), HasSubstr("Begin MonoManager ReloadAssembly\n"));
    EXPECT_THAT(console.Text(), ::testing::Not(HasSubstr("Completed reload")));
    EXPECT_THAT(console.Text(), ::testing::Not(HasSubstr("MonoCoreTestScripts.dll into")));
    EXPECT_EQ(second->GetAssemblyImage(0), nullptr);
    EXPECT_EQ(second->ClassIDToScriptingClass(Component::kClassID), nullptr);
    // The free functions answer null as well, although the shared manager did load the engine
    // assembly: they follow the second manager while it is in place.
    EXPECT_EQ(GetScriptingClassForClassID(Component::kClassID), nullptr);
    EXPECT_EQ(NewScriptingObjectForClassID(Component::kClassID), nullptr);
    EXPECT_EQ(second->GetCommonClasses().monoBehaviour, nullptr);
}

class UnsafeAssemblyNameTest : public MonoBridgeTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(UnsafeAssemblyNameTest, NameThatLeavesTheManagedFolder_IsNotLoaded)
{
    ScopedSecondManager second;
    second->SetAssemblyNames({GetParam()});
    EXPECT_EQ(second->GetAssemblyPath(GetParam()), "");
    ScriptLogCapture log;
    // Refusing a name does not count as a failed load. The call returns true while the image stays
    // null, so its result alone does not tell whether an assembly is there.
    EXPECT_TRUE(second->LoadAssemblies({true}));
    EXPECT_EQ(second->GetAssemblyImage(0), nullptr);
    // The message quotes the name as given, where a missing file is reported with its full path,
    // because a refused name never gets a path.
    EXPECT_EQ(log.WithMessage(std::string("Loading script assembly \"") + GetParam() + "\" failed!").size(), 1u);
}

// Parent steps with either kind of slash, a subfolder and an absolute path are all refused: an
// entry has to be a plain file name.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeAssemblyNameTest,
                         ::testing::Values("../Managed/NexilEngine.dll", "Sub/NexilEngine.dll", "..",
                                           "..\\NexilEngine.dll", "/tmp/NexilEngine.dll", ""));

TEST_F(MonoManagerTest, GetAssemblyPath_IsAbsoluteUnderTheDataFolder)
{
    EXPECT_EQ(MonoTestRuntime::Manager().GetAssemblyPath("Game.dll"), MonoTestRuntime::ManagedFolder() + "/Game.dll");
}

TEST_F(MonoManagerTest, ScriptCacheMap_KeepsOneRecordPerKeyAndReleasesTheLastHold)
{
    MonoManager& manager = MonoTestRuntime::Manager();
    // The fakes live on the stack while the shared manager outlives the test, so the key must be
    // unregistered by the end. An entry left behind would point at a dead object.
    FakeScriptCache first(0xABCD, 1);
    FakeScriptCache twin(0xABCD, 1);
    EXPECT_EQ(manager.FindScriptCache(0xABCD), nullptr);
    EXPECT_EQ(manager.RegisterScriptCache(&first), &first);
    EXPECT_EQ(manager.RegisterScriptCache(&twin), &first);
    EXPECT_EQ(manager.FindScriptCache(0xABCD), &first);

    // Someone besides the map still holds it: it stays.
    first.m_Count = 2;
    manager.UnregisterScriptCache(0xABCD);
    EXPECT_EQ(manager.FindScriptCache(0xABCD), &first);
    EXPECT_EQ(first.m_Count, 2);

    // With a count of 1 the map is the last holder, so unregistering releases once, taking the
    // count from 1 to 0, and removes the entry. At 2 it did neither.
    first.m_Count = 1;
    manager.UnregisterScriptCache(0xABCD);
    EXPECT_EQ(manager.FindScriptCache(0xABCD), nullptr);
    EXPECT_EQ(first.m_Count, 0);
    // Unregistering a key that is already gone has to be accepted too.
    manager.UnregisterScriptCache(0xABCD);
}

namespace
{
// Writes a node before its children, one line each, indented by two spaces per level, so a single
// string comparison covers names, types, flags, order and nesting.
void DumpTree(const TypeTree& node, int depth, std::string& out)
{
    out += std::string(size_t(depth) * 2, ' ') + node.name + ":" + node.type + " flags=" +
           std::to_string(node.metaFlags) + "\n";
    for (const TypeTree& child : node.children)
        DumpTree(child, depth + 1, out);
}
} // namespace

TEST_F(MonoManagerTest, SerializedForm_HoldsTheScriptSetThenTheAssemblyNames)
{
    ScopedSecondManager second;
    TypeTree tree;
    GenerateTypeTree(*second, tree, 0);
    std::string dump;
    DumpTree(tree, 0, dump);
    // The dump leaves the version out, so it is checked separately.
    EXPECT_EQ(tree.version, 2);
    // 32768 marks nodes aligned after their data, 16384 the characters of a string.
    EXPECT_EQ(dump, "Base:MonoManager flags=32768\n"
                    "  m_Scripts:set flags=0\n"
                    "    Array:Array flags=0\n"
                    "      size:int flags=0\n"
                    "      data:PPtr<MonoScript> flags=0\n"
                    "        m_FileID:int flags=1\n"
                    "        m_PathID:int flags=1\n"
                    "  m_AssemblyNames:vector flags=32768\n"
                    "    Array:Array flags=32768\n"
                    "      size:int flags=0\n"
                    "      data:string flags=32768\n"
                    "        Array:Array flags=16384\n"
                    "          size:int flags=0\n"
                    "          data:char flags=0\n");
}

TEST_F(MonoManagerTest, BinaryForm_RoundTripsTheAssemblyNames)
{
    ScopedSecondManager written;
    written->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", "Assembly-CSharp.dll"});
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    written->VirtualRedirectTransfer(writer);
    ASSERT_TRUE(writer.CompleteWriting());
    const std::vector<UInt8> bytes = ContentsOf(sink);
    // An empty script set (a count of 0), then three names.
    ASSERT_GE(bytes.size(), 8u);
    // Counts are stored low byte first: the bytes 3, 0, 0, 0 combine to 3. Shifting them together
    // gives the same result on a machine of either byte order.
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, 0);
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, 3);

    ScopedSecondManager read;
    ByteBlocks blocks(bytes, 256);
    BinaryReadTransfer reader;
    reader.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    read->VirtualRedirectTransfer(reader);
    // EndRead gives the position where reading stopped. If it equals the written size, both sides
    // agree on the padding too, since a difference there would move the end.
    EXPECT_EQ(reader.EndRead(), bytes.size());
    EXPECT_EQ(read->GetAssemblyNames(), written->GetAssemblyNames());
}

// Damaged stored forms of the script manager, as a project's global managers
// file from outside may hold them: a seeded mutation loop (bytes flipped,
// counts and lengths made extreme, the data cut short) read through the
// binary reader. Every read ends inside the data, and no name is longer than
// the bytes that could hold it.
TEST_F(MonoManagerTest, DamagedBinaryForm_ReadsInsideTheData_AndInventsNoNames)
{
    ScopedSecondManager written;
    written->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", "Assembly-CSharp.dll"});
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    written->VirtualRedirectTransfer(writer);
    ASSERT_TRUE(writer.CompleteWriting());
    const std::vector<UInt8> intact = ContentsOf(sink);
    // The mutations take remainders by the size, by a quarter of it and by the size less one, so
    // none of these may be zero.
    ASSERT_GE(intact.size(), 16u);

    // A fixed seed produces the same 400 inputs on each run, so the traced index is enough to find
    // a failing one again. The state must not start at zero, because shifts and exclusive ors
    // would keep it there.
    UInt32 state = 0x6C078965u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Read as signed counts, these are -1, the largest and the smallest value, 1048576, which is
    // far more than the data holds, and 0.
    constexpr UInt32 kWords[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00100000u, 0};
    for (int input = 0; input < 400; ++input)
    {
        SCOPED_TRACE(input);
        std::vector<UInt8> bytes = intact;
        switch (next() % 3)
        {
        case 0:
            bytes[next() % bytes.size()] ^= UInt8(1u << (next() % 8));
            break;
        case 1:
        {
            const UInt32 word = kWords[next() % std::size(kWords)];
            // The offset is a multiple of four, so a word can replace a whole count or length.
            // With 20 bytes the index runs from 0 to 4, and the last word covers bytes 16 to 19,
            // still inside the buffer.
            std::memcpy(bytes.data() + (next() % (bytes.size() / 4)) * 4, &word, sizeof word);
            break;
        }
        default:
            // The new size lies between 1 and one less than the old, so the data is neither empty
            // nor complete.
            bytes.resize(1 + next() % (bytes.size() - 1));
            break;
        }
        ScopedSecondManager read;
        ByteBlocks blocks(bytes, 256);
        BinaryReadTransfer reader;
        reader.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
        read->VirtualRedirectTransfer(reader);
        // The position is not compared, because damaged data may end the read anywhere.
        reader.EndRead();
        size_t total = 0;
        for (const std::string& name : read->GetAssemblyNames())
            total += name.size();
        // A character takes one byte of input, so even all names together cannot exceed it. A
        // larger total would mean that a damaged length had been believed.
        EXPECT_LE(total, bytes.size());
    }
}
