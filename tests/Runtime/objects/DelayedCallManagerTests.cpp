/*
 * Steps the delayed call manager by hand: a test sets a fake time and frame, schedules probes,
 * runs passes with a mode mask and compares the names that the callbacks wrote. Each probe also
 * counts its cleanups, which tells a finished or cancelled call from one still pending. The
 * manager reads time through a source that the fixture installs, and the web request scheduler
 * finds the manager through its slot, so both are set before a test body and taken back
 * afterwards.
 */
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/foundation/www/DelayedCallScheduler.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The test clock the manager reads.
double s_Now = 0.0;
// Both clock values are statics that outlive a test, so SetUp puts them back to zero.
int s_Frame = 0;

// What one scheduled call writes and does; owned by the test.
struct CallProbe
{
    std::string name;
    std::vector<std::string>* journal = nullptr;
    // Runs inside the callback, which lets a test schedule, cancel or destroy in the middle of a
    // pass.
    std::function<void()> action;
    // Stays 0 while the call is pending and becomes 1 once it has finished or been cancelled; a 2
    // would mean its user data was released twice.
    int cleanups = 0;
};

// The user data must be a probe whose journal is set. The name is written before the action runs,
// so whatever the action causes comes later in the journal.
void RecordCall(Object*, void* userData)
{
    auto* probe = static_cast<CallProbe*>(userData);
    probe->journal->push_back(probe->name);
    if (probe->action)
        probe->action();
}

// A second callback address: cancelling RecordCall must leave calls made with this one alone.
void RecordNothing(Object*, void*) {}

void RecordCleanup(void* userData)
{
    ++static_cast<CallProbe*>(userData)->cleanups;
}

class DelayedCallManagerTests : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Object::RegisterClassCallbacks(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr,
                                       nullptr, nullptr);
        Object::RegisterAllClasses();
        s_Now = 0.0;
        s_Frame = 0;
        // The lambdas read the statics each time they are called, so a test moves time just by
        // assigning to them.
        SetGameTimeSource({[] { return s_Now; }, [] { return s_Frame; }});
        m_Manager = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        ASSERT_NE(m_Manager, nullptr);
        SetManagerInSlot(ManagerContext::kDelayedCallManager, m_Manager);
        m_Owner = NewGameObject("Owner");
    }
    void TearDown() override
    {
        // The slot is emptied and the time source reset before the base fixture tears down the
        // objects, so neither leads to this test's manager or clock afterwards.
        SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
        SetGameTimeSource(GameTimeSource());
        SceneFixture::TearDown();
    }

    // Each probe has its own allocation because its address is handed to the manager as user data
    // and must stay valid while the vector grows.
    CallProbe& Probe(const char* name)
    {
        m_Probes.push_back(std::make_unique<CallProbe>());
        m_Probes.back()->name = name;
        m_Probes.back()->journal = &m_Journal;
        return *m_Probes.back();
    }
    // Without an object the call belongs to the shared owner. The probe serves as user data for
    // callback and cleanup alike. A repeat rate of 0 gives a single run, while 0.1 puts the call
    // back 0.1 after its last due time.
    void Schedule(CallProbe& probe, float delay, int mode, float repeatRate = 0.0f, Object* object = nullptr)
    {
        m_Manager->CallDelayed(&RecordCall, PPtr<Object>(object != nullptr ? object : m_Owner), delay, &probe,
                               repeatRate, &RecordCleanup, mode);
    }
    // The journal is cleared first, so the result holds just the names run by this one pass, in
    // the order they ran.
    std::vector<std::string> Pass(int mask)
    {
        m_Journal.clear();
        m_Manager->Update(mask);
        return m_Journal;
    }

    DelayedCallManager* m_Manager = nullptr;
    GameObject* m_Owner = nullptr;
    std::vector<std::unique_ptr<CallProbe>> m_Probes;
    std::vector<std::string> m_Journal;
};

