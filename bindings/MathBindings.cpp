/*
 * Runs one register function per math native, eight for Quaternion and two for Matrix4x4, in no
 * required order; a new native of either type also needs its call added to this list.
 */
#include "bindings/MathBindings.h"

#include "bindings/Matrix4x4.h"
#include "bindings/Quaternion.h"

void RegisterMathBindings()
{
    Register_Quaternion_INTERNAL_CALL_AngleAxis();
    Register_Quaternion_INTERNAL_CALL_FromToRotation();
    Register_Quaternion_INTERNAL_CALL_LookRotation();
    Register_Quaternion_INTERNAL_CALL_Slerp();
    Register_Quaternion_INTERNAL_CALL_UnclampedSlerp();
    Register_Quaternion_INTERNAL_CALL_Inverse();
    Register_Quaternion_INTERNAL_CALL_Internal_ToEulerRad();
    Register_Quaternion_INTERNAL_CALL_Internal_FromEulerRad();
    Register_Matrix4x4_INTERNAL_CALL_Inverse();
    Register_Matrix4x4_INTERNAL_CALL_TRS();
}
