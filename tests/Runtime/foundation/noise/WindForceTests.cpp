/*
 * Checks the wind force worked out for a box: x, y and z hold the push and w the turbulence.
 * Single sources are tested first, directional, pulsing and spherical, and then the sum over a
 * linked list of sources. The sum takes its time from a registered function, whereas the
 * single-source call is given the time directly.
 */
#include "Runtime/foundation/noise/WindForce.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A wind source placed by hand instead of by a transform.
class PlacedWindSource : public WindSource
{
public:
    Vector3f position = Vector3f::zero;
    Vector3f forward = Vector3f::zAxis;

    Vector3f GetPosition() const override { return position; }
    Vector3f GetForward() const override { return forward; }
};

// Built from a centre and half sizes, so it spans x 2 to 4, y -1 to 3 and z -3 to -1. The
// distances in the spherical test are measured from these faces.
const AABB kBox(Vector3f(3.0f, 1.0f, -2.0f), Vector3f(1.0f, 2.0f, 1.0f));

TEST(ComputeWindForce, DirectionalWithoutPulseIsForwardTimesStrength)
{
    PlacedWindSource source;
    source.m_Mode = WindSource::kDirectional;
    // Four units long on purpose: the result is 2.5 along z, not 10, so the direction is
    // normalised before the strength is applied.
    source.forward = Vector3f(0.0f, 0.0f, 4.0f);
    source.m_MainStrength = 2.5f;
    source.m_Turbulence = 0.75f;
    // A frequency alone must not make the force vary with time, as the pulse magnitude is left at
    // its default.
    source.m_PulseFrequency = 3.0f;
    for (float time : {0.0f, 0.37f, 12.0f, 1000.5f})
    {
        SCOPED_TRACE(time);
        const Vector4f force = ComputeWindForce(source, kBox, time);
        EXPECT_EQ(force, Vector4f(0.0f, 0.0f, 2.5f, 0.75f));
    }
}

TEST(ComputeWindForce, PulseScalesForceAndTurbulenceAlike)
{
    PlacedWindSource source;
    source.forward = Vector3f(1.0f, 0.0f, 0.0f);
    source.m_MainStrength = 2.0f;
    source.m_Turbulence = 1.0f;
    source.m_PulseMagnitude = 0.5f;
    source.m_PulseFrequency = 1.0f;
    const AABB atOrigin(Vector3f::zero, Vector3f(1, 1, 1));
    // At time 0 and the origin the phase is 0: all three cosines are 1.
    const Vector4f atZero = ComputeWindForce(source, atOrigin, 0.0f);
    // Comes to 1.4995, as three times 0.333 is 0.999 and not 1. Writing 1.5 here would fail the
    // comparison.
    const float pulse = 1.0f + 0.5f * (3.0f * 0.333f);
    EXPECT_FLOAT_EQ(atZero.x, 2.0f * pulse);
    EXPECT_FLOAT_EQ(atZero.w, pulse);

    const Vector4f later = ComputeWindForce(source, atOrigin, 0.8f);
    EXPECT_NE(later.x, atZero.x);
    // One pulse factor multiplies both parts, so it cancels out and leaves main strength over
    // turbulence, 2 / 1.
    EXPECT_FLOAT_EQ(later.x / later.w, 2.0f);
}

TEST(ComputeWindForce, SphericalFadesWithDistanceAndStopsBeyondTheRadius)
{
    PlacedWindSource source;
    source.m_Mode = WindSource::kSpherical;
    source.m_MainStrength = 4.0f;
    source.m_Turbulence = 2.0f;
    source.m_Radius = 4.0f;

    // Inside the box: attenuation 1, aimed at the middle of the box's upper half.
    source.position = Vector3f(3.0f, 0.0f, -2.0f);
    // The aim point is (3, 2, -2), straight above the source, so the whole strength of 4 goes into
    // y.
    Vector4f force = ComputeWindForce(source, kBox, 0.0f);
    EXPECT_FLOAT_EQ(force.x, 0.0f);
    EXPECT_FLOAT_EQ(force.y, 4.0f);
    EXPECT_FLOAT_EQ(force.z, 0.0f);
    EXPECT_FLOAT_EQ(force.w, 2.0f);

    // 2 units beyond the -x face: attenuation 1 - 4 / 16.
    source.position = Vector3f(0.0f, 2.0f, -2.0f);
    force = ComputeWindForce(source, kBox, 0.0f);
    EXPECT_FLOAT_EQ(force.w, 2.0f * 0.75f);
    EXPECT_FLOAT_EQ(std::sqrt(force.x * force.x + force.y * force.y + force.z * force.z), 4.0f * 0.75f);
    // The push leads away from the source and towards the box.
    EXPECT_GT(force.x, 0.0f);

    // Farther than the radius from the box.
    source.position = Vector3f(-5.0f, 2.0f, -2.0f);
    EXPECT_EQ(ComputeWindForce(source, kBox, 0.0f), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    // Exactly at the radius.
    source.position = Vector3f(-2.0f, 2.0f, -2.0f);
    // The falloff reaches zero here by itself, 1 - 16 / 16, so there is no jump at the edge.
    EXPECT_EQ(ComputeWindForce(source, kBox, 0.0f), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}

double s_WindTime = 0.0;
double WindTime()
{
    return s_WindTime;
}

TEST(ComputeTotalWindForce, SumsTheListAtTheRegisteredTime)
{
    WindSourceList list;
    // No time source is registered yet, and an empty list still gives a zero force.
    EXPECT_EQ(ComputeTotalWindForce(list, kBox), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(GetActiveWindSources().empty());
    EXPECT_EQ(ComputeTotalWindForce(GetActiveWindSources(), kBox), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));

    PlacedWindSource a;
    a.forward = Vector3f(1, 0, 0);
    a.m_MainStrength = 1.0f;
    a.m_Turbulence = 0.5f;
    a.m_PulseMagnitude = 1.0f;
    a.m_PulseFrequency = 0.25f;
    PlacedWindSource b;
    b.forward = Vector3f(0, 1, 0);
    // Turbulence and pulse stay at their defaults, so this source adds exactly (0, 3, 0, 0) at any
    // time.
    b.m_MainStrength = 3.0f;
    // The list links nodes owned by the caller, and a node merely points to its source. Both must
    // stay alive while they are linked.
    WindSourceList::Node nodeA{nullptr, nullptr, &a};
    WindSourceList::Node nodeB{nullptr, nullptr, &b};
    list.push_back(nodeA);
    list.push_back(nodeB);

    // 2.5 is exact as a float as well as a double, so the sum can be compared exactly with the
    // direct call.
    s_WindTime = 2.5;
    SetWindTimeSource(&WindTime);
    const Vector4f fromA = ComputeWindForce(a, kBox, 2.5f);
    const Vector4f total = ComputeTotalWindForce(list, kBox);
    EXPECT_EQ(total, Vector4f(fromA.x, fromA.y + 3.0f, fromA.z, fromA.w));

    // Without a time source the sum is worked out for time 0. This also keeps the hook from
    // leaking into other tests.
    SetWindTimeSource(nullptr);
    const Vector4f atZero = ComputeWindForce(a, kBox, 0.0f);
    EXPECT_EQ(ComputeTotalWindForce(list, kBox).x, atZero.x);

    // Erasing needs the node alone, not the list, and leaves the node unlinked.
    WindSourceList::erase(nodeA);
    EXPECT_EQ(ComputeTotalWindForce(list, kBox), Vector4f(0.0f, 3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(nodeA.IsLinked());
}
} // namespace
