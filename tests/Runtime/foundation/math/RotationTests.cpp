/*
 * Checks the conversions between quaternions, matrices and Euler angles, and the functions that
 * interpolate, measure or build rotations. Most results are judged by their effect: a quaternion
 * is turned into a matrix by MatrixOf and applied to a vector whose image is known by hand. Where
 * two quaternions are compared as rotations their sign is ignored; tests that care about the sign
 * compare components instead. The conventions fixed here are right-handed turns, column vectors,
 * column-major storage, and Euler angles applied in the order Z, X, Y.
 */
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/Rotation.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Sine and cosine of 45 degrees, the half angle of a quarter turn.
const float kHalfSqrt2 = std::sqrt(0.5f);

// The axis must have unit length, or the result is not a unit quaternion. A quarter turn about X
// gives (0.7071, 0, 0, 0.7071).
Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

// Hand-written rotation matrices (right-handed, column vectors).
Matrix3x3f RotationX(float a)
{
    Matrix3x3f m;
    // The arguments are the rows of the matrix. For a quarter turn they are (1, 0, 0), (0, 0, -1)
    // and (0, 1, 0), which sends Y to Z.
    m.SetBasisTransposed(Vector3f(1, 0, 0), Vector3f(0, std::cos(a), -std::sin(a)),
                         Vector3f(0, std::sin(a), std::cos(a)));
    return m;
}

Matrix3x3f RotationY(float a)
{
    Matrix3x3f m;
    // The minus sign sits below the diagonal here, unlike in the X and Z matrices, because a
    // positive turn about Y carries Z to X.
    m.SetBasisTransposed(Vector3f(std::cos(a), 0, std::sin(a)), Vector3f(0, 1, 0),
                         Vector3f(-std::sin(a), 0, std::cos(a)));
    return m;
}

Matrix3x3f RotationZ(float a)
{
    Matrix3x3f m;
    m.SetBasisTransposed(Vector3f(std::cos(a), -std::sin(a), 0), Vector3f(std::sin(a), std::cos(a), 0),
                         Vector3f(0, 0, 1));
    return m;
}

// Treats v as a column on the right of m, so column 0 of m is the image of the X axis.
Vector3f Apply(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

// Does not normalise q, so the result is a rotation only for a unit quaternion.
Matrix3x3f MatrixOf(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m;
}

// A tolerance of 0 is allowed and then asks for equal values, with +0 and -0 taken as equal.
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

void ExpectNear(const Matrix3x3f& expected, const Matrix3x3f& actual, float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(expected.m_Data[i], actual.m_Data[i], tolerance) << "element " << i;
}

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternionf& expected, const Quaternionf& actual, float tolerance)
{
    // For unit quaternions the dot product is the cosine of half the angle between the rotations.
    // It is flat near 1, so a tolerance of 1e-5 still admits a turn of about 0.009 radians.
    EXPECT_NEAR(std::fabs(Dot(expected, actual)), 1.0f, tolerance)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ") got ("
        << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}
} // namespace

TEST(Rotation, QuaternionToMatrix_QuarterTurnsAreRightHanded)
{
    struct Case
    {
        Vector3f axis;
        Vector3f from;
        Vector3f to;
    };
    // Each axis carries the next one onto the third: X takes Y to Z, Y takes Z to X, Z takes X to
    // Y. A left-handed formula would give the negated vectors.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.axis.x << c.axis.y << c.axis.z);
        const Quaternionf q(c.axis.x * kHalfSqrt2, c.axis.y * kHalfSqrt2, c.axis.z * kHalfSqrt2, kHalfSqrt2);
        ExpectNear(c.to, Apply(MatrixOf(q), c.from), 1e-6f);
    }

    // Elements of the quarter turn about X, column-major.
    const Matrix3x3f m = MatrixOf(Quaternionf(kHalfSqrt2, 0, 0, kHalfSqrt2));
    // Read in threes, these are the images of X, Y and Z. The 1 at index 5 and the -1 at index 7
    // would change places if the matrix were stored by rows.
    const float expected[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.m_Data[i], expected[i], 1e-6f) << i;
}

