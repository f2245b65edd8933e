/*
 * Calls the native entry points behind the managed quaternion type directly, without a script
 * host. Inputs and results travel by pointer, so tests often fill the result beforehand with
 * values that the call must overwrite. Results that have to be exact are compared bit by bit;
 * geometric ones are compared within a tolerance, often by rotating a vector and looking at where
 * it lands. Tests concerned with logging hold a recorder that captures entries for as long as it
 * lives.
 */
#include "bindings/Quaternion.h"

#include "Runtime/foundation/logging/Logging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr float kTolerance = 1e-5f;

// Records the log entries made while it lives and keeps them off the console.
class LogRecorder
{
public:
    LogRecorder()
    {
        // The list is static and outlives each recorder, so entries from an earlier test are
        // dropped first.
        s_Entries.clear();
        SetConsoleHook(&Silent);
        SetLogCallback(&Record, false);
    }
    ~LogRecorder()
    {
        SetLogCallback(nullptr, false);
        SetConsoleHook(nullptr);
    }
    // A copy's destructor would take the hooks away while the first recorder is still in use.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    struct Entry
    {
        std::string message;
        LogType type;
    };
    // Written by the log callback, on this (the main) thread only.
    static inline std::vector<Entry> s_Entries;

private:
    // Static, so that it can be passed as a plain function pointer; with no object to write to,
    // the entries are static too.
    static void Record(const std::string& message, const std::string&, LogType type)
    {
        s_Entries.push_back({message, type});
    }
    static int Silent(int, const char*, va_list) { return 0; }
};

bool SameBits(float a, float b)
{
    // Stricter than ==: 0.0 and -0.0 count as different, while a NaN matches a NaN with the same
    // bits.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSame(const Quaternionf& expected, const Quaternionf& actual)
{
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameBits(expected[i], actual[i])) << expected[i] << " vs " << actual[i];
    }
}

void ExpectNear(const Vector3f& expected, const Vector3f& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
    EXPECT_NEAR(expected.z, actual.z, kTolerance);
}

void ExpectNear(const Quaternionf& expected, const Quaternionf& actual)
{
    // Components are compared directly, so -q fails against q although both describe the same
    // rotation.
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i], actual[i], kTolerance);
    }
}

// q * v through the rotation matrix, as the managed side does it.
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    // The vector becomes a quaternion with w 0 and the w of the product is dropped. The conjugate
    // equals the inverse only at unit length; a q of length 2 would scale the result by 4.
    const Quaternionf p(v.x, v.y, v.z, 0.0f);
    const Quaternionf r = q * p * Conjugate(q);
    return Vector3f(r.x, r.y, r.z);
}

Quaternionf AngleAxis(float degrees, const Vector3f& axis)
{
    Quaternionf q;
    Quaternion_INTERNAL_CALL_AngleAxis(degrees, &axis, &q);
    return q;
}

// A result slot filled with a value no native produces, to see that it is written.
Quaternionf Poisoned()
{
    return Quaternionf(7.0f, 7.0f, 7.0f, 7.0f);
}

struct DegenerateAxis
{
    float angle;
    Vector3f axis;
};

class AngleAxisWithoutAxis : public ::testing::TestWithParam<DegenerateAxis>
{
};

TEST_P(AngleAxisWithoutAxis, IsTheIdentity)
{
    // The preset sevens make sure that an early return without a write would fail.
    Quaternionf q = Poisoned();
    Quaternion_INTERNAL_CALL_AngleAxis(GetParam().angle, &GetParam().axis, &q);
    ExpectSame(Quaternionf::identity(), q);
}

// Covers a zero axis, two too short to give a direction, and a NaN. Every ordered comparison with
// NaN is false, so a check written only as "length below limit" would let that one through.
INSTANTIATE_TEST_SUITE_P(Axes, AngleAxisWithoutAxis,
                         ::testing::Values(DegenerateAxis{90.0f, Vector3f(0.0f, 0.0f, 0.0f)},
                                           DegenerateAxis{90.0f, Vector3f(0.0f, 0.0f, 1e-7f)},
                                           DegenerateAxis{45.0f, Vector3f(-1e-6f, 0.0f, 0.0f)},
                                           DegenerateAxis{30.0f, Vector3f(NAN, 0.0f, 0.0f)}));

