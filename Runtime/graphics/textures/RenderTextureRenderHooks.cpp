/*
 * Asks the rendering pipeline for its camera and window rectangles through a table of optional
 * hooks, and falls back when an entry is null.
 */
#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/graphics/device/GfxDevice.h"

namespace
{
int ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}
} // namespace

bool GetCurrentCameraPixelRect(int rect[4])
{
    const RenderTextureRenderHooks& hooks = RenderTextureRenderLink::Current();
    return hooks.getCurrentCameraPixelRect != nullptr && hooks.getCurrentCameraPixelRect(rect);
}

// With a screen height of 960, a window rectangle at y 100 and 200 high starts at 960 - (100 +
// 200) = 660 in the viewport.
void SetupViewportFromWindowRect()
{
    int rect[4] = {0, 0, 0, 0};
    const RenderTextureRenderHooks& hooks = RenderTextureRenderLink::Current();
    if (hooks.getWindowRect != nullptr)
    {
        hooks.getWindowRect(rect);
    }
    else if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        rect[2] = screen->GetWidth();
        rect[3] = screen->GetHeight();
    }
    // Window rectangles run top-down; the device's viewport bottom-up.
    GetGfxDevice().SetViewport(rect[0], ScreenHeight() - (rect[1] + rect[3]), rect[2], rect[3]);
}
