/*
 * Checks when script coroutines resume, what they wait for and how they end. The tests start them
 * by name on one behaviour, then move a hand-driven clock with NextFrame and run chosen passes of
 * the delayed call manager. The scripts write a journal line at each step; TakeJournal returns and
 * empties it, so an expectation covers just the steps since the previous call. Four internal calls
 * let the scripts start and stop coroutines themselves.
 */
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Loading/AsyncOperation.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/GameTimeSource.h"

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// The passes are bit masks, so they can be joined with | or taken out with & ~.
constexpr int kPerFramePass = kRunDynamicFrameRate;
constexpr int kFixedPass = kRunFixedFrameRate;
constexpr int kEndOfFramePass = kEndOfFrame;
constexpr double kFrameSeconds = 0.02;

// The time source takes plain function pointers, so the clock has to be file-level state. SetUp
// resets it and NextFrame advances it.
double s_Time = 0.0;
int s_Frame = 0;
double ReadTime()
{
    return s_Time;
}
int ReadFrame()
{
    return s_Frame;
}

MonoBehaviour* BehaviourOf(MonoObject* owner)
{
    // Null when the wrapper has no native object or the object is not a MonoBehaviour; the callers
    // below check for it.
    return dynamic_cast<MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(owner));
}

MonoObject* NativeStart(MonoObject* owner, MonoObject* routine)
{
    MonoBehaviour* behaviour = BehaviourOf(owner);
    return behaviour != nullptr ? StartCoroutineManaged(*behaviour, routine) : nullptr;
}

MonoObject* NativeStartByName(MonoObject* owner, MonoString* name, MonoObject* argument)
{
    MonoBehaviour* behaviour = BehaviourOf(owner);
    // Mono allocates this copy and the caller must free it, so mono_free runs whether or not a
    // behaviour was found.
    char* text = mono_string_to_utf8(name);
    MonoObject* started = behaviour != nullptr ? StartCoroutineByName(*behaviour, text, argument) : nullptr;
    mono_free(text);
    return started;
}

void NativeStop(MonoObject* owner, MonoString* name)
{
    char* text = mono_string_to_utf8(name);
    if (MonoBehaviour* behaviour = BehaviourOf(owner))
        StopCoroutine(*behaviour, text);
    mono_free(text);
}

void NativeStopAll(MonoObject* owner)
{
    if (MonoBehaviour* behaviour = BehaviourOf(owner))
        StopAllCoroutines(*behaviour);
}

// An operation the test finishes by hand.
class ManualOperation : public AsyncOperation
{
public:
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    // Setting this wakes nobody; a waiting coroutine continues when the test calls
    // InvokeCoroutine.
    bool done = false;
};

