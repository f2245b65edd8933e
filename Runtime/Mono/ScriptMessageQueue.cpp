#include "Runtime/Mono/ScriptMessageQueue.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace
{
// Installed by the scripting bridge before the first delivery.
std::atomic<ScriptMessageReceiver> s_Receiver{nullptr};

// Main thread only: conversion runs nowhere else.
int s_ArgumentNesting = 0;

bool IsWithinLimit(const std::string& text)
{
    return text.size() <= kMaxScriptMessageTextLength;
}

bool IsWithinLimit(const ScriptMessageArgument& argument)
{
    if (!IsWithinLimit(argument.textValue))
        return false;
    for (const ScriptMessageArgument& element : argument.arrayValue)
        if (!IsWithinLimit(element))
            return false;
    return true;
}

MonoObject* ConvertAtCurrentLevel(const ScriptMessageArgument& argument)
{
    MonoDomain* domain = mono_domain_get();
    // Without a running runtime there is nothing to make values in.
    if (domain == nullptr)
        return nullptr;
    switch (argument.kind)
    {
    case kScriptMessageArgumentInteger:
    {
        int32_t value = argument.intValue;
        return mono_value_box(domain, mono_get_int32_class(), &value);
    }
    case kScriptMessageArgumentFloat:
    {
        float value = argument.floatValue;
        return mono_value_box(domain, mono_get_single_class(), &value);
    }
    case kScriptMessageArgumentText:
        return reinterpret_cast<MonoObject*>(CreateScriptingStringFromStdString(argument.textValue));
    case kScriptMessageArgumentArray:
    {
        const uintptr_t count = argument.arrayValue.size();
        MonoArray* array = mono_array_new(domain, mono_get_object_class(), count);
        // The array is reachable from this stack frame only, which the
        // collector scans; each store goes through the write barrier.
        for (uintptr_t i = 0; i < count; ++i)
            mono_array_setref(array, i, ConvertScriptMessageArgument(argument.arrayValue[i]));
        return reinterpret_cast<MonoObject*>(array);
    }
    default:
        return nullptr;
    }
}
} // namespace

ScriptMessageQueue& ScriptMessageQueue::Get()
{
    // Thread-safe construction on first use; never destroyed, since plugin
    // threads may still append while the process ends.
    static ScriptMessageQueue* s_Queue = new ScriptMessageQueue();
    return *s_Queue;
}

bool ScriptMessageQueue::Append(ScriptMessage message)
{
    if (!IsWithinLimit(message.objectName) || !IsWithinLimit(message.methodName) || !IsWithinLimit(message.argument))
    {
        ErrorString("SendMessage: message text too long, message dropped");
        return false;
    }
    MutexLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
    return true;
}

size_t ScriptMessageQueue::GetQueuedCount()
{
    MutexLock lock(m_Mutex);
    return m_Messages.size();
}

std::vector<ScriptMessage> ScriptMessageQueue::TakeQueuedMessages()
{
    MutexLock lock(m_Mutex);
    std::vector<ScriptMessage> taken;
    taken.swap(m_Messages);
    return taken;
}

void ScriptMessageQueue::DeliverAll()
{
    MutexLock lock(m_Mutex);
    const ScriptMessageReceiver receiver = s_Receiver.load();
    // The length is read again after every message: a script may append.
    for (size_t i = 0; i < m_Messages.size(); ++i)
    {
        // Moved out, so that an append during the script call cannot move it.
        const ScriptMessage message = std::move(m_Messages[i]);
        Transform* found = FindGameObjectByPath(message.objectName.c_str());
        if (found == nullptr)
        {
            PrintConsole("SendMessage: object %s not found!\n", message.objectName.c_str());
            continue;
        }
        MonoObject* argument = ConvertScriptMessageArgument(message.argument);
        GameObject* gameObject = found->GetGameObject();
        const bool received =
            gameObject != nullptr && receiver != nullptr && receiver(*gameObject, message.methodName.c_str(), argument);
        if (!received)
            PrintConsole("SendMessage: object %s does not have receiver for function %s!\n", message.objectName.c_str(),
                         message.methodName.c_str());
    }
    // clear keeps the storage for the next frame.
    m_Messages.clear();
}

MonoObject* ConvertScriptMessageArgument(const ScriptMessageArgument& argument)
{
    MonoObject* result = nullptr;
    if (++s_ArgumentNesting <= kMaxScriptMessageArgumentNesting)
        result = ConvertAtCurrentLevel(argument);
    --s_ArgumentNesting;
    return result;
}

void SetScriptMessageReceiver(ScriptMessageReceiver receiver)
{
    s_Receiver.store(receiver);
}

extern "C" void SendScriptMessage(const char* objectName, const char* methodName, const char* text)
{
    // Measured before copying: an unterminated or huge text costs no copy.
    for (const char* part : {objectName, methodName, text})
        if (part != nullptr && strnlen(part, kMaxScriptMessageTextLength + 1) > kMaxScriptMessageTextLength)
        {
            ErrorString("SendMessage: message text too long, message dropped");
            return;
        }
    ScriptMessage message;
    message.objectName = objectName ? objectName : "";
    message.methodName = methodName ? methodName : "";
    message.argument.kind = kScriptMessageArgumentText;
    message.argument.intValue = -1;
    message.argument.floatValue = -1.0f;
    message.argument.textValue = text ? text : "";
    ScriptMessageQueue::Get().Append(std::move(message));
}
