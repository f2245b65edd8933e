/*
 * Makes the objects of a player data file in an engine without graphics and serializes them.
 * StartAuthoringEngine must run first, since objects are produced by registered class name.
 * Callers then fill one `objects` list through the Add functions, and WritePlayerData turns each
 * object's place in that list into its local ID. Script fields take a separate path:
 * ScriptFieldBytes::FromClass sets values on a managed instance and serializes it to bytes, which
 * WritePlayerData appends to the matching object. The managed runtime and its script manager start
 * on first use and are shared by later calls.
 */
#include "tools/sampledata/PlayerDataAuthoring.h"

#include "tools/sampledata/SampleView.h"

#include "Classes/App/PlayerModules.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingBridgeHooks.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "bindings/CoreBindings.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"
#include "tools/sampledata/shaders/GameShaders.h"
#include "tools/sampledata/shaders/UIKitShaders.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstring>
#include <optional>

namespace
{
// The system's class libraries under /usr/lib/mono, their configuration under /etc/mono.
constexpr const char* kSystemLibraryFolder = "/usr/lib";
constexpr const char* kSystemConfigFolder = "/etc";

constexpr const char* kCompanyName = "Nexil";
constexpr const char* kProductName = "Nexil";

// The global managers the start-up reads, in manager-table order.
constexpr const char* kGlobalManagers[] = {
    "PlayerSettings", "InputManager",       "TagManager",     "AudioManager",  "ScriptMapper",  "MonoManager",
    "GraphicsSettings",
    "TimeManager",    "DelayedCallManager", "PhysicsManager", "BuildSettings", "QualitySettings",
    "ResourceManager", "MasterServerInterface", "NavMeshLayers", "Physics2DSettings",
};

// The user layers the game draws by name: its user interface, its world
// effects, and the same effects while a close-up shows them in front.
struct NamedLayer
{
    // The layer's index, registered with the tag manager under the name.
    int layer;
    const char* name;
};
// The layers the game names: its windows', its effects', the battle units'
// and their close-ups', the effect pool's; and the sample view's own.
constexpr NamedLayer kGameLayers[] = {{8, "GameUI"},      {20, "Effect"}, {21, "EffectFront"},
                                      {22, "BattleUnit"}, {23, "CloseUp"}, {24, "Pool"},
                                      {SampleView::kLayer, SampleView::kLayerName}};

// The first shader-name map in the list; null until AddGlobalManagers has added one.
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
    // The tool's start-up registers the player's classes; the link lasts the tool's run.
    static std::optional<EngineLifecycleLink> s_Lifecycle;
    // The hooks must be linked before the engine initializes, because class registration goes
    // through them and ProduceByClassName finds nothing without it.
    EngineLifecycleHooks hooks;
    hooks.registerUsedClasses = &RegisterPlayerClasses;
    s_Lifecycle.emplace(hooks);
    InitializeEngineNoGraphics();
}

// Null when no class of that name is registered. The caller casts the result, so the name and the
// cast must agree.
Object* ProduceByClassName(const char* className)
{
    const int classID = Object::StringToClassID(className);
    return classID != -1 ? Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault) : nullptr;
}

// The single-scene form: both arguments become lists of one. The scene path must not be null, as a
// std::string is built from it.
bool AddGlobalManagers(const char* tool, std::vector<Object*>& objects, const std::string& scriptAssembly,
                       const char* scenePath)
{
    return AddGlobalManagers(tool, objects, std::vector<std::string>{scriptAssembly},
                             std::vector<std::string>{scenePath});
}

