/*
 * Keeps the record of what GL was last told, and puts it back to values that force state to be
 * sent again. Construction just fills in fields, while Reset also sends the front face through the
 * active call table, which must therefore be usable by then. The current cache is a plain pointer
 * that is not owned here, so whoever registers a cache must clear it before the cache goes away.
 */
#include "Runtime/graphics/gles/GLESStateCache.h"

#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/graphics/gles/GLESCallTable.h"

namespace
{
constexpr Vector4f kUnknownColor(-1.0f, -1.0f, -1.0f, -1.0f);

// Main thread only.
GLESStateCache* s_Current = nullptr;
} // namespace

void ResetTextureUnitRecord(TextureUnitState& unit)
{
    unit.matrix.SetIdentity();
    for (float& channel : unit.envColor)
        channel = -1.0f;
    unit.mipBias = 1000000.0f;
    // Signed -1 rather than 0, because 0 is a real binding in GL: no texture.
    unit.boundName = -1;
    unit.colorCombiner = 0xFFFFFFFFu;
    unit.alphaCombiner = 0xFFFFFFFFu;
    unit.dimension = 0;
    unit.texGen = kTexGenUnknown;
    unit.identityMatrix = true;
    unit.projectiveMatrix = false;
    unit.usesPositionTexGen = false;
    unit.usesNormalTexGen = false;
}

// The two flags are derived from the mode, so change the mode through here to keep them in step.
// Eye-linear sets the position flag and clears the normal flag; a mode in neither group, such as
// the unknown one, clears both.
void SetTextureUnitTexGen(TextureUnitState& unit, int mode)
{
    unit.texGen = mode;
    unit.usesPositionTexGen = mode == kTexGenObjectLinear || mode == kTexGenEyeLinear;
    unit.usesNormalTexGen = mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal;
}

GLESStateCache::GLESStateCache()
{
    for (TextureUnitState& unit : textureUnits)
        ResetTextureUnitRecord(unit);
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
    // The matrices keep their values, so marking them all dirty is what makes the world-view
    // product count as stale.
    transformDirty = kAllTransformsDirty;

    textureUnitsInUse = 0;
    texGenPositionMask = 0;
    texGenNormalMask = 0;
    activeTextureUnit = -1;
    for (TextureUnitState& unit : textureUnits)
        ResetTextureUnitRecord(unit);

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

    // A bool has no unknown value, so the winding is made known by sending it. Both flags must be
    // cleared before the call, which reads them: equal flags give GL_CW.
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
    // Each flag flips the winding, and two flips cancel: one flag set gives GL_CCW, both set give
    // GL_CW again.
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
