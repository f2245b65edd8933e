// Natives of NexilEngine.Animation: every call reaches the component's
// operation of the same name; a destroyed component raises a null reference.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/math/AABB.h"

namespace
{
// The natives below resolve their component here. Callers must still test the result: after a
// failed lookup they return a neutral value (null, 0 or false) or do nothing, and do not touch the
// component.
Animation* AnimationOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Animation>(self);
}

// Lets a lookup that found no state read as null in script, so callers can pass a state on without
// testing it first.
MonoObject* StateWrapper(AnimationState* state)
{
    return state != nullptr ? state->GetScriptWrapper() : nullptr;
}

MonoObject* Animation_get_clip(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    // The cast turns what GetClip answers into a plain clip pointer, the form that is wrapped for
    // script.
    return animation != nullptr ? GetScriptingWrapper(static_cast<AnimationClip*>(animation->GetClip())) : nullptr;
}

void Animation_set_clip(MonoObject* self, MonoObject* clip)
{
    // Only the component goes through the raising conversion. The clip takes the plain one, so a
    // null clip is handed to SetClip and not refused here.
    if (Animation* animation = AnimationOrRaise(self))
        animation->SetClip(PPtr<AnimationClip>(Bindings::ScriptingObjectToObject<AnimationClip>(clip)));
}

MonoBoolean Animation_get_playAutomatically(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->GetPlayAutomatically();
}

void Animation_set_playAutomatically(MonoObject* self, MonoBoolean value)
{
    // MonoBoolean is an integer type, so the comparison turns whatever nonzero value script passes
    // into a proper bool.
    if (Animation* animation = AnimationOrRaise(self))
        animation->SetPlayAutomatically(value != 0);
}

int Animation_get_wrapMode(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr ? animation->GetWrapMode() : 0;
}

void Animation_set_wrapMode(MonoObject* self, int value)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->SetWrapMode(value);
}

MonoBoolean Animation_get_isPlaying(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->IsPlaying();
}

MonoBoolean Animation_get_animatePhysics(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->GetAnimatePhysics();
}

void Animation_set_animatePhysics(MonoObject* self, MonoBoolean value)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->SetAnimatePhysics(value != 0);
}

// A yes-or-no view of the culling type: true for kBasedOnRenderers, false for every other value,
// including one stored through set_cullingType.
MonoBoolean Animation_get_animateOnlyIfVisible(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->GetCullingType() == Animation::kBasedOnRenderers;
}

// Overwrites the same setting that set_cullingType writes. Reading this property and writing it
// back can therefore change the component: a type other than the two named here reads as false,
// and storing false makes it kAlwaysAnimate.
void Animation_set_animateOnlyIfVisible(MonoObject* self, MonoBoolean value)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->SetCullingType(value != 0 ? Animation::kBasedOnRenderers : Animation::kAlwaysAnimate);
}

int Animation_get_cullingType(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr ? animation->GetCullingType() : 0;
}

// The number is passed on without a range check here. It also decides what animateOnlyIfVisible
// reads afterwards.
void Animation_set_cullingType(MonoObject* self, int value)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->SetCullingType(value);
}

// Asks about one name through IsPlayingByName, while the isPlaying property calls the component's
// IsPlaying without a name.
MonoBoolean Animation_IsPlaying(MonoObject* self, MonoString* name)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->IsPlayingByName(ScriptingStringToStdString(name));
}

// False has two sources: Play itself answering false, or a failed component lookup, which raises
// as well. The && stops at a null component, so the name is not even converted then.
MonoBoolean Animation_Play(MonoObject* self, MonoString* name, int mode)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->Play(ScriptingStringToStdString(name), mode);
}

// Passes no name, so the choice of clip is left to the component.
MonoBoolean Animation_PlayDefaultAnimation(MonoObject* self, int mode)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr && animation->PlayDefaultAnimation(mode);
}

// Unlike Play, this gives script no result, so a name the component cannot use is not reported by
// this layer.
void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->CrossFade(ScriptingStringToStdString(name), fadeLength, mode);
}

void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->Blend(ScriptingStringToStdString(name), targetWeight, fadeLength);
}

