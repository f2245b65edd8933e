#include "Runtime/graphics/device/GfxDeviceSetup.h"

#include "Runtime/PlatformIOS/SystemInfo.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

namespace
{
constexpr int kMinShadowShaderLevel = 30;
} // namespace

bool InitializeGfxDevice(const std::function<GfxDevice*()>& createPlatformDevice)
{
    GfxDevice* device = createPlatformDevice ? createPlatformDevice() : nullptr;
    SetGfxDevice(device);
    GraphicsCapabilities& caps = GetGraphicsCaps();
    caps.hasShadows = ComputeShadowSupport(caps, GetPhysicalMemoryMB());
    return device != nullptr;
}

bool ComputeShadowSupport(const GraphicsCapabilities& caps, int physicalMemoryMB)
{
    const bool enoughMemory = physicalMemoryMB == 0 || physicalMemoryMB >= kMinShadowPhysicalMemoryMB;
    return caps.shaderLevel >= kMinShadowShaderLevel && caps.hasRenderToTexture &&
           caps.supportsRenderTextureFormat[kRTFormatDepth] && caps.hasRenderTargetStencil &&
           caps.hasTwoSidedStencil && enoughMemory;
}

std::string GetGpuUnsupportedReason(const GraphicsCapabilities&)
{
    return std::string();
}
