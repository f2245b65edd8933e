/*
 * Exercises the table that counts how often each thread has attached itself to the scripting
 * runtime. StepThread supplies worker threads that run one step at a time while the test waits, so
 * attaches and detaches on several threads happen in a fixed order. The tests cover nested
 * attaches, a full table, the reuse of slots, and threads that were attached without the table.
 */
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <mono/metadata/threads.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace
{
class ScriptingThreadAttachTest : public MonoBridgeTest
{
};

// A thread that runs steps handed to it one at a time, so tests can order
// attaches and detaches across threads.
class StepThread
{
public:
    StepThread() : m_Thread([this] { Run(); }) {}
    ~StepThread()
    {
        // The flag is set by a step, on the worker itself, so Run reads it on the same thread and
        // needs no lock for it. The loop ends once that step returns.
        Do([this] { m_Stop = true; });
        m_Thread.join();
    }

    // Blocks until the step has run, which is why steps may capture the caller's locals by
    // reference. It takes one caller at a time, as a second could replace a step not yet picked
    // up. Called from inside a step of the same thread, it would wait for itself forever.
    void Do(std::function<void()> step)
    {
        std::latch done(1);
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Step = [&] {
                step();
                done.count_down();
            };
        }
        m_Wake.notify_one();
        done.wait();
    }

    std::optional<ScriptingThreadToken> Attach()
    {
        std::optional<ScriptingThreadToken> token;
        Do([&] { token = AttachCurrentThreadToScripting(GetScriptingRootDomain()); });
        return token;
    }
    bool Detach()
    {
        bool detached = false;
        Do([&] { detached = DetachCurrentThreadFromScripting(); });
        return detached;
    }
    bool IsAttached()
    {
        bool attached = false;
        Do([&] { attached = IsCurrentThreadAttachedToScripting(); });
        return attached;
    }

private:
    void Run()
    {
        while (!m_Stop)
        {
            std::function<void()> step;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                // The condition also covers a step that was handed over before the worker began to
                // wait; that notification alone would be lost.
                m_Wake.wait(lock, [this] { return bool(m_Step); });
                step = std::move(m_Step);
                // A moved-from std::function may still hold something, so it is cleared by hand;
                // otherwise the wait could end again without a new step.
                m_Step = nullptr;
            }
            // Runs after the lock is released, so a long step does not hold the mutex.
            step();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::function<void()> m_Step;
    bool m_Stop = false;
    // Declared last: the thread starts in the constructor and uses the members above at once, so
    // they must already exist.
    std::thread m_Thread;
};
} // namespace

TEST_F(ScriptingThreadAttachTest, TwoAttachesAndOneDetach_LeaveTheThreadAttached)
{
    StepThread thread;
    EXPECT_FALSE(thread.IsAttached());
    const std::optional<ScriptingThreadToken> first = thread.Attach();
    const std::optional<ScriptingThreadToken> second = thread.Attach();
    ASSERT_TRUE(first.has_value());
    // The second attach answers the same token and raises the thread's count to two. The detaches
    // below bring it to one, then zero, and a third finds nothing left to undo.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(thread.Detach());
    EXPECT_TRUE(thread.IsAttached());
    EXPECT_TRUE(thread.Detach());
    EXPECT_FALSE(thread.IsAttached());
    EXPECT_FALSE(thread.Detach());
}

TEST_F(ScriptingThreadAttachTest, FifthThread_GetsNoTokenAndItsDetachAnswersFalse)
{
    std::vector<std::unique_ptr<StepThread>> holders;
    // Each holder keeps its thread alive and attached, so the whole table is taken when the loop
    // ends.
    for (int i = 0; i < kScriptingThreadAttachSlots; ++i)
    {
        holders.push_back(std::make_unique<StepThread>());
        ASSERT_TRUE(holders.back()->Attach().has_value());
    }
    StepThread fifth;
    EXPECT_FALSE(fifth.Attach().has_value());
    EXPECT_FALSE(fifth.IsAttached());
    EXPECT_FALSE(fifth.Detach());

    // A freed slot is taken by the next thread.
    EXPECT_TRUE(holders[1]->Detach());
    EXPECT_TRUE(fifth.Attach().has_value());
    EXPECT_TRUE(fifth.Detach());
    for (int i = 0; i < kScriptingThreadAttachSlots; ++i)
    {
        if (i != 1)
        {
            EXPECT_TRUE(holders[size_t(i)]->Detach());
        }
    }
}

TEST_F(ScriptingThreadAttachTest, ThreadBehindAFreedSlot_KeepsItsOneSlot)
{
    StepThread first;
    StepThread second;
    ASSERT_TRUE(first.Attach().has_value());
    ASSERT_TRUE(second.Attach().has_value());
    EXPECT_TRUE(first.Detach());
    // The slot in front of it is free now; its second attach must not take it.
    ASSERT_TRUE(second.Attach().has_value());

    std::vector<std::unique_ptr<StepThread>> others;
    // Together with the second thread these fill the table exactly. Had its second attach taken
    // the freed slot too, the last thread here would find no room.
    for (int i = 0; i < kScriptingThreadAttachSlots - 1; ++i)
    {
        others.push_back(std::make_unique<StepThread>());
        EXPECT_TRUE(others.back()->Attach().has_value()) << i;
    }
    for (auto& other : others)
        EXPECT_TRUE(other->Detach());
    // Two attaches share one slot, so the first detach only lowers the count and the second gives
    // the slot back.
    EXPECT_TRUE(second.Detach());
    EXPECT_TRUE(second.IsAttached());
    EXPECT_TRUE(second.Detach());
    EXPECT_FALSE(second.IsAttached());
}

TEST_F(ScriptingThreadAttachTest, AttachScopeOnTheMainThread_LeavesTheTableAlone)
{
    EXPECT_TRUE(IsMainScriptingThread());
    {
        ScriptingThreadAttachScope scope;
        EXPECT_TRUE(scope.IsAttached());
    }
    EXPECT_TRUE(IsCurrentThreadAttachedToScripting());
    // The main thread has no slot to detach.
    EXPECT_FALSE(DetachCurrentThreadFromScripting());
}

TEST_F(ScriptingThreadAttachTest, AttachScopeOnAThreadTheRuntimeAttached_LeavesItAttached)
{
    // As the runtime attaches the threads scripts start.
    StepThread thread;
    MonoThread* runtimeThread = nullptr;
    // Attaches through the runtime directly, so the thread is attached but has no slot in the
    // table.
    thread.Do([&] { runtimeThread = mono_thread_attach(GetScriptingRootDomain()); });
    bool scopeAttached = false;
    thread.Do([&] {
        ScriptingThreadAttachScope scope;
        scopeAttached = scope.IsAttached();
    });
    EXPECT_TRUE(scopeAttached);
    EXPECT_TRUE(thread.IsAttached());
    // The scope took no slot, so there is nothing of the table's to detach.
    EXPECT_FALSE(thread.Detach());
    // Neither the scope nor the table ends this attachment, so the test does it, on the thread it
    // belongs to.
    thread.Do([&] { mono_thread_detach(runtimeThread); });
}
