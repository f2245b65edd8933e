/*
 * Drives the persistent manager's threaded loading, in which objects are read into a queue and
 * stay out of FindLoadedObject until they are integrated. Tests write small serialized files, load
 * them on the calling thread or on a LoadingThread, and then integrate. Integration goes either
 * all at once or in budgeted steps, and a step works only while another thread waits inside
 * FinishThreadedIntegration. Static hooks for the clock, the sleep, the awake call and the awake
 * gate control the timing. The fixture installs the manager as the global store and takes
 * everything down again in a fixed order.
 */
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/serialize/LoadingTimeSeams.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/Runtime/serialize/LoadingTestObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Lays out the body as three 4-byte values in host byte order: the value at 0, then the link's
// file ID at 4 and path ID at 8. File ID 0 means the same file, so (1, 0, 3) is an object with
// value 1 that links to path ID 3 beside it.
std::vector<UInt8> LoadedTestBody(SInt32 value, SInt32 fileID, SInt32 pathID)
{
    std::vector<UInt8> bytes(12);
    std::memcpy(bytes.data(), &value, 4);
    std::memcpy(bytes.data() + 4, &fileID, 4);
    std::memcpy(bytes.data() + 8, &pathID, 4);
    return bytes;
}

// Runs a function on an engine thread.
class LoadingThread
{
public:
    explicit LoadingThread(std::function<void()> work) : m_Work(std::move(work))
    {
        // Started in the constructor body, when the members declared after m_Thread are
        // initialized too. The new thread uses them through this.
        m_Thread.Run(&LoadingThread::Entry, this);
    }
    // Waits for the work, so a lambda may refer to locals declared before this object: they are
    // destroyed after it.
    ~LoadingThread() { Join(); }
    void Join()
    {
        // Tests join explicitly and the destructor joins again, so the second call must do
        // nothing. The flag is a plain bool, which leaves joining to the thread that owns this
        // object.
        if (!m_Joined)
            m_Thread.WaitForExit(false);
        m_Joined = true;
    }
    bool IsDone() const { return m_Done.load(); }

private:
    static void* Entry(void* self)
    {
        LoadingThread& thread = *static_cast<LoadingThread*>(self);
        thread.m_Work();
        // Set after the work has returned, so a caller that sees IsDone() may rely on the work's
        // effects, though the thread itself may still be ending.
        thread.m_Done = true;
        return nullptr;
    }
    std::function<void()> m_Work;
    Thread m_Thread;
    std::atomic<bool> m_Done{false};
    bool m_Joined = false;
};

// Moves only when an awake hook adds to it, so the test and not the machine's speed decides how
// long integration appears to take.
double s_FakeNow = 0.0;
double FakeClock()
{
    return s_FakeNow;
}
// Atomic because the threads that wait for integration call the sleep hook while the main thread
// reads the count.
std::atomic<int> s_Sleeps{0};
void CountingSleep(double)
{
    // The requested duration is ignored in favour of a fixed short sleep, which keeps waiting
    // threads polling quickly.
    s_Sleeps.fetch_add(1);
    Thread::Sleep(0.0002);
}

