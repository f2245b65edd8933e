// Opening web archives as bundles, finding and loading their assets, unloading them.
#include "Runtime/Download/AssetBundleLoading.h"
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/FileStream.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Download/AssetBundleFixture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr const char* kURL = "http://host/hero.nexil3d";

// Lists the direct children only, in their stored order, so a comparison checks the order as well
// as the names.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name);
    return names;
}
} // namespace

using AssetBundleTest = AssetBundleFixture;

TEST_F(AssetBundleTest, OpensAFinishedArchiveAndLoadsAssetsByNameAndClass)
{
    NexilWebStream* stream = FinishedStream(BuildArchive({{"CAB-hero", BuildBundleFile(StandardBundle())}}));
    AssetBundle* bundle = AssetBundle::LoadFromStream(stream, kURL, true);
    ASSERT_NE(bundle, nullptr);
    // The stream remembers its bundle by instance ID, which is how a second request on the same
    // stream can find the open bundle instead of making another.
    EXPECT_EQ(stream->GetAssetBundleID(), bundle->GetInstanceID());
    EXPECT_EQ(bundle->GetWebStream(), stream);
    // One reference is the fixture's, the other the bundle's.
    EXPECT_EQ(stream->GetReferenceCount(), 2);
    // Asking again gives the same bundle.
    EXPECT_EQ(AssetBundle::LoadFromStream(stream, kURL, true), bundle);

    // The stored key is in lower case, so this finds it only if the lookup ignores case.
    EXPECT_TRUE(bundle->Contains("Assets/Hero.PNG"));
    EXPECT_FALSE(bundle->Contains("assets/shield.png"));
    Object* texture = bundle->LoadNamedObject("assets/hero.png", Texture2D::kClassID);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Hero");
    // Its preload object came with it.
    EXPECT_TRUE(IsAlive(bundle->m_PreloadTable[0].GetInstanceID()));
    // The key exists but names a texture. A class that doesn't fit gives null, not the object
    // under another type.
    EXPECT_EQ(bundle->LoadNamedObject("assets/hero.png", Mesh::kClassID), nullptr);
    Object* mesh = bundle->LoadNamedObject("assets/hero.asset", Mesh::kClassID);
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName(), "HeroMesh");
    // The main asset is the first of the standard bundle, hero.png. It is loaded already, so the
    // same object must come back, not a second copy.
    EXPECT_EQ(bundle->LoadMainAsset(), texture);
    EXPECT_EQ(bundle->GetHideFlags(), AssetBundle::kNewBundleHideFlags);
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(AssetBundleTest, FileNamesMustLookLikeABundle)
{
    struct Case
    {
        std::vector<std::string> names;
        bool opens;
    };
    // A file counts by how its name starts, and one fitting file is enough for the whole archive:
    // "level" alone is refused but opens next to "BuildPlayer-Level".
    const Case cases[] = {
        {{"CAB-1234"}, true},
        {{"CustomAssetBundle-1234"}, true},
        {{"BuildPlayer-Level"}, true},
        {{"level", "BuildPlayer-Level"}, true},
        {{"level"}, false},
        {{"level", "other"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names[0]);
        // The log is counted for each case, so lines from the case before have to go.
        m_Log.Clear();
        std::vector<WebArchiveFile> files;
        for (const std::string& name : c.names)
            files.push_back({name, BuildBundleFile(StandardBundle())});
        AssetBundle* bundle = AssetBundle::LoadFromStream(FinishedStream(BuildArchive(files)), kURL, true);
        EXPECT_EQ(bundle != nullptr, c.opens);
        EXPECT_EQ(m_Log.CountOf("The nexil3d file is not a valid asset bundle."), c.opens ? 0 : 1);
        // Two cases share the name "BuildPlayer-Level". If the first bundle stayed open, the
        // second would be refused for having the same files.
        if (bundle != nullptr)
            UnloadAssetBundle(*bundle, true);
    }
}

TEST_F(AssetBundleTest, SameFilesOpenOnceUntilTheFirstBundleIsUnloaded)
{
    const std::vector<uint8_t> archive = BuildArchive({{"CAB-hero", BuildBundleFile(StandardBundle())}});
    AssetBundle* first = AssetBundle::LoadFromStream(FinishedStream(archive), kURL, true);
    ASSERT_NE(first, nullptr);
    // A stream of its own with the same bytes: what clashes is the file name registered with the
    // persistent manager, not the stream. The message carries the address of the bundle that was
    // refused.
    NexilWebStream* second = FinishedStream(archive);
    EXPECT_EQ(AssetBundle::LoadFromStream(second, "http://host/copy", true), nullptr);
    EXPECT_EQ(m_Log.CountOf("The asset bundle 'http://host/copy' can't be loaded because another asset bundle with "
                            "the same files are already loaded"),
              1);

    UnloadAssetBundle(*first, true);
    // The same stream that was turned down opens now, so a refusal must leave it and its unpacked
    // files intact.
    EXPECT_NE(AssetBundle::LoadFromStream(second, "http://host/copy", true), nullptr);
}

TEST_F(AssetBundleTest, RefusedFileLeavesNoFileOfTheAttemptRegistered)
{
    const std::vector<uint8_t> good = BuildBundleFile(StandardBundle());
    std::vector<uint8_t> broken = good;
    // Not this player's version.
    broken[8] = 0x7F;
    // The good file comes first, so it may already be registered when the second one is refused.
    // The whole attempt has to be undone, or "CAB-a" would stay registered without a bundle to
    // unload it.
    NexilWebStream* stream = FinishedStream(BuildArchive({{"CAB-a", good}, {"CAB-b", broken}}));
    EXPECT_EQ(AssetBundle::LoadFromStream(stream, kURL, true), nullptr);
    EXPECT_EQ(m_Log.CountOf("The asset bundle 'http://host/hero.nexil3d' can't be loaded because it was not built "
                            "with the right version or build target."),
              1);
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("CAB-a"));
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("CAB-b"));

    // The good file alone opens afterwards.
    EXPECT_NE(AssetBundle::LoadFromStream(FinishedStream(BuildArchive({{"CAB-a", good}})), kURL, true), nullptr);
}

