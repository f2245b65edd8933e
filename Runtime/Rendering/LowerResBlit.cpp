/*
 * Wraps a GL texture in the screen manager's blit texture and draws it through the image filters.
 * The early exits all come before any state is changed, so they have nothing to undo.
 */
#include "Runtime/Rendering/LowerResBlit.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/textures/LowerResBlitTexture.h"

void BlitLowerResTargetToBackBuffer(unsigned glTexture, int targetWidth, int targetHeight, int systemWidth,
                                    int systemHeight)
{
    if (!IsGfxDevice() || glTexture == 0 || targetWidth <= 0 || targetHeight <= 0)
        return;
    ScreenManager* screen = GetScreenManagerPtr();
    LowerResBlitTexture* blit = screen != nullptr ? screen->GetLowerResBlitTexture() : nullptr;
    if (blit == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    RenderManager* manager = GetRenderManagerPtr();
    // The empty rectangle is only a filler for the case without a manager; it is never set
    // anywhere.
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    int viewport[4];
    device.GetViewport(viewport);
    if (manager != nullptr)
        manager->SetWindowRect(Rectf(0.0f, 0.0f, float(systemWidth), float(systemHeight)));
    device.SetViewport(0, 0, systemWidth, systemHeight);

    blit->SetDataSize(targetWidth, targetHeight);
    // Ties the engine's texture ID to the GL name handed in for this call. It has to happen before
    // the copy, which knows the texture only through the blit object.
    RegisterNativeTexture(blit->GetTextureID(), glTexture);
    const float transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.Clear(kGfxClearColor, transparent, 1.0f, 0);
    // Only colour was cleared, so old depth values may remain. With testing and writing off they
    // can neither reject the copy nor be changed by it.
    DepthStateDesc noDepth;
    noDepth.depthWrite = false;
    noDepth.depthFunc = kFuncDisabled;
    device.SetDepthState(device.CreateDepthState(noDepth));
    // Into the back buffer the display bound for the copy.
    ImageFilters::BlitCopy(blit, nullptr, false);

    if (manager != nullptr)
        manager->SetWindowRect(window);
    device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
