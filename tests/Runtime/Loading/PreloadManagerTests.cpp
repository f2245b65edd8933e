/*
 * Drives the preload manager with scripted operations that write what they do to a shared journal,
 * so a test can compare the exact order of events across two threads. An operation is queued,
 * performed on the preload thread and, if it asks for it, integrated on the main thread; both ways
 * end in Complete. Loading advances as the test steps the manager or enters one of its blocking
 * calls. The fixture owns the journal behind the global pointer and must release the manager
 * before clearing that pointer. A test holds one reference to each operation it creates and
 * releases it itself, while the queue holds another.
 */
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadManager.h"
#include "tests/Runtime/foundation/threads/ReplacedPlatformCalls.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What the operations did, in order, from both threads.
class Journal
{
public:
    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(line);
    }
    // Returns a copy made under the lock, so a test can compare the lines while the preload thread
    // goes on adding more. A reference would be read outside the lock.
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// Points at the running fixture's journal and is null between tests. Perform and
// IntegrateMainThread use it unchecked, so an operation may run only between SetUp and the end of
// ReleasePreloadManager in TearDown.
Journal* s_Journal = nullptr;
// Counts destructor calls. It is atomic because the last reference may be dropped on either
// thread, and it lives outside the operation because the operation is gone by the time it is read.
std::atomic<int> s_Destroyed{0};

// An operation whose answers to the manager are set by the test. The hasIntegrate flag picks the
// thread that completes it: false completes at the end of Perform, true waits for
// IntegrateMainThread.
class TestOperation : public PreloadManagerOperation
{
public:
    TestOperation(std::string name, bool hasIntegrate) : m_Name(std::move(name)), m_HasIntegrate(hasIntegrate) {}
    ~TestOperation() override { s_Destroyed.fetch_add(1); }

    void Perform() override
    {
        // The line is added before whilePerforming runs, so a test that sees the journal fill
        // knows the operation is inside Perform and, if the hook blocks, held there.
        s_Journal->Add("Perform " + m_Name);
        if (whilePerforming)
            whilePerforming();
        // Set before Complete and before integration can begin, so it tells a test that the work
        // is over even while the operation still waits for the main thread.
        performed = true;
        if (!m_HasIntegrate)
            Complete();
    }
    void IntegrateMainThread() override
    {
        s_Journal->Add("Integrate " + m_Name);
        // Records the calling thread instead of asserting here, so the test checks it after the
        // operation is done.
        integratedOnMainThread = Thread::CurrentThreadIsMainThread();
        Complete();
    }
    bool HasIntegrateMainThread() override { return m_HasIntegrate; }
    bool MustCompleteNextFrame() override { return mustCompleteNextFrame; }
    bool GetAllowSceneActivation() override { return allowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { allowSceneActivation = allow; }

    // Runs inside Perform on the performing thread. Set it before AddToQueue, and keep what it
    // captures by reference alive until Perform has returned.
    std::function<void()> whilePerforming;
    std::atomic<bool> performed{false};
    // Atomic because the test sets it on the main thread while the manager may ask for it from the
    // other one. True lets integration go ahead; false holds it back during ordinary steps.
    std::atomic<bool> allowSceneActivation{true};
    // A plain bool, so it has to be set before the operation is queued and left alone afterwards.
    bool mustCompleteNextFrame = false;
    bool integratedOnMainThread = false;

private:
    std::string m_Name;
    bool m_HasIntegrate;
};

// Collects the callbacks one waiter receives, in order. It needs no lock as long as callbacks
// arrive during main-thread calls into the manager, and it must outlive the operation's callback
// registration.
struct CoroutineRecord
{
    std::vector<std::string> calls;
};

// Writes the behaviour's instance ID into the line, so a comparison also proves which object was
// handed over. It dereferences the behaviour, which therefore has to be alive.
void RecordCompletion(Object* behaviour, void* userData)
{
    static_cast<CoroutineRecord*>(userData)->calls.push_back("complete " +
                                                            std::to_string(behaviour->GetInstanceID()));
}

void RecordCleanup(void* userData)
{
    static_cast<CoroutineRecord*>(userData)->calls.push_back("cleanup");
}

class PreloadManagerTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        // Marks the test's own thread as the main one; the CurrentThreadIsMainThread checks in the
        // operations and fakes depend on it.
        Thread::RecordMainThread();
        s_Journal = &m_Journal;
        s_Destroyed = 0;
    }
    void TearDown() override
    {
        // Goes first because the preload thread can still write to the journal or call the detach
        // hook until the manager is released. Clearing s_Journal or m_Loading earlier would leave
        // that thread using something already gone.
        ReleasePreloadManager();
        m_Loading.reset();
        s_Journal = nullptr;
        ObjectModelFixture::TearDown();
    }

    // Steps the main thread until the condition holds; the preload thread works meanwhile.
    template <class Condition> void StepUntil(Condition condition)
    {
        PreloadManager& manager = GetPreloadManager();
        // The limit of 5000 steps turns a condition that never comes true into a failed test
        // instead of a hang.
        for (int i = 0; i < 5000 && !condition(); ++i)
            manager.UpdatePreloadingSingleStep(false);
        // The condition is evaluated once more here, so it must stay true once reached. A failure
        // returns from this helper only; the calling test carries on with its next line.
        ASSERT_TRUE(condition());
    }

    Journal m_Journal;
    // Loading's link to what a test stands in for; ended after the preload thread.
    std::optional<LoadingLink> m_Loading;
};

