#include "tests/game/support/GameTestHooks.h"

#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHost.h"

#include <mono/metadata/object.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
// Made and dropped on the main thread; the capture itself takes messages from any thread.
std::unique_ptr<LogCapture> s_Capture;

bool HasEntry(int32_t index, LogCapture::Entry& entry)
{
    if (s_Capture == nullptr || index < 0)
        return false;
    const std::vector<LogCapture::Entry> entries = s_Capture->Entries();
    if (static_cast<size_t>(index) >= entries.size())
        return false;
    entry = entries[static_cast<size_t>(index)];
    return true;
}

int32_t TestLog_Count()
{
    return s_Capture != nullptr ? static_cast<int32_t>(s_Capture->Entries().size()) : 0;
}

void TestLog_Clear()
{
    if (s_Capture != nullptr)
        s_Capture->Clear();
}

// Null for an index out of range.
MonoString* TestLog_Message(int32_t index)
{
    LogCapture::Entry entry;
    return HasEntry(index, entry) ? CreateScriptingStringFromStdString(entry.message) : nullptr;
}

// The entry's LogType (0 error, 2 warning, 3 log, 4 exception), -1 out of range.
int32_t TestLog_Type(int32_t index)
{
    LogCapture::Entry entry;
    return HasEntry(index, entry) ? static_cast<int32_t>(LogTypeFromMode(entry.mode)) : -1;
}

// The instance ID of the object the entry concerns (0 for none), 0 out of range.
int32_t TestLog_InstanceID(int32_t index)
{
    LogCapture::Entry entry;
    return HasEntry(index, entry) ? entry.instanceID : 0;
}
// The resource table of the built-in resources, made on first use; the
// assets it names live until the host stops.
ResourceManager& TestResourceTable()
{
    ResourceManager* table = GetResourceManager();
    if (table == nullptr)
    {
        table = static_cast<ResourceManager*>(EngineHost::NewLooseObject(ResourceManager::kClassID));
        SetManagerInSlot(ManagerContext::kResourceManager, table);
    }
    return *table;
}

// A text asset of these bytes under the path (the table looks paths up in
// lower case), named after the path's last part.
void TestResources_AddText(MonoString* path, MonoArray* bytes)
{
    if (path == nullptr || bytes == nullptr)
        return;
    const std::string pathText = ScriptingStringToStdString(path);
    const std::string content(mono_array_addr_with_size(bytes, 1, 0), mono_array_length(bytes));
    auto* asset = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
    const size_t cut = pathText.find_last_of('/');
    asset->SetName(cut == std::string::npos ? pathText.c_str() : pathText.c_str() + cut + 1);
    asset->AssignScriptText(content);
    std::string key = pathText;
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    TestResourceTable().AddResource(key, asset);
}

// Empties the table; the assets stay until the host stops.
void TestResources_Clear()
{
    if (GetResourceManager() != nullptr)
        SetManagerInSlot(ManagerContext::kResourceManager, nullptr);
}
} // namespace

void RegisterGameTestHooks()
{
    AddInternalCall("TestResources::AddText", reinterpret_cast<const void*>(&TestResources_AddText));
    AddInternalCall("TestResources::Clear", reinterpret_cast<const void*>(&TestResources_Clear));
    AddInternalCall("TestLog::Count", reinterpret_cast<const void*>(&TestLog_Count));
    AddInternalCall("TestLog::Clear", reinterpret_cast<const void*>(&TestLog_Clear));
    AddInternalCall("TestLog::Message", reinterpret_cast<const void*>(&TestLog_Message));
    AddInternalCall("TestLog::Type", reinterpret_cast<const void*>(&TestLog_Type));
    AddInternalCall("TestLog::InstanceID", reinterpret_cast<const void*>(&TestLog_InstanceID));
}

void InstallGameTestHooks()
{
    AddInternalCallRegistrar(&RegisterGameTestHooks);
}

void StartGameTestLog()
{
    s_Capture = std::make_unique<LogCapture>();
}

void StopGameTestLog()
{
    s_Capture.reset();
}
