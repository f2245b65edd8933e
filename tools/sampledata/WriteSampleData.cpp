// Authors the sample Data folder's "mainData": the global managers the player
// reads at start-up and the first level, a game object named "MainGame" that
// carries the sample script. Tests author variants whose "MainGame" carries
// another script class, from another assembly of the Managed folder.

#include "Classes/PlayerModules.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/SerializedFileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kSampleAssembly = "SampleScripts.dll";
constexpr const char* kSampleNamespace = "NexilSample";
constexpr const char* kSampleClass = "SampleBehaviour";
constexpr const char* kSampleScenePath = "Assets/Sample.scene";
constexpr const char* kMainGameName = "MainGame";

// The global managers the start-up reads, in manager-table order.
constexpr const char* kGlobalManagers[] = {
    "PlayerSettings", "InputManager",       "TagManager",      "MonoManager",
    "TimeManager",    "DelayedCallManager", "BuildSettings",   "QualitySettings",
};

Object* Produce(const char* className)
{
    const int classID = Object::StringToClassID(className);
    return classID != -1 ? Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault) : nullptr;
}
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
            std::fprintf(stderr, "sample data: the class %s is not registered\n", name);
            return 1;
        }
        objects.push_back(manager);
        if (auto* mono = dynamic_cast<MonoManager*>(manager))
            mono->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", assembly});
        if (auto* build = dynamic_cast<BuildSettings*>(manager))
            build->levels = {kSampleScenePath};
    }

    auto* script = static_cast<MonoScript*>(Produce("MonoScript"));
    script->Init(std::string(), className, nameSpace, assembly, false);
    script->SetName(className.c_str());
    objects.push_back(script);

    GameObject* mainGame = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    mainGame->SetName(kMainGameName);
    mainGame->AttachComponent(*static_cast<Transform*>(Produce("Transform")));
    mainGame->Activate();
    auto* behaviour = static_cast<MonoBehaviour*>(Produce("MonoBehaviour"));
    behaviour->SetScript(PPtr<MonoScript>(script));
    mainGame->AttachComponent(*behaviour);
    objects.push_back(mainGame);
    for (int i = 0; i < mainGame->GetComponentCount(); ++i)
        objects.push_back(mainGame->GetComponentAtIndex(i));

    SerializedFileWriter writer;
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt64(i + 1), *objects[i]);
    if (!writer.WriteToFile(argv[1]))
    {
        std::fprintf(stderr, "sample data: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