class CoroutineTest : public BehaviourTestFixture
{
protected:
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        // The managed runtime is shared by the whole test program, so one registration serves all
        // tests. It follows the base SetUp because the runtime must be running.
        static bool registered = false;
        if (!registered)
        {
            mono_add_internal_call("BehaviourFixtures.CoroutineNatives::Start",
                                   reinterpret_cast<const void*>(&NativeStart));
            mono_add_internal_call("BehaviourFixtures.CoroutineNatives::StartByName",
                                   reinterpret_cast<const void*>(&NativeStartByName));
            mono_add_internal_call("BehaviourFixtures.CoroutineNatives::Stop",
                                   reinterpret_cast<const void*>(&NativeStop));
            mono_add_internal_call("BehaviourFixtures.CoroutineNatives::StopAll",
                                   reinterpret_cast<const void*>(&NativeStopAll));
            registered = true;
        }
        InstallCoroutineSupport();
        s_Time = 0.0;
        s_Frame = 0;
        SetGameTimeSource(GameTimeSource{&ReadTime, &ReadFrame});
        m_Script = NewScript("CoroutineRunner");
        m_GameObject = NewGameObject("Runner");
        m_Behaviour = AddScript(*m_GameObject, *m_Script);
        // Drops what creating and attaching the script may have journaled, so a test starts from
        // an empty journal and log.
        TakeJournal();
        m_Log.Clear();
    }

    void TearDown() override
    {
        // The base goes first so that code running during its teardown can still read the clock.
        BehaviourTestFixture::TearDown();
        SetGameTimeSource(GameTimeSource{});
    }

    void NextFrame(double seconds = kFrameSeconds)
    {
        // Frame and time advance together because both matter: a per-frame continuation waits for
        // a new frame, a timed one also for its delay.
        ++s_Frame;
        s_Time += seconds;
    }

    MonoObject* Start(const char* name, MonoObject* argument = nullptr)
    {
        return StartCoroutineByName(*m_Behaviour, name, argument);
    }

    MonoObject* Box(float value)
    {
        // Boxing copies the value into a managed object, so passing the address of a parameter is
        // fine.
        return mono_value_box(mono_domain_get(), mono_get_single_class(), &value);
    }

    MonoObject* BoxString(const char* text)
    {
        // A managed string is an object too, but the C interface has separate pointer types, hence
        // the cast.
        return reinterpret_cast<MonoObject*>(mono_string_new(mono_domain_get(), text));
    }

    // A managed AsyncOperation carrying the native one.
    MonoObject* WrapOperation(AsyncOperation& operation)
    {
        ScriptingClassPtr klass = Manager().GetCommonClasses().asyncOperation;
        EXPECT_NE(klass, nullptr);
        MonoObject* managed = NewScriptingObject(klass);
        // mono_field_set_value wants the address of the value to store. The value is itself a
        // pointer, so it needs a variable of its own. The wrapper stores the bare address and
        // takes no reference on the operation.
        void* address = &operation;
        mono_field_set_value(managed, mono_class_get_field_from_name(klass, "m_Ptr"), &address);
        return managed;
    }

    void CollectGarbage()
    {
        MonoMethod* collect =
            mono_class_get_method_from_name(FixtureClass("CoroutineNatives", "BehaviourFixtures"), "CollectGarbage", 0);
        // With this out parameter a managed exception is handed back here, where the assertion can
        // report it.
        MonoObject* exception = nullptr;
        mono_runtime_invoke(collect, nullptr, nullptr, &exception);
        ASSERT_EQ(exception, nullptr);
    }

    // Counts the coroutines of m_Behaviour; those of another behaviour are not included.
    int ActiveCount() { return m_Behaviour->GetActiveCoroutines().size(); }

    MonoScript* m_Script = nullptr;
    GameObject* m_GameObject = nullptr;
    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(CoroutineTest, YieldNull_ResumesOncePerFrameInThePerFramePass)
{
    EXPECT_NE(Start("YieldNull"), nullptr);
    // The first step runs inside the start call, before any pass.
    EXPECT_EQ(TakeJournal(), Lines({"null 1"}));

    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines()) << "never again in the frame that scheduled it";

    NextFrame();
    // The frame is already new here, so it is the kind of pass and not the frame that holds the
    // coroutine back.
    RunDelayedCalls(kFixedPass | kEndOfFramePass);
    EXPECT_EQ(TakeJournal(), Lines()) << "only the per-frame pass continues it";
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines({"null 2"}));
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines()) << "once per frame";

    NextFrame();
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines({"null 3"}));
    EXPECT_EQ(ActiveCount(), 0);
    // A finished coroutine must leave no delayed call behind, or the manager would later call into
    // a dead one.
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
}

TEST_F(CoroutineTest, EachYieldKind_ResumesOnlyInItsPass)
{
    struct Case
    {
        const char* method;
        // If true the method gets a boxed delay of 0 seconds, which has passed at once, so only
        // the next-frame rule can hold it back.
        bool secondsArgument;
        int resumingPass;
        // Per-frame continuations never run in the frame that scheduled them;
        // the fixed-step and end-of-frame ones may.
        bool waitsForNextFrame;
        const char* second;
    };
    const Case cases[] = {
        {"YieldSeconds", true, kPerFramePass, true, "seconds 2"},
        {"YieldFixed", false, kFixedPass, false, "fixed 2"},
        {"YieldEndOfFrame", false, kEndOfFramePass, false, "end 2"},
        {"YieldOther", false, kPerFramePass, true, "other 2"},
    };
    const int allPasses = kPerFramePass | kFixedPass | kEndOfFramePass;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        EXPECT_NE(Start(c.method, c.secondsArgument ? Box(0.0f) : nullptr), nullptr);
        TakeJournal();
        // Running the other passes first shows that they do not resume it: for YieldFixed these
        // are the per-frame and end-of-frame passes.
        RunDelayedCalls(allPasses & ~c.resumingPass);
        EXPECT_EQ(TakeJournal(), Lines());
        if (c.waitsForNextFrame)
        {
            RunDelayedCalls(c.resumingPass);
            EXPECT_EQ(TakeJournal(), Lines()) << "not in the frame that scheduled it";
            NextFrame();
            RunDelayedCalls(allPasses & ~c.resumingPass);
            EXPECT_EQ(TakeJournal(), Lines());
        }
        // For the fixed-step and end-of-frame kinds this is still the frame of the start, so
        // resuming here proves they need no new frame.
        RunDelayedCalls(c.resumingPass);
        EXPECT_EQ(TakeJournal(), Lines({c.second}));
        EXPECT_EQ(ActiveCount(), 0);
        NextFrame();
    }
}

