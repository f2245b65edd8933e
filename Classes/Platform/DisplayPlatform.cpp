/*
 * Picks the display platform in use: the installed one, or else a headless one built when first
 * needed.
 */
#include "Classes/Platform/DisplayPlatform.h"

#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Classes/Platform/NativeWindow.h"

namespace
{
// Main thread only.
DisplayPlatform* s_Platform = nullptr;

DisplayPlatform& HeadlessPlatform()
{
    static HeadlessDisplayPlatform platform;
    return platform;
}
} // namespace

std::unique_ptr<NativeWindow> DisplayPlatform::createNativeWindow(const PlatformScreen&, const ViewRect&)
{
    // The default for platforms without a window system, so callers must accept null.
    return nullptr;
}

DisplayPlatform& GetDisplayPlatform()
{
    return s_Platform != nullptr ? *s_Platform : HeadlessPlatform();
}

void SetDisplayPlatform(DisplayPlatform* platform)
{
    s_Platform = platform;
}
