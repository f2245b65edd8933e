#pragma once

#include "Runtime/graphics/device/GfxThreadableDevice.h"

#include <string>
#include <vector>

// A device that only records which of its own operations ran, for testing
// what the base does around them. Main thread.
class TestGfxDevice final : public GfxThreadableDevice
{
public:
    std::vector<std::string> calls;

    void InvalidateState() override { calls.push_back("InvalidateState"); }
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool) override {}
    void SetUserRenderMode(bool) override {}
    bool GetUserRenderMode() override { return false; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        world = matrix;
        calls.push_back("SetWorldMatrix");
    }
    void SetViewMatrix(const Matrix4x4f&) override {}
    void SetProjectionMatrix(const Matrix4x4f&) override {}
    void GetWorldViewMatrix(Matrix4x4f& out) override { out = world; }
    const Matrix4x4f& GetWorldMatrix() override { return world; }
    const Matrix4x4f& GetViewMatrix() override { return world; }
    const Matrix4x4f& GetProjectionMatrix() override { return world; }
    const Matrix4x4f& GetDeviceProjectionMatrix() override { return world; }
    void SetNormalizationBackface(int mode, bool backface) override
    {
        calls.push_back("SetNormalizationBackface(" + std::to_string(mode) + ", " + (backface ? "true" : "false") +
                        ")");
    }

    void SetSurfaceHint(RenderSurfaceHandle, int, int) override {}

    bool PresentsAtFrameEnd() override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override { calls.push_back("PresentFrame"); }
    bool IsValidState() override { return true; }
    void FinishRendering() override { calls.push_back("FinishRendering"); }

    Matrix4x4f world;
};
