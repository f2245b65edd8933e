/*
 * These tests cover how the engine view keeps the engine's surface size and orientation in step
 * with its own. Construction and layout report pixel sizes to the screen manager, and a layout
 * with changed bounds sets recreateView. A rotation then runs in two steps: willRotateTo stores
 * and announces the orientation, and didRotate runs a frame if the flag is set.
 */
#include "Classes/App/NexilAppController.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/UI/NexilView.h"
#include "tests/Classes/support/RecordingRenderDelegate.h"
#include "tests/Classes/support/ShellTestFixture.h"

namespace
{
class NexilViewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        controller = std::make_unique<NexilAppController>();
        SetAppController(controller.get());
        delegate = std::make_shared<RecordingRenderDelegate>();
        controller->renderDelegate = delegate;
    }

    // Held by the fixture as well, so that tests can read the recorded calls.
    std::shared_ptr<RecordingRenderDelegate> delegate;
};
} // namespace

TEST_F(NexilViewTest, Construction_ReportsThePixelSizeAndPortrait)
{
    NexilView view(MakeViewRect(0, 0, 100, 50), 2.0f);
    EXPECT_EQ(view.surfaceSize, (ViewSize{100, 50}));
    // The engine gets pixels, not points: 100 x 2 = 200 wide and 50 x 2 = 100 high.
    EXPECT_EQ(screenManager.surfaceWidth, 200);
    EXPECT_EQ(screenManager.surfaceHeight, 100);
    EXPECT_EQ(screenManager.reportedOrientations, std::vector<int>{1});
    EXPECT_EQ(view.contentScaleFactor(), 2.0f);
    // Still 0 after construction, although portrait (1) was reported: 0 is not a valid orientation
    // and is sent as portrait.
    EXPECT_EQ(view.curOrientation, 0);

    NexilView plain(MakeViewRect(0, 0, 10, 20));
    EXPECT_EQ(plain.contentScaleFactor(), 1.0f);
    EXPECT_EQ(screenManager.surfaceWidth, 10);
}

TEST_F(NexilViewTest, OnUpdateSurfaceSize_TruncatesThePixelsAndSendsTheEngineOrientation)
{
    NexilView view(MakeViewRect(0, 0, 10, 10), 1.5f);
    view.curOrientation = 4;
    view.onUpdateSurfaceSize(ViewSize{33.0f, 21.0f});
    // 33 x 1.5 = 49.5 and 21 x 1.5 = 31.5; the fraction is dropped, not rounded up.
    EXPECT_EQ(screenManager.surfaceWidth, 49);
    EXPECT_EQ(screenManager.surfaceHeight, 31);
    EXPECT_EQ(screenManager.reportedOrientations.back(), 4);
    // 9 is outside 1 to 4 and goes out as portrait.
    view.curOrientation = 9;
    view.onUpdateSurfaceSize(ViewSize{33.0f, 21.0f});
    EXPECT_EQ(screenManager.reportedOrientations.back(), 1);
}

TEST_F(NexilViewTest, LayoutSubviews_MarksTheSurfaceForRebuildOnlyWhenTheBoundsChanged)
{
    NexilView view(MakeViewRect(0, 0, 64, 48));
    // Construction already stored 64 by 48, so the first layout finds nothing changed.
    view.layoutSubviews();
    EXPECT_FALSE(view.recreateView);
    view.setBounds(MakeViewRect(0, 0, 64, 50));
    view.layoutSubviews();
    EXPECT_TRUE(view.recreateView);
    EXPECT_EQ(view.surfaceSize, (ViewSize{64, 50}));
    EXPECT_EQ(screenManager.surfaceHeight, 50);
}

TEST_F(NexilViewTest, WillRotateTo_StoresTheOrientationTellsTheDelegateAndPosts)
{
    NexilView view(MakeViewRect(0, 0, 64, 48));
    observe(kNexilViewWillRotate);
    view.willRotateTo(4);
    EXPECT_EQ(view.contentOrientation(), 4);
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"orientation 4"});
    EXPECT_EQ(notifications, std::vector<std::string>{kNexilViewWillRotate});
}

TEST_F(NexilViewTest, DidRotate_RunsAFrameOnlyWhenTheBoundsChanged)
{
    NexilView view(MakeViewRect(0, 0, 64, 48));
    observe(kNexilViewDidRotate);
    // Without a pending rebuild no frame runs, yet the notification is still posted, hence two of
    // them at the end.
    view.didRotate();
    EXPECT_TRUE(loop.calls.empty());
    // Stands in for a layout that found new bounds. didRotate clears the flag, so one change does
    // not cause a second frame.
    view.recreateView = true;
    view.didRotate();
    EXPECT_EQ(loop.calls, std::vector<std::string>{"runFrame"});
    EXPECT_FALSE(view.recreateView);
    EXPECT_EQ(notifications, (std::vector<std::string>{kNexilViewDidRotate, kNexilViewDidRotate}));
}
