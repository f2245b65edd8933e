#pragma once

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"

// The graphics device's current built-in shader values, addressed by the low
// 30 bits of a built-in property ID. Every device owns one; property lookups
// reach the active one (SetActiveBuiltinShaderParamValues).
struct BuiltinShaderParamValues
{
    BuiltinShaderParamValues();

    Vector4f vectors[kBuiltinVectorParamCount];
    Matrix4x4f matrices[kBuiltinMatrixParamCount];
    Prismal::TexEnv texEnvs[kBuiltinTexEnvParamCount];
    // The value of nexil_Scale: (0, 0, 0, inverse scale).
    Vector4f perDrawVector;
    // The device texture that stands in for an unbound texture of each
    // dimension (0 none, 1 1D, 2 2D, 3 3D, 4 cube, 5 any).
    int defaultTextureIDs[Prismal::kTexDimCount];
};