TEST(QuaternionBindings, AngleAxis_NormalisesTheAxis)
{
    // Half of 180 degrees has sine 1, so an axis of length 2 must give y exactly 1, not 2.
    const Quaternionf q = AngleAxis(180.0f, Vector3f(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(SameBits(0.0f, q.x));
    EXPECT_TRUE(SameBits(1.0f, q.y));
    EXPECT_TRUE(SameBits(0.0f, q.z));
    // The half angle is the float nearest pi/2, whose cosine is not 0.
    EXPECT_TRUE(SameBits(std::cos(1.5707964f), q.w)) << q.w;
}

TEST(QuaternionBindings, AngleAxis_ConvertsDegreesInSinglePrecision)
{
    const Quaternionf q = AngleAxis(90.0f, Vector3f(0.0f, 0.0f, 1.0f));
    // The expression keeps the order of the float operations, since another order could round
    // differently and change the last bit: 0.25, 0.5, about 1.5707964, then about 0.7853982.
    const float halfAngle = 90.0f / 360.0f * 2.0f * 3.1415927f * 0.5f;
    EXPECT_TRUE(SameBits(std::sin(halfAngle), q.z));
    EXPECT_TRUE(SameBits(std::cos(halfAngle), q.w));
    ExpectNear(Vector3f(0.0f, 1.0f, 0.0f), Rotate(q, Vector3f(1.0f, 0.0f, 0.0f)));
}

TEST(QuaternionBindings, FromToRotation_TurnsFromOntoTo)
{
    // Lengths 2 and 5 differ on purpose for the check: only the directions may count, so unit x
    // has to land on unit z.
    const Vector3f from(2.0f, 0.0f, 0.0f);
    const Vector3f to(0.0f, 0.0f, 5.0f);
    Quaternionf q = Poisoned();
    Quaternion_INTERNAL_CALL_FromToRotation(&from, &to, &q);
    ExpectNear(Vector3f(0.0f, 0.0f, 1.0f), Rotate(q, Vector3f(1.0f, 0.0f, 0.0f)));

    const Vector3f zero(0.0f, 0.0f, 0.0f);
    // q still holds the turn from above, so finding the identity shows that this call wrote its
    // result too.
    Quaternion_INTERNAL_CALL_FromToRotation(&zero, &to, &q);
    ExpectSame(Quaternionf::identity(), q);
}

TEST(QuaternionBindings, LookRotation_OfAZeroForward_LogsAndGivesTheIdentity)
{
    LogRecorder log;
    const Vector3f forward(0.0f, 0.0f, 0.0f);
    const Vector3f up(0.0f, 1.0f, 0.0f);
    Quaternionf q = Poisoned();
    Quaternion_INTERNAL_CALL_LookRotation(&forward, &up, &q);
    ExpectSame(Quaternionf::identity(), q);
    // Checked fatally, because the lines below index the first entry.
    ASSERT_EQ(1u, LogRecorder::s_Entries.size());
    EXPECT_EQ("Look rotation viewing vector is zero", LogRecorder::s_Entries[0].message);
    EXPECT_EQ(kLogTypeLog, LogRecorder::s_Entries[0].type);
}

TEST(QuaternionBindings, LookRotation_ParallelToUp_TurnsZOntoForwardWithoutLogging)
{
    LogRecorder log;
    // Forward and up share a line, so their cross product is zero and gives no sideways axis; the
    // result must still be a unit rotation that takes z to forward.
    const Vector3f forward(0.0f, 5.0f, 0.0f);
    const Vector3f up(0.0f, 1.0f, 0.0f);
    Quaternionf q = Poisoned();
    Quaternion_INTERNAL_CALL_LookRotation(&forward, &up, &q);
    ExpectNear(Vector3f(0.0f, 1.0f, 0.0f), Rotate(q, Vector3f(0.0f, 0.0f, 1.0f)));
    EXPECT_NEAR(1.0f, std::sqrt(Dot(q, q)), kTolerance);
    EXPECT_TRUE(LogRecorder::s_Entries.empty());
}

TEST(QuaternionBindings, LookRotation_KeepsUpwardsUp)
{
    const Vector3f forward(3.0f, 0.0f, 0.0f);
    const Vector3f up(0.0f, 2.0f, 0.0f);
    Quaternionf q = Poisoned();
    Quaternion_INTERNAL_CALL_LookRotation(&forward, &up, &q);
    ExpectNear(Vector3f(1.0f, 0.0f, 0.0f), Rotate(q, Vector3f(0.0f, 0.0f, 1.0f)));
    ExpectNear(Vector3f(0.0f, 1.0f, 0.0f), Rotate(q, Vector3f(0.0f, 1.0f, 0.0f)));
}

TEST(QuaternionBindings, Slerp_ClampsTButUnclampedSlerpDoesNot)
{
    const Quaternionf a = Quaternionf::identity();
    const Quaternionf b = AngleAxis(90.0f, Vector3f(0.0f, 1.0f, 0.0f));
    Quaternionf atOne, atTwo, atZero, atMinusOne, unclamped;
    Quaternion_INTERNAL_CALL_Slerp(&a, &b, 1.0f, &atOne);
    Quaternion_INTERNAL_CALL_Slerp(&a, &b, 2.0f, &atTwo);
    Quaternion_INTERNAL_CALL_Slerp(&a, &b, 0.0f, &atZero);
    Quaternion_INTERNAL_CALL_Slerp(&a, &b, -1.0f, &atMinusOne);
    // Clamped calls must match bit for bit: t 2 gives the result of t 1, and t -1 that of t 0.
    ExpectSame(atOne, atTwo);
    ExpectSame(atZero, atMinusOne);
    ExpectNear(b, atOne);
    // Without the clamp, t 2 goes on past b: twice the 90 degree turn is 180 degrees about the
    // same axis.
    Quaternion_INTERNAL_CALL_UnclampedSlerp(&a, &b, 2.0f, &unclamped);
    ExpectNear(AngleAxis(180.0f, Vector3f(0.0f, 1.0f, 0.0f)), unclamped);
}

TEST(QuaternionBindings, Inverse_IsTheConjugateOfANonUnitQuaternion)
{
    // The squared length is 1 + 4 + 9 + 16 = 30. A full inverse would divide by it; the native
    // only flips the signs of x, y and z.
    const Quaternionf q(1.0f, 2.0f, 3.0f, 4.0f);
    Quaternionf inverse = Poisoned();
    Quaternion_INTERNAL_CALL_Inverse(&q, &inverse);
    ExpectSame(Quaternionf(-1.0f, -2.0f, -3.0f, 4.0f), inverse);
}

TEST(QuaternionBindings, ToEulerRad_NormalisesFirst)
{
    const Vector3f euler(0.3f, 0.2f, 0.1f);
    Quaternionf q;
    Quaternion_INTERNAL_CALL_Internal_FromEulerRad(&euler, &q);
    // Length 4 with the same direction describes the same rotation, so the angles must come back
    // unchanged.
    const Quaternionf scaled = q * 4.0f;
    Vector3f back(7.0f, 7.0f, 7.0f);
    Quaternion_INTERNAL_CALL_Internal_ToEulerRad(&scaled, &back);
    ExpectNear(euler, back);
}

TEST(QuaternionBindings, ToEulerRad_OfARotationShorterThanTheLimit_IsThatOfTheIdentity)
{
    // Normalised, this would be (0, 1, 0, 0), a half turn about y. At length 9e-6 it must instead
    // give the angles of the identity.
    const Quaternionf tiny(0.0f, 9e-6f, 0.0f, 0.0f);
    Vector3f fromTiny(7.0f, 7.0f, 7.0f);
    Quaternion_INTERNAL_CALL_Internal_ToEulerRad(&tiny, &fromTiny);
    const Quaternionf identity = Quaternionf::identity();
    Vector3f fromIdentity(7.0f, 7.0f, 7.0f);
    Quaternion_INTERNAL_CALL_Internal_ToEulerRad(&identity, &fromIdentity);
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), fromIdentity);
    // Bits are compared so that even the sign of a zero has to agree, which the tolerance check
    // above cannot see.
    EXPECT_TRUE(SameBits(fromIdentity.x, fromTiny.x) && SameBits(fromIdentity.y, fromTiny.y) &&
                SameBits(fromIdentity.z, fromTiny.z));
}

TEST(QuaternionBindings, FromEulerRad_RotatesZThenXThenY)
{
    // A quarter turn about y, in radians, takes +z onto +x.
    const Vector3f euler(0.0f, 1.5707964f, 0.0f);
    Quaternionf q;
    Quaternion_INTERNAL_CALL_Internal_FromEulerRad(&euler, &q);
    ExpectNear(Vector3f(1.0f, 0.0f, 0.0f), Rotate(q, Vector3f(0.0f, 0.0f, 1.0f)));
}
} // namespace
