#pragma once

#include <gtest/gtest.h>

class GfxDevice;

// One headless OpenGL ES context for the whole test process (Mesa's
// surfaceless EGL platform): OpenGL ES 3 as the driver comes, OpenGL ES 2
// when the run forces it (MESA_GLES_VERSION_OVERRIDE=2.0). Made on first use
// and kept current on the main thread.
class GLESTestContext
{
public:
    // True when the context exists and is current.
    static bool MakeCurrent();
    // 3 or 2; 0 without a context.
    static int API();
    static bool RunsWithEs2Override();
    // The device of the context's API through its factory (capabilities first).
    static GfxDevice* CreateDevice();
    // Points the application's caches folder (where devices keep program
    // binaries) into the test temporary folder; done with the first context.
    static void InstallTestCachesFolder();
};

// Tests that need the context: skipped when none can be made.
class GLESContextTest : public ::testing::Test
{
protected:
    void SetUp() override;
};

#define SKIP_UNLESS_GLES_API(api)                                                                                  \
    if (GLESTestContext::API() != (api))                                                                           \
    GTEST_SKIP() << "needs an OpenGL ES " << (api) << " context"
