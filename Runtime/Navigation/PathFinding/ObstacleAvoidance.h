#pragma once

#include <cstdint>

// One sampling quality; the crowd keeps five, selected by the member's avoidance type.
struct dtAvoidanceParams
{
    // The pattern is centred on sampleBias × desired velocity and spans
    // (1 − sampleBias) × maximum speed.
    float sampleBias = 0.7f;
    float desiredVelocityWeight = 0.2f;
    float currentVelocityWeight = 0.1f;
    float sideWeight = 0.8f;
    float impactTimeWeight = 1.0f;
    // Seconds ahead in which impacts count.
    float timeHorizon = 2.0f;
    // Samples per ring: 0 counts as 1, at most 32.
    uint8_t ringDivisions = 7;
    // 0 counts as 1, at most 4.
    uint8_t ringCount = 3;
    uint8_t refineDepth = 3;
};

struct dtAvoidanceCircle
{
    float position[3];
    float velocity[3];
    float radius;
    // The share of the avoidance this neighbour takes on, 0 to 1.
    float weight;
    float desiredVelocity[3];
    // Filled by prepare: the unit direction from the member, and the side
    // the member passes it on (x and z only).
    float direction[3];
    float sideNormal[3];
};

struct dtAvoidanceSegment
{
    float start[3];
    float end[3];
    // Filled by prepare: the member already stands on it.
    uint8_t touching;
};

constexpr int kMaxAvoidanceCircles = 8;
constexpr int kMaxAvoidanceSegments = 8;
constexpr int kMaxRingDivisions = 32;
constexpr int kMaxRings = 4;
constexpr int kMaxAvoidancePattern = 1 + kMaxRings * kMaxRingDivisions;

// Turns a desired velocity into one that avoids up to eight circles and
// eight wall segments, by scoring candidates on a refined ring pattern. A
// flat record: each planning job keeps its own on its stack.
class dtAvoidanceQuery
{
public:
    void clear() { m_CircleCount = m_SegmentCount = 0; }
    void addCircle(const float* position, float radius, float weight, const float* velocity,
                   const float* desiredVelocity);
    void addSegment(const float* start, const float* end);
    void prepare(const float* position, const float* desiredVelocity, float maxSpeed, const dtAvoidanceParams& params);
    // Lower is better; finite for every candidate.
    float scoreSample(const float* candidate, const float* position, float radius, const float* velocity,
                      const float* desiredVelocity) const;
    // The number of samples scored. steeringTarget is accepted and not used.
    int sampleVelocity(const float* position, float radius, float maxSpeed, const float* velocity,
                       const float* desiredVelocity, const float* steeringTarget, float* plannedVelocity,
                       const dtAvoidanceParams& params);

    int circleCount() const { return m_CircleCount; }
    int segmentCount() const { return m_SegmentCount; }
    const dtAvoidanceCircle& circle(int index) const { return m_Circles[index]; }
    const dtAvoidanceSegment& segment(int index) const { return m_Segments[index]; }

private:
    dtAvoidanceParams m_Params;
    float m_InvHorizon = 0.0f;
    float m_InvMaxSpeed = 0.0f;
    dtAvoidanceCircle m_Circles[kMaxAvoidanceCircles];
    dtAvoidanceSegment m_Segments[kMaxAvoidanceSegments];
    int32_t m_CircleCount = 0;
    int32_t m_SegmentCount = 0;
};

// The unit-disc pattern for a heading (radians): point 0 at the centre, then
// ringCount rings of ringDivisions points, xz pairs. Counts are clamped as
// the params say; returns the number of points.
int BuildAvoidancePattern(float heading, int ringDivisions, int ringCount, float* points);
