/*
 * Exercises the decision whether shadows are supported and the installation of a device that a
 * factory function hands over. One helper builds a capability record that just qualifies for
 * shadows, and the tests spoil it or copy it into the process-wide record. Installation reads and
 * writes that shared record, so its tests run in a fixture that saves it beforehand and puts it
 * back afterwards.
 */
#include "Runtime/PlatformIOS/SystemInfo.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
GraphicsCapabilities ShadowCapableCaps()
{
    GraphicsCapabilities caps;
    caps.shaderLevel = 30;
    caps.hasRenderToTexture = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.hasRenderTargetStencil = true;
    caps.hasTwoSidedStencil = true;
    return caps;
}

class GlobalCapsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = GetGraphicsCaps(); }
    // Clearing the device and the capabilities keeps both from leaking into later tests, since
    // they are process-wide.
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_Saved;
    }

private:
    GraphicsCapabilities m_Saved;
};
} // namespace

TEST(GfxDeviceSetupTests, ComputeShadowSupport_NeedsEveryCapabilityAndEnoughMemory)
{
    struct Case
    {
        const char* name;
        void (*change)(GraphicsCapabilities&);
        int memoryMB;
        bool expected;
    };
    // Each row that spoils a capability leaves memory at 0, which passes as unknown, so only that
    // capability can cause the refusal. A known size must reach the limit: 450 passes and 449
    // fails.
    const Case cases[] = {
        {"all, memory unknown", [](GraphicsCapabilities&) {}, 0, true},
        {"all, 450 MB", [](GraphicsCapabilities&) {}, 450, true},
        {"all, 449 MB", [](GraphicsCapabilities&) {}, 449, false},
        {"shader level 20", [](GraphicsCapabilities& c) { c.shaderLevel = 20; }, 0, false},
        {"no render to texture", [](GraphicsCapabilities& c) { c.hasRenderToTexture = false; }, 0, false},
        {"no depth target", [](GraphicsCapabilities& c) { c.supportsRenderTextureFormat[kRTFormatDepth] = false; }, 0,
         false},
        {"no target stencil", [](GraphicsCapabilities& c) { c.hasRenderTargetStencil = false; }, 0, false},
        {"no two-sided stencil", [](GraphicsCapabilities& c) { c.hasTwoSidedStencil = false; }, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh record for each row keeps one row's change from carrying over to the next.
        GraphicsCapabilities caps = ShadowCapableCaps();
        c.change(caps);
        EXPECT_EQ(ComputeShadowSupport(caps, c.memoryMB), c.expected);
    }
}

TEST_F(GlobalCapsTest, InitializeGfxDevice_WithoutADevice_FailsAndInstallsNone)
{
    GetGraphicsCaps() = ShadowCapableCaps();
    GetGraphicsCaps().hasShadows = true;
    EXPECT_FALSE(InitializeGfxDevice(GfxDevicePlatform(), []() -> GfxDevice* { return nullptr; }));
    // An empty factory is reported as a failure in the same way as a factory that returns null.
    EXPECT_FALSE(InitializeGfxDevice(GfxDevicePlatform(), nullptr));
    EXPECT_FALSE(IsGfxDevice());
}

TEST_F(GlobalCapsTest, InitializeGfxDevice_InstallsTheDeviceAndDecidesShadows)
{
    GetGraphicsCaps() = ShadowCapableCaps();
    TestGfxDevice device;
    GfxDevicePlatform platform;
    platform.physicalMemoryMB = GetPhysicalMemoryMB();
    EXPECT_TRUE(InitializeGfxDevice(platform, [&]() -> GfxDevice* { return &device; }));
    EXPECT_EQ(&GetGfxDevice(), &device);
    // The expected value is computed from the same memory size because the answer depends on the
    // machine that runs the test.
    EXPECT_EQ(GetGraphicsCaps().hasShadows, ComputeShadowSupport(ShadowCapableCaps(), GetPhysicalMemoryMB()));

    // Installing again must decide the flag anew from the current capabilities, not keep the
    // earlier answer.
    GetGraphicsCaps().hasTwoSidedStencil = false;
    EXPECT_TRUE(InitializeGfxDevice(platform, [&]() -> GfxDevice* { return &device; }));
    EXPECT_FALSE(GetGraphicsCaps().hasShadows);
}

TEST(GfxDeviceSetupTests, GetGpuUnsupportedReason_IsAlwaysEmpty)
{
    EXPECT_EQ(GetGpuUnsupportedReason(GraphicsCapabilities()), "");
    EXPECT_EQ(GetGpuUnsupportedReason(ShadowCapableCaps()), "");
}
