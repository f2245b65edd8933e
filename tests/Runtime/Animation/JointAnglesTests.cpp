/*
 * Checks the conversion between a joint's rotation and its angles per axis in both directions, and
 * the turning of one bone onto another. Rotations are built as quaternions, placed on the joint
 * under test and read back as angles divided by the joint's limits. The axes' type selects how a
 * rotation is split into angles, and type 3, the Euler split, follows rules of its own for signs,
 * limits and poles.
 */
#include "Runtime/Animation/motive/JointAngles.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace joint_angles_tests
{
constexpr float kPi = 3.14159265358979f;

// Builds the unit quaternion for a turn about x, y or z (axis 0, 1 or 2): the sine of half the
// angle on that lane and the cosine in w. A turn of 0.3 about x gives about (0.149, 0, 0, 0.989).
// Any other axis number would leave a quaternion that is not of unit length.
float4 AboutAxis(int axis, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, std::cos(angle / 2.0f)};
}

// The default limits of -1 and 1 divide by one, so readings come out in plain radians.
Axes MakeAxes(uint32_t type, float4 sign = {1, 1, 1, 1}, float4 minimum = {-1, -1, -1, -1},
              float4 maximum = {1, 1, 1, 1})
{
    Axes axes;
    axes.m_Type = type;
    axes.m_Sgn = sign;
    axes.m_Limit.m_Min = minimum;
    axes.m_Limit.m_Max = maximum;
    return axes;
}

// One joint node (node 1) under a root, with the given axes.
struct Joint
{
    explicit Joint(const Axes& axes)
    {
        skeleton = arena.MakeSkeleton({-1, 0}, {Axes{}, axes});
        pose = arena.MakePose(std::vector<xform>(2));
    }
    // The rotation stays in the pose after the call, so a later SetJointDoF or GetJointDoF works
    // on the same node.
    float4 Read(const float4& rotation)
    {
        pose->m_X[1].q = rotation;
        return GetJointDoF(*skeleton, *pose, 1);
    }
    BlobArena arena;
    Skeleton* skeleton;
    SkeletonPose* pose;
};

float Lane(const float4& v, int lane)
{
    // Treats x, y, z and w as four consecutive floats, so the lane must be 0 to 3.
    return (&v.x)[lane];
}

