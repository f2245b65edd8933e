#pragma once

#include "Classes/Platform/Geometry.h"

#include <memory>

class GlesContext;
class NativeWindow;
class PlatformScreen;

// What the shell needs of the window system and the OpenGL ES driver:
// contexts, the native windows behind shell windows, and GL entry points.
class DisplayPlatform
{
public:
    virtual ~DisplayPlatform() = default;

    // A context that really provides the API (2 or 3), in share's share group
    // when share is given (share must come from this platform), or null.
    // Leaves the calling thread's current context as it was.
    virtual std::unique_ptr<GlesContext> createContext(int api, GlesContext* share) = 0;
    // The native window for a shell window on the screen, or null when the
    // platform has no window system (headless).
    virtual std::unique_ptr<NativeWindow> createNativeWindow(const PlatformScreen& screen, const ViewRect& frame);
    // A GL or EGL entry point by name, or null.
    virtual void* getProcAddress(const char* name) = 0;
};

// The platform installed, or the headless one (EGL on Mesa's surfaceless platform).
DisplayPlatform& GetDisplayPlatform();
// Null restores the headless platform. The caller keeps ownership and keeps
// the platform alive while contexts it made exist.
void SetDisplayPlatform(DisplayPlatform* platform);
