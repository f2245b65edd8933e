#pragma once

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/objects/GameObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MonoBehaviour;
class MonoScript;
class Object;
class SerializedFileWriter;
class Shader;

// The steps every authored player "mainData" shares: the engine started
// without graphics, the global managers the player's start-up reads, a script
// asset, game objects with a Transform, and the file written with every
// object in the order it was added. `tool` names the writer in its messages.

// Registers the player's classes and runs the engine's start-up without graphics.
void StartAuthoringEngine();

// An object of the registered class of that name; null when none is registered.
Object* ProduceByClassName(const char* className);

// The global managers in manager-table order, appended to `objects`; the
// script manager loads the engine assemblies and `scriptAssembly`, the build
// settings list `scenePath` as the only level; the shader-name map holds the
// UI toolkit's shaders, which follow the managers. False (with a message)
// when a manager class is not registered.
bool AddGlobalManagers(const char* tool, std::vector<Object*>& objects, const std::string& scriptAssembly,
                       const char* scenePath);
// The same with several script assemblies, loaded in their order, and the
// build settings' levels: the first one is "mainData", level i (from 1) the
// file "level<i - 1>" beside it.
bool AddGlobalManagers(const char* tool, std::vector<Object*>& objects,
                       const std::vector<std::string>& scriptAssemblies, const std::vector<std::string>& scenePaths);

// A shader of the text, appended to `objects` and found by scripts under the
// name through the shader-name map that AddGlobalManagers put there; null
// (with a message) without that map.
Shader* AddNamedShader(const char* tool, std::vector<Object*>& objects, const std::string& name,
                       const std::string& text);

// A script asset of the class, appended to `objects`.
MonoScript* AddScript(std::vector<Object*>& objects, const std::string& assembly, const std::string& nameSpace,
                      const std::string& className);

// An active game object with a Transform, appended to `objects` (its
// components are not: AppendComponents adds them where the file wants them).
GameObject* AddGameObject(std::vector<Object*>& objects, const char* name);

// A script behaviour of the script attached to the game object.
MonoBehaviour& AttachScript(GameObject& gameObject, MonoScript& script);

// A new component of the registered class, reset to its defaults and
// attached to the game object.
template <class T> T& AttachNewComponent(GameObject& gameObject, const char* className)
{
    T* component = static_cast<T*>(ProduceByClassName(className));
    component->Reset();
    gameObject.AttachComponent(*component);
    return *component;
}

void AppendComponents(GameObject& gameObject, std::vector<Object*>& objects);

// One stored field of a script set to a value other than its class gives it.
struct ScriptFieldValue
{
    enum class Kind
    {
        Bool,
        Int,
        Float,
        // A GUIStyle field: a new managed style holding the record.
        Style,
        // An array of engine objects: each element a managed stand-in of
        // the field's element class that names the object, so that the
        // written field refers to it (through the writer of `references`).
        Objects,
    };
    std::string name;
    Kind kind = Kind::Bool;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    GUIStyle styleValue;
    std::vector<const Object*> objectsValue;

    static ScriptFieldValue Bool(const std::string& name, bool value);
    static ScriptFieldValue Int(const std::string& name, int32_t value);
    static ScriptFieldValue Float(const std::string& name, float value);
    static ScriptFieldValue Style(const std::string& name, const GUIStyle& value);
    static ScriptFieldValue Objects(const std::string& name, const std::vector<const Object*>& value);
};

// The stored values of a script's serialized fields, written by the engine's
// own script-field transfer from an instance of the class, so the layout is
// the one the player's script manager reads and follows the class as it
// changes. The managed runtime starts on the build's assemblies (the engine's
// and the game's) on the first call, which is to come before any object
// exists; every field not named keeps the value the class's constructor gives
// it. References inside the fields (a style's backgrounds and font) are
// written through the table of `references` when it is given.
class ScriptFieldBytes
{
public:
    // False (with a message) when the runtime, the assembly, the class or a named field is missing.
    static bool FromClass(const char* tool, const std::string& assembly, const std::string& nameSpace,
                          const std::string& className, const std::vector<ScriptFieldValue>& values,
                          ScriptFieldBytes& bytes, const SerializedFileWriter* references = nullptr);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// An object of another file of the data folder that the written objects
// refer to: a reference to the stand-in object (which is not written) is
// written as the object of that path ID in the file of that name.
struct ExternalObject
{
    const Object* standIn = nullptr;
    std::string file;
    int64_t pathID = 0;
};

// Writes the objects to `path` with file IDs 1, 2, ... in their order; false
// (with a message) when the file cannot be written. A behaviour listed in
// `scriptFields` has those field values after its own.
bool WritePlayerData(const char* tool, const std::vector<Object*>& objects, const char* path,
                     const std::map<const Object*, ScriptFieldBytes>& scriptFields = {},
                     const std::vector<ExternalObject>& externals = {});
