// Authors the sample Data folder's "mainData": the global managers the player
// reads at start-up and the first level, a game object named "MainGame" that
// carries the sample script. Tests author variants whose "MainGame" carries
// another script class, from another assembly of the Managed folder.

#include "tools/sampledata/PlayerDataAuthoring.h"

#include "Runtime/objects/GameObject.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTool = "sample data";
constexpr const char* kSampleAssembly = "SampleScripts.dll";
constexpr const char* kSampleNamespace = "NexilSample";
constexpr const char* kSampleClass = "SampleBehaviour";
constexpr const char* kSampleScenePath = "Assets/Sample.scene";
constexpr const char* kMainGameName = "MainGame";
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 5)
    {
        std::fprintf(stderr, "usage: %s <output mainData path> [<assembly> <namespace> <class>]\n", argv[0]);
        return 2;
    }
    const std::string assembly = argc == 5 ? argv[2] : kSampleAssembly;
    const std::string nameSpace = argc == 5 ? argv[3] : kSampleNamespace;
    const std::string className = argc == 5 ? argv[4] : kSampleClass;

    StartAuthoringEngine();
    std::vector<Object*> objects;
    if (!AddGlobalManagers(kTool, objects, assembly, kSampleScenePath))
        return 1;
    MonoScript* script = AddScript(objects, assembly, nameSpace, className);
    GameObject* mainGame = AddGameObject(objects, kMainGameName);
    AttachScript(*mainGame, *script);
    AppendComponents(*mainGame, objects);
    if (!WritePlayerData(kTool, objects, argv[1]))
        return 1;
    // The player reads its built-in resources from beside "mainData".
    const std::string mainData = argv[1];
    const size_t slash = mainData.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : mainData.substr(0, slash + 1);
    return WriteDefaultResources(kTool, folder + "nexil default resources") ? 0 : 1;
}
