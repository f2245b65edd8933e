/*
 * Checks the two tables that turn resource names into objects, against small serialized files
 * written by the tests themselves. The built-in table is keyed by name and exact class and filled
 * by registration calls; the project table is itself an object read from a file, mapping paths to
 * objects and objects to their dependencies. In both cases the file has to exist before a lookup
 * can load from it, and lookups go through the persistent manager's instance IDs.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/ResourceManager.h"
#include "tests/Runtime/Loading/LoadingWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace loadingtest;

namespace
{
// Tests that need objects call WriteBuiltinFile before their first lookup. Registration alone
// needs no file, since it only fills in rows and IDs.
class BuiltinResourceTests : public LoadingWorldFixture
{
protected:
    // The built-in file with a few of the registered objects; Cube.fbx (10202)
    // is a texture in it, so its (name, Mesh) pair cannot be answered.
    void WriteBuiltinFile()
    {
        SerializedFileWriter writer;
        AddNamed<Material>(writer, 10100, "Arial material");
        AddNamed<Font>(writer, 10102, "Arial font");
        AddNamed<Texture2D>(writer, 10103, "Arial texture");
        AddNamed<Shader>(writer, 17, "error shader");
        AddNamed<Shader>(writer, 105, "halo");
        AddNamed<Texture2D>(writer, 10202, "not a mesh");
        // The directory has to exist before the file can be written into it.
        std::filesystem::create_directories(PathInFolder("Library"));
        WriteFile(BuiltinResourceManager::kResourcePath, writer);
    }
    // The path ID is what ties an object to its table row: a row registered with 105 loads
    // whatever object the file holds at 105. The object's name is unrelated to the lookup name, so
    // tests use it to tell which object came back.
    template <class T> void AddNamed(SerializedFileWriter& writer, SInt64 pathID, const char* name)
    {
        T* object = NewObject<T>();
        object->SetName(name);
        writer.AddObject(pathID, *object);
    }
};

TEST_F(BuiltinResourceTests, Registration_FillsTheTableSortedByNameThenClass)
{
    RegisterBuiltinResources();
    const BuiltinResourceManager& manager = GetBuiltinResourceManager();
    EXPECT_TRUE(manager.IsAccessAllowed());
    EXPECT_EQ(manager.GetResourcePath(), "Library/nexil default resources");
    const std::vector<BuiltinResource>& rows = manager.GetResources();
    // Registering one more built-in resource, or one fewer, changes this count.
    ASSERT_EQ(rows.size(), 70u);
    for (size_t i = 1; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        const int order = std::string(rows[i - 1].name).compare(rows[i].name);
        // Strict order also rules out duplicates. Rows may share a name, as the three for
        // Arial.ttf do, but then their class IDs must rise, so no name and class pair occurs
        // twice.
        EXPECT_TRUE(order < 0 || (order == 0 && rows[i - 1].classID < rows[i].classID));
    }
    // Each row's instance ID must be the one the persistent manager gives for the file and local
    // ID, or a lookup would load a different object.
    for (const BuiltinResource& row : rows)
        EXPECT_EQ(row.instanceID, m_PersistentManager->InstanceIDForPathAndLocalID(manager.GetResourcePath(),
                                                                                   row.localID));
}

TEST_F(BuiltinResourceTests, FontName_AnswersItsMaterialFontAndTexture)
{
    WriteBuiltinFile();
    RegisterBuiltinResources();
    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    const struct
    {
        int classID;
        const char* expectedName;
    } cases[] = {{Material::kClassID, "Arial material"},
                 {Font::kClassID, "Arial font"},
                 {Texture2D::kClassID, "Arial texture"}};
    std::vector<Object*> found;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expectedName);
        // The name is the same each time, so only the class ID selects among the three rows.
        Object* object = manager.GetResource(c.classID, "Arial.ttf");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetCachedClassID(), c.classID);
        EXPECT_STREQ(object->GetName(), c.expectedName);
        found.push_back(object);
    }
    EXPECT_NE(found[0], found[1]);
    EXPECT_NE(found[1], found[2]);
    // The key holds the exact class: a base class finds no entry.
    EXPECT_EQ(manager.GetResource(Texture::kClassID, "Arial.ttf"), nullptr);
}

TEST_F(BuiltinResourceTests, UnknownPair_IsNullWithoutAMessage_KnownPairThatCannotLoad_IsReported)
{
    WriteBuiltinFile();
    RegisterBuiltinResources();
    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    LogCapture log;
    // Both halves exist in the table, but not together: there are shaders and there is an
    // Arial.ttf, just no shader of that name. Such a miss is an ordinary answer and leaves the log
    // empty.
    EXPECT_EQ(manager.GetResource(Shader::kClassID, "Arial.ttf"), nullptr);
    EXPECT_EQ(manager.GetResource(Texture2D::kClassID, "Nothing.png"), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    // Registered, but absent from the file, or of another class there.
    EXPECT_EQ(manager.GetResource(Shader::kClassID, "Internal-BlitCopy.shader"), nullptr);
    EXPECT_EQ(manager.GetResource(Mesh::kClassID, "Cube.fbx"), nullptr);
    EXPECT_EQ(log.CountContaining("The resource Internal-BlitCopy.shader could not be loaded from the resource file!"),
              1);
    EXPECT_EQ(log.CountContaining("The resource Cube.fbx could not be loaded from the resource file!"), 1);
    // A lookup that does load proves the file is readable, so the two failures above come from
    // their own entries.
    EXPECT_NE(manager.GetResource(Shader::kClassID, "Internal-ErrorShader.shader"), nullptr);
}

TEST_F(BuiltinResourceTests, BeforeRegistration_OnlyTheEarlyNamesAreSearched)
{
    WriteBuiltinFile();
    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    LogCapture log;
    // The empty table is searched for an early name, silently.
    EXPECT_EQ(manager.GetResource(Shader::kClassID, "Internal-Halo.shader"), nullptr);

    // Entries present but access still closed: only the early names are answered.
    manager.SetResourcePath(BuiltinResourceManager::kResourcePath);
    manager.RegisterResource(105, "Internal-Halo.shader", "Shader");
    manager.RegisterResource(10102, "Arial.ttf", "Font");
    manager.FinishRegistration();
    // This row is registered and its object is in the file, so closed access is the only reason
    // for null. The same call succeeds once access is allowed below.
    EXPECT_EQ(manager.GetResource(Font::kClassID, "Arial.ttf"), nullptr);
    Object* halo = manager.GetResource(Shader::kClassID, "Internal-Halo.shader");
    ASSERT_NE(halo, nullptr);
    EXPECT_STREQ(halo->GetName(), "halo");
    EXPECT_TRUE(log.Entries().empty());

    manager.SetAllowAccess(true);
    EXPECT_NE(manager.GetResource(Font::kClassID, "Arial.ttf"), nullptr);
}

TEST_F(BuiltinResourceTests, ClassTheBuildDoesNotRegister_GetsMinusOneAndIsNeverFound)
{
    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    // Access is opened first, so the null further down cannot come from the closed table.
    manager.SetAllowAccess(true);
    manager.RegisterResource(5, "Thing.asset", "NoSuchClass");
    manager.FinishRegistration();
    ASSERT_EQ(manager.GetResources().size(), 1u);
    EXPECT_EQ(manager.GetResources()[0].classID, -1);
    LogCapture log;
    // The row is stored with class -1, and asking for exactly that class still must not match it.
    // Otherwise all unknown classes would share one key.
    EXPECT_EQ(manager.GetResource(-1, "Thing.asset"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

// A resource table file: TestAssets at path IDs 1 to 5, the table at 100.
class ProjectResourceTests : public LoadingWorldFixture
{
protected:
    static constexpr const char* kFile = "globalgamemanagers";

    void SetUp() override
    {
        LoadingWorldFixture::SetUp();
        SerializedFileWriter writer;
        const char* names[] = {"A", "B", "C", "D", "E"};
        std::vector<TestAsset*> assets;
        for (SInt64 pathID = 1; pathID <= 5; ++pathID)
        {
            TestAsset* asset = NewObject<TestAsset>();
            asset->SetName(names[pathID - 1]);
            // Pairs each asset's instance ID with its path ID before any object is written, so the
            // pointers inside the table can be stored as places in this file.
            writer.AddReference(asset->GetInstanceID(), 0, SInt32(pathID));
            assets.push_back(asset);
        }
        for (SInt64 pathID = 1; pathID <= 5; ++pathID)
            writer.AddObject(pathID, *assets[size_t(pathID - 1)]);

        ResourceManager* table = NewObject<ResourceManager>();
        // Two objects under one path, in file order; a key in mixed case as a build would never store it.
        table->AddResource("textures/a", assets[3]);
        table->AddResource("textures/a", assets[0]);
        table->AddResource("textures/b", assets[1]);
        table->AddResource("Textures/Mixed", assets[4]);
        // Stored unsorted: A needs B then C; B needs D and A (a cycle); C needs A.
        table->AddDependency({PPtr<Object>(assets[2]), {PPtr<Object>(assets[0])}});
        table->AddDependency({PPtr<Object>(assets[0]), {PPtr<Object>(assets[1]), PPtr<Object>(assets[2])}});
        table->AddDependency({PPtr<Object>(assets[1]), {PPtr<Object>(assets[3]), PPtr<Object>(assets[0])}});
        writer.AddObject(100, *table);
        WriteFile(kFile, writer);
        // Removes the originals, so that a later lookup has to read from the file and the tests
        // see what was stored, not what was built here.
        DeleteAllLiveObjects();
    }

    int32_t IDOf(SInt32 pathID) { return m_PersistentManager->InstanceIDForPathAndLocalID(kFile, pathID); }
    // Resolving the pointer loads the table from the file, as nothing written in SetUp is still
    // alive.
    ResourceManager* LoadTable() { return PPtr<ResourceManager>(IDOf(100)); }
};

TEST_F(ProjectResourceTests, ReadTable_KeepsFileOrderAmongEqualPaths_AndSortsTheDependencies)
{
    ResourceManager* table = LoadTable();
    ASSERT_NE(table, nullptr);
    ResourceManager::Range range = table->GetPathRange("Textures/A");
    std::vector<int32_t> ids;
    for (auto it = range.first; it != range.second; ++it)
        ids.push_back(it->second.GetInstanceID());
    // The table was given D and then A for this path, so the range yields path IDs 4 and 1.
    // Sorting entries by path alone, without keeping the order of equals, could swap them.
    EXPECT_EQ(ids, (std::vector<int32_t>{IDOf(4), IDOf(1)}));

    const std::vector<ResourceManager::Dependency>& dependencies = table->GetDependentAssets();
    ASSERT_EQ(dependencies.size(), 3u);
    // SetUp added the entries as C, A, B, so rising IDs show that reading sorted them. The strict
    // comparison also means one entry for each object.
    for (size_t i = 1; i < dependencies.size(); ++i)
        EXPECT_LT(dependencies[i - 1].m_Object.GetInstanceID(), dependencies[i].m_Object.GetInstanceID());
}

TEST_F(ProjectResourceTests, PathRange_LowerCasesTheQuery_AndComparesKeysAsStored)
{
    ResourceManager* table = LoadTable();
    ASSERT_NE(table, nullptr);
    const struct
    {
        const char* query;
        // The query is lowered but the stored key is not: Textures/Mixed becomes textures/mixed,
        // which differs from the key, so that entry cannot be reached by either spelling. A
        // leading part such as textures finds nothing, because whole keys are compared.
        size_t count;
    } cases[] = {{"textures/a", 2}, {"TEXTURES/A", 2}, {"textures/B", 1}, {"Textures/Mixed", 0},
                 {"textures/mixed", 0}, {"textures", 0}, {"", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.query);
        ResourceManager::Range range = table->GetPathRange(c.query);
        EXPECT_EQ(size_t(std::distance(range.first, range.second)), c.count);
    }
}

TEST_F(ProjectResourceTests, PreloadDependencies_LoadsDepthFirstInOrder_AndEndsOnCycles)
{
    ResourceManager* table = LoadTable();
    ASSERT_NE(table, nullptr);
    // The awake order is shared by all TestAssets, so it is cleared to leave out anything that
    // woke earlier.
    TestAsset::AwakeOrder().clear();
    // A is the starting point and is marked as visited but not loaded up front. It appears in the
    // order only where B refers to it, third.
    table->PreloadDependencies(IDOf(1));
    // B, then what B needs (D, and A, which is loaded but not expanded again),
    // then C, whose A is already visited.
    EXPECT_EQ(TestAsset::AwakeOrder(), (std::vector<std::string>{"B", "D", "A", "C"}));
    // No dependency leads to E, so it stays unloaded although the table lists it under a path.
    EXPECT_FALSE(IsAlive(IDOf(5)));

    // An object without an entry loads nothing.
    TestAsset::AwakeOrder().clear();
    // The starting object itself is not loaded either: E has no dependency entry, and the awake
    // order stays empty.
    table->PreloadDependencies(IDOf(5));
    EXPECT_TRUE(TestAsset::AwakeOrder().empty());
}
} // namespace