// R is queued last but has priority 4, so it overtakes P and Q, which keep the default and run in
// the order they arrived: R, P, Q.
TEST_F(PreloadManagerTests, Queue_RunsByPriorityThenArrival_AndStartsTheThreadAtTheFirstStep)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* p = new TestOperation("P", false);
    TestOperation* q = new TestOperation("Q", false);
    TestOperation* r = new TestOperation("R", false);
    r->SetPriority(4);
    manager.AddToQueue(p);
    manager.AddToQueue(q);
    manager.AddToQueue(r);
    // Queuing alone starts no thread, so all three operations are in the queue before the first is
    // picked. Otherwise P could already be running when R arrives.
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_TRUE(manager.IsLoadingOrQueued());
    EXPECT_TRUE(m_Journal.Lines().empty());

    manager.UpdatePreloadingSingleStep(false);
    EXPECT_TRUE(manager.IsRunning());
    // IsDone turns true inside Perform, before the manager has finished its own bookkeeping, so
    // the wait also asks for an empty manager.
    StepUntil([&] { return p->IsDone() && q->IsDone() && r->IsDone() && !manager.IsLoadingOrQueued(); });
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform R", "Perform P", "Perform Q"}));
    EXPECT_FLOAT_EQ(p->GetProgress(), 1.0f);
    for (TestOperation* operation : {p, q, r})
        operation->Release();
}

std::atomic<int> s_MainThreadSleeps{0};

// Stands in for the platform sleep and forwards to nanosleep, so timing stays real. Sleeps of the
// preload thread pass through uncounted, which leaves the number of sleeps the main thread's steps
// make.
int CountMainThreadSleep(const timespec* request, timespec* remaining)
{
    if (Thread::CurrentThreadIsMainThread())
        s_MainThreadSleeps.fetch_add(1);
    return nanosleep(request, remaining);
}

