#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/graphics/gles/RenderStateObjectsGLES.h"
#include "Runtime/graphics/gles/TextureUnitState.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

class GlslGpuProgramGLES;
class GpuProgramParameters;

// Dirty bits of the transforms: the world or view matrix changed (the cached
// world-view product is stale), the projection changed (never read).
enum TransformDirtyBits : uint32_t
{
    kWorldMatrixDirty = 1u << 0,
    kViewMatrixDirty = 1u << 1,
    kProjectionMatrixDirty = 1u << 2,
    kAllTransformsDirty = kWorldMatrixDirty | kViewMatrixDirty | kProjectionMatrixDirty,
};

constexpr int kMaxSupportedVertexLights = 8;

// What an OpenGL ES device last told GL. The devices never read state back:
// a request equal to the cached value sends nothing. Every cached value has a
// reset value that no request equals (Reset), so the next request after it
// always reaches GL. Main thread only; one device, and so one cache, at a time.
struct GLESStateCache
{
    GLESStateCache();

    // Writes every reset value (matrices and the device framebuffers are kept)
    // and sends glFrontFace for the reset front-face flags.
    void Reset();

    // glFrontFace(GL_CW) when the normalization-backface flag equals the user
    // flag, else GL_CCW.
    void SendFrontFace() const;

    // Transforms.
    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    uint32_t transformDirty = kAllTransformsDirty;

    // Texture units in use, the units generating coordinates from positions
    // and from normals, and the active unit (-1 unknown).
    int textureUnitsInUse = 0;
    uint32_t texGenPositionMask = 0;
    uint32_t texGenNormalMask = 0;
    int activeTextureUnit = -1;
    TextureUnitState textureUnits[kMaxTextureUnitsGLES];

    // The bound GLSL program, its parameters and value buffer (none while a
    // fixed-function draw is prepared), and the GL program name (-1 unknown).
    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameters* programParameters = nullptr;
    const uint8_t* programValues = nullptr;
    size_t programValuesLength = 0;
    int programName = -1;

    // Fixed-function lights.
    int lightTypes[kMaxSupportedVertexLights];
    int activeLights = 0;

    // Fixed-function draw state: colour-material mode (-1 unknown), lighting,
    // separate specular, whether the vertices carry colours, the normalization
    // mode (-1 unknown) and the topology of the coming draw.
    int8_t colorMaterial = -1;
    bool lightingEnabled = false;
    bool separateSpecular = false;
    bool vertexColorFlag = true;
    int normalization = -1;
    int topology = -1;

    // Alpha test.
    float alphaReference = -1.0f;
    int8_t alphaFunction = -1;

    // Blending (-1 unknown).
    int blendEnabled = -1;
    int srcBlend = -1;
    int dstBlend = -1;
    int srcBlendAlpha = -1;
    int dstBlendAlpha = -1;
    int blendOp = -1;
    int blendOpAlpha = -1;

    // Rasterisation.
    int cullMode = -1;
    float polygonOffsetFactor = -1000.0f;
    float polygonOffsetUnits = -1000.0f;

    // Winding: glFrontFace follows whether these two agree.
    bool normalizationBackface = false;
    bool userBackface = false;

    // Fixed-function material and ambient light (-1 unknown).
    Vector4f materialDiffuse;
    Vector4f materialAmbient;
    Vector4f materialSpecular;
    Vector4f materialEmission;
    Vector4f ambientLight;
    float materialShininess = -1.0f;

    int colorWriteMask = -1;
    Vector4f constantColor;

    int viewport[4] = {0, 0, 0, 0};
    int scissorRect[4] = {0, 0, 0, 0};
    // 1 enabled, 0 disabled, -1 unknown.
    int scissorEnabled = -1;

    // The state objects set now and the stencil reference (-1 unknown).
    const BlendStateObject* blendState = nullptr;
    const DepthStateObject* depthState = nullptr;
    const StencilStateObject* stencilState = nullptr;
    int stencilReference = -1;
    const RasterStateObject* rasterState = nullptr;
    // Every state object the device made; a reset keeps them.
    RenderStateObjectMaps stateObjects;

    // The two framebuffers the render-target code makes on demand (0 until then).
    GLuint deviceFramebuffers[2] = {0, 0};
};

// The cache of the device in use, through which programs and vertex buffers
// reach it; null while no device exists. A device's cache registers itself
// when made and withdraws when destroyed.
GLESStateCache* GetCurrentGLESStateCache();
void SetCurrentGLESStateCache(GLESStateCache* cache);