// The same rotation up to sign.
void ExpectSameRotation(const float4& a, const float4& b, float tolerance)
{
    // A quaternion and its negative are the same rotation, hence the absolute value. Both inputs
    // must be of unit length. The dot product is the cosine of half the angle between them, so a
    // tolerance of 1e-4 still admits a difference of about 0.028 radians.
    EXPECT_NEAR(std::fabs(Dot(a, b)), 1.0f, tolerance) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST(JointAnglesTests, ASingleAxisTurn_ReadsOnItsLaneAlone_ForEverySplit)
{
    for (const uint32_t type : {1u, 2u, 3u, 0u})
    {
        Joint joint(MakeAxes(type));
        for (int axis = 0; axis < 3; ++axis)
        {
            SCOPED_TRACE(testing::Message() << "type " << type << " axis " << axis);
            const float4 angles = joint.Read(AboutAxis(axis, 0.3f));
            for (int lane = 0; lane < 3; ++lane)
                EXPECT_NEAR(Lane(angles, lane), lane == axis ? 0.3f : 0.0f, 1e-5f);
            EXPECT_EQ(angles.w, 0.0f);
        }
    }
}

TEST(JointAnglesTests, SignsFlipTheSplitAngles_ButNotTheEulerOnes)
{
    // The y sign stays positive as a control, so only x and z may flip.
    const float4 signs{-1, 1, -1, 1};
    Joint twist(MakeAxes(1, signs));
    EXPECT_NEAR(twist.Read(AboutAxis(0, 0.3f)).x, -0.3f, 1e-5f);
    EXPECT_NEAR(twist.Read(AboutAxis(2, 0.3f)).z, -0.3f, 1e-5f);
    EXPECT_NEAR(twist.Read(AboutAxis(1, 0.3f)).y, 0.3f, 1e-5f);
    Joint euler(MakeAxes(3, signs));
    EXPECT_NEAR(euler.Read(AboutAxis(0, 0.3f)).x, 0.3f, 1e-5f);
    // Only the sign bit counts: -0 flips as well.
    Joint negativeZero(MakeAxes(2, {-0.0f, 1, 1, 1}));
    // Multiplying by the sign would give 0 here instead of -0.3.
    EXPECT_NEAR(negativeZero.Read(AboutAxis(0, 0.3f)).x, -0.3f, 1e-5f);
}

TEST(JointAnglesTests, LimitsNormaliseEachSide)
{
    struct Case
    {
        float minimum;
        float maximum;
        float angle;
        float reads;
    };
    // A positive angle is divided by the maximum and a negative one by the size of the minimum,
    // without clamping: -0.7 over 0.5 reads -1.4. A limit of zero makes its side read 0. A limit
    // on the wrong side of zero is ignored and the angle stays in radians, as with -0.7 against a
    // minimum of 0.5.
    const Case cases[] = {
        {-0.5f, 1.0f, 0.4f, 0.4f}, {-0.5f, 1.0f, -0.7f, -1.4f}, {-0.5f, 0.0f, 0.4f, 0.0f},
        {0.5f, 1.0f, -0.7f, -0.7f}, {-0.5f, -1.0f, 0.4f, 0.4f}, {0.0f, 1.0f, -0.4f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.minimum << " .. " << c.maximum << " at " << c.angle);
        Joint joint(MakeAxes(1, {1, 1, 1, 1}, {c.minimum, -1, -1, -1}, {c.maximum, 1, 1, 1}));
        EXPECT_NEAR(joint.Read(AboutAxis(0, c.angle)).x, c.reads, 1e-5f);
    }
}

TEST(JointAnglesTests, AHalfTurn_ReadsJustBelowPi_AndTheEulerPoleFoldsZIntoX)
{
    Joint joint(MakeAxes(1, {1, 1, 1, 1}, {-1, -1, -1, -1}, {1, 1, 1, 1}));
    // Here w is 0. Pi itself as a float is about 2.1e-6 higher and falls outside the tolerance.
    EXPECT_NEAR(joint.Read({1, 0, 0, 0}).x, 3.1415906f, 2e-6f);

    Joint euler(MakeAxes(3));
    for (const float y : {kPi / 2.0f, -kPi / 2.0f})
    {
        SCOPED_TRACE(y);
        // With y at a quarter turn, the x and z turns share one axis and only their combination
        // remains. The rotation equals the y turn combined with an x turn of 0.1 - 0.4 = -0.3 at
        // the upper pole, and of 0.1 + 0.4 = 0.5 at the lower.
        const float4 q = QuatMul(QuatMul(AboutAxis(2, 0.4f), AboutAxis(1, y)), AboutAxis(0, 0.1f));
        const float4 angles = euler.Read(q);
        EXPECT_EQ(angles.z, 0.0f);
        EXPECT_NEAR(angles.y, y > 0 ? kPi / 2.0f : -kPi / 2.0f, 1e-5f);
        // The turn about x and z together: the same rotation from x alone.
        const float4 back = QuatMul(AboutAxis(1, angles.y), AboutAxis(0, angles.x));
        ExpectSameRotation(back, q, 1e-4f);
    }
}

TEST(JointAnglesTests, WritingAndReadingBack_ReproducesTheRotationThroughPreAndPostRotations)
{
    // A negative sign on y and limits that differ on each side make the write undo every step of
    // the read, not just the rotations before and after the joint.
    Axes axes = MakeAxes(1, {1, -1, 1, 1}, {-1.5f, -1.0f, -0.5f, -1}, {1.0f, 2.0f, 1.5f, 1});
    axes.m_PreQ = QuatNormalize({0.1f, 0.2f, 0.3f, 1.0f});
    axes.m_PostQ = QuatNormalize({-0.2f, 0.1f, 0.0f, 1.0f});
    for (const uint32_t type : {1u, 2u, 0u})
    {
        SCOPED_TRACE(type);
        axes.m_Type = type;
        Joint joint(axes);
        const float4 q = QuatNormalize({0.3f, -0.2f, 0.25f, 0.9f});
        const float4 angles = joint.Read(q);
        SetJointDoF(*joint.skeleton, *joint.pose, angles, 1);
        ExpectSameRotation(joint.pose->m_X[1].q, q, 1e-7f + 2e-5f);
        const float4 again = GetJointDoF(*joint.skeleton, *joint.pose, 1);
        EXPECT_NEAR(again.x, angles.x, 1e-4f);
        EXPECT_NEAR(again.y, angles.y, 1e-4f);
        EXPECT_NEAR(again.z, angles.z, 1e-4f);
    }
    // The Euler split writes radians: with limits other than 1 it does not invert the reading.
    axes.m_Type = 3;
    Joint euler(axes);
    // Wraps a bare joint rotation in the pre-rotation and the inverse post-rotation, which the
    // reading has to strip off again.
    auto throughAxes = [&](const float4& joint) {
        return QuatNormalize(QuatMul(QuatMul(axes.m_PreQ, joint), QuatConj(axes.m_PostQ)));
    };
    const float4 angles = euler.Read(throughAxes(AboutAxis(1, 0.6f)));
    EXPECT_NEAR(angles.y, 0.3f, 1e-5f) << "0.6 over the limit 2, the sign ignored";
    SetJointDoF(*euler.skeleton, *euler.pose, angles, 1);
    // The 0.3 that was read is taken as radians, so the joint ends at half its original turn of
    // 0.6.
    ExpectSameRotation(euler.pose->m_X[1].q, throughAxes(AboutAxis(1, 0.3f)), 1e-6f);
}

TEST(JointAnglesTests, ANodeWithoutAxes_MapsTheVectorPartOverTheScalar)
{
    BlobArena arena;
    const Skeleton* skeleton = arena.MakeSkeleton({-1});
    SkeletonPose* pose = arena.MakePose({xform{}});
    pose->m_X[0].q = QuatNormalize({0.2f, -0.1f, 0.3f, 0.8f});
    const float4 q = pose->m_X[0].q;
    const float4 angles = GetJointDoF(*skeleton, *pose, 0);
    EXPECT_FLOAT_EQ(angles.x, q.x / q.w);
    EXPECT_FLOAT_EQ(angles.z, q.z / q.w);
    pose->m_X[0].t = {1, 2, 3, 0};
    SetJointDoF(*skeleton, *pose, {0.5f, 0, 0, 0}, 0);
    // The written angles become the vector part over a scalar of 1 and are then normalised: 0.5
    // gives about (0.447, 0, 0, 0.894).
    const float4 expected = QuatNormalize({0.5f, 0, 0, 1});
    EXPECT_FLOAT_EQ(pose->m_X[0].q.x, expected.x);
    EXPECT_FLOAT_EQ(pose->m_X[0].q.w, expected.w);
    EXPECT_EQ(pose->m_X[0].t, float4(1, 2, 3, 0));
    pose->m_X[0].q = {0, 0, 1, 0};
    // With w at 0 the plain division would be infinite. The reading stays finite, at the value
    // that dividing by 1e-6 gives.
    EXPECT_FLOAT_EQ(GetJointDoF(*skeleton, *pose, 0).z, 1e6f);
}

TEST(JointAnglesTests, AlignBoneAxis_TurnsTheBoneOntoTheReferencesByTheShortestArc)
{
    Axes axes = MakeAxes(1);
    axes.m_PostQ = AboutAxis(2, 0.5f);
    Joint joint(axes);
    const float4 boneAxis{1, 0, 0, 0};
    // The direction in which the bone points: its axis carried through the post-rotation first and
    // the joint's rotation second.
    auto bone = [&](const float4& rotation) { return QuatRotate(QuatMul(rotation, axes.m_PostQ), boneAxis); };

    // Equal bone axes: a twist about the bone changes nothing.
    const float4 reference = AboutAxis(1, 0.7f);
    // Wrapping the 0.9 twist in the post-rotation and its inverse makes it turn about the bone's
    // own axis, so the bone's direction stays that of the reference.
    float4 twisted = QuatMul(reference, QuatMul(axes.m_PostQ, QuatMul(AboutAxis(0, 0.9f), QuatConj(axes.m_PostQ))));
    const float4 before = twisted;
    AlignBoneAxis(*joint.skeleton, reference, twisted, 1);
    ExpectSameRotation(twisted, before, 1e-6f);

    float4 rotation = AboutAxis(2, 1.2f);
    AlignBoneAxis(*joint.skeleton, reference, rotation, 1);
    const float4 aligned = bone(rotation);
    const float4 target = bone(reference);
    // Only the direction is compared; the twist about the bone may still differ from the
    // reference's.
    EXPECT_NEAR(Dot3(aligned, target), 1.0f, 1e-5f);

    // Opposite bone axes turn half a turn about a perpendicular, not into nothing.
    const float4 across = Cross3(target, {0, 0, 1, 0}) * (1.0f / std::sqrt(Dot3(Cross3(target, {0, 0, 1, 0}),
                                                                                 Cross3(target, {0, 0, 1, 0}))));
    // A quaternion with w at 0 is half a turn. Multiplied on the left it acts after the reference,
    // and about a perpendicular it points the bone exactly backwards.
    float4 opposite = QuatMul({across.x, across.y, across.z, 0.0f}, reference);
    EXPECT_NEAR(Dot3(bone(opposite), target), -1.0f, 1e-5f);
    AlignBoneAxis(*joint.skeleton, reference, opposite, 1);
    EXPECT_NEAR(Dot3(bone(opposite), target), 1.0f, 1e-5f);
    // Exactly opposite directions have no single shortest arc, and the usual formula from cross
    // and dot product shrinks to zero there. The length check would catch that.
    EXPECT_NEAR(Dot(opposite, opposite), 1.0f, 1e-5f);

    // A node without axes is left as it is.
    BlobArena arena;
    const Skeleton* bare = arena.MakeSkeleton({-1});
    float4 untouched = AboutAxis(2, 1.2f);
    AlignBoneAxis(*bare, reference, untouched, 0);
    EXPECT_EQ(untouched, AboutAxis(2, 1.2f));
}
} // namespace joint_angles_tests
