/*
 * These tests pin down what the default view controller answers about rotation and the status bar,
 * and what a platform rotation does to the engine view. The rotation answers come from the screen
 * manager's requested orientation, or from its allowed bits when auto-rotation is requested. The
 * status bar answers come from the bundle. The last test joins window, controller and view and
 * lets the platform code drive the rotation.
 */
#include "Classes/App/NexilAppController.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/Window.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/NexilViewController.h"
#include "tests/Classes/support/ShellTestFixture.h"

namespace
{
// Each mask is 1 shifted left by the orientation number: portrait 1 gives 2, upside down 2 gives
// 4, landscape right 3 gives 8 and landscape left 4 gives 16.
constexpr unsigned kPortraitMask = 2;
constexpr unsigned kUpsideDownMask = 4;
constexpr unsigned kLandscapeRightMask = 8;
constexpr unsigned kLandscapeLeftMask = 16;
} // namespace

using NexilViewControllerTest = ShellTest;

TEST_F(NexilViewControllerTest, RotationAnswers_FollowTheRequestedOrientation)
{
    NexilDefaultViewController root;
    struct Case
    {
        int requested;
        unsigned supported;
        bool autorotates;
    };
    // The requests 0 and 7 fall back to the portrait mask. The older per-orientation question has
    // no such fallback: no value from 1 to 4 equals 0 or 7, so it is answered with false each
    // time.
    const Case cases[] = {
        {1, kPortraitMask, false},      {2, kUpsideDownMask, false}, {3, kLandscapeRightMask, false},
        {4, kLandscapeLeftMask, false}, {0, kPortraitMask, false},   {7, kPortraitMask, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        screenManager.requested = c.requested;
        EXPECT_EQ(root.supportedInterfaceOrientations(), c.supported);
        EXPECT_EQ(root.shouldAutorotate(), c.autorotates);
        for (int o = 1; o <= 4; ++o)
            EXPECT_EQ(root.shouldAutorotateToInterfaceOrientation(o), o == c.requested) << o;
    }
}

TEST_F(NexilViewControllerTest, RotationAnswers_UnderAutoRotation_FollowTheAllowedOrientations)
{
    NexilDefaultViewController root;
    // 5 requests auto-rotation, which makes the allowed bits decide instead of a fixed
    // orientation.
    screenManager.requested = 5;
    // Portrait (bit 1) and landscape right (bit 4).
    screenManager.allowedOrientationBits = 1 | 4;
    EXPECT_TRUE(root.shouldAutorotate());
    EXPECT_EQ(root.supportedInterfaceOrientations(), kPortraitMask | kLandscapeRightMask);
    EXPECT_TRUE(root.shouldAutorotateToInterfaceOrientation(1));
    EXPECT_FALSE(root.shouldAutorotateToInterfaceOrientation(2));
    EXPECT_TRUE(root.shouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(root.shouldAutorotateToInterfaceOrientation(4));

    // An allowed bit sits one place lower than its mask, so 2 | 8 = 10 becomes 4 | 16 = 20.
    screenManager.allowedOrientationBits = 2 | 8;
    EXPECT_EQ(root.supportedInterfaceOrientations(), kUpsideDownMask | kLandscapeLeftMask);
}

TEST_F(NexilViewControllerTest, StatusBarHidden_ComesFromTheBundle_AndIsHiddenWithoutIt)
{
    NexilDefaultViewController root;
    // The bundle has no entry yet, and a missing entry counts as hidden.
    EXPECT_TRUE(root.prefersStatusBarHidden());
    bundle.bools["UIStatusBarHidden"] = false;
    EXPECT_FALSE(root.prefersStatusBarHidden());
    bundle.bools["UIStatusBarHidden"] = true;
    EXPECT_TRUE(root.prefersStatusBarHidden());
}

TEST_F(NexilViewControllerTest, StatusBarStyle_TurnsLightForTheDarkStylesAndStaysLight)
{
    NexilDefaultViewController root;
    EXPECT_EQ(root.preferredStatusBarStyle(), 0);
    bundle.strings["UIStatusBarStyle"] = "UIStatusBarStyleDefault";
    EXPECT_EQ(root.preferredStatusBarStyle(), 0);
    bundle.strings["UIStatusBarStyle"] = "UIStatusBarStyleBlackTranslucent";
    EXPECT_EQ(root.preferredStatusBarStyle(), 1);
    // The order matters from here on: after a dark style has been read, neither the default style
    // nor an empty bundle brings the answer back to 0.
    bundle.strings["UIStatusBarStyle"] = "UIStatusBarStyleDefault";
    EXPECT_EQ(root.preferredStatusBarStyle(), 1);
    bundle.strings.clear();
    EXPECT_EQ(root.preferredStatusBarStyle(), 1);
}

TEST_F(NexilViewControllerTest, PlatformRotation_TurnsTheEngineViewWithTheInterface)
{
    controller = std::make_unique<NexilAppController>();
    SetAppController(controller.get());
    auto view = std::make_shared<NexilView>(MakeViewRect(0, 0, 64, 48));
    auto root = std::make_shared<NexilDefaultViewController>();
    root->setView(view);
    root->assignNexilView(view);
    auto window = std::make_shared<Window>(MakeViewRect(0, 0, 64, 48));
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // A fixed request would make shouldAutorotate answer false, so the turn to landscape left
    // needs auto-rotation with that orientation allowed.
    screenManager.requested = 5;
    screenManager.allowedOrientationBits = 15;
    observe(kNexilViewDidRotate);

    // The window system turned the window: the view already has its new size.
    settings.osAutorotation = false;
    std::vector<bool> animationsDuringFrames;
    // Each frame records whether animations were on while it ran. The single false expected below
    // means that one frame ran, with animations off, and they must be on again afterwards.
    loop.onRunFrame = [&] { animationsDuringFrames.push_back(View::areAnimationsEnabled()); };
    // Swapping the sides makes the bounds differ from the stored 64 by 48 surface, which is what
    // calls for a frame during the rotation.
    view->setBounds(MakeViewRect(0, 0, 48, 64));
    SharedApplication().deviceOrientation = kInterfaceOrientationLandscapeLeft;
    AttemptRotationToDeviceOrientation();

    EXPECT_EQ(root->interfaceOrientation(), 4);
    EXPECT_EQ(view->curOrientation, 4);
    EXPECT_EQ(view->surfaceSize, (ViewSize{48, 64}));
    EXPECT_EQ(screenManager.reportedOrientations.back(), 4);
    EXPECT_EQ(animationsDuringFrames, std::vector<bool>{false});
    EXPECT_EQ(notifications, std::vector<std::string>{kNexilViewDidRotate});
    EXPECT_TRUE(View::areAnimationsEnabled());
}
