#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/PlatformIOS/SystemInfo.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
struct SharedContext
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    bool tried = false;
};

// One folder per process, removed when it ends: linked programs are cached
// there, and a cache left by an earlier run would hand a test a program
// linked from a binary instead of the sources it checks.
const std::string& TestCachesFolderPath()
{
    static const std::string s_Folder =
        ::testing::TempDir() + "nexil-graphics-test-caches-" + std::to_string(getpid());
    return s_Folder;
}

std::string TestCachesFolder()
{
    return TestCachesFolderPath();
}

void RemoveTestCachesFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(TestCachesFolderPath(), ignored);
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
    // The facts the player hands its device, from this machine.
    GfxDevicePlatform platform;
    platform.physicalMemoryMB = GetPhysicalMemoryMB();
    platform.deviceGeneration = ShellDeviceGeneration();
    platform.systemVersion = GetSystemVersion();
    SetGfxDevicePlatform(platform);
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
    // The folder's name is made before the removal is registered: statics die
    // in the reverse order of their making, interleaved with the functions
    // atexit was given, so the name outlives the removal that reads it.
    static const bool s_RemovedAtExit = !TestCachesFolderPath().empty() && std::atexit(&RemoveTestCachesFolder) == 0;
    (void)s_RemovedAtExit;
    ApplicationShellFolders folders;
    folders.GetCachesFolder = &TestCachesFolder;
    SetApplicationShellFolders(folders);
}

void GLESContextTest::SetUp()
{
    if (!GLESTestContext::MakeCurrent())
        GTEST_SKIP() << "no headless OpenGL ES context";
}
