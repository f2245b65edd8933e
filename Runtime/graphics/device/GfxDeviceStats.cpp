/*
 * Keeps one device's frame counters, screen memory figures and frame timer. Resetting or copying a
 * frame treats the inherited counters as one block, so counters added to that base are covered
 * without changes here. The screen figures sit outside that block and survive both operations.
 */
#include "Runtime/graphics/device/GfxDeviceStats.h"

#include "Runtime/foundation/time/MonotonicClock.h"

#include <algorithm>

namespace
{
constexpr int kInitialScreenSize = 64;
constexpr int kInitialPixelBytes = 4;
} // namespace

GfxDeviceStats::GfxDeviceStats()
{
    SetScreenParams(kInitialScreenSize, kInitialScreenSize, kInitialPixelBytes, kInitialPixelBytes,
                    kInitialPixelBytes, 0);
    renderTextureBytes = 0;
}

void GfxDeviceStats::SetScreenParams(int width, int height, int back, int color, int depth, int aa)
{
    screenWidth = width;
    screenHeight = height;
    if (back >= 0)
        backBytes = back;
    if (color >= 0)
        colorBytes = color;
    if (depth >= 0)
        depthBytes = depth;
    if (aa >= 0)
        antiAliasing = aa;
    // Zero anti-aliasing counts as one sample. The initial screen gives 64 * 64 * (4 + 1 * (4 +
    // 4)) = 49152 bytes; with 4 samples it would be 64 * 64 * (4 + 4 * 8) = 147456.
    screenBytes = width * height * (colorBytes + std::max(antiAliasing, 1) * (backBytes + depthBytes));
}

void GfxDeviceStats::ResetCounters()
{
    // The cast limits the assignment to the counter base, so timedSeconds and a running timer are
    // kept.
    static_cast<GfxDeviceCounters&>(*this) = GfxDeviceCounters();
}

void GfxDeviceStats::AddDrawCall(int primitiveCount, int vertexCount, uint64_t ticks)
{
    ++drawCalls;
    triangles += primitiveCount;
    primitives += primitiveCount;
    vertices += vertexCount;
    drawTicks += ticks;
}

void GfxDeviceStats::CopyFrameFrom(const GfxDeviceStats& other)
{
    static_cast<GfxDeviceCounters&>(*this) = static_cast<const GfxDeviceCounters&>(other);
    timedSeconds = other.timedSeconds;
}

void GfxDeviceStats::BeginTiming()
{
    timing = true;
    timerStart = GetMonotonicSeconds();
}

void GfxDeviceStats::EndTiming()
{
    timing = false;
    timedSeconds = static_cast<float>(static_cast<double>(timedSeconds) + (GetMonotonicSeconds() - timerStart));
}
