#pragma once

// What the player loop asks of the graphics device. Until the engine's device
// exists the player uses a device that is always valid and does nothing.
// Main thread only.
class PlayerGfxDevice
{
public:
    virtual ~PlayerGfxDevice() = default;

    virtual bool IsValidState() { return true; }
    // Tries to recover a lost device; true when it is usable again.
    virtual bool HandleInvalidState() { return true; }
    virtual bool IsInsideFrame() { return m_InsideFrame; }
    virtual void BeginFrame() { m_InsideFrame = true; }
    virtual void EndFrame() { m_InsideFrame = false; }
    // Hands the finished frame to the platform (the shell's present).
    virtual void PresentFrame() {}
    virtual void ResetFrameStats() {}
    // Bracket every native render-plugin callback.
    virtual void BeforeExternalRendering() {}
    virtual void AfterExternalRendering() {}

private:
    bool m_InsideFrame = false;
};

// The installed device, or the one that does nothing.
PlayerGfxDevice& GetPlayerGfxDevice();
// Null restores the device that does nothing. The caller keeps ownership.
void SetPlayerGfxDevice(PlayerGfxDevice* device);
// False while the device that does nothing stands in.
bool HasPlayerGfxDevice();

// Native rendering-plugin event callbacks. The list starts empty.
using RenderEventCallback = void (*)(int eventID);
void AddRenderEventCallback(RenderEventCallback callback);
void ClearRenderEventCallbacks();
// Each entry with the event id, bracketed by the device's external-rendering
// calls; nothing without an installed device.
void InvokeRenderEventCallbacks(int eventID);
