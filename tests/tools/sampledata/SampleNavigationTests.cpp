// The project's navigation layers as the sample data tool writes them with
// the global managers, read back through the player engine's persistent
// manager and awake queue.
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/PersistentManager.h"
#include "tests/support/LogCapture.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
TEST(SampleNavigation, TheGlobalManagersCarryTheNavigationLayers_ReadBackAsANewProjectHasThem)
{
    StartAuthoringEngine();
    std::string folder = (fs::temp_directory_path() / "nexil-sample-navigation-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = (fs::path(folder) / "mainData").string();
    {
        std::vector<Object*> authored;
        ASSERT_TRUE(AddGlobalManagers("test", authored, "Assembly-CSharp.dll", "level0"));
        // Only the layers are written: waking the script manager would start the scripting runtime.
        std::vector<Object*> layers;
        for (Object* object : authored)
            if (object->GetClassID() == NavMeshLayers::kClassID)
                layers.push_back(object);
        ASSERT_EQ(layers.size(), 1u);
        ASSERT_TRUE(WritePlayerData("test", layers, path.c_str()));
        ObjectRegistryLock lock;
        for (Object* object : authored)
            Object::DeleteObject(object);
    }
    CreatePathNamePersistentManager();
    LogCapture log;
    ASSERT_EQ(GetPersistentManager().LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr), 0);
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    GetPersistentManager().ExtractThreadedObjects(queue);
    queue.RegisterObjectInstanceIDs();
    queue.AwakeAll();
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(NavMeshLayers::kClassID, &found, false);
    ASSERT_EQ(found.size(), 1u);
    const auto& layers = *static_cast<NavMeshLayers*>(found[0]);
    EXPECT_EQ(layers.GetLayer(0).name, "Default");
    EXPECT_EQ(layers.GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(layers.GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers.GetLayer(2).name, "Jump");
    EXPECT_EQ(layers.GetLayer(20).editType, 3);
    EXPECT_EQ(log.CountContaining("NavMeshLayers"), 0);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
} // namespace
