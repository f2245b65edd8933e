/*
 * Replaces the graphics device in shader runtime tests: many calls append their name to a list,
 * and the last programs, states, matrices and viewport stay readable in public fields. The start
 * of a program's source text decides whether creating it succeeds, reports an error or gives
 * nothing. State objects are interned, so a test can compare pointers instead of descriptions.
 * FakeShaderDeviceScope makes the device and a small keyword table current for its lifetime, so it
 * has to exist before shader code runs and outlive the objects that use the device.
 */
#pragma once

#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/device/GfxThreadableDevice.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/device/TextureCombiners.h"
#include "Runtime/graphics/device/VBO.h"

#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A program the fake device makes from a test text: "ok..." runs, "bad..."
// does not, "glsl..." runs and is of the GLSL kind.
class FakeGpuProgram final : public GpuProgram
{
public:
    // Fills the base class's fields directly, as there is nothing to compile. The flag is stored
    // inverted, in m_NotSupported.
    FakeGpuProgram(const std::string& source, bool supported, int kind)
    {
        m_Source = source;
        m_NotSupported = !supported;
        m_Kind = kind;
    }
    // Uploads nothing; the vertex values given with a program can be read from the device's
    // lastValues instead.
    void ApplyProgram(const uint8_t*) override {}
};

// A device that records the shader runtime's calls and hands out one state
// object per distinct description. Main thread.
class FakeShaderDevice final : public GfxThreadableDevice
{
public:
    // Names in call order. Matrix and viewport calls and the empty overrides are not entered, so a
    // comparison of the list's tail sees state, program, fog and colour calls only.
    std::vector<std::string> calls;
    // Deques, because appending to one leaves its existing elements where they are. The pointers
    // handed out by Intern stay valid while more states are created, which a growing vector would
    // not allow.
    std::deque<BlendStateObject> blends;
    std::deque<DepthStateObject> depths;
    std::deque<StencilStateObject> stencils;
    std::deque<RasterStateObject> rasters;
    int createdPrograms = 0;
    int destroyedPrograms = 0;
    // Borrowed from the last call that set shaders, by either route; the device does not own them.
    GpuProgram* boundPrograms[kShaderTypeCount] = {};
    const BlendStateObject* boundBlend = nullptr;
    const DepthStateObject* boundDepth = nullptr;
    const RasterStateObject* boundRaster = nullptr;
    const StencilStateObject* boundStencil = nullptr;
    float boundAlphaRef = 0.0f;
    int boundStencilRef = 0;
    float lastColor[4] = {};
    int fogMode = 0;

    // Writes the base class's field, so a test can pose as another renderer without another device
    // class.
    void SetPlatform(int platform) { m_Renderer = static_cast<GfxDeviceRenderer>(platform); }
    void SetThreadable(bool threadable) { m_IsThreadable = threadable; }

    // The start of the text picks the outcome: "none" gives null, "error" gives a message and a
    // program, "bad" gives a program marked unsupported, and other text gives one that runs.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override
    {
        output.perFogModeParams = separateParamBlocks;
        // A search backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (source.rfind("none", 0) == 0)
        {
            // Called for its effect: the caller finds an errors object although no message is
            // added here.
            output.GetOrCreateErrors();
            return nullptr;
        }
        // There is no return after the message, so a program can come back together with an error.
        if (source.rfind("error", 0) == 0)
            Prismal::AddShaderError(output.GetOrCreateErrors(), "device says no", 3, false, true);
        // Counts real programs only, after the "none" exit, so it can be weighed against
        // destroyedPrograms.
        ++createdPrograms;
        const bool glsl = source.rfind("glsl", 0) == 0;
        return new FakeGpuProgram(source, source.rfind("bad", 0) != 0, glsl ? kGpuProgramGLSLES : 0);
    }
    void DestroyGpuProgram(GpuProgram* program) override
    {
        ++destroyedPrograms;
        delete program;
    }