class ThreadedLoadingTests : public LoadingFixture
{
protected:
    void SetUp() override
    {
        LoadingFixture::SetUp();
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_Manager.get());
        SetLoadingSleep(&CountingSleep);
        s_Sleeps = 0;
    }
    void TearDown() override
    {
        // A test that ended with the gate closed must not leave a threaded awake blocked during
        // the cleanup below.
        LoadedTestObject::s_GateOpen = true;
        // Queued objects are not registered yet. Integrating them first lets DeleteAllLiveObjects
        // reach them.
        m_Manager->IntegrateAllThreadedObjects();
        SetLoadingSleep(nullptr);
        SetMonotonicClock(nullptr);
        DeleteAllLiveObjects();
        // Cleared after the objects are gone and before the manager is destroyed, so the global
        // pointer does not outlive its target.
        SetPersistentStore(nullptr);
        m_Manager.reset();
        LoadingFixture::TearDown();
    }

    // LoadedTestObjects at the given path IDs, each linking to the next one.
    void WriteFile(const std::string& name, const std::vector<SInt32>& pathIDs)
    {
        SerializedFileWriter writer;
        for (size_t i = 0; i < pathIDs.size(); ++i)
        {
            // The last object gets link 0, no target. For {1, 3, 5} the links are 1 to 3, 3 to 5
            // and 5 to 0.
            const SInt32 next = i + 1 < pathIDs.size() ? pathIDs[i + 1] : 0;
            writer.AddObject(pathIDs[i], LoadedTestObject::kClassID, LoadedTestBody(pathIDs[i], 0, next));
        }
        ASSERT_TRUE(writer.WriteToFile(PathInFolder(name)));
    }

    // Lets the main thread integrate while a helper thread waits for it.
    void IntegrateEverythingWithBudget(float budget, int* steps)
    {
        // The waiter gives the permission that the steps need, and it returns once the queue is
        // empty. Stepping and waiting must therefore run at the same time, on two threads. The
        // counter is added to, not reset, so callers start it at zero.
        LoadingThread waiter([this] { m_Manager->FinishThreadedIntegration(); });
        while (!waiter.IsDone())
        {
            m_Manager->IntegrateThreadedObjectsStep(budget);
            ++*steps;
            Thread::Sleep(0.0002);
        }
    }

    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

TEST_F(ThreadedLoadingTests, PreallocatedIDs_FollowTheLocalIDsAndLeaveNoMappings)
{
    WriteFile("level0", {1, 3, 5});
    m_Manager->InstanceIDForPathAndLocalID("other", 1); // highest mapped ID 2
    const SInt32 local[] = {1, 5, 3};
    SInt32 ids[3] = {};
    ASSERT_EQ(m_Manager->LoadFileCompletelyThreaded("level0", local, ids, 3, true, nullptr), 0);
    // Each ID is the start plus twice the local ID. The start, 4, is the next even number after
    // the highest mapped ID, 2, so local IDs 1, 5 and 3 give 6, 14 and 10.
    const SInt32 start = 4;
    EXPECT_EQ(ids[0], start + 2);
    EXPECT_EQ(ids[1], start + 10);
    EXPECT_EQ(ids[2], start + 6);
    // The highest ID moves to 14, the one for local ID 5, although no ID of the range gets a
    // mapping.
    EXPECT_EQ(m_Manager->GetRemapper().GetHighestMappedID(), 2 + 12);
    EXPECT_FALSE(m_Manager->GetRemapper().IsMapped(ids[0]));
    EXPECT_EQ(Object::FindLoadedObject(ids[0]), nullptr);

    m_Manager->IntegrateAllThreadedObjects();
    LoadedTestObject* first = static_cast<LoadedTestObject*>(Object::FindLoadedObject(ids[0]));
    ASSERT_NE(first, nullptr);
    // Having no mapping back to a file, the object is not persistent, in contrast to one loaded
    // under an ordinary ID.
    EXPECT_FALSE(first->IsPersistent());
    EXPECT_TRUE(first->threadedAwakeDone);
    EXPECT_EQ(first->lastAwakeMode, kAwakeFromLoadQueue);
    // References inside the file resolved through the range.
    EXPECT_EQ(first->m_Link.GetInstanceID(), ids[2]);
}

TEST_F(ThreadedLoadingTests, PreallocatedRangeBeyondPositiveIDs_FallsBackToOrdinaryIDs)
{
    // Twice 0x7FFFFF00 exceeds the largest SInt32, so no range can hold this local ID and the load
    // hands out the mapped IDs 2 and 4 instead.
    WriteFile("level0", {1, 0x7FFFFF00});
    const SInt32 local[] = {1, 0x7FFFFF00};
    SInt32 ids[2] = {};
    ASSERT_EQ(m_Manager->LoadFileCompletelyThreaded("level0", local, ids, 2, true, nullptr), 0);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], 4);
    EXPECT_TRUE(m_Manager->GetRemapper().IsMapped(4));
    m_Manager->IntegrateAllThreadedObjects();
    ASSERT_NE(Object::FindLoadedObject(4), nullptr);
    EXPECT_TRUE(Object::FindLoadedObject(4)->IsPersistent());
}

