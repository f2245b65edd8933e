#pragma once

#include "Classes/Platform/DisplayPlatform.h"

#include <EGL/egl.h>

// OpenGL ES through EGL on Mesa's surfaceless platform: contexts with no
// window surface at all, so every drawable is a renderbuffer of ours, and
// presenting a drawable only hands the frame's work to the driver. The EGL
// display stays initialised for the rest of the process.
class HeadlessDisplayPlatform final : public DisplayPlatform
{
public:
    HeadlessDisplayPlatform() = default;
    ~HeadlessDisplayPlatform() override;

    std::unique_ptr<GlesContext> createContext(int api, GlesContext* share) override;
    void* getProcAddress(const char* name) override;

    // The EGL display, initialised on first use; EGL_NO_DISPLAY when EGL failed.
    EGLDisplay display();

private:
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    bool m_Tried = false;
};
