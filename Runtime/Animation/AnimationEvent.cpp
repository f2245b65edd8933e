/*
 * Delivers one animation event to the scripts of a game object through the Mono runtime.
 * FireAnimationEvent walks the components, looks up the method by name and has MakeArgument turn
 * the event's fields into the argument its signature asks for. A signature that cannot be served
 * is logged by ReportSignature, and the walk goes on to the next script. The calls of one firing
 * share a single local copy of the event, which a managed event object may point at while its
 * handler runs.
 */
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Object.h"

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

const char* const kAnimationEventSignatureError =
    "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the parameter "
    "can only be: string, float, int, enum, Object and AnimationEvent.";

namespace
{
// The argument of one call, kept alive until the call returns.
struct EventArgument
{
    bool ok = true;
    // In the form mono_runtime_invoke expects: the address of the value for a float, int or enum,
    // the object itself for a string, event or engine object. Stays null for a method without
    // parameters and for a null reference.
    void* pointer = nullptr;
    float floatValue = 0.0f;
    int intValue = 0;
    MonoObject* object = nullptr;
    // The managed event made for the call; detached afterwards.
    MonoObject* managedEvent = nullptr;
};

// Chooses by the declared parameter type, not by which event fields are filled in: a float method
// gets floatParameter even when that is 0. The event is not const because a managed event keeps
// its address.
EventArgument MakeArgument(MonoMethodSignature* signature, AnimationEvent& event)
{
    EventArgument argument;
    if (mono_signature_get_param_count(signature) == 0)
        return argument;
    if (mono_signature_get_param_count(signature) > 1)
    {
        argument.ok = false;
        return argument;
    }
    void* iterator = nullptr;
    MonoType* type = mono_signature_get_params(signature, &iterator);
    MonoClass* klass = type != nullptr ? mono_class_from_mono_type(type) : nullptr;
    // Without a type, MONO_TYPE_END and the null class match no branch below, so the argument is
    // refused.
    const int kind = type != nullptr ? mono_type_get_type(type) : MONO_TYPE_END;
    MonoManager* manager = GetMonoManagerPtr();
    // With no manager this is null: float, int, string and enum parameters still work, event and
    // object parameters are refused.
    const EngineScriptingTypes* classes = manager != nullptr ? &manager->GetCommonClasses() : nullptr;

    if (kind == MONO_TYPE_R4)
    {
        argument.floatValue = event.floatParameter;
        argument.pointer = &argument.floatValue;
    }
    else if (kind == MONO_TYPE_I4)
    {
        argument.intValue = event.intParameter;
        argument.pointer = &argument.intValue;
    }
    else if (kind == MONO_TYPE_STRING)
    {
        argument.object = reinterpret_cast<MonoObject*>(CreateScriptingString(event.data.c_str()));
        argument.pointer = argument.object;
    }
    else if (klass != nullptr && classes != nullptr && classes->animationEvent != nullptr &&
             klass == classes->animationEvent)
    {
        argument.managedEvent = NewScriptingObject(classes->animationEvent);
        SetScriptingNativePointer(argument.managedEvent, &event);
        argument.pointer = argument.managedEvent;
    }
    else if (klass != nullptr && classes != nullptr && classes->engineObject != nullptr &&
             (kind == MONO_TYPE_CLASS || kind == MONO_TYPE_OBJECT) &&
             mono_class_is_subclass_of(klass, classes->engineObject, false))
    {
        // Reached only for the engine's object class and classes derived from it; a parameter of
        // plain System.Object is refused.
        Object* referenced = event.objectReferenceParameter;
        argument.object = referenced != nullptr ? GetScriptingWrapper(referenced) : nullptr;
        argument.pointer = argument.object;
    }
    else if (kind == MONO_TYPE_VALUETYPE && klass != nullptr && mono_class_is_enum(klass))
    {
        // A narrower enum reads the low bytes of the int.
        argument.intValue = event.intParameter;
        argument.pointer = &argument.intValue;
    }
    else
    {
        argument.ok = false;
    }
    return argument;
}

void ReportSignature(const AnimationEvent& event, MonoBehaviour& behaviour)
{
    const std::string className = behaviour.GetScriptClassName();
    // The format is fixed text: the names go in as arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const std::string message = FormatString(kAnimationEventSignatureError, event.functionName.c_str(), className.c_str());
#pragma GCC diagnostic pop
    ErrorStringObject(message.c_str(), behaviour.GetInstanceID());
}
} // namespace

bool FireAnimationEvent(const AnimationEvent& source, AnimationState* sender, Component& target)
{
    GameObject* gameObject = target.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;

    AnimationEvent event = source;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodHandle* method = behaviour->FindScriptMethod(event.functionName.c_str());
        if (method == nullptr)
            continue;
        MonoMethodSignature* signature = mono_method_signature(method->method);
        if (signature == nullptr)
            continue;
        EventArgument argument = MakeArgument(signature, event);
        if (!argument.ok)
        {
            ReportSignature(event, *behaviour);
            continue;
        }

        const int32_t instanceID = behaviour->GetInstanceID();
        // Saved because firings can nest: when a handler fires another event, the inner call puts
        // back true, and the refusal still holds for the rest of the outer handler.
        const bool wasForbidden = IsImmediateDestroyForbidden();
        SetImmediateDestroyForbidden(true);
        event.stateSender = sender;
        void* arguments[] = {argument.pointer};
        MonoObject* raised = nullptr;
        const bool takesArgument = mono_signature_get_param_count(signature) == 1;
        MonoObject* result =
            mono_runtime_invoke(method->method, behaviour->GetInstance(), takesArgument ? arguments : nullptr, &raised);
        SetImmediateDestroyForbidden(wasForbidden);

        // An exception is logged and does not stop the remaining scripts. A returned object is
        // used only if the ID read before the call still finds this behaviour, since the handler
        // may have destroyed it.
        if (raised != nullptr)
            LogScriptingException(raised, instanceID);
        else if (result != nullptr && Object::FindLoadedObject(instanceID) == behaviour)
            behaviour->InvokeOrStartCoroutine(method, result);

        // The event copy dies with this function, but a script may keep the managed object, so its
        // native pointer is cleared before the copy goes.
        event.stateSender = nullptr;
        if (argument.managedEvent != nullptr)
            SetScriptingNativePointer(argument.managedEvent, nullptr);
        // The handler may have removed components or deactivated the object.
        if (Object::FindLoadedObject(gameObject->GetInstanceID()) != gameObject)
            break;
    }
    // True even when no script had the method.
    return true;
}