TEST_F(ThreadedLoadingTests, WholeFile_AdvancesTheProgressByItsObjects)
{
    WriteFile("shared.assets", {1, 2, 3, 4});
    float reported = -1.0f;
    LoadProgress progress;
    progress.target = &reported;
    progress.total = 2.0f;
    // Null arrays with count -1 request the whole file. Its 4 objects are added to the total, 2 +
    // 4 = 6, and each one read advances done, so the reported value is 4/6.
    ASSERT_EQ(m_Manager->LoadFileCompletelyThreaded("shared.assets", nullptr, nullptr, -1, false, &progress), 0);
    EXPECT_EQ(progress.total, 6.0f);
    EXPECT_EQ(progress.done, 4.0f);
    EXPECT_FLOAT_EQ(reported, 4.0f / 6.0f);
    // A file that cannot be opened returns 1 and adds nothing to the total.
    EXPECT_EQ(m_Manager->LoadFileCompletelyThreaded("absent.assets", nullptr, nullptr, -1, false, &progress), 1);
    EXPECT_EQ(progress.total, 6.0f);
    EXPECT_TRUE(m_Manager->HasObjectsToIntegrate());
}

TEST_F(ThreadedLoadingTests, Integration_WithoutPermissionOrObjects_DoesNothing)
{
    WriteFile("level0", {1});
    LogCapture log;
    // Two separate reasons to do nothing: here the queue is empty, and at the second step an
    // object is queued but no thread is waiting in FinishThreadedIntegration. Neither case logs.
    m_Manager->IntegrateThreadedObjectsStep(1.0f);
    const SInt32 id = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    m_Manager->LoadObjectsThreaded(&id, 1, nullptr);
    m_Manager->IntegrateThreadedObjectsStep(1.0f);
    EXPECT_TRUE(m_Manager->HasObjectsToIntegrate());
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ThreadedLoadingTests, BudgetZero_StillIntegratesOneObjectPerStep)
{
    WriteFile("level0", {1, 2, 3});
    SetMonotonicClock(&FakeClock);
    SInt32 ids[3] = {};
    const SInt32 local[] = {1, 2, 3};
    ASSERT_EQ(m_Manager->LoadFileCompletelyThreaded("level0", local, ids, 3, false, nullptr), 0);
    // Each after-load call moves the clock on, so each step ends after its first object.
    LoadedTestObject::s_OnAwake = [](LoadedTestObject&) { s_FakeNow += 1.0; };
    std::vector<int> integratedAfterStep;
    LoadingThread waiter([this] { m_Manager->FinishThreadedIntegration(); });
    // Steps taken before the waiter has given permission would do nothing and use up the bounded
    // loop below.
    while (!m_Manager->IsIntegrationAllowed())
        Thread::Sleep(0.0002);
    // A step that meets the waiter holding the queue's lock integrates
    // nothing this frame; the next one goes on. None integrates more than one.
    int live = 0;
    for (int step = 0; step < 10000 && live < 3; ++step)
    {
        m_Manager->IntegrateThreadedObjectsStep(0.0f);
        const int before = live;
        live = 0;
        for (SInt32 id : ids)
            live += Object::FindLoadedObject(id) != nullptr ? 1 : 0;
        // Progress is measured by counting which IDs can be found after each step. Steps that
        // integrate nothing are not recorded, so the list comes out as 1, 2, 3 however the threads
        // interleave.
        EXPECT_LE(live - before, 1);
        if (live != before)
            integratedAfterStep.push_back(live);
    }
    // The waiter leaves once the queue is empty and withdraws the permission, so both checks below
    // have to come after the join.
    waiter.Join();
    EXPECT_EQ(integratedAfterStep, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    EXPECT_FALSE(m_Manager->IsIntegrationAllowed());
    EXPECT_GT(s_Sleeps.load(), 0);
    EXPECT_EQ(static_cast<LoadedTestObject*>(Object::FindLoadedObject(ids[0]))->lastAwakeMode, kAwakeFromLoadQueue);
}

TEST_F(ThreadedLoadingTests, IncompleteHead_StallsIntegrationAndOnDemandActivation)
{
    WriteFile("level0", {1, 2});
    const SInt32 id = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    // Closed before the loader starts, so the threaded awake of object 1 blocks and its queue
    // entry stays incomplete.
    LoadedTestObject::s_GateOpen = false;
    LoadingThread loader([this, id] { m_Manager->LoadObjectsThreaded(&id, 1, nullptr); });
    // Waits until the loader is really inside the blocked awake. Otherwise the steps might find an
    // empty queue, not an incomplete head.
    while (LoadedTestObject::s_ThreadedAwakesWaiting.load() == 0)
        Thread::Sleep(0.0002);

    {
        LoadingThread waiter([this] { m_Manager->FinishThreadedIntegration(); });
        while (!m_Manager->IsIntegrationAllowed())
            Thread::Sleep(0.0002);
        LogCapture log;
        // A step that meets the waiter on the queue's lock does nothing this
        // frame; the first one that gets it stalls on the incomplete head.
        const char* stalling = "Stalling Integration because ThreadAwake for object is not completed";
        for (int step = 0; step < 10000 && log.CountContaining(stalling) == 0; ++step)
            m_Manager->IntegrateThreadedObjectsStep(1.0f);
        EXPECT_EQ(log.CountContaining(stalling), 1);
        // Activating the same entry on demand is refused as well: it logs, returns null and leaves
        // the object for later.
        EXPECT_EQ(m_Manager->IntegrateQueuedObject(id), nullptr);
        EXPECT_EQ(log.CountContaining("Internal thread activation error. Activating object that has not been fully "
                                      "thread loaded."),
                  1);
        EXPECT_TRUE(m_Manager->IsObjectAvailable(id));
        LoadedTestObject::s_GateOpen = true;
        // Once the loader has ended the entry is complete, so the steps that follow can integrate
        // it.
        loader.Join();
        // The waiter returns only when the queue has drained, and this loop is what drains it.
        // Joining without stepping would wait forever.
        while (!waiter.IsDone())
        {
            m_Manager->IntegrateThreadedObjectsStep(1.0f);
            Thread::Sleep(0.0002);
        }
    }
    ASSERT_NE(Object::FindLoadedObject(id), nullptr);
    // The on-demand path takes a completed entry out of the queue.
    const SInt32 second = m_Manager->InstanceIDForPathAndLocalID("level0", 2);
    m_Manager->LoadObjectsThreaded(&second, 1, nullptr);
    // No thread waits in FinishThreadedIntegration here. LoadObject finds the finished entry and
    // integrates it directly, with the same awake mode as a queue step.
    LoadedTestObject* loaded = static_cast<LoadedTestObject*>(m_Manager->LoadObject(second));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->lastAwakeMode, kAwakeFromLoadQueue);
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
}

