#include "tests/Runtime/foundation/www/FakeWWW.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs every scheduled call in each pass, as the delayed-call manager does for
// the passes a waiting request qualifies for.
class FakeScheduler : public DelayedCallScheduler
{
public:
    struct Call
    {
        DelayedFunction callback;
        Object* object;
        float delay;
        void* userData;
        float repeatRate;
        CleanupUserData cleanup;
        int mode;
    };

    std::vector<Call> calls;

    void CallDelayed(DelayedFunction callback, Object* object, float delay, void* userData, float repeatRate,
                     CleanupUserData cleanup, int mode) override
    {
        calls.push_back(Call{callback, object, delay, userData, repeatRate, cleanup, mode});
    }

    void CancelCallDelayed(Object* object, DelayedFunction callback, ShouldCancelCall match, void* matchData) override
    {
        for (size_t i = 0; i < calls.size();)
        {
            const Call call = calls[i];
            if (call.object == object && call.callback == callback && (!match || match(call.userData, matchData)))
            {
                calls.erase(calls.begin() + long(i));
                if (call.cleanup && call.userData)
                    call.cleanup(call.userData);
            }
            else
                ++i;
        }
    }

    void RunPass()
    {
        const std::vector<Call> pending = calls;
        for (const Call& call : pending)
            call.callback(call.object, call.userData);
    }
};

struct WaitLog
{
    int callbacks = 0;
    Object* object = nullptr;
    int cleanups = 0;
};

void OnDone(Object* object, void* userData)
{
    WaitLog* log = static_cast<WaitLog*>(userData);
    ++log->callbacks;
    log->object = object;
}

void OnCleanup(void* userData)
{
    ++static_cast<WaitLog*>(userData)->cleanups;
}

class WWWCallWhenDoneTest : public ::testing::Test
{
protected:
    void SetUp() override { SetDelayedCallScheduler(&m_Scheduler); }
    void TearDown() override { SetDelayedCallScheduler(nullptr); }

    FakeScheduler m_Scheduler;
    int m_BehaviourStandIn = 0;
    Object* m_Behaviour = reinterpret_cast<Object*>(&m_BehaviourStandIn);
};
} // namespace

TEST_F(WWWCallWhenDoneTest, Schedules_EveryPassAfterUpdateFromTheNextFrame)
{
    FakeRequest* request = new FakeRequest({"http://example.com/"});
    WaitLog log;
    WWW::CallWhenDone(request, OnDone, m_Behaviour, &log, OnCleanup);

    ASSERT_EQ(m_Scheduler.calls.size(), 1u);
    const FakeScheduler::Call& call = m_Scheduler.calls[0];
    EXPECT_EQ(call.object, m_Behaviour);
    EXPECT_EQ(call.delay, 0.0f);
    EXPECT_EQ(call.repeatRate, -1.0f);
    EXPECT_EQ(call.mode, 0x0A);
    EXPECT_NE(call.cleanup, nullptr);
    EXPECT_EQ(request->GetReferenceCount(), 2) << "the wait holds a reference";

    const WWWDelayedCallRecord* record = static_cast<const WWWDelayedCallRecord*>(call.userData);
    EXPECT_EQ(record->request, request);
    EXPECT_EQ(record->behaviour, m_Behaviour);
    EXPECT_EQ(record->userData, &log);
    request->Release();
    m_Scheduler.CancelCallDelayed(m_Behaviour, call.callback, nullptr, nullptr);
}

TEST_F(WWWCallWhenDoneTest, WaitsUntilDone_ThenCallsBackOnceAndReleases)
{
    bool destroyed = false;
    FakeRequest* request = new FakeRequest({"http://example.com/"}, &destroyed);
    WaitLog log;
    WWW::CallWhenDone(request, OnDone, m_Behaviour, &log, OnCleanup);

    m_Scheduler.RunPass();
    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 0);
    EXPECT_EQ(m_Scheduler.calls.size(), 1u);

    request->SetDownloadDone(true);
    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 1);
    EXPECT_EQ(log.object, m_Behaviour);
    EXPECT_EQ(log.cleanups, 1);
    EXPECT_TRUE(m_Scheduler.calls.empty());
    EXPECT_EQ(request->GetReferenceCount(), 1);

    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 1);
    request->Release();
    EXPECT_TRUE(destroyed);
}

TEST_F(WWWCallWhenDoneTest, RequestReleasedByItsOwner_LivesUntilTheWaitEnds)
{
    bool destroyed = false;
    FakeRequest* request = new FakeRequest({"http://example.com/"}, &destroyed);
    request->SetDownloadDone(true);
    WaitLog log;
    WWW::CallWhenDone(request, OnDone, m_Behaviour, &log, nullptr);
    request->Release();
    EXPECT_FALSE(destroyed);

    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 1);
    EXPECT_EQ(log.cleanups, 0) << "no cleanup was given";
    EXPECT_TRUE(destroyed);
}

TEST_F(WWWCallWhenDoneTest, CancelledWait_ReleasesWithoutCallingBack)
{
    FakeRequest* request = new FakeRequest({"http://example.com/"});
    WaitLog log;
    WWW::CallWhenDone(request, OnDone, m_Behaviour, &log, OnCleanup);
    m_Scheduler.CancelCallDelayed(m_Behaviour, m_Scheduler.calls[0].callback, nullptr, nullptr);
    EXPECT_EQ(log.callbacks, 0);
    EXPECT_EQ(log.cleanups, 1);
    EXPECT_EQ(request->GetReferenceCount(), 1);
    request->Release();
}

TEST_F(WWWCallWhenDoneTest, NullRequest_CallsBackInTheFirstPass)
{
    WaitLog log;
    WWW::CallWhenDone(nullptr, OnDone, m_Behaviour, &log, OnCleanup);
    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 1);
    EXPECT_EQ(log.cleanups, 1);
}

TEST_F(WWWCallWhenDoneTest, WaitOnStreamRequest_EndsWhenTheStreamIsDone)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest* request = new FakeRequest({"http://example.com/"});
    request->Receive(std::string("ARCHIVE\0", 8), true);
    WaitLog log;
    WWW::CallWhenDone(request, OnDone, m_Behaviour, &log, OnCleanup);
    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 0);
    factory.created->done = true;
    m_Scheduler.RunPass();
    EXPECT_EQ(log.callbacks, 1);
    request->Release();
}

TEST(WWWCallWhenDone, WithoutScheduler_GivesReferenceAndUserDataBack)
{
    SetDelayedCallScheduler(nullptr);
    FakeRequest* request = new FakeRequest({"http://example.com/"});
    WaitLog log;
    int behaviourStandIn = 0;
    WWW::CallWhenDone(request, OnDone, reinterpret_cast<Object*>(&behaviourStandIn), &log, OnCleanup);
    EXPECT_EQ(log.callbacks, 0);
    EXPECT_EQ(log.cleanups, 1);
    EXPECT_EQ(request->GetReferenceCount(), 1);
    request->Release();
}
