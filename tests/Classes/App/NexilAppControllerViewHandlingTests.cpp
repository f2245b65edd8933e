#include "Classes/App/NexilAppController.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/Window.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/NexilViewController.h"
#include "Classes/UI/OrientationHelpers.h"
#include "tests/Classes/Nexil/SurfaceTestFixture.h"

namespace
{
// Overrides the step that assigns the roots so that it leaves out the controller, and on request
// the view as well. This lets a test reach each of the two checks that follow the step.
class ImplWithoutRoots : public NexilAppController
{
public:
    explicit ImplWithoutRoots(bool assignView) : m_AssignView(assignView) {}
    void createViewHierarchyImpl() override
    {
        if (m_AssignView)
            rootView = nexilView;
    }

private:
    bool m_AssignView;
};
} // namespace

using ViewHierarchyTest = SurfaceTest;

TEST_F(ViewHierarchyTest, CreateViewHierarchy_WithoutItsPieces_IsReportedAndStops)
{
    struct Case
    {
        const char* message;
        std::function<std::unique_ptr<NexilAppController>()> make;
    };
    // The cases follow the order of the checks: each supplies what the earlier ones miss, so its
    // own message is the one reached. The view and window are borrowed from the fixture's
    // controller.
    const Case cases[] = {
        {"_nexilView should be inited at this point", [] { return std::make_unique<NexilAppController>(); }},
        {"_window should be inited at this point",
         [this]
         {
             auto c = std::make_unique<NexilAppController>();
             c->nexilView = controller->nexilView;
             return c;
         }},
        {"createViewHierarchyImpl must assign _rootView",
         [this]
         {
             std::unique_ptr<NexilAppController> c = std::make_unique<ImplWithoutRoots>(false);
             c->nexilView = controller->nexilView;
             c->window = controller->window;
             return c;
         }},
        {"createViewHierarchyImpl must assign _rootController",
         [this]
         {
             std::unique_ptr<NexilAppController> c = std::make_unique<ImplWithoutRoots>(true);
             c->nexilView = controller->nexilView;
             c->window = controller->window;
             return c;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Made before the recorder, so console output from constructing the controller is not
        // searched for the message.
        std::unique_ptr<NexilAppController> incomplete = c.make();
        ConsoleRecorder console;
        incomplete->createViewHierarchy();
        EXPECT_TRUE(console.contains(c.message)) << console.text();
        // Creation has to stop before the splash is shown, not merely report the missing piece.
        EXPECT_TRUE(splash.calls.empty());
    }
}

TEST_F(ViewHierarchyTest, CreateViewHierarchy_ByDefault_RootsTheEngineViewInTheDefaultController)
{
    bundle.ints["Nexil_LoadingActivityIndicatorStyle"] = 2;
    View splashView(MakeViewRect(0, 0, 64, 48));
    // The splash view lives on the test's stack and must be in place before creation, which puts
    // the activity indicator into it and not into the window.
    splash.view = &splashView;
    controller->createViewHierarchy();

    EXPECT_EQ(controller->rootView, controller->nexilView);
    auto* root = dynamic_cast<NexilDefaultViewController*>(controller->rootViewController().get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->view(), controller->rootView);
    EXPECT_EQ(root->nexilView(), controller->nexilView);
    EXPECT_TRUE(root->wantsFullScreenLayout);
    EXPECT_EQ(controller->rootView->autoresizingMask(), 18u);
    EXPECT_TRUE(controller->window->isKeyWindow());
    // Animations stay off after creation; they come back on when the game's view is shown.
    EXPECT_FALSE(View::areAnimationsEnabled());
    EXPECT_EQ(splash.calls, (std::vector<std::string>{"showSplashScreen", "showActivityIndicator 2"}));
    EXPECT_EQ(splash.shownIn, controller->window.get());
    EXPECT_EQ(splash.indicatorParent, &splashView);
}

// A bundle without the style key yields -1, which is still passed on: the indicator call is made
// and not skipped.
TEST_F(ViewHierarchyTest, CreateViewHierarchy_WithoutAnIndicatorStyle_AsksForNone)
{
    controller->createViewHierarchy();
    ASSERT_EQ(splash.calls.size(), 2u);
    EXPECT_EQ(splash.calls[1], "showActivityIndicator -1");
}

TEST_F(ViewHierarchyTest, ShowGameUI_ReplacesTheSplashAndRendersTheFirstFrames)
{
    screenManager.requested = kEngineOrientationPortrait;
    controller->createViewHierarchy();
    // Drops the calls recorded during creation, so that the later list holds just those of the
    // handover.
    splash.calls.clear();
    std::vector<bool> suppressedDuringFrames;
    // Every frame tries to present, so the presented count of 1 below depends on the suppression
    // flag and not on which frames ask.
    loop.onRunFrame = [&]
    {
        suppressedDuringFrames.push_back(GetShellState().suppressPresent);
        ShellPresentFrame();
    };
    controller->showGameUI();

    EXPECT_EQ(splash.calls, (std::vector<std::string>{"hideActivityIndicator", "hideSplashScreen"}));
    EXPECT_TRUE(GetShellState().engineStarted);
    EXPECT_EQ(controller->window->rootViewController(), controller->rootController);
    // The last subview is the frontmost one, so the game's view lies over whatever else the window
    // still holds.
    EXPECT_EQ(controller->window->subviews().back(), controller->rootView);
    EXPECT_EQ(controller->nexilView->curOrientation, 1);
    // The frame under suppression shows nothing; the repaint's frame is presented.
    ASSERT_GE(suppressedDuringFrames.size(), 2u);
    EXPECT_TRUE(suppressedDuringFrames.front());
    EXPECT_FALSE(suppressedDuringFrames.back());
    EXPECT_EQ(mainSurface().layer->presentedFrameCount(), 1u);
    EXPECT_FALSE(GetShellState().suppressPresent);
    EXPECT_TRUE(View::areAnimationsEnabled());
}

// The test creates no hierarchy beforehand, yet both hide calls are made, the indicator first.
TEST_F(ViewHierarchyTest, ReleaseViewHierarchy_HidesTheIndicatorAndTheSplash)
{
    controller->releaseViewHierarchy();
    EXPECT_EQ(splash.calls, (std::vector<std::string>{"hideActivityIndicator", "hideSplashScreen"}));
}

TEST_F(ViewHierarchyTest, InitNexilView_MakesTheEngineViewFromTheMainScreen)
{
    PlatformScreen* main = mainDisplay()->screen;
    // Has to be set before the view is made. The bounds stay at 64x48 points, while the reported
    // surface is 64 * 2 = 128 by 48 * 2 = 96 pixels.
    main->scale = 2.0f;
    std::shared_ptr<NexilView> view = controller->initNexilView();
    ASSERT_TRUE(view);
    EXPECT_EQ(controller->nexilView, view);
    EXPECT_EQ(view->bounds().size, (ViewSize{64, 48}));
    EXPECT_EQ(view->contentScaleFactor(), 2.0f);
    EXPECT_EQ(view->autoresizingMask(), 18u);
    EXPECT_TRUE(view->multipleTouchEnabled);
    EXPECT_TRUE(view->exclusiveTouch);
    EXPECT_TRUE(view->isAccessibilityElement);
    EXPECT_EQ(view->accessibilityTraits, kAccessibilityTraitAllowsDirectInteraction);
    // Built with the screen's scale, so the first report is in its pixels.
    EXPECT_EQ(screenManager.surfaceWidth, 128);
    EXPECT_EQ(screenManager.surfaceHeight, 96);
}