MonoObject* Animation_CrossFadeQueued(MonoObject* self, MonoString* name, float fadeLength, int queue, int mode)
{
    Animation* animation = AnimationOrRaise(self);
    // PlayQueued takes queue before mode. Both are ints, so swapping them would still compile and
    // quietly change the behaviour. The state it answers is wrapped so that script can go on to
    // adjust the queued playback.
    return animation != nullptr
               ? StateWrapper(animation->PlayQueued(ScriptingStringToStdString(name), fadeLength, queue, mode))
               : nullptr;
}

void Animation_AddClip(MonoObject* self, MonoObject* clip, MonoString* name, int firstFrame, int lastFrame,
                       MonoBoolean addLoopFrame)
{
    Animation* animation = AnimationOrRaise(self);
    if (animation == nullptr)
        return;
    // The source clip is required, so it takes the raising conversion, unlike the clip in set_clip
    // and RemoveClip. The component is checked first: when both are missing, the error comes from
    // the component and the clip is not looked at.
    auto* source = Bindings::ScriptingObjectToObjectOrRaise<AnimationClip>(clip);
    if (source == nullptr)
        return;
    animation->AddClip(source, ScriptingStringToStdString(name), firstFrame, lastFrame, addLoopFrame != 0);
}

// A null clip raises nothing here and is passed on for the component to deal with.
void Animation_RemoveClip(MonoObject* self, MonoObject* clip)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->RemoveClip(Bindings::ScriptingObjectToObject<AnimationClip>(clip));
}

// Removal by name. Its separate name keeps both the function and its registration apart from the
// RemoveClip that takes a clip object.
void Animation_RemoveClip2(MonoObject* self, MonoString* name)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->RemoveClipByName(ScriptingStringToStdString(name));
}

int Animation_GetClipCount(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr ? animation->GetClipCount() : 0;
}

// A name without a state answers null and raises nothing, in contrast to GetStateAtIndex, which
// raises for an index without one.
MonoObject* Animation_GetState(MonoObject* self, MonoString* name)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr ? StateWrapper(animation->GetState(ScriptingStringToStdString(name))) : nullptr;
}

MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index)
{
    Animation* animation = AnimationOrRaise(self);
    if (animation == nullptr)
        return nullptr;
    AnimationState* state = animation->GetStateAtIndex(index);
    // The range is judged by the component: a null state is taken to mean a bad index. Setting the
    // pending exception does not leave the function, so the return below still runs and answers
    // null.
    if (state == nullptr)
        SetPendingNexilException("Animation State out of bounds!");
    return StateWrapper(state);
}

// The component keeps no bounds of its own: it reads as the zero box and
// ignores what is set.
void Animation_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    // The component is tested first, so a failed lookup raises even when value is null. In that
    // case the caller's box is left as it was.
    if (AnimationOrRaise(self) != nullptr && value != nullptr)
        *value = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

void Animation_INTERNAL_set_localBounds(MonoObject* self, const AABB*)
{
    // Called for its check alone: setting bounds on a destroyed component must still raise,
    // although the value is dropped.
    AnimationOrRaise(self);
}

// Counts states, the things GetStateAtIndex indexes; GetClipCount asks the component for a
// separate figure.
int Animation_GetStateCount(MonoObject* self)
{
    Animation* animation = AnimationOrRaise(self);
    return animation != nullptr ? animation->GetStateCount() : 0;
}

void Animation_INTERNAL_CALL_Stop(MonoObject* self)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->Stop();
}

// Stops by one name, while INTERNAL_CALL_Stop calls the component's Stop without a name. There is
// no result to tell script whether the name matched.
void Animation_Internal_StopByName(MonoObject* self, MonoString* name)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->StopByName(ScriptingStringToStdString(name));
}

void Animation_INTERNAL_CALL_Rewind(MonoObject* self)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->Rewind();
}

void Animation_Internal_RewindByName(MonoObject* self, MonoString* name)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->RewindByName(ScriptingStringToStdString(name));
}

void Animation_INTERNAL_CALL_Sample(MonoObject* self)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->Sample();
}

// The layer number is handed over unchecked; this layer sets no range for it.
void Animation_INTERNAL_CALL_SyncLayer(MonoObject* self, int layer)
{
    if (Animation* animation = AnimationOrRaise(self))
        animation->SyncLayer(layer);
}

