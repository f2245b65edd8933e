#pragma once

#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

// Conversions between quaternions, rotation matrices and Euler angles.
// Euler angles are radians for the rotation Ry(y) * Rx(x) * Rz(z).

// The quaternion is used as given, not normalised.
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m);
// Also sets zero translation and the last row 0, 0, 0, 1.
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);

// m is a rotation; the result has unit length.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);

// Angles come out in [0, 2pi) (values just below 0 stay as they are). False
// at the gimbal lock (the x rotation within 0.999 of a quarter turn), where z
// is set to 0 and y takes the whole rotation about the vertical.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler);
Vector3f QuaternionToEuler(const Quaternionf& q);

// The rotation that maps +Z onto forward and +Y towards up (+X = up x forward).
// A forward shorter than 1e-5 or parallel to up writes the identity and gives
// false; a basis that does not come out orthonormal gives false and leaves m
// unchanged.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& m);
// False (q unchanged) where LookRotationToMatrix fails.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& q);

// The rotation turning from onto to; identity when either is shorter than 1e-5.
Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to);