TEST(Rotation, QuaternionToMatrix4x4_AddsNoTranslation)
{
    Matrix4x4f m;
    // Filled with a value the identity does not contain, so that an element the conversion fails
    // to write is noticed, the fourth row and column included.
    for (float& e : m.m_Data)
        e = 5.0f;
    QuaternionToMatrix(Quaternionf(0, 0, 0, 1), m);
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_TRUE(CompareApproximately(m, identity, 1e-7f));
}

TEST(Rotation, QuaternionToMatrix_DoesNotNormalise)
{
    // (0, 0, 0, 2): the formula has no w^2 terms on the diagonal.
    const Matrix3x3f m = MatrixOf(Quaternionf(0, 0, 1, 1));
    // The input has squared length 2. Normalised first, it would be a quarter turn about Z, with 0
    // and 1 in these two places instead of -1 and 2.
    EXPECT_EQ(m.Get(0, 0), -1.0f); // 1 - 2 * (0 + 1)
    EXPECT_EQ(m.Get(1, 0), 2.0f);  // 2 * (0 + 1)
}

TEST(Rotation, EulerToQuaternion_RotatesAboutZThenXThenY)
{
    const float quarter = kHalfPI;
    struct Case
    {
        Vector3f euler;
        Vector3f from;
        Vector3f to;
    };
    // One angle is zero in each case, so each case settles the order of one pair of axes. Turning
    // about Y before X in the first case would leave Y in place and then carry it to Z, not X.
    const Case cases[] = {
        // X first then Y: Y -> Z -> X.
        {{quarter, quarter, 0}, {0, 1, 0}, {1, 0, 0}},
        // Z first then Y: X -> Y, Y stays.
        {{0, quarter, quarter}, {1, 0, 0}, {0, 1, 0}},
        // Z first then X: X -> Y -> Z (X first would leave X to Z's turn: X -> Y).
        {{quarter, 0, quarter}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        ExpectNear(c.to, Apply(MatrixOf(EulerToQuaternion(c.euler)), c.from), 1e-6f);
    }
}

TEST(Rotation, EulerToQuaternion_EqualsProductOfAxisRotations)
{
    RandomMathValues random(31);
    for (int i = 0; i < 100; ++i)
    {
        // The range goes past a full turn on both sides, so half angles reach 3.5 and the cosine
        // can be negative.
        const Vector3f euler = random.Vector(-7.0f, 7.0f);
        const Quaternionf q = EulerToQuaternion(euler);
        const Quaternionf product = AxisAngle(Vector3f::yAxis, euler.y) * AxisAngle(Vector3f::xAxis, euler.x) *
                                    AxisAngle(Vector3f::zAxis, euler.z);
        // Compared component by component, so the sign of the quaternion has to match too, not
        // just the rotation.
        EXPECT_NEAR(q.x, product.x, 1e-6f);
        EXPECT_NEAR(q.y, product.y, 1e-6f);
        EXPECT_NEAR(q.z, product.z, 1e-6f);
        EXPECT_NEAR(q.w, product.w, 1e-6f);

        // Builds Y * X * Z. With column vectors the rightmost factor acts first, so this agrees
        // with the quaternion product only when *= multiplies on the right.
        Matrix3x3f expected = RotationY(euler.y);
        expected *= RotationX(euler.x);
        expected *= RotationZ(euler.z);
        ExpectNear(expected, MatrixOf(q), 2e-6f);
    }
}

TEST(Rotation, QuaternionProduct_AppliesRightFactorFirst)
{
    // In the opposite order the result would be Y: the turn about X leaves X alone, and the turn
    // about Z then carries it to Y.
    const Quaternionf aboutX = AxisAngle(Vector3f::xAxis, kHalfPI);
    const Quaternionf aboutZ = AxisAngle(Vector3f::zAxis, kHalfPI);
    // Z first: X -> Y; then X: Y -> Z.
    ExpectNear(Vector3f(0, 0, 1), Apply(MatrixOf(aboutX * aboutZ), Vector3f(1, 0, 0)), 1e-6f);
}

TEST(Rotation, MatrixToEuler_RoundTripsOutsideGimbalLock)
{
    RandomMathValues random(32);
    for (int i = 0; i < 200; ++i)
    {
        // x stays short of a quarter turn (1.5708), where the angles lock.
        const Vector3f euler(random.Float(-1.5f, 1.5f), random.Float(-3.1f, 3.1f), random.Float(-3.1f, 3.1f));
        Vector3f back;
        ASSERT_TRUE(MatrixToEuler(MatrixOf(EulerToQuaternion(euler)), back));
        for (int axis = 0; axis < 3; ++axis)
        {
            // The lower bound lies slightly below zero because tiny negative angles are returned
            // as they are instead of being wrapped to almost a full turn.
            EXPECT_GE(back[axis], -0.0001f);
            EXPECT_LT(back[axis], kTwoPI);
        }
        // The angles themselves cannot be compared: -0.5 comes back as about 5.78. The rotations
        // they describe must agree.
        ExpectSameRotation(EulerToQuaternion(euler), EulerToQuaternion(back), 1e-5f);
        ExpectSameRotation(EulerToQuaternion(euler), EulerToQuaternion(QuaternionToEuler(EulerToQuaternion(euler))),
                           1e-5f);
    }
}

TEST(Rotation, MatrixToEuler_QuarterTurnsAboutX_AreGimbalLocked)
{
    Vector3f euler;
    // A false result means gimbal lock, not missing output: the angles are still written and are
    // checked below.
    EXPECT_FALSE(MatrixToEuler(MatrixOf(AxisAngle(Vector3f::xAxis, kHalfPI)), euler));
    EXPECT_EQ(euler.x, kHalfPI);
    EXPECT_EQ(euler.y, 0.0f);
    EXPECT_EQ(euler.z, 0.0f);

    EXPECT_FALSE(MatrixToEuler(MatrixOf(AxisAngle(Vector3f::xAxis, -kHalfPI)), euler));
    // Three quarters of a turn, which is -kHalfPI wrapped into the positive range.
    EXPECT_EQ(euler.x, 4.712389f);
    EXPECT_EQ(euler.y, 0.0f);
    EXPECT_EQ(euler.z, 0.0f);

    // Locked with turns about Y and Z as well: y takes the whole turn about the
    // vertical, and the angles still describe the same rotation.
    for (float x : {kHalfPI, -kHalfPI})
    {
        SCOPED_TRACE(x);
        // With x at a quarter turn, y and z turn about the same vertical line and merge into one
        // angle. For +kHalfPI that is 0.5 - 0.25 = 0.25, for -kHalfPI it is 0.5 + 0.25 = 0.75, so
        // z can be reported as 0 without changing the rotation.
        const Quaternionf locked = EulerToQuaternion(Vector3f(x, 0.5f, 0.25f));
        EXPECT_FALSE(MatrixToEuler(MatrixOf(locked), euler));
        EXPECT_EQ(euler.z, 0.0f);
        ExpectSameRotation(locked, EulerToQuaternion(euler), 1e-5f);
    }
}

TEST(Rotation, MatrixToEuler_WrapsNegativeAnglesButKeepsTinyOnes)
{
    Vector3f euler;
    // Small enough to stay under the wrapping threshold; wrapped, it would read about 6.2831. The
    // -0.5 and -1.0 below are wrapped, to about 5.78 and 5.28.
    ASSERT_TRUE(MatrixToEuler(MatrixOf(AxisAngle(Vector3f::zAxis, -0.00005f)), euler));
    EXPECT_LT(euler.z, 0.0f);
    EXPECT_NEAR(euler.z, -0.00005f, 1e-7f);

    ASSERT_TRUE(MatrixToEuler(MatrixOf(AxisAngle(Vector3f::zAxis, -0.5f)), euler));
    EXPECT_NEAR(euler.z, kTwoPI - 0.5f, 1e-5f);
    ASSERT_TRUE(MatrixToEuler(MatrixOf(AxisAngle(Vector3f::yAxis, -1.0f)), euler));
    EXPECT_NEAR(euler.y, kTwoPI - 1.0f, 1e-5f);
    EXPECT_EQ(euler.z, 0.0f);
}

TEST(Rotation, MatrixToQuaternion_EachBranchRecoversTheRotation)
{
    struct Case
    {
        const char* name;
        Quaternionf q;
    };
    // For a unit quaternion the trace is 4 * w * w - 1. The first case has w = 0.878 and a trace
    // of about 2.08. The exact half turns have w = 0 and a trace of -1, so the other components
    // cannot be found by dividing by w and the largest diagonal has to lead. In the tied case the
    // diagonal is (0, 0, -1).
    const Case cases[] = {
        {"trace positive", AxisAngle(Vector3f(0.6f, 0.0f, 0.8f), 1.0f)},
        {"half turn about x", Quaternionf(1, 0, 0, 0)},
        {"half turn about y", Quaternionf(0, 1, 0, 0)},
        {"half turn about z", Quaternionf(0, 0, 1, 0)},
        {"x and y diagonals tie", Quaternionf(kHalfSqrt2, kHalfSqrt2, 0, 0)},
        {"near half turn", AxisAngle(Vector3f(0.0f, 0.6f, 0.8f), 3.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Quaternionf q;
        MatrixToQuaternion(MatrixOf(c.q), q);
        ExpectSameRotation(c.q, q, 1e-6f);
        // Needed beside the comparison above, which measures just the part of q along c.q and
        // would miss an added component at right angles to it.
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-6f);
    }

    // Exactly tied diagonals pick the lower axis: the x component comes from the root.
    Quaternionf tied;
    MatrixToQuaternion(MatrixOf(Quaternionf(kHalfSqrt2, kHalfSqrt2, 0, 0)), tied);
    EXPECT_GT(tied.x, 0.0f);
}

TEST(Rotation, MatrixToQuaternion_RoundTripsRandomRotations)
{
    RandomMathValues random(33);
    for (int i = 0; i < 500; ++i)
    {
        const Quaternionf q = random.Rotation();
        Quaternionf back;
        MatrixToQuaternion(MatrixOf(q), back);
        // The conversion may return -q for q, which this comparison accepts.
        ExpectSameRotation(q, back, 1e-5f);
    }
}

TEST(Rotation, Slerp_InterpolatesAlongTheShortArc)
{
    const Quaternionf identity = Quaternionf::identity();
    const Quaternionf quarter = AxisAngle(Vector3f::zAxis, kHalfPI);
    const Quaternionf half = QuaternionSlerp(identity, quarter, 0.5f);
    ExpectSameRotation(AxisAngle(Vector3f::zAxis, kHalfPI * 0.5f), half, 1e-6f);
    // Half of the quarter turn is 45 degrees, so w is the cosine of 22.5 degrees, about 0.924.
    // This also fixes the sign, which the rotation check ignores.
    EXPECT_NEAR(half.w, std::cos(kHalfPI * 0.25f), 1e-6f);

    // The far representation of the same rotation gives the same path.
    const Quaternionf viaNegative = QuaternionSlerp(identity, -quarter, 0.25f);
    const Quaternionf direct = QuaternionSlerp(identity, quarter, 0.25f);
    // Signed components are compared, so the path must start from the identity itself and bring
    // -quarter over to its side, not run the long way round.
    EXPECT_NEAR(viaNegative.z, direct.z, 1e-6f);
    EXPECT_NEAR(viaNegative.w, direct.w, 1e-6f);

    // t is not clamped.
    ExpectSameRotation(AxisAngle(Vector3f::zAxis, kHalfPI * 2.0f), QuaternionSlerp(identity, quarter, 2.0f), 1e-5f);
}

TEST(Rotation, Slerp_OfOppositeSigns_ReturnsTheFirst)
{
    const Quaternionf a = AxisAngle(Vector3f(0.0f, 0.6f, 0.8f), 0.7f);
    // The inputs are one rotation with opposite signs, so there is no arc to follow. Even at t = 1
    // the result is a and not -a, and values of t beyond 1 change nothing.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.7f})
    {
        SCOPED_TRACE(t);
        const Quaternionf q = QuaternionSlerp(a, -a, t);
        EXPECT_NEAR(q.x, a.x, 1e-6f);
        EXPECT_NEAR(q.y, a.y, 1e-6f);
        EXPECT_NEAR(q.z, a.z, 1e-6f);
        EXPECT_NEAR(q.w, a.w, 1e-6f);
    }
}

TEST(Rotation, Slerp_AboveCosineLimit_IsNormalisedLerp)
{
    const Quaternionf a = Quaternionf::identity();
    const Quaternionf b(0.0f, 0.0f, 0.28f, 0.96f); // cosine 0.96
    const float t = 0.3f;
    const Quaternionf q = QuaternionSlerp(a, b, t);
    // Worked through: z = 0.084 and w = 0.988, with length 0.99156, so the normalised z is about
    // 0.0847. Following the true arc would give about 0.0850.
    const Quaternionf lerp(0.0f, 0.0f, 0.28f * t, 1.0f + (0.96f - 1.0f) * t);
    const float length = std::sqrt(lerp.z * lerp.z + lerp.w * lerp.w);
    EXPECT_FLOAT_EQ(q.z, lerp.z / length);
    EXPECT_FLOAT_EQ(q.w, lerp.w / length);
    EXPECT_EQ(q.x, 0.0f);
    // The true arc differs in the seventh digit, which tells the two apart.
    const float angle = 2.0f * std::acos(0.96f) * t;
    EXPECT_NE(q.z, std::sin(angle * 0.5f));
}

TEST(Rotation, AngularDistance_IsTheRotationAngle)
{
    const Quaternionf a = AxisAngle(Vector3f::yAxis, 0.25f);
    const Quaternionf b = AxisAngle(Vector3f::yAxis, 1.25f);
    // Both turns are about Y, so the distance is 1.25 - 0.25. Negating b must not alter it, which
    // requires the sign of the dot product to be dropped.
    EXPECT_NEAR(AngularDistance(a, b), 1.0f, 1e-5f);
    EXPECT_NEAR(AngularDistance(a, -b), 1.0f, 1e-5f);
    EXPECT_EQ(AngularDistance(a, a), 0.0f);
    // A dot product rounded above 1 is cut to 1.
    const Quaternionf big(0.0f, 0.0f, 0.0f, 1.0000001f);
    // The dot product here is about 1.0000002. The arc cosine of that is NaN, which would not
    // compare equal to 0.
    EXPECT_EQ(AngularDistance(big, big), 0.0f);
}

TEST(Rotation, LookRotation_MapsZToForwardAndYTowardsUp)
{
    Matrix3x3f m;
    // Inputs that already form the standard axes must give the identity with no rounding error,
    // hence the zero tolerance below.
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 1), Vector3f(0, 1, 0), m));
    Matrix3x3f identity;
    identity.SetIdentity();
    ExpectNear(identity, m, 0.0f);

    // Looking along +X with +Y up: +X (right) = up x forward = -Z.
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(5, 0, 0), Vector3f(0, 2, 0), m));
    // The inputs have lengths 5 and 2, yet the images must be unit vectors, so callers need not
    // normalise.
    ExpectNear(Vector3f(0, 0, -1), Apply(m, Vector3f::xAxis), 1e-6f);
    ExpectNear(Vector3f(0, 1, 0), Apply(m, Vector3f::yAxis), 1e-6f);
    ExpectNear(Vector3f(1, 0, 0), Apply(m, Vector3f::zAxis), 1e-6f);

    // An up that is not perpendicular is made so.
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 1), Vector3f(0, 1, 1), m));
    // Taking the part along forward out of (0, 1, 1) leaves (0, 1, 0).
    ExpectNear(Vector3f(0, 1, 0), Apply(m, Vector3f::yAxis), 1e-6f);

    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(5, 0, 0), Vector3f(0, 2, 0), q));
    // Facing +X is a quarter turn about Y, the turn that carries Z to X.
    ExpectSameRotation(AxisAngle(Vector3f::yAxis, kHalfPI), q, 1e-6f);
}

