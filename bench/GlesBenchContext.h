#pragma once

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include <memory>

// The graphics benchmarks' context: OpenGL ES 3 as the driver comes, OpenGL
// ES 2 where it offers no more (or under MESA_GLES_VERSION_OVERRIDE=2.0); null
// when neither can be made. The caller makes it current.
inline std::unique_ptr<GlesContext> MakeBenchGlesContext(HeadlessDisplayPlatform& platform)
{
    std::unique_ptr<GlesContext> context = platform.createContext(kGlesRenderingAPI3, nullptr);
    if (!context)
        context = platform.createContext(kGlesRenderingAPI2, nullptr);
    return context;
}

// The OpenGL ES device of the context's API.
inline GfxDeviceGLES* CreateBenchDevice(const GlesContext& context)
{
    return static_cast<GfxDeviceGLES*>(context.API() == kGlesRenderingAPI3 ? CreateGfxDeviceGLES30()
                                                                           : CreateGfxDeviceGLES20());
}
