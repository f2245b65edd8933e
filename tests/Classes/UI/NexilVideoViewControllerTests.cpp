/*
 * These tests check how a rotation reaches the engine view, a movie controller and an ad banner.
 * The fixture registers an app controller that holds a 64 by 48 engine view and a root view. The
 * movie controller gets no view of its own to turn: its rotation callbacks act on the registered
 * engine view, which posts the will and did notifications. The banner follows the same pair of
 * calls on the engine view, made directly.
 */
#include "Classes/App/NexilAppController.h"
#include "Classes/UI/NexilADBanner.h"
#include "Classes/UI/NexilVideoViewController.h"
#include "Classes/UI/NexilView.h"
#include "tests/Classes/Nexil/FakeMediaHost.h"
#include "tests/Classes/support/ShellTestFixture.h"

namespace
{
class MovieControllerShellTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        controller = std::make_unique<NexilAppController>();
        SetAppController(controller.get());
        controller->nexilView = std::make_shared<NexilView>(ViewRect{{0, 0}, {64, 48}});
        controller->rootView = std::make_shared<View>(ViewRect{{0, 0}, {64, 48}});
    }
};
} // namespace

TEST_F(MovieControllerShellTest, MovieController_TurnsTheEngineViewWithTheInterface)
{
    NexilVideoViewController movie("file:///m.mp4", true);
    observe(kNexilViewWillRotate);
    observe(kNexilViewDidRotate);
    movie.willRotateToInterfaceOrientation(kInterfaceOrientationLandscapeLeft, 0.3);
    // The orientation is stored in the will step already, before the did step has run.
    EXPECT_EQ(controller->nexilView->contentOrientation(), 4);
    movie.didRotateFromInterfaceOrientation(kInterfaceOrientationPortrait);
    EXPECT_EQ(notifications, (std::vector<std::string>{kNexilViewWillRotate, kNexilViewDidRotate}));
}

TEST_F(MovieControllerShellTest, MovieController_AnswersRotationLikeTheRootButNotItsStatusBar)
{
    NexilVideoViewController movie("file:///m.mp4", true);
    NexilDefaultViewController root;
    bundle.bools["UIStatusBarHidden"] = true;
    bundle.strings["UIStatusBarStyle"] = "UIStatusBarStyleBlackOpaque";
    // 1 and 3 request fixed orientations and 5 requests auto-rotation. For 5 the allowed bits 1 |
    // 8 count, which stand for portrait and landscape left.
    for (int requested : {1, 3, 5})
    {
        SCOPED_TRACE(requested);
        screenManager.requested = requested;
        screenManager.allowedOrientationBits = 1 | 8;
        EXPECT_EQ(movie.supportedInterfaceOrientations(), root.supportedInterfaceOrientations());
        EXPECT_EQ(movie.shouldAutorotate(), root.shouldAutorotate());
        for (int o = 1; o <= 4; ++o)
            EXPECT_EQ(movie.shouldAutorotateToInterfaceOrientation(o), root.shouldAutorotateToInterfaceOrientation(o));
    }
    // The root reads the bundle; the movie keeps the platform's own answers.
    EXPECT_TRUE(root.prefersStatusBarHidden());
    EXPECT_EQ(root.preferredStatusBarStyle(), 1);
    EXPECT_FALSE(movie.prefersStatusBarHidden());
    EXPECT_EQ(movie.preferredStatusBarStyle(), 0);
}

TEST_F(MovieControllerShellTest, Banner_AfterRotationTakesTheContentSizeOfTheEngineOrientation)
{
    FakeMediaHost host;
    auto parent = std::make_shared<View>(ViewRect{{0, 0}, {480, 320}});
    // 15 is 1 + 2 + 4 + 8, so all four orientations are allowed.
    screenManager.allowedOrientationBits = 15;
    NexilADBanner banner(parent.get(), 1);
    banner.showBanner(true);
    EXPECT_EQ(banner.view()->currentContentSizeIdentifier, kADBannerContentSizeIdentifierPortrait);
    controller->nexilView->willRotateTo(kInterfaceOrientationLandscapeRight);
    // Between willRotateTo and didRotate the banner stays hidden, so it is not seen with its old
    // portrait size.
    EXPECT_TRUE(banner.view()->hidden);
    controller->nexilView->didRotate();
    EXPECT_FALSE(banner.view()->hidden);
    EXPECT_EQ(banner.view()->currentContentSizeIdentifier, kADBannerContentSizeIdentifierLandscape);
    // A standard landscape banner is 32 high, at the bottom.
    EXPECT_EQ(banner.view()->bounds().size, (ViewSize{480, 32}));
    // The centre lies half the banner's height above the bottom edge: 320 - 32 / 2 = 304.
    EXPECT_EQ(banner.view()->center(), (ViewPoint{240, 320 - 16}));
}