TEST(Rotation, LookRotation_DegenerateInputs_WriteIdentityAndFail)
{
    struct Case
    {
        const char* name;
        Vector3f forward;
        Vector3f up;
    };
    // In each case a direction is missing: forward or up has no usable length, or the two lie on
    // one line and their cross product is zero, leaving no right axis.
    const Case cases[] = {
        {"zero forward", {0, 0, 0}, {0, 1, 0}},
        {"forward shorter than 1e-5", {0, 0, 0.000005f}, {0, 1, 0}},
        {"forward parallel to up", {0, 3, 0}, {0, 1, 0}},
        {"forward opposite to up", {0, -3, 0}, {0, 1, 0}},
        {"zero up", {0, 0, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix3x3f m;
        // Starts from a matrix that is not the identity, which proves that the failing call really
        // writes one.
        m.SetScale(Vector3f(7, 7, 7));
        EXPECT_FALSE(LookRotationToMatrix(c.forward, c.up, m));
        Matrix3x3f identity;
        identity.SetIdentity();
        ExpectNear(identity, m, 0.0f);

        // The quaternion version behaves differently on failure: it leaves the output as it was,
        // so a caller that ignores the result keeps its old value.
        Quaternionf q(9, 9, 9, 9);
        EXPECT_FALSE(LookRotationToQuaternion(c.forward, c.up, q));
        EXPECT_EQ(q, Quaternionf(9, 9, 9, 9));
    }
}

TEST(Rotation, LookRotation_NonFiniteBasis_FailsAndLeavesOutputAlone)
{
    Matrix3x3f m;
    m.SetScale(Vector3f(7, 7, 7));
    // Dividing an infinite vector by its infinite length yields NaN. Unlike the degenerate inputs
    // above, this failure must not reset the matrix to the identity.
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(kInfinity, 0, 0), Vector3f(0, 1, 0), m));
    EXPECT_EQ(m.Get(0, 0), 7.0f);
    EXPECT_EQ(m.Get(1, 0), 0.0f);
}