// A step sleeps to give the preload thread time while it has work (an
// operation queued or performing), and not once the thread waits idle for new
// work: every later frame with no loading runs without the sleep.
TEST_F(PreloadManagerTests, Step_SleepsWhileTheThreadHasWork_AndNotOnceItIdles)
{
    ReplacedPlatformCalls replaced;
    replaced.calls.sleep = &CountMainThreadSleep;
    replaced.Install();
    PreloadManager& manager = GetPreloadManager();
    std::atomic<bool> release{false};
    TestOperation* gated = new TestOperation("gated", false);
    // Keeps the operation performing until the test lets it go, so the thread has work during all
    // three counted steps.
    gated->whilePerforming = [&release]
    {
        while (!release.load())
            std::this_thread::yield();
    };
    manager.AddToQueue(gated);
    // The first journal line means the thread has entered Perform and is spinning on the gate.
    StepUntil([&] { return !m_Journal.Lines().empty(); });

    // Steps made while waiting have slept too, so the count restarts here; three steps with a busy
    // thread then give exactly three sleeps.
    s_MainThreadSleeps = 0;
    for (int i = 0; i < 3; ++i)
        manager.UpdatePreloadingSingleStep(false);
    EXPECT_EQ(s_MainThreadSleeps.load(), 3);

    release = true;
    StepUntil([&] { return gated->IsDone() && !manager.IsLoadingOrQueued(); });
    s_MainThreadSleeps = 0;
    for (int i = 0; i < 5; ++i)
        manager.UpdatePreloading();
    // The thread must still be running, or the zero below would show only that a stopped manager
    // does not sleep.
    EXPECT_TRUE(manager.IsRunning());
    EXPECT_EQ(s_MainThreadSleeps.load(), 0);

    // The thread ends while the counting table is still installed.
    manager.Stop();
    gated->Release();
}

// A level integrated in a frame has its objects started in that frame before
// the script waiting for it goes on: the waiter resumes in a later step, never
// in the step that integrated it, however fast the preload thread files it.
TEST_F(PreloadManagerTests, Waiter_OfAnIntegratedOperation_ResumesInALaterStepThanTheIntegration)
{
    PreloadManager& manager = GetPreloadManager();
    Texture2D* behaviour = NewObject<Texture2D>();
    // Whether the thread files the operation quickly or slowly depends on scheduling, so the race
    // is run eight times.
    for (int round = 0; round < 8; ++round)
    {
        TestOperation* operation = new TestOperation("level", true);
        CoroutineRecord record;
        operation->SetCoroutineCallback(&RecordCompletion, behaviour, &record, &RecordCleanup);
        manager.AddToQueue(operation);
        int integratedAt = -1;
        int completedAt = -1;
        for (int step = 0; step < 5000 && completedAt < 0; ++step)
        {
            manager.UpdatePreloadingSingleStep(false);
            // Integration is looked at before completion within the same step, so a waiter resumed
            // too early gives equal numbers. For example, integration at step 4 and completion
            // also at 4 fails, while completion at 5 passes.
            if (integratedAt < 0 && operation->IsDone())
                integratedAt = step;
            if (!record.calls.empty())
                completedAt = step;
        }
        ASSERT_GE(integratedAt, 0);
        EXPECT_GT(completedAt, integratedAt) << "round " << round;
        operation->Release();
    }
}

// A frame that spent its time on other work keeps the finished operations:
// their waiters resume at the next frame's step, not in this one.
TEST_F(PreloadManagerTests, FrameKeepingTheFinished_LeavesTheirWaitersToTheNextFrame)
{
    PreloadManager& manager = GetPreloadManager();
    Texture2D* behaviour = NewObject<Texture2D>();
    TestOperation* operation = new TestOperation("level", true);
    CoroutineRecord record;
    operation->SetCoroutineCallback(&RecordCompletion, behaviour, &record, &RecordCleanup);
    manager.AddToQueue(operation);
    // Passing true keeps finished operations in the manager, so the loop can run until nothing is
    // loading without any waiter being resumed.
    for (int step = 0; step < 5000 && !(operation->IsDone() && !manager.IsLoadingOrQueued()); ++step)
        manager.UpdatePreloading(true);
    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(manager.IsLoadingOrQueued());
    // One further keeping frame, with the operation certainly filed by now, shows that the waiter
    // is held by the argument and not by late filing.
    manager.UpdatePreloading(true);
    EXPECT_TRUE(record.calls.empty());

    manager.UpdatePreloading();
    const std::string completion = "complete " + std::to_string(behaviour->GetInstanceID());
    // The completion comes first and the cleanup after it, both within this one frame.
    EXPECT_EQ(record.calls, (std::vector<std::string>{completion, "cleanup"}));
    operation->Release();
}

