// Natives of NexilEngine.MonoBehaviour: delayed calls of a script method by
// name through the delayed-call manager, keyed by the behaviour, and the
// coroutines the scripting bridge runs.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourInvokes.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/GameObject.h"

namespace
{
// Shared tail of the one-shot and the repeating native; a repeatRate of 0 is what the one-shot
// passes. The delayed-call layer judges the rate and reports refusal by returning false, which
// becomes a NexilException here.
void ScheduleInvoke(MonoObject* self, MonoString* methodName, float time, float repeatRate)
{
    MonoBehaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<MonoBehaviour>(self);
    // The null test comes first, so a failed lookup neither dereferences the behaviour nor goes on
    // to report a rate error on top of its own exception.
    if (behaviour != nullptr && !InvokeRepeating(*behaviour, methodName, time, repeatRate))
        SetPendingNexilException("%s", kInvokeRepeatRateError);
}

// The native half of a script behaviour is made by the scripting bridge.
void MonoBehaviour_Constructor(MonoObject*) {}

// Drops the delayed calls of this behaviour whatever their method name; MonoBehaviour_CancelInvoke
// is the variant that picks by name.
void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self)
{
    if (MonoBehaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<MonoBehaviour>(self))
        behaviour->CancelAllInvokes();
}

void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time)
{
    // The zero rate makes this a single call: time 2 is scheduled as (2, 0), while a repeating
    // call with rate 0.5 goes in as (2, 0.5).
    ScheduleInvoke(self, methodName, time, 0.0f);
}

void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate)
{
    ScheduleInvoke(self, methodName, time, repeatRate);
}

void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName)
{
    // The converted name is a temporary that lives until the end of the full statement, so its
    // c_str() may be used during the call but must not be kept by the callee.
    if (MonoBehaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<MonoBehaviour>(self))
        behaviour->CancelInvoke(ScriptingStringToStdString(methodName).c_str());
}

// Only script behaviours run coroutines; the argument is checked before this.
MonoBehaviour* CoroutineOwner(MonoObject* self)
{
    // Looked up as a plain Object so that the class test below decides, with a message of its own,
    // whether this object may own a coroutine.
    Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self);
    if (object == nullptr)
        return nullptr;
    // An instance ID of 0 is refused as well as a foreign class. The class test accepts types
    // derived from MonoBehaviour, not just that exact class.
    if (object->GetInstanceID() == 0 ||
        !Object::IsDerivedFromClassID(object->GetCachedClassID(), MonoBehaviour::kClassID))
    {
        SetPendingArgumentException("Coroutines can only be started from a MonoBehaviour");
        return nullptr;
    }
    // This cast is unchecked at run time and relies on the class test above having passed.
    return static_cast<MonoBehaviour*>(object);
}

MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    // The routine is tested before the owner. With both unusable the script sees the
    // NullReferenceException for the routine, since the first pending exception wins.
    if (routine == nullptr)
    {
        SetPendingNullReferenceException("(null)");
        return nullptr;
    }
    MonoBehaviour* behaviour = CoroutineOwner(self);
    return behaviour != nullptr ? StartCoroutineFromEnumerator(*behaviour, routine) : nullptr;
}

// Starts a coroutine from a method name, where the Auto variant takes an enumerator already made.
// The value is handed on untested, so it may be null, whereas a null name ends the call here.
MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value)
{
    if (methodName == nullptr)
    {
        SetPendingNullReferenceException("(null)");
        return nullptr;
    }
    MonoBehaviour* behaviour = CoroutineOwner(self);
    if (behaviour == nullptr)
        return nullptr;
    return StartCoroutineByName(*behaviour, ScriptingStringToStdString(methodName).c_str(), value);
}

void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName)
{
    // Stopping looks the behaviour up directly rather than through CoroutineOwner, so the message
    // about starting coroutines cannot come from here.
    if (MonoBehaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<MonoBehaviour>(self))
        StopCoroutineByName(*behaviour, ScriptingStringToStdString(methodName).c_str());
}

void MonoBehaviour_StopAllCoroutines(MonoObject* self)
{
    if (MonoBehaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<MonoBehaviour>(self))
        StopAllCoroutineSteps(*behaviour);
}

// Constructor needs the named form because ".ctor", the name the runtime uses, is not a valid C++
// identifier.
NEXIL_REGISTER_INTERNAL_CALL_NAMED(MonoBehaviour, Constructor, ".ctor")
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, StartCoroutine_Auto)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, StartCoroutine)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, StopCoroutine)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, StopAllCoroutines)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, Internal_CancelInvokeAll)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, Invoke)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, InvokeRepeating)
NEXIL_REGISTER_INTERNAL_CALL(MonoBehaviour, CancelInvoke)
} // namespace

// The one function of this group visible outside, as the Register_ functions sit in the unnamed
// namespace. A new native takes both a macro line above and a call here.
void RegisterMonoBehaviourBindings()
{
    Register_MonoBehaviour_Constructor();
    Register_MonoBehaviour_Internal_CancelInvokeAll();
    Register_MonoBehaviour_Invoke();
    Register_MonoBehaviour_InvokeRepeating();
    Register_MonoBehaviour_CancelInvoke();
    Register_MonoBehaviour_StartCoroutine_Auto();
    Register_MonoBehaviour_StartCoroutine();
    Register_MonoBehaviour_StopCoroutine();
    Register_MonoBehaviour_StopAllCoroutines();
}
