#pragma once

#include "Runtime/graphics/device/GfxDevice.h"

class GpuProgramParameters;

// The base of devices whose passes the shader runtime applies through the
// prepared-pass operations instead of SetShadersMainThread.
class GfxThreadableDevice : public GfxDevice
{
public:
    // Logs "Don't call SetShadersMainThread on threadable device! Use
    // GraphicsHelper instead" and binds nothing.
    void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                              const Prismal::PropertySheet* sheet) override;

    // Makes the vertex entry's program current when it is a GLSL ES program,
    // with its parameter list and a copy of its value buffer; otherwise the
    // next draw is prepared as fixed function. Nothing in the base.
    virtual void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                      GpuProgramParameters* const params[kShaderTypeCount],
                                      const uint8_t* const values[kShaderTypeCount],
                                      const size_t valueSizes[kShaderTypeCount]);
};
