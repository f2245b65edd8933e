#include "bindings/Matrix4x4.h"

#include <mono/metadata/loader.h>

#include <type_traits>

static_assert(sizeof(Matrix4x4f) == 64 && std::is_trivially_copyable_v<Matrix4x4f>,
              "a managed Matrix4x4 is sixteen packed floats");

void Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result)
{
    // Scripts get a singular matrix back unchanged, while the engine's
    // inversion zeroes its output when it fails: invert into a scratch matrix.
    Matrix4x4f inverse;
    if (Matrix4x4f::Invert_Full(*m, inverse))
        *result = inverse;
    else
        *result = *m;
}

void Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* pos, const Quaternionf* q, const Vector3f* s, Matrix4x4f* result)
{
    result->SetTRS(*pos, *q, *s);
}

void Register_Matrix4x4_INTERNAL_CALL_Inverse()
{
    mono_add_internal_call("NexilEngine.Matrix4x4::INTERNAL_CALL_Inverse",
                           reinterpret_cast<const void*>(&Matrix4x4_INTERNAL_CALL_Inverse));
}

void Register_Matrix4x4_INTERNAL_CALL_TRS()
{
    mono_add_internal_call("NexilEngine.Matrix4x4::INTERNAL_CALL_TRS",
                           reinterpret_cast<const void*>(&Matrix4x4_INTERNAL_CALL_TRS));
}