TEST_F(PreloadManagerTests, Priority_SetBeforeTheThreadRuns_IsIgnored_AndAppliesWhileItRuns)
{
    PreloadManager& manager = GetPreloadManager();
    // With no thread running the call leaves the stored value unchanged, so GetPriority still
    // answers kNormalPriority. A caller has to set the priority again once the thread is up.
    manager.SetPriority(kHighestPriority);
    EXPECT_EQ(manager.GetPriority(), kNormalPriority);

    TestOperation* operation = new TestOperation("A", false);
    manager.AddToQueue(operation);
    manager.UpdatePreloadingSingleStep(false);
    ASSERT_TRUE(manager.IsRunning());
    manager.SetPriority(kLowestPriority);
    EXPECT_EQ(manager.GetPriority(), kLowestPriority);
    operation->Release();
}

TEST_F(PreloadManagerTests, IntegrationBudget_FollowsThePriorityTable)
{
    const struct
    {
        int priority;
        float milliseconds;
    } cases[] = {{0, 2.0f}, {1, 4.0f}, {2, 10.0f}, {4, 50.0f}, {3, 4.0f}, {-1, 4.0f}, {7, 4.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.priority);
        EXPECT_FLOAT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(c.priority), c.milliseconds);
    }
}

TEST_F(PreloadManagerTests, MustCompleteNextFrame_BlocksTheFrameUntilEveryQueuedOperationIsDone)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* first = new TestOperation("first", true);
    TestOperation* urgent = new TestOperation("urgent", true);
    TestOperation* last = new TestOperation("last", false);
    // Only the middle operation is urgent, yet the frame also finishes the one queued behind it:
    // the block lasts until the manager is empty, not until the urgent operation is done.
    urgent->mustCompleteNextFrame = true;
    manager.AddToQueue(first);
    manager.AddToQueue(urgent);
    manager.AddToQueue(last);

    manager.UpdatePreloading();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    EXPECT_TRUE(last->IsDone());
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    EXPECT_TRUE(first->integratedOnMainThread);
    // Each integration stands before the next Perform: the thread does not start another operation
    // while one waits for the main thread.
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform first", "Integrate first", "Perform urgent",
                                                           "Integrate urgent", "Perform last"}));
    for (TestOperation* operation : {first, urgent, last})
        operation->Release();
}

// The preload thread's signals only wake the blocking wait, which ends when
// nothing is loading: not at an earlier operation's end, not at signals left
// from operations the frame steps saw finish, and not when its poll runs out
// while an operation still performs.
TEST_F(PreloadManagerTests, WaitForAll_GoesOnUntilTheLastOperationIsDone_WhateverSignalsCameBefore)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* earlier = new TestOperation("earlier", true);
    manager.AddToQueue(earlier);
    // The frame steps finish this operation without a blocking wait, so whatever it signalled may
    // still be pending when the wait below begins.
    StepUntil([&] { return earlier->IsDone() && !manager.IsLoadingOrQueued(); });

    TestOperation* first = new TestOperation("first", true);
    TestOperation* slow = new TestOperation("slow", false);
    TestOperation* last = new TestOperation("last", true);
    // Longer than several of the wait's polls.
    slow->whilePerforming = [] { std::this_thread::sleep_for(std::chrono::milliseconds(70)); };
    manager.AddToQueue(first);
    manager.AddToQueue(slow);
    manager.AddToQueue(last);
    // The three operations cover an integration, a long Perform without one, and an integration
    // after it, so a wait that ended at the first signal or poll would leave the last one undone.
    manager.WaitForAllAsyncOperationsToComplete();

    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(slow->IsDone());
    EXPECT_TRUE(last->IsDone());
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    EXPECT_TRUE(last->integratedOnMainThread);
    EXPECT_EQ(m_Journal.Lines(),
              (std::vector<std::string>{"Perform earlier", "Integrate earlier", "Perform first", "Integrate first",
                                        "Perform slow", "Perform last", "Integrate last"}));
    for (TestOperation* operation : {earlier, first, slow, last})
        operation->Release();
}

