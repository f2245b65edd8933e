#pragma once

#include <functional>
#include <string>

class GfxDevice;
struct GraphicsCapabilities;

// Physical memory below this (and known) rules out real-time shadows.
constexpr int kMinShadowPhysicalMemoryMB = 450;

// Makes the global device at the start of graphics, on the main thread:
// createPlatformDevice asks the platform layer for its GL context and the
// device of the context's level (null when either fails). The result is
// installed, null included, and the shadow capability is decided. False when
// no device was made; the caller then ends the start-up.
bool InitializeGfxDevice(const std::function<GfxDevice*()>& createPlatformDevice);

// Real-time shadows need shader level 30, render-to-texture, depth render
// textures, render-target stencil and two-sided stencil, and physical memory
// that is unknown (0) or at least kMinShadowPhysicalMemoryMB.
bool ComputeShadowSupport(const GraphicsCapabilities& caps, int physicalMemoryMB);

// Why the GPU cannot run the engine; empty when it can, which it always can.
std::string GetGpuUnsupportedReason(const GraphicsCapabilities& caps);
