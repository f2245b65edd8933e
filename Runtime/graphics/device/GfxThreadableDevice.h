#pragma once

#include "Runtime/graphics/device/GfxDevice.h"

// The base of devices whose passes the shader runtime applies through the
// prepared-pass operations instead of SetShadersMainThread.
class GfxThreadableDevice : public GfxDevice
{
public:
    // Logs "Don't call SetShadersMainThread on threadable device! Use
    // GraphicsHelper instead" and binds nothing.
    void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                              const Prismal::PropertySheet* sheet) override;
};
