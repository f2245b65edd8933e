// The player executable run windowed on a virtual X server of the test's own:
// what its window shows, read back from the X server, and how often the
// player draws into it.

#include "tests/Classes/App/PlayerProcess.h"
#include "tests/Classes/support/XScreenWatcher.h"
#include "tests/Classes/support/XvfbServer.h"
#include "tools/sampledata/SampleView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace
{
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// The class SDL gives the player's windows: the executable's name.
constexpr const char* kPlayerWindowClass = "nexil_player_app";
// Every frame the player presents shows the sample view: its camera's
// background at the corners and the lit cubes between, none of them white.
constexpr uint32_t kViewBackgroundColor = uint32_t(SampleView::kBackground[0]) << 16 |
                                          uint32_t(SampleView::kBackground[1]) << 8 | SampleView::kBackground[2];
constexpr uint32_t kPaintedOverColor = 0xFFFFFF;
// Bounds on how long the player may take to reach each step on a loaded
// machine; they only turn a hang into a failure.
constexpr auto kWindowTimeout = 60s;
constexpr auto kPresentTimeout = 20s;
constexpr auto kExitTimeout = 60s;
constexpr auto kPollInterval = 5ms;

// Where a screenshot differs from one colour, for the failure message.
struct ColorMismatch
{
    size_t count = 0;
    int firstX = -1;
    int firstY = -1;
    uint32_t firstColor = 0;
};

void Count(ColorMismatch& mismatch, const XScreenWatcher::Screenshot& shot, size_t i)
{
    if (mismatch.count++ == 0)
    {
        mismatch.firstX = static_cast<int>(i % static_cast<size_t>(shot.width));
        mismatch.firstY = static_cast<int>(i / static_cast<size_t>(shot.width));
        mismatch.firstColor = shot.pixels[i];
    }
}

// The pixels still of the colour painted over the window: no frame drew there.
ColorMismatch FindUnpresented(const XScreenWatcher::Screenshot& shot)
{
    ColorMismatch mismatch;
    for (size_t i = 0; i < shot.pixels.size(); ++i)
    {
        if (shot.pixels[i] == kPaintedOverColor)
            Count(mismatch, shot, i);
    }
    return mismatch;
}

// The corners that do not show the view's background.
ColorMismatch FindCornersOffTheBackground(const XScreenWatcher::Screenshot& shot)
{
    ColorMismatch mismatch;
    if (shot.width <= 0 || shot.height <= 0)
        return mismatch;
    const size_t w = static_cast<size_t>(shot.width);
    const size_t h = static_cast<size_t>(shot.height);
    for (const size_t corner : {size_t(0), w - 1, (h - 1) * w, h * w - 1})
    {
        if (corner < shot.pixels.size() && shot.pixels[corner] != kViewBackgroundColor)
            Count(mismatch, shot, corner);
    }
    return mismatch;
}

std::string Describe(const ColorMismatch& mismatch)
{
    char text[128];
    std::snprintf(text, sizeof(text), "%zu pixels differ; the first at (%d, %d) is 0x%06X", mismatch.count,
                  mismatch.firstX, mismatch.firstY, mismatch.firstColor);
    return text;
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

class PlayerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string xvfb = XvfbServer::FindExecutable();
        if (xvfb.empty())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        ASSERT_TRUE(m_Server.Start(xvfb, kScreenWidth, kScreenHeight)) << m_Server.error();
        // Watching starts before the player does, so none of its drawing goes unseen.
        ASSERT_TRUE(m_Watcher.Connect(m_Server.DisplayName())) << m_Watcher.error();
    }

    // Pumps the server's events until the condition holds; false when the
    // player ended first or the time ran out.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::steady_clock::duration timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            m_Watcher.Pump();
            if (condition())
                return true;
            if (m_Player.HasExited() || std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    // Waits for the player's window to be shown and drawn into once.
    unsigned long WaitForPresentedWindow()
    {
        unsigned long window = 0;
        if (!PumpUntil([&] { return (window = m_Watcher.FindViewableWindow(kPlayerWindowClass)) != 0; },
                       kWindowTimeout))
            return 0;
        if (!WaitForNextPresent())
            return 0;
        return window;
    }

    // True once the screen has changed again after every change seen so far.
    bool WaitForNextPresent()
    {
        m_Watcher.Pump();
        const int before = m_Watcher.changeCount();
        return PumpUntil([&] { return m_Watcher.changeCount() > before; }, kPresentTimeout);
    }

    XvfbServer m_Server;
    XScreenWatcher m_Watcher;
    PlayerProcess m_Player;
};
} // namespace