using Names = std::vector<std::string>;
} // namespace

// At 0.9 only the call due at 0.5 may run. At exactly 1.0 the other three are due, since a due
// time equal to the current time counts, and they run as a, b, c although "early" was scheduled
// between them. Each single-run call gets its cleanup once it has run.
TEST_F(DelayedCallManagerTests, EqualTimes_RunInSchedulingOrderAfterEarlierTimes)
{
    Schedule(Probe("a"), 1.0f, kRunDynamicFrameRate);
    Schedule(Probe("b"), 1.0f, kRunDynamicFrameRate);
    Schedule(Probe("early"), 0.5f, kRunDynamicFrameRate);
    Schedule(Probe("c"), 1.0f, kRunDynamicFrameRate);
    s_Now = 0.9;
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"early"});
    s_Now = 1.0;
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Names{"a", "b", "c"}));
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
    for (const auto& probe : m_Probes)
        EXPECT_EQ(probe->cleanups, 1) << probe->name;
}

// The inner call is already due when the outer one schedules it, yet the running pass must leave
// it alone; otherwise a callback that schedules itself again with no delay would keep the pass
// from ending. The startup pass then shares no bit with its mode, so the fixed pass is the first
// to run it.
TEST_F(DelayedCallManagerTests, ZeroDelayInsideAPass_WaitsForTheNextMatchingPass)
{
    CallProbe& inner = Probe("inner");
    CallProbe& outer = Probe("outer");
    outer.action = [&] { Schedule(inner, 0.0f, kRunFixedFrameRate | kRunDynamicFrameRate); };
    Schedule(outer, 0.0f, kRunFixedFrameRate | kRunDynamicFrameRate);
    EXPECT_EQ(Pass(kRunStartupFrame), Names{});
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"outer"});
    EXPECT_EQ(Pass(kRunStartupFrame), Names{});
    EXPECT_EQ(Pass(kRunFixedFrameRate), Names{"inner"});
}

// A call runs when its mode and the mask of the pass share at least one bit: 0x03 with 0x02 shares
// 0x02 and runs, while 0x03 with 0x24 shares nothing and stays pending.
TEST_F(DelayedCallManagerTests, ModeMasks_ChooseThePasses)
{
    struct Case
    {
        int mode;
        int mask;
        bool runs;
    };
    const Case cases[] = {
        {0x01, 0x02, false}, {0x01, 0x01, true}, {0x03, 0x02, true},  {0x07, 0x04, true},
        {0x20, 0x02, false}, {0x20, 0x20, true}, {0x03, 0x24, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " mask " << c.mask);
        CallProbe& probe = Probe("call");
        Schedule(probe, 0.0f, c.mode);
        EXPECT_EQ(Pass(c.mask), c.runs ? Names{"call"} : Names{});
        // Removes a call that did not run, so the next case starts empty. For one that did run
        // there is nothing left to find, so the count is 1 either way.
        m_Manager->CancelCallDelayed(PPtr<Object>(m_Owner), &RecordCall, nullptr, nullptr);
        EXPECT_EQ(probe.cleanups, 1);
    }
}

// The wait goes by frame number and not by pass. Scheduled in frame 7, the call is held through
// two dynamic passes of that frame. In frame 8 the startup and fixed passes skip it because of its
// mode, and the first dynamic pass runs it.
TEST_F(DelayedCallManagerTests, WaitForNextFrame_RunsInTheFirstDynamicPassOfTheNextFrame)
{
    s_Frame = 7;
    Schedule(Probe("next"), 0.0f, kWaitForNextFrame | kRunDynamicFrameRate);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{});
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{});
    s_Frame = 8;
    EXPECT_EQ(Pass(kRunStartupFrame), Names{});
    EXPECT_EQ(Pass(kRunFixedFrameRate), Names{});
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"next"});
}

