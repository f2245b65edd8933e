#pragma once

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDeviceStats.h"
#include "Runtime/graphics/device/GfxDeviceTypes.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/device/TextureCombiners.h"
#include "Runtime/graphics/device/VBO.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GpuProgram;
class GPUSkinningInfo;
struct ChannelAssigns;
struct SkinMeshInfo;
struct SpriteRenderData;
struct CreateGpuProgramOutput;
class RenderTexture;
class ImageRef;
struct GfxVertexLight;

namespace Prismal
{
class PropertySheet;
struct ParserValue;
struct ParserColor;
} // namespace Prismal

// The one interface all drawing goes through. Render loops, meshes, the GUI,
// textures and the shader runtime call these operations and never OpenGL ES
// itself. The operations are grouped as callers meet them; where the base has
// a behaviour of its own it is stated, and the rest are the device's.
//
// Exactly one device exists while the engine runs graphics. Everything here
// runs on the main thread with the device's GL context current, except
// CreateTextureID, which the loading thread calls as well.
class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // --- Lifetime and state reset

    // Forgets all the GL state the device has cached; whoever changes
    // GL state behind the device calls it.
    virtual void InvalidateState() = 0;
    // Bracket code that draws with GL directly; the base invalidates the state cache.
    virtual void BeforeExternalRendering();
    virtual void AfterExternalRendering();

    // --- Clearing and render state

    // Negates the y scale and translation of the built-in projection value
    // and sets _ProjectionParams.x to -1 (inverted) or 1; nothing when the
    // flag does not change.
    virtual void SetInvertProjectionMatrix(bool invert);
    // flags: kGfxClearColor, kGfxClearDepth, kGfxClearStencil; color is four floats.
    virtual void Clear(uint32_t flags, const float color[4], float depth, int stencil) = 0;
    // One object per distinct description, owned by the device for its whole
    // life; an equal description returns the same object.
    virtual const BlendStateObject* CreateBlendState(const BlendStateDesc& desc) = 0;
    virtual const DepthStateObject* CreateDepthState(const DepthStateDesc& desc) = 0;
    virtual const StencilStateObject* CreateStencilState(const StencilStateDesc& desc) = 0;
    virtual const RasterStateObject* CreateRasterState(const RasterStateDesc& desc) = 0;
    // Each sends only what differs from what the device last sent.
    virtual void SetBlendState(const BlendStateObject* state, float alphaRef) = 0;
    virtual void SetRasterState(const RasterStateObject* state) = 0;
    virtual void SetDepthState(const DepthStateObject* state) = 0;
    virtual void SetStencilState(const StencilStateObject* state, int stencilRef) = 0;
    // The four recording operations are for devices that record display
    // lists; this one logs "GfxDevice does not support recording".
    virtual void RecordSetBlendState(const BlendStateObject* state, const Prismal::ParserValue& alphaRef,
                                     const Prismal::PropertySheet* sheet);
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    // Reverses the winding on request (mirrored rendering).
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetUserRenderMode(bool enable) = 0;
    virtual bool GetUserRenderMode() = 0;

    // --- Transforms and fixed-function state

    // SetWorldMatrix, then SetNormalizationBackface(type & 3, type bit 2).
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetWorldViewMatrix(Matrix4x4f& out) = 0;
    virtual const Matrix4x4f& GetWorldMatrix() = 0;
    virtual const Matrix4x4f& GetViewMatrix() = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() = 0;
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() = 0;
    // The per-draw vector "nexil_Scale" becomes (0, 0, 0, invScale); 1 resets it.
    virtual void SetInverseScale(float invScale);
    // mode 0 to 2; backface reverses the winding.
    virtual void SetNormalizationBackface(int mode, bool backface) = 0;
    virtual void RecordSetMaterial(const Prismal::ParserColor& ambient, const Prismal::ParserColor& diffuse,
                                   const Prismal::ParserColor& specular, const Prismal::ParserColor& emissive,
                                   const Prismal::ParserValue& shininess, const Prismal::PropertySheet* sheet);
    virtual void RecordSetColor(const Prismal::ParserColor& color, const Prismal::PropertySheet* sheet);

    // The fixed-function state a draw preparation turns into uniforms or a
    // generated program. The setters only store; nothing in the base.
    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial);
    // Ambient, specular and emission get alpha 1; shininess is clamped to 0..1, times 128.
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess);
    virtual void SetColor(const float color[4]);
    virtual void SetAmbient(const float color[4]);
    // Lights from firstIndex on are off: black, pointing down +z.
    virtual void DisableLights(int firstIndex);
    // Indices above 3 are ignored.
    virtual void SetLight(int index, const GfxVertexLight& light);
    virtual void EnableFog(const GfxFogParams& fog);
    virtual void DisableFog();
    // Null when the stages and position, normal and colour would not fit the
    // vertex attributes (and in the base).
    virtual TextureCombiners* CreateTextureCombiners(int stageCount, const TextureCombinerStage* stages);
    // Frees the handle, not its stages, and nulls the reference.
    virtual void DeleteTextureCombiners(TextureCombiners*& combiners);
    // Resolves each stage's texture and constant colour against the sheet and
    // applies the stages to the texture units; nothing in the base.
    virtual void SetTextureCombiners(TextureCombiners* combiners, const Prismal::PropertySheet* sheet);

    // --- Viewport and scissor

    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int values[4]) = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() = 0;
    virtual void GetScissorRect(int values[4]) = 0;

    // --- Textures, programs, lights and fog

    // CreateGpuProgramFromSource; output receives the parameters, errors and channels.
    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output);
    // Deletes the program (null does nothing).
    virtual void DestroyGpuProgram(GpuProgram* program);
    // The GLSL ES program of a text whose "!!GLES" or "!!GLES3" prefix is
    // already gone, for a device that runs it; null in the base.
    virtual GpuProgram* CreateGlslGpuProgram(const std::string& text, CreateGpuProgramOutput& output);

    // Replaces the per-object property values and IDs with copies of the block's arrays.
    virtual void SetMaterialProperties(const Vector4f* values, size_t valueCount, const int* propertyIDs,
                                       size_t propertyIDCount);
    // The shader runtime's path for devices that are not threadable.
    virtual void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                                      const Prismal::PropertySheet* sheet) = 0;
    // Constant buffers of the named size; the base has none.
    virtual void SetConstantBufferInfo(int nameID, int size);
    virtual void RecordEnableFog(int fogMode, const Prismal::ParserValue& start, const Prismal::ParserValue& end,
                                 const Prismal::ParserValue& density, const Prismal::ParserColor& color,
                                 const Prismal::PropertySheet* sheet);

    // --- Texture units

    // Binds the texture of the ID (dimension 2 or 4, 3 on OpenGL ES 3.0) to the
    // unit unless the unit holds it already; shader type and sampler unit are
    // not used by these devices. Nothing in the base.
    virtual void SetTexture(int shaderType, int unit, int samplerUnit, int textureID, int dimension, float mipBias);
    // Sampler state on the texture object: filter 0 point, 1 bilinear, 2
    // trilinear; wrap 0 repeat, 1 clamp. Nothing in the base.
    virtual void SetTextureParams(int textureID, int dimension, int filterMode, int wrapMode, int anisoLevel,
                                  bool hasMips, int colorSpace);
    // The unit's texture matrix and coordinate generation (TexGenMode); with
    // identity the matrix is ignored. Nothing in the base.
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]);

    // --- Render surfaces and textures

    // Sent around the clearing of a camera's target; nothing by default.
    virtual void NotifyCameraTargetSetup();
    // A colour surface (depth is the volume depth, which these devices
    // ignore) or a depth surface; null when the device cannot make it (and
    // always in the base). Handles are freed only by DestroyRenderSurface,
    // which also drops every cached framebuffer using the surface and nulls
    // the caller's handle; a null handle is ignored.
    virtual RenderSurfaceHandle CreateRenderColorSurface(int textureID, int width, int height, int samples, int depth,
                                                         int dimension, int format, uint32_t createFlags);
    virtual RenderSurfaceHandle CreateRenderDepthSurface(int textureID, int width, int height, int samples,
                                                         int dimension, int depthFormat, uint32_t createFlags);
    virtual void DestroyRenderSurface(RenderSurfaceHandle& handle);
    // Makes the setup current; a change of anything counts one render-target
    // change in the frame statistics.
    virtual void SetRenderTargets(int count, const RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                  int mipLevel, int cubeFace);
    // Forwards to SetRenderTargets; the flags are dropped.
    virtual void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colorHandles,
                                           RenderSurfaceHandle depthHandle, int mipLevel, int cubeFace,
                                           uint32_t flags);
    // Copies a multi-sampled colour surface into a single-sampled one.
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination);
    // The surface's current contents are not needed any more.
    virtual void DiscardContents(RenderSurfaceHandle& handle);
    // The handles of the current setup; null in the base.
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index);
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface();

    // --- Readback

    // width x height pixels of 4 bytes (R, G, B, A), rows bottom-up; false in the base.
    virtual bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32Out);
    // The rectangle into the image at (destX, destY); false when it does not
    // fit the image (and in the base).
    virtual bool ReadbackImage(ImageRef& image, int x, int y, int width, int height, int destX, int destY);
    // The rectangle of the current frame into level 0 of the colour surface
    // at (0, 0); the depth surface is not used. Nothing in the base.
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface, int x,
                                       int y, int width, int height);
    // Nothing by default.
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle);
    virtual RenderSurfaceHandle GetBackBufferColorSurface();
    virtual RenderSurfaceHandle GetBackBufferDepthSurface();
    virtual void SetBackBufferColorSurface(RenderSurfaceHandle color);
    virtual void SetBackBufferDepthSurface(RenderSurfaceHandle depth);
    // Both sides at most maxRenderTextureSize; the formats are not looked at.
    virtual bool IsRenderTargetSizeSupported(int width, int height, int colorFormat, int depthFormat);
    virtual void SetSurfaceHint(RenderSurfaceHandle surface, int hint, int value) = 0;
    // The next ID of the process-wide counter (the first is 11); never reused.
    // Safe from any thread.
    virtual int CreateTextureID();
    virtual void FreeTextureID(int textureID);
    virtual uintptr_t WrapNativeTexture(uintptr_t nativeHandle);
    // Enters the pair in the native-texture registry (replacing an earlier handle).
    virtual void SetNativeTexture(int textureID, uintptr_t nativeHandle);
    // Hands a 2D mip chain (mipCount levels, largest first, tightly packed in
    // the format) to the device, leaving out the first skipMipLevels levels.
    // Nothing in the base.
    virtual void UploadTexture2D(int textureID, int dimension, const std::uint8_t* data, int dataSize, int width,
                                 int height, int format, int mipCount, int uploadFlags, int skipMipLevels,
                                 int usageMode, int colorSpace);
    // Replaces a rectangle of one level of a 2D texture; nothing in the base.
    virtual void UploadTextureSubData2D(int textureID, const std::uint8_t* data, int mipLevel, int x, int y, int width,
                                        int height, int format, int colorSpace);
    // The six faces (+X, -X, +Y, -Y, +Z, -Z), each a mip chain, faceDataSize
    // bytes apart; nothing in the base.
    virtual void UploadTextureCube(int textureID, const std::uint8_t* data, int totalDataSize, int faceDataSize,
                                   int size, int format, int mipCount, int uploadFlags, int colorSpace);
    // A volume mip chain; nothing in the base.
    virtual void UploadTexture3D(int textureID, const std::uint8_t* data, int dataSize, int width, int height,
                                 int depth, int format, int mipCount, int uploadFlags);
    // Drops the device copy of a texture; nothing in the base.
    virtual void DeleteTexture(int textureID);

    // --- Frame, presentation and device loss

    virtual bool PresentsAtFrameEnd() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // PresentFrame; the player passes 0.
    virtual void SubmitFrame(int waitFrames);
    virtual bool IsValidState() = 0;
    // True: the base has nothing to recover.
    virtual bool HandleInvalidState();
    // Waits until the GPU has finished.
    virtual void FinishRendering() = 0;
    // Frame markers: 0, and waiting does nothing, in the base.
    virtual int PlaceFrameMarker();
    virtual int PeekNextFrameMarker();
    virtual void WaitForFrameMarker(int marker);

    // --- Statistics, formats and native textures

    virtual void ResetFrameStats();
    virtual void BeginFrameTiming();
    virtual void EndFrameTiming();
    // The counters and the timed seconds, into and back from the saved record.
    virtual void SaveFrameStats();
    virtual void RestoreFrameStats();
    virtual RenderTextureFormat GetDefaultRTFormat();
    virtual RenderTextureFormat GetDefaultHDRRTFormat();
    // 0 in the base; the devices answer from the native-texture registry.
    virtual uintptr_t GetNativeTexturePointer(int textureID);
    // The registered handle, 0 when absent.
    virtual uintptr_t FindNativeTexture(int textureID);
    // The player's render-event callbacks, each between BeforeExternalRendering
    // and AfterExternalRendering (see SetRenderEventRunner).
    virtual void RunRenderEventCallbacks(int eventID);

    // --- Vertex buffers and draws

    // A vertex buffer of the device's kind, linked into the device's list;
    // null in the base, which has none.
    virtual VBO* CreateVBO();
    // Unlinks the buffer, then destroys it; null does nothing.
    virtual void DeleteVBO(VBO* vbo);
    // The device's buffer for per-frame geometry, made on first use. The
    // base's refuses every chunk.
    virtual DynamicVBO& GetDynamicVBO();
    // Drops every GL object the device and its buffers own after a context
    // loss, so that everything is made again on demand; nothing in the base.
    virtual void ReleaseResourcesOnLoss();
    // Prepares GL state for one draw, right before its draw call, after the
    // vertex inputs are bound; the flag is true from immediate mode. Nothing
    // in the base.
    virtual void BeforeDrawCall(bool immediate);
    // Whether a GLSL program is current (false: draws are fixed function, and in the base).
    virtual bool IsShaderActive();
    // Whether a fixed-function draw generates texture coordinates from
    // positions or normals (all of them, or on one unit); false in the base.
    virtual bool TexUnitNeedsPositions(int unit);
    virtual bool TexUnitNeedsNormals(int unit);
    virtual bool TexGenNeedsPositions();
    virtual bool TexGenNeedsNormals();
    // The walks of device loss: every listed buffer forgets its GL names, or
    // rebuilds them from its CPU copies (then the dynamic buffer drops its own).
    // Blocks until the work queued before the fence value was taken is done.
    // The OpenGL ES devices queue no work off the main thread: nothing to wait for.
    virtual void WaitForFence(uint32_t fence) { (void)fence; }
    void MarkAllVBOsLost();
    void RecreateAllVBOs();
    VBOList& GetVBOList() { return m_VBOList; }

    // --- Immediate mode (nothing in the base; the OpenGL ES devices collect
    // the vertices and draw them at ImmediateEnd)

    // mode: kPrimitiveTriangles, kPrimitiveTriangleStrip, kPrimitiveQuads or kPrimitiveLines.
    virtual void ImmediateBegin(int mode) { (void)mode; }
    virtual void ImmediateVertex(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void ImmediateNormal(float x, float y, float z) { (void)x, (void)y, (void)z; }
    // Each channel clamped to 0..1 and stored as a byte (truncated).
    virtual void ImmediateColor(float r, float g, float b, float a) { (void)r, (void)g, (void)b, (void)a; }
    // Units 0 to maxTexCoords - 1.
    virtual void ImmediateTexCoordAll(float x, float y, float z) { (void)x, (void)y, (void)z; }
    // A unit of 8 or more logs "Invalid unit for texcoord" and changes nothing.
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) { (void)unit, (void)x, (void)y, (void)z; }
    virtual void ImmediateEnd() {}

    // --- Batching, CPU skinning and immediate shapes (GfxDeviceBatching.cpp;
    // the same on every device)

    // A batch of at most expectedJobs CPU skinning jobs on the job scheduler.
    virtual void BeginSkinning(int expectedJobs);
    // Queues one job writing into the target's mapped stream 0 (or where the
    // info's output already points, without a target). False, with the
    // info's data released, when the stream cannot be mapped.
    virtual bool SkinMesh(const SkinMeshInfo& info, VBO* target);
    // Waits for the jobs, unmaps the targets and releases every info's data.
    virtual void EndSkinning();
    virtual bool BeginStaticBatching(const ChannelAssigns& channels, int topology);
    // The meshes in the batch after adding this one; a mesh whose indices do
    // not fit the batch's index buffer is refused (logged) and the count
    // stays, so the caller ends the batch.
    virtual int StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexData,
                                uint32_t firstIndexByte, int indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& worldMatrix, int transformType);
    // Whether a chunk of the dynamic buffer was obtained.
    virtual bool BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexLimit,
                                      uint32_t indexLimit, int topology);
    // The meshes so far; a mesh that would pass the limits given to
    // BeginDynamicBatching is refused (logged) and the count stays.
    virtual int DynamicBatchMesh(const Matrix4x4f& worldMatrix, const VertexBufferData& vertexData,
                                 uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexData,
                                 uint32_t firstIndexByte, int indexCount);
    // The same for a sprite: vertexCount of its 20-byte vertices and its
    // indices, written with the colour word.
    virtual int DynamicBatchSprite(const Matrix4x4f& worldMatrix, const SpriteRenderData& sprite, uint32_t vertexCount,
                                   const uint16_t* indices, int indexCount, uint32_t color);
    virtual void EndDynamicBatching(int transformType);
    // Batching figures computed elsewhere: one batched draw of draws meshes.
    virtual void AddBatchingStats(int primitives, int vertices, int draws);
    // kind 0 a cube of half-size size, 1 a dodecahedron standing for a sphere
    // of radius size; any other kind logs "Unknown ImmediateShape".
    virtual void ImmediateShape(float x, float y, float z, float size, int kind);

    // --- Skinning on the GPU (OpenGL ES 3.0 with transform feedback; null
    // elsewhere). The forwards go to the info's own operations; a null info
    // does nothing.

    virtual GPUSkinningInfo* CreateGPUSkinningInfo() { return nullptr; }
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info);
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences,
                                      bool force);
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses);
    virtual int SkinOnGPU(GPUSkinningInfo* info, bool flushNow);

    // --- Fields every device keeps

    bool GetInvertProjectionMatrix() const { return m_InvertProjection; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinValues; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetSavedFrameStats() const { return m_SavedStats; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    // True only for a device that records; no device here sets it.
    bool IsRecording() const { return m_IsRecording; }
    bool IsThreadable() const { return m_IsThreadable; }
    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }
    // With it the projection texture matrix flips y by +0.5 (and always when inverting).
    bool UsesBottomUpTextureCoords() const { return m_BottomUpTextureCoords; }
    // Whether the device puts viewports the right way up itself, so that the
    // viewport helpers need not flip them against the screen height.
    bool HandlesVerticalFlip() const { return m_HandlesVerticalFlip; }
    void SetHandlesVerticalFlip(bool handles) { m_HandlesVerticalFlip = handles; }
    // Whether pixel-exact projections are shifted by half a texel (devices that
    // sample at texel corners). The OpenGL ES devices do not ask for it.
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    void SetUsesHalfTexelOffset(bool uses) { m_UsesHalfTexelOffset = uses; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    int GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }

    // Where the bound program of each type has its per-draw built-in values;
    // every type points at the default table while no program is bound.
    BuiltinShaderParamIndices* GetBuiltinParamIndices(int shaderType) const
    {
        return m_ProgramBuiltinIndices[shaderType];
    }
    const BuiltinShaderParamIndices& GetDefaultBuiltinParamIndices() const { return m_DefaultBuiltinIndices; }
    const dynamic_array<Vector4f>& GetMaterialPropertyValues() const { return m_MaterialPropertyValues; }
    const dynamic_array<int>& GetMaterialPropertyNames() const { return m_MaterialPropertyNames; }

protected:
    // Clears both statistics records, the active render texture, the frame,
    // recording, threadable and inversion flags and the back buffer's depth
    // format, and points every program type at the default index table.
    void ResetBaseState();

    BuiltinShaderParamValues m_BuiltinValues;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_IsThreadable = false;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    BuiltinShaderParamIndices* m_ProgramBuiltinIndices[kShaderTypeCount];
    BuiltinShaderParamIndices m_DefaultBuiltinIndices;
    dynamic_array<Vector4f> m_MaterialPropertyValues{kMemDynamicArray};
    dynamic_array<int> m_MaterialPropertyNames{kMemDynamicArray};
    bool m_InvertProjection = false;
    GfxDeviceRenderer m_Renderer = kGfxRendererOpenGLES20;
    bool m_BottomUpTextureCoords = false;
    bool m_HandlesVerticalFlip = false;
    bool m_UsesHalfTexelOffset = false;
    int m_BackBufferDepthFormat = kDepthFormatNone;
    RenderSurfaceHandle m_BackBufferColorSurface = nullptr;
    RenderSurfaceHandle m_BackBufferDepthSurface = nullptr;
    GfxFogParams m_FogParams;
    VBOList m_VBOList;
};

// The indices a static batch holds at most (49,152): callers end a batch
// before it would grow beyond them, strip joints included.
int GetStaticBatchIndexCapacity();
// Frees the static batch index buffer (made by the first static batch); the
// device's destructor calls it.
void FreeStaticBatchIndexBuffer();

// The global device. GetGfxDevice and its two synonyms assume it exists.
GfxDevice& GetGfxDevice();
GfxDevice& GetRealGfxDevice();
GfxDevice& GetActiveGfxDevice();
bool IsGfxDevice();
// Stores the global device (null removes it). While a device is set, the
// shader language's built-in values are that device's.
void SetGfxDevice(GfxDevice* device);

// What GfxDevice::RunRenderEventCallbacks runs: the player installs the
// runner of its callback list (null: there are no callbacks). Main thread.
using RenderEventRunner = void (*)(int eventID);
void SetRenderEventRunner(RenderEventRunner runner);
