/*
 * Gives managed test code two internal calls that set the scripts' random generator to known
 * values, so that runs repeat.
 */
#include "tests/support/enginehost/EngineTestHooks.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bindings/CoreBindings.h"
#include "bindings/RandomGenerator.h"

#include <cstdint>

namespace
{
void TestRandom_Seed(uint32_t seconds)
{
    SeedScriptRandomForTests(seconds);
}

void TestRandom_SetState(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    SetScriptRandomStateForTests({x, y, z, w});
}
} // namespace

void RegisterEngineTestHooks()
{
    AddInternalCall("TestRandom::Seed", reinterpret_cast<const void*>(&TestRandom_Seed));
    AddInternalCall("TestRandom::SetState", reinterpret_cast<const void*>(&TestRandom_SetState));
}

void InstallCoreBindingsAndTestHooks()
{
    InstallCoreBindings();
    // Hands the function over instead of calling it; the managed test host calls it directly.
    AddInternalCallRegistrar(&RegisterEngineTestHooks);
}
