#include "tests/Classes/support/FakeEngineServices.h"

#include <algorithm>
#include <cstring>

void* RecordingGraphicsDevice::createDevice(int api)
{
    devicesCreated.push_back(api);
    // Any non-null pointer stands for the device.
    return &devicesCreated;
}

RenderSurfaceHandle RecordingGraphicsDevice::makeSurface(GfxDeviceKind device, RenderSurfaceHandle existing, bool color,
                                                         unsigned texture, unsigned renderbuffer, int width, int height,
                                                         bool wide, int samples, int flags)
{
    RenderSurfaceBase description{device, color, texture, renderbuffer, width, height, wide, samples, flags};
    if (existing != nullptr)
    {
        *existing = description;
        return existing;
    }
    ++surfacesCreated;
    surfaces.push_back(std::make_unique<RenderSurfaceBase>(description));
    return surfaces.back().get();
}

RenderSurfaceHandle RecordingGraphicsDevice::createColorSurface(GfxDeviceKind device, RenderSurfaceHandle existing,
                                                                unsigned texture, unsigned renderbuffer, int width,
                                                                int height, bool use32bitColor, int samples, int flags)
{
    return makeSurface(device, existing, true, texture, renderbuffer, width, height, use32bitColor, samples, flags);
}

RenderSurfaceHandle RecordingGraphicsDevice::createDepthSurface(GfxDeviceKind device, RenderSurfaceHandle existing,
                                                                unsigned texture, unsigned renderbuffer, int width,
                                                                int height, bool use24bitDepth, int samples, int flags)
{
    return makeSurface(device, existing, false, texture, renderbuffer, width, height, use24bitDepth, samples, flags);
}

void RecordingGraphicsDevice::destroyColorSurface(GfxDeviceKind, RenderSurfaceHandle surface)
{
    if (surface != nullptr)
        surface->destroyed = true;
}

void RecordingGraphicsDevice::destroyDepthSurface(GfxDeviceKind, RenderSurfaceHandle surface)
{
    if (surface != nullptr)
        surface->destroyed = true;
}

void RecordingGraphicsDevice::registerFramebuffer(GfxDeviceKind, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                                  unsigned framebuffer)
{
    framebuffers[{color, depth}] = framebuffer;
}

void RecordingGraphicsDevice::setBackBufferSurfaces(GfxDeviceKind, RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    backBuffer = {color, depth};
    auto it = framebuffers.find({color, depth});
    if (it != framebuffers.end())
        glBindFramebuffer(GL_FRAMEBUFFER, it->second);
}

void RecordingGraphicsDevice::blitTargetToSystemBuffer(unsigned texture, int targetWidth, int targetHeight,
                                                       int systemWidth, int systemHeight)
{
    blits.push_back({texture, targetWidth, targetHeight, systemWidth, systemHeight});
    if (!m_Drawer)
        m_Drawer = std::make_unique<TestDrawer>();
    glViewport(0, 0, systemWidth, systemHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    m_Drawer->drawTexture(texture);
}

bool RecordingGraphicsDevice::queryGLExtension(const char* name)
{
    if (hiddenExtensions.count(name) != 0)
        return false;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

unsigned RecordingGraphicsDevice::framebufferOf(RenderSurfaceHandle color, RenderSurfaceHandle depth) const
{
    auto it = framebuffers.find({color, depth});
    return it != framebuffers.end() ? it->second : 0;
}

size_t RecordingGraphicsDevice::liveSurfaceCount() const
{
    return static_cast<size_t>(
        std::count_if(surfaces.begin(), surfaces.end(), [](const auto& surface) { return !surface->destroyed; }));
}

void FakeScreenshot::captureScreenshot()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    captures.emplace_back(bound, Rgba{pixel[0], pixel[1], pixel[2], pixel[3]});
}

bool FakeBundleInfo::getBool(const char* key, bool* value)
{
    auto it = bools.find(key);
    if (it == bools.end())
        return false;
    *value = it->second;
    return true;
}

bool FakeBundleInfo::getString(const char* key, std::string* value)
{
    auto it = strings.find(key);
    if (it == strings.end())
        return false;
    *value = it->second;
    return true;
}

bool FakeBundleInfo::getInt(const char* key, int* value)
{
    auto it = ints.find(key);
    if (it == ints.end())
        return false;
    *value = it->second;
    return true;
}
