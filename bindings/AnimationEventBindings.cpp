// Natives of NexilEngine.AnimationEvent: the managed event reads the record
// its pointer field names; a detached one (null pointer) reads an empty event.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"

#include <mono/metadata/object.h>

namespace
{
const AnimationEvent& RecordOf(MonoObject* self)
{
    static const AnimationEvent kDetached;
    const auto* record = static_cast<const AnimationEvent*>(GetScriptingNativePointer(self));
    return record != nullptr ? *record : kDetached;
}

// Only an object that owns its record gets here (its finalizer checks).
void AnimationEvent_Destroy(MonoObject* self)
{
    auto* record = static_cast<AnimationEvent*>(GetScriptingNativePointer(self));
    if (record == nullptr)
        return;
    SetScriptingNativePointer(self, nullptr);
    delete record;
}

float AnimationEvent_get_time(MonoObject* self)
{
    return RecordOf(self).time;
}

MonoString* AnimationEvent_get_functionName(MonoObject* self)
{
    return CreateScriptingStringFromStdString(RecordOf(self).functionName);
}

MonoString* AnimationEvent_get_stringParameter(MonoObject* self)
{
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
    Object* referenced = RecordOf(self).objectReferenceParameter;
    return referenced != nullptr ? GetScriptingWrapper(referenced) : nullptr;
}

int AnimationEvent_get_messageOptions(MonoObject* self)
{
    return RecordOf(self).messageOptions;
}

NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, Destroy)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_time)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_functionName)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_stringParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_floatParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_intParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_objectReferenceParameter)
NEXIL_REGISTER_INTERNAL_CALL(AnimationEvent, get_messageOptions)
} // namespace

void RegisterAnimationEventBindings()
{
    Register_AnimationEvent_Destroy();
    Register_AnimationEvent_get_time();
    Register_AnimationEvent_get_functionName();
    Register_AnimationEvent_get_stringParameter();
    Register_AnimationEvent_get_floatParameter();
    Register_AnimationEvent_get_intParameter();
    Register_AnimationEvent_get_objectReferenceParameter();
    Register_AnimationEvent_get_messageOptions();
}
