/*
 * Runs managed methods in a runtime that has no JIT to fall back on, and checks a call with
 * arguments, the native entry points and a thrown exception, in that order, in one test.
 */
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

// The assemblies of this binary are compiled fully ahead of time and linked
// in; the runtime starts in full ahead-of-time mode and runs the scripts
// without its JIT.
TEST(MonoAotTest, FullAheadOfTimeRuntime_RunsTheScripts)
{
    MonoTestRuntime::Start();
    ASSERT_TRUE(IsFullAotBuild());
    EXPECT_EQ(UseDirectAotCalls, 0);
    EXPECT_NE(MonoTestRuntime::Manager().GetCommonClasses().monoBehaviour, nullptr);

    ScriptingInvocation add(MonoTestRuntime::ScriptMethod("InvocationTargets", "Add"));
    // No direct entry is expected for the method, in line with direct calls being switched off
    // above.
    EXPECT_EQ(DirectEntryOf(*add.method), nullptr);
    // Arguments go in by position, and Check has to accept them before the call is made. The int
    // result comes back boxed, 40 + 2 = 42.
    add.AddInt(40);
    add.AddInt(2);
    ASSERT_TRUE(add.Check());
    MonoObject* sum = add.InvokeNoException();
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(mono_object_unbox(sum)), 42);

    ScriptingInvocation entryPoints(MonoTestRuntime::ScriptMethod("EntryPointCalls", "CallAll"));
    MonoArray* answers = reinterpret_cast<MonoArray*>(entryPoints.InvokeNoException());
    ASSERT_EQ(GetScriptingArrayLength(answers), kNativeEntryPointCount);
    // The last element, at index count - 1, is expected to hold the count itself.
    EXPECT_EQ(GetScriptingArrayInt(answers, kNativeEntryPointCount - 1), kNativeEntryPointCount);

    // Captures from before the call, since the exception is logged during it as well as left in
    // the invocation.
    ScriptLogCapture log;
    ScriptingInvocationNoArgs throws(MonoTestRuntime::ScriptMethod("InvocationTargets", "Throws"));
    EXPECT_EQ(throws.InvokeNoException(), nullptr);
    EXPECT_NE(throws.exception, nullptr);
    EXPECT_EQ(log.CountContaining("InvalidOperationException: boom"), 1);
}
