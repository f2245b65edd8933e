/*
 * These tests check the conversions between orientation numbers and masks, the transforms that
 * belong to the orientations, and OrientView, which applies them to a view. A transform between
 * two orientations is the difference of their angles. OrientView measures from the controller's
 * own orientation, so the same target can mean a quarter turn for one controller and none for
 * another.
 */
#include "Classes/Platform/View.h"
#include "Classes/Platform/ViewController.h"
#include "Classes/UI/OrientationHelpers.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// Compares with a tolerance because sines and cosines of multiples of pi are not exact in floating
// point; the cosine of pi / 2, for one, comes out as a tiny number instead of 0.
void ExpectTransform(const AffineTransform& actual, const AffineTransform& expected)
{
    EXPECT_NEAR(actual.a, expected.a, 1e-12);
    EXPECT_NEAR(actual.b, expected.b, 1e-12);
    EXPECT_NEAR(actual.c, expected.c, 1e-12);
    EXPECT_NEAR(actual.d, expected.d, 1e-12);
    EXPECT_NEAR(actual.tx, expected.tx, 1e-12);
    EXPECT_NEAR(actual.ty, expected.ty, 1e-12);
}
} // namespace

TEST(OrientationHelpersTests, Conversions_KeepTheNumberAndMapAnythingElseToPortrait)
{
    struct Case
    {
        int input;
        int orientation;
        int mask;
    };
    // The mask is 1 shifted left by the orientation less one, so 3 gives 4 and 4 gives 8. 0, 5 and
    // -1 lie outside the range and give portrait with mask 1.
    for (const Case& c :
         {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 3, 4}, Case{4, 4, 8}, Case{5, 1, 1}, Case{-1, 1, 1}})
    {
        SCOPED_TRACE(c.input);
        int mask = 0;
        EXPECT_EQ(ConvertToEngineOrientation(c.input, &mask), c.orientation);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(ConvertToIosOrientation(c.input), c.orientation);
    }
    // The mask pointer may be left out when just the orientation is wanted.
    EXPECT_EQ(ConvertToEngineOrientation(3), 3);
}

TEST(OrientationHelpersTests, TransformForOrientation_TurnsByTheOrientationsAngle)
{
    ExpectTransform(TransformForOrientation(1), AffineTransform::Identity());
    ExpectTransform(TransformForOrientation(2), AffineTransform::Rotation(std::numbers::pi));
    ExpectTransform(TransformForOrientation(3), AffineTransform::Rotation(std::numbers::pi / 2.0));
    ExpectTransform(TransformForOrientation(4), AffineTransform::Rotation(-std::numbers::pi / 2.0));
    // Numbers outside 1 to 4 leave the view unturned.
    ExpectTransform(TransformForOrientation(0), AffineTransform::Identity());
    ExpectTransform(TransformForOrientation(5), AffineTransform::Identity());
}

TEST(OrientationHelpersTests, TransformBetweenOrientations_UndoesTheFirstAndAppliesTheSecond)
{
    ExpectTransform(TransformBetweenOrientations(3, 3), AffineTransform::Identity());
    ExpectTransform(TransformBetweenOrientations(1, 3), AffineTransform::Rotation(std::numbers::pi / 2.0));
    ExpectTransform(TransformBetweenOrientations(3, 1), AffineTransform::Rotation(-std::numbers::pi / 2.0));
    // Undoing the -90 degrees of 4 adds 90, and applying 3 adds another 90, which makes a half
    // turn.
    ExpectTransform(TransformBetweenOrientations(4, 3), AffineTransform::Rotation(std::numbers::pi));
}

TEST(OrientationHelpersTests, OrientView_ToLandscapeFromAPortraitController_SwapsTheSides)
{
    ViewController controller;
    View view(MakeViewRect(0, 0, 320, 480));
    // The controller is in portrait, so 3 is a quarter turn and the 320 by 480 sides change
    // places.
    OrientView(controller, view, 3);
    EXPECT_EQ(view.bounds().size, (ViewSize{480, 320}));
    ExpectTransform(view.transform(), AffineTransform::Rotation(std::numbers::pi / 2.0));

    // Turning on to the other landscape is a half turn of an already turned view: the sides stay.
    OrientView(controller, view, 4);
    EXPECT_EQ(view.bounds().size, (ViewSize{480, 320}));

    // Going back to portrait is a quarter turn again, so the sides swap back and no rotation is
    // left over.
    OrientView(controller, view, 1);
    EXPECT_EQ(view.bounds().size, (ViewSize{320, 480}));
    ExpectTransform(view.transform(), AffineTransform::Identity());
}

TEST(OrientationHelpersTests, OrientView_ToTheControllersOwnOrientation_LeavesTheViewUpright)
{
    ViewController controller;
    controller.setInterfaceOrientation(3);
    View view(MakeViewRect(0, 0, 480, 320));
    // The controller already stands at 3, so the angle between the two is zero and the sides must
    // not swap.
    OrientView(controller, view, 3);
    EXPECT_EQ(view.bounds().size, (ViewSize{480, 320}));
    ExpectTransform(view.transform(), AffineTransform::Identity());
}

TEST(OrientationHelpersTests, OrientView_OfLargeSizes_GivesWholeNumbers)
{
    ViewController controller;
    View view(MakeViewRect(0, 0, 1536, 2048));
    // The rounding error of a turn grows with the size of the view, so large sides are the ones
    // likely to end up with fractions.
    OrientView(controller, view, 4);
    EXPECT_EQ(view.bounds().size, (ViewSize{2048, 1536}));
}
