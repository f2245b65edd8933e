// The script's side of an AnimationState: one managed object per state, made
// on first use and pointing at the state until the state goes.
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingObjects.h"

MonoObject* AnimationState::GetScriptWrapper()
{
    if (m_ScriptWrapper != 0)
        return GetScriptingGCHandleTarget(m_ScriptWrapper);
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClasses().animationState : nullptr;
    MonoObject* wrapper = NewScriptingObjectOrNull(klass);
    if (wrapper == nullptr)
        return nullptr;
    SetScriptingNativePointer(wrapper, this);
    m_ScriptWrapper = NewScriptingGCHandle(wrapper);
    return wrapper;
}

AnimationState* AnimationState::FromScriptWrapper(MonoObject* wrapper)
{
    return static_cast<AnimationState*>(GetScriptingNativePointer(wrapper));
}

void AnimationState::ReleaseScriptWrapper()
{
    if (m_ScriptWrapper == 0)
        return;
    if (MonoObject* wrapper = GetScriptingGCHandleTarget(m_ScriptWrapper))
        SetScriptingNativePointer(wrapper, nullptr);
    FreeScriptingGCHandle(m_ScriptWrapper);
    m_ScriptWrapper = 0;
}
