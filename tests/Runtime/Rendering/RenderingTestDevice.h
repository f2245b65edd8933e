/*
 * Gives rendering tests a device and a screen that hold plain values. Each constructor installs
 * its object as the engine's global device or screen manager and each destructor sets that global
 * to null, so an object must live as long as the code under test needs it. What that code sets is
 * kept in members and handed back by the getters. The matrix setters and Clear also append their
 * names to one shared call list, from which a test can check their order.
 */
#pragma once

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <string>

// A device that keeps the matrices and the viewport it is given and records
// the order of the loads, installed as the global device for one test.
class RenderingTestDevice final : public TestGfxDevice
{
public:
    RenderingTestDevice()
    {
        m_World.SetIdentity();
        m_View.SetIdentity();
        m_Projection.SetIdentity();
        SetGfxDevice(this);
    }
    ~RenderingTestDevice() override { SetGfxDevice(nullptr); }

    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        m_World = matrix;
        calls.push_back("SetWorldMatrix");
    }
    void SetViewMatrix(const Matrix4x4f& matrix) override
    {
        m_View = matrix;
        calls.push_back("SetViewMatrix");
    }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override
    {
        m_Projection = matrix;
        calls.push_back("SetProjectionMatrix");
    }
    const Matrix4x4f& GetWorldMatrix() override { return m_World; }
    const Matrix4x4f& GetViewMatrix() override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() override { return m_Projection; }
    // The device projection is the matrix that was set, with no conversion for a platform's clip
    // space.
    const Matrix4x4f& GetDeviceProjectionMatrix() override { return m_Projection; }

    void SetViewport(int x, int y, int width, int height) override
    {
        // Viewport changes are stored but leave no entry in the call list.
        m_Viewport[0] = x, m_Viewport[1] = y, m_Viewport[2] = width, m_Viewport[3] = height;
    }
    void GetViewport(int* values) override
    {
        for (int i = 0; i < 4; ++i)
            values[i] = m_Viewport[i];
    }

    void SetInvertProjection(bool invert) { m_InvertProjection = invert; }

    void Clear(uint32_t flags, const float color[4], float, int) override
    {
        lastClearFlags = flags;
        for (int i = 0; i < 4; ++i)
            lastClearColor[i] = color[i];
        calls.push_back("Clear");
    }
    uint32_t lastClearFlags = 0;
    float lastClearColor[4] = {0, 0, 0, 0};

    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    int m_Viewport[4] = {0, 0, 0, 0};
};

// A screen of a fixed size, installed as the engine's screen manager.
class RenderingTestScreen final : public ScreenManager
{
public:
    RenderingTestScreen(int width, int height) : m_Width(width), m_Height(height) { SetScreenManager(this); }
    // Null is installed, not the manager that was there before, so these screens must not be
    // nested.
    ~RenderingTestScreen() override { SetScreenManager(nullptr); }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }

private:
    int m_Width;
    int m_Height;
};
