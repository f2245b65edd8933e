/*
 * Supplies the default behaviour of the graphics device and holds the global pointer through which
 * callers reach the one in use. Many operations here are neutral: they do nothing, return null, 0
 * or false, or log that recording is unsupported, and a concrete device overrides those it
 * implements. What the base does itself is keep shared state: statistics, the projection flip,
 * material property copies, back buffer handles and texture IDs. SetGfxDevice also points the
 * shader language at the device's built-in values, so the pointer and that link change together.
 */
#include "Runtime/graphics/device/GfxDevice.h"

#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"

#include <atomic>
#include <cstring>

namespace
{
constexpr const char* kNoRecordingMessage = "GfxDevice does not support recording";

// Texture IDs up to 10 are never handed out.
std::atomic<int> s_TextureIDCounter{10};

// Main thread only.
GfxDevice* s_Device = nullptr;
// Stays null until the player installs a runner, so it is tested before each use.
RenderEventRunner s_RenderEventRunner = nullptr;

// Device messages carry no file, line or object.
void LogDeviceError(const char* message)
{
    LogString(message, 0, "", 0, kLogModeError);
}

// The copy is bytewise, so T must be trivially copyable. The size test skips the copy if the array
// did not reach the requested count, and with a count of 0 the source is not read and may be null.
template <typename T> void CopyInto(dynamic_array<T>& array, const T* items, size_t count)
{
    array.clear();
    array.resize_uninitialized(count);
    if (array.size() == count && count > 0)
        std::memcpy(array.data(), items, count * sizeof(T));
}
} // namespace

GfxDevice::GfxDevice()
{
    ResetBaseState();
}

GfxDevice::~GfxDevice()
{
    // This runs after the derived destructor, so the global pointer still names this device while
    // the derived part is torn down.
    FreeStaticBatchIndexBuffer();
    // Only the registered device unregisters itself; destroying another one leaves the global
    // alone. Clearing it also withdraws the shader language's pointer to m_BuiltinValues, which is
    // about to die with this object.
    if (s_Device == this)
        SetGfxDevice(nullptr);
}

void GfxDevice::ResetBaseState()
{
    m_Stats.ResetCounters();
    m_SavedStats.ResetCounters();
    m_ActiveRenderTexture = nullptr;
    m_InsideFrame = false;
    m_IsRecording = false;
    m_IsThreadable = false;
    m_InvertProjection = false;
    m_BackBufferDepthFormat = kDepthFormatNone;
    // These pointers have no initialiser in the class, so they are indeterminate until this loop
    // runs in the constructor.
    for (BuiltinShaderParamIndices*& indices : m_ProgramBuiltinIndices)
        indices = &m_DefaultBuiltinIndices;
    InitNativeTextureRegistry();
}

void GfxDevice::BeforeExternalRendering()
{
    InvalidateState();
}

void GfxDevice::AfterExternalRendering()
{
    // Cached values may no longer match GL after outside code has drawn; without this, a later
    // setter could skip a change as already made.
    InvalidateState();
}

