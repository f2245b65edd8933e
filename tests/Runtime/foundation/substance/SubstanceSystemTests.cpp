#include "Runtime/foundation/substance/SubstanceSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr std::int32_t kWaitedOn = 7;
constexpr std::int32_t kOther = 8;

// The procedural texture system stood in for: its per-frame step moves the
// queue on by one stage; the sleep between polls can do the same, as the
// worker would in that time.
class StandInSubstanceSystem : public SubstanceSystem
{
public:
    int updateCalls = 0;
    int sleepCalls = 0;
    bool waitingSeenInUpdate = false;
    // Off by default, so that on the main thread Update alone moves the queue. A wait on another
    // thread makes no Update calls and would not end unless this is on.
    bool sleepAdvances = false;
    std::vector<int> updateArguments;

    StandInSubstanceSystem() { m_WaitedOnOwnerID.store(kWaitedOn); }

    void Update(int argument) override
    {
        ++updateCalls;
        updateArguments.push_back(argument);
        // Overwritten at each call, so after a wait it holds the answer seen in the last Update.
        waitingSeenInUpdate = IsWaiting();
        Advance();
    }

    // One stage of work: the current item finishes, then the first pending
    // request becomes current.
    void Advance()
    {
        {
            // The scope releases this mutex before the pending one is taken; Advance holds one of
            // the two at a time and so imposes no lock order.
            MutexLock lock(m_CurrentItemMutex);
            m_CurrentItem = nullptr;
        }
        // Stays null when nothing is pending, which leaves the current slot empty after the step.
        SubstanceQueueItem* next = nullptr;
        {
            MutexLock lock(m_PendingMutex);
            if (!m_PendingRequests.empty())
            {
                next = m_PendingRequests.front();
                m_PendingRequests.erase(m_PendingRequests.begin());
            }
        }
        MutexLock lock(m_CurrentItemMutex);
        m_CurrentItem = next;
    }

protected:
    void SleepBetweenPolls(double) override
    {
        ++sleepCalls;
        if (sleepAdvances)
            Advance();
    }
};

class RecordingProgress : public ILoadProgress
{
public:
    float total = 0.0f;
    // Kept one by one, not summed, so that a test can see what each pass reported, zeros included.
    std::vector<float> added;

    void AddToTotal(float count) override { total += count; }
    void Add(float count) override { added.push_back(count); }
};

TEST(SubstanceSystemIsIdle, IsFalseWhileAnythingIsQueuedOrProcessed)
{
    // Declared before the system, which holds bare pointers to it, so the item outlives the
    // queues.
    SubstanceQueueItem item{kOther};
    StandInSubstanceSystem system;
    EXPECT_TRUE(system.IsIdle());

    // Each collection is filled alone and emptied again before the next, so every false answer is
    // down to that one collection.
    system.m_PendingRequests.push_back(&item);
    EXPECT_FALSE(system.IsIdle());
    system.m_PendingRequests.clear();

    for (int list = 0; list < SubstanceSystem::kRequestListCount; ++list)
    {
        SCOPED_TRACE(list);
        system.m_RequestLists[list].push_back(&item);
        EXPECT_FALSE(system.IsIdle());
        system.m_RequestLists[list].clear();
    }

    system.m_CurrentItem = &item;
    EXPECT_FALSE(system.IsIdle());
    system.m_CurrentItem = nullptr;
    EXPECT_TRUE(system.IsIdle());
}

TEST(SubstanceSystemIsProcessingDone, LooksForTheWaitedOnOwnerInEveryCollection)
{
    SubstanceQueueItem mine{kWaitedOn};
    SubstanceQueueItem theirs{kOther};
    StandInSubstanceSystem system;
    EXPECT_TRUE(system.IsProcessingDone());

    // The awaited item stands second, so a search that looked at the front entry alone would
    // wrongly answer true.
    system.m_PendingRequests = {&theirs, &mine};
    EXPECT_FALSE(system.IsProcessingDone());
    system.m_PendingRequests = {&theirs};
    EXPECT_TRUE(system.IsProcessingDone());

    for (int list = 0; list < SubstanceSystem::kRequestListCount; ++list)
    {
        SCOPED_TRACE(list);
        system.m_RequestLists[list] = {&theirs, &mine};
        EXPECT_FALSE(system.IsProcessingDone());
        system.m_RequestLists[list] = {&theirs};
        EXPECT_TRUE(system.IsProcessingDone());
    }

    system.m_CurrentItem = &mine;
    EXPECT_FALSE(system.IsProcessingDone());
    system.m_CurrentItem = &theirs;
    EXPECT_TRUE(system.IsProcessingDone());

    // The id is read at every test.
    system.m_WaitedOnOwnerID.store(kOther);
    // No queue was touched: the items of kOther that were passed over a moment ago now count,
    // because the awaited id changed.
    EXPECT_FALSE(system.IsProcessingDone());
}

TEST(SubstanceSystemIsProcessingDone, AnotherOwnersItemInTheThirdListKeepsOnlyIdleFalse)
{
    SubstanceQueueItem theirs{kOther};
    StandInSubstanceSystem system;
    system.m_RequestLists[2] = {&theirs};
    EXPECT_FALSE(system.IsIdle());
    EXPECT_TRUE(system.IsProcessingDone());
}

