#pragma once

#include "Classes/Platform/DisplayPlatform.h"

#include <SDL2/SDL.h>

// OpenGL ES contexts and windows through SDL2. Engine contexts are made
// current on a hidden helper window and never draw into a window themselves:
// a window shows a drawable through a small presenter context of the same
// share group, which copies the drawable's renderbuffer into the window's own
// framebuffer and swaps it. The engine contexts' GL state is never touched by
// presentation. SDL's video subsystem is started for the platform's life.
class SdlDisplayPlatform final : public DisplayPlatform
{
public:
    SdlDisplayPlatform();
    ~SdlDisplayPlatform() override;

    // False when SDL's video or the helper window could not be had; nothing works then.
    bool ok() const { return m_HelperWindow != nullptr; }
    SDL_Window* helperWindow() const { return m_HelperWindow; }

    std::unique_ptr<GlesContext> createContext(int api, GlesContext* share) override;
    std::unique_ptr<NativeWindow> createNativeWindow(const PlatformScreen& screen, const ViewRect& frame) override;
    void* getProcAddress(const char* name) override;

    // Passes window-size changes on to the native windows' resize handlers; the
    // close of a native window becomes a quit event.
    void handleEvent(const SDL_Event& event);

    // The SDL window behind a native window of this platform, or null.
    static SDL_Window* sdlWindowOf(const NativeWindow* window);

private:
    bool m_VideoStarted = false;
    SDL_Window* m_HelperWindow = nullptr;
};
