#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <string>

class Coroutine;
class MonoBehaviour;
struct MessageData;

// What later subsystems add to script behaviours: coroutines, the render
// manager's and the GUI manager's lists, camera image filters, the audio
// filter and the collision records, in the table the player links script
// behaviours with at start-up. An entry left null makes its step do nothing.
// Main thread.
struct MonoBehaviourHooks
{
    void (*addToRenderObjectList)(BehaviourListNode& node) = nullptr;
    void (*addToGUIList)(BehaviourListNode& node) = nullptr;
    void (*setAudioFilterBypass)(MonoBehaviour& behaviour, bool bypass) = nullptr;

    // The GUI module: per-object GUI state records (owned by the behaviour),
    // the start of a behaviour's pass with its record (before
    // GUIUtility.BeginGUI), the pass's end (after GUIUtility.EndGUI, or after
    // GUIUtility.EndGUIFromException when OnGUI threw) and the current
    // event's type code.
    void* (*createObjectGUIState)() = nullptr;
    void (*destroyObjectGUIState)(void* state) = nullptr;
    void (*beginGUIPass)(void* objectState) = nullptr;
    void (*endGUIPass)(bool throughException) = nullptr;
    int (*getCurrentGUIEventType)() = nullptr;
    // The audio module: a custom filter made for the behaviour (kept by it
    // until destroyFilter), and the filter's DSP, made on first request.
    void* (*createAudioCustomFilter)(MonoBehaviour& behaviour) = nullptr;
    void (*destroyAudioCustomFilter)(void* filter) = nullptr;
    void* (*getAudioCustomFilterDSP)(void* filter, bool create) = nullptr;
    // The physics modules: the managed collision record made of a message's
    // value word. Null: such messages are not delivered.
    MonoObject* (*convertCollision)(uintptr_t value) = nullptr;
    MonoObject* (*convertCollision2D)(uintptr_t value) = nullptr;
};

// Script behaviours' link to them (ServiceLink.h).
using MonoBehaviourLink = ServiceLink<MonoBehaviourHooks>;

inline const MonoBehaviourHooks& GetMonoBehaviourHooks()
{
    return MonoBehaviourLink::Current();
}

