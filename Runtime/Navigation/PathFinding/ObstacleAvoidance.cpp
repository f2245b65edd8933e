/*
 * Picks a velocity by scoring candidates against moving circles and static wall segments, working
 * in the xz plane. Obstacles are added first; sampleVelocity then calls prepare, which fills the
 * per-obstacle data and inverse limits that scoreSample reads. Candidates come from a ring pattern
 * turned towards the desired velocity, and each pass recentres on the cheapest one with half the
 * spread. The penalty weighs deviation from the desired and current velocities, the passing side
 * and the time to the first impact.
 */
#include "Runtime/Navigation/PathFinding/ObstacleAvoidance.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kPi = 3.14159265358979323846f;

float Dot2D(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}
} // namespace

void dtAvoidanceQuery::addCircle(const float* position, float radius, float weight, const float* velocity,
                                 const float* desiredVelocity)
{
    // Once the array is full further circles are dropped silently, so the order of adding decides
    // which ones count.
    if (m_CircleCount >= kMaxAvoidanceCircles)
        return;
    dtAvoidanceCircle& circle = m_Circles[m_CircleCount++];
    copyPoint(circle.position, position);
    copyPoint(circle.velocity, velocity);
    copyPoint(circle.desiredVelocity, desiredVelocity);
    circle.radius = radius;
    circle.weight = weight;
    circle.direction[0] = circle.direction[1] = circle.direction[2] = 0.0f;
    circle.sideNormal[0] = circle.sideNormal[1] = circle.sideNormal[2] = 0.0f;
}

void dtAvoidanceQuery::addSegment(const float* start, const float* end)
{
    if (m_SegmentCount >= kMaxAvoidanceSegments)
        return;
    dtAvoidanceSegment& segment = m_Segments[m_SegmentCount++];
    copyPoint(segment.start, start);
    copyPoint(segment.end, end);
    segment.touching = 0;
}

// Must run after the last obstacle is added and before scoreSample. maxSpeed and
// params.timeHorizon must not be zero, as both are divided by.
void dtAvoidanceQuery::prepare(const float* position, const float* desiredVelocity, float maxSpeed,
                               const dtAvoidanceParams& params)
{
    for (int i = 0; i < m_CircleCount; ++i)
    {
        dtAvoidanceCircle& circle = m_Circles[i];
        float* d = circle.direction;
        for (int k = 0; k < 3; ++k)
            d[k] = circle.position[k] - position[k];
        // For coinciding positions an arbitrary x direction avoids dividing by a zero length.
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] < 0.00001f)
            d[0] = 1.0f;
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; ++k)
            d[k] /= length;
        const float a = (circle.desiredVelocity[0] - desiredVelocity[0]) * d[2] -
                        (circle.desiredVelocity[2] - desiredVelocity[2]) * d[0];
        // scoreSample penalises moving along sideNormal, so the member is drawn to the opposite
        // side. With the circle towards +x and equal desired z velocities, a is 0 and the normal
        // is +z, which favours passing on -z. The circle's own member, looking back along -x, gets
        // -z and favours +z, so the two part instead of mirroring each other.
        if (a < 0.01f)
        {
            circle.sideNormal[0] = -d[2];
            circle.sideNormal[2] = d[0];
        }
        else
        {
            circle.sideNormal[0] = d[2];
            circle.sideNormal[2] = -d[0];
        }
        circle.sideNormal[1] = 0.0f;
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        dtAvoidanceSegment& segment = m_Segments[i];
        float t;
        // Touching means within 0.01 units, since the distance is squared.
        segment.touching = pointSegmentDistanceSq2D(position, segment.start, segment.end, t) < 0.0001f ? 1 : 0;
    }
    m_Params = params;
    m_InvHorizon = 1.0f / params.timeHorizon;
    m_InvMaxSpeed = 1.0f / maxSpeed;
}