TEST_F(AssetBundleTest, BundleObjectIsFoundAtLocalIDOneOrBehindPreloadData)
{
    for (BundleFileSpec::BundlePlace place : {BundleFileSpec::kAtOne, BundleFileSpec::kBehindPreloadData})
    {
        SCOPED_TRACE(int(place));
        // The spec is made anew in each round, and only the place of the bundle object differs:
        // local ID 1, or 2 with a PreloadData in front of it.
        BundleFileSpec spec = StandardBundle();
        spec.place = place;
        AssetBundle* bundle =
            AssetBundle::LoadFromStream(FinishedStream(BuildArchive({{"CAB-hero", BuildBundleFile(spec)}})), kURL, true);
        ASSERT_NE(bundle, nullptr);
        EXPECT_STREQ(bundle->GetName(), "bundle");
        EXPECT_TRUE(bundle->Contains("assets/sword.png"));
        // Both rounds use the name "CAB-hero", so the first bundle has to be gone before the
        // second opens.
        UnloadAssetBundle(*bundle, true);
    }
}

TEST_F(AssetBundleTest, FilesWithoutBundleObjectGiveAnEmptyIncompatibleBundle)
{
    BundleFileSpec spec = StandardBundle();
    // The file then holds the three assets from local ID 10 on and nothing at 1 or 2, so the
    // search for a bundle object comes up empty.
    spec.place = BundleFileSpec::kNone;
    const std::vector<uint8_t> archive = BuildArchive({{"CAB-loose", BuildBundleFile(spec)}});

    EXPECT_EQ(AssetBundle::LoadFromStream(FinishedStream(archive), kURL, true), nullptr);
    EXPECT_EQ(m_Log.CountOf("The asset bundle 'http://host/hero.nexil3d' could not be loaded because it is not "
                            "compatible with this newer version of the Nexil runtime. Rebuild the AssetBundle to fix "
                            "this error."),
              1);
    // The failed check unloaded the files again.
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("CAB-loose"));

    // Without the check the caller gets a bundle made on the spot. Its runtime flag of 0 is what
    // made the checked attempt above fail, its container is empty, and its negative instance ID
    // sets it apart from an object read from the file.
    AssetBundle* unchecked = AssetBundle::LoadFromStream(FinishedStream(archive), kURL, false);
    ASSERT_NE(unchecked, nullptr);
    EXPECT_EQ(unchecked->m_RuntimeCompatibility, 0u);
    EXPECT_TRUE(unchecked->m_Container.empty());
    EXPECT_LT(unchecked->GetInstanceID(), 0);
}

