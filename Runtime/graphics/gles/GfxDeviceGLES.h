#pragma once

#include "Runtime/graphics/device/GfxThreadableDevice.h"
#include "Runtime/graphics/gles/ConstantBuffersGLES.h"
#include "Runtime/graphics/gles/GLESStateCache.h"
#include "Runtime/graphics/gles/ImmediateModeGLES.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The GL texture name of the engine texture ID, made (and registered) on first use.
GLuint GetGLTextureName(int textureID);
// The key of a texture's entry in the texture-memory statistics (RegisterAllocation).
const void* TextureMemoryKeyGLES(int textureID);

// What the two OpenGL ES devices share: the state cache and everything both
// do the same way with it. They differ in the points GfxDeviceGLES20 and
// GfxDeviceGLES30 name. Devices live in memory of the GfxDevice label.
class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    // Also deletes the generated fixed-function shaders and programs of its kind.
    ~GfxDeviceGLES() override;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Forgets the cached GL state: the fog record, every cache value, the
    // vertex attribute arrays, the depth test (sent off: GL_NEVER, disabled,
    // no writes) and the fixed-function built-in values.
    void InvalidateState() override;

    // The projection is never inverted on these devices.
    void SetInvertProjectionMatrix(bool) override {}
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool enable) override;
    void SetUserRenderMode(bool) override {}
    bool GetUserRenderMode() override { return false; }

    // Render state (GfxDeviceGLESRenderState.cpp).
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;
    const BlendStateObject* CreateBlendState(const BlendStateDesc& desc) override;
    const DepthStateObject* CreateDepthState(const DepthStateDesc& desc) override;
    const StencilStateObject* CreateStencilState(const StencilStateDesc& desc) override;
    const RasterStateObject* CreateRasterState(const RasterStateDesc& desc) override;
    void SetBlendState(const BlendStateObject* state, float alphaRef) override;
    void SetRasterState(const RasterStateObject* state) override;
    void SetDepthState(const DepthStateObject* state) override;
    void SetStencilState(const StencilStateObject* state, int stencilRef) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int values[4]) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() override { return m_State.scissorEnabled == 1; }
    void GetScissorRect(int values[4]) override;

    // What the render-target code tells the state code about the colour
    // surface bound now: whether it takes colour at all (a depth-format
    // render texture, or a framebuffer without colour attachments, does not)
    // and its sample count. The back buffer takes colour with one sample.
    void SetActiveColorTarget(bool takesColor, int samples)
    {
        m_ActiveTargetTakesColor = takesColor;
        m_ActiveTargetSamples = samples;
    }

    GpuProgram* CreateGlslGpuProgram(const std::string& text, CreateGpuProgramOutput& output) override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    // Also makes the world matrix the identity and recomputes view-projection.
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    // View-projection follows only at the next SetViewMatrix.
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Recomputed (view * world) only after the world or view matrix changed.
    void GetWorldViewMatrix(Matrix4x4f& out) override;
    const Matrix4x4f& GetWorldMatrix() override { return m_State.worldMatrix; }
    const Matrix4x4f& GetViewMatrix() override { return m_BuiltinValues.matrices[kShaderMatView]; }
    const Matrix4x4f& GetProjectionMatrix() override { return m_State.projectionMatrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() override { return m_State.projectionMatrix; }
    void SetNormalizationBackface(int mode, bool backface) override;

    // Fixed-function state (GfxDeviceGLESFixedFunction.cpp): stored in the
    // state cache and the built-in values, sent at draw preparation.
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void SetAmbient(const float color[4]) override;
    void DisableLights(int firstIndex) override;
    void SetLight(int index, const GfxVertexLight& light) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    TextureCombiners* CreateTextureCombiners(int stageCount, const TextureCombinerStage* stages) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;

    // Texture units (GfxDeviceGLESTextures.cpp). glActiveTexture is sent only
    // on a change of unit and glBindTexture only when the unit holds another
    // name; sampler parameters are sent every time.
    void SetTexture(int shaderType, int unit, int samplerUnit, int textureID, int dimension, float mipBias) override;
    void SetTextureParams(int textureID, int dimension, int filterMode, int wrapMode, int anisoLevel, bool hasMips,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const Prismal::TexEnvBinding* bindings,
                                       const Vector4f* colors) override;
    // Texture upload (GfxDeviceGLESTextureUpload.cpp): each binds on unit 0,
    // converts or decompresses what the context cannot take, and records the
    // bytes in the texture-memory statistics under the texture ID.
    void UploadTexture2D(int textureID, int dimension, const std::uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, int uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureSubData2D(int textureID, const std::uint8_t* data, int mipLevel, int x, int y, int width,
                                int height, int format, int colorSpace) override;
    void UploadTextureCube(int textureID, const std::uint8_t* data, int totalDataSize, int faceDataSize, int size,
                           int format, int mipCount, int uploadFlags, int colorSpace) override;
    void UploadTexture3D(int textureID, const std::uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, int uploadFlags) override;
    // Deletes the GL texture, forgets its statistics entry, the unit records
    // holding it and the ID's GL name; nothing for an ID without one.
    void DeleteTexture(int textureID) override;
    // Makes sure the ID has a GL texture, binds it on unit 0 and packs rows tightly.
    void BindTextureForUpload(int textureID, int dimension);
    // Replaces the ID's entry in the texture-memory statistics.
    void RecordTextureBytes(int textureID, std::int64_t bytes);
    // Resets every unit record holding the GL name, for texture deletion: a new
    // texture that gets the same name must be bound again.
    void ForgetTextureUnitsBoundTo(GLuint name);
    // The texture matrix draw preparation sends for the unit, from its matrix,
    // its coordinate generation and the transforms.
    void ComputeTextureMatrix(int unit, Matrix4x4f& out);

    void SetSurfaceHint(RenderSurfaceHandle, int, int) override {}

    bool PresentsAtFrameEnd() override { return true; }
    // Hands the frame to the platform layer, which presents it.
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override { return true; }
    void FinishRendering() override;
    uintptr_t GetNativeTexturePointer(int textureID) override;

    GLESStateCache& GetStateCache() { return m_State; }

    // The texture-coordinate generation queries, from the state cache: only
    // fixed-function draws (no GLSL program current) generate coordinates.
    bool TexUnitNeedsPositions(int unit) override;
    bool TexUnitNeedsNormals(int unit) override;
    bool TexGenNeedsPositions() override;
    bool TexGenNeedsNormals() override;
    // Made on first use and kept until the device goes.
    DynamicVBO& GetDynamicVBO() override;

    // Draw preparation (GfxDeviceGLESDraw.cpp).
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount],
                              const size_t valueSizes[kShaderTypeCount]) override;
    bool IsShaderActive() override { return m_State.program != nullptr; }
    // OpenGL ES 3.0 makes one uniform buffer per block name and size; 2.0 has none.
    void SetConstantBufferInfo(int nameID, int size) override;
    ConstantBuffersGLES& GetConstantBuffers() { return m_ConstantBuffers; }
    // The world-view product when stale, the fixed-function built-ins, the
    // current program with its values, then the per-draw matrices and scale
    // the bound program declares.
    void BeforeDrawCall(bool immediate) override;

    // Immediate mode (GfxDeviceGLESImmediate.cpp): vertices collect in the
    // device and are drawn in one call at ImmediateEnd, or earlier when a
    // batch reaches the flush size.
    void ImmediateBegin(int mode) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateEnd() override;
    const ImmediateModeState& GetImmediateState() const { return m_Immediate; }