TEST_F(PreloadManagerTests, WaitForAll_WithNothingQueued_ReturnsAtOnce)
{
    PreloadManager& manager = GetPreloadManager();
    manager.WaitForAllAsyncOperationsToComplete();
    // The wait has nothing to do, so it does not start the thread either.
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(manager.IsLoadingOrQueued());
}

TEST_F(PreloadManagerTests, HeldSceneActivation_WaitsForIntegration_UntilStopIntegratesIt)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* operation = new TestOperation("held", true);
    operation->SetAllowSceneActivation(false);
    manager.AddToQueue(operation);
    StepUntil([&] { return operation->performed.load(); });
    // Twenty steps after Perform give the manager ample chances to integrate, so an operation
    // still not done is held by its flag and not by timing.
    for (int i = 0; i < 20; ++i)
        manager.UpdatePreloadingSingleStep(false);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(manager.IsLoadingOrQueued());

    // Stop overrides the hold: it integrates the operation itself, since the thread could not end
    // while waiting for a step that will not come.
    manager.Stop();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform held", "Integrate held"}));
    // The queue's reference went with the finished list.
    EXPECT_EQ(operation->GetRefCount(), 1);
    operation->Release();
}

TEST_F(PreloadManagerTests, BlockingWaits_IntegrateAnOperationHoldingSceneActivation_RatherThanWaitForever)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* locked = new TestOperation("locked", true);
    locked->SetAllowSceneActivation(false);
    manager.AddToQueue(locked);
    // Once performed is set, all that is left for the operation is the integration its flag
    // forbids.
    StepUntil([&] { return locked->performed.load(); });
    // The waiting thread holds no mutex: the lock is granted at once, and the operation still waits.
    manager.LockPreloading();
    EXPECT_FALSE(locked->IsDone());
    manager.UnlockPreloading();

    TestOperation* waited = new TestOperation("waited", true);
    waited->SetAllowSceneActivation(false);
    // Queued behind the held operation, so its Perform cannot start until that one is integrated.
    // The wait has to get past two holds in turn, which the journal shows.
    manager.AddToQueue(waited);
    manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(locked->IsDone());
    EXPECT_TRUE(waited->IsDone());
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform locked", "Integrate locked", "Perform waited",
                                                           "Integrate waited"}));
    locked->Release();
    waited->Release();
}

TEST_F(PreloadManagerTests, Stop_GivesStillQueuedOperationsTheirCleanupAndNeverTheirCompletion)
{
    PreloadManager& manager = GetPreloadManager();
    Texture2D* behaviour = NewObject<Texture2D>();
    TestOperation* running = new TestOperation("running", false);
    // Holds the thread inside the first operation until Stop has asked it to quit.
    running->whilePerforming = [&manager] {
        while (!manager.IsQuitSignaled())
            Thread::Sleep(0.0005);
    };
    TestOperation* queued = new TestOperation("queued", false);
    CoroutineRecord runningRecord, queuedRecord;
    running->SetCoroutineCallback(&RecordCompletion, behaviour, &runningRecord, &RecordCleanup);
    queued->SetCoroutineCallback(&RecordCompletion, behaviour, &queuedRecord, &RecordCleanup);
    manager.AddToQueue(running);
    manager.AddToQueue(queued);
    // Stop may be called only once the first operation is inside Perform; before that, the quit
    // could find both still queued and neither would be performed.
    StepUntil([&] { return !m_Journal.Lines().empty(); });

    manager.Stop();
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform running"}));
    const std::string completion = "complete " + std::to_string(behaviour->GetInstanceID());
    // The operation caught in progress runs to its end and its waiter gets both callbacks, even
    // though the manager is stopping.
    EXPECT_EQ(runningRecord.calls, (std::vector<std::string>{completion, "cleanup"}));
    EXPECT_EQ(queuedRecord.calls, (std::vector<std::string>{"cleanup"}));
    // An operation dropped from the queue is not marked done, so a waiter learns of it through the
    // cleanup alone. The queue's reference is gone too, leaving only the test's.
    EXPECT_FALSE(queued->IsDone());
    EXPECT_EQ(queued->GetRefCount(), 1);
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    running->Release();
    queued->Release();
}

