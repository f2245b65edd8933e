/*
 * Tests delayed invokes and coroutines that scripts start on a behaviour. A test schedules work
 * through a scenario method, moves the game clock by hand, runs a delayed-call pass and compares
 * the journal the script wrote with the expected entries. Reading the journal also empties it, so
 * a comparison covers what happened since the last read. Nothing scheduled runs between passes,
 * which makes the timing exact.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <limits>

namespace
{
using Journal = std::vector<std::string>;

// Gives each test one active game object, "Invoker", with one InvokeTarget script on it, and
// starts with an empty journal and log.
class MonoBehaviourBindings : public BindingsTestFixture
{
protected:
    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        m_GameObject = NewGameObject("Invoker");
        m_Behaviour = AddScript(*m_GameObject, *NewScript("InvokeTarget"));
        // Whatever creating the object and script left in the journal and log is dropped, so tests
        // see their own entries alone.
        TakeJournal();
        ClearLog();
    }

    MonoString* Text(const char* text) { return mono_string_new(mono_domain_get(), text); }

    std::string Invoke(const char* name, float time)
    {
        // Object references are passed as the pointer itself, value types such as the float by
        // address. The address of the parameter is good for the length of the call.
        return Call("InvokeScenarios", "Invoke", {Wrapper(m_Behaviour), Text(name), &time});
    }

    std::string InvokeRepeating(const char* name, float time, float rate)
    {
        return Call("InvokeScenarios", "InvokeRepeating", {Wrapper(m_Behaviour), Text(name), &time, &rate});
    }

    // Advances the clock and runs one delayed-call pass.
    Journal PassAt(double time)
    {
        // The clock moves first, since the pass runs what is due at the time it finds.
        SetGameTime(time);
        RunDelayedCalls();
        return TakeJournal();
    }

    GameObject* m_GameObject = nullptr;
    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(MonoBehaviourBindings, InvokeWithoutDelay_RunsAtTheNextDelayedCallPassNotInsideTheNative)
{
    // With a delay of 0 the call is due at time 0 itself, so a pass runs it without the clock
    // moving; the empty journal before that shows it did not run inside Invoke.
    EXPECT_EQ(Invoke("M", 0.0f), "ok");
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(PassAt(0.0), (Journal{"M"}));
    EXPECT_EQ(PassAt(1.0), Journal{});
}

TEST_F(MonoBehaviourBindings, RepeatRatesAtOrBelowTheLimit_RaiseAndScheduleNothing)
{
    const size_t pendingBefore = GetDelayedCallManager().GetPendingCallCount();
    // NaN is in the list because it compares false with everything: a check for "rate at or below
    // the limit" would let it through. Zero is not, since it asks for a single call, as the next
    // test shows.
    for (float rate : {-1.0f, 0.00001f, 0.000001f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(rate);
        EXPECT_EQ(InvokeRepeating("M", 1.0f, rate),
                  "NexilEngine.NexilException: Invoke repeat rate has to be larger than 0.00001F)");
    }
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), pendingBefore);
}

TEST_F(MonoBehaviourBindings, InvokeRepeatingWithRateZero_IsASingleCall)
{
    EXPECT_EQ(InvokeRepeating("M", 1.0f, 0.0f), "ok");
    EXPECT_EQ(PassAt(0.5), Journal{});
    EXPECT_EQ(PassAt(1.0), (Journal{"M"}));
    EXPECT_EQ(PassAt(5.0), Journal{});
}

TEST_F(MonoBehaviourBindings, RepeatRateJustAboveTheLimit_Repeats)
{
    // By time 0.001 about fifty repeats are due (0.001 / 0.00002), yet one pass still makes one
    // call.
    EXPECT_EQ(InvokeRepeating("M", 0.0f, 0.00002f), "ok");
    EXPECT_EQ(PassAt(0.0), (Journal{"M"}));
    EXPECT_EQ(PassAt(0.001), (Journal{"M"}));
    EXPECT_EQ(PassAt(0.002), (Journal{"M"}));
}

TEST_F(MonoBehaviourBindings, RepeatingInvokeAfterALongFrame_FiresOncePerPassAndCatchesUp)
{
    // Calls fall due at 1, 2 and 3. At 3.5 three passes in a row make one each, the fourth finds
    // nothing, and the one due at 4 comes on time: late calls are neither dropped nor bunched into
    // one pass.
    EXPECT_EQ(InvokeRepeating("M", 1.0f, 1.0f), "ok");
    EXPECT_EQ(PassAt(3.5), (Journal{"M"}));
    EXPECT_EQ(PassAt(3.5), (Journal{"M"}));
    EXPECT_EQ(PassAt(3.5), (Journal{"M"}));
    EXPECT_EQ(PassAt(3.5), Journal{});
    EXPECT_EQ(PassAt(4.0), (Journal{"M"}));
}

TEST_F(MonoBehaviourBindings, CancelInvokeByName_LeavesOtherNamesAndCancelAllRemovesThem)
{
    ASSERT_EQ(Invoke("M", 1.0f), "ok");
    ASSERT_EQ(Invoke("N", 1.0f), "ok");
    ASSERT_EQ(Invoke("M", 2.0f), "ok");
    // Cancelling by name takes away both pending calls of M, due at 1 and 2, and leaves N.
    EXPECT_EQ(Call("InvokeScenarios", "CancelInvoke", {Wrapper(m_Behaviour), Text("M")}), "ok");
    EXPECT_EQ(PassAt(3.0), (Journal{"N"}));

    ASSERT_EQ(Invoke("M", 1.0f), "ok");
    ASSERT_EQ(InvokeRepeating("N", 1.0f, 1.0f), "ok");
    EXPECT_EQ(Call("InvokeScenarios", "CancelAllInvokes", {Wrapper(m_Behaviour)}), "ok");
    // The count catches a repeating call that would stay queued without showing in the journal.
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
    EXPECT_EQ(PassAt(10.0), Journal{});
}

TEST_F(MonoBehaviourBindings, InvokeOfAMissingMethod_DoesNothingAndLogsNothing)
{
    EXPECT_EQ(Invoke("NoSuchMethod", 0.0f), "ok");
    // Emptied after scheduling, so the check below speaks for the pass.
    ClearLog();
    EXPECT_EQ(PassAt(1.0), Journal{});
    EXPECT_TRUE(LoggedContaining("NoSuchMethod").empty());
}

TEST_F(MonoBehaviourBindings, InvokesOfADisabledBehaviourOnAnInactiveObject_StillRun)
{
    // Neither the disabled flag nor the inactive object holds back a call, even when both are set
    // before it is scheduled.
    m_Behaviour->SetEnabled(false);
    m_GameObject->SetActive(false);
    EXPECT_EQ(Invoke("M", 0.5f), "ok");
    EXPECT_EQ(PassAt(1.0), (Journal{"M"}));
}

TEST_F(MonoBehaviourBindings, InvokeOfADestroyedBehaviour_IsDroppedAndRaisesNullReference)
{
    EXPECT_EQ(InvokeRepeating("M", 1.0f, 1.0f), "ok");
    // Taken before the destruction: afterwards m_Behaviour points to freed memory, so the last
    // call goes through this wrapper and not through the Invoke helper, which would use that
    // pointer.
    MonoObject* wrapper = Wrapper(m_Behaviour);
    DestroyObjectWithChecks(m_Behaviour);
    EXPECT_EQ(PassAt(5.0), Journal{});
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
    float time = 1.0f;
    EXPECT_EQ(Call("InvokeScenarios", "Invoke", {wrapper, Text("M"), &time}), "System.NullReferenceException: ");
}
} // namespace

namespace
{
// Reuses the behaviour, clock and journal of the invoke tests, as waiting routines are resumed by
// the same passes.
class CoroutineBindings : public MonoBehaviourBindings
{
protected:
    std::string Start(const char* scenario, std::vector<void*> extra)
    {
        // The scenarios take the behaviour first, then their own arguments in order.
        std::vector<void*> arguments{Wrapper(m_Behaviour)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Call("CoroutineScenarios", scenario, arguments);
    }
};

TEST_F(CoroutineBindings, NullRoutineOrName_RaisesNullReferenceBeforeThisIsResolved)
{
    // The message tells the causes apart: a null argument raises with a null message, shown as
    // (null), a missing object with an empty one.
    EXPECT_EQ(Start("NullArguments", {}),
              "System.NullReferenceException: (null) | System.NullReferenceException: (null)");
    EXPECT_EQ(Start("NullArgumentsBeforeThis", {}),
              "System.NullReferenceException: (null) | System.NullReferenceException: ");
}

TEST_F(CoroutineBindings, StartFromEnumerator_RunsTheFirstStepAtOnce)
{
    // Passed by address, so changing the variable changes what the next call receives.
    MonoBoolean finishesAtOnce = 0;
    EXPECT_EQ(Start("StartFromEnumerator", {&finishesAtOnce}), "coroutine");
    EXPECT_EQ(TakeJournal(), (Journal{"step 1"}));
    finishesAtOnce = 1;
    // A routine that ends within its first step leaves nothing to resume, so the script gets null
    // in place of a coroutine, though the step did run.
    EXPECT_EQ(Start("StartFromEnumerator", {&finishesAtOnce}), "null");
    EXPECT_EQ(TakeJournal(), (Journal{"only step"}));
}

TEST_F(CoroutineBindings, StartOnAnInactiveObject_LogsAndGivesNull)
{
    m_GameObject->SetActive(false);
    // Deactivating may log or write too; from here on the counts belong to the two refused starts.
    ClearLog();
    MonoBoolean finishesAtOnce = 0;
    EXPECT_EQ(Start("StartFromEnumerator", {&finishesAtOnce}), "null");
    EXPECT_EQ(
        LoggedContaining("Coroutine couldn't be started because the the game object 'Invoker' is inactive!").size(),
        1u);
    EXPECT_EQ(Start("StartByName", {Text("Routine")}), "null");
    EXPECT_EQ(
        LoggedContaining("Coroutine 'Routine' couldn't be started because the the game object 'Invoker' is inactive!")
            .size(),
        1u);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(CoroutineBindings, StartByName_OfAMissingMethodLogsAndStopByNameEndsTheRoutine)
{
    EXPECT_EQ(Start("StartByName", {Text("NoSuchRoutine")}), "null");
    EXPECT_EQ(LoggedContaining("Coroutine 'NoSuchRoutine' couldn't be started!").size(), 1u);
    EXPECT_EQ(Start("StartByName", {Text("Routine")}), "coroutine");
    EXPECT_EQ(TakeJournal(), (Journal{"step 1"}));
    EXPECT_EQ(Start("Stop", {Text("Routine")}), "stopped");
    // Two passes at later times, so a step still waiting would show up in the journal.
    EXPECT_EQ(PassAt(1.0), Journal{});
    EXPECT_EQ(PassAt(2.0), Journal{});
}

TEST_F(CoroutineBindings, StopAllCoroutines_EndsEveryRoutine)
{
    EXPECT_EQ(Start("StartByName", {Text("Routine")}), "coroutine");
    MonoBoolean finishesAtOnce = 0;
    EXPECT_EQ(Start("StartFromEnumerator", {&finishesAtOnce}), "coroutine");
    // Both routines have run their first step by now; those entries are dropped so that the pass
    // below shows later steps alone.
    TakeJournal();
    // Null in place of a name asks the scenario to stop every routine, however it was started.
    EXPECT_EQ(Start("Stop", {nullptr}), "stopped");
    EXPECT_EQ(PassAt(1.0), Journal{});
}
} // namespace
