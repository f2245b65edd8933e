// Authors the end-to-end test's "mainData": the global managers the player
// reads at start-up and the first level, a game object "Mover" carrying the
// road script at x = 10, and a game object "Doomed" that the script destroys.

#include "Classes/PlayerModules.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/SerializedFileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kScriptAssembly = "RoadScripts.dll";
constexpr const char* kScriptNamespace = "EndToEnd";
constexpr const char* kScriptClass = "RoadBehaviour";
constexpr const char* kScenePath = "Assets/Road.scene";
constexpr float kMoverStartX = 10.0f;

constexpr const char* kGlobalManagers[] = {
    "PlayerSettings", "InputManager",       "TagManager",      "MonoManager",
    "TimeManager",    "DelayedCallManager", "BuildSettings",   "QualitySettings",
};

Object* Produce(const char* className)
{
    const int classID = Object::StringToClassID(className);
    return classID != -1 ? Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault) : nullptr;
}

GameObject* NewGameObject(const char* name, std::vector<Object*>& objects)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    gameObject->SetName(name);
    gameObject->AttachComponent(*static_cast<Transform*>(Produce("Transform")));
    gameObject->Activate();
    objects.push_back(gameObject);
    return gameObject;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output mainData path>\n", argv[0]);
        return 2;
    }

    EngineLifecycleHooks hooks;
    hooks.registerUsedClasses = &RegisterPlayerClasses;
    SetEngineLifecycleHooks(hooks);
    InitializeEngineNoGraphics();

    std::vector<Object*> objects;
    for (const char* name : kGlobalManagers)
    {
        Object* manager = Produce(name);
        if (manager == nullptr)
        {
            std::fprintf(stderr, "road data: the class %s is not registered\n", name);
            return 1;
        }
        objects.push_back(manager);
        if (auto* mono = dynamic_cast<MonoManager*>(manager))
            mono->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", kScriptAssembly});
        if (auto* build = dynamic_cast<BuildSettings*>(manager))
            build->levels = {kScenePath};
    }

    auto* script = static_cast<MonoScript*>(Produce("MonoScript"));
    script->Init(std::string(), kScriptClass, kScriptNamespace, kScriptAssembly, false);
    script->SetName(kScriptClass);
    objects.push_back(script);

    GameObject* mover = NewGameObject("Mover", objects);
    mover->GetTransform()->SetPosition(Vector3f(kMoverStartX, 0.0f, 0.0f));
    auto* behaviour = static_cast<MonoBehaviour*>(Produce("MonoBehaviour"));
    behaviour->SetScript(PPtr<MonoScript>(script));
    mover->AttachComponent(*behaviour);
    GameObject* doomed = NewGameObject("Doomed", objects);
    for (GameObject* gameObject : {mover, doomed})
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            objects.push_back(gameObject->GetComponentAtIndex(i));

    SerializedFileWriter writer;
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt64(i + 1), *objects[i]);
    if (!writer.WriteToFile(argv[1]))
    {
        std::fprintf(stderr, "road data: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
