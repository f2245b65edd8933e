#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
struct SharedContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    bool tried = false;
};

std::string TestCachesFolder()
{
    return ::testing::TempDir() + "nexil-graphics-test-caches";
}

// Kept for the process: the EGL display outlives every test.
SharedContext& Shared()
{
    static SharedContext* s_Shared = new SharedContext();
    return *s_Shared;
}
} // namespace

bool GLESTestContext::MakeCurrent()
{
    SharedContext& shared = Shared();
    if (!shared.tried)
    {
        shared.tried = true;
        InstallTestCachesFolder();
        shared.context = shared.platform.createContext(kGlesRenderingAPI3, nullptr);
        if (!shared.context)
            shared.context = shared.platform.createContext(kGlesRenderingAPI2, nullptr);
    }
    return shared.context && GlesContext::setCurrentContext(shared.context.get());
}

int GLESTestContext::API()
{
    return MakeCurrent() ? Shared().context->API() : 0;
}

bool GLESTestContext::RunsWithEs2Override()
{
    const char* value = std::getenv("MESA_GLES_VERSION_OVERRIDE");
    return value != nullptr && std::strcmp(value, "2.0") == 0;
}

GfxDevice* GLESTestContext::CreateDevice()
{
    switch (API())
    {
    case kGlesRenderingAPI3:
        return CreateGfxDeviceGLES30();
    case kGlesRenderingAPI2:
        return CreateGfxDeviceGLES20();
    default:
        return nullptr;
    }
}

void GLESTestContext::InstallTestCachesFolder()
{
    ApplicationShellFolders folders;
    folders.GetCachesFolder = &TestCachesFolder;
    SetApplicationShellFolders(folders);
}

void GLESContextTest::SetUp()
{
    if (!GLESTestContext::MakeCurrent())
        GTEST_SKIP() << "no headless OpenGL ES context";
}
