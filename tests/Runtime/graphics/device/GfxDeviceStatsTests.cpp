/*
 * Checks the per-frame statistics record, alone and as part of a device. The counter tests feed it
 * known screen sizes and draw calls and compare the sums. The device tests follow the save, reset
 * and restore sequence and time two stretches with a replaced clock, which must be put back
 * because it is shared by the process.
 */
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/graphics/device/GfxDeviceStats.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
// The clock hook takes a plain function pointer, so the fake time has to live outside the test
// body.
double s_Now = 0.0;
double FakeClock()
{
    return s_Now;
}
} // namespace

TEST(GfxDeviceStatsTests, Construction_CountsA64By64ScreenOf4BytePixels)
{
    GfxDeviceStats stats;
    // 64 x 64 pixels x 12 bytes (4 each for back, color and depth) = 49152.
    EXPECT_EQ(stats.screenBytes, 49152);
    EXPECT_EQ(stats.screenWidth, 64);
    EXPECT_EQ(stats.antiAliasing, 0);
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.renderTextureBytes, 0);
}

TEST(GfxDeviceStatsTests, SetScreenParams_KeepsTheFieldsGivenNegative)
{
    // Back and depth bytes count once per sample, color bytes once. The first row gives 1024 x 768
    // x (4 + 4 x 8) = 28311552, the last 100 x (2 + 2 x 8) = 1800.
    struct Case
    {
        int width, height, back, color, depth, aa;
        int expectedBytes;
        int expectedAA;
    };
    // Each case starts from a fresh record: 4-byte pixels, no anti-aliasing.
    const Case cases[] = {
        {1024, 768, 4, 4, 4, 4, 28311552, 4},
        // aa -1 keeps the previous 0, which still counts once.
        {10, 10, 4, 4, 4, -1, 1200, 0},
        // negative byte counts keep the previous 4.
        {10, 10, -1, 2, -1, 2, 10 * 10 * (2 + 2 * 8), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expectedBytes);
        GfxDeviceStats stats;
        stats.SetScreenParams(c.width, c.height, c.back, c.color, c.depth, c.aa);
        EXPECT_EQ(stats.screenBytes, c.expectedBytes);
        EXPECT_EQ(stats.antiAliasing, c.expectedAA);
    }
}

TEST(GfxDeviceStatsTests, AddDrawCall_CountsThePrimitivesTwice)
{
    GfxDeviceStats stats;
    stats.AddDrawCall(4, 6, 100);
    stats.AddDrawCall(2, 4, 50);
    EXPECT_EQ(stats.drawCalls, 2);
    // The first argument goes into both triangles and primitives: 4 + 2 = 6 in each.
    EXPECT_EQ(stats.triangles, 6);
    EXPECT_EQ(stats.primitives, 6);
    EXPECT_EQ(stats.vertices, 10);
    EXPECT_EQ(stats.drawTicks, 150u);
}

TEST(GfxDeviceStatsTests, SaveResetRestore_BringsBackTheCountersButNotTheScreen)
{
    TestGfxDevice device;
    // This reference stays bound to the device's live record, so it shows the effect of the reset
    // and the restore.
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.AddDrawCall(3, 3, 7);
    stats.batchedMeshes = 5;
    stats.clearTicks = 9;
    stats.timedSeconds = 0.5f;
    device.SaveFrameStats();

    device.ResetFrameStats();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.clearTicks, 0u);
    // These values are set after the save, so they survive only if the restore leaves them alone.
    stats.SetScreenParams(320, 240, 4, 4, 4, 0);
    stats.renderTextureBytes = 1000;

    device.RestoreFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 3);
    EXPECT_EQ(stats.batchedMeshes, 5);
    EXPECT_EQ(stats.clearTicks, 9u);
    EXPECT_FLOAT_EQ(stats.timedSeconds, 0.5f);
    EXPECT_EQ(stats.screenWidth, 320);
    EXPECT_EQ(stats.renderTextureBytes, 1000);
}

TEST(GfxDeviceStatsTests, FrameTiming_AddsEachTimedStretch)
{
    const MonotonicClockFunction previous = SetMonotonicClock(&FakeClock);
    TestGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    s_Now = 1.0;
    device.BeginFrameTiming();
    EXPECT_TRUE(stats.timing);
    s_Now = 1.25;
    device.EndFrameTiming();
    EXPECT_FALSE(stats.timing);
    s_Now = 3.0;
    device.BeginFrameTiming();
    s_Now = 3.5;
    device.EndFrameTiming();
    // 0.25 s + 0.5 s = 0.75 s; the pause from 1.25 to 3.0 lies between the stretches and is not
    // counted.
    EXPECT_FLOAT_EQ(stats.timedSeconds, 0.75f);
    SetMonotonicClock(previous);
}