TEST_F(ThreadedLoadingTests, RepeatedAndLoadedIDs_AreReadOnce)
{
    WriteFile("level0", {1, 2});
    const SInt32 first = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    const SInt32 second = m_Manager->InstanceIDForPathAndLocalID("level0", 2);
    ASSERT_NE(m_Manager->LoadObject(second), nullptr);
    const SInt32 unmapped = 9998;
    // Holds a repeated ID, one that is already loaded, zero and one without a mapping. Only the
    // first entry leads to a read.
    const SInt32 ids[] = {first, first, second, 0, unmapped, first};
    LoadProgress progress;
    progress.total = 6.0f;
    m_Manager->LoadObjectsThreaded(ids, 6, &progress);
    // Skipped entries advance the progress too; otherwise it would stop short of its total of 6.
    EXPECT_EQ(progress.done, 6.0f);

    // ReadObjectThreaded of a queued ID hands back the queued object.
    Object* queued = m_Manager->ReadObjectThreaded(first);
    ASSERT_NE(queued, nullptr);
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    // Extraction hands the entries over without registering them. One item over all buckets shows
    // that the repeats and ReadObjectThreaded added none.
    m_Manager->ExtractThreadedObjects(queue);
    std::vector<Object*> extracted;
    for (int bucket = 0; bucket < AwakeAfterLoadQueue::kMaxQueues; ++bucket)
        for (size_t i = 0; i < queue.GetBucketSize(bucket); ++i)
            extracted.push_back(queue.GetItem(bucket, i).object);
    ASSERT_EQ(extracted.size(), 1u);
    EXPECT_EQ(extracted[0], queued);
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    {
        // The extracted object belongs to no queue now. Registering it, under the registry lock,
        // lets the teardown find and delete it.
        ObjectRegistryLock lock;
        Object::RegisterLoadedObject(queued);
    }
}

