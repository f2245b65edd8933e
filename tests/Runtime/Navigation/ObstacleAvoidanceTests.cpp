/*
 * Checks how a velocity is chosen among circles and wall segments. Obstacles are added to a query,
 * which then tries a pattern of velocities around a part of the desired one, scores them and
 * narrows the pattern pass by pass. The tests use the returned sample count to tell a real search
 * from a shortcut. scoreSample relies on state that prepare or sampleVelocity sets up for the
 * current obstacles, so one of them has to run first.
 */
#include "Runtime/Navigation/PathFinding/ObstacleAvoidance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const float kOrigin[3] = {0, 0, 0};

TEST(ObstacleAvoidance, NothingAround_KeepsTheDesiredVelocity_NoSpeedGivesZero)
{
    dtAvoidanceQuery query;
    const dtAvoidanceParams params;
    const float velocity[] = {0.3f, 0, 0}, desired[] = {1.2f, 0.5f, -0.7f};
    // Filled with 9 so that a result left unwritten would show.
    float planned[3] = {9, 9, 9};
    EXPECT_EQ(query.sampleVelocity(kOrigin, 0.5f, 2.0f, velocity, desired, nullptr, planned, params), 0);
    EXPECT_EQ(planned[0], 1.2f);
    EXPECT_EQ(planned[1], 0.5f);
    EXPECT_EQ(planned[2], -0.7f);

    // With an obstacle present the shortcut for empty surroundings no longer applies, so the zero
    // result comes from the maximum speed of 0.
    const float far[] = {50, 0, 50};
    query.addCircle(far, 0.5f, 0.5f, kOrigin, kOrigin);
    EXPECT_EQ(query.sampleVelocity(kOrigin, 0.5f, 0.0f, velocity, desired, nullptr, planned, params), 0);
    EXPECT_EQ(planned[0], 0.0f);
    EXPECT_EQ(planned[2], 0.0f);
}

TEST(ObstacleAvoidance, PatternCountsAreClamped)
{
    // The count is the centre plus divisions × rings: 7 × 3 + 1 = 22. Divisions are held to 1..32
    // and rings to 1..4, so 40 × 9 becomes 32 × 4 + 1 = 129.
    const struct
    {
        int divisions, rings, points;
    } cases[] = {{0, 0, 2}, {7, 3, 22}, {5, 2, 11}, {40, 9, 129}, {32, 4, 129}};
    float points[kMaxAvoidancePattern * 2];
    for (const auto& c : cases)
        EXPECT_EQ(BuildAvoidancePattern(0.0f, c.divisions, c.rings, points), c.points)
            << c.divisions << " × " << c.rings;
    // Odd rings are turned by half a division; the outer ring has radius 1.
    ASSERT_EQ(BuildAvoidancePattern(0.0f, 4, 2, points), 9);
    EXPECT_FLOAT_EQ(points[2], 1.0f);
    EXPECT_NEAR(points[3], 0.0f, 1e-6f);
    // A point is two floats, with the centre first and then the outer ring. After 1 + 4 points,
    // index 10 is the x of the first inner point: radius 0.5, turned by half of 90 degrees.
    EXPECT_NEAR(points[10], 0.5f * std::cos(0.25f * 3.14159265f), 1e-6f);
}

TEST(ObstacleAvoidance, SamplesBeyondTheMaximumSpeedAreNeverChosen)
{
    dtAvoidanceParams params;
    params.refineDepth = 1;
    dtAvoidanceQuery query;
    const float far[] = {50, 0, 50}, desired[] = {10, 0, 0};
    query.addCircle(far, 0.5f, 0.5f, kOrigin, kOrigin);
    float planned[3];
    // Centre 7, spread 0.3 around it: every sample is too fast, so the pass recentres on zero.
    EXPECT_EQ(query.sampleVelocity(kOrigin, 0.5f, 1.0f, kOrigin, desired, nullptr, planned, params), 0);
    EXPECT_EQ(planned[0], 0.0f);
    EXPECT_EQ(planned[2], 0.0f);
    // The first pass again finds nothing and moves the centre to zero; the later ones then have
    // samples within the limit to score.
    params.refineDepth = 3;
    EXPECT_GT(query.sampleVelocity(kOrigin, 0.5f, 1.0f, kOrigin, desired, nullptr, planned, params), 0);
    EXPECT_LE(std::hypot(planned[0], planned[2]), 1.001f);
    EXPECT_GT(planned[0], 0.0f);

    // Without passes the starting centre is the answer: 0.7 of the desired velocity, so 0.5
    // becomes 0.35 and 0.25 becomes 0.175.
    params.refineDepth = 0;
    const float slow[] = {0.5f, 0, 0.25f};
    EXPECT_EQ(query.sampleVelocity(kOrigin, 0.5f, 1.0f, kOrigin, slow, nullptr, planned, params), 0);
    EXPECT_FLOAT_EQ(planned[0], 0.35f);
    EXPECT_FLOAT_EQ(planned[2], 0.175f);
}

