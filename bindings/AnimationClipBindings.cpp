// Natives of NexilEngine.AnimationClip: a clip made by a script, its curves
// by property and its timing.
#include "Runtime/Mono/ScriptFieldValues.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ObjectScriptServices.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingTypeCache.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/EngineClassIDs.h"

namespace
{

// Turns script calls on a clip into calls on the engine's AnimationClip. Creation produces the
// engine object and connects it to the managed one; the other natives start from the managed
// object and resolve it here. A null result ends the call early: getters hand back zero and the
// rest change nothing. Curves and events arrive as managed objects too, and their native pointers
// are read before the clip sees them. Scripts reach these functions through the registration calls
// made at the end.
AnimationClip* ClipOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<AnimationClip>(self);
}

// A clip made with new: defaults, reset, then awake as made from code.
void AnimationClip_Internal_CreateAnimationClip(MonoObject* self)
{
    // The cast is unchecked, so the class ID passed to Produce and the type cast to must name the
    // same class.
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    if (clip == nullptr)
        return;
    clip->Reset();
    // The wrapper is connected before AwakeAfterLoad, so the clip already has its managed object
    // when it awakes.
    if (self != nullptr)
        ConnectScriptingWrapperToObject(self, clip);
    clip->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

float AnimationClip_get_length(MonoObject* self)
{
    AnimationClip* clip = ClipOrRaise(self);
    // No error is set here; reporting a failed lookup is left to the conversion in ClipOrRaise.
    return clip != nullptr ? clip->GetLength() : 0.0f;
}

float AnimationClip_get_frameRate(MonoObject* self)
{
    AnimationClip* clip = ClipOrRaise(self);
    return clip != nullptr ? clip->GetSampleRate() : 0.0f;
}

void AnimationClip_set_frameRate(MonoObject* self, float rate)
{
    // The rate is passed on as given, so any limit on it has to be applied by SetSampleRate.
    if (AnimationClip* clip = ClipOrRaise(self))
        clip->SetSampleRate(rate);
}

int AnimationClip_get_wrapMode(MonoObject* self)
{
    AnimationClip* clip = ClipOrRaise(self);
    // The mode crosses as a plain int with no translation, so the script enum and the engine must
    // number the modes alike.
    return clip != nullptr ? clip->GetWrapMode() : 0;
}

void AnimationClip_set_wrapMode(MonoObject* self, int mode)
{
    if (AnimationClip* clip = ClipOrRaise(self))
        clip->SetWrapMode(mode);
}

float AnimationClip_get_startTime(MonoObject* self)
{
    AnimationClip* clip = ClipOrRaise(self);
    // GetRange returns a pair. For a clip running from 0.5 to 2.0 this reads 0.5, and get_stopTime
    // reads 2.0 from the second half.
    return clip != nullptr ? clip->GetRange().first : 0.0f;
}

float AnimationClip_get_stopTime(MonoObject* self)
{
    AnimationClip* clip = ClipOrRaise(self);
    return clip != nullptr ? clip->GetRange().second : 0.0f;
}

// The clip keeps a copy: the script's event stays its own.
void AnimationClip_AddEvent(MonoObject* self, MonoObject* event)
{
    AnimationClip* clip = ClipOrRaise(self);
    if (clip == nullptr)
        return;
    // A null event and an event whose native pointer is null both end as a null record, so one
    // check covers both.
    const auto* record =
        event != nullptr ? static_cast<const AnimationEvent*>(GetScriptingNativePointer(event)) : nullptr;
    if (record == nullptr)
    {
        // The exception is only made pending and control comes back here. Without the return, the
        // null record would be dereferenced below.
        SetPendingNullReferenceException("(null)");
        return;
    }
    clip->AddEvent(*record);
}

void AnimationClip_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    AnimationClip* clip = ClipOrRaise(self);
    // The bounds go out through the caller's pointer. When the clip can't be resolved nothing is
    // written, and the caller's value stays as it was.
    if (clip != nullptr && value != nullptr)
        *value = clip->GetBounds();
}

