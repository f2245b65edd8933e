#pragma once

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <memory>

// Shows a drawable renderbuffer in one SDL window: a context of the drawable's
// share group, current on that window only while it copies the renderbuffer
// into the window's framebuffer (a framebuffer blit on OpenGL ES 3, a textured
// quad on OpenGL ES 2) and swaps. It leaves the calling thread with no current
// context; the caller makes its own current again. The window is passed on
// every call, so a presenter never keeps a window that may be gone.
class SdlWindowPresenter
{
public:
    // Made with the owner's context current on the helper window; null on failure.
    static std::unique_ptr<SdlWindowPresenter> Create(int api, SDL_GLContext owner, SDL_Window* helperWindow,
                                                      SDL_Window* window);
    ~SdlWindowPresenter();

    bool present(SDL_Window* window, GLuint renderbuffer, int width, int height, bool hasAlpha);

private:
    SdlWindowPresenter(SDL_GLContext context, SDL_Window* helperWindow)
        : m_Context(context), m_HelperWindow(helperWindow)
    {
    }
    bool prepareQuad();
    void drawQuad(int width, int height, bool hasAlpha, int windowWidth, int windowHeight);

    SDL_GLContext m_Context;
    SDL_Window* m_HelperWindow;
    bool m_CanBlit = false;
    GLuint m_ReadFramebuffer = 0;
    GLuint m_Texture = 0;
    GLuint m_Program = 0;
};