// A reference resolved while its object is read (a behaviour's script) loads
// its target whole at once; the batch reaching the target's own entry later
// must not read it a second time under the same ID, which would leave the
// first object unreachable and never freed.
TEST_F(ThreadedLoadingTests, ObjectLoadedByAnEarlierReadOfTheBatch_IsNotReadAgain)
{
    const struct
    {
        const char* file;
        std::vector<SInt32> pathIDs; // the first links to the second
    } cases[] = {
        // A negative path ID refuses the preallocated range: ordinary IDs, read in path-ID order.
        {"negative.level", {-4, 2}},
        {"preallocated.level", {1, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        WriteFile(c.file, c.pathIDs);
        SInt32 ids[2] = {};
        LoadedTestObject::s_ResolveLinkWhileReading = true;
        ASSERT_EQ(m_Manager->LoadFileCompletelyThreaded(c.file, c.pathIDs.data(), ids, 2, true, nullptr), 0);
        // Switched off right after the load, because the flag is static and would carry over to
        // whatever is read next.
        LoadedTestObject::s_ResolveLinkWhileReading = false;
        m_Manager->IntegrateAllThreadedObjects();

        const auto* first = static_cast<const LoadedTestObject*>(Object::FindLoadedObject(ids[0]));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(Object::FindLoadedObject(ids[1]), nullptr);
        EXPECT_EQ(first->m_Link.GetInstanceID(), ids[1]);
        // A second read of the linked object would show up here as 3.
        EXPECT_EQ(LoadedTestObject::s_Live.load(), 2);
        // Both cases share one manager and one live count, so the next case has to start from zero
        // objects.
        DeleteAllLiveObjects();
        EXPECT_EQ(LoadedTestObject::s_Live.load(), 0);
    }
}

TEST_F(ThreadedLoadingTests, IntegrateAll_RegistersEverythingThenWakesByAscendingInstanceID)
{
    WriteFile("level0", {1, 2, 3});
    const SInt32 first = m_Manager->InstanceIDForPathAndLocalID("level0", 1);
    const SInt32 second = m_Manager->InstanceIDForPathAndLocalID("level0", 2);
    const SInt32 third = m_Manager->InstanceIDForPathAndLocalID("level0", 3);
    // The expected wake order rests on the IDs rising with the path IDs, so this is checked before
    // the load order is shuffled.
    ASSERT_TRUE(first < second && second < third);
    // Loaded out of ID order.
    const SInt32 ids[] = {third, first, second};
    m_Manager->LoadObjectsThreaded(ids, 3, nullptr);

    // The hook captures nothing and reaches its data through these statics. They outlive a run, so
    // they are set anew each time.
    static std::vector<SInt32> s_Woken;
    static const SInt32* s_IDs = nullptr;
    s_Woken.clear();
    s_IDs = ids;
    LoadedTestObject::s_OnAwake = [](LoadedTestObject& object)
    {
        // Every object of the batch is already findable when the first one wakes.
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(Object::FindLoadedObject(s_IDs[i]), nullptr);
        s_Woken.push_back(object.GetInstanceID());
    };
    m_Manager->IntegrateAllThreadedObjects();
    // s_IDs points at a local array, so the hook must be gone before this test returns.
    LoadedTestObject::s_OnAwake = nullptr;

    EXPECT_EQ(s_Woken, (std::vector<SInt32>{first, second, third}));
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
}

TEST_F(ThreadedLoadingTests, UnproducibleObjects_LeaveEntriesThatIntegrateToNothing)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 200, std::vector<UInt8>(4, 0));
    ASSERT_TRUE(writer.WriteToFile(PathInFolder("odd.assets")));
    const SInt32 id = m_Manager->InstanceIDForPathAndLocalID("odd.assets", 1);
    LogCapture log;
    m_Manager->LoadObjectsThreaded(&id, 1, nullptr);
    // The failed read still leaves a queue entry. Integration must drop it, or
    // FinishThreadedIntegration would never see an empty queue.
    EXPECT_TRUE(m_Manager->HasObjectsToIntegrate());
    int steps = 0;
    IntegrateEverythingWithBudget(1.0f, &steps);
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

// A loading thread reads files while the main thread integrates frame by
// frame; a second loading thread keeps integration allowed. Every object must
// be integrated exactly once under its own ID.
TEST_F(ThreadedLoadingTests, Stress_ReadingWhileTheMainThreadIntegrates)
{
    constexpr int kFiles = 4;
    constexpr int kObjectsPerFile = 200;
    std::vector<SInt32> pathIDs;
    for (int i = 1; i <= kObjectsPerFile; ++i)
        pathIDs.push_back(i);
    for (int f = 0; f < kFiles; ++f)
        WriteFile("file" + std::to_string(f), pathIDs);

    // Needs no lock, because the hook runs inside the integration calls and this test makes those
    // on the main thread.
    static std::map<SInt32, int> s_Awakes;
    s_Awakes.clear();
    LoadedTestObject::s_OnAwake = [](LoadedTestObject& object) { ++s_Awakes[object.GetInstanceID()]; };

    std::atomic<bool> loading{true};
    LoadingThread loader(
        [this, &loading]
        {
            for (int f = 0; f < kFiles; ++f)
            {
                const std::string name = "file" + std::to_string(f);
                if (f % 2 == 0)
                {
                    // Files 0 and 2 are loaded whole, file 2 with a preallocated ID range and file
                    // 0 with ordinary IDs. Files 1 and 3 go by ID lists, so the kinds of load mix
                    // in one queue.
                    m_Manager->LoadFileCompletelyThreaded(name, nullptr, nullptr, -1, f == 2, nullptr);
                }
                else
                {
                    std::vector<SInt32> ids;
                    for (int i = 1; i <= kObjectsPerFile; ++i)
                        ids.push_back(m_Manager->InstanceIDForPathAndLocalID(name, i));
                    // Halves, with the overlap read once.
                    m_Manager->LoadObjectsThreaded(ids.data(), kObjectsPerFile / 2 + 10, nullptr);
                    // The first call takes indexes 0 to 109 and this one 100 to 199, so ten IDs
                    // are requested twice. They may be queued or already integrated by now.
                    m_Manager->LoadObjectsThreaded(ids.data() + kObjectsPerFile / 2, kObjectsPerFile / 2, nullptr);
                }
            }
            loading = false;
        });
    LoadingThread finisher(
        [this, &loading]
        {
            while (loading.load())
                m_Manager->FinishThreadedIntegration();
            // Covers objects queued after the loop's last call returned but before it saw the flag
            // drop.
            m_Manager->FinishThreadedIntegration();
        });
    while (!finisher.IsDone())
    {
        m_Manager->IntegrateThreadedObjectsStep(0.0005f);
        Thread::Sleep(0.0001);
    }
    loader.Join();
    finisher.Join();
    // Runs after both threads have ended, so nothing can join the queue behind it.
    m_Manager->IntegrateAllThreadedObjects();

    // 4 * 200 = 800 different IDs. Two objects sharing an ID would lower the size, and a double
    // integration would raise a count above 1.
    EXPECT_EQ(s_Awakes.size(), size_t(kFiles * kObjectsPerFile));
    for (const auto& [id, count] : s_Awakes)
    {
        EXPECT_EQ(count, 1) << id;
        EXPECT_NE(Object::FindLoadedObject(id), nullptr) << id;
    }
    LoadedTestObject::s_OnAwake = nullptr;
}
} // namespace
