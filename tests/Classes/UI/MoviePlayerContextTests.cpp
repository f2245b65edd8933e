#include "Classes/UI/MoviePlayerContext.h"
#include "Classes/UI/NexilVideoViewController.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Runtime/PlatformIOS/BundleInfo.h"
#include "tests/Classes/Nexil/FakeMediaHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
class StatusBarBundle : public BundleInfo
{
public:
    bool getBool(const char* key, bool* value) override
    {
        if (std::string(key) != "UIStatusBarHidden")
            return false;
        *value = hidden;
        return true;
    }
    bool hidden = true;
};

class MoviePlayerContextTest : public ::testing::Test
{
protected:
    void SetUp() override { SetBundleInfo(&bundle); }
    void TearDown() override
    {
        context.reset();
        SetMovieViewControllerFactory(nullptr);
        SetBundleInfo(nullptr);
    }

    void start(const std::string& url = "file:///movies/intro.mp4", bool cancelOnTouch = false)
    {
        context = MoviePlayerContext::initAndPlay(url, MovieColor{0.1f, 0.2f, 0.3f, 1.0f}, 2, 1, cancelOnTouch);
        host.runScheduledTasks();
    }

    bool logged(const std::string& entry) const
    {
        return std::find(host.log.begin(), host.log.end(), entry) != host.log.end();
    }

    StatusBarBundle bundle;
    FakeMediaHost host;
    std::shared_ptr<MoviePlayerContext> context;
};
} // namespace

TEST_F(MoviePlayerContextTest, Start_PausesTheEngineAndPresentsOnTheNextRunLoopTurn)
{
    context = MoviePlayerContext::initAndPlay("file:///movies/intro.mp4", MovieColor{0.1f, 0.2f, 0.3f, 0.5f}, 2, 3,
                                              false);
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), context.get());
    EXPECT_EQ(host.log, (std::vector<std::string>{"playerPause 2"}));
    EXPECT_EQ(context->movieController(), nullptr);

    host.runScheduledTasks();
    ASSERT_NE(context->moviePlayer(), nullptr);
    EXPECT_EQ(host.presentedViewController(*host.root).get(), context->movieController());
    EXPECT_EQ(context->moviePlayer()->contentURL(), "file:///movies/intro.mp4");
    EXPECT_EQ(context->moviePlayer()->backgroundColor(), (MovieColor{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(context->moviePlayer()->controlStyle(), 2);
    EXPECT_EQ(context->moviePlayer()->scalingMode(), 3);
    EXPECT_EQ(context->auxView(), nullptr);
}

TEST_F(MoviePlayerContextTest, PlaybackEndOrLeavingFullScreen_TearsDownAndRestoresTheStatusBar)
{
    const std::vector<std::pair<const char*, std::function<void(MoviePlayerController&)>>> endings = {
        {"end of playback", [](MoviePlayerController& player) { player.finishPlayback(); }},
        {"full screen left", [](MoviePlayerController& player) { player.exitFullscreen(); }},
    };
    for (const auto& [name, end] : endings)
    {
        for (bool hidden : {true, false})
        {
            SCOPED_TRACE(std::string(name) + (hidden ? ", hidden" : ", shown"));
            bundle.hidden = hidden;
            start();
            host.log.clear();
            MoviePlayerController* player = context->moviePlayer();
            ASSERT_NE(player, nullptr);
            end(*player);
            EXPECT_FALSE(MoviePlayerContext::isPlaying());
            EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
            EXPECT_EQ(context->movieController(), nullptr);
            EXPECT_EQ(host.presentedViewController(*host.root), nullptr);
            EXPECT_EQ(host.log, (std::vector<std::string>{"dismiss", "shellResumed",
                                                          hidden ? "statusBarHidden" : "statusBarShown"}));
        }
    }
}

TEST_F(MoviePlayerContextTest, Finish_PausesAndStopsThePlayerAndStopsObserving)
{
    start();
    const size_t observersWhilePlaying = NotificationCenter::defaultCenter().observerCount();
    // Keep the controller, and with it the player, to look at them afterwards.
    std::shared_ptr<ViewController> controller = host.presentedViewController(*host.root);
    MoviePlayerController* player = context->moviePlayer();
    context->stop();
    EXPECT_EQ(player->calls(), (std::vector<std::string>{"pause", "stop"}));
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observersWhilePlaying - 3);

    // A second finish finds nothing to release; later notifications reach nobody.
    host.log.clear();
    context->finish();
    NotificationCenter::defaultCenter().postNotification(kAudioSessionRouteChangeNotification, nullptr);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(player->calls().size(), 2u);
}

TEST_F(MoviePlayerContextTest, CancelOnTouch_EndsTheMovieWhenTheTouchEnds)
{
    start("file:///movies/intro.mp4", true);
    CancelMovieView* cancel = context->auxView();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->superview(), host.window.get());
    EXPECT_EQ(cancel->frame(), host.window->frame());

    cancel->touchesBegan();
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    cancel->touchesEnded();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(context->auxView(), nullptr);
    EXPECT_TRUE(host.window->subviews().empty());
    EXPECT_TRUE(logged("dismiss"));
}

TEST_F(MoviePlayerContextTest, AudioRouteChange_MakesThePausedMoviePlayAgain)
{
    start();
    MoviePlayerController* player = context->moviePlayer();
    player->pause();
    NotificationCenter::defaultCenter().postNotification(kAudioSessionRouteChangeNotification, &host);
    EXPECT_EQ(player->playbackState(), MoviePlayerController::kPlaybackPlaying);
}

TEST_F(MoviePlayerContextTest, StopCurrentMovie_DismissesTheCurrentMovie)
{
    StopCurrentMovie();
    EXPECT_TRUE(host.log.empty());
    start();
    StopCurrentMovie();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_TRUE(logged("dismiss"));
    EXPECT_EQ(host.presentedViewController(*host.root), nullptr);
}

TEST_F(MoviePlayerContextTest, StartThatCannotPresent_ResumesTheEngine)
{
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"url refused", [] {}},
        {"no movie player",
         [] {
             SetMovieViewControllerFactory([](const std::string& url) {
                 return std::make_shared<NexilVideoViewController>(url, false);
             });
         }},
    };
    for (const auto& [name, arrange] : failures)
    {
        SCOPED_TRACE(name);
        host.log.clear();
        arrange();
        start(std::string(name) == "url refused" ? "" : "file:///movies/intro.mp4");
        EXPECT_EQ(host.log, (std::vector<std::string>{"playerPause 2", "shellResumed"}));
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
        EXPECT_EQ(host.presentedViewController(*host.root), nullptr);
    }
}

TEST_F(MoviePlayerContextTest, DestroyingAPlayingContext_FinishesIt)
{
    start("file:///movies/intro.mp4", true);
    context.reset();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
    EXPECT_EQ(host.presentedViewController(*host.root), nullptr);
    EXPECT_TRUE(host.window->subviews().empty());
}

TEST_F(MoviePlayerContextTest, ContextDroppedBeforeItsStart_StartsThenEndsWithItsLastOwner)
{
    context = MoviePlayerContext::initAndPlay("file:///movies/intro.mp4", MovieColor{}, 0, 0, false);
    context.reset();
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    host.runScheduledTasks();
    EXPECT_EQ(host.log, (std::vector<std::string>{"playerPause 2", "present", "dismiss", "shellResumed"}));
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
}
