#include "Runtime/graphics/device/GfxThreadableDevice.h"

#include "Runtime/foundation/logging/Logging.h"

void GfxThreadableDevice::SetShadersMainThread(GpuProgram* const[kShaderTypeCount], const Prismal::PropertySheet*)
{
    LogString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead", 0, "", 0,
              kLogModeError);
}

void GfxThreadableDevice::SetShadersThreadable(GpuProgram* const*, GpuProgramParameters* const*, const uint8_t* const*,
                                               const size_t*)
{
}
