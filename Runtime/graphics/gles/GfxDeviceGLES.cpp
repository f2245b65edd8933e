/*
 * Keeps the transforms, winding flags and fixed-function values of a GL device in m_State and
 * m_BuiltinValues, and brings GL and these records to a common start. Matrix setters store their
 * input and mark it in transformDirty; the world-view product is worked out only when
 * GetWorldViewMatrix finds a mark. A derived constructor has to call FinishConstruction, which
 * runs InvalidateState, the same reset that serves later whenever the cached state can no longer
 * be relied on.
 */
#include "Runtime/graphics/gles/GfxDeviceGLES.h"

#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/FixedFunctionProgramGLES.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"

namespace
{
constexpr int kDeviceAlignment = 16;
constexpr Vector4f kOne(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Vector4f kZero(0.0f, 0.0f, 0.0f, 0.0f);
// Either bit makes the world-view product stale, so the two are tested and cleared together.
constexpr uint32_t kWorldViewDirty = kWorldMatrixDirty | kViewMatrixDirty;
} // namespace

void* GfxDeviceGLES::operator new(size_t size)
{
    return MemAlloc(size, kMemGfxDevice, kDeviceAlignment);
}

// The destructor is virtual, so deleting through a base pointer also ends here, and the block goes
// back under the label it was allocated with.
void GfxDeviceGLES::operator delete(void* block)
{
    MemFree(block, kMemGfxDevice);
}

GfxDeviceGLES::GfxDeviceGLES()
{
    SetCurrentGLESStateCache(&m_State);
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // The generated programs hold GL names of this device's context, which a
    // later device of the same kind may not share.
    GetFixedFunctionCachesGLES(IsGLES3()).Clear();
    ResetImmediateMode();
    delete m_DynamicVBO;
    // Another device may have registered its own cache since; only this device's pointer is
    // withdrawn, as it would dangle.
    if (GetCurrentGLESStateCache() == &m_State)
        SetCurrentGLESStateCache(nullptr);
}

// Called from the derived constructors, not from the base one: InvalidateState calls the pure
// virtual DisableVertexAttributeArrays, which has an implementation only once the derived part is
// being constructed.
void GfxDeviceGLES::FinishConstruction(GfxDeviceRenderer renderer)
{
    ResetBaseState();
    InvalidateState();
    m_Renderer = renderer;
    m_IsThreadable = true;
    m_BottomUpTextureCoords = true;
    // The depth state is not cleared with these three, because InvalidateState has just set it to
    // the object that describes the depth calls it sent.
    m_State.blendState = nullptr;
    m_State.stencilState = nullptr;
    m_State.rasterState = nullptr;
}

void GfxDeviceGLES::InvalidateState()
{
    m_FogParams.fogMode = kFogUnknown;
    m_FogParams.color = Vector4f(-1.0f, -1.0f, -1.0f, -1.0f);
    m_FogParams.start = -1.0f;
    m_FogParams.end = -1.0f;
    m_FogParams.density = -1.0f;

    m_State.Reset();
    DisableVertexAttributeArrays();
    // Set after the reset, so that the marks outlast it and the next GetWorldViewMatrix multiplies
    // afresh.
    m_State.transformDirty = kAllTransformsDirty;
    ResetImmediateMode();

    GLESCallTable& gl = GLES();
    gl.DepthFunc(GL_NEVER);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    // The depth object of those calls, so the next depth state sends what differs from them.
    DepthStateDesc depthOff;
    depthOff.depthWrite = false;
    depthOff.depthFunc = kFuncDisabled;
    m_State.depthState = CreateDepthState(depthOff);

    Vector4f* vectors = m_BuiltinValues.vectors;
    // Relies on the material slots being consecutive, with emission first and shininess last; a
    // slot added between them is set to one as well.
    for (int slot = kShaderVecFFMatEmission; slot <= kShaderVecFFMatShininess; ++slot)
        vectors[slot] = kOne;
    vectors[kShaderVecFFAlphaTestRef] = kZero;
    vectors[kShaderVecFFFogColor] = kZero;
    vectors[kShaderVecFFFogParams] = kZero;
    vectors[kShaderVecFFColor] = kOne;
    for (int i = 0; i < kFixedFunctionTextureEnvColorCount; ++i)
        vectors[kShaderVecFFTextureEnvColor0 + i] = kZero;
    ApplyPendingRenderTargets();
}

void GfxDeviceGLES::SetUserBackfaceMode(bool enable)
{
    if (m_State.userBackface == enable)
        return;
    m_State.userBackface = enable;
    m_State.SendFrontFace();
}

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    m_State.transformDirty |= kWorldMatrixDirty;
}