// The native half of every script component and script object: binds a script
// asset to a managed instance of its class and turns the engine's life-cycle
// events, updates and messages into calls of the script's methods. A script
// call can destroy the behaviour: every step that follows one re-checks that
// the instance still carries its native pointer before touching the
// behaviour again. Main thread only, except the destructor and the binding of
// the managed twin, which take the object registry lock.
class MonoBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114, false)
    // After a load, script behaviours wake last, in their execution order.
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kScriptQueue;
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The awake-mode bit after an animation applied properties.
    static constexpr int kDidApplyAnimationPropertiesAwakeMode = 16;
    // The deactivate operation that keeps the coroutines running.
    static constexpr int kKeepCoroutinesDeactivate = 1;

    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    void ResetToCreationDefaults() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool HasScriptLayout() const override { return true; }
    uint32_t ListHandledMessages() override;
    void BeforeComponentDestroyed() override;
    void Deactivate(int operation) override;
    void Update() override { CallUpdateMethod(kUpdate); }
    void FixedUpdate() override { CallUpdateMethod(kFixedUpdate); }
    void LateUpdate() override { CallUpdateMethod(kLateUpdate); }
    void AddToManager() override;
    void RemoveFromManager() override;

    // Binding.
    void SetScript(PPtr<MonoScript> script, MonoObject* instance = nullptr);
    void SetScriptClass(ScriptingClassPtr klass, MonoObject* instance = nullptr);
    void SetScriptFromBehaviour(MonoBehaviour& other);
    // Gives a clone its source's script before anything is copied into it.
    static void PrepareClone(Object& clone, Object& source);
    ScriptingClassPtr GetClass() const;
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    int GetScriptType() const;
    // For behaviours and script objects created from code.
    void ResetAndAwake();
    // AttributeHelperEngine.GetRequiredComponents of the class; null when unavailable.
    static MonoArray* GetRequiredComponentTypes(ScriptingClassPtr klass);

    // Dispatch.
    void CallUpdateMethod(int index);
    void CallOnRenderObject() override;
    // Main, then Start, once, before the first update.
    void EnsureStarted() override;
    ScriptingMethodHandle* FindScriptMethod(const char* name) const;
    ScriptingMethodHandle* FindScriptMethod(const ScriptMethodName& name) const;
    // Calls with an optional single argument; answers the coroutine started
    // when the method returned an enumerator.
    Coroutine* CallMethodOrCoroutine(ScriptingMethodHandle* method, MonoObject* argument);
    Coroutine* InvokeOrStartCoroutine(ScriptingMethodHandle* method, MonoObject* result);
    // The call itself, with the argument converted to the parameter's type;
    // errors are logged and give null.
    MonoObject* InvokeChecked(ScriptingMethodHandle* method, MonoObject* argument, MonoException** exception);
    // A parameterless call with full checks; true when no exception was raised.
    bool CallMethodChecked(ScriptingMethodHandle* method);
    // True when the class or a base has a parameterless method of that name.
    bool CallMethodInactiveByName(const char* name);
    // Removes the pending invokes of the method name (every one of them for
    // CancelAllInvokes) that InvokeRepeating scheduled; other names stay.
    void CancelInvoke(const char* methodName);
    void CancelAllInvokes();
    // Before a script object without a game object is unloaded; true while alive.
    bool WillUnloadScriptObject();
    // Drops the managed instance, the method table and the record (the
    // assembly reload, and destruction).
    void ReleaseInstance();

    // The GUI pass: OnGUI between the GUI system's begin and end; true when the
    // current event's type is 12 (used) afterwards. Only exceptions that
    // GUIUtility.EndGUIFromException does not take are logged (then false).
    bool DoGUI(int layoutKind, int skinMode);
    // Made on first use.
    void* GetObjectGUIState();
    // The camera's image filter: OnImageRender with the two textures' wrappers.
    void RenderImageCallback(Object* source, Object* destination);
    // The audio filter's DSP: made only for a script with OnAudioFilterRead on
    // an active game object; none without the audio module.
    void* GetOrCreateAudioCustomFilter();
    void* GetAudioCustomFilterDSP();

    // The engine-message hooks.
    static void HandleNotifyMessage(Object* receiver, int messageIndex, MessageData& data);
    static bool CanHandleNotifyMessage(Object* receiver, int messageIndex, MessageData& data);

    MonoObject* GetInstance() const { return ToMonoObject(GetCachedScriptingObject()); }
    // Null when the table lacks the entry (or there is no table).
    ScriptingMethodHandle* GetMethod(int index) const { return m_Methods != nullptr ? m_Methods[index] : nullptr; }
    PPtr<MonoScript> GetScript() const { return m_Script; }
    ScriptMethodCache* GetScriptCache() const { return m_ScriptCache; }
    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }
    // Whether the update calls of the behaviour run (its game object is active).
    bool IsGameObjectActiveForScripts() const;
    bool IsDestroying() const { return m_IsDestroying; }
    UInt8 GetUseGUILayout() const { return m_UseGUILayout; }
    BehaviourListNode& GetGUINode() { return m_GUINode; }
    BehaviourListNode& GetRenderObjectNode() { return m_RenderObjectNode; }
    IntrusiveList<Coroutine>& GetActiveCoroutines() { return m_ActiveCoroutines; }

private:
    void ReleaseEngineHookRecords();
    static void RegisterPropertyBinding();
    void CallAwake();
    void WarnIfScriptMissing();
    void Rebind(ScriptingClassPtr klass, MonoObject* instance);
    void RebuildInstance(ScriptingClassPtr klass, MonoObject* instance);
    void StopAllCoroutines();
    Component* FindCamera() const;

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    ScriptMethodCache* m_ScriptCache = nullptr;
    // The method table of m_ScriptCache; null unless its script type is valid.
    ScriptingMethodHandle** m_Methods = nullptr;
    IntrusiveList<Coroutine> m_ActiveCoroutines;
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedUpdateNode{this};
    BehaviourListNode m_LateUpdateNode{this};
    BehaviourListNode m_GUINode{this};
    BehaviourListNode m_RenderObjectNode{this};
    bool m_DidAwake = false;
    bool m_DidStart = false;
    UInt8 m_UseGUILayout = 1;
    bool m_IsDestroying = false;
    // The GUI and audio modules' records, made on first use; released with the behaviour.
    void* m_GUIState = nullptr;
    void* m_AudioCustomFilter = nullptr;
};

// True while the managed instance still carries its native pointer; the test
// every step after a script call makes, on the instance taken before the call.
bool IsScriptInstanceAlive(MonoObject* instance);

// The script execution order of a behaviour's script; 0 without one.
int GetScriptExecutionOrder(Object* behaviour);
// A script behaviour's script asset; null for any other object and without one.
Object* GetScriptOfBehaviour(Object* behaviour);

// Enters MonoBehaviour's registration, initialize and clean-up.
void RegisterMonoBehaviourClassCallbacks();
