/*
 * Reads matrices from the device into a struct the caller holds and writes them back later;
 * Restore follows the device pointer that Save recorded, so a state must be saved before it is
 * restored.
 */
#include "Runtime/Rendering/DeviceMatricesState.h"

#include "Runtime/Rendering/Viewport.h"
#include "Runtime/graphics/device/GfxDevice.h"

void DeviceMatricesState::Save(DeviceMatricesState& state, GfxDevice& device)
{
    state.m_Device = &device;
    state.m_World = device.GetWorldMatrix();
    state.m_View = device.GetViewMatrix();
    state.m_Projection = device.GetProjectionMatrix();
}

void DeviceMatricesState::Restore(const DeviceMatricesState& state)
{
    GfxDevice& device = *state.m_Device;
    device.SetViewMatrix(state.m_View);
    device.SetWorldMatrix(state.m_World);
    device.SetProjectionMatrix(state.m_Projection);
    // Must come after the matrices are back, or the planes would still be those of the drawing in
    // between.
    SetCameraWorldClipPlanes(device);
}

void DeviceViewProjectionState::Save(DeviceViewProjectionState& state, GfxDevice& device)
{
    state.m_Device = &device;
    state.m_View = device.GetViewMatrix();
    state.m_Projection = device.GetProjectionMatrix();
}

void DeviceViewProjectionState::Restore(const DeviceViewProjectionState& state)
{
    GfxDevice& device = *state.m_Device;
    device.SetViewMatrix(state.m_View);
    device.SetProjectionMatrix(state.m_Projection);
    SetCameraWorldClipPlanes(device);
}
