#include "Runtime/Mono/MonoRuntime.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/NativeEntryPoints.h"
#include "Runtime/Mono/ScriptUpdatePass.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/threads.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

// Exported by the runtime but missing from its public headers.
extern "C" void mono_set_defaults(int verbose_level, uint32_t opts);
extern "C" uint32_t mono_parse_default_optimizations(const char* p);

namespace
{
constexpr const char* kRootDomainName = "Nexil Root Domain";
// The runtime version the assemblies are compiled for (mcs builds 4.x).
constexpr const char* kRuntimeVersion = "v4.0.30319";
// Without a configuration file name System.Configuration fails inside an
// embedded runtime; the file itself need not exist.
constexpr const char* kDomainConfigFileName = "Nexil.config";
constexpr int kStartFailureExitCode = 1;

ScriptingDomainPtr DefaultRootDomain(const char* name, const char* runtimeVersion)
{
    return mono_jit_init_version(name, runtimeVersion);
}

// Written on the main thread at start and stop; read by the load hook, which
// the runtime calls while the main thread loads assemblies.
std::vector<std::string>* s_PlatformPaths = nullptr;
RootDomainFactory s_RootDomainFactory = &DefaultRootDomain;
ScriptingDomainPtr s_RootDomain = nullptr;
std::atomic<bool> s_Started{false};
std::atomic<bool> s_HasMainThread{false};
pthread_t s_MainThread;

void AssemblyLoadHook(MonoAssembly* assembly, void*)
{
    MonoImage* image = mono_assembly_get_image(assembly);
    const char* fileName = image != nullptr ? mono_image_get_filename(image) : nullptr;
    if (fileName != nullptr)
        IsPlatformAssembly(fileName);
}

std::string JoinPaths(const std::vector<std::string>& paths)
{
    std::string joined;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        if (i != 0)
            joined += ':';
        joined += paths[i];
    }
    return joined;
}
} // namespace

RootDomainFactory SetRootDomainFactory(RootDomainFactory factory)
{
    RootDomainFactory previous = s_RootDomainFactory;
    s_RootDomainFactory = factory != nullptr ? factory : &DefaultRootDomain;
    return previous;
}

bool StartManagedRuntime(const std::vector<std::string>& searchPaths, const std::string& configPath)
{
    // With the runtime's default hybrid suspend a collection waits forever for
    // a thread blocked in native code; preemptive suspend is decided here, once.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    // On a crash the runtime prints the native and managed stacks, then by
    // default attaches gdb to the dying process for a second dump, which can
    // take minutes on a loaded machine (a crashed player then hangs instead of
    // ending). A developer who sets MONO_DEBUG chooses for themselves.
    setenv("MONO_DEBUG", "no-gdb-backtrace", 0);

    delete s_PlatformPaths;
    s_PlatformPaths = new std::vector<std::string>();

    for (size_t i = 0; i < searchPaths.size(); ++i)
        PrintConsole("Mono path[%d] = '%s'\n", int(i), searchPaths[i].c_str());
    PrintConsole("Mono config path = '%s'\n", configPath.c_str());

    const std::string firstPath = searchPaths.empty() ? std::string() : searchPaths[0];
    mono_set_dirs(firstPath.c_str(), configPath.c_str());
    const std::string joined = JoinPaths(searchPaths);
    mono_set_assemblies_path(joined.c_str());
    *s_PlatformPaths = searchPaths;

    mono_config_parse(nullptr);
    mono_set_defaults(0, mono_parse_default_optimizations(nullptr));
    // File and line numbers in managed stack traces (the assemblies carry .mdb symbols).
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    InstallScriptingWrapperInternalCalls();
    AddInternalCallRegistrar(&RegisterScriptUpdatePassInternalCalls);
    s_RootDomain = s_RootDomainFactory(kRootDomainName, kRuntimeVersion);
    if (s_RootDomain == nullptr)
        return false;
    mono_domain_set_config(s_RootDomain, firstPath.c_str(), kDomainConfigFileName);
    InstallNativeEntryPointResolver();

    mono_thread_set_main(mono_thread_current());
    s_MainThread = pthread_self();
    s_HasMainThread.store(true, std::memory_order_release);
    s_Started.store(true, std::memory_order_release);

    GetModuleRegistry().SetRegisterAllInternalCalls(&RegisterAllInternalCalls);
    RegisterRuntimeBindingsAndModules();
    return true;
}

void StartManagedRuntimeOrExit(const std::vector<std::string>& searchPaths, const std::string& configPath)
{
    if (StartManagedRuntime(searchPaths, configPath))
        return;
    PrintConsole("   %s\n", "mono intialization failed");
    std::exit(kStartFailureExitCode);
}

void StopManagedRuntime()
{
    if (!s_Started.exchange(false))
        return;
    mono_runtime_set_shutting_down();
    mono_jit_cleanup(mono_get_root_domain());
    s_RootDomain = nullptr;
    delete s_PlatformPaths;
    s_PlatformPaths = nullptr;
}

bool IsManagedRuntimeStarted()
{
    return s_Started.load(std::memory_order_acquire);
}

ScriptingDomainPtr GetScriptingRootDomain()
{
    return s_RootDomain;
}

bool IsMainScriptingThread()
{
    return s_HasMainThread.load(std::memory_order_acquire) && pthread_equal(pthread_self(), s_MainThread) != 0;
}

bool IsPlatformAssembly(const char* imageFileName)
{
    std::string fileName = imageFileName != nullptr ? imageFileName : "";
    std::replace(fileName.begin(), fileName.end(), '\\', '/');
    const size_t slash = fileName.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : fileName.substr(0, slash);
    bool platform = false;
    if (s_PlatformPaths != nullptr)
        platform = std::find(s_PlatformPaths->begin(), s_PlatformPaths->end(), directory) != s_PlatformPaths->end();
    if (platform)
        PrintConsole("Platform assembly: %s (this message is harmless)\n", imageFileName);
    else
        PrintConsole("Non platform assembly: %s (this message is harmless)\n", imageFileName);
    return platform;
}

void InstallRuntimeHooksBeforeLoading()
{
    // The runtime's platform-assembly question exists only in its CoreCLR
    // security mode, which this runtime does not run in: the question is asked
    // from the assembly-load hook instead. Installed once.
    static bool s_Installed = false;
    if (s_Installed)
        return;
    s_Installed = true;
    mono_install_assembly_load_hook(&AssemblyLoadHook, nullptr);
}