TEST_F(DelayedCallManagerTests, RepeatingCallBehind_CatchesUpOncePerPass)
{
    CallProbe& repeating = Probe("repeat");
    Schedule(repeating, 1.0f, kRunDynamicFrameRate, 0.1f);
    s_Now = 1.35;
    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"repeat"});
    }
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{});
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 1u) << "a repeating call stays until cancelled";
    EXPECT_EQ(repeating.cleanups, 0);
    s_Now = 1.45;
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"repeat"});
}

// After its run for 1.0 the call is put back at 1.1, behind the other call at 1.05, so the same
// pass meets it a second time. Put back again at 1.2, it has nothing due ahead of it and waits for
// the next pass.
TEST_F(DelayedCallManagerTests, RepeatingCall_RunsTwiceWhenADueCallLiesBetweenItsTimes)
{
    Schedule(Probe("repeat"), 1.0f, kRunDynamicFrameRate, 0.1f);
    Schedule(Probe("between"), 1.05f, kRunDynamicFrameRate);
    s_Now = 1.35;
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Names{"repeat", "between", "repeat"}));
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"repeat"});
}

TEST_F(DelayedCallManagerTests, CallbacksThatCancel_LeaveThePassConsistent)
{
    // The call to be cancelled needs another object: a cancel without a match function takes every
    // call of that object and callback, which would remove "last" as well.
    GameObject* other = NewGameObject("Other");
    CallProbe& first = Probe("first");
    CallProbe& cancelled = Probe("cancelled");
    CallProbe& last = Probe("last");
    // Removes the entry right behind the running one, so the pass must not go on from a next
    // position it took before the callback.
    first.action = [&] { m_Manager->CancelCallDelayed(PPtr<Object>(other), &RecordCall, nullptr, nullptr); };
    Schedule(first, 1.0f, kRunDynamicFrameRate);
    Schedule(cancelled, 1.0f, kRunDynamicFrameRate, 0.0f, other);
    Schedule(last, 1.0f, kRunDynamicFrameRate);
    s_Now = 2.0;
    EXPECT_EQ(Pass(kRunDynamicFrameRate), (Names{"first", "last"}));
    EXPECT_EQ(cancelled.cleanups, 1);
    // Cancelling what no longer exists does nothing.
    m_Manager->CancelCallDelayed(PPtr<Object>(other), &RecordCall, nullptr, nullptr);
    EXPECT_EQ(cancelled.cleanups, 1);
}

TEST_F(DelayedCallManagerTests, CancelCallDelayed_RemovesOnlyMatchingCalls)
{
    CallProbe& keep = Probe("keep");
    CallProbe& drop = Probe("drop");
    Schedule(keep, 1.0f, kRunDynamicFrameRate);
    Schedule(drop, 1.0f, kRunDynamicFrameRate);
    // Both calls share object and callback, so the match function decides: it is given each call's
    // user data and the last argument, and only the probe equal to that argument is dropped.
    m_Manager->CancelCallDelayed(
        PPtr<Object>(m_Owner), &RecordCall, [](void* userData, void* match) { return userData == match; }, &drop);
    EXPECT_EQ(drop.cleanups, 1);
    // The same object with a callback it has no calls for removes nothing, so "keep" still runs.
    m_Manager->CancelCallDelayed2(PPtr<Object>(m_Owner), &DestroyObjectDelayedCallback, nullptr);
    s_Now = 1.0;
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"keep"});
}

