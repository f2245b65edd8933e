#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESDriverTiming.h"

#include <gtest/gtest.h>

#include <time.h>

namespace
{
constexpr double kSpinSeconds = 0.002;

double Now(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void Spin(clockid_t clock)
{
    const double end = Now(clock) + kSpinSeconds;
    while (Now(clock) < end)
    {
    }
}

// A driver that takes its time to clear, and whose flush calls back
// through the active table (as a driver entry that ends in another would).
void GL_APIENTRY SlowClear(GLbitfield)
{
    Spin(CLOCK_MONOTONIC);
}

// A driver call that waits off the thread's core (for its worker threads,
// or descheduled on a busy machine).
void GL_APIENTRY WaitingFinish()
{
    const timespec wait{0, 20'000'000};
    nanosleep(&wait, nullptr);
}

void GL_APIENTRY FlushThroughTable()
{
    GLES().Clear(GL_COLOR_BUFFER_BIT);
}

class GLESDriverTimingTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLESCallTable fake = GetDriverGLESCalls();
        fake.Clear = &SlowClear;
        fake.Flush = &FlushThroughTable;
        fake.Finish = &WaitingFinish;
        SetGLESCalls(fake);
    }
    void TearDown() override
    {
        GLESDriverTiming::Stop();
        ResetGLESCalls();
    }
};

TEST_F(GLESDriverTimingTests, Calls_CountTheTimeInsideTheDriverOnly_AndStopPutsTheTableBack)
{
    GLESDriverTiming::Start();
    EXPECT_NE(GLES().Clear, &SlowClear) << "no timing table in front";
    EXPECT_EQ(GLESDriverTiming::Seconds(), 0.0);
    const double before = Now(CLOCK_MONOTONIC);
    GLES().Clear(GL_COLOR_BUFFER_BIT);
    const double wall = Now(CLOCK_MONOTONIC) - before;
    const double inDriver = GLESDriverTiming::Seconds();
    EXPECT_GE(inDriver, kSpinSeconds);
    EXPECT_LE(inDriver, wall);
    // The engine's own work between calls is not the driver's.
    Spin(CLOCK_MONOTONIC);
    EXPECT_EQ(GLESDriverTiming::Seconds(), inDriver);

    GLESDriverTiming::Stop();
    EXPECT_EQ(GLES().Clear, &SlowClear);
    EXPECT_EQ(GLESDriverTiming::Seconds(), 0.0);
}

TEST_F(GLESDriverTimingTests, ACallMadeFromInsideTheDriver_IsCountedOnce)
{
    GLESDriverTiming::Start();
    const double before = Now(CLOCK_MONOTONIC);
    GLES().Flush();
    const double wall = Now(CLOCK_MONOTONIC) - before;
    EXPECT_GE(GLESDriverTiming::Seconds(), kSpinSeconds);
    EXPECT_LE(GLESDriverTiming::Seconds(), wall);
}

TEST_F(GLESDriverTimingTests, Scope_CountsTheThreadsCpuTime_AndTheCallsInsideItOnce)
{
    {
        // Off: a scope counts nothing and a later start begins at 0.
        GLESDriverTiming::Scope off;
        Spin(CLOCK_THREAD_CPUTIME_ID);
    }
    GLESDriverTiming::Start();
    EXPECT_EQ(GLESDriverTiming::Seconds(), 0.0);
    const double before = Now(CLOCK_THREAD_CPUTIME_ID);
    {
        GLESDriverTiming::Scope present;
        Spin(CLOCK_THREAD_CPUTIME_ID);
        GLES().Clear(GL_COLOR_BUFFER_BIT);
    }
    const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - before;
    EXPECT_GE(GLESDriverTiming::Seconds(), kSpinSeconds);
    EXPECT_LE(GLESDriverTiming::Seconds(), cpu);
}

// A frame's CPU time less its calls' clock time reads nought when a call
// waits off the core; the span's split keeps the engine's part, and its two
// parts are the frame's CPU time.
TEST_F(GLESDriverTimingTests, Span_SplitsTheCpuTime_AndACallThatWaitsLeavesTheEnginesPart)
{
    GLESDriverTiming::Start();
    {
        // The engine alone: all of it the engine's.
        const double before = Now(CLOCK_THREAD_CPUTIME_ID);
        const GLESDriverTiming::Span span;
        Spin(CLOCK_THREAD_CPUTIME_ID);
        const GLESDriverTiming::Split split = span.End();
        const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - before;
        EXPECT_EQ(split.driverSeconds, 0.0);
        EXPECT_GE(split.engineSeconds, kSpinSeconds);
        EXPECT_LE(split.engineSeconds, cpu);
    }
    {
        const double before = Now(CLOCK_THREAD_CPUTIME_ID);
        const GLESDriverTiming::Span span;
        Spin(CLOCK_THREAD_CPUTIME_ID);
        GLES().Finish();
        {
            // The present's CPU time is the driver's.
            GLESDriverTiming::Scope present;
            Spin(CLOCK_THREAD_CPUTIME_ID);
        }
        const GLESDriverTiming::Split split = span.End();
        const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - before;
        const double waited = GLESDriverTiming::Seconds();
        ASSERT_GT(waited, cpu) << "the call's clock time is more than the frame's CPU time";
        EXPECT_GT(split.engineSeconds, 0.0);
        EXPECT_GE(split.driverSeconds, kSpinSeconds);
        EXPECT_LE(split.engineSeconds + split.driverSeconds, cpu + 1e-9);
        EXPECT_GE(split.engineSeconds + split.driverSeconds, 2.0 * kSpinSeconds);
    }
}
} // namespace
