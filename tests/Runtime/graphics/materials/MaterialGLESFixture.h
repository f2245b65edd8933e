#pragma once

#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"

#include <memory>

// Materials on the real OpenGL ES device of the headless context (skipped
// without one): the object registry with the real texture classes and
// stand-ins for the other classes, the context's device, the material world
// started on it, and a colour target of the given size (with a depth buffer
// when asked) bound with the device's viewport over it. Everything goes again
// after each test.
class MaterialGLESFixture : public GLESContextTest
{
protected:
    MaterialGLESFixture(int targetWidth, int targetHeight, bool targetDepth = false);

    void SetUp() override;
    void TearDown() override;

    GfxDeviceGLES& Device() { return *m_Device; }

    MaterialWorld world;

private:
    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::unique_ptr<GLESTestTarget> m_Target;
    int m_TargetWidth;
    int m_TargetHeight;
    bool m_TargetDepth;
};