// A cancel finds the object's calls through its own index: among other
// objects' calls, after a repeating call was put back by a pass, and when a
// cleanup schedules another call of the same object (found and cancelled too).
// Cleanups run in the set's order: time, then scheduling order.
TEST_F(DelayedCallManagerTests, CancelCallDelayed_AmongManyObjects_KeepsTheSetsOrderAndItsIndex)
{
    std::vector<GameObject*> others;
    for (int i = 0; i < 50; ++i)
    {
        others.push_back(NewGameObject("Other"));
        Schedule(Probe("other"), 3.0f + 0.01f * float(i), kRunDynamicFrameRate, 0.0f, others.back());
    }
    GameObject* target = NewGameObject("Target");
    std::vector<std::string> cleanups;
    // A probe only counts its cleanups; this type writes them into one shared list, so their order
    // across calls can be compared.
    struct Named
    {
        std::vector<std::string>* cleanups;
        std::string name;
        std::function<void()> action;
    };
    std::vector<std::unique_ptr<Named>> named;
    // The action runs from the cleanup and not from the callback, so it can schedule a new call
    // while a cancel is still removing entries.
    const auto schedule = [&](const char* name, float delay, float repeatRate) {
        named.push_back(std::make_unique<Named>(Named{&cleanups, name, {}}));
        m_Manager->CallDelayed(
            &RecordNothing, PPtr<Object>(target), delay, named.back().get(), repeatRate,
            [](void* userData) {
                auto* call = static_cast<Named*>(userData);
                call->cleanups->push_back(call->name);
                if (call->action)
                    call->action();
            },
            kRunDynamicFrameRate);
        return named.back().get();
    };
    // Scheduling order differs from time order on purpose, so the expected list can't come from
    // scheduling order alone; it decides only between the two ties at 4.0.
    schedule("late", 9.0f, 0.0f);
    Named* tieA = schedule("tieA", 4.0f, 0.0f);
    schedule("repeating", 0.5f, 1.0f);
    schedule("tieB", 4.0f, 0.0f);
    // The repeating call runs and is put back, due at 1.5, before the cancel.
    s_Now = 0.5;
    // The pass does run the repeating call, but its callback writes no name.
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{});
    tieA->action = [&] { schedule("scheduledByCleanup", 20.0f, 0.0f); };

    const size_t othersPending = others.size();
    // Four calls of the target are pending, because the repeating one was put back and still
    // counts.
    EXPECT_EQ(m_Manager->GetPendingCallCount(), othersPending + 4);
    m_Manager->CancelCallDelayed(PPtr<Object>(target), &RecordCall, nullptr, nullptr);
    EXPECT_EQ(cleanups, std::vector<std::string>{}) << "another callback's calls stay";
    m_Manager->CancelCallDelayed(PPtr<Object>(target), &RecordNothing, nullptr, nullptr);
    // The due times are 1.5, 4.0, 4.0 and 9.0. The cleanup of "tieA" adds a call at 0.5 + 20.0 =
    // 20.5, which the same cancel finds after the others.
    EXPECT_EQ(cleanups, (std::vector<std::string>{"repeating", "tieA", "tieB", "late", "scheduledByCleanup"}));
    EXPECT_EQ(m_Manager->GetPendingCallCount(), othersPending);
    // The other objects' calls are still indexed: each cancels alone.
    m_Manager->CancelCallDelayed(PPtr<Object>(others[7]), &RecordCall, nullptr, nullptr);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), othersPending - 1);
    s_Now = 10.0;
    // The others were due from 3.0 to 3.49, so one pass at 10.0 runs all that are left: 50 less
    // the one cancelled.
    EXPECT_EQ(Pass(kRunDynamicFrameRate).size(), othersPending - 1);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
}

// The callback needs its object and is skipped once that is gone, but the user data still has to
// be released, so the pass runs the cleanup and drops the entry.
TEST_F(DelayedCallManagerTests, DestroyedObject_GetsItsCleanupAndNotItsCallback)
{
    GameObject* doomed = NewGameObject("Doomed");
    CallProbe& probe = Probe("doomed");
    Schedule(probe, 0.0f, kRunDynamicFrameRate, 0.0f, doomed);
    DestroyObjectWithChecks(doomed);
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{});
    EXPECT_EQ(probe.cleanups, 1);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
}

