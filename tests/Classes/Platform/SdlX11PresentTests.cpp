// Displays presenting into real X windows (SDL's x11 driver on a virtual X
// server of the test's own): what each window shows is read back through X,
// so a frame shown upside down, shifted or not at all is seen as a person
// would see it. Skipped where Xvfb is missing.

#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/GlesLayer.h"
#include "Classes/Platform/SdlDisplayPlatform.h"
#include "Classes/Platform/Window.h"
#include "tests/Classes/support/ShellTestFixture.h"
#include "tests/Classes/support/XScreenWatcher.h"
#include "tests/Classes/support/XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace
{
constexpr int kScreenWidth = 200;
constexpr int kScreenHeight = 150;
constexpr int kWindowWidth = 64;
constexpr int kWindowHeight = 48;
// Bounds on how long the server may take to show a present; they only turn a hang into a failure.
constexpr auto kShowTimeout = 10s;
constexpr auto kPollInterval = 2ms;
// Pixels next to a quadrant's edge may mix both sides where the copy filters.
constexpr int kEdgeMargin = 1;

struct Color
{
    float red;
    float green;
    float blue;
    uint32_t rgb;
};

constexpr Color kRed{1, 0, 0, 0xFF0000};
constexpr Color kGreen{0, 1, 0, 0x00FF00};
constexpr Color kBlue{0, 0, 1, 0x0000FF};
constexpr Color kYellow{1, 1, 0, 0xFFFF00};

class SdlX11Test : public ShellTest
{
protected:
    // One server and one platform for the whole run, both kept to the end of
    // the process: stopping SDL's video unloads the GL driver (whose caches
    // would then count as leaked), and the server must outlive SDL's
    // connection. The server ends with the process that started it.
    static void SetUpTestSuite()
    {
        const std::string xvfb = XvfbServer::FindExecutable();
        if (xvfb.empty())
            return;
        s_Server = new XvfbServer();
        if (!s_Server->Start(xvfb, kScreenWidth, kScreenHeight))
            return;
        setenv("DISPLAY", s_Server->DisplayName().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        s_Platform = new SdlDisplayPlatform();
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        if (s_Server == nullptr)
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        ASSERT_FALSE(s_Server->DisplayName().empty()) << s_Server->error();
        ASSERT_TRUE(s_Platform != nullptr && s_Platform->ok()) << SDL_GetError();
        SetDisplayPlatform(s_Platform);
        ASSERT_TRUE(watcher.Connect(s_Server->DisplayName())) << watcher.error();
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        SetDisplayPlatform(nullptr);
    }

    // The main display's window on the server, once shown and drawn into.
    unsigned long StartShownMainDisplay()
    {
        if (!StartMainDisplay(kWindowWidth, kWindowHeight))
            return 0;
        mainDisplay()->window->makeKeyAndVisible();
        unsigned long window = 0;
        if (!PumpUntil([&] { return (window = watcher.FindViewableWindow(program_invocation_short_name)) != 0; }))
            return 0;
        return window;
    }

    bool PumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
        for (;;)
        {
            watcher.Pump();
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    // Presents the main display and waits until the server has drawn the window anew.
    bool PresentAndWaitUntilShown()
    {
        watcher.Pump();
        const int before = watcher.changeCount();
        mainDisplay()->present();
        return PumpUntil([&] { return watcher.changeCount() > before; });
    }

    // Clears a rectangle of the main drawable, in GL coordinates (origin at the bottom left).
    void ClearDrawableRect(int x, int y, int width, int height, const Color& color)
    {
        SetSurfaceAsBackBuffer(&mainSurface());
        glBindFramebuffer(GL_FRAMEBUFFER, mainSurface().systemFB);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        glClearColor(color.red, color.green, color.blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    static XvfbServer* s_Server;
    static SdlDisplayPlatform* s_Platform;
    XScreenWatcher watcher;
};

XvfbServer* SdlX11Test::s_Server = nullptr;
SdlDisplayPlatform* SdlX11Test::s_Platform = nullptr;

// SDL's X11 video keeps its D-Bus connection until the process ends.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1\n";
}

// The pixels of a rectangle of the screenshot (origin at the top left) that are not the colour.
int CountOtherPixels(const XScreenWatcher::Screenshot& shot, int left, int top, int width, int height, uint32_t rgb)
{
    int other = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)] != rgb)
                ++other;
    return other;
}
} // namespace

TEST_F(SdlX11Test, PresentedFrame_FillsTheWindow_TheRightWayUp)
{
    const unsigned long window = StartShownMainDisplay();
    ASSERT_NE(window, 0u);
    constexpr int kHalfWidth = kWindowWidth / 2;
    constexpr int kHalfHeight = kWindowHeight / 2;
    struct Quadrant
    {
        const char* name;
        // Where the drawable's GL rows put it: its top half has the higher rows.
        int glX;
        int glY;
        // Where the window shows it, from its top left.
        int windowX;
        int windowY;
        Color color;
    };
    const Quadrant quadrants[] = {
        {"top left", 0, kHalfHeight, 0, 0, kRed},
        {"top right", kHalfWidth, kHalfHeight, kHalfWidth, 0, kGreen},
        {"bottom left", 0, 0, 0, kHalfHeight, kBlue},
        {"bottom right", kHalfWidth, 0, kHalfWidth, kHalfHeight, kYellow},
    };
    for (const Quadrant& quadrant : quadrants)
        ClearDrawableRect(quadrant.glX, quadrant.glY, kHalfWidth, kHalfHeight, quadrant.color);
    ASSERT_TRUE(PresentAndWaitUntilShown());

    const XScreenWatcher::Screenshot shot = watcher.Grab(window);
    ASSERT_EQ(shot.width, kWindowWidth);
    ASSERT_EQ(shot.height, kWindowHeight);
    for (const Quadrant& quadrant : quadrants)
    {
        SCOPED_TRACE(quadrant.name);
        EXPECT_EQ(CountOtherPixels(shot, quadrant.windowX + kEdgeMargin, quadrant.windowY + kEdgeMargin,
                                   kHalfWidth - 2 * kEdgeMargin, kHalfHeight - 2 * kEdgeMargin, quadrant.color.rgb),
                  0);
    }
}

TEST_F(SdlX11Test, EachPresent_ReplacesTheFrameTheWindowShows)
{
    const unsigned long window = StartShownMainDisplay();
    ASSERT_NE(window, 0u);
    for (const Color& color : {kRed, kGreen, kBlue})
    {
        SCOPED_TRACE(color.rgb);
        ClearDrawableRect(0, 0, kWindowWidth, kWindowHeight, color);
        ASSERT_TRUE(PresentAndWaitUntilShown());
        const XScreenWatcher::Screenshot shot = watcher.Grab(window);
        ASSERT_EQ(shot.pixels.size(), static_cast<size_t>(kWindowWidth * kWindowHeight));
        EXPECT_EQ(CountOtherPixels(shot, 0, 0, kWindowWidth, kWindowHeight, color.rgb), 0);
        // The presenter leaves the engine's context current.
        EXPECT_EQ(GlesContext::currentContext(), mainSurface().context.get());
    }
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 3u);
}
