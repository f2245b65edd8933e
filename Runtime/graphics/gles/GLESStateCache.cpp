#include "Runtime/graphics/gles/GLESStateCache.h"

#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/graphics/gles/GLESCallTable.h"

namespace
{
constexpr Vector4f kUnknownColor(-1.0f, -1.0f, -1.0f, -1.0f);

// Main thread only.
GLESStateCache* s_Current = nullptr;
} // namespace

GLESStateCache::GLESStateCache()
{
    worldMatrix.SetIdentity();
    projectionMatrix.SetIdentity();
    worldViewMatrix.SetIdentity();
    for (int& type : lightTypes)
        type = kLightDirectional;
    materialDiffuse = materialAmbient = materialSpecular = materialEmission = ambientLight = kUnknownColor;
    constantColor = kUnknownColor;
}

void GLESStateCache::Reset()
{
    transformDirty = kAllTransformsDirty;

    textureUnitsInUse = 0;
    texGenPositionMask = 0;
    texGenNormalMask = 0;
    activeTextureUnit = -1;

    program = nullptr;
    programParameters = nullptr;
    programValues = nullptr;
    programValuesLength = 0;
    programName = -1;

    for (int& type : lightTypes)
        type = kLightDirectional;
    activeLights = 0;

    colorMaterial = -1;
    lightingEnabled = false;
    separateSpecular = false;
    vertexColorFlag = true;
    normalization = -1;

    alphaReference = -1.0f;
    alphaFunction = -1;

    blendEnabled = srcBlend = dstBlend = srcBlendAlpha = dstBlendAlpha = blendOp = blendOpAlpha = -1;

    cullMode = -1;
    polygonOffsetFactor = -1000.0f;
    polygonOffsetUnits = -1000.0f;

    normalizationBackface = false;
    userBackface = false;
    SendFrontFace();

    materialDiffuse = materialAmbient = materialSpecular = materialEmission = ambientLight = kUnknownColor;
    materialShininess = -1.0f;
    colorWriteMask = -1;
    constantColor = kUnknownColor;

    for (int i = 0; i < 4; ++i)
    {
        viewport[i] = 0;
        scissorRect[i] = 0;
    }
    scissorEnabled = -1;

    blendState = nullptr;
    depthState = nullptr;
    stencilState = nullptr;
    stencilReference = -1;
    rasterState = nullptr;
}

void GLESStateCache::SendFrontFace() const
{
    GLES().FrontFace(normalizationBackface == userBackface ? GL_CW : GL_CCW);
}

GLESStateCache* GetCurrentGLESStateCache()
{
    return s_Current;
}

void SetCurrentGLESStateCache(GLESStateCache* cache)
{
    s_Current = cache;
}