    TextureCombiners* CreateTextureCombiners(int stageCount, const TextureCombinerStage* stages) override
    {
        if (refuseCombiners)
            return nullptr;
        TextureCombiners* combiners = new TextureCombiners();
        combiners->stageCount = stageCount;
        // The array is kept by pointer, so it has to outlive the combiners.
        combiners->stages = stages;
        ++liveCombiners;
        return combiners;
    }
    // Null is accepted and not counted. The caller's pointer is cleared, so deleting through it
    // again changes nothing.
    void DeleteTextureCombiners(TextureCombiners*& combiners) override
    {
        if (combiners)
            --liveCombiners;
        delete combiners;
        combiners = nullptr;
    }
    void SetTextureCombiners(TextureCombiners*, const Prismal::PropertySheet*) override
    {
        calls.push_back("SetTextureCombiners");
    }
    // Set by a test to make creation fail; the refusal comes before liveCombiners is raised.
    bool refuseCombiners = false;
    int liveCombiners = 0;

    void InvalidateState() override {}
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool) override {}
    void SetUserRenderMode(bool) override {}
    bool GetUserRenderMode() override { return false; }
    void Clear(uint32_t, const float*, float, int) override {}

    // Returns the object already made for an equal description or appends a new one, so equal
    // descriptions give the same address.
    template <class Object, class Desc> static const Object* Intern(std::deque<Object>& objects, const Desc& desc)
    {
        for (const Object& object : objects)
        {
            // Compares raw bytes, padding included: two descriptions are the same only if every
            // byte agrees.
            if (std::memcmp(&object.sourceState, &desc, sizeof(Desc)) == 0)
                return &object;
        }
        objects.emplace_back();
        // Only the description is filled in; the object's other fields keep their defaults.
        objects.back().sourceState = desc;
        return &objects.back();
    }
    const BlendStateObject* CreateBlendState(const BlendStateDesc& desc) override { return Intern(blends, desc); }
    const DepthStateObject* CreateDepthState(const DepthStateDesc& desc) override { return Intern(depths, desc); }
    const StencilStateObject* CreateStencilState(const StencilStateDesc& desc) override
    {
        return Intern(stencils, desc);
    }
    const RasterStateObject* CreateRasterState(const RasterStateDesc& desc) override { return Intern(rasters, desc); }
    void SetBlendState(const BlendStateObject* state, float alphaRef) override
    {
        boundBlend = state;
        boundAlphaRef = alphaRef;
        calls.push_back("SetBlendState");
    }
    void SetRasterState(const RasterStateObject* state) override
    {
        boundRaster = state;
        calls.push_back("SetRasterState");
    }
    void SetDepthState(const DepthStateObject* state) override
    {
        boundDepth = state;
        calls.push_back("SetDepthState");
    }
    void SetStencilState(const StencilStateObject* state, int stencilRef) override
    {
        boundStencil = state;
        boundStencilRef = stencilRef;
        calls.push_back("SetStencilState");
    }
    void SetFFLighting(bool on, bool, int) override { calls.push_back(on ? "SetFFLighting(on)" : "SetFFLighting(off)"); }
    void SetMaterial(const float*, const float*, const float*, const float*, float) override
    {
        calls.push_back("SetMaterial");
    }
    void SetColor(const float color[4]) override
    {
        std::memcpy(lastColor, color, sizeof(lastColor));
        calls.push_back("SetColor");
    }
    void EnableFog(const GfxFogParams& fog) override
    {
        fogMode = fog.fogMode;
        calls.push_back("EnableFog");
    }
    void DisableFog() override
    {
        fogMode = 0;
        calls.push_back("DisableFog");
    }
    void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount], const Prismal::PropertySheet*) override
    {
        for (int i = 0; i < kShaderTypeCount; ++i)
            boundPrograms[i] = programs[i];
        calls.push_back("SetShadersMainThread");
    }
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount], GpuProgramParameters* const[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount],
                              const size_t valueSizes[kShaderTypeCount]) override
    {
        for (int i = 0; i < kShaderTypeCount; ++i)
            boundPrograms[i] = programs[i];
        // Keeps a copy of the vertex values, which stays readable after the caller's buffer is
        // gone. With a null pointer the added length is 0, so the range is empty and the size is
        // not read.
        lastValues.assign(values[kShaderVertex], values[kShaderVertex] + (values[kShaderVertex] ? valueSizes[kShaderVertex] : 0));
        calls.push_back("SetShadersThreadable");
    }

    void SetViewport(int x, int y, int width, int height) override
    {
        viewport[0] = x;
        viewport[1] = y;
        viewport[2] = width;
        viewport[3] = height;
        // Counted here rather than named in the call list, so that setting the same viewport twice
        // can still be told from setting it once.
        ++viewportsSet;
    }
    void GetViewport(int* out) override
    {
        for (int i = 0; i < 4; ++i)
            out[i] = viewport[i];
    }
    void SetScissorRect(int, int, int, int) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() override { return false; }
    void GetScissorRect(int*) override {}
    void SetWorldMatrix(const Matrix4x4f&) override {}
    void SetViewMatrix(const Matrix4x4f& value) override { view = value; }
    void SetProjectionMatrix(const Matrix4x4f& value) override { projection = value; }
    // World and world-view both come from the one matrix field; the view that was loaded is not
    // multiplied in.
    void GetWorldViewMatrix(Matrix4x4f& out) override { out = matrix; }
    const Matrix4x4f& GetWorldMatrix() override { return matrix; }
    const Matrix4x4f& GetViewMatrix() override { return view; }
    const Matrix4x4f& GetProjectionMatrix() override { return projection; }
    // The projection comes back just as it was loaded, with no conversion to a device's own depth
    // range or orientation.
    const Matrix4x4f& GetDeviceProjectionMatrix() override { return projection; }
    // The streaming buffer a test hands in; null: the device's own, which draws nothing.
    DynamicVBO& GetDynamicVBO() override
    {
        return dynamicVBO != nullptr ? *dynamicVBO : GfxThreadableDevice::GetDynamicVBO();
    }
    void SetNormalizationBackface(int, bool) override {}
    void SetSurfaceHint(RenderSurfaceHandle, int, int) override {}
    bool PresentsAtFrameEnd() override { return true; }
    void BeginFrame() override {}
    void EndFrame() override {}
    void PresentFrame() override {}
    bool IsValidState() override { return true; }
    void FinishRendering() override {}

    // Passed on by CreateGpuProgram as perFogModeParams, so it must be set before the programs are
    // created.
    bool separateParamBlocks = false;
    std::vector<uint8_t> lastValues;
    // No override writes this one; a test that needs a world matrix fills it in.
    Matrix4x4f matrix;
    // The last view and projection loaded (identity at first).
    Matrix4x4f view = Matrix4x4f().SetIdentity();
    Matrix4x4f projection = Matrix4x4f().SetIdentity();
    // The last viewport set and how many were set.
    int viewport[4] = {0, 0, 0, 0};
    int viewportsSet = 0;
    DynamicVBO* dynamicVBO = nullptr;
};