TEST(SubstanceSystemWaitForProcessing, ReturnsAtOnceWhenNothingOfTheOwnerIsQueued)
{
    SubstanceQueueItem theirs{kOther};
    StandInSubstanceSystem system;
    // The same item queued twice counts as two requests, hence the total of 2 below. No pass is
    // made, so no progress is added.
    system.m_PendingRequests = {&theirs, &theirs};
    RecordingProgress progress;
    system.WaitForProcessing(&progress);
    EXPECT_EQ(system.updateCalls, 0);
    EXPECT_EQ(system.sleepCalls, 0);
    EXPECT_FALSE(system.IsWaiting());
    // Every pending request counts towards the load, whoever it is for.
    EXPECT_EQ(progress.total, 2.0f);
    EXPECT_TRUE(progress.added.empty());
}

TEST(SubstanceSystemWaitForProcessing, OnTheMainThreadDrivesTheStepAndCountsProgress)
{
    SubstanceQueueItem mine{kWaitedOn};
    SubstanceQueueItem theirs{kOther};
    StandInSubstanceSystem system;
    // The pending count goes 3, 2, 1, 0 over the three steps, which gives an added value of 1 for
    // each pass. When the wait returns, the last item of the other owner is still current: the
    // wait ends with the owner's work, not with an idle system.
    system.m_PendingRequests = {&theirs, &mine, &theirs};
    RecordingProgress progress;

    system.WaitForProcessing(&progress);

    // Step 1 takes the first request, step 2 the waited-on one, step 3 finishes it.
    EXPECT_EQ(system.updateCalls, 3);
    EXPECT_EQ(system.updateArguments, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(system.sleepCalls, 3);
    EXPECT_TRUE(system.waitingSeenInUpdate);
    EXPECT_FALSE(system.IsWaiting());
    EXPECT_EQ(progress.total, 3.0f);
    EXPECT_EQ(progress.added, (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

TEST(SubstanceSystemWaitForProcessing, WithoutProgressOnlyPollsAndSleeps)
{
    SubstanceQueueItem mine{kWaitedOn};
    StandInSubstanceSystem system;
    // One item takes two steps: the first makes it current, the second finishes it.
    system.m_PendingRequests = {&mine};
    system.WaitForProcessing(nullptr);
    EXPECT_EQ(system.updateCalls, 2);
    EXPECT_EQ(system.sleepCalls, 2);
    EXPECT_TRUE(system.IsProcessingDone());
}

TEST(SubstanceSystemWaitForProcessing, OnAnotherThreadLeavesTheStepToTheMainThread)
{
    SubstanceQueueItem mine{kWaitedOn};
    StandInSubstanceSystem system;
    system.sleepAdvances = true;
    system.m_PendingRequests = {&mine};
    RecordingProgress progress;
    // The main thread only joins meanwhile, so the plain counters are used by one thread at a time
    // and can be read after the join.
    std::thread loader([&] { system.WaitForProcessing(&progress); });
    loader.join();
    EXPECT_EQ(system.updateCalls, 0);
    EXPECT_EQ(system.sleepCalls, 2);
    EXPECT_EQ(progress.total, 1.0f);
    // Progress is added before the sleep of each pass. In the first pass the request is still
    // pending, so 0 is added; the sleep then makes it current, and the second pass adds 1.
    EXPECT_EQ(progress.added, (std::vector<float>{0.0f, 1.0f}));
}

// A real worker empties the queue under the queue mutexes while a loading
// thread waits with the real sleep.
TEST(SubstanceSystemWaitForProcessing, EndsWhenAWorkerThreadFinishesTheOwnersItems)
{
    // Sized once and not changed afterwards, so the pointers queued below stay valid until both
    // threads are joined.
    std::vector<SubstanceQueueItem> items(20, SubstanceQueueItem{kWaitedOn});
    SubstanceSystem system;
    system.m_WaitedOnOwnerID.store(kWaitedOn);
    for (SubstanceQueueItem& item : items)
        system.m_PendingRequests.push_back(&item);

    std::atomic<bool> waitReturned{false};
    std::thread loader(
        [&]
        {
            system.WaitForProcessing(nullptr);
            waitReturned.store(true);
        });
    std::thread worker(
        [&]
        {
            // Each item goes from the back of the pending list through request list 1 and out
            // again. Only this thread changes that list, so pop_front removes the item just
            // pushed.
            for (;;)
            {
                SubstanceQueueItem* item = nullptr;
                {
                    MutexLock lock(system.m_PendingMutex);
                    if (system.m_PendingRequests.empty())
                        break;
                    item = system.m_PendingRequests.back();
                    system.m_PendingRequests.pop_back();
                }
                {
                    MutexLock lock(system.m_RequestListMutexes[1]);
                    system.m_RequestLists[1].push_back(item);
                }
                MutexLock lock(system.m_RequestListMutexes[1]);
                system.m_RequestLists[1].pop_front();
            }
        });
    worker.join();
    // Returns only if the wait ended; a wait that missed the empty queue would hang the test here.
    loader.join();
    EXPECT_TRUE(waitReturned.load());
    EXPECT_TRUE(system.IsIdle());
}
} // namespace