float dtAvoidanceQuery::scoreSample(const float* candidate, const float* position, float radius, const float* velocity,
                                    const float* desiredVelocity) const
{
    float tmin = m_Params.timeHorizon;
    float sideSum = 0.0f;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const dtAvoidanceCircle& circle = m_Circles[i];
        const float w = circle.weight;
        float v[3];
        // The weight blends from the member's own velocity at 0 to the circle's at 1. Along one
        // axis, with own 2, circle -2 and weight 0.5, the reference is 0, so a candidate of 2
        // closes at 2.
        for (int k = 0; k < 3; k += 2)
            v[k] = candidate[k] - (velocity[k] + w * (circle.velocity[k] - velocity[k]));
        v[1] = 0.0f;
        // The smaller of heading towards the circle and drifting along its side normal counts, so
        // a candidate moving away from either costs little or nothing.
        sideSum += std::clamp(std::min(0.5f + 0.5f * Dot2D(v, circle.direction), 2.0f * Dot2D(v, circle.sideNormal)),
                              0.0f, 1.0f);
        const float vv = Dot2D(v, v);
        if (vv < 0.0001f)
            continue;
        float s[3];
        for (int k = 0; k < 3; ++k)
            s[k] = circle.position[k] - position[k];
        const float r = circle.radius + radius;
        const float b = Dot2D(v, s);
        const float c = Dot2D(s, s) - r * r;
        // Solves for when the centres are r apart. With s = (5, 0), v = (2, 0) and r = 1, b is 10,
        // vv 4, c 24 and d 4, giving entry at 2 and exit at 3. A negative d means the paths miss.
        const float d = b * b - vv * c;
        if (d < 0.0f)
            continue;
        const float root = std::sqrt(d);
        float t0 = (b - root) / vv;
        const float t1 = (b + root) / vv;
        // Already overlapping: a mirrored, halved time keeps the score finite.
        if (t0 < 0.0f && t1 > 0.0f)
            t0 = -0.5f * t0;
        // A t0 that is still negative belongs to a contact wholly in the past and is ignored.
        if (t0 >= 0.0f && t0 < tmin)
            tmin = t0;
    }
    // Averaging keeps the side term within 0 to 1 however many circles there are.
    const float side = m_CircleCount > 0 ? sideSum / float(m_CircleCount) : 0.0f;

    float segmentTime = m_Params.timeHorizon;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const dtAvoidanceSegment& segment = m_Segments[i];
        const float ex = segment.end[0] - segment.start[0], ez = segment.end[2] - segment.start[2];
        if (segment.touching != 0)
        {
            // Moving into a wall the member stands on is as bad as it gets.
            if (ez * candidate[0] - ex * candidate[2] <= 0.0f)
            {
                segmentTime = 0.0f;
                break;
            }
            continue;
        }
        const float d = ex * candidate[2] - ez * candidate[0];
        if (std::fabs(d) < 0.000001f)
            continue;
        const float wx = position[0] - segment.start[0], wz = position[2] - segment.start[2];
        // Here t is the time along the candidate and u the position along the segment. For a wall
        // from (0, 0) to (4, 0), position (1, -2) and candidate (0, 1), d is 4, t is 2 and u is
        // 0.25, a hit.
        const float t = (ez * wx - ex * wz) / d;
        const float u = (wx * candidate[2] - wz * candidate[0]) / d;
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f && t < segmentTime)
            segmentTime = t;
    }
    // Wall times count double, so a wall 0.5 seconds away weighs like a circle 1 second away. With
    // no wall hit the value is twice the horizon and cannot lower tmin.
    tmin = std::min(tmin, 2.0f * segmentTime);

    const float toDesired = length2D(desiredVelocity[0] - candidate[0], desiredVelocity[2] - candidate[2]);
    const float toCurrent = length2D(velocity[0] - candidate[0], velocity[2] - candidate[2]);
    // The 0.1 keeps the impact term finite: at weight 1 it runs from 10 for an immediate impact to
    // about 0.91 when nothing is hit within the horizon.
    return m_Params.desiredVelocityWeight * toDesired * m_InvMaxSpeed +
           m_Params.currentVelocityWeight * toCurrent * m_InvMaxSpeed + m_Params.sideWeight * side +
           m_Params.impactTimeWeight / (0.1f + tmin * m_InvHorizon);
}

