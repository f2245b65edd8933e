/*
 * Installs the platform description and the graphics device at startup, then derives shadow
 * support from the device capabilities and the platform's memory.
 */
#include "Runtime/graphics/device/GfxDeviceSetup.h"

#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

namespace
{
constexpr int kMinShadowShaderLevel = 30;

GfxDevicePlatform& DevicePlatform()
{
    // Built on first use, so it can be reached even during static initialization.
    static GfxDevicePlatform s_Platform;
    return s_Platform;
}
} // namespace

const GfxDevicePlatform& GetGfxDevicePlatform()
{
    return DevicePlatform();
}

void SetGfxDevicePlatform(const GfxDevicePlatform& platform)
{
    DevicePlatform() = platform;
}

bool InitializeGfxDevice(const GfxDevicePlatform& platform, const std::function<GfxDevice*()>& createPlatformDevice)
{
    // Stored before the device is created, so that the creation callback can already read it. An
    // empty callback counts as a failed creation.
    SetGfxDevicePlatform(platform);
    GfxDevice* device = createPlatformDevice ? createPlatformDevice() : nullptr;
    SetGfxDevice(device);
    GraphicsCapabilities& caps = GetGraphicsCaps();
    caps.hasShadows = ComputeShadowSupport(caps, platform.physicalMemoryMB);
    return device != nullptr;
}

bool ComputeShadowSupport(const GraphicsCapabilities& caps, int physicalMemoryMB)
{
    // A memory size of 0 skips the minimum instead of failing it.
    const bool enoughMemory = physicalMemoryMB == 0 || physicalMemoryMB >= kMinShadowPhysicalMemoryMB;
    return caps.shaderLevel >= kMinShadowShaderLevel && caps.hasRenderToTexture &&
           caps.supportsRenderTextureFormat[kRTFormatDepth] && caps.hasRenderTargetStencil &&
           caps.hasTwoSidedStencil && enoughMemory;
}

std::string GetGpuUnsupportedReason(const GraphicsCapabilities&)
{
    return std::string();
}
