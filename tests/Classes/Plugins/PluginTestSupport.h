#pragma once

#include "Classes/Plugins/PluginEntryPoints.h"
#include "Runtime/Mono/ScriptMessageQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

// (object, method, text) of a queued script message.
using QueuedMessage = std::tuple<std::string, std::string, std::string>;

inline std::vector<QueuedMessage> TakeQueuedMessages()
{
    std::vector<QueuedMessage> result;
    for (const ScriptMessage& message : ScriptMessageQueue::Get().TakeQueuedMessages())
        result.emplace_back(message.objectName, message.methodName, message.argument.textValue);
    return result;
}

// The entry point of the name from the plugins' table, as the scripting
// bridge binds it; fails the test when the name is missing.
template <class Function> Function* EntryPoint(const char* name)
{
    void* function = FindPluginEntryPoint(name);
    EXPECT_NE(function, nullptr) << name;
    return reinterpret_cast<Function*>(function);
}

// The text of a heap result, freed as the runtime's marshaller frees it.
inline std::string TakeHeapText(char* text)
{
    EXPECT_NE(text, nullptr);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}