// Should be given an empty list: WritePlayerData numbers objects by place, so PlayerSettings then
// gets local ID 1 and InputManager 2. On failure the list keeps what was added before.
bool AddGlobalManagers(const char* tool, std::vector<Object*>& objects,
                       const std::vector<std::string>& scriptAssemblies, const std::vector<std::string>& scenePaths)
{
    // The tag manager writes the names registered when the file is written.
    for (const NamedLayer& named : kGameLayers)
    {
        // A name that is already registered is left as it is, so a second call in the same process
        // does not register it again.
        if (TagManager::NameToLayer(named.name) < 0)
            TagManager::RegisterLayer(UInt32(named.layer), named.name);
    }
    for (const char* name : kGlobalManagers)
    {
        Object* manager = ProduceByClassName(name);
        if (manager == nullptr)
        {
            std::fprintf(stderr, "%s: the class %s is not registered\n", tool, name);
            return false;
        }
        // Appended before it is set up, which is fine as the list holds the pointer; the changes
        // below still reach the file.
        objects.push_back(manager);
        if (auto* mono = dynamic_cast<MonoManager*>(manager))
        {
            // The engine's two assemblies take places 0 and 1, and the scripts' follow from 2 in
            // the caller's order.
            std::vector<std::string> assemblies{"NexilEngine.dll", "NexilEditor.dll"};
            assemblies.insert(assemblies.end(), scriptAssemblies.begin(), scriptAssemblies.end());
            mono->SetAssemblyNames(assemblies);
        }
        if (auto* build = dynamic_cast<BuildSettings*>(manager))
            build->levels = scenePaths;
        // The project's navigation layers as a new project has them.
        if (auto* layers = dynamic_cast<NavMeshLayers*>(manager))
            layers->Reset();
        // The player's window is titled with the product's name.
        if (auto* player = dynamic_cast<PlayerSettings*>(manager))
        {
            player->companyName = kCompanyName;
            player->productName = kProductName;
        }
    }
    // The game's scripts find the UI toolkit's shaders and their own by name.
    for (const UIKitShader& shader : UIKitShaders())
    {
        // The loop over the managers must have run by now, because the shader is entered in the
        // ScriptMapper found in `objects`.
        if (AddNamedShader(tool, objects, shader.name, shader.text) == nullptr)
            return false;
    }
    for (const GameShader& shader : GameShaders())
    {
        if (AddNamedShader(tool, objects, shader.name, shader.text) == nullptr)
            return false;
    }
    return true;
}

// Null, with a message, when the list has no shader-name map yet or the class is not registered;
// nothing is added in either case.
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
    // The map refers to the shader by name, and the list puts the shader into the same file, so
    // that the reference has a target.
    mapper->AddShader(shader, name);
    objects.push_back(shader);
    return shader;
}

// Init takes the class name before the namespace, the reverse of this function's order. The
// assembly name is stored as given.
MonoScript* AddScript(std::vector<Object*>& objects, const std::string& assembly, const std::string& nameSpace,
                      const std::string& className)
{
    auto* script = static_cast<MonoScript*>(ProduceByClassName("MonoScript"));
    script->Init(std::string(), className, nameSpace, assembly, false);
    script->SetName(className.c_str());
    objects.push_back(script);
    return script;
}

// Adds the game object alone to the list. Its Transform and whatever is attached later get there
// through AppendComponents.
GameObject* AddGameObject(std::vector<Object*>& objects, const char* name)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(ProduceByClassName("Transform"));
    // A component made from code starts from its reset values (unit scale).
    transform->Reset();
    // Attached first, so it is component 0, and the object is not activated without a transform.
    gameObject->AttachComponent(*transform);
    gameObject->Activate();
    objects.push_back(gameObject);
    return gameObject;
}

// The behaviour is not added to any list here: call AppendComponents afterwards. Its field values
// are not set either; they are passed to WritePlayerData as bytes, keyed by the behaviour.
MonoBehaviour& AttachScript(GameObject& gameObject, MonoScript& script)
{
    auto* behaviour = static_cast<MonoBehaviour*>(ProduceByClassName("MonoBehaviour"));
    behaviour->SetScript(PPtr<MonoScript>(&script));
    gameObject.AttachComponent(*behaviour);
    return *behaviour;
}

// Call it once for each game object, after the last attachment. A component attached later would
// be left out, and a second call would list the same components again under new IDs.
void AppendComponents(GameObject& gameObject, std::vector<Object*>& objects)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        objects.push_back(gameObject.GetComponentAtIndex(i));
}

// The kind decides which member SetFieldValue reads; the other members keep their defaults. The
// same holds for the functions below.
ScriptFieldValue ScriptFieldValue::Bool(const std::string& name, bool value)
{
    ScriptFieldValue field;
    field.name = name;
    field.kind = Kind::Bool;
    field.boolValue = value;
    return field;
}

