/*
 * Covers calls from native code into managed methods: preparing an invocation, checking it,
 * running it and reading its result or exception. Most tests capture the script log first, then
 * compare both the logged text and a managed call counter, so a refused call is shown to have been
 * reported and not to have run. Others look at direct entries, at calls from threads that are or
 * aren't attached to the runtime, and at looking methods up by name.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <gmock/gmock.h>

#include <thread>

using ::testing::HasSubstr;

namespace
{
class ScriptingInvocationTest : public MonoBridgeTest
{
protected:
    // Reads the counter by invoking a managed getter, so it must run on an attached thread. The
    // getter doesn't raise the count, which is why two readings with no call between them are
    // equal. A missing result gives -1, a value no count has.
    static int CallCount()
    {
        ScriptingInvocation invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "GetCallCount"));
        MonoObject* result = invocation.InvokeNoException();
        return result != nullptr ? *static_cast<int32_t*>(mono_object_unbox(result)) : -1;
    }

    // Reads the target's Calls field directly through Mono. No managed method runs, so looking at
    // the counter can't change it.
    static int TickCalls(MonoObject* target)
    {
        MonoClassField* field = mono_class_get_field_from_name(MonoTestRuntime::ScriptClass("InvocationTarget"), "Calls");
        int32_t calls = -1;
        mono_field_get_value(target, field, &calls);
        return calls;
    }
};
} // namespace

TEST_F(ScriptingInvocationTest, StaticMethodWithArguments_AnswersItsResult)
{
    ScriptingInvocation invocation(MonoTestRuntime::ScriptClass("InvocationTargets"), "Add");
    invocation.AddInt(40);
    invocation.AddInt(2);
    ASSERT_TRUE(invocation.Check());
    MonoException* exception = nullptr;
    MonoObject* result = invocation.Invoke(&exception);
    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(result, nullptr);
    // An int result comes back boxed and has to be unboxed before it can be read: 40 + 2 = 42.
    EXPECT_EQ(*static_cast<int32_t*>(mono_object_unbox(result)), 42);
}

TEST_F(ScriptingInvocationTest, MissingMethod_FailsTheCheckWithTheNullText)
{
    ScriptLogCapture log;
    // A failed lookup doesn't stop construction. It leaves the method null, and the check is what
    // reports it.
    ScriptingInvocation invocation(MonoTestRuntime::ScriptClass("InvocationTargets"), "Nope");
    EXPECT_EQ(invocation.method, nullptr);
    EXPECT_FALSE(invocation.Check());
    EXPECT_EQ(invocation.CheckAndInvoke(), nullptr);
    // Check and CheckAndInvoke each run the check, and each logs the text once.
    EXPECT_EQ(log.WithMessage("Failed to call function because it was null").size(), 2u);
}

TEST_F(ScriptingInvocationTest, InstanceAndStaticMismatches_AreRefusedWithTheContextObject)
{
    MonoObject* target = NewScriptingObject(MonoTestRuntime::ScriptClass("InvocationTarget"));
    ScriptLogCapture log;

    ScriptingInvocationNoArgs instanceCall(MonoTestRuntime::ScriptMethod("InvocationTarget", "Tick"));
    // The context set here comes back as the instanceID of the log entry, which ties the message
    // to an object.
    instanceCall.logContext = 321;
    EXPECT_EQ(instanceCall.CheckAndInvoke(), nullptr);
    const auto noObject = log.WithMessage("Failed to call instance function Tick because the no object was provided");
    ASSERT_EQ(noObject.size(), 1u);
    EXPECT_EQ(noObject[0].instanceID, 321);
    EXPECT_EQ(TickCalls(target), 0);

    const int countBefore = CallCount();
    ScriptingInvocationNoArgs staticCall(MonoTestRuntime::ScriptMethod("InvocationTargets", "Count"));
    // Giving a static method an object is refused too, not ignored. The counter read before and
    // after shows that Count didn't run.
    staticCall.object = target;
    staticCall.logContext = 654;
    EXPECT_EQ(staticCall.CheckAndInvoke(), nullptr);
    const auto withObject = log.WithMessage("Failed to call static function Count because an object was provided");
    ASSERT_EQ(withObject.size(), 1u);
    EXPECT_EQ(withObject[0].instanceID, 654);
    EXPECT_EQ(CallCount(), countBefore);

    // The invocation refused above can be used again once it has an object. Exactly one tick
    // confirms that the earlier attempt never reached the target.
    instanceCall.object = target;
    instanceCall.CheckAndInvoke();
    EXPECT_EQ(TickCalls(target), 1);
}

TEST_F(ScriptingInvocationTest, Exception_IsKeptAndLoggedOnceWithTheContextObject)
{
    ScriptLogCapture log;
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "Throws"));
    invocation.logContext = 777;
    MonoException* exception = nullptr;
    EXPECT_EQ(invocation.Invoke(&exception), nullptr);
    ASSERT_NE(exception, nullptr);
    // The exception is available in two places, through the out parameter and in the invocation's
    // own field, and both hold the same object.
    EXPECT_EQ(invocation.exception, exception);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(reinterpret_cast<MonoObject*>(exception))),
                 "InvalidOperationException");

    // Entries are filtered by mode, so the test counts exception entries only and doesn't depend
    // on other messages in the log.
    std::vector<ScriptLogCapture::Entry> logged;
    for (const ScriptLogCapture::Entry& entry : log.Entries())
    {
        if (entry.mode == kLogModeScriptingException)
            logged.push_back(entry);
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0].message, ::testing::StartsWith("InvalidOperationException: boom\n"));
    EXPECT_EQ(logged[0].instanceID, 777);
}

TEST_F(ScriptingInvocationTest, LoggingTurnedOff_KeepsTheExceptionSilently)
{
    ScriptLogCapture log;
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "Throws"));
    // This flag affects the log entry only. The exception is still caught and kept, so a caller
    // that turns logging off has to look at the field itself.
    invocation.logException = false;
    EXPECT_EQ(invocation.InvokeNoException(), nullptr);
    EXPECT_NE(invocation.exception, nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScriptingInvocationTest, InvokeReturnBool_IsTrueOnlyForATrueResultWithoutException)
{
    struct Case
    {
        const char* method;
        bool expected;
        size_t exceptionsLogged;
    };
    // A false result and an exception both answer false. The number of logged exceptions, 0
    // against 1, is what tells them apart.
    for (const Case& test : {Case{"ReturnsTrue", true, 0}, Case{"ReturnsFalse", false, 0},
                             Case{"ThrowsInsteadOfBool", false, 1}})
    {
        SCOPED_TRACE(test.method);
        ScriptLogCapture log;
        ScriptingInvocationNoArgs invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", test.method));
        EXPECT_EQ(invocation.InvokeReturnBool(), test.expected);
        size_t exceptions = 0;
        for (const ScriptLogCapture::Entry& entry : log.Entries())
            exceptions += entry.mode == kLogModeScriptingException ? 1 : 0;
        EXPECT_EQ(exceptions, test.exceptionsLogged);
    }
}

TEST_F(ScriptingInvocationTest, ParameterlessInstanceMethods_GetDirectEntriesForNothingOrReferenceResults)
{
    ScriptingMethodHandle* tick = MonoTestRuntime::ScriptMethod("InvocationTarget", "Tick");
    ScriptingMethodHandle* self = MonoTestRuntime::ScriptMethod("InvocationTarget", "Self");
    ScriptingMethodHandle* isReady = MonoTestRuntime::ScriptMethod("InvocationTarget", "IsReady");
    // A direct entry exists for parameterless instance methods that return nothing or a reference.
    // IsReady returns a bool and Count is static, so neither gets one.
    EXPECT_NE(DirectEntryOf(*tick), nullptr);
    EXPECT_NE(DirectEntryOf(*self), nullptr);
    EXPECT_EQ(DirectEntryOf(*isReady), nullptr);
    EXPECT_EQ(DirectEntryOf(*MonoTestRuntime::ScriptMethod("InvocationTargets", "Count")), nullptr);

    MonoObject* target = NewScriptingObject(MonoTestRuntime::ScriptClass("InvocationTarget"));
    ScriptingInvocationNoArgs tickCall(tick);
    tickCall.object = target;
    EXPECT_EQ(tickCall.InvokeNoException(), nullptr);
    EXPECT_EQ(TickCalls(target), 1);

    ScriptingInvocationNoArgs selfCall(self);
    selfCall.object = target;
    // Self returns its own object, so comparing pointers shows that the direct call passes the
    // target in and brings the reference back unchanged.
    EXPECT_EQ(selfCall.InvokeNoException(), target);

    // IsReady has no direct entry but takes the same invocation path for the caller, and its bool
    // result is still delivered.
    ScriptingInvocationNoArgs readyCall(isReady);
    readyCall.object = target;
    EXPECT_TRUE(readyCall.InvokeReturnBool());
}

TEST_F(ScriptingInvocationTest, UnattachedThread_IsRefusedAndMakesNoCall)
{
    // The method is looked up and the counter read on the test's own thread, because the worker
    // isn't attached and mustn't run managed code.
    ScriptingMethodPtr count = MonoTestRuntime::ScriptMethod("InvocationTargets", "Count")->method;
    const int before = CallCount();
    ScriptLogCapture log;
    std::thread worker([count] {
        MonoException* exception = nullptr;
        EXPECT_FALSE(IsCurrentThreadAttachedToScripting());
        // The refusal is a null result plus a log entry. The thread isn't attached on the caller's
        // behalf.
        EXPECT_EQ(InvokeMethodChecked(count, nullptr, &exception), nullptr);
    });
    // Joining first makes sure the worker has finished logging before the entries are read.
    worker.join();
    const auto refused = log.WithMessage("Thread is not attached to scripting runtime");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].mode, 0x40001);
    EXPECT_EQ(CallCount(), before);
}

TEST_F(ScriptingInvocationTest, AttachedThread_MakesTheCall)
{
    ScriptingMethodPtr count = MonoTestRuntime::ScriptMethod("InvocationTargets", "Count")->method;
    const int before = CallCount();
    std::thread worker([count] {
        // The scope has to be alive for the whole call, so it's the first thing the worker
        // creates. It's the one difference in setup from the refused thread above, and the count
        // goes up by exactly one.
        ScriptingThreadAttachScope attach;
        EXPECT_TRUE(attach.IsAttached());
        MonoException* exception = nullptr;
        InvokeMethodChecked(count, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
    });
    worker.join();
    EXPECT_EQ(CallCount(), before + 1);
}

TEST_F(ScriptingInvocationTest, CallsByName_LogTheirTextsWhenNothingIsFound)
{
    ScriptLogCapture log;
    // The text names both the class and the method, since this message is shared by a missing
    // class and a missing method.
    EXPECT_EQ(CallStaticMethodByName("NoSuchClass", "Run", nullptr), nullptr);
    EXPECT_EQ(log.WithMessage("Couldn't call method Run because the class NoSuchClass or method couldn't be found.")
                  .size(),
              1u);
    EXPECT_EQ(CallMethodByName(MonoTestRuntime::ScriptClass("InvocationTargets"), "Nope", nullptr), nullptr);
    EXPECT_EQ(log.WithMessage("Couldn't call method Nope in class InvocationTargets because it wasn't found.").size(),
              1u);

    const int before = CallCount();
    // A successful call by name is confirmed by the counter, because the call's result isn't used
    // here.
    CallMethodByName(MonoTestRuntime::ScriptClass("InvocationTargets"), "Count", nullptr);
    EXPECT_EQ(CallCount(), before + 1);
    MonoException* exception = nullptr;
    // With the optional last argument, the caller receives the exception that the managed method
    // threw.
    CallMethodByName(MonoTestRuntime::ScriptClass("InvocationTargets"), "Throws", nullptr, &exception);
    EXPECT_NE(exception, nullptr);
}

TEST_F(ScriptingInvocationTest, InvokeWithoutMethod_IsRefusedLikeTheCheck)
{
    ScriptLogCapture log;
    // A default-constructed invocation has no method but still accepts arguments. Invoke makes the
    // null check itself, so skipping Check doesn't lead to a call through a null method, and the
    // exception stays null because nothing was thrown.
    ScriptingInvocation invocation;
    invocation.AddInt(1);
    MonoException* exception = nullptr;
    EXPECT_EQ(invocation.Invoke(&exception), nullptr);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(log.WithMessage("Failed to call function because it was null").size(), 1u);
}

TEST_F(ScriptingInvocationTest, GetScriptingMethod_SearchesBaseClassesUnlessTold)
{
    const char* assembly = MonoTestRuntime::kScriptsAssembly;
    const char* nameSpace = MonoTestRuntime::kScriptsNamespace;
    // GetHashCode and Equals are declared by System.Object, a base of every script class.
    EXPECT_NE(GetScriptingMethod(assembly, nameSpace, "InvocationTarget", "GetHashCode", 0), nullptr);
    // The miss uses a different name from the hit above, so the two lookups don't share a
    // remembered answer. The order matters as well: this restricted query must come before the
    // unrestricted one below, which depends on its miss.
    EXPECT_EQ(GetScriptingMethod(assembly, nameSpace, "InvocationTarget", "Equals", kScriptingMethodNoBaseClasses),
              nullptr);
    // A miss, once remembered, answers every later query of that class and name.
    EXPECT_EQ(GetScriptingMethod(assembly, nameSpace, "InvocationTarget", "Equals", 0), nullptr);
    // Flags combine with a bitwise or, and the method must satisfy all of them. Tick is an
    // instance method without parameters, so it's found.
    EXPECT_NE(GetScriptingMethod(assembly, nameSpace, "InvocationTarget", "Tick",
                                 kScriptingMethodInstanceOnly | kScriptingMethodNoParameters),
              nullptr);
    // Self exists but needs an object, so asking for static methods only gives null.
    EXPECT_EQ(GetScriptingMethod(assembly, nameSpace, "InvocationTarget", "Self", kScriptingMethodStaticOnly),
              nullptr);
}