// The delay of 1.5 falls between two frames: at time 1.0 nothing may happen, and at 2.0 the
// coroutine continues. It resumes in the first pass after the delay, not at the exact moment.
TEST_F(CoroutineTest, WaitForSeconds_ResumesNoEarlierThanTheDelay)
{
    Start("YieldSeconds", Box(1.5f));
    TakeJournal();
    NextFrame(1.0);
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines());
    NextFrame(1.0);
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines({"seconds 2"}));
}

TEST_F(CoroutineTest, YieldedCoroutine_ResumesTheWaiterInTheCallInWhichItFinishes)
{
    EXPECT_NE(Start("Outer"), nullptr);
    EXPECT_EQ(TakeJournal(), Lines({"outer 1", "inner 1"}));
    // The outer coroutine stays active while it waits, so both are counted.
    EXPECT_EQ(ActiveCount(), 2);

    NextFrame();
    RunDelayedCalls(kPerFramePass);
    // A single pass yields both lines: finishing the inner coroutine steps its waiter directly,
    // without another delayed call or frame.
    EXPECT_EQ(TakeJournal(), Lines({"inner 2", "outer 2"}));
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
}

TEST_F(CoroutineTest, SecondWaiterOfACoroutine_IsReportedAndNeverResumed)
{
    // Null here does not mean that nothing runs: the starter ends at once but leaves a shared
    // inner coroutine behind, which the next two try to wait for.
    EXPECT_EQ(Start("StartShared"), nullptr) << "it ends in its first step";
    EXPECT_NE(Start("WaitShared", BoxString("first")), nullptr);
    // The second waiter runs its first step, as the journal shows, and is refused when it yields
    // the coroutine that already has a waiter. It is dropped, so the start answers null.
    EXPECT_EQ(Start("WaitShared", BoxString("second")), nullptr);
    EXPECT_EQ(TakeJournal(), Lines({"inner 1", "first 1", "second 1"}));

    const auto messages = m_Log.Containing("Another coroutine is already waiting for this coroutine!\nCurrently only "
                                           "one coroutine can wait for another coroutine!");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].instanceID, m_Behaviour->GetInstanceID());

    // The inner coroutine ends in the first of these frames and resumes the first waiter. The
    // further frames give the second one a chance to appear, which it must not.
    for (int frame = 0; frame < 3; ++frame)
    {
        NextFrame();
        RunDelayedCalls(kPerFramePass);
    }
    EXPECT_EQ(TakeJournal(), Lines({"inner 2", "first 2"}));
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(CoroutineTest, OperationYieldedTwice_IsReportedAndTheSecondWaiterStepsNextFrame)
{
    auto* operation = new ManualOperation();
    MonoObject* managed = WrapOperation(*operation);
    // The garbage collector does not track references held in native structures, so the handle
    // keeps the wrapper alive until the test frees it.
    const uint32_t handle = NewScriptingGCHandle(managed);

    EXPECT_NE(Start("WaitOperation", managed), nullptr);
    EXPECT_NE(Start("WaitOperation", managed), nullptr);
    EXPECT_EQ(TakeJournal(), Lines({"operation 1", "operation 1"}));
    EXPECT_EQ(m_Log.CountContaining("This asynchronous operation is already being yielded from another coroutine. An "
                                    "asynchronous operation can only be yielded once."),
              1);
    // One reference is the test's own and one belongs to the first waiter; the second waiter takes
    // none.
    EXPECT_EQ(operation->GetRefCount(), 2) << "the waiting coroutine retains it";

    NextFrame();
    RunDelayedCalls(kPerFramePass);
    // Unlike a second waiter on a coroutine, this one is not dropped: it is treated as if it had
    // yielded something that merely waits for the next frame.
    EXPECT_EQ(TakeJournal(), Lines({"operation 2"})) << "the second one, in the next frame";

    operation->done = true;
    // Steps the waiter directly, with no delayed call pass involved, and gives up its reference
    // and the callback.
    operation->InvokeCoroutine();
    EXPECT_EQ(TakeJournal(), Lines({"operation 2"})) << "the first one, when the operation is done";
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(operation->GetRefCount(), 1);
    EXPECT_EQ(ActiveCount(), 0);

    FreeScriptingGCHandle(handle);
    // Drops the test's own reference, the last one according to the count checked above.
    operation->Release();
}