TEST(ObstacleAvoidance, ATouchingWallBlocksMovesIntoIt_EqualPenaltiesKeepTheFirst)
{
    // Only the impact term counts; the member stands on a wall along z.
    dtAvoidanceParams params;
    // A bias of 0 puts the pattern's centre at zero and its outer ring at the full maximum speed,
    // so all 22 samples are within the limit and get scored.
    params.sampleBias = 0.0f;
    params.desiredVelocityWeight = params.currentVelocityWeight = params.sideWeight = 0.0f;
    params.refineDepth = 1;
    dtAvoidanceQuery query;
    const float start[] = {0, 0, -1}, end[] = {0, 0, 1};
    query.addSegment(start, end);
    const float desired[] = {1, 0, 0};
    query.prepare(kOrigin, desired, 1.0f, params);
    ASSERT_EQ(query.segment(0).touching, 1);
    const float into[] = {-1, 0, 0}, away[] = {1, 0, 0};
    // Both scores fit 1 / (0.1 + t), where t is 0 for a hit at once and 1 for none: 1 / 0.1 = 10
    // against 1 / 1.1. The 0.1 keeps an immediate hit finite.
    EXPECT_FLOAT_EQ(query.scoreSample(into, kOrigin, 0.5f, kOrigin, desired), 10.0f);
    EXPECT_FLOAT_EQ(query.scoreSample(away, kOrigin, 0.5f, kOrigin, desired), 1.0f / 1.1f);

    // Every sample with x > 0 ties: the first of them in pattern order wins.
    float planned[3];
    EXPECT_EQ(query.sampleVelocity(kOrigin, 0.5f, 1.0f, kOrigin, desired, nullptr, planned, params), 22);
    // The outer ring comes before the inner ones and starts in the desired direction, so the first
    // of the tied samples is (1, 0).
    EXPECT_FLOAT_EQ(planned[0], 1.0f);
    EXPECT_NEAR(planned[2], 0.0f, 1e-6f);
}

TEST(ObstacleAvoidance, OverlappingCirclesScoreFinitely_HeadOnNeighboursAreSteppedAround)
{
    dtAvoidanceParams params;
    dtAvoidanceQuery query;
    const float desired[] = {1, 0, 0};
    // The centres are 0.2 apart while the radii add up to 1, so the circles already overlap and no
    // future moment of contact exists.
    const float onTop[] = {0.2f, 0, 0};
    query.addCircle(onTop, 0.5f, 0.5f, kOrigin, kOrigin);
    query.prepare(kOrigin, desired, 1.0f, params);
    const float penalty = query.scoreSample(desired, kOrigin, 0.5f, kOrigin, desired);
    EXPECT_TRUE(std::isfinite(penalty));
    query.clear();
    // A distant circle gives the score to compare with, so both numbers come from the same kind of
    // scoring with one circle present.
    const float far[] = {20, 0, 20};
    query.addCircle(far, 0.5f, 0.5f, kOrigin, kOrigin);
    query.prepare(kOrigin, desired, 1.0f, params);
    EXPECT_GT(penalty, query.scoreSample(desired, kOrigin, 0.5f, kOrigin, desired));

    // A neighbour coming straight at the member: the plan scores better than
    // walking on (it slows down or turns aside), within the maximum speed.
    query.clear();
    // The gap is 2 - 0.5 - 0.5 = 1 and closes at 1 + 1 = 2, so walking on means contact after 0.5.
    const float ahead[] = {2, 0, 0}, towards[] = {-1, 0, 0};
    query.addCircle(ahead, 0.5f, 0.5f, towards, towards);
    float planned[3];
    EXPECT_GT(query.sampleVelocity(kOrigin, 0.5f, 1.0f, desired, desired, nullptr, planned, params), 0);
    // Needs no prepare of its own: sampleVelocity has just set the query up for this circle.
    EXPECT_LT(query.scoreSample(planned, kOrigin, 0.5f, desired, desired),
              query.scoreSample(desired, kOrigin, 0.5f, desired, desired));
    EXPECT_LT(planned[0], 0.9f);
    EXPECT_LE(std::hypot(planned[0], planned[2]), 1.001f);
}

TEST(ObstacleAvoidance, AtMostEightCirclesAndSegmentsAreHeld)
{
    dtAvoidanceQuery query;
    for (int i = 0; i < 10; ++i)
    {
        const float p[] = {float(i), 0, 0};
        query.addCircle(p, 0.5f, 0.5f, kOrigin, kOrigin);
        query.addSegment(p, kOrigin);
    }
    EXPECT_EQ(query.circleCount(), 8);
    EXPECT_EQ(query.segmentCount(), 8);
    // The eighth circle is still the one added at x = 7, so when the query is full it drops new
    // obstacles and replaces none.
    EXPECT_EQ(query.circle(7).position[0], 7.0f);
    query.clear();
    EXPECT_EQ(query.circleCount() + query.segmentCount(), 0);
}
} // namespace
