#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "tests/Runtime/Loading/LoadingWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace loadingtest;

namespace
{
constexpr int kAssetCount = 20;

// Every reading moves the clock on by 0.7 ms, so that no reading lands exactly on a budget.
std::atomic<int> s_ClockReadings{0};
double SteppingClock()
{
    return double(s_ClockReadings.fetch_add(1)) * 0.0007;
}

class NothingOperation : public PreloadManagerOperation
{
public:
    void Perform() override { Complete(); }
    void IntegrateMainThread() override {}
    bool HasIntegrateMainThread() override { return false; }
};

// Reads the assets on the preload thread and waits until the main thread has integrated them.
class ThreadedReadOperation : public PreloadManagerOperation
{
public:
    explicit ThreadedReadOperation(std::vector<int32_t> ids) : m_IDs(std::move(ids)) {}
    void Perform() override
    {
        GetPersistentManager().LoadObjectsThreaded(m_IDs.data(), int(m_IDs.size()), nullptr);
        GetPersistentManager().FinishThreadedIntegration();
        Complete();
    }
    void IntegrateMainThread() override {}
    bool HasIntegrateMainThread() override { return false; }

private:
    std::vector<int32_t> m_IDs;
};

class IntegrationBudgetTests : public LoadingWorldFixture, public ::testing::WithParamInterface<std::pair<int, size_t>>
{
};

TEST_P(IntegrationBudgetTests, OneStep_IntegratesThreadedObjectsForThePrioritysBudget)
{
    const int priority = GetParam().first;
    const size_t expected = GetParam().second;
    SerializedFileWriter writer;
    for (SInt64 pathID = 1; pathID <= kAssetCount; ++pathID)
        writer.AddObject(pathID, *NewObject<TestAsset>());
    WriteFile("budget.assets", writer);
    DeleteAllLiveObjects();
    std::vector<int32_t> ids;
    for (SInt32 pathID = 1; pathID <= kAssetCount; ++pathID)
        ids.push_back(m_PersistentManager->InstanceIDForPathAndLocalID("budget.assets", pathID));

    // The priority applies only while the thread runs.
    PreloadManager& manager = GetPreloadManager();
    NothingOperation* starter = new NothingOperation();
    manager.AddToQueue(starter);
    manager.WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(manager.IsRunning());
    manager.SetPriority(priority);
    ASSERT_EQ(manager.GetPriority(), priority);

    ThreadedReadOperation* reader = new ThreadedReadOperation(ids);
    manager.AddToQueue(reader);
    for (int i = 0; i < 100000 && !m_PersistentManager->IsIntegrationAllowed(); ++i)
        Thread::Sleep(0.0002);
    ASSERT_TRUE(m_PersistentManager->IsIntegrationAllowed());

    TestAsset::AwakeOrder().clear();
    s_ClockReadings = 0;
    SetMonotonicClock(&SteppingClock);
    manager.UpdatePreloadingSingleStep(false);
    SetMonotonicClock(nullptr);
    EXPECT_EQ(TestAsset::AwakeOrder().size(), expected);

    manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(reader->IsDone());
    starter->Release();
    reader->Release();
}

// A step ends after the first object past its budget: 2 ms → 3 objects
// (2.1 ms), 4 ms → 6, 10 ms → 15, 50 ms → all 20; an unknown priority gets 4 ms.
INSTANTIATE_TEST_SUITE_P(Priorities, IntegrationBudgetTests,
                         ::testing::Values(std::make_pair(0, size_t(3)), std::make_pair(1, size_t(6)),
                                           std::make_pair(2, size_t(15)), std::make_pair(4, size_t(20)),
                                           std::make_pair(3, size_t(6))));
} // namespace
