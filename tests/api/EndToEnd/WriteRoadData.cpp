// Authors the end-to-end test's "mainData": the global managers the player
// reads at start-up and the first level, a game object "Mover" carrying the
// road script at x = 10, and a game object "Doomed" that the script destroys.

#include "tools/sampledata/PlayerDataAuthoring.h"

#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameRunningState.h"
#include "Runtime/objects/Transform.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr const char* kTool = "road data";
constexpr const char* kScriptAssembly = "RoadScripts.dll";
constexpr const char* kScriptNamespace = "EndToEnd";
constexpr const char* kScriptClass = "RoadBehaviour";
constexpr const char* kScenePath = "Assets/Road.scene";
constexpr float kMoverStartX = 10.0f;
} // namespace

int main(int argc, char** argv)
{
    // An authoring tool: the player resolves the scripts it attaches.
    SetGameRunning(false);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output mainData path>\n", argv[0]);
        return 2;
    }

    StartAuthoringEngine();
    std::vector<Object*> objects;
    if (!AddGlobalManagers(kTool, objects, kScriptAssembly, kScenePath))
        return 1;
    MonoScript* script = AddScript(objects, kScriptAssembly, kScriptNamespace, kScriptClass);
    GameObject* mover = AddGameObject(objects, "Mover");
    mover->GetTransform()->SetPosition(Vector3f(kMoverStartX, 0.0f, 0.0f));
    AttachScript(*mover, *script);
    GameObject* doomed = AddGameObject(objects, "Doomed");
    for (GameObject* gameObject : {mover, doomed})
        AppendComponents(*gameObject, objects);
    return WritePlayerData(kTool, objects, argv[1]) ? 0 : 1;
}
