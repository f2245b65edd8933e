#pragma once

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"

#include <cstdint>

// Slots of the device's built-in values that the device and the renderer
// write by index, by their index in the name tables.
enum BuiltinShaderInstanceMatrix : int
{
    kShaderInstanceMatMVP = 0,
    kShaderInstanceMatMV = 1,
    kShaderInstanceMatM = 2,
    kShaderInstanceMatInvM = 3,
    kShaderInstanceMatTransMV = 4,
    kShaderInstanceMatInvTransMV = 5,
    kShaderInstanceMatTexture0 = 6,
    kShaderInstanceMatNormalMatrix = 14,
};

enum BuiltinShaderVector : int
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 8,
    kShaderVecSpotDirection0 = 16,
    kShaderVecLightAtten0 = 24,
    kShaderVecLightModelAmbient = 32,
    // "_WorldSpaceLightPos0" and "_LightColor0": the pixel light being drawn.
    kShaderVecWorldSpaceLightPos0 = 33,
    kShaderVecPixelLightColor0 = 34,
    kShaderVecProjectionParams = 36,
    // "nexil_4LightPosX0": the four vertex lights' x, then y, z and attenuation.
    kShaderVec4LightPosX0 = 68,
    kShaderVecFFColor = 101,
    kShaderVecFFTextureEnvColor0 = 102,
    kShaderVecFFMatEmission = 110,
    kShaderVecFFMatAmbient = 111,
    kShaderVecFFMatDiffuse = 112,
    kShaderVecFFMatSpecular = 113,
    kShaderVecFFMatShininess = 114,
    kShaderVecFFAlphaTestRef = 115,
    kShaderVecFFFogColor = 116,
    kShaderVecFFFogParams = 117,
};

enum BuiltinShaderMatrix : int
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
    // "_GUIClipTextureMatrix": the GUI clip texture's coordinates from a GUI vertex.
    kShaderMatGUIClipTexture = 13,
    // "_LightMatrix0": world to the pixel light's cookie space.
    kShaderMatLight0 = 14,
};

constexpr int kFixedFunctionTextureEnvColorCount = 8;

// Where a GPU program expects the per-draw built-in values: for each per-draw
// matrix and for "nexil_Scale", the program's location, size and constant
// buffer, or -1 when the program does not use it. The device keeps one table
// for the time no program is bound.
struct BuiltinShaderParamIndices
{
    struct MatrixParam
    {
        int index = -1;
        int16_t rowCount = 0;
        int16_t colCount = 0;
        int cbID = -1;
    };
    struct VectorParam
    {
        int index = -1;
        int16_t dimension = 0;
        int cbID = -1;
    };

    MatrixParam matrices[kBuiltinInstanceMatrixParamCount];
    VectorParam vector;

    // When name is a per-draw matrix, records where the program has it and
    // answers true; otherwise false and nothing changes.
    bool CheckMatrixParam(const char* name, int index, int rowCount, int colCount, int cbID);
    // The same for the per-draw vector.
    bool CheckVectorParam(const char* name, int index, int dimension, int cbID);
};