TEST_F(AssetBundleTest, UnloadingKeepsOrDestroysTheLoadedObjects)
{
    for (bool unloadAll : {true, false})
    {
        SCOPED_TRACE(unloadAll);
        NexilWebStream* stream = FinishedStream(BuildArchive({{"CAB-hero", BuildBundleFile(StandardBundle())}}));
        AssetBundle* bundle = AssetBundle::LoadFromStream(stream, kURL, true);
        ASSERT_NE(bundle, nullptr);
        // Both IDs are taken while the objects are alive. After the unload the bundle pointer is
        // no longer valid, and with unloadAll the texture pointer isn't either, so the checks go
        // by ID.
        const int32_t bundleID = bundle->GetInstanceID();
        Object* texture = bundle->LoadNamedObject("assets/hero.png", Texture2D::kClassID);
        ASSERT_NE(texture, nullptr);
        const int32_t textureID = texture->GetInstanceID();

        UnloadAssetBundle(*bundle, unloadAll);
        EXPECT_FALSE(IsAlive(bundleID));
        // The flag decides over the loaded objects only. The bundle object, the registered file
        // and the hold on the stream go in both rounds.
        EXPECT_EQ(IsAlive(textureID), !unloadAll);
        EXPECT_FALSE(m_PersistentManager->IsFileLoaded("CAB-hero"));
        // The stream is held by this test alone again.
        EXPECT_EQ(stream->GetReferenceCount(), 1);
        // The texture has outlived its bundle and file, so nothing but the test is left to delete
        // it.
        if (!unloadAll)
            DeleteObjectLocked(texture);
    }
}

TEST_F(AssetBundleTest, UnloadingABundleWithoutFilesOnlyComplains)
{
    // Produced directly and never opened from a stream, so there is no file to unload. The call
    // logs a line and returns early, leaving the bundle alive, which is why the pointer can still
    // be used afterwards.
    AssetBundle* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(m_Log.CountOf("Resource file has already been unloaded."), 1);
    EXPECT_TRUE(IsAlive(bundle->GetInstanceID()));
    // The preload lock was given back.
    GetPreloadManager().LockPreloading();
    GetPreloadManager().UnlockPreloading();
}

TEST_F(AssetBundleTest, FailedDownloadIsNeverOpened)
{
    const std::vector<uint8_t> file = BuildBundleFile(StandardBundle());
    // The checksum covers the unpacked bytes of the file, not the compressed archive around them.
    uint32_t crc = CRC32End(CRC32Update(CRC32Begin(), file.data(), file.size()));
    // Flipping one bit gives a value that is sure to differ from the right one. The stream fails
    // although the archive itself is whole, and the bundle code has to ask for that failure before
    // it opens anything.
    NexilWebStream* stream = FinishedStream(BuildArchive({{"CAB-hero", file}}), crc ^ 1u);
    ASSERT_TRUE(stream->HasFailed());
    EXPECT_EQ(AssetBundle::LoadFromStream(stream, kURL, true), nullptr);
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("CAB-hero"));

    // The same archive with the right checksum opens, so the refusal above came from the checksum
    // alone.
    NexilWebStream* checked = FinishedStream(BuildArchive({{"CAB-hero", file}}), crc);
    EXPECT_FALSE(checked->HasFailed());
    EXPECT_NE(AssetBundle::LoadFromStream(checked, kURL, true), nullptr);
}

