#include "Runtime/PlatformIOS/ScreenManager.h"

namespace
{
// Main thread only.
ScreenManager* s_ScreenManager = nullptr;
} // namespace

void ScreenManager::RequestResolution(int, int, bool fullScreen, int refreshRate)
{
    m_RequestedFullScreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

ScreenManager::Resolution ScreenManager::GetCurrentResolution() const
{
    return Resolution{};
}

int ScreenManager::GetSleepTimeout() const
{
    return -1;
}

void ScreenManager::SetSleepTimeout(int) {}

int ScreenManager::GetWidth() const
{
    return 0;
}

int ScreenManager::GetHeight() const
{
    return 0;
}

float ScreenManager::GetDPI() const
{
    return 0.0f;
}

void ScreenManager::SetRequestedOrientation(int orientation)
{
    m_RequestedOrientation = orientation;
}

int ScreenManager::GetScreenOrientation() const
{
    return 0;
}

void ScreenManager::SetScreenOrientation(int) {}

bool ScreenManager::IsOrientationEnabled(int orientationIndex) const
{
    return orientationIndex >= 0 && orientationIndex < 4 && (m_AllowedOrientations & (1 << orientationIndex)) != 0;
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

ScreenManager& GetScreenManager()
{
    return *s_ScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    s_ScreenManager = manager;
}
