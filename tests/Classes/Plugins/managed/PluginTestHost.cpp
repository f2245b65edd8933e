// Runs the NUnit console runner inside this process with the plugins'
// entry points bound to "__Internal", as the scripting bridge binds them, so
// that C# tests call them through platform invoke.
//
//   shell_plugins_managed_host <nunit-console.exe> [runner arguments...]

#include "Classes/Plugins/PluginEntryPoints.h"
#include "Classes/Plugins/PluginHeapString.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Classes/Plugins/QuitDialog.h"
#include "Classes/Plugins/StoreChannelAccountClient.h"
#include "Classes/Plugins/VrSdkConector.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/PlatformIOS/BundleInfo.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/utils/mono-dl-fallback.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kUsageError = 2;
constexpr int kRunnerMissing = 3;
constexpr int kMaxFailureStatus = 100;
constexpr const char* kPluginLibraryName = "nexil-plugin-table";
int s_PluginLibraryHandle = 0;

class TestBundle : public BundleInfo
{
public:
    bool getString(const char* key, std::string* value) override
    {
        if (std::strcmp(key, "CFBundleShortVersionString") != 0)
            return false;
        *value = "2.7.4";
        return true;
    }
};
TestBundle s_Bundle;

// Records the dialog instead of showing it; nothing is pressed.
class RecordingAlerts : public AlertPresenter
{
public:
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              const std::function<void(int)>&) override
    {
        last = title + "|" + message + "|" + (buttons.empty() ? "" : buttons[0]);
    }
    std::string last;
};
RecordingAlerts s_Alerts;

// Test-only entry points the C# tests read the plugins' effects through.
extern "C" char* NexilTestTakeScriptMessages()
{
    std::string text;
    for (const ScriptMessage& message : ScriptMessageQueue::Get().TakeQueuedMessages())
        text += message.objectName + "|" + message.methodName + "|" + message.argument.textValue + "\n";
    return CopyToPluginHeapString(text);
}

extern "C" char* NexilTestLastPaymentBill()
{
    const auto payments = StoreChannelAccountClient::defaultPlatform().payments();
    return CopyToPluginHeapString(payments.empty() ? "" : payments.back().billNumber);
}

extern "C" void NexilTestSetAccount(const char* uin, const char* session, const char* nick)
{
    StoreChannelAccountClient::defaultPlatform().setAccount(uin, session, nick);
}

extern "C" void NexilTestFirstPaymentResult(int status, const char* bill)
{
    if (StoreChannelAccountDelegate* delegate = StoreChannelAccountClient::defaultPlatform().delegate())
        delegate->firstPaymentPackageResult(status, bill ? bill : "");
}

extern "C" int NexilTestScheduledNotificationCount()
{
    return int(PushNotificationClient::shared().scheduledNotifications().size());
}

extern "C" char* NexilTestLastAlert()
{
    return CopyToPluginHeapString(s_Alerts.last);
}

struct TestEntryPoint
{
    const char* name;
    void* function;
};
const TestEntryPoint kTestEntryPoints[] = {
    {"NexilTestTakeScriptMessages", reinterpret_cast<void*>(&NexilTestTakeScriptMessages)},
    {"NexilTestLastPaymentBill", reinterpret_cast<void*>(&NexilTestLastPaymentBill)},
    {"NexilTestSetAccount", reinterpret_cast<void*>(&NexilTestSetAccount)},
    {"NexilTestFirstPaymentResult", reinterpret_cast<void*>(&NexilTestFirstPaymentResult)},
    {"NexilTestScheduledNotificationCount", reinterpret_cast<void*>(&NexilTestScheduledNotificationCount)},
    {"NexilTestLastAlert", reinterpret_cast<void*>(&NexilTestLastAlert)},
};

// Only the plugin table's name is ours; the runtime's other probes (the
// ahead-of-time "*.dll.so" files among them) are left to it.
void* LoadPluginLibrary(const char* name, int, char**, void*)
{
    return name != nullptr && std::strcmp(name, kPluginLibraryName) == 0 ? &s_PluginLibraryHandle : nullptr;
}

void* FindPluginSymbol(void* handle, const char* name, char**, void*)
{
    if (handle != &s_PluginLibraryHandle || name == nullptr)
        return nullptr;
    if (void* function = FindPluginEntryPoint(name))
        return function;
    for (const TestEntryPoint& entry : kTestEntryPoints)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}

void* ClosePluginLibrary(void*, void*)
{
    return nullptr;
}

std::string DirectoryOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <nunit-console.exe> [runner arguments...]\n", argv[0]);
        return kUsageError;
    }
    const std::string runnerPath = argv[1];
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    SetBundleInfo(&s_Bundle);
    SetAlertPresenter(&s_Alerts);

    mono_config_parse(nullptr);
    mono_dllmap_insert(nullptr, "__Internal", nullptr, kPluginLibraryName, nullptr);
    mono_dl_fallback_register(&LoadPluginLibrary, &FindPluginSymbol, &ClosePluginLibrary, nullptr);
    MonoDomain* domain = mono_jit_init_version("nexil-plugin-tests", "v4.0.30319");
    const std::string configFile = FileNameOf(runnerPath) + ".config";
    mono_domain_set_config(domain, DirectoryOf(runnerPath).c_str(), configFile.c_str());

    MonoAssembly* runner = mono_domain_assembly_open(domain, runnerPath.c_str());
    if (runner == nullptr)
    {
        std::fprintf(stderr, "cannot load the test runner %s\n", runnerPath.c_str());
        return kRunnerMissing;
    }
    std::vector<char*> runnerArgs(argv + 1, argv + argc);
    const int status = mono_jit_exec(domain, runner, static_cast<int>(runnerArgs.size()), runnerArgs.data());
    mono_jit_cleanup(domain);
    if (status < 0)
        return kMaxFailureStatus;
    return status > kMaxFailureStatus ? kMaxFailureStatus : status;
}
