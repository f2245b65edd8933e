/*
 * Checks how an argument block stores call arguments and hands them to Mono, both on its own and
 * as part of an invocation that runs a managed method. Values go in through the typed Add calls
 * and come back out through the recorded kinds and the pointer array. Further tests hold a filled
 * block against a method's parameters, first by count and class, then by trimming surplus
 * arguments. The fixture adds nothing of its own to MonoBridgeTest.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArgumentBlock.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <cstring>

namespace
{
class ScriptingArgumentBlockTest : public MonoBridgeTest
{
};
} // namespace

TEST_F(ScriptingArgumentBlockTest, ByValueKinds_PointAtTheirSlotsAndReferencesAreTheObjects)
{
    ScriptingArgumentBlock block;
    EXPECT_EQ(block.GetCount(), 0);
    MonoObject* object = NewScriptingObject(MonoTestRuntime::ScriptClass("InvocationTarget"));
    block.AddBoolean(true);
    block.AddInt(-7);
    block.AddFloat(2.5f);
    block.AddObject(object);
    block.AddString("text");
    ASSERT_EQ(block.GetCount(), 5);

    // Value kinds need one more dereference, because their entries point at storage for the value.
    // Objects and strings are themselves the entries, which is the form mono_runtime_invoke takes
    // for reference arguments.
    void** pointers = block.GetArgumentPointers();
    EXPECT_EQ(block.GetKind(0), ScriptingArgumentBlock::kBoolean);
    EXPECT_EQ(*static_cast<MonoBoolean*>(pointers[0]), 1);
    EXPECT_EQ(block.GetKind(1), ScriptingArgumentBlock::kInt);
    EXPECT_EQ(*static_cast<int32_t*>(pointers[1]), -7);
    EXPECT_EQ(block.GetKind(2), ScriptingArgumentBlock::kFloat);
    EXPECT_EQ(*static_cast<float*>(pointers[2]), 2.5f);
    EXPECT_EQ(block.GetKind(3), ScriptingArgumentBlock::kObject);
    EXPECT_EQ(pointers[3], object);
    EXPECT_EQ(block.GetKind(4), ScriptingArgumentBlock::kString);
    EXPECT_EQ(ScriptingStringToStdString(static_cast<MonoString*>(pointers[4])), "text");
}

TEST_F(ScriptingArgumentBlockTest, TenArguments_OfEveryKind_ReachTheMethod)
{
    ScriptingInvocation invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "DescribeTen"));
    MonoArray* numbers = CreateScriptingArray(mono_get_int32_class(), 3);
    invocation.AddBoolean(true);
    invocation.AddInt(7);
    invocation.AddFloat(2.5f);
    invocation.AddString("text");
    invocation.AddObject(NewScriptingObject(MonoTestRuntime::ScriptClass("InvocationTarget")));
    invocation.AddArray(numbers);
    // Six arguments are already in place, so these four bring the total to ten. The expected text
    // folds them into its last field: 1 + 2 + 3 + 4 = 10.
    for (int value : {1, 2, 3, 4})
        invocation.AddInt(value);
    ASSERT_TRUE(invocation.Check());
    MonoObject* result = invocation.InvokeNoException();
    EXPECT_EQ(ScriptingStringToStdString(reinterpret_cast<MonoString*>(result)), "True|7|2.5|text|InvocationTarget|3|10");
}

TEST_F(ScriptingArgumentBlockTest, EleventhArgument_IsRefusedWithAnError)
{
    ScriptingArgumentBlock block;
    for (int i = 0; i < ScriptingArgumentBlock::kMaxArguments; ++i)
        block.AddInt(i);
    // Capturing starts after the block is full, so the two entries counted below come from the two
    // refused calls alone.
    ScriptLogCapture log;
    block.AddInt(10);
    block.AddString("more");
    EXPECT_EQ(block.GetCount(), ScriptingArgumentBlock::kMaxArguments);
    EXPECT_EQ(log.Entries().size(), 2u);
    // The last slot still holds 9 rather than 10, so a refused argument doesn't overwrite an
    // accepted one.
    EXPECT_EQ(*static_cast<int32_t*>(block.GetArgumentPointers()[9]), 9);
}

TEST_F(ScriptingArgumentBlockTest, CheckArguments_ComparesTheCountAndTheObjectClasses)
{
    ScriptingMethodHandle* takesComponent = MonoTestRuntime::ScriptMethod("InvocationTargets", "TakesComponent");
    ScriptingClassPtr component = MonoTestRuntime::Manager().GetEngineClass("Component");
    ScriptingClassPtr behaviour = MonoTestRuntime::Manager().GetEngineClass("Behaviour");
    struct Case
    {
        const char* name;
        MonoObject* argument;
        int count;
        bool passes;
    };
    // A null argument has no class to compare and passes for an object parameter. The two count
    // cases use null for that reason: only the number of arguments can make them fail.
    const Case cases[] = {
        {"the declared class", NewScriptingObject(component), 1, true},
        {"a derived class", NewScriptingObject(behaviour), 1, true},
        {"null", nullptr, 1, true},
        {"an unrelated class", NewScriptingObject(MonoTestRuntime::ScriptClass("InvocationTarget")), 1, false},
        {"too many arguments", nullptr, 2, false},
        {"too few arguments", nullptr, 0, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ScriptingArgumentBlock block;
        for (int i = 0; i < test.count; ++i)
            block.AddObject(test.argument);
        EXPECT_EQ(block.CheckArguments(*takesComponent), test.passes);
    }
}

TEST_F(ScriptingArgumentBlockTest, AdjustArgumentCount_LowersToTheParameterCount)
{
    ScriptingMethodHandle* add = MonoTestRuntime::ScriptMethod("InvocationTargets", "Add");
    ScriptingArgumentBlock block;
    block.AddInt(1);
    block.AddInt(2);
    block.AddInt(3);
    // Add takes two parameters, so the count goes from 3 to 2 and the block then passes the check.
    block.AdjustArgumentCount(*add);
    EXPECT_EQ(block.GetCount(), 2);
    EXPECT_TRUE(block.CheckArguments(*add));

    ScriptingArgumentBlock shorter;
    shorter.AddInt(1);
    // Adjusting only ever lowers the count: one argument for two parameters stays one, and nothing
    // is filled in.
    shorter.AdjustArgumentCount(*add);
    EXPECT_EQ(shorter.GetCount(), 1);
}
