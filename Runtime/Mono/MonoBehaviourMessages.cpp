/*
 * Delivers engine messages to script methods and reports which of a fixed set a script handles. A
 * message's index, offset by kMessageMethodsStart, selects its entry in the behaviour's method
 * table, and a null entry means the script lacks the method. HandleNotifyMessage repeats the
 * support test, builds the argument from the message's type and invokes the method, starting a
 * coroutine when it returns an enumerator. ListHandledMessages makes the same table lookup by
 * message name.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"

#include <cstring>

// Engine messages delivered to scripts: the handler registered for every
// message of the class, its support test, and the handled-message bits.

namespace
{
// The mask bits of the engine messages a script component reacts to.
struct HandledMessageBit
{
    const char* messageName;
    uint32_t bit;
};
// Several names share a bit: Enter and Exit both give 2, and the three 2D collision messages all
// give 256. A script with OnCollisionStay and OnCollisionExit yields 1 | 2 = 3.
constexpr HandledMessageBit kHandledMessageBits[] = {
    {"OnCollisionStay", 1},      {"OnCollisionEnter", 2},    {"OnCollisionExit", 2},
    {"OnWillRenderObject", 16},  {"OnAnimatorMove", 64},     {"OnAnimatorIK", 128},
    {"OnCollisionEnter2D", 256}, {"OnCollisionExit2D", 256}, {"OnCollisionStay2D", 256},
};

} // namespace

bool MonoBehaviour::CanHandleNotifyMessage(Object* receiver, int messageIndex, MessageData&)
{
    auto& behaviour = *static_cast<MonoBehaviour*>(receiver);
    // The order matters: a negative index is refused before the sum is cast to size_t, and the
    // size is checked before GetMethod, which does no range check of its own.
    return behaviour.GetInstance() != nullptr && messageIndex >= 0 && behaviour.m_ScriptCache != nullptr &&
           size_t(kMessageMethodsStart + messageIndex) < behaviour.m_ScriptCache->methods.size() &&
           behaviour.GetMethod(kMessageMethodsStart + messageIndex) != nullptr;
}

void MonoBehaviour::HandleNotifyMessage(Object* receiver, int messageIndex, MessageData& data)
{
    auto& behaviour = *static_cast<MonoBehaviour*>(receiver);
    if (!CanHandleNotifyMessage(receiver, messageIndex, data))
        return;
    const MessageIdentifier message = GetMessageHandler().GetMessageId(messageIndex);
    // Disabled behaviours still receive messages that lack this option.
    if (!behaviour.GetEnabled() && (message.options & MessageIdentifier::kOnlyWhenEnabled) != 0)
        return;

    ScriptingMethodHandle* method = behaviour.GetMethod(kMessageMethodsStart + messageIndex);
    ScriptingInvocation invocation(method);
    invocation.object = behaviour.GetInstance();
    invocation.logContext = behaviour.GetInstanceID();
    switch (data.type)
    {
    case MessageIdentifier::kNoParameter:
        break;
    case MessageIdentifier::kIntParameter:
        invocation.AddInt(static_cast<int32_t>(data.data));
        break;
    case MessageIdentifier::kBoolParameter:
        invocation.AddBoolean(data.data != 0);
        break;
    case MessageIdentifier::kFloatParameter:
    {
        // Senders pack the float's bits into the scalar slot.
        const uint32_t bits = static_cast<uint32_t>(data.data);
        float value = 0.0f;
        // Copies the bits instead of converting the number: 0x3F800000 arrives as 1.0f, where a
        // cast would give 1065353216.0f.
        std::memcpy(&value, &bits, sizeof(value));
        invocation.AddFloat(value);
        break;
    }
    case MessageIdentifier::kScriptObjectParameter:
    {
        MonoObject* object = ToMonoObject(data.scriptObject);
        MonoManager* manager = GetMonoManagerPtr();
        ScriptingClassPtr parameterClass =
            manager != nullptr ? GetScriptingMethodParameterClass(method->method, manager->GetScriptingTypeCache())
                               : nullptr;
        // A mismatched object is reported and not delivered, since the runtime would otherwise get
        // an argument of the wrong class. A null object skips the test and is passed as null, and
        // so is the test skipped when the parameter's class is unknown.
        if (object != nullptr && parameterClass != nullptr &&
            !ScriptingClassIsSubclassOf(GetScriptingObjectClass(object), parameterClass))
        {
            ErrorStringObject(FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                           GetScriptingMethodName(method->method),
                                           GetScriptingClassName(parameterClass),
                                           GetScriptingClassName(GetScriptingObjectClass(object)))
                                  .c_str(),
                              behaviour.GetInstanceID());
            return;
        }
        invocation.AddObject(object);
        break;
    }
    case MessageIdentifier::kCollisionParameter:
    case MessageIdentifier::kCollision2DParameter:
    {
        // The physics modules make the managed collision records; without them
        // such messages are not delivered.
        const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
        MonoObject* (*convert)(uintptr_t) =
            data.type == MessageIdentifier::kCollisionParameter ? hooks.convertCollision : hooks.convertCollision2D;
        if (convert == nullptr)
            return;
        invocation.AddObject(convert(data.data));
        break;
    }
    default:
        // Every other type code is taken to carry a native Object pointer in the value word, so a
        // new message type with a plain value needs its own case above.
        invocation.AddObject(GetScriptingWrapper(reinterpret_cast<Object*>(data.data)));
        break;
    }
    MonoException* exception = nullptr;
    MonoObject* result = invocation.Invoke(&exception);
    // A message method may itself be a coroutine; InvokeOrStartCoroutine ignores results of
    // methods not declared to return an enumerator.
    if (exception == nullptr && result != nullptr)
        behaviour.InvokeOrStartCoroutine(method, result);
}

uint32_t MonoBehaviour::ListHandledMessages()
{
    MessageHandler* handler = GetMessageHandlerPointer();
    // Without an instance, a message handler or a script cache there is nothing to look up, and
    // the mask is empty.
    if (GetInstance() == nullptr || handler == nullptr || m_ScriptCache == nullptr)
        return 0;
    uint32_t mask = 0;
    for (const HandledMessageBit& entry : kHandledMessageBits)
    {
        // Indices belong to the message handler, so they are asked for by name on each call. An
        // unknown name gives a negative index and is skipped, as is one beyond the end of this
        // script's table.
        const int messageIndex = handler->MessageNameToIndex(entry.messageName);
        if (messageIndex < 0 || size_t(kMessageMethodsStart + messageIndex) >= m_ScriptCache->methods.size())
            continue;
        if (GetMethod(kMessageMethodsStart + messageIndex) != nullptr)
            mask |= entry.bit;
    }
    return mask;
}
