/*
 * Checks that managed code reaches native entry points by name, and that the class list and the
 * internal calls are in place once the runtime has started. The scripts' EntryPointCalls class
 * makes the calls and returns what it got as an array or a string. The expected answers come from
 * the table that the test environment registers, where each entry returns its position.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/NativeEntryPoints.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/Object.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

namespace
{
class NativeEntryPointTest : public MonoBridgeTest
{
};

MonoObject* CallEntryPointScript(const char* method)
{
    ScriptingInvocation invocation(MonoTestRuntime::ScriptMethod("EntryPointCalls", method));
    EXPECT_TRUE(invocation.Check());
    return invocation.InvokeNoException();
}
} // namespace

TEST_F(NativeEntryPointTest, EveryEntryPoint_ResolvesThroughInternal)
{
    MonoArray* answers = reinterpret_cast<MonoArray*>(CallEntryPointScript("CallAll"));
    ASSERT_NE(answers, nullptr);
    // A shorter array would make the indexed reads below invalid, so a wrong length ends the test
    // here.
    ASSERT_EQ(GetScriptingArrayLength(answers), kNativeEntryPointCount);
    for (int i = 0; i < kNativeEntryPointCount; ++i)
    {
        SCOPED_TRACE(kNativeEntryPointNames[i]);
        // Positions count from 1: the entry at index 0 must answer 1. Two swapped entries would
        // show up here, although both names still resolve.
        EXPECT_EQ(GetScriptingArrayInt(answers, i), i + 1);
        EXPECT_NE(FindNativeEntryPoint(kNativeEntryPointNames[i]), nullptr);
    }
}

TEST_F(NativeEntryPointTest, NameOutsideTheList_RaisesTheRuntimesNotFoundException)
{
    MonoObject* answer = CallEntryPointScript("CallOutsideTheList");
    EXPECT_EQ(ScriptingStringToStdString(reinterpret_cast<MonoString*>(answer)), "System.EntryPointNotFoundException");
    EXPECT_EQ(FindNativeEntryPoint("OrvaneGetBatteryLevel"), nullptr);
    EXPECT_EQ(FindNativeEntryPoint("malloc"), nullptr);
}

TEST_F(NativeEntryPointTest, ClassList_RegistersOnlyTheListedClasses)
{
    EXPECT_EQ(Object::StringToClassID("MonoManager"), 116);
    ASSERT_NE(Object::GetClassInfo(116), nullptr);
    ASSERT_NE(Object::GetClassInfo(116)->base, nullptr);
    EXPECT_EQ(Object::GetClassInfo(116)->base->classID, 6);
    // A name that was not registered answers -1, not 0, since 0 is the class ID of Object.
    EXPECT_EQ(Object::StringToClassID("Terrain"), -1);
    EXPECT_EQ(Object::StringToClassID("GameObject"), 1);
}

TEST_F(NativeEntryPointTest, InternalCalls_AreRegisteredAtStart)
{
    // The bridge's own comparison and the tests' raising probes, at least.
    EXPECT_GE(GetRegisteredInternalCallCount(), 3);
}