void AnimationClip_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    AnimationClip* clip = ClipOrRaise(self);
    if (clip != nullptr && value != nullptr)
        clip->SetBounds(*value);
}

// The type names an engine class, or a script class by its script asset.
void AnimationClip_SetCurve(MonoObject* self, MonoString* path, MonoObject* type, MonoString* property,
                            MonoObject* curve)
{
    // The type is tested before the clip is resolved, so a null type is what gets reported even
    // when self is bad as well.
    if (type == nullptr)
    {
        SetPendingNullReferenceException("(null)");
        return;
    }
    AnimationClip* clip = ClipOrRaise(self);
    if (clip == nullptr)
        return;
    MonoManager* manager = GetMonoManagerPtr();
    // A System.Type object is a MonoReflectionType to Mono, which is what makes this cast valid.
    // Without a manager the class stays null.
    ScriptingClassPtr klass =
        manager != nullptr
            ? manager->GetScriptingTypeCache().GetTypeFromSystemType(reinterpret_cast<MonoReflectionType*>(type))
            : nullptr;
    // A type that resolves to no class gives -1. The script lookup is then skipped, and SetCurve
    // receives -1 with an empty script reference.
    const int classID = klass != nullptr ? GetClassIDForScriptingClass(klass) : -1;
    PPtr<MonoScript> script;
    if (classID == kMonoBehaviourClassID)
    {
        // Script classes share the MonoBehaviour class ID, so the ID alone can't tell them apart
        // and the script asset is needed too. The manager can't be null here, because a class was
        // found through it.
        MonoScript* found = MonoScriptSet::FindByClass(manager->GetScripts(), klass);
        if (found == nullptr)
        {
            // This failure is logged, not raised: the script carries on and the clip is left
            // unchanged.
            ErrorString("The script class couldn't be found");
            return;
        }
        script = PPtr<MonoScript>(found);
    }
    // A null curve is no error here. It reaches SetCurve as a null pointer, so SetCurve decides
    // what that means.
    const auto* values =
        curve != nullptr ? static_cast<const AnimationCurve*>(GetScriptingNativePointer(curve)) : nullptr;
    clip->SetCurve(ScriptingStringToStdString(path), classID, script, ScriptingStringToStdString(property), values);
}

void AnimationClip_ClearCurves(MonoObject* self)
{
    if (AnimationClip* clip = ClipOrRaise(self))
        clip->ClearCurves();
}

void AnimationClip_EnsureQuaternionContinuity(MonoObject* self)
{
    if (AnimationClip* clip = ClipOrRaise(self))
        clip->EnsureQuaternionContinuity();
}

// A native needs two entries: a line here, which supplies its Register_ function, and a call to
// that function in RegisterAnimationClipBindings.
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, Internal_CreateAnimationClip)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, get_length)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, get_frameRate)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, set_frameRate)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, get_wrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, set_wrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, get_startTime)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, get_stopTime)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, AddEvent)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, INTERNAL_get_localBounds)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, INTERNAL_set_localBounds)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, SetCurve)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, ClearCurves)
NEXIL_REGISTER_INTERNAL_CALL(AnimationClip, EnsureQuaternionContinuity)
} // namespace

void RegisterAnimationClipBindings()
{
    Register_AnimationClip_Internal_CreateAnimationClip();
    Register_AnimationClip_get_length();
    Register_AnimationClip_get_frameRate();
    Register_AnimationClip_set_frameRate();
    Register_AnimationClip_get_wrapMode();
    Register_AnimationClip_set_wrapMode();
    Register_AnimationClip_get_startTime();
    Register_AnimationClip_get_stopTime();
    Register_AnimationClip_AddEvent();
    Register_AnimationClip_INTERNAL_get_localBounds();
    Register_AnimationClip_INTERNAL_set_localBounds();
    Register_AnimationClip_SetCurve();
    Register_AnimationClip_ClearCurves();
    Register_AnimationClip_EnsureQuaternionContinuity();
}
