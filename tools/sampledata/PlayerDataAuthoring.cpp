#include "tools/sampledata/PlayerDataAuthoring.h"

#include "Classes/App/PlayerModules.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"
#include "tools/sampledata/shaders/UIKitShaders.h"

#include <cstdio>
#include <cstring>

namespace
{
// The global managers the start-up reads, in manager-table order; the player
// makes the ones missing here from code, and says so.
constexpr const char* kGlobalManagers[] = {
    "PlayerSettings",  "InputManager",    "TagManager",           "ScriptMapper",   "MonoManager",
    "GraphicsSettings", "TimeManager",    "DelayedCallManager",   "PhysicsManager", "BuildSettings",
    "QualitySettings", "ResourceManager", "MasterServerInterface",
};

ScriptMapper* ShaderMapOf(const std::vector<Object*>& objects)
{
    for (Object* object : objects)
    {
        if (auto* mapper = dynamic_cast<ScriptMapper*>(object))
            return mapper;
    }
    return nullptr;
}
} // namespace

void StartAuthoringEngine()
{
    EngineLifecycleHooks hooks;
    hooks.registerUsedClasses = &RegisterPlayerClasses;
    SetEngineLifecycleHooks(hooks);
    InitializeEngineNoGraphics();
}

Object* ProduceByClassName(const char* className)
{
    const int classID = Object::StringToClassID(className);
    return classID != -1 ? Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault) : nullptr;
}

bool AddGlobalManagers(const char* tool, std::vector<Object*>& objects, const std::string& scriptAssembly,
                       const char* scenePath)
{
    return AddGlobalManagers(tool, objects, std::vector<std::string>{scriptAssembly},
                             std::vector<std::string>{scenePath});
}

bool AddGlobalManagers(const char* tool, std::vector<Object*>& objects,
                       const std::vector<std::string>& scriptAssemblies, const std::vector<std::string>& scenePaths)
{
    for (const char* name : kGlobalManagers)
    {
        Object* manager = ProduceByClassName(name);
        if (manager == nullptr)
        {
            std::fprintf(stderr, "%s: the class %s is not registered\n", tool, name);
            return false;
        }
        objects.push_back(manager);
        if (auto* mono = dynamic_cast<MonoManager*>(manager))
        {
            std::vector<std::string> assemblies{"NexilEngine.dll", "NexilEditor.dll"};
            assemblies.insert(assemblies.end(), scriptAssemblies.begin(), scriptAssemblies.end());
            mono->SetAssemblyNames(assemblies);
        }
        if (auto* build = dynamic_cast<BuildSettings*>(manager))
            build->levels = scenePaths;
    }
    // The game's scripts find the UI toolkit's shaders by name.
    for (const UIKitShader& shader : UIKitShaders())
    {
        if (AddNamedShader(tool, objects, shader.name, shader.text) == nullptr)
            return false;
    }
    return true;
}

Shader* AddNamedShader(const char* tool, std::vector<Object*>& objects, const std::string& name,
                       const std::string& text)
{
    ScriptMapper* mapper = ShaderMapOf(objects);
    auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
    if (mapper == nullptr || shader == nullptr)
    {
        std::fprintf(stderr, "%s: no shader-name map or no Shader class to add %s to it\n", tool, name.c_str());
        return nullptr;
    }
    // Stored as text: the player parses it when it loads the shader.
    shader->AssignScriptText(text);
    mapper->AddShader(shader, name);
    objects.push_back(shader);
    return shader;
}

MonoScript* AddScript(std::vector<Object*>& objects, const std::string& assembly, const std::string& nameSpace,
                      const std::string& className)
{
    auto* script = static_cast<MonoScript*>(ProduceByClassName("MonoScript"));
    script->Init(std::string(), className, nameSpace, assembly, false);
    script->SetName(className.c_str());
    objects.push_back(script);
    return script;
}

GameObject* AddGameObject(std::vector<Object*>& objects, const char* name)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(ProduceByClassName("Transform"));
    // A component made from code starts from its reset values (unit scale).
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->Activate();
    objects.push_back(gameObject);
    return gameObject;
}

MonoBehaviour& AttachScript(GameObject& gameObject, MonoScript& script)
{
    auto* behaviour = static_cast<MonoBehaviour*>(ProduceByClassName("MonoBehaviour"));
    behaviour->SetScript(PPtr<MonoScript>(&script));
    gameObject.AttachComponent(*behaviour);
    return *behaviour;
}

void AppendComponents(GameObject& gameObject, std::vector<Object*>& objects)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        objects.push_back(gameObject.GetComponentAtIndex(i));
}

ScriptFieldBytes& ScriptFieldBytes::Bool(bool value)
{
    m_Bytes.insert(m_Bytes.end(), {uint8_t(value ? 1 : 0), 0, 0, 0});
    return *this;
}

ScriptFieldBytes& ScriptFieldBytes::Int(int32_t value)
{
    const auto bits = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes.push_back(uint8_t(bits >> shift));
    return *this;
}

ScriptFieldBytes& ScriptFieldBytes::Float(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return Int(int32_t(bits));
}

bool WritePlayerData(const char* tool, const std::vector<Object*>& objects, const char* path,
                     const std::map<const Object*, ScriptFieldBytes>& scriptFields)
{
    SerializedFileWriter writer;
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        SerializedFileWriter::ObjectEntry& entry = writer.AddObject(SInt64(i + 1), *objects[i]);
        const auto fields = scriptFields.find(objects[i]);
        if (fields != scriptFields.end())
            entry.bytes.insert(entry.bytes.end(), fields->second.Bytes().begin(), fields->second.Bytes().end());
    }
    if (!writer.WriteToFile(path))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path);
        return false;
    }
    return true;
}
