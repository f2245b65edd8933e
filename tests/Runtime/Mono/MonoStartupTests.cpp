#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/foundation/logging/Logging.h"

#include <gtest/gtest.h>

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