// points needs room for two floats per point, up to 129 points at the clamped maximum.
int BuildAvoidancePattern(float heading, int ringDivisions, int ringCount, float* points)
{
    const int n = std::clamp(ringDivisions, 1, kMaxRingDivisions);
    const int rings = std::clamp(ringCount, 1, kMaxRings);
    int count = 0;
    points[count * 2] = 0.0f;
    points[count * 2 + 1] = 0.0f;
    ++count;
    const float step = 2.0f * kPi / float(n);
    for (int i = 0; i < rings; ++i)
    {
        // Rings run from the outside in; three rings have radii 1, 2/3 and 1/3. Every second ring
        // is turned by half a step so its points fall between those of its neighbours.
        const float radius = float(rings - i) / float(rings);
        float angle = heading + step * 0.5f * float(i & 1);
        for (int j = 0; j < n; ++j, angle += step)
        {
            points[count * 2] = radius * std::cos(angle);
            points[count * 2 + 1] = radius * std::sin(angle);
            ++count;
        }
    }
    return count;
}

int dtAvoidanceQuery::sampleVelocity(const float* position, float radius, float maxSpeed, const float* velocity,
                                     const float* desiredVelocity, const float* /*steeringTarget*/,
                                     float* plannedVelocity, const dtAvoidanceParams& params)
{
    // With nothing to avoid, the desired velocity passes through unscored and without a speed
    // limit.
    if (m_CircleCount == 0 && m_SegmentCount == 0)
    {
        copyPoint(plannedVelocity, desiredVelocity);
        return 0;
    }
    plannedVelocity[0] = plannedVelocity[1] = plannedVelocity[2] = 0.0f;
    if (maxSpeed < 0.00001f)
        return 0;
    prepare(position, desiredVelocity, maxSpeed, params);

    float pattern[kMaxAvoidancePattern * 2];
    const int points = BuildAvoidancePattern(std::atan2(desiredVelocity[2], desiredVelocity[0]), params.ringDivisions,
                                             params.ringCount, pattern);
    // With bias 0.7 and a desired and maximum speed of 4, the centre lies at 2.8 and the spread is
    // 1.2, so the first outer point reaches the desired velocity itself. The 0.001 in the limit
    // absorbs rounding there.
    float centreX = params.sampleBias * desiredVelocity[0];
    float centreZ = params.sampleBias * desiredVelocity[2];
    float spread = (1.0f - params.sampleBias) * maxSpeed;
    const float limit = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    int scored = 0;
    for (int depth = 0; depth < params.refineDepth; ++depth)
    {
        float bestX = 0.0f, bestZ = 0.0f, bestPenalty = FLT_MAX;
        for (int p = 0; p < points; ++p)
        {
            const float candidate[3] = {centreX + spread * pattern[p * 2], 0.0f, centreZ + spread * pattern[p * 2 + 1]};
            if (candidate[0] * candidate[0] + candidate[2] * candidate[2] > limit)
                continue;
            const float penalty = scoreSample(candidate, position, radius, velocity, desiredVelocity);
            ++scored;
            // Strictly less, so on a tie the earlier point wins, starting with the centre.
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                bestX = candidate[0];
                bestZ = candidate[2];
            }
        }
        // Point 0 of the next pass is this winner again, so refining never ends on a worse score.
        // If every candidate exceeded the limit, the next centre is zero.
        centreX = bestX;
        centreZ = bestZ;
        spread *= 0.5f;
    }
    plannedVelocity[0] = centreX;
    plannedVelocity[1] = 0.0f;
    plannedVelocity[2] = centreZ;
    return scored;
}
