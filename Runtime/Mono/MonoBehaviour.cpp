/*
 * Ties a native behaviour to an instance of its managed script class and sends that script its
 * life cycle messages. SetScript and SetScriptClass lead to Rebind, which leaves the managers,
 * rebuilds the instance and method table, and joins again. AwakeAfterLoad, AddToManager and
 * RemoveFromManager send awake, enable and disable; the update passes enter through
 * CallUpdateMethod, which runs a pending start first. Script code may destroy the behaviour it
 * runs on, so these paths keep the instance in a local and test it with IsScriptInstanceAlive
 * before touching members again.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptUpdatePass.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ImageFilterScripting.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptBehaviourAdditionHooks.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The first update pass of any kind runs a pending start: fixed step, per
// frame and start of frame.
constexpr int kEnsureStartedDelayedCallMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
constexpr float kEnsureStartedDelay = -10.0f;
constexpr const char* kScriptMissingMessage = "The referenced script on this Behaviour is missing!";
constexpr const char* kUnknownClassName = "Unknown";

// The game object of a behaviour whose script changed, when it is loaded:
// finding it loads nothing, as a script may change while objects are read.
GameObject* LoadedGameObjectOf(const MonoBehaviour& behaviour)
{
    if (behaviour.IsGameObjectLinkResolved())
        return behaviour.GetGameObject();
    // With an unresolved link, the ID is looked up among loaded objects alone; the class test
    // guards the cast, and a missing object gives null.
    Object* object = Object::FindLoadedObject(behaviour.GetGameObjectInstanceID());
    return object != nullptr && Object::IsDerivedFromClassID(object->GetCachedClassID(), GameObject::kClassID)
               ? static_cast<GameObject*>(object)
               : nullptr;
}

void RetallyHandledMessages(MonoBehaviour& behaviour)
{
    // Nothing happens while the game object is not loaded; AwakeAfterLoad reports the supported
    // messages to it later.
    if (GameObject* gameObject = LoadedGameObjectOf(behaviour))
        gameObject->RetallyHandledMessages(behaviour);
}

void ReleaseBehaviourInstance(Object* object)
{
    // The cast is unchecked, so the object must be a MonoBehaviour. The retally comes second so
    // that it sees the method table already cleared.
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    behaviour->ReleaseInstance();
    RetallyHandledMessages(*behaviour);
}

void EnsureStartedCallback(Object* object, void*)
{
    // This function's address is also part of the key by which RemoveFromManager cancels the
    // queued start.
    static_cast<MonoBehaviour*>(object)->EnsureStarted();
}

DelayedCallManager* FindDelayedCallManager()
{
    return static_cast<DelayedCallManager*>(GetManagerFromSlotIfExists(ManagerContext::kDelayedCallManager));
}

} // namespace

bool IsScriptInstanceAlive(MonoObject* instance)
{
    // ReleaseInstance clears the wrapper's native pointer, so an instance whose behaviour was
    // destroyed or rebound during a script call reads as dead. The test looks at the managed
    // object and not at the behaviour, whose memory may be gone by then.
    return instance != nullptr && GetCachedPtrFromScriptingWrapper(instance) != nullptr;
}

int GetScriptExecutionOrder(Object* behaviour)
{
    // Null, an object of another class and a behaviour without a script asset all get order 0.
    if (behaviour == nullptr || !Object::IsDerivedFromClassID(behaviour->GetCachedClassID(), MonoBehaviour::kClassID))
        return 0;
    MonoScript* script = static_cast<MonoBehaviour*>(behaviour)->GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

Object* GetScriptOfBehaviour(Object* behaviour)
{
    if (behaviour == nullptr || !Object::IsDerivedFromClassID(behaviour->GetCachedClassID(), MonoBehaviour::kClassID))
        return nullptr;
    // Null as well for a behaviour bound by class alone, which has an instance but no script
    // asset.
    return static_cast<MonoBehaviour*>(behaviour)->GetScript();
}

MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

MonoBehaviour::~MonoBehaviour()
{
    {
        ObjectRegistryLock lock;
        ReleaseInstance();
        StopAllCoroutines();
    }
    // The list nodes are members of this object, so a list still linking one would point into
    // freed memory. They are unlinked whether or not AddToManager linked them.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    m_ActiveCoroutines.clear();
    ReleaseEngineHookRecords();
}

void MonoBehaviour::InitializeClass()
{
    // The clone function, instance releaser and update passes installed here are taken back by
    // CleanupClass; keep the two in step.
    MessageHandler::RegisterAllMessagesCallback(kClassID, &HandleNotifyMessage, &CanHandleNotifyMessage);
    RegisterFieldNameConversion("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldNameConversion("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    SetPrepareCloneFunction(&PrepareClone);
    SetBehaviourInstanceReleaser(&ReleaseBehaviourInstance);
    RegisterPropertyBinding();
    InstallScriptUpdatePasses();
}

void MonoBehaviour::CleanupClass()
{
    SetPrepareCloneFunction(nullptr);
    SetBehaviourInstanceReleaser(nullptr);
    UninstallScriptUpdatePasses();
}

// Binding ---------------------------------------------------------------

void MonoBehaviour::WarnIfScriptMissing()
{
    // A behaviour bound by class has no script asset but does have a class, and gets no warning.
    if (m_ScriptCache != nullptr && m_ScriptCache->klass != nullptr)
        return;
    if (IsGameRunning())
        LogString(kScriptMissingMessage, 0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
}

void MonoBehaviour::SetScript(PPtr<MonoScript> script, MonoObject* instance)
{
    // Setting the same script again keeps the instance and its field values, and the instance
    // passed in is not used. An empty script set on a behaviour that has none also ends here,
    // which is how the missing-script warning is reached.
    if (script == m_Script)
    {
        WarnIfScriptMissing();
        return;
    }
    m_Script = script;
    MonoScript* resolved = m_Script;
    // A script that does not resolve still goes through Rebind, with a null class, so the old
    // script's instance is dropped.
    Rebind(resolved != nullptr ? resolved->GetClass() : nullptr, instance);
}

void MonoBehaviour::SetScriptClass(ScriptingClassPtr klass, MonoObject* instance)
{
    if (klass == nullptr)
    {
        WarnIfScriptMissing();
        return;
    }
    MonoManager* manager = GetMonoManagerPtr();
    // Binding through the script asset is preferred, since it also sets m_Script. The class is
    // bound directly when no asset stands for it or when the asset is unusable, the latter after
    // an error message.
    MonoScript* script = manager != nullptr ? MonoScriptSet::FindByClass(manager->GetScripts(), klass) : nullptr;
    if (script != nullptr)
    {
        const char* className = GetScriptingClassName(klass);
        if (script->GetScriptCache() == nullptr || !IsValidScriptType(script->GetScriptType()))
        {
            ErrorStringObject(FormatString("Instance of %s couldn't be created. The the script class needs to derive "
                                           "from ScriptableObject.",
                                           className)
                                  .c_str(),
                              GetInstanceID());
        }
        else if (script->GetClass() != nullptr)
        {
            SetScript(PPtr<MonoScript>(script), instance);
            return;
        }
        else
        {
            ErrorStringObject(
                FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!",
                             className)
                    .c_str(),
                GetInstanceID());
        }
    }
    // m_Script is left as it was on this path, and RebuildInstance takes the class of m_Script
    // over this one when it is set.
    Rebind(klass, instance);
}

void MonoBehaviour::SetScriptFromBehaviour(MonoBehaviour& other)
{
    // The null instance makes this behaviour get one of its own; passing the other's would tie one
    // managed object to two behaviours.
    MonoScript* script = other.m_Script;
    if (script != nullptr)
        SetScript(other.m_Script, nullptr);
    else
        SetScriptClass(other.GetClass(), nullptr);
}

void MonoBehaviour::PrepareClone(Object& clone, Object& source)
{
    if (!Object::IsDerivedFromClassID(clone.GetCachedClassID(), kClassID) ||
        !Object::IsDerivedFromClassID(source.GetCachedClassID(), kClassID))
        return;
    // Script fields are transferred into GetInstance(), so the clone needs an instance of the
    // source's class before they can be copied.
    static_cast<MonoBehaviour&>(clone).SetScriptFromBehaviour(static_cast<MonoBehaviour&>(source));
}

void MonoBehaviour::Rebind(ScriptingClassPtr klass, MonoObject* instance)
{
    // Leaving happens under the old method table, so the old instance still gets its disable
    // messages; joining happens under the new one. A change from a class with Update to one with
    // just OnGUI thus moves the behaviour from the update list to the GUI list.
    if (IsAddedToManager())
        RemoveFromManager();
    RebuildInstance(klass, instance);
    // The messages it handles are its class's.
    RetallyHandledMessages(*this);
    // Asked again and not remembered from above, because disable methods and the new constructor
    // are script code that may have changed it.
    if (IsAddedToManager())
        AddToManager();
}

void MonoBehaviour::ReleaseInstance()
{
    MonoObject* instance = GetInstance();
    if (instance != nullptr)
    {
        // Both directions of the link are cut. From here IsScriptInstanceAlive is false for the
        // old wrapper, which is what callers further up the stack test after a script call.
        SetCachedPtrOnScriptingWrapper(instance, nullptr);
        SetInstanceIDOnScriptingWrapper(instance, 0);
        SetCachedScriptingObject(nullptr);
    }
    // m_Methods points into the cache's own storage, so it has to be cleared before the cache is
    // released.
    m_Methods = nullptr;
    // A pass snapshot still holds the old instance.
    BehaviourListNode::InvalidatePassSnapshots();
    // The cache is detached from the behaviour first and released last, so no member refers to it
    // once the release may have freed it.
    ScriptMethodCache* cache = m_ScriptCache;
    m_ScriptCache = nullptr;
    NoteStructureChange();
    ReleaseScriptCache(cache);
}

void MonoBehaviour::RebuildInstance(ScriptingClassPtr klass, MonoObject* instance)
{
    // On each early return below without a given instance, the behaviour is left with no instance,
    // or with m_Methods null when the type is invalid, so callers have to test GetInstance.
    ReleaseInstance();

    MonoScript* script = m_Script;
    // The asset's class replaces the argument even when it is null, as with a script that has no
    // class to offer.
    if (script != nullptr)
        klass = script->GetClass();
    m_ScriptCache = CreateOrFindScriptCache(klass, this);
    NoteStructureChange();
    // Paired with the release in ReleaseInstance; m_Methods stays valid for as long as this hold
    // lasts.
    RetainScriptCache(m_ScriptCache);

    const int scriptType = GetScriptType();
    // The cache is kept for an invalid type, so GetScriptType can still tell the reason, while
    // m_Methods stays null and no instance is made.
    if (!IsValidScriptType(scriptType))
    {
        if (IsGameRunning())
        {
            const std::string name = GetScriptFullClassName();
            LogString(ScriptTypeMessage(scriptType, name.empty() ? kUnknownClassName : name).c_str(), 0, __FILE__,
                      __LINE__, kLogModeWarning, GetInstanceID());
        }
        return;
    }
    m_Methods = m_ScriptCache->methods.data();

    if (instance != nullptr)
    {
        // The caller's object already exists on the managed side, so it is connected without
        // running a constructor here.
        ConnectScriptingWrapperToObject(instance, this);
        return;
    }
    MonoObject* created = NewScriptingObject(m_ScriptCache->klass);
    if (created == nullptr)
    {
        if (IsGameRunning())
            LogString(
                FormatString("The script behaviour '%s' could not be instantiated!", GetScriptFullClassName().c_str())
                    .c_str(),
                0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    // Connected before the constructor runs, so constructor code and field initializers that use
    // the wrapper find this behaviour behind it.
    created = ConnectScriptingWrapperToObject(created, this);
    MonoException* exception = nullptr;
    CallDefaultConstructor(created, &exception);
    // An exception in the constructor is logged and the instance stays bound.
    if (exception != nullptr)
        LogScriptingException(reinterpret_cast<MonoObject*>(exception), GetInstanceIDFromScriptingWrapper(created));
}

ScriptingClassPtr MonoBehaviour::GetClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = m_Script;
    // The asset's name comes first, so a script whose class could not be loaded can still be named
    // in messages.
    if (script != nullptr)
        return script->GetScriptClassName();
    ScriptingClassPtr klass = GetClass();
    return klass != nullptr ? GetScriptingClassName(klass) : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = m_Script;
    if (script != nullptr)
        return script->GetScriptFullClassName();
    ScriptingClassPtr klass = GetClass();
    if (klass == nullptr)
        return std::string();
    const std::string nameSpace = GetScriptingClassNamespace(klass);
    const std::string name = GetScriptingClassName(klass);
    // Namespace "Game" and class "Door" give "Game.Door"; without a namespace the result is
    // "Door". With nothing bound the name is empty, which RebuildInstance replaces in its warning.
    return nameSpace.empty() ? name : nameSpace + "." + name;
}

int MonoBehaviour::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
}

void MonoBehaviour::ResetAndAwake()
{
    // Native defaults are set first, so the script's own Reset can override them, and awake sees
    // the final values.
    Reset();
    ResetToCreationDefaults();
    AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

MonoArray* MonoBehaviour::GetRequiredComponentTypes(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    // Null means that there was no manager or class to ask, not that the class requires no
    // components.
    if (manager == nullptr || klass == nullptr)
        return nullptr;
    ScriptingInvocation invocation(manager->GetCommonClasses().attributeHelper_GetRequiredComponents);
    invocation.AddObject(GetScriptingTypeObject(klass));
    return reinterpret_cast<MonoArray*>(invocation.CheckAndInvoke());
}

// Names -----------------------------------------------------------------

const char* MonoBehaviour::GetName() const
{
    GameObject* gameObject = GetGameObject();
    // An object without a game object, such as a ScriptableObject, carries its own name in m_Name;
    // a component shares the name of its game object.
    return gameObject != nullptr ? gameObject->GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    GameObject* gameObject = GetGameObject();
    // Naming a component therefore renames its game object. A null name is stored as an empty one
    // in m_Name.
    if (gameObject != nullptr)
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

void MonoBehaviour::ResetToCreationDefaults()
{
    // The script's Reset is meant for setting up values outside a running game, so in a running
    // one nothing is called.
    if (IsGameRunning() || GetInstance() == nullptr)
        return;
    CallMethodChecked(FindScriptMethod("Reset"));
}

// Life cycle --------------------------------------------------------------

bool MonoBehaviour::IsGameObjectActiveForScripts() const
{
    GameObject* gameObject = GetGameObject();
    // False without a game object, so scriptable objects count as inactive here; AwakeAfterLoad
    // lets them in by script type instead.
    return gameObject != nullptr && gameObject->IsActive();
}

void MonoBehaviour::AwakeAfterLoad(int awakeMode)
{
    // The game object learns the supported messages before script code below can send any.
    if (GameObject* gameObject = GetGameObject())
        gameObject->UpdateSupportedMessagesOf(*this);

    MonoObject* instance = GetInstance();
    if (instance != nullptr)
    {
        const bool active = IsGameObjectActiveForScripts();
        ScriptingMethodHandle* didApply = GetMethod(kOnDidApplyAnimationProperties);
        if ((awakeMode & kDidApplyAnimationPropertiesAwakeMode) != 0 && active && didApply != nullptr)
        {
            CallMethodChecked(didApply);
            if (!IsScriptInstanceAlive(instance))
                return;
        }
        // An enabled behaviour on an active game object is left to AddToManager, which sends awake
        // and enable together. This branch takes the rest that may awake: with enabled false and
        // active true the first test is !(false), so Awake runs here without OnEnable.
        if (!(GetEnabled() && active) && !m_DidAwake &&
            (active || GetScriptType() == kScriptTypeScriptableObjectDerived))
        {
            CallAwake();
            if (!IsScriptInstanceAlive(instance))
                return;
            // AddToManager sends OnEnable only with an active game object, which a scriptable
            // object lacks, so its OnEnable is sent here.
            if (GetScriptType() == kScriptTypeScriptableObjectDerived && GetMethod(kOnEnable) != nullptr)
            {
                CallMethodChecked(GetMethod(kOnEnable));
                if (!IsScriptInstanceAlive(instance))
                    return;
            }
        }
    }
    // Not reached once the script has destroyed its instance, since the base class would then work
    // on an object that may be gone.
    Behaviour::AwakeAfterLoad(awakeMode);
}

void MonoBehaviour::CallAwake()
{
    // Set before the call, so a nested activation from inside Awake does not run it a second time.
    // It is set even when the script has no Awake, because OnDisable and OnDestroy depend on it.
    m_DidAwake = true;
    ScriptingMethodHandle* awake = GetMethod(kAwake);
    if (awake == nullptr)
        return;
    MonoObject* instance = GetInstance();
    // A failed Awake disables the behaviour, and AddToManager then stops before OnEnable. An
    // instance that died in the call is left alone.
    if (!CallMethodChecked(awake) && IsScriptInstanceAlive(instance))
        SetEnabled(false);
}

void MonoBehaviour::AddToManager()
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;

    // Start is queued, not called, so it comes after Awake and OnEnable, and also reaches scripts
    // that have no update method.
    if (GetMethod(kCoroutineStart) != nullptr || GetMethod(kCoroutineMain) != nullptr)
    {
        if (DelayedCallManager* delayed = FindDelayedCallManager())
            delayed->CallDelayed(&EnsureStartedCallback, PPtr<Object>(this), kEnsureStartedDelay, nullptr, 0.0f,
                                 nullptr, kEnsureStartedDelayedCallMode);
    }

    const int executionOrder = GetScriptExecutionOrder(this);
    if (BehaviourManagersExist())
    {
        // A list is joined only for a method the script has, so the passes do not visit behaviours
        // with nothing to run.
        if (GetMethod(kUpdate) != nullptr)
            GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
        if (GetMethod(kFixedUpdate) != nullptr)
            GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
        if (GetMethod(kLateUpdate) != nullptr)
            GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    }
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    if (GetMethod(kOnRenderObject) != nullptr && hooks.addToRenderObjectList != nullptr)
        hooks.addToRenderObjectList(m_RenderObjectNode);
    if (GetMethod(kOnGUI) != nullptr && hooks.addToGUIList != nullptr)
        hooks.addToGUIList(m_GUINode);

    // The nodes are linked by now, so a removal brought about from Awake or OnEnable finds them to
    // unlink.
    if (!m_DidAwake)
    {
        CallAwake();
        // Awake may have destroyed or disabled the behaviour; in either case OnEnable must not
        // follow.
        if (!IsScriptInstanceAlive(instance) || !GetEnabled())
            return;
    }
    if (ScriptingMethodHandle* onEnable = GetMethod(kOnEnable))
    {
        if (IsGameObjectActiveForScripts())
            CallMethodChecked(onEnable);
        // The same test after OnEnable keeps a camera from getting the filter of a script that has
        // just switched itself off.
        if (!IsScriptInstanceAlive(instance) || !GetEnabled())
            return;
    }
    if (GetMethod(kOnRenderImage) != nullptr)
        if (Component* camera = FindCamera())
            AddScriptImageFilter(*this, *camera);
    // Counterpart of the call with true at the end of RemoveFromManager. The hook may be absent.
    if (GetMonoBehaviourHooks().setAudioFilterBypass != nullptr)
        GetMonoBehaviourHooks().setAudioFilterBypass(*this, false);
}

void MonoBehaviour::RemoveFromManager()
{
    // Unlinking comes before the disable messages, so no pass picks the behaviour up while they
    // run, and before the instance test, so it happens without an instance too.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();

    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    if (GetMethod(kOnRenderImage) != nullptr)
        if (Component* camera = FindCamera())
            RemoveScriptImageFilter(*this, *camera);
    // A script that never awoke was never enabled, so it gets no disable message.
    if (m_DidAwake && GetMethod(kOnDisable) != nullptr)
        CallMethodChecked(GetMethod(kOnDisable));
    // OnDisable may destroy the behaviour; the method table must not be read after that.
    if (!IsScriptInstanceAlive(instance))
        return;
    if (m_DidAwake && GetMethod(kOnDisableInternal) != nullptr)
        CallMethodChecked(GetMethod(kOnDisableInternal));
    if (!IsScriptInstanceAlive(instance))
        return;
    // Cancels a start that is still pending. m_DidStart is not touched: a behaviour that has
    // started does not start again when re-enabled, while one cancelled here is queued anew by
    // AddToManager.
    if (GetMethod(kCoroutineStart) != nullptr || GetMethod(kCoroutineMain) != nullptr)
        if (DelayedCallManager* delayed = FindDelayedCallManager())
            delayed->CancelCallDelayed(PPtr<Object>(this), &EnsureStartedCallback, nullptr, nullptr);
    if (GetMonoBehaviourHooks().setAudioFilterBypass != nullptr)
        GetMonoBehaviourHooks().setAudioFilterBypass(*this, true);
}

void MonoBehaviour::Deactivate(int operation)
{
    // Coroutines end before the base class deactivates, except for the one operation that asks to
    // keep them.
    if (operation != kKeepCoroutinesDeactivate)
        StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

// The leading :: in the body selects the free function; without it, name lookup would stop at this
// member, which takes no argument.
void MonoBehaviour::StopAllCoroutines()
{
    ::StopAllCoroutines(*this);
}

void MonoBehaviour::BeforeComponentDestroyed()
{
    // Reached when OnDisable or OnDestroy below destroys the same object again; the nested call
    // reports it and sends no second round of messages.
    if (m_IsDestroying)
    {
        ErrorStringObject(
            "DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
            GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    MonoObject* instance = GetInstance();
    // Without a preceding Awake the script gets no OnDestroy either.
    if (instance == nullptr || !m_DidAwake)
        return;
    // Scriptable objects do not get their disable messages through a game object's deactivation,
    // so they are sent here, before OnDestroy. For other behaviours RemoveFromManager sends them.
    if (GetScriptType() == kScriptTypeScriptableObjectDerived)
    {
        if (GetMethod(kOnDisable) != nullptr)
            CallMethodChecked(GetMethod(kOnDisable));
        if (IsScriptInstanceAlive(instance) && GetMethod(kOnDisableInternal) != nullptr)
            CallMethodChecked(GetMethod(kOnDisableInternal));
    }
    if (IsScriptInstanceAlive(instance) && GetMethod(kOnDestroy) != nullptr)
        CallMethodChecked(GetMethod(kOnDestroy));
}

bool MonoBehaviour::WillUnloadScriptObject()
{
    MonoScript* script = m_Script;
    MonoObject* instance = GetInstance();
    // With no script or no instance there is nothing to notify, and the answer is true.
    if (script == nullptr || instance == nullptr)
        return true;
    if (GetScriptType() == kScriptTypeScriptableObjectDerived)
    {
        if (GetMethod(kOnDisable) != nullptr)
            CallMethodChecked(GetMethod(kOnDisable));
        if (IsScriptInstanceAlive(instance) && GetMethod(kOnDisableInternal) != nullptr)
            CallMethodChecked(GetMethod(kOnDisableInternal));
    }
    // False tells the caller that the disable code destroyed the instance. OnDestroy is not sent
    // on this path.
    return IsScriptInstanceAlive(instance);
}

Component* MonoBehaviour::FindCamera() const
{
    GameObject* gameObject = GetGameObject();
    // Accepts a component of a class derived from the camera class; null without a game object.
    return gameObject != nullptr ? gameObject->QueryComponentDerived(kCameraClassID) : nullptr;
}

// Dispatch ----------------------------------------------------------------

void MonoBehaviour::EnsureStarted()
{
    // Both the queued call and the first update come here, and whichever is earlier does the work.
    if (m_DidStart)
        return;
    // Set before the script runs, so a start that leads back here does not begin again.
    m_DidStart = true;
    MonoObject* instance = GetInstance();
    if (ScriptingMethodHandle* main = GetMethod(kCoroutineMain))
    {
        // Main goes before Start, and Start is skipped if Main destroyed the instance.
        CallMethodOrCoroutine(main, nullptr);
        if (!IsScriptInstanceAlive(instance))
            return;
    }
    if (ScriptingMethodHandle* start = GetMethod(kCoroutineStart))
        CallMethodOrCoroutine(start, nullptr);
}

void MonoBehaviour::CallUpdateMethod(int index)
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // An update pass can reach the behaviour before its queued start does; starting here keeps
    // Start ahead of the first update.
    if (!m_DidStart)
    {
        EnsureStarted();
        if (!IsScriptInstanceAlive(instance))
            return;
    }
    ScriptingMethodHandle* method = GetMethod(index);
    // Tested after the start, which may have deactivated the game object.
    if (method == nullptr || !IsGameObjectActiveForScripts())
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = instance;
    invocation.logContext = GetInstanceID();
    MonoException* exception = nullptr;
    // The exception is received in a local, so it does not spread to the pass that called, and the
    // other behaviours still get their turn.
    invocation.Invoke(&exception);
}

void MonoBehaviour::CallOnRenderObject()
{
    // Going through CallUpdateMethod gives rendering the same start, liveness and activity checks
    // as the update passes.
    CallUpdateMethod(kOnRenderObject);
}

ScriptingMethodHandle* MonoBehaviour::FindScriptMethod(const char* name) const
{
    return name != nullptr ? FindScriptMethod(ScriptMethodName(name)) : nullptr;
}

ScriptingMethodHandle* MonoBehaviour::FindScriptMethod(const ScriptMethodName& name) const
{
    // Both are tested because a cache can be bound without an instance, for example when the
    // script type is invalid. Null also stands for a name the class does not have.
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return nullptr;
    const auto found = m_ScriptCache->methodsByName.find(name);
    return found != m_ScriptCache->methodsByName.end() ? found->second : nullptr;
}

// Transfer ----------------------------------------------------------------

template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
    {
        // Read into a local, because SetScript compares with m_Script: reading straight into the
        // member would make the two equal, and the rebind would be skipped.
        PPtr<MonoScript> script;
        transfer.Transfer(script, "m_Script");
        transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
        // Has to come before the script fields are read, as it creates the instance they are read
        // into.
        SetScript(script, nullptr);
        TransferScriptInstance(transfer, GetInstance(), GetClass(), GetScriptCache());
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        PPtr<MonoScript> script = m_Script;
        transfer.Transfer(script, "m_Script");
        // A remap that just visits references must not rebind. One that writes back goes through
        // SetScript, so a changed script gets its new instance before the fields are remapped.
        if (transfer.WritesBack())
            SetScript(script, nullptr);
        TransferScriptInstance(transfer, GetInstance(), GetClass(), GetScriptCache());
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // Nothing is read in this branch or the next, so the member is passed directly and the
        // instance stays as it is.
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
        TransferScriptInstance(transfer, GetInstance(), GetClass(), GetScriptCache());
    }
    else
    {
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
        TransferScriptInstance(transfer, GetInstance(), GetClass(), GetScriptCache());
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)

void RegisterMonoBehaviourClassCallbacks()
{
    // The base class's callbacks are registered first; InitializeClass and CleanupClass are handed
    // over below, not called here.
    RegisterBehaviourClassCallbacks();
    Object::RegisterClassCallbacks(MonoBehaviour::kClassID, &MonoBehaviour::RegisterClass,
                                   &MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass);
}
