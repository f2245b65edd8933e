#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

class GfxDevice;

// The device's world, view and projection matrices, saved around a piece of
// drawing that loads its own; Restore puts them back and refreshes the
// camera clip planes that follow from them.
struct DeviceMatricesState
{
    GfxDevice* m_Device = nullptr;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;

    static void Save(DeviceMatricesState& state, GfxDevice& device);
    static void Restore(const DeviceMatricesState& state);
};

// The same without the world matrix.
struct DeviceViewProjectionState
{
    GfxDevice* m_Device = nullptr;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;

    static void Save(DeviceViewProjectionState& state, GfxDevice& device);
    static void Restore(const DeviceViewProjectionState& state);
};
