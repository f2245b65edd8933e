#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

// Natives of NexilEngine.Matrix4x4. The managed matrix is the engine's
// Matrix4x4f: sixteen floats, column-major. Results are written through the
// last pointer.

// A singular matrix comes back unchanged.
void Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result);
void Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* pos, const Quaternionf* q, const Vector3f* s, Matrix4x4f* result);

void Register_Matrix4x4_INTERNAL_CALL_Inverse();
void Register_Matrix4x4_INTERNAL_CALL_TRS();
