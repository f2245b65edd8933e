/*
 * Drives the SDL display platform and the SDL screen source with actual SDL windows and GL
 * contexts, then checks their state and the pixels that reach a window. The fixture installs one
 * process-wide platform before a test and uninstalls it afterwards. Some tests call the platform
 * directly, while the presenting ones start the main display, clear its drawable, present, and
 * read the window back through a separate context. Changes from the window system are simulated by
 * filling in an SDL_Event and passing it straight to handleEvent, so no event loop has to run.
 */
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/GlesLayer.h"
#include "Classes/Platform/SdlDisplayPlatform.h"
#include "Classes/Platform/SdlScreenSource.h"
#include "Classes/Platform/Window.h"
#include "tests/Classes/support/GlTestDrawing.h"
#include "tests/Classes/support/ShellTestFixture.h"

#include <memory>

namespace
{
// SDL's offscreen video driver: windows with OpenGL ES drawables and no display server.
class SdlTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // One platform for the whole run: stopping SDL's video unloads the GL
        // driver, whose caches would then count as leaked.
        static SdlDisplayPlatform* const s_Platform = new SdlDisplayPlatform();
        platform = s_Platform;
        ASSERT_TRUE(platform->ok()) << SDL_GetError();
        // A failed assertion above returns from SetUp, so a platform that did not start is not
        // installed. TearDown still runs in that case.
        SetDisplayPlatform(platform);
    }

    void TearDown() override
    {
        // The base teardown goes first, so anything it destroys can still reach the installed
        // platform.
        ShellTest::TearDown();
        SetDisplayPlatform(nullptr);
    }

    // The pixel of the window's own framebuffer, read through a context of its own.
    Rgba readWindowPixel(SDL_Window* window, int x, int y)
    {
        GlesContext* previous = GlesContext::currentContext();
        GlesContext::setCurrentContext(nullptr);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        // SDL keeps these attributes as process-wide state that the next context creation reads.
        // With sharing off, the reader has its own GL objects and has just the window's
        // framebuffer in common with the engine.
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        SDL_GLContext reader = SDL_GL_CreateContext(window);
        // No colour channel can be -1, so if the reader cannot be created the caller's comparison
        // fails instead of matching by accident.
        Rgba pixel{-1, -1, -1, -1};
        if (reader != nullptr)
        {
            pixel = ReadPixel(0, x, y);
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(reader);
        }
        // Callers carry on with the engine's context after reading, so the one that was current on
        // entry is put back.
        GlesContext::setCurrentContext(previous);
        return pixel;
    }

    SDL_Window* mainWindow() const { return SdlDisplayPlatform::sdlWindowOf(mainDisplay()->window->nativeWindow()); }

    SdlDisplayPlatform* platform = nullptr;
};
} // namespace

TEST_F(SdlTest, Contexts_KeepTheRequestedApi_AndShareTheirGroup)
{
    std::unique_ptr<GlesContext> context = platform->createContext(kGlesRenderingAPI2, nullptr);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->API(), 2);
    // Creating a context must not make it current.
    EXPECT_EQ(GlesContext::currentContext(), nullptr);
    std::unique_ptr<GlesContext> shared = platform->createContext(kGlesRenderingAPI2, context.get());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->sharegroup(), context->sharegroup());

    GlesContext::setCurrentContext(context.get());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A name from glGenTextures becomes a texture object at its first bind; without this,
    // glIsTexture would be false even in the creating context.
    glBindTexture(GL_TEXTURE_2D, texture);
    // The creating commands have to complete before the other context in the group can rely on
    // seeing the texture.
    glFinish();
    GlesContext::setCurrentContext(shared.get());
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    GlesContext::setCurrentContext(nullptr);

    std::unique_ptr<GlesContext> es3 = platform->createContext(kGlesRenderingAPI3, nullptr);
    // Under the ES 2 override a request for ES 3 yields null instead of a lower version.
    EXPECT_EQ(static_cast<bool>(es3), !RunsWithEs2Override());
}

TEST_F(SdlTest, Window_OnAScreen_GetsANativeWindowShownOnlyWithTheWindow)
{
    PlatformScreen* screen = screens.add(64, 48);
    screen->nativeDisplayIndex = 0;
    auto window = std::make_shared<Window>(screen->bounds);
    // Attaching the window to a screen is what gives it a native window, sized from the screen's
    // bounds but still hidden.
    window->setScreen(screen);
    ASSERT_NE(window->nativeWindow(), nullptr);
    SDL_Window* sdlWindow = SdlDisplayPlatform::sdlWindowOf(window->nativeWindow());
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_EQ(window->nativeWindow()->pointSize(), (ViewSize{64, 48}));
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN, 0u);
    window->makeKeyAndVisible();
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN, 0u);
    window->setScreen(nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN, 0u);
}

