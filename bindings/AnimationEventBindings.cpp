// Natives of NexilEngine.AnimationEvent: the managed event reads the record
// its pointer field names; a detached one (null pointer) reads an empty event
// and ignores writes. A script-made event owns a record of its own.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "bindings/ScriptingObjectConversion.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"

#include <mono/metadata/object.h>

namespace
{
// Lets scripts read and write the fields of an AnimationEvent record through the pointer kept in
// the managed object. Getters go through this function, which yields a readable record even when
// the pointer is null, so they need no check for a missing record. Setters go through
// WritableRecordOf, where null means the write is dropped. Create and Destroy handle the lifetime
// of records made by scripts. Nothing here raises an exception for a detached event.
const AnimationEvent& RecordOf(MonoObject* self)
{
    // Being static, the empty record outlives the call, which the returned reference needs. It is
    // shared by every detached event and const, so no getter can alter what the others read.
    static const AnimationEvent kDetached;
    const auto* record = static_cast<const AnimationEvent*>(GetScriptingNativePointer(self));
    return record != nullptr ? *record : kDetached;
}

AnimationEvent* WritableRecordOf(MonoObject* self)
{
    // Null is returned as it is, not replaced by the shared empty record, so a setter can't write
    // into something other events read from.
    return static_cast<AnimationEvent*>(GetScriptingNativePointer(self));
}

// The record of an event made with new; the managed side marks it as owned.
void AnimationEvent_Create(MonoObject* self)
{
    // An object that already points at a record keeps it. Replacing the pointer would lose the
    // only link to the old record, or detach the event from the one it stands for.
    if (self != nullptr && GetScriptingNativePointer(self) == nullptr)
        SetScriptingNativePointer(self, new AnimationEvent());
}

// Only an object that owns its record gets here (its finalizer checks).
void AnimationEvent_Destroy(MonoObject* self)
{
    auto* record = static_cast<AnimationEvent*>(GetScriptingNativePointer(self));
    if (record == nullptr)
        return;
    // With the field cleared first, later reads fall back to the empty record and a second Destroy
    // returns early.
    SetScriptingNativePointer(self, nullptr);
    delete record;
}

float AnimationEvent_get_time(MonoObject* self)
{
    return RecordOf(self).time;
}

MonoString* AnimationEvent_get_functionName(MonoObject* self)
{
    // A detached event gives an empty string here, taken from the shared record, not null.
    return CreateScriptingStringFromStdString(RecordOf(self).functionName);
}

MonoString* AnimationEvent_get_stringParameter(MonoObject* self)
{
    // The string parameter lives in the field called data; the setter writes the same field.
    return CreateScriptingStringFromStdString(RecordOf(self).data);
}

float AnimationEvent_get_floatParameter(MonoObject* self)
{
    return RecordOf(self).floatParameter;
}

int AnimationEvent_get_intParameter(MonoObject* self)
{
    return RecordOf(self).intParameter;
}

MonoObject* AnimationEvent_get_objectReferenceParameter(MonoObject* self)
{
    // The field is a PPtr, and assigning it to a plain pointer resolves the reference. If nothing
    // is found, the script gets null.
    Object* referenced = RecordOf(self).objectReferenceParameter;
    return referenced != nullptr ? GetScriptingWrapper(referenced) : nullptr;
}

int AnimationEvent_get_messageOptions(MonoObject* self)
{
    return RecordOf(self).messageOptions;
}

void AnimationEvent_set_time(MonoObject* self, float time)
{
    // This changes only the record behind this object. A clip that was given the event through
    // AddEvent holds its own copy and keeps the old time.
    if (AnimationEvent* record = WritableRecordOf(self))
        record->time = time;
}

void AnimationEvent_set_functionName(MonoObject* self, MonoString* name)
{
    // The text is converted to a std::string owned by the record, so the record doesn't depend on
    // the managed string staying alive.
    if (AnimationEvent* record = WritableRecordOf(self))
        record->functionName = ScriptingStringToStdString(name);
}

void AnimationEvent_set_stringParameter(MonoObject* self, MonoString* value)
{
    if (AnimationEvent* record = WritableRecordOf(self))
        record->data = ScriptingStringToStdString(value);
}

void AnimationEvent_set_floatParameter(MonoObject* self, float value)
{
    if (AnimationEvent* record = WritableRecordOf(self))
        record->floatParameter = value;
}

void AnimationEvent_set_intParameter(MonoObject* self, int value)
{
    if (AnimationEvent* record = WritableRecordOf(self))
        record->intParameter = value;
}

void AnimationEvent_set_objectReferenceParameter(MonoObject* self, MonoObject* value)
{
    // This conversion is the one without OrRaise, unlike the clip natives. The record then keeps a
    // PPtr and not the managed object itself.
    if (AnimationEvent* record = WritableRecordOf(self))
        record->objectReferenceParameter = PPtr<Object>(Bindings::ScriptingObjectToObject<Object>(value));
}

void AnimationEvent_set_messageOptions(MonoObject* self, int value)
{
    if (AnimationEvent* record = WritableRecordOf(self))
        record->messageOptions = value;
}

// The state firing the event, only while its handler runs; null otherwise.
MonoObject* AnimationEvent_get_animationState(MonoObject* self)
{
    // The sender has a getter but no setter here, so scripts can read it but not change it. The
    // wrapper comes from the state itself, not from GetScriptingWrapper, which serves the object
    // parameter above.
    AnimationState* state = RecordOf(self).stateSender;
    return state != nullptr ? state->GetScriptWrapper() : nullptr;
}

// The names registered here are the function names without their class prefix, and they must match
// the managed declarations.
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, Create)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, Destroy)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_time)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_functionName)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_stringParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_floatParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_intParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_objectReferenceParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_messageOptions)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_time)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_functionName)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_stringParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_floatParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_intParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_objectReferenceParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, set_messageOptions)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_animationState)
} // namespace

void RegisterAnimationEventBindings()
{
    // Until these calls have run, scripts can't reach the natives above, so they belong before any
    // script code that uses events.
    Register_AnimationEvent_Create();
    Register_AnimationEvent_Destroy();
    Register_AnimationEvent_get_time();
    Register_AnimationEvent_get_functionName();
    Register_AnimationEvent_get_stringParameter();
    Register_AnimationEvent_get_floatParameter();
    Register_AnimationEvent_get_intParameter();
    Register_AnimationEvent_get_objectReferenceParameter();
    Register_AnimationEvent_get_messageOptions();
    Register_AnimationEvent_set_time();
    Register_AnimationEvent_set_functionName();
    Register_AnimationEvent_set_stringParameter();
    Register_AnimationEvent_set_floatParameter();
    Register_AnimationEvent_set_intParameter();
    Register_AnimationEvent_set_objectReferenceParameter();
    Register_AnimationEvent_set_messageOptions();
    Register_AnimationEvent_get_animationState();
}
