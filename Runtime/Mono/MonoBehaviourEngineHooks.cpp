/*
 * Runs OnGUI and OnRenderImage on the managed instance and keeps two lazily made records per
 * behaviour, the GUI state and the audio filter, whose creation and destruction go through the
 * hook table. Both script calls take the instance first, run EnsureStarted, and test that instance
 * again before fetching the method, because Start can destroy the behaviour. The GUI pass nests
 * its steps: the module's begin hook, BeginGUI, OnGUI, the matching managed end, then the module's
 * end hook.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/loader.h>

// The GUI pass, the camera's image filter, the audio filter and the animation
// binding of script behaviours: the engine's calls into scripts besides the
// life cycle, the updates and the messages.

namespace
{
// The type code of a GUI event a control consumed.
constexpr int kUsedGUIEventType = 12;

void InvokeGUIUtility(ScriptingMethodHandle* method, std::initializer_list<int32_t> arguments, int32_t logContext)
{
    // A missing GUIUtility method is skipped and the rest of the pass still runs. No target object
    // is set on the invocation.
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    for (int32_t argument : arguments)
        invocation.AddInt(argument);
    invocation.logContext = logContext;
    MonoException* exception = nullptr;
    invocation.Invoke(&exception);
}

// True when GUIUtility took the exception as the end of the pass.
bool EndGUIFromException(ScriptingMethodHandle* beginGUI, MonoException* exception, int32_t logContext)
{
    if (beginGUI == nullptr)
        return false;
    // The method is looked up by name on the class that declares BeginGUI, so the cached BeginGUI
    // handle is all this needs.
    ScriptingInvocation invocation(mono_method_get_class(beginGUI->method), "EndGUIFromException");
    invocation.AddObject(reinterpret_cast<MonoObject*>(exception));
    invocation.logContext = logContext;
    return invocation.InvokeReturnBool();
}
} // namespace

void MonoBehaviour::RegisterPropertyBinding()
{
    RegisterAnimationBinding(kClassID, MonoBehaviourPropertyBinding::kCustomBindingType,
                             &GetMonoBehaviourPropertyBinding());
}

void MonoBehaviour::ReleaseEngineHookRecords()
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    if (m_GUIState != nullptr && hooks.destroyObjectGUIState != nullptr)
        hooks.destroyObjectGUIState(m_GUIState);
    // Clearing both pointers lets this run again without a second destroy, and a later request
    // would make a new record.
    m_GUIState = nullptr;
    if (m_AudioCustomFilter != nullptr && hooks.destroyAudioCustomFilter != nullptr)
        hooks.destroyAudioCustomFilter(m_AudioCustomFilter);
    m_AudioCustomFilter = nullptr;
}

void* MonoBehaviour::GetObjectGUIState()
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    if (m_GUIState == nullptr && hooks.createObjectGUIState != nullptr)
        m_GUIState = hooks.createObjectGUIState();
    return m_GUIState;
}

bool MonoBehaviour::DoGUI(int layoutKind, int skinMode)
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr || GetMethod(kOnGUI) == nullptr)
        return false;
    EnsureStarted();
    // Start may have destroyed the behaviour: only the managed instance is safe to ask.
    if (!IsScriptInstanceAlive(instance))
        return false;
    // Fetched again after Start, since the handle tested above was read before script code ran.
    ScriptingMethodHandle* onGUI = GetMethod(kOnGUI);
    if (onGUI == nullptr)
        return false;

    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    // The ID, the hooks and both GUIUtility handles are taken before OnGUI runs, so nothing after
    // that call reads a member of a behaviour the script may have destroyed.
    const int32_t instanceID = GetInstanceID();
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* beginGUI = manager != nullptr ? manager->GetCommonClasses().guiUtility_BeginGUI : nullptr;
    ScriptingMethodHandle* endGUI = manager != nullptr ? manager->GetCommonClasses().guiUtility_EndGUI : nullptr;

    if (hooks.beginGUIPass != nullptr)
        hooks.beginGUIPass(GetObjectGUIState());
    InvokeGUIUtility(beginGUI, {skinMode, instanceID, layoutKind}, instanceID);

    ScriptingInvocationNoArgs call(onGUI);
    call.object = instance;
    call.logContext = instanceID;
    // Logging waits because EndGUIFromException may take the exception as a regular end of the
    // pass; only one it leaves is logged below.
    call.logException = false;
    MonoException* exception = nullptr;
    call.Invoke(&exception);

    if (exception != nullptr)
    {
        const bool ended = EndGUIFromException(beginGUI, exception, instanceID);
        // The module's pass is closed whether or not the exception was taken, so its begin hook
        // stays paired. EndGUI is not called on this path.
        if (hooks.endGUIPass != nullptr)
            hooks.endGUIPass(true);
        if (!ended)
        {
            LogScriptingException(reinterpret_cast<MonoObject*>(exception), instanceID);
            return false;
        }
    }
    else
    {
        InvokeGUIUtility(endGUI, {layoutKind}, instanceID);
        if (hooks.endGUIPass != nullptr)
            hooks.endGUIPass(false);
    }
    // Reached after a normal end and after a taken exception alike, so an event used before OnGUI
    // was left by exception still counts. Without the hook the answer is false.
    return hooks.getCurrentGUIEventType != nullptr && hooks.getCurrentGUIEventType() == kUsedGUIEventType;
}

void MonoBehaviour::RenderImageCallback(Object* source, Object* destination)
{
    MonoObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // Runs Start even for a script that turns out to have no OnRenderImage, as the method is
    // looked up only afterwards.
    EnsureStarted();
    if (!IsScriptInstanceAlive(instance))
        return;
    ScriptingMethodHandle* method = GetMethod(kOnRenderImage);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logContext = GetInstanceID();
    invocation.AddObject(GetScriptingWrapper(source));
    invocation.AddObject(GetScriptingWrapper(destination));
    MonoException* exception = nullptr;
    invocation.Invoke(&exception);
}

void* MonoBehaviour::GetOrCreateAudioCustomFilter()
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    if (hooks.createAudioCustomFilter == nullptr || hooks.getAudioCustomFilterDSP == nullptr)
        return nullptr;
    // The script and activity conditions guard only the making of the filter; one that exists is
    // used even after the game object went inactive. A failed creation leaves the pointer null, so
    // the next call tries again.
    if (m_AudioCustomFilter == nullptr)
    {
        GameObject* gameObject = GetGameObject();
        if (GetMethod(kOnAudioFilterRead) == nullptr || gameObject == nullptr || !gameObject->IsActive())
            return nullptr;
        m_AudioCustomFilter = hooks.createAudioCustomFilter(*this);
        if (m_AudioCustomFilter == nullptr)
            return nullptr;
    }
    return hooks.getAudioCustomFilterDSP(m_AudioCustomFilter, true);
}

void* MonoBehaviour::GetAudioCustomFilterDSP()
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    if (m_AudioCustomFilter == nullptr || hooks.getAudioCustomFilterDSP == nullptr)
        return nullptr;
    // Passing false asks for the DSP without having one made, unlike the request above.
    return hooks.getAudioCustomFilterDSP(m_AudioCustomFilter, false);
}
