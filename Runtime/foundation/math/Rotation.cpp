/*
 * Converts rotations between quaternions, matrices, Euler angles and look directions, with the 3x3
 * matrix as the common middle form. Quaternion to Euler, look direction to quaternion and from-to
 * rotation build a local matrix first, then read the result out of it. Degenerate directions are
 * caught by length tests before any division.
 */
#include "Runtime/foundation/math/Rotation.h"

#include "Runtime/foundation/math/MathConstants.h"

#include <cmath>

namespace
{
// Beyond this size of the (1, 2) element the x rotation counts as a quarter
// turn and y and z can no longer be told apart.
constexpr float kGimbalLockLimit = 0.999f;
// Angles below this get a full turn added; above kEulerUpperLimit one is
// taken away.
constexpr float kEulerLowerLimit = -0.0001f;
constexpr float kEulerUpperLimit = 6.2830853f;
// A look basis whose up axis has a squared length further than this from 1
// is not accepted.
constexpr float kOrthonormalTolerance = 0.000001f;

// Writes the nine rotation elements through Get, so one body serves both matrix sizes. The formula
// assumes unit length: a half turn about Z (0, 0, 1, 0) gives the diagonal -1, -1, 1.
template <class Matrix> void WriteQuaternionRotation(const Quaternionf& q, Matrix& m)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m.Get(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    m.Get(1, 0) = 2.0f * (x * y + z * w);
    m.Get(2, 0) = 2.0f * (x * z - y * w);
    m.Get(0, 1) = 2.0f * (x * y - z * w);
    m.Get(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    m.Get(2, 1) = 2.0f * (y * z + x * w);
    m.Get(0, 2) = 2.0f * (x * z + y * w);
    m.Get(1, 2) = 2.0f * (y * z - x * w);
    m.Get(2, 2) = 1.0f - 2.0f * (x * x + y * y);
}

// Adds or removes a single turn, which is enough for asin and atan2 results: -pi/2 becomes 3pi/2.
float WrapEulerAngle(float angle)
{
    if (angle < kEulerLowerLimit)
        return angle + kTwoPI;
    if (angle > kEulerUpperLimit)
        return angle - kTwoPI;
    return angle;
}
} // namespace

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m)
{
    WriteQuaternionRotation(q, m);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    WriteQuaternionRotation(q, m);
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0.0f;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
    m.Get(3, 3) = 1.0f;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation the trace is 4w² - 1, so root is 2w and above 1 here, which keeps the
    // division well conditioned. The identity has trace 3, root 2 and w 1.
    if (trace > 0.0f)
    {
        const float root = std::sqrt(trace + 1.0f);
        q.w = root * 0.5f;
        const float s = 0.5f / root;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // Work from the largest diagonal element; ties keep the lower index.
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];

        // root is twice the component q[i]. A half turn about X has the diagonal 1, -1, -1, so i
        // is 0, root is 2, x is 1 and w is 0. Dividing by a w near zero is avoided this way.
        const float root = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = root * 0.5f;
        const float s = 0.5f / root;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    q = Normalize(q);
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler)
{
    bool unique;
    // For Ry * Rx * Rz this element is -sin(x). The other elements read below carry a factor
    // cos(x), which cancels inside atan2 but vanishes at a quarter turn.
    const float m12 = m.Get(1, 2);
    if (m12 < kGimbalLockLimit)
    {
        if (m12 > -kGimbalLockLimit)
        {
            euler.x = std::asin(-m12);
            euler.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
            euler.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
            unique = true;
        }
        else
        {
            euler.x = kHalfPI;
            // With sin(x) at 1 the top row depends on y - z alone, so y receives that difference.
            // In the opposite lock below it receives y + z, which is why the sign of the element
            // changes there.
            euler.y = std::atan2(m.Get(0, 1), m.Get(0, 0));
            euler.z = 0.0f;
            unique = false;
        }
    }
    else
    {
        euler.x = kThreeHalfPI;
        euler.y = std::atan2(-m.Get(0, 1), m.Get(0, 0));
        euler.z = 0.0f;
        unique = false;
    }

    euler.x = WrapEulerAngle(euler.x);
    euler.y = WrapEulerAngle(euler.y);
    euler.z = WrapEulerAngle(euler.z);
    return unique;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    Vector3f euler(0.0f, 0.0f, 0.0f);
    // The uniqueness result is dropped, so callers get the z = 0 form at the gimbal lock without
    // being told.
    MatrixToEuler(m, euler);
    return euler;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& m)
{
    Vector3f z = forward;
    const float zLength = Magnitude(z);
    if (zLength < kVectorLengthEpsilon)
    {
        m.SetIdentity();
        return false;
    }
    z = z / zLength;

    // The cross product vanishes when up is parallel to forward, and also when up itself is close
    // to zero; both end in the identity below.
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < kVectorLengthEpsilon)
    {
        m.SetIdentity();
        return false;
    }
    x = x / xLength;

    const Vector3f y = Cross(z, x);
    // y needs no division, being the cross product of two perpendicular unit vectors. The negated
    // test also rejects NaN, which a plain "greater than" would let through.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < kOrthonormalTolerance))
        return false;

    const Vector3f* columns[3] = {&x, &y, &z};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) = (*columns[column])[row];
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& q)
{
    // The local matrix takes the identity written on failure, so q stays untouched.
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, m))
        return false;
    MatrixToQuaternion(m, q);
    return true;
}

Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to)
{
    const float fromLength = Magnitude(from);
    const float toLength = Magnitude(to);
    if (fromLength < kVectorLengthEpsilon || toLength < kVectorLengthEpsilon)
        return Quaternionf::identity();

    Matrix3x3f m;
    m.SetFromToRotation(from / fromLength, to / toLength);
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}
