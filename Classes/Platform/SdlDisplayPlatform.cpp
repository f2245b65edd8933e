#include "Classes/Platform/SdlDisplayPlatform.h"

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/GlesLayer.h"
#include "Classes/Platform/NativeWindow.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/SdlWindowPresenter.h"
#include "Runtime/Player/PlayerSettings.h"

#include <map>
#include <string>

namespace
{
// The game's window is titled with the product the data names, or the
// engine's name when it names none.
std::string WindowTitle()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && !settings->productName.empty() ? settings->productName : std::string("Nexil");
}

// The SDL window data slot that leads from an SDL window back to its native window.
constexpr const char* kNativeWindowDataName = "NexilNativeWindow";

class SdlNativeWindow final : public NativeWindow
{
public:
    explicit SdlNativeWindow(SDL_Window* window) : m_Window(window) {}
    ~SdlNativeWindow() override { SDL_DestroyWindow(m_Window); }

    void setVisible(bool visible) override
    {
        if (visible)
            SDL_ShowWindow(m_Window);
        else
            SDL_HideWindow(m_Window);
    }

    ViewSize pointSize() const override
    {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(m_Window, &width, &height);
        return ViewSize{static_cast<float>(width), static_cast<float>(height)};
    }

    ViewSize pixelSize() const override
    {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(m_Window, &width, &height);
        return ViewSize{static_cast<float>(width), static_cast<float>(height)};
    }

    SDL_Window* sdlWindow() const { return m_Window; }

private:
    SDL_Window* m_Window;
};

class SdlGlesContext final : public GlesContext
{
public:
    SdlGlesContext(int api, const GlesContext* share, SDL_Window* helperWindow, SDL_GLContext context)
        : GlesContext(api, share), m_HelperWindow(helperWindow), m_Context(context)
    {
    }

    ~SdlGlesContext() override
    {
        // Presenters share this context's objects; they go first.
        m_Presenters.clear();
        releaseIfCurrent();
        SDL_GL_DeleteContext(m_Context);
    }

    SDL_GLContext nativeContext() const { return m_Context; }
    bool verify() { return checkDriverVersion(); }

protected:
    bool makeCurrentNative() override { return SDL_GL_MakeCurrent(m_HelperWindow, m_Context) == 0; }
    void releaseCurrentNative() override { SDL_GL_MakeCurrent(m_HelperWindow, nullptr); }

    bool presentDrawable(GLuint renderbuffer, GlesLayer& layer) override
    {
        auto* window = dynamic_cast<SdlNativeWindow*>(layer.nativeWindow());
        if (window == nullptr)
        {
            // Not in a window: the frame stays in the renderbuffer.
            glFlush();
            return true;
        }
        // The presenter reads the renderbuffer from another context: the work that drew it must be submitted.
        glFlush();
        SDL_Window* sdlWindow = window->sdlWindow();
        std::unique_ptr<SdlWindowPresenter>& presenter = m_Presenters[SDL_GetWindowID(sdlWindow)];
        if (!presenter)
            presenter = SdlWindowPresenter::Create(API(), m_Context, m_HelperWindow, sdlWindow);
        const bool shown =
            presenter && presenter->present(sdlWindow, renderbuffer, layer.drawableWidth(), layer.drawableHeight(),
                                            layer.colorFormat == kDrawableColorFormatRGBA8);
        makeCurrentNative();
        return shown;
    }

private:
    SDL_Window* m_HelperWindow;
    SDL_GLContext m_Context;
    // By SDL window id, which SDL never reuses. A presenter outlives its window
    // until this context goes; it is never used again once its window is gone.
    std::map<Uint32, std::unique_ptr<SdlWindowPresenter>> m_Presenters;
};

void PushQuitEvent()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SetContextAttributes(int api, bool shareWithCurrent)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, api);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, shareWithCurrent ? 1 : 0);
}
} // namespace

SdlDisplayPlatform::SdlDisplayPlatform()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    m_VideoStarted = true;
    // Windows pick their pixel format when they are made, so the attributes come first.
    SetContextAttributes(kGlesRenderingAPI3, false);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    m_HelperWindow = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

SdlDisplayPlatform::~SdlDisplayPlatform()
{
    if (m_HelperWindow != nullptr)
        SDL_DestroyWindow(m_HelperWindow);
    if (m_VideoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlesContext> SdlDisplayPlatform::createContext(int api, GlesContext* share)
{
    if (!ok())
        return nullptr;
    auto* shareContext = dynamic_cast<SdlGlesContext*>(share);
    if (share != nullptr && shareContext == nullptr)
        return nullptr;

    GlesContext* previous = GlesContext::currentContext();
    // SDL shares with whatever is current when the context is made.
    if (shareContext != nullptr)
        SDL_GL_MakeCurrent(m_HelperWindow, shareContext->nativeContext());
    SetContextAttributes(api, shareContext != nullptr);
    SDL_GLContext context = SDL_GL_CreateContext(m_HelperWindow);
    SetContextAttributes(kGlesRenderingAPI3, false);

    std::unique_ptr<SdlGlesContext> result;
    bool provides = false;
    if (context != nullptr)
    {
        result = std::make_unique<SdlGlesContext>(api, share, m_HelperWindow, context);
        // SDL made the new context current; the wrapper does not know it yet.
        GlesContext::setCurrentContext(nullptr);
        provides = GlesContext::setCurrentContext(result.get()) && result->verify();
    }
    GlesContext::setCurrentContext(nullptr);
    if (previous != nullptr)
        GlesContext::setCurrentContext(previous);
    else
        SDL_GL_MakeCurrent(m_HelperWindow, nullptr);
    if (!provides)
        return nullptr;
    return result;
}

std::unique_ptr<NativeWindow> SdlDisplayPlatform::createNativeWindow(const PlatformScreen& screen,
                                                                     const ViewRect& frame)
{
    if (!ok())
        return nullptr;
    const int display = screen.nativeDisplayIndex >= 0 ? screen.nativeDisplayIndex : 0;
    const int width = static_cast<int>(frame.size.width);
    const int height = static_cast<int>(frame.size.height);
    SDL_Window* window =
        SDL_CreateWindow(WindowTitle().c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                         SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                         width > 0 ? width : 1, height > 0 ? height : 1,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
        return nullptr;
    auto native = std::make_unique<SdlNativeWindow>(window);
    SDL_SetWindowData(window, kNativeWindowDataName, native.get());
    return native;
}

void* SdlDisplayPlatform::getProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

SDL_Window* SdlDisplayPlatform::sdlWindowOf(const NativeWindow* window)
{
    auto* native = dynamic_cast<const SdlNativeWindow*>(window);
    return native != nullptr ? native->sdlWindow() : nullptr;
}

void SdlDisplayPlatform::handleEvent(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return;
    SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
    auto* native =
        window != nullptr ? static_cast<SdlNativeWindow*>(SDL_GetWindowData(window, kNativeWindowDataName)) : nullptr;
    if (native == nullptr)
        return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && native->resized)
        native->resized(ViewSize{static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
    else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        // SDL asks to quit only when its last window closes, and the hidden
        // helper window never does: closing a player's window is quitting.
        PushQuitEvent();
}
