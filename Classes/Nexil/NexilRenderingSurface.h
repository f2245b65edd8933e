#pragma once

#include "Classes/Engine/GraphicsDeviceServices.h"

#include <memory>

class GlesContext;
class GlesLayer;

// One display's rendering surface: the GL objects behind it and the engine's
// handles that wrap them. A GL name of 0 means the object does not exist;
// systemFB 0 means the surface was never built. The context is shared with
// every display (see DisplayConnection::createContext).
struct NexilRenderingSurface
{
    GlesLayer* layer = nullptr;
    std::shared_ptr<GlesContext> context;
    // CoreVideo-backed targets do not exist on this platform: these stay null.
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    void* cvPixelBuffer = nullptr;

    RenderSurfaceHandle nexilColorBuffer = nullptr;
    RenderSurfaceHandle nexilDepthBuffer = nullptr;
    RenderSurfaceHandle systemColorBuffer = nullptr;
    RenderSurfaceHandle systemDepthBuffer = nullptr;

    unsigned systemFB = 0;
    unsigned systemColorRB = 0;
    unsigned targetFB = 0;
    unsigned targetColorRT = 0;
    unsigned msaaFB = 0;
    unsigned msaaColorRB = 0;
    unsigned depthRB = 0;

    // Pixels.
    unsigned systemW = 0;
    unsigned systemH = 0;
    unsigned targetW = 0;
    unsigned targetH = 0;

    // GL internal formats.
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;

    // 0 or 1 means none.
    int msaaSamples = 0;

    bool use32bitColor = false;
    bool use24bitDepth = false;
    bool allowScreenshot = false;
    bool useCVTextureCache = false;
};

// What a surface is rebuilt for. A render size of 0 or less means the drawable's.
struct RenderingSurfaceParams
{
    int msaaSampleCount = 0;
    int renderW = 0;
    int renderH = 0;
    bool use32bitColor = false;
    bool use24bitDepth = false;
    bool useCVTextureCache = false;
};