// For a managed field of 32 bits.
ScriptFieldValue ScriptFieldValue::Int(const std::string& name, int32_t value)
{
    ScriptFieldValue field;
    field.name = name;
    field.kind = Kind::Int;
    field.intValue = value;
    return field;
}

// For a single-precision field; a managed double is twice as wide.
ScriptFieldValue ScriptFieldValue::Float(const std::string& name, float value)
{
    ScriptFieldValue field;
    field.name = name;
    field.kind = Kind::Float;
    field.floatValue = value;
    return field;
}

// SetFieldValue converts the style to a managed object of the field's own class.
ScriptFieldValue ScriptFieldValue::Style(const std::string& name, const GUIStyle& value)
{
    ScriptFieldValue field;
    field.name = name;
    field.kind = Kind::Style;
    field.styleValue = value;
    return field;
}

// For an array field. The pointers must not be null and must stay valid until FromClass has read
// their instance IDs.
ScriptFieldValue ScriptFieldValue::Objects(const std::string& name, const std::vector<const Object*>& value)
{
    ScriptFieldValue field;
    field.name = name;
    field.kind = Kind::Objects;
    field.objectsValue = value;
    return field;
}

namespace
{
// The assemblies the authoring script manager loads, in its order: the
// engine's and the game's.
const char* const kAuthoringAssemblies[] = {"NexilEngine.dll", "NexilEditor.dll", "Assembly-CSharp-firstpass.dll",
                                            "Assembly-CSharp.dll"};

// The script base classes' constructors are the engine's and do nothing
// here: the instance is only read for its field values.
void AuthoringMonoBehaviourConstructor(MonoObject*) {}
void AuthoringScriptableObjectConstructor(MonoObject*) {}

// Gives the managed code its native halves, so that constructing a script instance finds the calls
// it makes.
void RegisterAuthoringInternalCalls()
{
    mono_add_internal_call("NexilEngine.MonoBehaviour::.ctor",
                           reinterpret_cast<const void*>(&AuthoringMonoBehaviourConstructor));
    mono_add_internal_call("NexilEngine.ScriptableObject::Internal_CreateScriptableObject",
                           reinterpret_cast<const void*>(&AuthoringScriptableObjectConstructor));
    // Styles and offsets are records of their own, which fields hold.
    RegisterRectOffsetBindings();
    RegisterGUIStyleBindings();
    RegisterGUIStyleStateBindings();
}

// The build's assemblies through a script manager of their own, loaded once.
MonoManager* AuthoringScriptManager(const char* tool)
{
    // Set only at the very end, so after a failure the next call tries again.
    static MonoManager* s_Manager = nullptr;
    if (s_Manager != nullptr)
        return s_Manager;
    if (!IsManagedRuntimeStarted())
    {
        // Added before the runtime starts, which is the point from which managed code can ask for
        // these calls.
        AddInternalCallRegistrar(&RegisterAuthoringInternalCalls);
        // The object model reaches the scripts' twins and behaviours as in the player, for the process.
        static const ScriptingLink s_ScriptingLink(ScriptingBridgeHooks());
        if (!StartManagedRuntime({kSystemLibraryFolder}, kSystemConfigFolder))
        {
            std::fprintf(stderr, "%s: the managed runtime did not start\n", tool);
            return nullptr;
        }
    }
    // The script manager reads the assemblies from "Managed" in the current folder.
    const std::string previous = GetCurrentDirectory();
    // The current folder belongs to the whole process, so it is changed only around the load and
    // put back right after.
    SetCurrentDirectory(NEXIL_MANAGED_BUILD_FOLDER);
    auto* manager = static_cast<MonoManager*>(ProduceByClassName("MonoManager"));
    manager->SetAssemblyNames(std::vector<std::string>(std::begin(kAuthoringAssemblies), std::end(kAuthoringAssemblies)));
    // The manager sits in the global slot only while it loads. It is taken out again so that
    // objects made later do not find it there.
    SetManagerInSlot(ManagerContext::kMonoManager, manager);
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(ManagerContext::kMonoManager, nullptr);
    SetCurrentDirectory(previous);
    for (int i = 0; i < int(std::size(kAuthoringAssemblies)); ++i)
    {
        // The editor assembly may be absent; each of the others must have an image. The manager
        // numbers its images in the order of kAuthoringAssemblies.
        if (i != MonoManager::kEditorAssemblyIndex && manager->GetAssemblyImage(i) == nullptr)
        {
            std::fprintf(stderr, "%s: %s did not load from %s/Managed\n", tool, kAuthoringAssemblies[i],
                         NEXIL_MANAGED_BUILD_FOLDER);
            return nullptr;
        }
    }
    s_Manager = manager;
    return s_Manager;
}

// The image of one of the authoring assemblies; null for another name.
MonoImage* AuthoringAssemblyImage(const MonoManager& manager, const std::string& assembly)
{
    // The name must carry its extension: "Assembly-CSharp.dll" is found at index 3, while
    // "Assembly-CSharp" gives null.
    for (int i = 0; i < int(std::size(kAuthoringAssemblies)); ++i)
    {
        if (assembly == kAuthoringAssemblies[i])
            return manager.GetAssemblyImage(i);
    }
    return nullptr;
}

// Tells StoreIntoStyleField where to put the converted style. It lives on SetFieldValue's stack,
// so it serves only during that call.
struct StyleFieldOwner
{
    MonoObject* instance;
    MonoClassField* field;
};
// For a field of a reference type Mono takes the object itself, not a pointer to a variable
// holding it.
void StoreIntoStyleField(const void* owner, MonoObject* style)
{
    const StyleFieldOwner& slot = *static_cast<const StyleFieldOwner*>(owner);
    mono_field_set_value(slot.instance, slot.field, style);
}

// The field's array of stand-ins: objects of the element class, never
// constructed, that carry only the instance ID of the object each names,
// which is all the field transfer reads of a reference.
void SetObjectsField(MonoObject* instance, MonoClassField* field, const std::vector<const Object*>& objects)
{
    MonoClass* arrayClass = mono_class_from_mono_type(mono_field_get_type(field));
    MonoClass* elementClass = arrayClass != nullptr ? mono_class_get_element_class(arrayClass) : nullptr;
    if (elementClass == nullptr)
        return;
    // An empty list gives an array of length 0, not a null field.
    MonoArray* array = mono_array_new(mono_domain_get(), elementClass, objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        MonoObject* element = NewScriptingObject(elementClass);
        SetInstanceIDOnScriptingWrapper(element, objects[i]->GetInstanceID());
        // Stores through the runtime's reference setter, which tells the garbage collector about
        // the new reference; a plain write would not.
        mono_array_setref(array, i, element);
    }
    mono_field_set_value(instance, field, array);
}

// The value's kind must match the field's type, since Mono copies as many bytes as that type has:
// one for a bool, four for an int or a float.
void SetFieldValue(MonoObject* instance, MonoClassField* field, const ScriptFieldValue& value)
{
    if (value.kind == ScriptFieldValue::Kind::Objects)
    {
        SetObjectsField(instance, field, value.objectsValue);
        return;
    }
    if (value.kind == ScriptFieldValue::Kind::Style)
    {
        // The conversion creates the managed style and hands it to the callback, which needs both
        // the instance and the field.
        StyleFieldOwner owner{instance, field};
        ManagedValueSlot slot{nullptr, &StoreIntoStyleField, &owner};
        NativeToManagedValue(mono_class_from_mono_type(mono_field_get_type(field)), value.styleValue, slot);
        return;
    }
    // A managed bool is one byte.
    const uint8_t boolByte = value.boolValue ? 1 : 0;
    // Copies, because Mono takes a pointer to data that is not const, while `value` is.
    int32_t intValue = value.intValue;
    float floatValue = value.floatValue;
    void* data = value.kind == ScriptFieldValue::Kind::Bool  ? const_cast<uint8_t*>(&boolByte)
                 : value.kind == ScriptFieldValue::Kind::Int ? static_cast<void*>(&intValue)
                                                             : static_cast<void*>(&floatValue);
    mono_field_set_value(instance, field, data);
}
} // namespace