TEST_F(CoroutineTest, FinishedOperation_ResumesNextFrame)
{
    auto* operation = new ManualOperation();
    operation->done = true;
    MonoObject* managed = WrapOperation(*operation);
    const uint32_t handle = NewScriptingGCHandle(managed);
    Start("WaitOperation", managed);
    TakeJournal();
    // An operation that is already done gets no callback, since nobody would invoke it again; the
    // coroutine goes through the per-frame pass instead.
    EXPECT_FALSE(operation->HasCoroutineCallback());
    NextFrame();
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines({"operation 2"}));
    EXPECT_EQ(operation->GetRefCount(), 1);
    FreeScriptingGCHandle(handle);
    operation->Release();
}

TEST_F(CoroutineTest, EnumeratorThatNeverYields_StartsNothing)
{
    // The whole body runs inside the start call, so nothing is left to return or schedule.
    EXPECT_EQ(Start("NoYield"), nullptr);
    EXPECT_EQ(TakeJournal(), Lines({"none 1"}));
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
}

TEST_F(CoroutineTest, StartFailures_AreReportedAndAnswerNull)
{
    EXPECT_EQ(Start("Missing"), nullptr);
    auto missing = m_Log.Containing("Coroutine 'Missing' couldn't be started!");
    ASSERT_EQ(missing.size(), 1u);
    // Masking checks that the error bits are set and leaves room for other mode bits.
    EXPECT_EQ(missing[0].mode & kLogModeError, kLogModeError);

    GameObject* sleeper = NewGameObject("Sleeper", false);
    MonoBehaviour* inactive = AddScript(*sleeper, *m_Script);
    EXPECT_EQ(StartCoroutineByName(*inactive, "YieldNull", nullptr), nullptr);
    // The inactive game object is reported even though the routine is null as well. Started
    // without a name, the message leaves the name out, which lets the two checks below tell the
    // failures apart.
    EXPECT_EQ(StartCoroutineManaged(*inactive, nullptr), nullptr);
    EXPECT_EQ(m_Log.CountContaining(
                  "Coroutine 'YieldNull' couldn't be started because the the game object 'Sleeper' is inactive!"),
              1);
    auto inactiveMessages =
        m_Log.Containing("Coroutine couldn't be started because the the game object 'Sleeper' is inactive!");
    ASSERT_EQ(inactiveMessages.size(), 1u);
    EXPECT_EQ(inactiveMessages[0].instanceID, inactive->GetInstanceID());
    EXPECT_EQ(TakeJournal(), Lines());

    // Not an enumerator at all.
    EXPECT_EQ(CreateCoroutine(*m_Behaviour, BoxString("text"), nullptr), nullptr);
    // The exclamation mark matters: the earlier messages have a name or a reason in this place, so
    // the text matches just this failure.
    EXPECT_EQ(m_Log.CountContaining("Coroutine couldn't be started!"), 1);
}

TEST_F(CoroutineTest, StopByName_StopsEveryDelayedOneButOnlyTheOldestWaitingOnACoroutine)
{
    Start("Loop", BoxString("a"));
    Start("Loop", BoxString("b"));
    Start("YieldNull");
    TakeJournal();
    // Both loops wait in delayed calls, and one stop by name removes them together; YieldNull is
    // untouched and goes on.
    StopCoroutine(*m_Behaviour, "Loop");
    NextFrame();
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines({"null 2"}));

    // Each StartShared makes a new inner coroutine, so w1 and w2 wait for different ones and
    // neither is refused as a second waiter.
    Start("StartShared");
    Start("WaitShared", BoxString("w1"));
    Start("StartShared");
    Start("WaitShared", BoxString("w2"));
    TakeJournal();
    StopCoroutine(*m_Behaviour, "WaitShared");
    NextFrame();
    RunDelayedCalls(kPerFramePass);
    // Only w1 was stopped. Its inner coroutine still runs to the end, so "inner 2" appears twice:
    // stopping a waiter does not stop what it waits for.
    EXPECT_EQ(TakeJournal(), Lines({"null 3", "inner 2", "inner 2", "w2 2"}));
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
}