void GfxDevice::SetInvertProjectionMatrix(bool invert)
{
    // The flip below is a negation, so running it twice for the same flag would undo it.
    if (invert == m_InvertProjection)
        return;
    m_InvertProjection = invert;
    m_BuiltinValues.vectors[kShaderVecProjectionParams].x = invert ? -1.0f : 1.0f;
    // In column-major order, elements 5 and 13 are the y scale and y translation. A scale of 1.5
    // and a translation of 0.2 become -1.5 and -0.2, and switching back negates them again.
    Matrix4x4f& projection = m_BuiltinValues.matrices[kShaderMatProj];
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::RecordSetBlendState(const BlendStateObject*, const Prismal::ParserValue&, const Prismal::PropertySheet*)
{
    LogDeviceError(kNoRecordingMessage);
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    SetWorldMatrix(matrix);
    // Bits 0 and 1 hold the normalization mode and bit 2 the backface flag: type 6 (binary 110)
    // gives mode 2 with reversed winding, type 1 gives mode 1 without.
    SetNormalizationBackface(transformType & 3, ((transformType >> 2) & 1) != 0);
}

void GfxDevice::SetInverseScale(float invScale)
{
    m_BuiltinValues.perDrawVector = Vector4f(0.0f, 0.0f, 0.0f, invScale);
}

void GfxDevice::RecordSetMaterial(const Prismal::ParserColor&, const Prismal::ParserColor&,
                                  const Prismal::ParserColor&, const Prismal::ParserColor&,
                                  const Prismal::ParserValue&, const Prismal::PropertySheet*)
{
    LogDeviceError(kNoRecordingMessage);
}

void GfxDevice::RecordSetColor(const Prismal::ParserColor&, const Prismal::PropertySheet*)
{
    LogDeviceError(kNoRecordingMessage);
}

void GfxDevice::SetMaterialProperties(const Vector4f* values, size_t valueCount, const int* propertyIDs,
                                      size_t propertyIDCount)
{
    // Both arrays are copied, so the caller may free its own afterwards. Passing counts of 0
    // empties the stored lists.
    CopyInto(m_MaterialPropertyValues, values, valueCount);
    CopyInto(m_MaterialPropertyNames, propertyIDs, propertyIDCount);
}

void GfxDevice::SetConstantBufferInfo(int, int) {}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromSource(source, output);
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

GpuProgram* GfxDevice::CreateGlslGpuProgram(const std::string&, CreateGpuProgramOutput&)
{
    return nullptr;
}

void GfxDevice::RecordEnableFog(int, const Prismal::ParserValue&, const Prismal::ParserValue&,
                                const Prismal::ParserValue&, const Prismal::ParserColor&, const Prismal::PropertySheet*)
{
    LogDeviceError(kNoRecordingMessage);
}

void GfxDevice::NotifyCameraTargetSetup() {}

void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}

RenderSurfaceHandle GfxDevice::CreateRenderColorSurface(int, int, int, int, int, int, int, uint32_t)
{
    return nullptr;
}

RenderSurfaceHandle GfxDevice::CreateRenderDepthSurface(int, int, int, int, int, int, uint32_t)
{
    return nullptr;
}

void GfxDevice::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    // The base creates no surfaces, so there is nothing to free; a device that does create them
    // must override this to release them.
    handle = nullptr;
}

void GfxDevice::SetRenderTargets(int, const RenderSurfaceHandle*, RenderSurfaceHandle, int, int) {}

void GfxDevice::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colorHandles,
                                          RenderSurfaceHandle depthHandle, int mipLevel, int cubeFace, uint32_t)
{
    // The call is virtual, so a device that overrides only SetRenderTargets receives these
    // requests too.
    SetRenderTargets(count, colorHandles, depthHandle, mipLevel, cubeFace);
}

void GfxDevice::ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) {}

void GfxDevice::DiscardContents(RenderSurfaceHandle&) {}

RenderSurfaceHandle GfxDevice::GetActiveRenderColorSurface(int)
{
    return nullptr;
}

RenderSurfaceHandle GfxDevice::GetActiveRenderDepthSurface()
{
    return nullptr;
}

bool GfxDevice::CaptureScreenshot(int, int, int, int, uint8_t*)
{
    return false;
}

bool GfxDevice::ReadbackImage(ImageRef&, int, int, int, int, int, int)
{
    return false;
}

void GfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int) {}

RenderSurfaceHandle GfxDevice::GetBackBufferColorSurface()
{
    return m_BackBufferColorSurface;
}

RenderSurfaceHandle GfxDevice::GetBackBufferDepthSurface()
{
    return m_BackBufferDepthSurface;
}

void GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle color)
{
    m_BackBufferColorSurface = color;
}

void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle depth)
{
    m_BackBufferDepthSurface = depth;
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height, int, int)
{
    const int maximum = GetGraphicsCaps().maxRenderTextureSize;
    // The limit is inclusive: with a maximum of 2048, 2048 x 2048 passes and 2049 x 16 does not.
    return width <= maximum && height <= maximum;
}

