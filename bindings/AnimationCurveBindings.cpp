// Natives of NexilEngine.AnimationCurve: the managed curve owns one engine
// float curve through its pointer field, made by Init and freed by Cleanup.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Animation/CurveEditing.h"
#include "Runtime/foundation/curves/AnimationCurve.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstring>

namespace
{
// A class of the engine assembly, found next to the class of the object.
MonoClass* EngineClassBeside(MonoObject* self, const char* name)
{
    // The search covers only the image that holds the class of self, and Mono returns null when
    // the name isn't found there.
    return mono_class_from_name(mono_class_get_image(mono_object_get_class(self)), "NexilEngine", name);
}

constexpr const char* kMissingCurve = "GetRef";

// The curve, or null with a pending NullReferenceException "GetRef".
AnimationCurve* CurveOrRaise(MonoObject* self)
{
    // The pointer field carries no type, so the cast relies on Init having stored an
    // AnimationCurve. Callers must still test the result, since the exception is only pending and
    // doesn't stop them.
    auto* curve = static_cast<AnimationCurve*>(GetScriptingNativePointer(self));
    if (curve == nullptr)
        SetPendingNullReferenceException("%s", kMissingCurve);
    return curve;
}

// A negative index raises before the curve is looked at, one past the end after.
AnimationCurve* CurveAtIndexOrRaise(MonoObject* self, int index, const char* call)
{
    if (index < 0)
    {
        // The name goes through "%s" so that it is printed as text and not read as a format.
        SetPendingIndexOutOfRangeException("%s", call);
        return nullptr;
    }
    AnimationCurve* curve = CurveOrRaise(self);
    // With three keys, indexes 0 to 2 pass and 3 raises. On an empty curve even 0 raises, so
    // callers that get a curve back may use the index without testing it again.
    if (curve != nullptr && index >= curve->GetKeyCount())
    {
        SetPendingIndexOutOfRangeException("%s", call);
        return nullptr;
    }
    return curve;
}

// Keys in time order; a null array leaves the curve without keys.
void ReplaceKeys(AnimationCurve& curve, MonoArray* keys)
{
    // This is the curve's own storage, not a copy. Edits made through it bypass the curve, which
    // is why the cache has to be invalidated by hand.
    AnimationCurve::KeyframeContainer& container = curve.GetKeys();
    const int count = GetScriptingArrayLength(keys);
    container.resize(size_t(count));
    // The keys are copied as raw bytes, so the managed Keyframe must match the native one in size
    // and field order. The count test also keeps a null or empty array from being asked for its
    // first element.
    if (count > 0)
        std::memcpy(container.data(), GetScriptingArrayElementPtr(keys, 0, int(sizeof(Keyframe))),
                    size_t(count) * sizeof(Keyframe));
    curve.InvalidateCache();
    // The sort is stable, so keys with equal times keep the order they had in the array. Times 2,
    // 1, 0, 1 become 0, 1, 1, 2, with the earlier 1 still first.
    std::stable_sort(container.begin(), container.end(),
                     [](const Keyframe& lhs, const Keyframe& rhs) { return lhs.time < rhs.time; });
    // Sorting moves keys around, so anything cached from the unsorted order must be dropped as
    // well.
    curve.InvalidateCache();
}

void AnimationCurve_Init(MonoObject* self, MonoArray* keys)
{
    // The managed object owns this curve from here on, and Cleanup is the matching release.
    auto* curve = new AnimationCurve;
    SetScriptingNativePointer(self, curve);
    AdoptManagedOwnedRecord(curve);
    // With null the new curve stays as its constructor left it. An empty array goes through
    // ReplaceKeys and ends without keys.
    if (keys != nullptr)
        ReplaceKeys(*curve, keys);
}

// A second call finds no curve and does nothing.
void AnimationCurve_Cleanup(MonoObject* self)
{
    // The field is read directly and not through CurveOrRaise, so cleaning up an object without a
    // curve sets no exception.
    auto* curve = static_cast<AnimationCurve*>(GetScriptingNativePointer(self));
    if (curve == nullptr)
        return;
    // The field is cleared before the delete, so a later call on this object raises instead of
    // reaching freed memory.
    SetScriptingNativePointer(self, nullptr);
    // Balances the adoption in Init, and runs while the address still belongs to this curve.
    ReleaseManagedOwnedRecord(curve);
    delete curve;
}

float AnimationCurve_Evaluate(MonoObject* self, float time)
{
    AnimationCurve* curve = CurveOrRaise(self);
    return curve != nullptr ? curve->Evaluate(time) : 0.0f;
}

int AnimationCurve_AddKey(MonoObject* self, float time, float value)
{
    AnimationCurve* curve = CurveOrRaise(self);
    // This path has only a time and a value, so it goes through AddKeySmoothed. A script that
    // supplies a whole keyframe comes in through AddKey_Internal, which uses the curve's own
    // AddKey. On both paths -1 means that no curve was found.
    return curve != nullptr ? AddKeySmoothed(*curve, time, value) : -1;
}

int AnimationCurve_CUSTOM_INTERNAL_CALL_AddKey_Internal(MonoObject* self, Keyframe* key)
{
    AnimationCurve* curve = CurveOrRaise(self);
    // The condition groups as (curve and key) before the choice, so a null key also gives -1, but
    // without an exception.
    return curve != nullptr && key != nullptr ? curve->AddKey(*key) : -1;
}

int AnimationCurve_CUSTOM_INTERNAL_CALL_MoveKey(MonoObject* self, int index, Keyframe* key)
{
    AnimationCurve* curve = CurveAtIndexOrRaise(self, index, "MoveKey");
    // The index is checked against the current key count before the key pointer is looked at, so a
    // bad index raises even when the key is null.
    return curve != nullptr && key != nullptr ? MoveKey(*curve, index, *key) : -1;
}

void AnimationCurve_RemoveKey(MonoObject* self, int index)
{
    // RemoveKeys takes a start and an end that is left out: index 2 passes 2 and 3 and removes one
    // key. Adding one can't overflow, because the index is already known to be below the key
    // count.
    if (AnimationCurve* curve = CurveAtIndexOrRaise(self, index, "RemoveKey"))
        curve->RemoveKeys(index, index + 1);
}

void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight)
{
    if (AnimationCurve* curve = CurveAtIndexOrRaise(self, index, "SmoothTangents"))
        SmoothTangents(*curve, index, weight);
}