TEST_F(AssetBundleTest, OpensArchivesFromMemoryAndFromFiles)
{
    const std::vector<uint8_t> archive = BuildArchive({{"CAB-hero", BuildBundleFile(StandardBundle())}});
    AssetBundle* fromMemory = LoadAssetBundleFromMemory(archive.data(), archive.size(), "memory", true);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_TRUE(fromMemory->Contains("assets/hero.png"));
    // The bundle alone holds its stream.
    EXPECT_EQ(fromMemory->GetWebStream()->GetReferenceCount(), 1);
    UnloadAssetBundle(*fromMemory, true);

    // The process ID in the name keeps test runs going on at the same time from writing to one
    // file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("nexil-bundle-" + std::to_string(getpid()) + ".nexil3d"))
                                 .string();
    ASSERT_TRUE(WriteBytesToFile(path, std::vector<UInt8>(archive.begin(), archive.end())));
    AssetBundle* fromFile = LoadAssetBundleFromFile(path, true);
    // Removed before the assertion, since a failed ASSERT leaves the test at once and would leave
    // the file behind. Loading an asset afterwards shows that the bundle no longer needs the path.
    std::filesystem::remove(path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_NE(fromFile->LoadNamedObject("assets/sword.png", Texture2D::kClassID), nullptr);
    UnloadAssetBundle(*fromFile, true);

    const std::string junk = "<html>not found</html>";
    // The size takes in the terminating null, so the junk reads as a complete string with the
    // wrong signature and is refused for its header.
    EXPECT_EQ(LoadAssetBundleFromMemory(reinterpret_cast<const uint8_t*>(junk.c_str()), junk.size() + 1, "junk", true),
              nullptr);
    EXPECT_EQ(m_Log.CountOf("Invalid Nexil Web File (Can't parse header). URL: junk"), 1);
    std::vector<uint8_t> cut = archive;
    // The header stays whole and only the end of the payload is missing, so the complaint is about
    // the length and not the header. The archive has to be longer than 100 bytes, or the
    // subtraction would wrap around.
    cut.resize(cut.size() - 100);
    EXPECT_EQ(LoadAssetBundleFromMemory(cut.data(), cut.size(), "cut", true), nullptr);
    EXPECT_EQ(m_Log.CountOf("Bad file length. URL: cut"), 1);
}

TEST_F(AssetBundleTest, SerializedFormNamesItsFieldsInStoredOrder)
{
    AssetBundle* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    TypeTree tree;
    // The tree comes from the same transfer code that reads and writes the object, so it shows the
    // layout of stored bundles. Changing the order, a name or the version here means a different
    // file format.
    GenerateTypeTree(*bundle, tree, 0);
    EXPECT_EQ(tree.type, "AssetBundle");
    EXPECT_EQ(tree.version, 3);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Name", "m_PreloadTable", "m_Container", "m_MainAsset",
                                                          "m_ScriptCompatibility", "m_ClassCompatibility",
                                                          "m_RuntimeCompatibility"}));
    const TypeTree* info = tree.FindChildByPath("m_MainAsset");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, "AssetInfo");
    EXPECT_EQ(ChildNames(*info), (std::vector<std::string>{"preloadIndex", "preloadSize", "asset"}));
    // The path steps through the array node to its element, so the element's fields are found even
    // though the vector is empty.
    const TypeTree* script = tree.FindChildByPath("m_ScriptCompatibility.Array.data");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->type, "AssetBundleScriptInfo");
    EXPECT_EQ(ChildNames(*script), (std::vector<std::string>{"className", "nameSpace", "assemblyName", "hash"}));

    // A round trip keeps every field; the compatibility flag is read, not kept.
    bundle->m_ScriptCompatibility = {{"Hero", "Game", "Assembly-CSharp.dll", 0xABCDu}};
    bundle->m_ClassCompatibility = {{28, 0x1234u}};
    // The index and the size get different values, so a transfer that mixed them up would show:
    // reading back 1 as the size fails the last check.
    bundle->m_Container.emplace("a", AssetInfo{1, 2, PPtr<Object>()});
    bundle->m_RuntimeCompatibility = 1;
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*bundle, bytes, 0);
    AssetBundle* copy = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // A value that the source doesn't have. If reading skipped the field, the 7 would still be
    // there instead of the stored 1.
    copy->m_RuntimeCompatibility = 7;
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_EQ(copy->m_RuntimeCompatibility, 1u);
    // An ASSERT, because the lines after it index the first element, which an empty vector doesn't
    // have.
    ASSERT_EQ(copy->m_ScriptCompatibility.size(), 1u);
    EXPECT_EQ(copy->m_ScriptCompatibility[0].assemblyName, "Assembly-CSharp.dll");
    EXPECT_EQ(copy->m_ScriptCompatibility[0].hash, 0xABCDu);
    EXPECT_EQ(copy->m_ClassCompatibility, bundle->m_ClassCompatibility);
    ASSERT_EQ(copy->m_Container.count("a"), 1u);
    EXPECT_EQ(copy->m_Container.find("a")->second.preloadSize, 2);
}