TEST_F(SdlTest, WindowResizedByTheWindowSystem_ResizesTheWindowAndItsFlexibleViews)
{
    PlatformScreen* screen = screens.add(64, 48);
    auto window = std::make_shared<Window>(screen->bounds);
    window->setScreen(screen);
    auto view = std::make_shared<View>(screen->bounds);
    view->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    window->addSubview(view);

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event names its window by SDL's id alone, so the platform has to map that id back to the
    // Window.
    event.window.windowID = SDL_GetWindowID(SdlDisplayPlatform::sdlWindowOf(window->nativeWindow()));
    event.window.data1 = 100;
    event.window.data2 = 80;
    platform->handleEvent(event);
    EXPECT_EQ(window->bounds().size, (ViewSize{100, 80}));
    // The window grows by 36 and 32 points, from 64 x 48 to 100 x 80, and a view flexible in both
    // directions follows by the same amounts.
    EXPECT_EQ(view->bounds().size, (ViewSize{100, 80}));
    // Handling the event marks the layout as due but does not run it.
    EXPECT_TRUE(view->needsLayout());
}

TEST_F(SdlTest, MainDisplay_PresentsItsDrawableIntoTheWindow)
{
    ASSERT_TRUE(StartMainDisplay(64, 48));
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(contextAPI(), RunsWithEs2Override() ? 2 : 3);
    SetSurfaceAsBackBuffer(&mainSurface());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mainDisplay()->present();
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 1u);
    EXPECT_EQ(GlesContext::currentContext(), mainSurface().context.get());
    // The two pixels read are opposite corners of the 64 x 48 window, so a copy covering just part
    // of it would miss one.
    EXPECT_EQ(readWindowPixel(mainWindow(), 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readWindowPixel(mainWindow(), 63, 47), (Rgba{255, 0, 0, 255}));

    // Presentation leaves the engine's context state alone.
    GLint bound = -1;
    SetSurfaceAsBackBuffer(&mainSurface());
    // Asks GL itself which framebuffer is bound after the surface is selected again.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(mainSurface().systemFB));
}

TEST_F(SdlTest, MainDisplay_WithASmallerTarget_FillsTheWholeWindow)
{
    ASSERT_TRUE(StartMainDisplay(64, 48));
    RenderingSurfaceParams params;
    // The target is a quarter of the window in each direction: 64 / 4 = 16 and 48 / 4 = 12.
    params.renderW = 16;
    params.renderH = 12;
    params.use32bitColor = true;
    params.use24bitDepth = true;
    mainDisplay()->recreateSurface(params);
    SetSurfaceAsBackBuffer(&mainSurface());
    glViewport(0, 0, 16, 12);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mainDisplay()->present();
    EXPECT_EQ(readWindowPixel(mainWindow(), 2, 2), (Rgba{0, 0, 255, 255}));
    // An unscaled copy would end at x = 15 and y = 11, so blue at (60, 44) shows that the frame
    // was stretched.
    EXPECT_EQ(readWindowPixel(mainWindow(), 60, 44), (Rgba{0, 0, 255, 255}));
}

TEST_F(SdlTest, ScreenSource_ListsSdlsDisplays_AndFollowsConnections)
{
    SdlScreenSource source(ViewSize{64, 48});
    ASSERT_GE(source.screens().size(), 1u);
    PlatformScreen* main = source.mainScreen();
    EXPECT_EQ(main, source.screens().front());
    EXPECT_EQ(main->bounds.size, (ViewSize{64, 48}));
    EXPECT_EQ(main->nativeDisplayIndex, 0);
    EXPECT_FALSE(main->preferredMode);

    SetScreenSource(&source);
    DisplayManager* manager = DisplayManager::Instance();
    const size_t before = source.screens().size();
    SDL_Event event{};
    event.type = SDL_DISPLAYEVENT;
    event.display.event = SDL_DISPLAYEVENT_CONNECTED;
    // With one display listed, before is 1 and the event announces index 1, the first one not in
    // the list yet. The new screen is appended at the back.
    event.display.display = static_cast<Uint32>(before);
    source.handleEvent(event);
    ASSERT_EQ(source.screens().size(), before + 1);
    PlatformScreen* added = source.screens().back();
    EXPECT_EQ(added->nativeDisplayIndex, static_cast<int>(before));
    EXPECT_TRUE(manager->displayAvailable(added));
    EXPECT_EQ(ScriptDisplayScreens().size(), before + 1);

    event.display.event = SDL_DISPLAYEVENT_DISCONNECTED;
    source.handleEvent(event);
    EXPECT_EQ(source.screens().size(), before);
    EXPECT_FALSE(manager->displayAvailable(added));
    EXPECT_EQ(ScriptDisplayScreens().size(), before);
    // The source is a local, so the manager is destroyed while the source still exists.
    DisplayManager::DestroyInstanceForTests();
}