void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_State.transformDirty |= kWorldViewDirty;
    Matrix4x4f* matrices = m_BuiltinValues.matrices;
    matrices[kShaderMatView] = matrix;
    // Uses the projection stored by then, so a new projection has to be set before the view to be
    // part of this product.
    MultiplyMatrices4x4(matrices[kShaderMatProj], matrix, matrices[kShaderMatViewProj]);
    // A world matrix set before the view is lost here; callers set the view first, then the world.
    m_State.worldMatrix.SetIdentity();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // Kept twice: the projection getters return the copy in the state cache, while view-projection
    // is computed from the built-in value.
    m_State.projectionMatrix = matrix;
    m_BuiltinValues.matrices[kShaderMatProj] = matrix;
    m_State.transformDirty |= kProjectionMatrixDirty;
}

void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& out)
{
    if ((m_State.transformDirty & kWorldViewDirty) != 0)
    {
        // The world transform applies first, then the view. Two SetWorldMatrix calls followed by
        // two reads cost one multiplication, with the second matrix. The projection bit stays set,
        // since this product does not involve it.
        MultiplyMatrices4x4(m_BuiltinValues.matrices[kShaderMatView], m_State.worldMatrix, m_State.worldViewMatrix);
        m_State.transformDirty &= ~kWorldViewDirty;
    }
    out = m_State.worldViewMatrix;
}

void GfxDeviceGLES::SetNormalizationBackface(int mode, bool backface)
{
    // Stored ahead of the early return, so a new mode is kept even when the winding stays the same
    // and nothing is sent.
    m_State.normalization = mode;
    if (m_State.normalizationBackface == backface)
        return;
    m_State.normalizationBackface = backface;
    m_State.SendFrontFace();
}

void GfxDeviceGLES::PresentFrame()
{
    // Without a platform callback the frame is not presented and the call does nothing.
    if (const auto present = GetGfxDevicePlatform().presentFrame)
        present();
}

void GfxDeviceGLES::FinishRendering()
{
    GLES().Finish();
}

GpuProgram* GfxDeviceGLES::CreateGlslGpuProgram(const std::string& text, CreateGpuProgramOutput& output)
{
    return new GlslGpuProgramGLES(text, output);
}

uintptr_t GfxDeviceGLES::GetNativeTexturePointer(int textureID)
{
    return FindRegisteredNativeTexture(textureID);
}

bool GfxDeviceGLES::TexUnitNeedsPositions(int unit)
{
    // Bit n of the mask stands for unit n. With mask 5 (units 0 and 2) and two units in use, unit
    // 0 answers true and unit 2 false.
    return m_State.program == nullptr && unit < m_State.textureUnitsInUse &&
           (m_State.texGenPositionMask & (1u << unit)) != 0;
}

bool GfxDeviceGLES::TexUnitNeedsNormals(int unit)
{
    return m_State.program == nullptr && unit < m_State.textureUnitsInUse &&
           (m_State.texGenNormalMask & (1u << unit)) != 0;
}

bool GfxDeviceGLES::TexGenNeedsPositions()
{
    return m_State.texGenPositionMask != 0 && m_State.program == nullptr;
}

bool GfxDeviceGLES::TexGenNeedsNormals()
{
    return m_State.texGenNormalMask != 0 && m_State.program == nullptr;
}

DynamicVBO& GfxDeviceGLES::GetDynamicVBO()
{
    // Creation waits for the first request because CreateDynamicVBO is virtual and picks the
    // buffer class of the derived device.
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = CreateDynamicVBO();
    return *m_DynamicVBO;
}
