#pragma once

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/GameObject.h"

#include <functional>
#include <string>
#include <vector>

// What one engine host is made of, besides the scene classes, the script
// classes, the message handler, the manager table and the delayed-call
// manager every host has.
struct EngineHostOptions
{
    explicit EngineHostOptions(std::vector<std::string> assemblies = {}) : scriptAssemblies(std::move(assemblies)) {}

    // The script assemblies (file names in the Managed folder) loaded after
    // the engine assembly and the editor assembly's slot.
    std::vector<std::string> scriptAssemblies;
    // Enters the class callbacks of more engine classes, before all classes are registered.
    std::function<void()> registerExtraClasses;
    // The built-in tags and layers.
    bool registerDefaultTags = true;
};

// An engine inside a test or benchmark program, on the shared managed
// runtime (StartEngineRuntime): the object registry with its classes and a
// script manager that loaded the engine assembly and the options' script
// assemblies, in an otherwise empty manager table. Start and Stop pair up; Stop deletes every object, so the next
// Start begins on an empty registry.
class EngineHost
{
public:
    static const char* const kEngineAssemblyName;
    static const char* const kEditorAssemblyName;

    // False (with the failure on the standard error) when the script manager
    // could not load the first script assembly.
    bool Start(const EngineHostOptions& options);
    void Stop();

    MonoManager& Manager() const { return *m_Manager; }
    // The image of the options' script assembly at position index.
    MonoImage* ScriptImage(int index = 0) const;
    MonoImage* EngineImage() const;

    // An active (or inactive) game object with a Transform, optionally a child of parent.
    static GameObject* NewGameObject(const char* name, bool active = true, GameObject* parent = nullptr);
    // An object of the class made from code, attached to nothing.
    static Object* NewLooseObject(int classID);
    // Turns a game object built in code, its components and its descendants
    // into an asset, as a prefab read from a data file is: persistent, so
    // none of its scripts wake or update; its clones are scene objects again
    // and wake as they are made.
    static void MakeAsset(GameObject& gameObject);
    // A script asset of nameSpace.className in the assembly, bound to its class.
    static MonoScript* NewScript(const char* className, const char* nameSpace, const std::string& assemblyName,
                                 int executionOrder = 0);
    // A behaviour of the script attached to the game object (enabled unless told otherwise).
    static MonoBehaviour* AttachScript(GameObject& gameObject, MonoScript& script, bool enabled = true);
    // A script behaviour's managed instance, any other object's wrapper.
    static MonoObject* Wrapper(Object* object);

private:
    MonoManager* m_Manager = nullptr;
};