protected:
    // Registers the state cache as the current one.
    GfxDeviceGLES();

    // The construction steps after the device printed its creation line: the
    // per-frame state again, a full state reset, and the renderer fields.
    void FinishConstruction(GfxDeviceRenderer renderer);

    // The last step of the state reset on each API.
    virtual void DisableVertexAttributeArrays() = 0;

    // Render targets that bind lazily (OpenGL ES 2.0) bind here, before every
    // draw, clear, blend-state change and readback; the viewport and scissor
    // rectangles are only stored while they are not bound.
    virtual void ApplyPendingRenderTargets() {}
    virtual bool AreRenderTargetsApplied() const { return true; }

    bool IsGLES3() const { return m_Renderer == kGfxRendererOpenGLES30; }
    void ActivateTextureUnit(int unit);

    // Into the uniform, or into the constant buffer of the params' block that holds it.
    void UploadDrawMatrix(const GpuProgramParameters& params, const BuiltinShaderParamIndices::MatrixParam& param,
                          const Matrix4x4f& matrix, bool normalMatrix);

    // The dynamic buffer of the device's API.
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    // Part of the state reset: the quad index buffer goes (deleted on OpenGL
    // ES 2.0, back to the pool on 3.0), the vertices and the current vertex are cleared.
    void ResetImmediateMode();
    // After a context loss: the quad index buffer's name belongs to the old context.
    void ForgetImmediateBuffers();

    GLESStateCache m_State;
    ImmediateModeState m_Immediate;
    bool m_ActiveTargetTakesColor = true;
    int m_ActiveTargetSamples = 1;
    DynamicVBO* m_DynamicVBO = nullptr;
    // The current GLSL program's parameter list and its copied value buffer.
    GpuProgramParameters* m_ProgramParams = nullptr;
    std::vector<uint8_t> m_ProgramValues;
    ConstantBuffersGLES m_ConstantBuffers;
};