// Makes an instance of the class, lets its constructor set the defaults, puts the given values
// over them, and serializes the result. With `references`, objects named by fields are written as
// that writer's references, so they must be registered with it beforehand.
bool ScriptFieldBytes::FromClass(const char* tool, const std::string& assembly, const std::string& nameSpace,
                                 const std::string& className, const std::vector<ScriptFieldValue>& values,
                                 ScriptFieldBytes& bytes, const SerializedFileWriter* references)
{
    MonoManager* manager = AuthoringScriptManager(tool);
    if (manager == nullptr)
        return false;
    // An unknown assembly and an unknown class end in the same message.
    MonoImage* image = AuthoringAssemblyImage(*manager, assembly);
    MonoClass* klass = image != nullptr ? mono_class_from_name(image, nameSpace.c_str(), className.c_str()) : nullptr;
    if (klass == nullptr)
    {
        std::fprintf(stderr, "%s: %s has no class %s\n", tool, assembly.c_str(), className.c_str());
        return false;
    }
    // The field transfer reads the engine's types through the manager in its
    // slot; objects authored later are not bound to the build's classes.
    SetManagerInSlot(ManagerContext::kMonoManager, manager);
    MonoObject* instance = NewScriptingObject(klass);
    // Native locals do not reliably keep a managed object alive; the handle does, until it is
    // freed below.
    const uint32_t handle = NewScriptingGCHandle(instance);
    // Must come before the values are set, or the constructor's initial values would overwrite
    // them.
    CallDefaultConstructorLogged(instance);
    bool found = true;
    for (const ScriptFieldValue& value : values)
    {
        // A wrong name does not stop the loop, so one run reports all the wrong names; nothing is
        // serialized afterwards.
        MonoClassField* field = mono_class_get_field_from_name(klass, value.name.c_str());
        if (field == nullptr)
        {
            std::fprintf(stderr, "%s: %s has no field %s\n", tool, className.c_str(), value.name.c_str());
            found = false;
            continue;
        }
        SetFieldValue(instance, field, value);
    }
    if (found)
    {
        dynamic_array<UInt8> written(kMemTempAlloc);
        // Kept as a callable so that it can run either directly or inside WithReferences, which
        // surrounds the writing with the reference table.
        const auto write = [&] {
            MemoryCacheWriter sink(written);
            BinaryWriteTransfer transfer;
            transfer.SetupWrite(sink, kReadWriteFromSerializedFile);
            TransferScriptInstance(transfer, instance, klass, nullptr);
            // Reuses `found` for the outcome of the writing, so a failed write also makes the
            // function return false.
            found = transfer.CompleteWriting();
        };
        if (references != nullptr)
            references->WithReferences(write);
        else
            write();
        bytes.m_Bytes.assign(written.begin(), written.end());
    }
    // Reached on every path since the slot was set and the handle made. A return added in between
    // would have to free the handle and empty the slot itself.
    FreeScriptingGCHandle(handle);
    SetManagerInSlot(ManagerContext::kMonoManager, nullptr);
    // A class with no serialized fields gives no bytes and therefore counts as a failure.
    return found && !bytes.m_Bytes.empty();
}

