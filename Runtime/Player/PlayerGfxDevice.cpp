/*
 * Holds the current graphics device and the native render-event callbacks. Callers can use the
 * device without a null check, because a static do-nothing device fills in.
 */
#include "Runtime/Player/PlayerGfxDevice.h"

#include <cstddef>
#include <vector>

namespace
{
// Main thread only.
PlayerGfxDevice s_NullDevice;
PlayerGfxDevice* s_Device = nullptr;
std::vector<RenderEventCallback> s_RenderEventCallbacks;
} // namespace

PlayerGfxDevice& GetPlayerGfxDevice()
{
    return s_Device != nullptr ? *s_Device : s_NullDevice;
}

void SetPlayerGfxDevice(PlayerGfxDevice* device)
{
    s_Device = device;
}

bool HasPlayerGfxDevice()
{
    return s_Device != nullptr;
}

void AddRenderEventCallback(RenderEventCallback callback)
{
    // Null is dropped here, so the invoking loop can call each entry unchecked. A callback added
    // twice runs twice.
    if (callback != nullptr)
        s_RenderEventCallbacks.push_back(callback);
}

void ClearRenderEventCallbacks()
{
    s_RenderEventCallbacks.clear();
}

void InvokeRenderEventCallbacks(int eventID)
{
    if (!HasPlayerGfxDevice())
        return;
    // Fetched once, so both bracketing calls reach the same device even if a callback installs
    // another.
    PlayerGfxDevice& device = GetPlayerGfxDevice();
    // A callback may add to the list: walk by index.
    for (size_t i = 0; i < s_RenderEventCallbacks.size(); ++i)
    {
        device.BeforeExternalRendering();
        s_RenderEventCallbacks[i](eventID);
        device.AfterExternalRendering();
    }
}
