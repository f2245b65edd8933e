#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

// Natives of NexilEngine.Quaternion. The managed Vector3 and Quaternion are
// the engine's Vector3f and Quaternionf float for float, so they cross as
// pointers to those; each result is written through the last pointer.

// angle in degrees; an axis of length 1e-6 or less gives the identity.
void Quaternion_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result);
void Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* fromDirection, const Vector3f* toDirection,
                                             Quaternionf* result);
// A forward too short to look along logs "Look rotation viewing vector is zero" and gives the identity.
void Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards, Quaternionf* result);
// t is clamped to 0..1.
void Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* result);
void Quaternion_INTERNAL_CALL_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t,
                                             Quaternionf* result);
// The conjugate, not normalised.
void Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result);
// Radians; the rotation is normalised first.
void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result);
void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result);

void Register_Quaternion_INTERNAL_CALL_AngleAxis();
void Register_Quaternion_INTERNAL_CALL_FromToRotation();
void Register_Quaternion_INTERNAL_CALL_LookRotation();
void Register_Quaternion_INTERNAL_CALL_Slerp();
void Register_Quaternion_INTERNAL_CALL_UnclampedSlerp();
void Register_Quaternion_INTERNAL_CALL_Inverse();
void Register_Quaternion_INTERNAL_CALL_Internal_ToEulerRad();
void Register_Quaternion_INTERNAL_CALL_Internal_FromEulerRad();
