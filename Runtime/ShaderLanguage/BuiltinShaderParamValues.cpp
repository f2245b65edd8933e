#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"

namespace
{
// Light positions start at (1, 0, 0, 0): a directional light along +X rather
// than a point at the origin, until the device writes real lights.
constexpr int kFirstLightPosition = 8;
constexpr int kLastLightPosition = 15;
}

BuiltinShaderParamValues::BuiltinShaderParamValues() : perDrawVector(0.0f, 0.0f, 0.0f, 0.0f), defaultTextureIDs{}
{
    for (int i = 0; i < kBuiltinVectorParamCount; ++i)
        vectors[i] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = kFirstLightPosition; i <= kLastLightPosition; ++i)
        vectors[i].x = 1.0f;
    for (Matrix4x4f& matrix : matrices)
        matrix.SetZero();
}
