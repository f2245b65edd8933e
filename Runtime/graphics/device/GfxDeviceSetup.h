#pragma once

#include <functional>
#include <string>

class GfxDevice;
struct GraphicsCapabilities;

// Physical memory below this (and known) rules out real-time shadows.
constexpr int kMinShadowPhysicalMemoryMB = 450;

// What the device is handed of the platform it runs on when it is made: the
// facts its capabilities depend on, and how a finished frame is shown. The
// device asks the platform nothing itself. The defaults know nothing and
// present nowhere.
struct GfxDevicePlatform
{
    // Physical memory in MB; 0 when unknown.
    int physicalMemoryMB = 0;
    // The device's generation code (the shell's device settings); 0 when unknown.
    int deviceGeneration = 0;
    // The running system's version text; empty when unknown.
    std::string systemVersion;
    // Shows the frame the device finished; null shows nothing.
    void (*presentFrame)() = nullptr;
};

// The platform the device was handed; main thread.
const GfxDevicePlatform& GetGfxDevicePlatform();
void SetGfxDevicePlatform(const GfxDevicePlatform& platform);

// Makes the global device at the start of graphics, on the main thread: the
// platform is handed to the device, then createPlatformDevice asks the
// platform layer for its GL context and the device of the context's level
// (null when either fails). The result is installed, null included, and the
// shadow capability is decided. False when no device was made; the caller then
// ends the start-up.
bool InitializeGfxDevice(const GfxDevicePlatform& platform, const std::function<GfxDevice*()>& createPlatformDevice);

// Real-time shadows need shader level 30, render-to-texture, depth render
// textures, render-target stencil and two-sided stencil, and physical memory
// that is unknown (0) or at least kMinShadowPhysicalMemoryMB.
bool ComputeShadowSupport(const GraphicsCapabilities& caps, int physicalMemoryMB);

// Why the GPU cannot run the engine; empty when it can, which it always can.
std::string GetGpuUnsupportedReason(const GraphicsCapabilities& caps);