TEST_F(CoroutineTest, StopAllAndDeactivation_StopEveryCoroutine)
{
    auto* operation = new ManualOperation();
    MonoObject* managed = WrapOperation(*operation);
    const uint32_t handle = NewScriptingGCHandle(managed);
    const auto startAll = [&] {
        Start("Loop", BoxString("a"));
        Start("Outer");
        Start("WaitOperation", managed);
        Start("YieldFixed");
        TakeJournal();
        // Four starts make five coroutines because Outer starts an inner one. Together they cover
        // waiting on a frame, a coroutine, an operation and the fixed step.
        EXPECT_EQ(ActiveCount(), 5);
    };

    startAll();
    StopAllCoroutines(*m_Behaviour);
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(operation->GetRefCount(), 1);

    // The same operation can be yielded again because the stop above removed its callback and its
    // reference.
    startAll();
    m_GameObject->Deactivate(0);
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
    EXPECT_EQ(operation->GetRefCount(), 1);
    NextFrame();
    // Running the passes that would have resumed the stopped coroutines shows that no continuation
    // is left.
    RunDelayedCalls(kPerFramePass | kFixedPass);
    EXPECT_EQ(TakeJournal(), Lines());

    FreeScriptingGCHandle(handle);
    operation->Release();
}

TEST_F(CoroutineTest, DestroyedBehaviour_ReleasesWhatItsCoroutinesWaitFor)
{
    auto* operation = new ManualOperation();
    MonoObject* managed = WrapOperation(*operation);
    const uint32_t handle = NewScriptingGCHandle(managed);
    Start("Loop", BoxString("a"));
    Start("WaitOperation", managed);
    TakeJournal();
    // m_Behaviour points to a destroyed object from here on, so the checks use the call manager
    // and the operation instead.
    DestroyObjectWithChecks(m_Behaviour);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(operation->GetRefCount(), 1);
    FreeScriptingGCHandle(handle);
    operation->Release();
}

TEST_F(CoroutineTest, ExceptionInAStep_EndsTheCoroutine)
{
    Start("Throwing");
    TakeJournal();
    // The first step ran without trouble; clearing here leaves just the messages of the step that
    // throws.
    m_Log.Clear();
    NextFrame();
    RunDelayedCalls(kPerFramePass);
    const auto failures = m_Log.Containing("step failed");
    // The exception may be logged in more than one entry, so the test asks for at least one and
    // checks the first.
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures[0].instanceID, m_Behaviour->GetInstanceID());
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
}

TEST_F(CoroutineTest, CollectedCoroutineObject_LeavesTheRunningCoroutineAlive)
{
    Start("Unkept");
    EXPECT_EQ(TakeJournal(), Lines({"inner 1"}));
    ASSERT_EQ(ActiveCount(), 1);
    // The raw pointer is read only while the coroutine is still active, which keeps the record
    // alive without its managed object.
    Coroutine* running = m_Behaviour->GetActiveCoroutines().first()->GetOwner();
    EXPECT_TRUE(running->m_IsReferencedByManaged);

    CollectGarbage();
    EXPECT_FALSE(running->m_IsReferencedByManaged) << "the finalizer released it";
    NextFrame();
    RunDelayedCalls(kPerFramePass);
    EXPECT_EQ(TakeJournal(), Lines({"inner 2"}));
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(CoroutineTest, FinishedCoroutine_IsKeptForItsManagedObjectUntilReleased)
{
    MonoObject* managed = Start("YieldNull");
    ASSERT_NE(managed, nullptr);
    const uint32_t handle = NewScriptingGCHandle(managed);
    // Two frames run the remaining steps, "null 2" and "null 3", so the coroutine is finished
    // while the handle still holds its managed object.
    for (int frame = 0; frame < 2; ++frame)
    {
        NextFrame();
        RunDelayedCalls(kPerFramePass);
    }
    Coroutine* record = GetCoroutineFromManaged(managed);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_DoneRunning);
    // Finishing takes the record off the behaviour's active list, but the managed object still
    // leads to it.
    EXPECT_FALSE(record->IsInList());

    // Cuts the link between the managed object and the record; record must not be read after this.
    ReleaseCoroutineFromManaged(managed);
    EXPECT_EQ(GetCoroutineFromManaged(managed), nullptr);
    // A repeated release finds no record and must do nothing.
    ReleaseCoroutineFromManaged(managed);
    FreeScriptingGCHandle(handle);
}
} // namespace