// An object's local ID is its place in `objects` plus 1, so the first is 1, and reordering the
// list changes the IDs. Script fields are looked up by the object's pointer.
bool WritePlayerData(const char* tool, const std::vector<Object*>& objects, const char* path,
                     const std::map<const Object*, ScriptFieldBytes>& scriptFields,
                     const std::vector<ExternalObject>& externals)
{
    // Two passes: all references are registered before the first object is serialized, since an
    // early object may refer to a later one, as the shader map refers to shaders.
    SerializedFileWriter writer;
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
    // A file's ID is its place in the externals, from 1.
    std::map<std::string, SInt32> fileIDs;
    for (const ExternalObject& external : externals)
    {
        auto file = fileIDs.find(external.file);
        if (file == fileIDs.end())
        {
            writer.AddExternal(external.file);
            // The count is read after the file was added, so the first file gets 1; 0 means this
            // file itself, as in the references above.
            file = fileIDs.emplace(external.file, SInt32(writer.externals.size())).first;
        }
        // The path ID is narrowed to 32 bits, so it must fit.
        writer.AddReference(external.standIn->GetInstanceID(), file->second, SInt32(external.pathID));
    }
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // Must use the same i + 1 as the references above, or they would point at the wrong
        // objects.
        SerializedFileWriter::ObjectEntry& entry = writer.AddObject(SInt64(i + 1), *objects[i]);
        // Objects without an entry are written as they are; for the others the script's fields
        // follow the object's own bytes.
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