int GfxDevice::CreateTextureID()
{
    // fetch_add returns the value before the addition, hence the + 1: the counter goes from 10 to
    // 11 and the caller gets 11. Being one atomic step, it cannot give two threads the same ID.
    return s_TextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

// Nothing goes back to the counter, so a freed ID is not handed out again.
void GfxDevice::FreeTextureID(int) {}

void GfxDevice::UploadTexture2D(int, int, const std::uint8_t*, int, int, int, int, int, int, int, int, int) {}

void GfxDevice::UploadTextureSubData2D(int, const std::uint8_t*, int, int, int, int, int, int, int) {}

void GfxDevice::UploadTextureCube(int, const std::uint8_t*, int, int, int, int, int, int, int) {}

void GfxDevice::UploadTexture3D(int, const std::uint8_t*, int, int, int, int, int, int, int) {}

void GfxDevice::DeleteTexture(int) {}

uintptr_t GfxDevice::WrapNativeTexture(uintptr_t nativeHandle)
{
    return nativeHandle;
}

void GfxDevice::SetNativeTexture(int textureID, uintptr_t nativeHandle)
{
    RegisterNativeTexture(textureID, nativeHandle);
}

void GfxDevice::SubmitFrame(int)
{
    // The wait count is ignored, and the virtual call reaches the concrete device's presentation.
    PresentFrame();
}

bool GfxDevice::HandleInvalidState()
{
    return true;
}

int GfxDevice::PlaceFrameMarker()
{
    return 0;
}

int GfxDevice::PeekNextFrameMarker()
{
    return 0;
}

void GfxDevice::WaitForFrameMarker(int) {}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetCounters();
}

void GfxDevice::BeginFrameTiming()
{
    m_Stats.BeginTiming();
}

void GfxDevice::EndFrameTiming()
{
    m_Stats.EndTiming();
}

void GfxDevice::SaveFrameStats()
{
    // There is a single saved record, so a second save overwrites the first and save/restore pairs
    // cannot nest. Whatever is counted between a save and its restore is dropped from the frame's
    // figures.
    m_SavedStats.CopyFrameFrom(m_Stats);
}

void GfxDevice::RestoreFrameStats()
{
    m_Stats.CopyFrameFrom(m_SavedStats);
}

RenderTextureFormat GfxDevice::GetDefaultRTFormat()
{
    return kRTFormatARGB32;
}

RenderTextureFormat GfxDevice::GetDefaultHDRRTFormat()
{
    return kRTFormatARGBHalf;
}

uintptr_t GfxDevice::GetNativeTexturePointer(int)
{
    return 0;
}

uintptr_t GfxDevice::FindNativeTexture(int textureID)
{
    return FindRegisteredNativeTexture(textureID);
}

void GfxDevice::RunRenderEventCallbacks(int eventID)
{
    if (s_RenderEventRunner != nullptr)
        s_RenderEventRunner(eventID);
}

// Dereferences without a test, as do the two functions below, which return the same object. Where
// a device may be absent, ask IsGfxDevice first.
GfxDevice& GetGfxDevice()
{
    return *s_Device;
}

GfxDevice& GetRealGfxDevice()
{
    return *s_Device;
}

GfxDevice& GetActiveGfxDevice()
{
    return *s_Device;
}

bool IsGfxDevice()
{
    return s_Device != nullptr;
}

void SetGfxDevice(GfxDevice* device)
{
    // Only the pointer is replaced: the previous device is not deleted, and its lifetime remains
    // the caller's concern.
    s_Device = device;
    // Property sheets resolve built-in IDs against the device's own block from
    // now on; the device exists before any sheet takes pointers into it.
    SetActiveBuiltinShaderParamValues(device != nullptr ? &device->GetBuiltinParamValues() : nullptr);
}

void SetRenderEventRunner(RenderEventRunner runner)
{
    s_RenderEventRunner = runner;
}

void GfxDevice::SetFFLighting(bool, bool, int) {}

void GfxDevice::SetMaterial(const float*, const float*, const float*, const float*, float) {}

void GfxDevice::SetColor(const float*) {}

void GfxDevice::SetAmbient(const float*) {}

void GfxDevice::DisableLights(int) {}

void GfxDevice::SetLight(int, const GfxVertexLight&) {}

// The base does not store the parameters, so GetFogParams keeps its earlier values unless an
// override writes m_FogParams.
void GfxDevice::EnableFog(const GfxFogParams&) {}

void GfxDevice::DisableFog() {}

TextureCombiners* GfxDevice::CreateTextureCombiners(int, const TextureCombinerStage*)
{
    return nullptr;
}

// Nulling the reference is enough here because the base's create function only returns null.
void GfxDevice::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    combiners = nullptr;
}

void GfxDevice::SetTextureCombiners(TextureCombiners*, const Prismal::PropertySheet*) {}

void GfxDevice::SetTexture(int, int, int, int, int, float) {}

void GfxDevice::SetTextureParams(int, int, int, int, int, bool, int) {}

void GfxDevice::SetTextureTransform(int, int, int, bool, const float*) {}
