#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/foundation/logging/Logging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace
{
ScriptingDomainPtr NoRootDomain(const char*, const char*)
{
    return nullptr;
}
} // namespace

TEST(MonoStartupDeathTest, NoRootDomain_EndsTheProcessWithCode1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetConsoleOutputStream(stderr);
            SetRootDomainFactory(&NoRootDomain);
            StartManagedRuntimeOrExit({NEXIL_MONO_TEST_DATA "/Managed"}, NEXIL_MONO_TEST_DATA "/Managed");
        },
        ::testing::ExitedWithCode(1), "   mono intialization failed\n");
}

TEST(MonoStartupTest, NoRootDomain_AnswersFalseWithoutStarting)
{
    RootDomainFactory previous = SetRootDomainFactory(&NoRootDomain);
    EXPECT_FALSE(StartManagedRuntime({NEXIL_MONO_TEST_DATA "/Managed"}, NEXIL_MONO_TEST_DATA "/Managed"));
    EXPECT_FALSE(IsManagedRuntimeStarted());
    SetRootDomainFactory(previous);
}

// A crash of a started runtime ends the process with the runtime's own report
// and no debugger attached to it (gdb, where installed, would hold the dying
// process for its dump).
TEST(MonoStartupDeathTest, CrashAfterStart_EndsWithoutADebuggerDump)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("MONO_DEBUG");
            // The runtime writes its crash report to standard output.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            SetConsoleOutputStream(stderr);
            StartManagedRuntimeOrExit({NEXIL_MONO_TEST_DATA "/Managed"}, NEXIL_MONO_TEST_DATA "/Managed");
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT),
        ::testing::AllOf(::testing::HasSubstr("Native stacktrace"),
                         ::testing::Not(::testing::HasSubstr("External Debugger Dump"))));
}