TEST_F(PlayerWindowTest, Windowed_PresentsEveryFrameIntoItsWindow_WhichShowsThePresentedFrame)
{
    constexpr int kFrames = 90;
    constexpr int kPaintRounds = 3;
    ASSERT_TRUE(m_Player.Start(NEXIL_PLAYER_EXECUTABLE, {"-frames", std::to_string(kFrames)}, m_Server.DisplayName()));

    const unsigned long window = WaitForPresentedWindow();
    ASSERT_NE(window, 0u) << m_Player.Output();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_Watcher.WindowSize(window, &width, &height));
    // The main screen's window covers the screen.
    EXPECT_EQ(width, kScreenWidth);
    EXPECT_EQ(height, kScreenHeight);

    // Paint over the window: only a later present can bring the frame back.
    for (int round = 0; round < kPaintRounds; ++round)
    {
        SCOPED_TRACE("paint round " + std::to_string(round));
        m_Watcher.Fill(window, kPaintedOverColor);
        ASSERT_TRUE(WaitForNextPresent()) << m_Player.Output();
        const XScreenWatcher::Screenshot shot = m_Watcher.Grab(window);
        ASSERT_EQ(shot.pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
        const ColorMismatch mismatch = FindUnpresented(shot);
        EXPECT_EQ(mismatch.count, 0u) << Describe(mismatch);
        const ColorMismatch corners = FindCornersOffTheBackground(shot);
        EXPECT_EQ(corners.count, 0u) << Describe(corners);
    }

    ASSERT_TRUE(m_Player.WaitForExit(kExitTimeout));
    const std::string output = m_Player.Output();
    SCOPED_TRACE(output);
    EXPECT_EQ(m_Player.exitCode(), 0);
    EXPECT_NE(output.find("SampleBehaviour: OnApplicationQuit after " + std::to_string(kFrames) + " updates\n"),
              std::string::npos);

    // One drawing into the window per frame, whatever the paint rounds added:
    // fewer means frames that were not presented, twice as many frames presented twice.
    m_Watcher.Pump();
    EXPECT_GE(m_Watcher.changeCount(), kFrames);
    EXPECT_LT(m_Watcher.changeCount(), 2 * kFrames);
}

// The window a person sees: titled with the product the data names, of the
// size the run asks for.
TEST_F(PlayerWindowTest, Windowed_TheWindowIsTitledWithTheProduct_AndTakesTheAskedSize)
{
    ASSERT_TRUE(m_Player.Start(NEXIL_PLAYER_EXECUTABLE, {"-frames", "60", "-window-size", "300x400"}, m_Server.DisplayName()));
    const unsigned long window = WaitForPresentedWindow();
    ASSERT_NE(window, 0u) << m_Player.Output();
    EXPECT_EQ(m_Watcher.WindowName(window), "Nexil");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_Watcher.WindowSize(window, &width, &height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 400);
    ASSERT_TRUE(m_Player.WaitForExit(kExitTimeout));
    EXPECT_EQ(m_Player.exitCode(), 0);
}

TEST_F(PlayerWindowTest, Windowed_AWindowResizedByTheWindowSystem_IsFilledByTheFramesAfter)
{
    // Long enough for both resizes on a loaded machine; the test ends it sooner.
    ASSERT_TRUE(m_Player.Start(NEXIL_PLAYER_EXECUTABLE, {"-frames", "3000"}, m_Server.DisplayName()));
    const unsigned long window = WaitForPresentedWindow();
    ASSERT_NE(window, 0u) << m_Player.Output();

    struct Step
    {
        int width;
        int height;
    };
    // Smaller first, so that the larger size uncovers screen the frames had not drawn on.
    for (const Step& step : {Step{kScreenWidth / 2, kScreenHeight / 2}, Step{kScreenWidth, kScreenHeight}})
    {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        m_Watcher.Resize(window, step.width, step.height);
        m_Watcher.Fill(window, kPaintedOverColor);
        // The player hears of the new size between frames: some frames may still have the old one.
        ColorMismatch mismatch;
        const bool filled = PumpUntil(
            [&]
            {
                const XScreenWatcher::Screenshot shot = m_Watcher.Grab(window);
                if (shot.width != step.width || shot.height != step.height)
                    return false;
                mismatch = FindUnpresented(shot);
                return mismatch.count == 0;
            },
            kPresentTimeout);
        EXPECT_TRUE(filled) << Describe(mismatch) << "\n" << m_Player.Output();
    }
    m_Player.Kill();
}

