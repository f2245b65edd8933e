// One managed runtime for the whole test binary: Mono cannot be started again
// once stopped.
#include <gtest/gtest.h>
#include <mono/jit/jit.h>
#include <mono/metadata/mono-config.h>

#include <cstdlib>

namespace
{
class ManagedRuntimeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
        mono_config_parse(nullptr);
        m_Domain = mono_jit_init_version("nexil-platform-tests", "v4.0.30319");
        ASSERT_NE(m_Domain, nullptr);
    }
    void TearDown() override
    {
        if (m_Domain != nullptr)
            mono_jit_cleanup(m_Domain);
    }

private:
    MonoDomain* m_Domain = nullptr;
};

const ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new ManagedRuntimeEnvironment());
} // namespace

// The managed runtime keeps a few small blocks until the process ends; leak
// checking of sanitizer builds is told so here, as the test host's
// suppression file tells it for the managed tests.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:libmono-2.0\n";
}
