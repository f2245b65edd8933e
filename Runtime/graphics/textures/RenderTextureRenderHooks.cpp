#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/graphics/device/GfxDevice.h"

namespace
{
// Set at start-up or in tests; main thread.
RenderTextureRenderHooks s_Hooks;

int ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}
} // namespace

RenderTextureRenderHooks SetRenderTextureRenderHooks(const RenderTextureRenderHooks& hooks)
{
    const RenderTextureRenderHooks previous = s_Hooks;
    s_Hooks = hooks;
    return previous;
}

const RenderTextureRenderHooks& GetRenderTextureRenderHooks()
{
    return s_Hooks;
}

bool GetCurrentCameraPixelRect(int rect[4])
{
    return s_Hooks.getCurrentCameraPixelRect != nullptr && s_Hooks.getCurrentCameraPixelRect(rect);
}

void SetupViewportFromWindowRect()
{
    int rect[4] = {0, 0, 0, 0};
    if (s_Hooks.getWindowRect != nullptr)
    {
        s_Hooks.getWindowRect(rect);
    }
    else if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        rect[2] = screen->GetWidth();
        rect[3] = screen->GetHeight();
    }
    // Window rectangles run top-down; the device's viewport bottom-up.
    GetGfxDevice().SetViewport(rect[0], ScreenHeight() - (rect[1] + rect[3]), rect[2], rect[3]);
}