// Keyword indices for the tests: A 0, B 1, C 2, the shadow keywords 5 to 8.
inline int FakeKeywordIndex(const char* name)
{
    // D and E fill places 3 and 4, which puts SHADOWS_NATIVE at 5 and SHADOWS_SCREEN at 8. The
    // loop's bound of 9 has to follow the length of this table.
    static const char* const names[] = {"A", "B", "C", "D", "E", "SHADOWS_NATIVE", "SHADOWS_DEPTH", "SHADOWS_CUBE",
                                        "SHADOWS_SCREEN"};
    for (int i = 0; i < 9; ++i)
    {
        if (std::strcmp(names[i], name) == 0)
            return i;
    }
    return kShaderKeywordNone;
}

// Installs the device and the keyword table for one test and takes both away after.
struct FakeShaderDeviceScope
{
    FakeShaderDeviceScope()
    {
        ShaderLanguageHooks hooks;
        hooks.getKeywordIndex = FakeKeywordIndex;
        // The link is optional because the hooks must be filled in before it can be constructed.
        link.emplace(hooks);
        SetGfxDevice(&device);
    }
    ~FakeShaderDeviceScope()
    {
        // The global pointer is cleared first, while the device still exists; otherwise it would
        // point at a destroyed member.
        SetGfxDevice(nullptr);
        link.reset();
    }
    FakeShaderDevice device;
    std::optional<ShaderLanguageLink> link;
};