// Each line names a function above without its Animation_ prefix and provides the matching
// Register_Animation_ function called below. A new native needs its function, its line here and
// its call in RegisterAnimationBindings.
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_clip)
NEXIL_REGISTER_INTERNAL_CALL(Animation, set_clip)
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_playAutomatically)
NEXIL_REGISTER_INTERNAL_CALL(Animation, set_playAutomatically)
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_wrapMode)
NEXIL_REGISTER_INTERNAL_CALL(Animation, set_wrapMode)
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_isPlaying)
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_animatePhysics)
NEXIL_REGISTER_INTERNAL_CALL(Animation, set_animatePhysics)
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_animateOnlyIfVisible)
NEXIL_REGISTER_INTERNAL_CALL(Animation, set_animateOnlyIfVisible)
NEXIL_REGISTER_INTERNAL_CALL(Animation, get_cullingType)
NEXIL_REGISTER_INTERNAL_CALL(Animation, set_cullingType)
NEXIL_REGISTER_INTERNAL_CALL(Animation, IsPlaying)
NEXIL_REGISTER_INTERNAL_CALL(Animation, Play)
NEXIL_REGISTER_INTERNAL_CALL(Animation, PlayDefaultAnimation)
NEXIL_REGISTER_INTERNAL_CALL(Animation, CrossFade)
NEXIL_REGISTER_INTERNAL_CALL(Animation, Blend)
NEXIL_REGISTER_INTERNAL_CALL(Animation, CrossFadeQueued)
NEXIL_REGISTER_INTERNAL_CALL(Animation, AddClip)
NEXIL_REGISTER_INTERNAL_CALL(Animation, RemoveClip)
NEXIL_REGISTER_INTERNAL_CALL(Animation, RemoveClip2)
NEXIL_REGISTER_INTERNAL_CALL(Animation, GetClipCount)
NEXIL_REGISTER_INTERNAL_CALL(Animation, GetState)
NEXIL_REGISTER_INTERNAL_CALL(Animation, GetStateAtIndex)
NEXIL_REGISTER_INTERNAL_CALL(Animation, GetStateCount)
NEXIL_REGISTER_INTERNAL_CALL(Animation, INTERNAL_get_localBounds)
NEXIL_REGISTER_INTERNAL_CALL(Animation, INTERNAL_set_localBounds)
NEXIL_REGISTER_INTERNAL_CALL(Animation, INTERNAL_CALL_Stop)
NEXIL_REGISTER_INTERNAL_CALL(Animation, Internal_StopByName)
NEXIL_REGISTER_INTERNAL_CALL(Animation, INTERNAL_CALL_Rewind)
NEXIL_REGISTER_INTERNAL_CALL(Animation, Internal_RewindByName)
NEXIL_REGISTER_INTERNAL_CALL(Animation, INTERNAL_CALL_Sample)
NEXIL_REGISTER_INTERNAL_CALL(Animation, INTERNAL_CALL_SyncLayer)
} // namespace

// Stands outside the unnamed namespace so that other source files can link to it; the functions it
// calls are local to this one. A native left out of this list is not registered by it, even when
// its macro line is present.
void RegisterAnimationBindings()
{
    Register_Animation_get_clip();
    Register_Animation_set_clip();
    Register_Animation_get_playAutomatically();
    Register_Animation_set_playAutomatically();
    Register_Animation_get_wrapMode();
    Register_Animation_set_wrapMode();
    Register_Animation_get_isPlaying();
    Register_Animation_get_animatePhysics();
    Register_Animation_set_animatePhysics();
    Register_Animation_get_animateOnlyIfVisible();
    Register_Animation_set_animateOnlyIfVisible();
    Register_Animation_get_cullingType();
    Register_Animation_set_cullingType();
    Register_Animation_IsPlaying();
    Register_Animation_Play();
    Register_Animation_PlayDefaultAnimation();
    Register_Animation_CrossFade();
    Register_Animation_Blend();
    Register_Animation_CrossFadeQueued();
    Register_Animation_AddClip();
    Register_Animation_RemoveClip();
    Register_Animation_RemoveClip2();
    Register_Animation_GetClipCount();
    Register_Animation_GetState();
    Register_Animation_GetStateAtIndex();
    Register_Animation_GetStateCount();
    Register_Animation_INTERNAL_get_localBounds();
    Register_Animation_INTERNAL_set_localBounds();
    Register_Animation_INTERNAL_CALL_Stop();
    Register_Animation_Internal_StopByName();
    Register_Animation_INTERNAL_CALL_Rewind();
    Register_Animation_Internal_RewindByName();
    Register_Animation_INTERNAL_CALL_Sample();
    Register_Animation_INTERNAL_CALL_SyncLayer();
}
