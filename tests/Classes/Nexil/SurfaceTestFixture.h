#pragma once

#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Platform/GLView.h"
#include "Classes/Platform/GlesContext.h"
#include "tests/Classes/support/GlTestDrawing.h"
#include "tests/Classes/support/ShellTestFixture.h"

// The main display of a 64 x 48 screen, started as the shell starts it, with its context current.
class SurfaceTest : public ShellTest
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(StartMainDisplay(kWidth, kHeight));
        ASSERT_EQ(contextAPI(), RunsWithEs2Override() ? 2 : 3);
    }

    static RenderingSurfaceParams Params(int samples, int renderW, int renderH, bool use32 = true, bool use24 = true)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = samples;
        params.renderW = renderW;
        params.renderH = renderH;
        params.use32bitColor = use32;
        params.use24bitDepth = use24;
        return params;
    }

    unsigned rebuild(const RenderingSurfaceParams& params) { return mainDisplay()->recreateSurface(params); }

    // Binds the surface's rendering framebuffer as the engine would, through the device.
    void bindBackBuffer() { SetSurfaceAsBackBuffer(&mainSurface()); }

    bool usesEs3() const { return contextAPI() >= 3; }
};