int AnimationCurve_get_length(MonoObject* self)
{
    AnimationCurve* curve = CurveOrRaise(self);
    return curve != nullptr ? curve->GetKeyCount() : 0;
}

void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys)
{
    // A null array empties the curve here, whereas in Init it leaves the new curve untouched.
    if (AnimationCurve* curve = CurveOrRaise(self))
        ReplaceKeys(*curve, keys);
}

Keyframe AnimationCurve_GetKey_Internal(MonoObject* self, int index)
{
    AnimationCurve* curve = CurveAtIndexOrRaise(self, index, "GetKey");
    // On a bad index the script's exception is already pending, and the blank keyframe only gives
    // the function something to return.
    return curve != nullptr ? curve->GetKey(index) : Keyframe{};
}

MonoArray* AnimationCurve_GetKeys(MonoObject* self)
{
    AnimationCurve* curve = CurveOrRaise(self);
    if (curve == nullptr)
        return nullptr;
    const int count = curve->GetKeyCount();
    // The array is a snapshot. Changing its elements doesn't touch the curve until the script
    // passes the array back through SetKeys.
    MonoArray* keys = CreateScriptingArray(EngineClassBeside(self, "Keyframe"), count);
    // The reverse of the copy in ReplaceKeys, relying on the same matching layout. An empty curve
    // gives an empty array, not null, and skips the copy because there is no first element to
    // point at.
    if (keys != nullptr && count > 0)
        std::memcpy(GetScriptingArrayElementPtr(keys, 0, int(sizeof(Keyframe))), curve->GetKeys().data(),
                    size_t(count) * sizeof(Keyframe));
    return keys;
}

int AnimationCurve_get_preWrapMode(MonoObject* self)
{
    AnimationCurve* curve = CurveOrRaise(self);
    // What scripts call the pre wrap mode is the curve's pre-infinity setting, passed as a plain
    // int; the post wrap mode maps to post-infinity in the same way.
    return curve != nullptr ? curve->GetPreInfinity() : 0;
}

void AnimationCurve_set_preWrapMode(MonoObject* self, int mode)
{
    if (AnimationCurve* curve = CurveOrRaise(self))
        curve->SetPreInfinity(mode);
}

int AnimationCurve_get_postWrapMode(MonoObject* self)
{
    AnimationCurve* curve = CurveOrRaise(self);
    return curve != nullptr ? curve->GetPostInfinity() : 0;
}

void AnimationCurve_set_postWrapMode(MonoObject* self, int mode)
{
    if (AnimationCurve* curve = CurveOrRaise(self))
        curve->SetPostInfinity(mode);
}

// The NAMED lines give the script-side name separately, because the C++ functions carry a CUSTOM_
// prefix that the registered name lacks.
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, Init)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, Cleanup)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, Evaluate)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, AddKey)
NEXIL_REGISTER_INTERNAL_CALL_NAMED(AnimationCurve, CUSTOM_INTERNAL_CALL_AddKey_Internal, "INTERNAL_CALL_AddKey_Internal")
NEXIL_REGISTER_INTERNAL_CALL_NAMED(AnimationCurve, CUSTOM_INTERNAL_CALL_MoveKey, "INTERNAL_CALL_MoveKey")
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, RemoveKey)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, SmoothTangents)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, get_length)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, SetKeys)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, GetKey_Internal)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, GetKeys)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, get_preWrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, set_preWrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, get_postWrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationCurve, set_postWrapMode)
} // namespace

void RegisterAnimationCurveBindings()
{
    // Each call matches one registration line above, so a new native has to be added in both
    // places.
    Register_AnimationCurve_Init();
    Register_AnimationCurve_Cleanup();
    Register_AnimationCurve_Evaluate();
    Register_AnimationCurve_AddKey();
    Register_AnimationCurve_CUSTOM_INTERNAL_CALL_AddKey_Internal();
    Register_AnimationCurve_CUSTOM_INTERNAL_CALL_MoveKey();
    Register_AnimationCurve_RemoveKey();
    Register_AnimationCurve_SmoothTangents();
    Register_AnimationCurve_get_length();
    Register_AnimationCurve_SetKeys();
    Register_AnimationCurve_GetKey_Internal();
    Register_AnimationCurve_GetKeys();
    Register_AnimationCurve_get_preWrapMode();
    Register_AnimationCurve_set_preWrapMode();
    Register_AnimationCurve_get_postWrapMode();
    Register_AnimationCurve_set_postWrapMode();
}