TEST(Rotation, FromToQuaternion_TurnsOneDirectionOntoTheOther)
{
    RandomMathValues random(34);
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f from = random.Vector(), to = random.Vector();
        const Quaternionf q = FromToQuaternion(from, to);
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
        // A rotation keeps lengths, so directions are compared and not the raw vectors. An extra
        // turn about the target direction would pass this check; the X to Y case below pins the
        // axis as well.
        ExpectNear(Normalize(to), Apply(MatrixOf(q), Normalize(from)), 1e-5f);
    }

    ExpectSameRotation(AxisAngle(Vector3f::zAxis, kHalfPI), FromToQuaternion(Vector3f(2, 0, 0), Vector3f(0, 3, 0)),
                       1e-6f);
}

TEST(Rotation, FromToQuaternion_ParallelAndOppositeAndZero)
{
    // Exact equality: parallel inputs of different length must yield the identity itself, not
    // something close to it.
    EXPECT_EQ(FromToQuaternion(Vector3f(1, 2, 3), Vector3f(2, 4, 6)), Quaternionf::identity());
    EXPECT_EQ(FromToQuaternion(Vector3f(0, 0, 0), Vector3f(0, 1, 0)), Quaternionf::identity());
    // The second vector is at right angles to the first but only 1e-6 long, so it is treated like
    // a zero vector and no turn is made.
    EXPECT_EQ(FromToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 0.000001f, 0)), Quaternionf::identity());

    // Opposite directions leave the turning axis open, since any perpendicular will do. The
    // coordinate axes are all tried because a fixed helper axis would be parallel to one of them.
    for (const Vector3f& from : {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0.6f, 0, 0.8f)})
    {
        SCOPED_TRACE(testing::Message() << from.x << " " << from.y << " " << from.z);
        const Quaternionf q = FromToQuaternion(from, -from);
        // Checks where from ends up and not which axis was chosen.
        ExpectNear(-from, Apply(MatrixOf(q), from), 1e-6f);
        EXPECT_NEAR(q.w, 0.0f, 1e-6f); // a half turn
    }
}
