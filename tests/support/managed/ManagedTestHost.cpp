// Runs the NUnit console runner inside this process, after the engine's
// internal calls are registered, so that managed tests can reach the natives.
//
//   nexil_managed_test_host <nunit-console.exe> [runner arguments...]
//
// Returns the runner's exit code (its count of failures and errors), clamped
// so that no count reads as success once the process status wraps at 256.

#include "bindings/CoreBindings.h"
#include "bindings/MathBindings.h"
#include "tests/support/enginehost/EngineTestHooks.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kUsageError = 2;
constexpr int kRunnerMissing = 3;
// Largest status that still reads as "this many failed" rather than a signal.
constexpr int kMaxFailureStatus = 100;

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

    // Mono 6.8's default hybrid suspend can abort when a caught exception's
    // trace is printed from embedded code; preemptive suspend does not.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);

    // File and line numbers in the traces of failing tests.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);
    mono_config_parse(nullptr);
    MonoDomain* domain = mono_jit_init_version("nexil-managed-tests", "v4.0.30319");
    // The runner reads its own configuration file; without a configuration
    // System.Configuration fails in an embedded runtime.
    const std::string configFile = FileNameOf(runnerPath) + ".config";
    mono_domain_set_config(domain, DirectoryOf(runnerPath).c_str(), configFile.c_str());

    RegisterMathBindings();
    // Value classes whose natives need no engine state.
    RegisterAnimationCurveBindings();
    RegisterAnimationInfoBindings();
    RegisterGradientBindings();
    RegisterRectOffsetBindings();
    RegisterGUIStyleBindings();
    RegisterGUIStyleStateBindings();
    // The scripts' random numbers, and the tests' hooks that seed them (replays).
    RegisterRandomBindings();
    RegisterEngineTestHooks();

    MonoAssembly* runner = mono_domain_assembly_open(domain, runnerPath.c_str());
    if (runner == nullptr)
    {
        std::fprintf(stderr, "cannot load the test runner %s\n", runnerPath.c_str());
        return kRunnerMissing;
    }

    // The runner's Main sees argv[1..] as its arguments.
    std::vector<char*> runnerArgs(argv + 1, argv + argc);
    const int status = mono_jit_exec(domain, runner, static_cast<int>(runnerArgs.size()), runnerArgs.data());

    mono_jit_cleanup(domain);
    if (status < 0)
        return kMaxFailureStatus;
    return status > kMaxFailureStatus ? kMaxFailureStatus : status;
}