// The thread's signals only wake Stop, which goes on until the thread has
// ended: an operation that reaches its integration only after the quit, once
// Stop already waits, is integrated by Stop before the thread is joined.
TEST_F(PreloadManagerTests, Stop_IntegratesAnOperationThatReachesItsIntegrationAfterTheQuit)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* late = new TestOperation("late", true);
    late->whilePerforming = [&manager]
    {
        while (!manager.IsQuitSignaled())
            Thread::Sleep(0.0005);
        // Past Stop's first step, into its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    manager.AddToQueue(late);
    // Makes sure the thread is already in Perform, so the quit reaches it in the middle of the
    // operation.
    StepUntil([&] { return !m_Journal.Lines().empty(); });

    manager.Stop();
    EXPECT_TRUE(late->IsDone());
    EXPECT_TRUE(late->integratedOnMainThread);
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform late", "Integrate late"}));
    EXPECT_EQ(late->GetRefCount(), 1);
    late->Release();
}

TEST_F(PreloadManagerTests, Stop_ThenNewWork_StartsTheThreadAgain)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* first = new TestOperation("first", false);
    manager.AddToQueue(first);
    StepUntil([&] { return first->IsDone(); });
    // Stopping ends the thread but leaves the manager usable: the second operation starts a new
    // thread on the next step, as the first one did.
    manager.Stop();
    EXPECT_FALSE(manager.IsRunning());

    TestOperation* second = new TestOperation("second", true);
    manager.AddToQueue(second);
    StepUntil([&] { return second->IsDone(); });
    EXPECT_EQ(m_Journal.Lines(), (std::vector<std::string>{"Perform first", "Perform second", "Integrate second"}));
    first->Release();
    second->Release();
}

TEST_F(PreloadManagerTests, QueueReference_KeepsAnOperationAliveAfterItsCreatorReleasedIt)
{
    PreloadManager& manager = GetPreloadManager();
    TestOperation* operation = new TestOperation("orphan", true);
    manager.AddToQueue(operation);
    // One reference from creation and one from the queue. The Release below drops the count to 1,
    // so the operation lives on.
    EXPECT_EQ(operation->GetRefCount(), 2);
    operation->Release();
    EXPECT_EQ(s_Destroyed.load(), 0);
    // From here on the pointer must not be used: the queue's reference is the last one, and
    // dropping it deletes the operation. The test therefore reads only the global counter.
    manager.WaitForAllAsyncOperationsToComplete();
    manager.UpdatePreloadingSingleStep(false);
    EXPECT_EQ(s_Destroyed.load(), 1);
}

TEST_F(PreloadManagerTests, Completion_OfADestroyedBehaviour_RunsOnlyTheCleanup)
{
    PreloadManager& manager = GetPreloadManager();
    Texture2D* behaviour = NewObject<Texture2D>();
    TestOperation* operation = new TestOperation("A", false);
    CoroutineRecord record;
    operation->SetCoroutineCallback(&RecordCompletion, behaviour, &record, &RecordCleanup);
    {
        // The behaviour is deleted under the registry lock and before the operation is queued, so
        // it is certain to be gone when the waiter's turn comes.
        ObjectRegistryLock lock;
        Object::DeleteObject(behaviour);
    }
    manager.AddToQueue(operation);
    StepUntil([&] { return !record.calls.empty(); });
    // Calling RecordCompletion here would dereference a deleted object. The cleanup takes only the
    // user data, so it still runs and can free it.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"cleanup"}));
    EXPECT_FALSE(operation->HasCoroutineCallback());
    operation->Release();
}

