/*
 * Checks the managed transform methods by calling scenarios that build their own objects and
 * return results as text. Translate and Rotate run one call per overload from a table; the other
 * tests compare a single line whose parts, split by " | ", are separate results in a fixed order.
 */
#include "tests/api/Engine/ApiEngineFixture.h"

namespace
{
using TransformApi = ApiEngineFixture;

// Each row expects the same starting point, so the scenario has to place its mover anew on every
// call.
struct TranslateCase
{
    const char* overload;
    const char* position;
};

// The mover stands at (1, 2, 3) turned 90 degrees about y: one step along
// its own x axis goes to world -z; the relative transform's x axis is world -x.
const TranslateCase kTranslateCases[] = {
    {"v", "(1, 2, 2)"},       {"v,Self", "(1, 2, 2)"},      {"v,(Space)2", "(1, 2, 2)"}, {"xyz", "(1, 2, 2)"},
    {"v,World", "(2, 2, 3)"}, {"xyz,World", "(2, 2, 3)"},   {"v,relative", "(0, 2, 3)"}, {"xyz,relative", "(0, 2, 3)"},
    {"v,null", "(2, 2, 3)"},  {"v,destroyed", "(2, 2, 3)"},
};

// The undefined value (Space)2 moves in self space here, though Rotate takes it as world. A null
// or destroyed relative transform falls back to world space: x goes from 1 to 2, giving (2, 2, 3).
TEST_F(TransformApi, Translate_MovesInSelfSpaceUnlessWorldOrALiveRelativeTransform)
{
    for (const TranslateCase& c : kTranslateCases)
    {
        SCOPED_TRACE(c.overload);
        EXPECT_EQ(Call("TransformScenarios", "Translate", {ManagedString(c.overload)}), c.position);
    }
}

// The expected text names the side on which the turn was composed, not an angle or a rotation.
struct RotateCase
{
    const char* overload;
    const char* composedOn;
};

// On a tilted transform a turn about y differs on the local and the world side.
const RotateCase kRotateCases[] = {
    {"e", "self"},
    {"e,Self", "self"},
    {"xyz", "self"},
    {"axis,degrees", "self"},
    {"e,World", "world"},
    {"xyz,World", "world"},
    {"e,(Space)2", "world"},
    {"axis,degrees,World", "world"},
    {"axis,degrees,(Space)2", "world"},
    {"axis,radians", "world"},
};

// Only Self selects the local side, so (Space)2 ends up with World, the reverse of Translate.
TEST_F(TransformApi, Rotate_TurnsInSelfSpaceOnlyForSelf_AndTheTwoArgumentRotateAroundTakesRadians)
{
    for (const RotateCase& c : kRotateCases)
    {
        SCOPED_TRACE(c.overload);
        EXPECT_EQ(Call("TransformScenarios", "Rotate", {ManagedString(c.overload)}), c.composedOn);
    }
}

TEST_F(TransformApi, Rotate_SelfComposesWithTheLocalRotationBelowATurnedParent)
{
    EXPECT_EQ(Call("TransformScenarios", "RotateSelfBelowAParent"), "True | True");
}

TEST_F(TransformApi, RectCornersGrownInOneCall_AreTheFourTransformPointResultsBitForBit)
{
    EXPECT_EQ(Call("TransformScenarios", "RectCornersGrownInOneCall"), "True | True | True | True | True | True");
}

TEST_F(TransformApi, PlaneBoxScaledAndGrownInOneCall_IsTheManagedBoundsArithmeticBitForBit)
{
    EXPECT_EQ(Call("TransformScenarios", "PlaneBoxScaledAndGrownInOneCall"), "True");
}

TEST_F(TransformApi, CellsMeasuredInOneCall_AreTheSingleCallsResultsBitForBit_AndBadRunsRaise)
{
    // The second and fourth parts are exceptions that the scenario caught and returned as text;
    // one that escaped would begin with "threw".
    EXPECT_EQ(Call("TransformScenarios", "CellsMeasuredInOneCall"),
              "True | System.IndexOutOfRangeException: a cell run reaches past its arrays | True | "
              "System.NullReferenceException: ");
}

TEST_F(TransformApi, RotateAround_AFullTurnReturnsToTheStartAndAQuarterTurnMovesAndTurns)
{
    EXPECT_EQ(Call("TransformScenarios", "RotateAroundAPoint"), "True | (1, 0, -1) | True");
}

TEST_F(TransformApi, LookAt_MissingOrDestroyedTargetChangesNothing_OtherwiseFacesIt)
{
    EXPECT_EQ(Call("TransformScenarios", "LookAt"), "True | True | (0, 0, 1) | (-1, 0, 0) | (1, 0, 0)");
}

TEST_F(TransformApi, Axes_AreTheRotatedUnitVectorsAndTheirSettersTurnTheTransform)
{
    // The first four parts fit a turn of 90 degrees about y: right points to -z, up stays, forward
    // points to x, and the Euler angles read (0, 90, 0).
    EXPECT_EQ(Call("TransformScenarios", "AxesAndEulerAngles"),
              "(0, 0, -1) | (0, 1, 0) | (1, 0, 0) | (0, 90, 0) | (0, 1, 0) | (0, 0, 1) | (1, 0, 0) | (-1, 0, 0)");
}

TEST_F(TransformApi, FloatOverloads_MatchTheVectorForms_AndFindChildFindsByName)
{
    EXPECT_EQ(Call("TransformScenarios", "FloatOverloadsAndFindChild"),
              "True | True | True | True | (1, 2, 1) | Kid | True");
}

TEST_F(TransformApi, Enumerator_WalksChildrenInOrderReadingTheCountAnewEachStep)
{
    // Because the count is read at each step, a child added during a walk is still reached; a
    // count taken once at the start would miss it.
    EXPECT_EQ(Call("TransformScenarios", "EnumerateChildren"), "False | ABC | B | A | ABCD");
}
} // namespace