TEST_F(DelayedCallManagerTests, DestroyingTheManager_RunsEachPendingCleanupOnce)
{
    CallProbe& once = Probe("once");
    CallProbe& repeating = Probe("repeating");
    Schedule(once, 5.0f, kRunDynamicFrameRate);
    Schedule(repeating, 5.0f, kRunDynamicFrameRate, 1.0f);
    DestroyObjectWithChecks(m_Manager);
    // The pointer dangles after the destroy. TearDown uses only the slot, so a null here is fine.
    m_Manager = nullptr;
    EXPECT_EQ(once.cleanups, 1);
    EXPECT_EQ(repeating.cleanups, 1);
}

TEST_F(DelayedCallManagerTests, DestroyObjectDelayed_NegativeDelayDestroysInTheNextFixedOrDynamicPass)
{
    GameObject* doomed = NewGameObject("Doomed");
    // The ID is read while the object lives, since afterwards only a lookup by ID can tell whether
    // it is gone.
    const int32_t doomedID = doomed->GetInstanceID();
    DestroyObjectDelayed(doomed, -100.0f);
    m_Manager->Update(kRunStartupFrame);
    EXPECT_NE(Object::FindLoadedObject(doomedID), nullptr);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Object::FindLoadedObject(doomedID), nullptr);

    // Scheduled inside a pass, it waits for the next one.
    GameObject* later = NewGameObject("Later");
    const int32_t laterID = later->GetInstanceID();
    CallProbe& scheduler = Probe("scheduler");
    scheduler.action = [&] { DestroyObjectDelayed(later, -100.0f); };
    Schedule(scheduler, 0.0f, kRunFixedFrameRate);
    m_Manager->Update(kRunFixedFrameRate);
    // A due time already in the past does not let the call into the pass that scheduled it.
    EXPECT_NE(Object::FindLoadedObject(laterID), nullptr);
    m_Manager->Update(kRunFixedFrameRate);
    EXPECT_EQ(Object::FindLoadedObject(laterID), nullptr);

    // A null object is scheduled all the same and counts as pending; the next dynamic pass drops
    // it without destroying anything else.
    DestroyObjectDelayed(nullptr, -100.0f);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 1u);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
    EXPECT_NE(Object::FindLoadedObject(m_Owner->GetInstanceID()), nullptr);
}

TEST_F(DelayedCallManagerTests, WebRequestWaits_GoToTheManagerInTheSlot_OrAreGivenBackWithoutOne)
{
    DelayedCallScheduler* scheduler = GetDelayedCallScheduler();
    ASSERT_NE(scheduler, nullptr);
    CallProbe& wait = Probe("wait");
    // With a repeat rate of -1 the call stays pending after each run. Time stays at 0 throughout
    // the test, so the frame number alone lets it run again.
    scheduler->CallDelayed(&RecordCall, m_Owner, 0.0f, &wait, -1.0f, &RecordCleanup,
                           kDelayedCallNotBeforeNextFrame | kDelayedCallAfterUpdatePasses);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 1u);
    // Not in the frame that made it, then every frame until it is cancelled.
    EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{});
    for (int frame = 1; frame <= 2; ++frame)
    {
        s_Frame = frame;
        EXPECT_EQ(Pass(kRunDynamicFrameRate), Names{"wait"});
    }
    scheduler->CancelCallDelayed(m_Owner, &RecordCall, nullptr, nullptr);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
    EXPECT_EQ(wait.cleanups, 1);

    // With no manager in the slot nothing would ever run it.
    SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
    CallProbe& orphan = Probe("orphan");
    // The manager is still alive but no longer in the slot, so the scheduler runs the cleanup at
    // once and adds nothing to the manager. Otherwise the caller's user data would never be
    // released.
    scheduler->CallDelayed(&RecordCall, m_Owner, 0.0f, &orphan, -1.0f, &RecordCleanup,
                           kDelayedCallAfterUpdatePasses);
    EXPECT_EQ(orphan.cleanups, 1);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
}