TEST_F(PreloadManagerTests, DetachedWaiter_GetsNoCallbacks)
{
    PreloadManager& manager = GetPreloadManager();
    Texture2D* behaviour = NewObject<Texture2D>();
    TestOperation* operation = new TestOperation("A", false);
    CoroutineRecord record;
    operation->SetCoroutineCallback(&RecordCompletion, behaviour, &record, &RecordCleanup);
    // Setting null callbacks detaches the waiter without running its cleanup, so whoever detaches
    // keeps responsibility for the user data.
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    manager.AddToQueue(operation);
    StepUntil([&] { return operation->IsDone() && !manager.IsLoadingOrQueued(); });
    // A waiter can resume a step later than the operation finishes, so one more step is made
    // before the record is checked.
    manager.UpdatePreloadingSingleStep(false);
    EXPECT_TRUE(record.calls.empty());
    operation->Release();
}

std::atomic<int> s_Attached{0};
std::atomic<int> s_Detached{0};
std::atomic<bool> s_AttachedOffMainThread{false};
// Only the address is used, as a token for the domain; the value means nothing.
int s_Domain = 0;

void* FakeDomain()
{
    return &s_Domain;
}
void* FakeAttach(void* domain)
{
    // True only when the domain is the one FakeDomain returned and the call comes from the
    // attaching thread itself. It is stored before the count goes up.
    s_AttachedOffMainThread = domain == &s_Domain && !Thread::CurrentThreadIsMainThread();
    s_Attached.fetch_add(1);
    // The address serves as the thread token, which FakeDetach compares, so a detach with any
    // other pointer is not counted.
    return &s_Attached;
}
void FakeDetach(void* thread)
{
    if (thread == &s_Attached)
        s_Detached.fetch_add(1);
}

TEST_F(PreloadManagerTests, PreloadThread_IsAttachedToTheMainThreadsDomain_AndDetachedWhenItEnds)
{
    LoadingHooks hooks;
    hooks.getCurrentDomain = &FakeDomain;
    hooks.attachThread = &FakeAttach;
    hooks.detachThread = &FakeDetach;
    // The hooks go in before the first step starts the thread, because the thread attaches itself
    // when it begins.
    m_Loading.emplace(hooks);
    s_Attached = 0;
    s_Detached = 0;

    PreloadManager& manager = GetPreloadManager();
    TestOperation* operation = new TestOperation("A", false);
    manager.AddToQueue(operation);
    StepUntil([&] { return operation->IsDone(); });
    EXPECT_EQ(s_Attached.load(), 1);
    EXPECT_TRUE(s_AttachedOffMainThread.load());
    // The thread stays attached between operations; the detach belongs to its end, which Stop
    // brings about below.
    EXPECT_EQ(s_Detached.load(), 0);
    manager.Stop();
    EXPECT_EQ(s_Detached.load(), 1);
    operation->Release();
}

TEST_F(PreloadManagerTests, LockPreloading_WaitsForTheOperationInProgress)
{
    PreloadManager& manager = GetPreloadManager();
    std::atomic<bool> release{false};
    TestOperation* operation = new TestOperation("A", true);
    operation->whilePerforming = [&release] {
        while (!release.load())
            Thread::Sleep(0.0005);
    };
    manager.AddToQueue(operation);
    StepUntil([&] { return !m_Journal.Lines().empty(); });
    EXPECT_TRUE(manager.IsLoadingOrQueued());
    // The gate has to open before the lock is requested. The main thread blocks in LockPreloading
    // until the operation is through Perform, so setting release afterwards would wait forever.
    release = true;
    manager.LockPreloading();
    // The mutex is ours: the operation has at least reached its integration.
    EXPECT_TRUE(operation->performed.load());
    manager.UnlockPreloading();
    manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
}
} // namespace
