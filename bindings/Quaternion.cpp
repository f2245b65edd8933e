/*
 * Implements the rotation natives of the managed Quaternion as free functions that read their
 * operands through pointers and write one result through the last pointer. The heavier math
 * belongs to the foundation library; what is added here is the handling of edge cases, such as
 * clamping t, normalising, or answering with the identity when a direction or rotation is too
 * short to use. Next to the natives stand their registration functions, which bind each one to its
 * managed name and must have run before a script makes the call. The functions keep no state
 * between calls.
 */
#include "bindings/Quaternion.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Rotation.h"

#include <mono/metadata/loader.h>

#include <cmath>
#include <type_traits>

// The natives read and write managed memory through these engine types, so a change of size or a
// non-trivial copy has to stop the build instead of shifting fields at run time.
static_assert(sizeof(Vector3f) == 12 && std::is_trivially_copyable_v<Vector3f>,
              "a managed Vector3 is three packed floats");
static_assert(sizeof(Quaternionf) == 16 && std::is_trivially_copyable_v<Quaternionf>,
              "a managed Quaternion is four packed floats");

namespace
{
// The value of pi the degree conversion uses, in single precision.
constexpr float kPi = 3.1415927f;
constexpr float kDegreesPerTurn = 360.0f;
// Axes of this length or less have no direction.
constexpr float kMinAxisLength = 0.000001f;
// Forward vectors of this length or less have no direction; rotations of
// this length or less normalise to the identity.
constexpr float kMinDirectionLength = 0.00001f;

float Clamp01(float t)
{
    // A NaN fails both comparisons and comes back unchanged.
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
} // namespace

void Quaternion_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result)
{
    // The axis may have any length above the minimum, because dividing the sine by m normalises
    // it. For 90 degrees about (0, 2, 0), m is 2, the half angle 0.785 and s 0.354, which gives
    // (0, 0.707, 0, 0.707).
    const float m = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
    if (m > kMinAxisLength)
    {
        // Degrees to radians, halved, left to right in single precision.
        const float halfAngle = angle / kDegreesPerTurn * 2.0f * kPi * 0.5f;
        const float s = std::sin(halfAngle) / m;
        *result = Quaternionf(axis->x * s, axis->y * s, axis->z * s, std::cos(halfAngle));
        return;
    }
    *result = Quaternionf::identity();
}

void Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* fromDirection, const Vector3f* toDirection,
                                             Quaternionf* result)
{
    *result = FromToQuaternion(*fromDirection, *toDirection);
}

void Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards, Quaternionf* result)
{
    // Worked on in a local, so that result is written only once one of the paths has an answer.
    Quaternionf q = Quaternionf::identity();
    if (LookRotationToQuaternion(*forward, *upwards, q))
    {
        *result = q;
        return;
    }
    // No usable up direction: turn +Z onto forward by the shortest way.
    const float length = Magnitude(*forward);
    // The check also guards the division below. A forward of (0, 3, 0) has length 3 and is passed
    // on as (0, 1, 0).
    if (length > kMinDirectionLength)
    {
        Matrix3x3f m;
        m.SetFromToRotation(Vector3f::zAxis, *forward / length);
        MatrixToQuaternion(m, q);
        *result = q;
        return;
    }
    // Reached only when both attempts failed. The script gets a log line and a usable rotation,
    // not an exception.
    LogString("Look rotation viewing vector is zero", 0, __FILE__, __LINE__, kLogModeLog);
    *result = Quaternionf::identity();
}

// A t of 1.5 acts as 1 and a t of -0.2 as 0, so the result stays between the two rotations.
void Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* result)
{
    *result = QuaternionSlerp(*from, *to, Clamp01(t));
}

// Differs from the clamped version only in handing t on as it is.
void Quaternion_INTERNAL_CALL_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t,
                                             Quaternionf* result)
{
    *result = QuaternionSlerp(*from, *to, t);
}

// The conjugate equals the inverse only for a unit rotation, so callers need normalised input: (0,
// 0, 0, 2) comes back as itself, while its true inverse is (0, 0, 0, 0.5).
void Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result)
{
    *result = Conjugate(*rotation);
}

void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result)
{
    // A copy, since the caller's rotation is const. Scaling matters because the input may have
    // drifted from unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1). A near-zero length takes the
    // identity, which avoids dividing by zero.
    Quaternionf q = *rotation;
    const float length = Magnitude(q);
    if (length < kMinDirectionLength)
        q = Quaternionf::identity();
    else
        q = q / length;
    *result = QuaternionToEuler(q);
}

void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result)
{
    *result = EulerToQuaternion(*euler);
}

void Register_Quaternion_INTERNAL_CALL_AngleAxis()
{
    // Mono finds the native by this string, namespace and class, then the method. It doesn't
    // compare signatures here, so the name and the parameter list must both be kept in step with
    // the managed declaration by hand.
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_AngleAxis",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_AngleAxis));
}

void Register_Quaternion_INTERNAL_CALL_FromToRotation()
{
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_FromToRotation",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_FromToRotation));
}

void Register_Quaternion_INTERNAL_CALL_LookRotation()
{
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_LookRotation",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_LookRotation));
}

void Register_Quaternion_INTERNAL_CALL_Slerp()
{
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_Slerp",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_Slerp));
}

void Register_Quaternion_INTERNAL_CALL_UnclampedSlerp()
{
    // Both slerps have the same signature, so swapping their pointers would still compile and show
    // only for t outside 0..1.
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_UnclampedSlerp));
}

void Register_Quaternion_INTERNAL_CALL_Inverse()
{
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_Inverse",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_Inverse));
}

void Register_Quaternion_INTERNAL_CALL_Internal_ToEulerRad()
{
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_Internal_ToEulerRad));
}

void Register_Quaternion_INTERNAL_CALL_Internal_FromEulerRad()
{
    mono_add_internal_call("NexilEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
                           reinterpret_cast<const void*>(&Quaternion_INTERNAL_CALL_Internal_FromEulerRad));
}
