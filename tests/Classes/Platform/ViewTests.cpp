/*
 * Checks the view tree without a display: how a size change reaches subviews and their layout, how
 * a view moves between parents, how a transform changes its frame, and how a window becomes key
 * and turns its root controller. The trees are built by hand from shared pointers, and results are
 * read back from the views themselves or from small subclasses that record calls. Device
 * orientation lives in the process-wide SharedApplication, which the fixture resets after each
 * test.
 */
#include "Classes/Platform/Application.h"
#include "Classes/Platform/View.h"
#include "Classes/Platform/ViewController.h"
#include "Classes/Platform/Window.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
class CountingView : public View
{
public:
    using View::View;
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;
};

class ViewTest : public ::testing::Test
{
protected:
    // Assigning a fresh value drops the device orientation set by a rotation test, which would
    // otherwise carry over into the next one.
    void TearDown() override { SharedApplication() = PlatformApplication{}; }
};
} // namespace

TEST_F(ViewTest, SetBounds_WithNewSize_ResizesFlexibleSubviewsOnly)
{
    auto parent = std::make_shared<View>(MakeViewRect(0, 0, 100, 50));
    auto flexible = std::make_shared<View>(MakeViewRect(0, 0, 100, 50));
    flexible->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    auto widthOnly = std::make_shared<View>(MakeViewRect(10, 10, 20, 20));
    widthOnly->setAutoresizingMask(kAutoresizingFlexibleWidth);
    auto fixed = std::make_shared<View>(MakeViewRect(0, 0, 30, 30));
    parent->addSubview(flexible);
    parent->addSubview(widthOnly);
    parent->addSubview(fixed);

    // The width changes by -50 and the height by +50. A flexible side takes the whole change, so
    // 100 x 50 becomes 50 x 100.
    parent->setBounds(MakeViewRect(0, 0, 50, 100));

    EXPECT_EQ(flexible->bounds().size, (ViewSize{50, 100}));
    // 20 - 50 would give -30, so the width stops at 0. The height is not flexible and stays 20.
    EXPECT_EQ(widthOnly->bounds().size, (ViewSize{0, 20}));
    EXPECT_EQ(fixed->bounds().size, (ViewSize{30, 30}));
}

TEST_F(ViewTest, LayoutIfNeeded_LaysOutOnlyViewsWhoseSizeChanged)
{
    auto parent = std::make_shared<CountingView>(MakeViewRect(0, 0, 100, 50));
    auto child = std::make_shared<CountingView>(MakeViewRect(0, 0, 10, 10));
    parent->addSubview(child);
    parent->layoutIfNeeded();
    EXPECT_EQ(parent->layouts, 1);
    EXPECT_EQ(child->layouts, 1);

    parent->layoutIfNeeded();
    // Setting bounds of the same size must not mark the view for layout, so both counters stay at
    // 1.
    child->setBounds(MakeViewRect(0, 0, 10, 10));
    parent->layoutIfNeeded();
    EXPECT_EQ(parent->layouts, 1);
    EXPECT_EQ(child->layouts, 1);

    child->setBounds(MakeViewRect(0, 0, 20, 10));
    // The call starts at the parent, which needs no layout itself, yet it must still reach the
    // child whose width went from 10 to 20.
    parent->layoutIfNeeded();
    EXPECT_EQ(parent->layouts, 1);
    EXPECT_EQ(child->layouts, 2);
}

TEST_F(ViewTest, AddSubview_FromAnotherSuperview_MovesItToTheFront)
{
    auto first = std::make_shared<View>(MakeViewRect(0, 0, 10, 10));
    auto second = std::make_shared<View>(MakeViewRect(0, 0, 10, 10));
    auto child = std::make_shared<View>(MakeViewRect(0, 0, 1, 1));
    auto other = std::make_shared<View>(MakeViewRect(0, 0, 1, 1));
    first->addSubview(child);
    // Adding the child here also takes it out of first, since a view has one superview at a time.
    second->addSubview(child);
    second->addSubview(other);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(child->superview(), second.get());

    // The last subview is the front one, so the order goes from child, other to other, child.
    second->bringSubviewToFront(child.get());
    ASSERT_EQ(second->subviews().size(), 2u);
    EXPECT_EQ(second->subviews().back(), child);

    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(second->subviews().size(), 1u);
}

TEST_F(ViewTest, Frame_OfAQuarterTurnedView_IsTheTurnedBounds)
{
    View view(MakeViewRect(0, 0, 320, 480));
    view.setTransform(AffineTransform::Rotation(std::numbers::pi / 2.0));
    const ViewRect frame = view.frame();
    EXPECT_FLOAT_EQ(frame.size.width, 480.0f);
    EXPECT_FLOAT_EQ(frame.size.height, 320.0f);
    // The view turns about its centre (160, 240). The turned box is 480 wide, so its left edge
    // lies 240 to the left of the centre, at -80.
    EXPECT_FLOAT_EQ(frame.origin.x, 160.0f - 240.0f);
}

TEST_F(ViewTest, Window_MakeKeyAndVisible_BecomesTheKeyWindowAndFindsItsViews)
{
    auto window = std::make_shared<Window>(MakeViewRect(0, 0, 100, 100));
    EXPECT_TRUE(window->hidden);
    auto controller = std::make_shared<ViewController>();
    auto view = std::make_shared<View>(MakeViewRect(0, 0, 100, 100));
    controller->setView(view);
    window->setRootViewController(controller);
    window->makeKeyAndVisible();

    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->hidden);
    // The test never adds the view to the window itself; it gets there through the root
    // controller.
    EXPECT_EQ(view->window(), window.get());
    // Headless: no native window behind it.
    EXPECT_EQ(window->nativeWindow(), nullptr);
}

TEST_F(ViewTest, AttemptRotation_TurnsTheRootControllerOnlyToASupportedOrientation)
{
    class LandscapeController : public ViewController
    {
    public:
        unsigned supportedInterfaceOrientations() override
        {
            return InterfaceOrientationMaskBit(kInterfaceOrientationLandscapeRight);
        }
        // A turn is logged as the target orientation, then the negated previous one, so a single
        // vector shows both the order and the values.
        void willRotateToInterfaceOrientation(int o, double) override { steps.push_back(o); }
        void didRotateFromInterfaceOrientation(int from) override { steps.push_back(-from); }
        std::vector<int> steps;
    };
    auto window = std::make_shared<Window>(MakeViewRect(0, 0, 100, 100));
    auto controller = std::make_shared<LandscapeController>();
    window->setRootViewController(controller);
    window->makeKeyAndVisible();

    // This orientation is not in the controller's mask, so the attempt must leave it in portrait.
    SharedApplication().deviceOrientation = kInterfaceOrientationPortraitUpsideDown;
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(controller->interfaceOrientation(), kInterfaceOrientationPortrait);

    SharedApplication().deviceOrientation = kInterfaceOrientationLandscapeRight;
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(controller->interfaceOrientation(), kInterfaceOrientationLandscapeRight);
    // The accepted turn logs 3 for the new orientation and -1 for having left orientation 1.
    // Nothing comes before them, so the refused attempt called neither method.
    EXPECT_EQ(controller->steps, (std::vector<int>{3, -1}));
}