TEST_F(PlayerWindowTest, Windowed_TheFirstActivationIsToldOnce_ThoughTheWindowGainsTheFocus)
{
    constexpr int kFrames = 5;
    ASSERT_TRUE(m_Player.Start(NEXIL_PLAYER_EXECUTABLE, {"-frames", std::to_string(kFrames)}, m_Server.DisplayName()));
    ASSERT_TRUE(m_Player.WaitForExit(kExitTimeout));
    const std::string output = m_Player.Output();
    SCOPED_TRACE(output);
    EXPECT_EQ(m_Player.exitCode(), 0);
    EXPECT_EQ(CountOf(output, "-> applicationDidBecomeActive()\n"), 1u);
    EXPECT_EQ(CountOf(output, "SampleBehaviour: applicationEnterForeground\n"), 1u);
}

TEST_F(PlayerWindowTest, Windowed_LosingAndRegainingTheFocus_PausesThePlayerAndResumesItsFrames)
{
    ASSERT_TRUE(m_Player.Start(NEXIL_PLAYER_EXECUTABLE, {"-frames", "3000"}, m_Server.DisplayName()));
    const unsigned long window = WaitForPresentedWindow();
    ASSERT_NE(window, 0u) << m_Player.Output();

    m_Watcher.Focus(0);
    ASSERT_TRUE(PumpUntil([&] { return CountOf(m_Player.Output(), "SampleBehaviour: OnApplicationPause True\n") == 1; },
                          kPresentTimeout))
        << m_Player.Output();

    m_Watcher.Focus(window);
    ASSERT_TRUE(PumpUntil([&]
                          { return CountOf(m_Player.Output(), "SampleBehaviour: OnApplicationPause False\n") == 1; },
                          kPresentTimeout))
        << m_Player.Output();
    // Frames are presented again.
    m_Watcher.Fill(window, kPaintedOverColor);
    ColorMismatch mismatch;
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            mismatch = FindUnpresented(m_Watcher.Grab(window));
            return mismatch.count == 0;
        },
        kPresentTimeout))
        << Describe(mismatch);
    m_Player.Kill();

    const std::string output = m_Player.Output();
    SCOPED_TRACE(output);
    EXPECT_EQ(CountOf(output, "-> applicationWillResignActive()\n"), 1u);
    EXPECT_EQ(CountOf(output, "-> applicationDidBecomeActive()\n"), 2u);
    EXPECT_LT(output.find("SampleBehaviour: applicationEnterBackground\n"),
              output.find("SampleBehaviour: OnApplicationPause False\n"));
}

TEST_F(PlayerWindowTest, Windowed_ClosingTheWindow_EndsThePlayerWithExitCodeZero)
{
    ASSERT_TRUE(m_Player.Start(NEXIL_PLAYER_EXECUTABLE, {}, m_Server.DisplayName()));
    const unsigned long window = WaitForPresentedWindow();
    ASSERT_NE(window, 0u) << m_Player.Output();

    ASSERT_TRUE(m_Watcher.RequestClose(window));
    ASSERT_TRUE(m_Player.WaitForExit(kExitTimeout)) << m_Player.Output();
    const std::string output = m_Player.Output();
    SCOPED_TRACE(output);
    EXPECT_EQ(m_Player.exitCode(), 0);
    const size_t terminate = output.find("-> applicationWillTerminate()\n");
    ASSERT_NE(terminate, std::string::npos);
    // The scripts are told of the quit as on any other way out.
    EXPECT_NE(output.find("SampleBehaviour: OnApplicationQuit after ", terminate), std::string::npos);
}
