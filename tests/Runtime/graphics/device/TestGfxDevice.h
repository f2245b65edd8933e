/*
 * Stands in for a real graphics device by stubbing the operations that the base class leaves to
 * its backends. Six operations append an entry to one ordered list, which a test reads to see what
 * the base called and in which order; the others do nothing, return a fixed value or keep a little
 * state. The world matrix is the one matrix kept, and it answers for all the matrix getters.
 */
#pragma once

#include "Runtime/graphics/device/GfxThreadableDevice.h"

#include <string>
#include <vector>

// A device that only records which of its own operations ran, for testing
// what the base does around them. Main thread.
class TestGfxDevice : public GfxThreadableDevice
{
public:
    // Grows in call order and is not cleared by this class, so a test interested only in later
    // calls must clear it first.
    std::vector<std::string> calls;

    void InvalidateState() override { calls.push_back("InvalidateState"); }
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool) override {}
    void SetUserRenderMode(bool) override {}
    bool GetUserRenderMode() override { return false; }

    void Clear(uint32_t, const float*, float, int) override {}
    const BlendStateObject* CreateBlendState(const BlendStateDesc&) override { return nullptr; }
    const DepthStateObject* CreateDepthState(const DepthStateDesc&) override { return nullptr; }
    const StencilStateObject* CreateStencilState(const StencilStateDesc&) override { return nullptr; }
    const RasterStateObject* CreateRasterState(const RasterStateDesc&) override { return nullptr; }
    void SetBlendState(const BlendStateObject*, float) override {}
    void SetRasterState(const RasterStateObject*) override {}
    void SetDepthState(const DepthStateObject*) override {}
    void SetStencilState(const StencilStateObject*, int) override {}
    void SetViewport(int, int, int, int) override {}
    // Leaves the caller's array untouched, so it must be initialised before it is read;
    // GetScissorRect does the same.
    void GetViewport(int*) override {}
    void SetScissorRect(int, int, int, int) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() override { return false; }
    void GetScissorRect(int*) override {}

    // Program selection compares the renderer kind, including kinds no device reports.
    void SetRendererKind(int kind) { m_Renderer = static_cast<GfxDeviceRenderer>(kind); }
    // Records the text it was handed and makes no program.
    GpuProgram* CreateGlslGpuProgram(const std::string& text, CreateGpuProgramOutput&) override
    {
        // The whole source text becomes part of the entry: the text abc is logged as
        // CreateGlslGpuProgram(abc).
        calls.push_back("CreateGlslGpuProgram(" + text + ")");
        return nullptr;
    }

    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        world = matrix;
        calls.push_back("SetWorldMatrix");
    }
    void SetViewMatrix(const Matrix4x4f&) override {}
    void SetProjectionMatrix(const Matrix4x4f&) override {}
    // SetViewMatrix discards its argument, which amounts to an identity view, so the world matrix
    // alone is the product.
    void GetWorldViewMatrix(Matrix4x4f& out) override { out = world; }
    const Matrix4x4f& GetWorldMatrix() override { return world; }
    // This getter and the two projection getters follow SetWorldMatrix, not the setters of their
    // own names.
    const Matrix4x4f& GetViewMatrix() override { return world; }
    const Matrix4x4f& GetProjectionMatrix() override { return world; }
    const Matrix4x4f& GetDeviceProjectionMatrix() override { return world; }
    void SetNormalizationBackface(int mode, bool backface) override
    {
        // Mode 1 with backface true is logged as SetNormalizationBackface(1, true).
        calls.push_back("SetNormalizationBackface(" + std::to_string(mode) + ", " + (backface ? "true" : "false") +
                        ")");
    }

    void SetSurfaceHint(RenderSurfaceHandle, int, int) override {}

    bool PresentsAtFrameEnd() override { return true; }
    // Flips the flag without logging, so frame boundaries do not show up in the list of calls.
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override { calls.push_back("PresentFrame"); }
    bool IsValidState() override { return true; }
    void FinishRendering() override { calls.push_back("FinishRendering"); }

    Matrix4x4f world;
};
