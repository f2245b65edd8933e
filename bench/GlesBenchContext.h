#pragma once

#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/PlatformIOS/SystemInfo.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <initializer_list>
#include <memory>
#include <utility>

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
    // The facts the player hands its device, from this machine.
    GfxDevicePlatform platform;
    platform.physicalMemoryMB = GetPhysicalMemoryMB();
    platform.deviceGeneration = ShellDeviceGeneration();
    platform.systemVersion = GetSystemVersion();
    SetGfxDevicePlatform(platform);
    return static_cast<GfxDeviceGLES*>(context.API() == kGlesRenderingAPI3 ? CreateGfxDeviceGLES30()
                                                                           : CreateGfxDeviceGLES20());
}

// Binds a new framebuffer whose one colour renderbuffer has the size (8 bits
// a channel on OpenGL ES 3, 4 on OpenGL ES 2); it stays for the process.
inline void BindBenchColorTarget(const GlesContext& context, int width, int height)
{
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, context.API() == kGlesRenderingAPI3 ? GL_RGBA8 : GL_RGBA4, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
}

// Runs the draws as one frame of the device, as the player's loop brackets
// its rendering: the OpenGL ES 3 device hands the buffers of its dynamic
// draws to new draws only after frames have ended, so draws outside frames
// would make a new GL buffer every time.
template <class Draws> void RunDeviceFrame(GfxDevice& device, Draws&& draws)
{
    device.BeginFrame();
    std::forward<Draws>(draws)();
    device.EndFrame();
}

// A program linked from two GLSL ES texts, each attribute bound to its location.
inline GLuint MakeBenchProgram(const char* vertexText, const char* fragmentText,
                               std::initializer_list<std::pair<GLuint, const char*>> attributes)
{
    const auto compile = [](GLenum kind, const char* text) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexText));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentText));
    for (const auto& [location, name] : attributes)
        glBindAttribLocation(program, location, name);
    glLinkProgram(program);
    return program;
}

// The driver copies client arrays into a heap block on every draw; left to
// itself, the C heap gives that block back and takes it again each frame
// (trim and regrow), which costs more than the draw and depends on what
// happens to lie at the heap's top. Fixed thresholds keep every path
// measured on the same steady heap.
inline void KeepBenchHeapSteady()
{
    constexpr int kHeapThresholds = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kHeapThresholds);
    mallopt(M_MMAP_THRESHOLD, kHeapThresholds);
}
