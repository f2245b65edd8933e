/*
 * Stores resolution, full-screen and orientation requests, and carries out the resolution and
 * full-screen ones when ApplyRequestedResolution runs. Sizes, cursor and full-screen state are
 * read through virtual calls, so a subclass's answers steer the shared logic here. The file-level
 * pointers hold the current manager, the blit texture factory and the orientation callback; the
 * last two are checked for null before use.
 */
#include "Runtime/PlatformIOS/ScreenManager.h"

namespace
{
// Main thread only.
ScreenManager* s_ScreenManager = nullptr;
LowerResBlitTextureFactory s_BlitTextureFactory = nullptr;
OrientationReevaluation s_OrientationReevaluation = nullptr;

// Auto-rotation settings in their stored order, as orientation bits.
constexpr int kOrientationBitOfSetting[4] = {0x1, 0x2, 0x8, 0x4};
// Default-orientation settings as orientation requests.
constexpr int kOrientationOfDefaultSetting[4] = {1, 2, 4, 3};
} // namespace

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    // Stored as 0 or 1 so that -1 stays free to mean no request.
    m_RequestedFullscreen = fullScreen ? 1 : 0;
    m_RequestedRefreshRate = refreshRate;
}

// The result says that a request was consumed, not that the size changed: SetResolutionImmediate's
// own result is ignored. After RequestResolution(-1, -1, true, 0) there is no size to apply, so
// only the full-screen branch runs.
bool ScreenManager::ApplyRequestedResolution()
{
    bool applied = false;
    if (m_RequestedWidth != kNoRequest && m_RequestedHeight != kNoRequest)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullscreen == 1, m_RequestedRefreshRate);
        // All four are cleared together so that the next call does not apply the same request
        // again.
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullscreen = m_RequestedRefreshRate = kNoRequest;
        applied = true;
    }
    else if (m_RequestedFullscreen != kNoRequest)
    {
        SetIsFullscreenImmediate(m_RequestedFullscreen != 0);
        m_RequestedFullscreen = kNoRequest;
        applied = true;
    }
    return applied;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

ScreenManager::Resolution ScreenManager::GetCurrentResolution() const
{
    return Resolution{GetWidth(), GetHeight(), 0};
}

int ScreenManager::GetSleepTimeout() const
{
    return -1;
}

void ScreenManager::SetSleepTimeout(int) {}

void ScreenManager::SetCursorInWindow(bool inWindow)
{
    m_CursorInWindow = inWindow;
    // Passing the current value back changes nothing by itself; it gives an override of
    // SetShowCursor the chance to act on the flag stored just above.
    SetShowCursor(GetShowCursor());
}

int ScreenManager::GetWidth() const
{
    return m_Width;
}

int ScreenManager::GetHeight() const
{
    return m_Height;
}

int ScreenManager::GetDPI() const
{
    return 0;
}

void ScreenManager::RequestOrientation(int orientation)
{
    m_RequestedOrientation = orientation;
}

int ScreenManager::GetScreenOrientation() const
{
    return m_ScreenOrientation;
}

void ScreenManager::SetScreenOrientation(int orientation)
{
    m_ScreenOrientation = orientation;
}

void ScreenManager::SetCurrentSize(float width, float height)
{
    // Adding a half and truncating rounds: 749.5 gives 750, 749.4 gives 749. Sides must not be
    // negative, because a float of -1 or less has no defined conversion to unsigned.
    m_Width = int(unsigned(width + 0.5f));
    m_Height = int(unsigned(height + 0.5f));
}

void ScreenManager::SetAllowedOrientation(int orientationBit, bool enabled)
{
    if (enabled)
        m_AllowedOrientations |= orientationBit;
    else
        m_AllowedOrientations &= ~orientationBit;
    // Called after the mask has changed, so the callback sees the new set. It runs even when the
    // bit already had the wanted value.
    if (s_OrientationReevaluation != nullptr)
        s_OrientationReevaluation();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::SetIsFullscreenImmediate(bool fullScreen)
{
    // Asking for the mode already in force does nothing; otherwise the current size is kept and
    // only the mode differs.
    if (fullScreen != GetIsFullscreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

// Only adds orientations: a false entry does not clear a bit set earlier. Index 2 sets 0x8
// (orientation 4) and index 3 sets 0x4 (orientation 3), so the last two are crossed.
void ScreenManager::InitAllowedOrientations(const bool autorotationAllowed[4])
{
    for (int index = 0; index < 4; ++index)
    {
        if (autorotationAllowed[index])
            SetAllowedOrientation(kOrientationBitOfSetting[index], true);
    }
}

void ScreenManager::SetOrientationFromSettings(int defaultOrientation)
{
    // Settings outside 0 to 3 leave the earlier request alone. Setting 2 requests orientation 4.
    if (defaultOrientation >= 0 && defaultOrientation < 4)
        RequestOrientation(kOrientationOfDefaultSetting[defaultOrientation]);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    // A null result is not remembered as final, so a call made before the factory is installed
    // does not stop a later one from making the texture.
    if (m_LowerResBlitTexture == nullptr && s_BlitTextureFactory != nullptr)
        m_LowerResBlitTexture = s_BlitTextureFactory();
    return m_LowerResBlitTexture;
}

bool ScreenManager::IsOrientationEnabled(int orientationIndex) const
{
    // The range check must come before the shift, which is undefined for a negative count. Index 2
    // tests 0x4, orientation 3.
    return orientationIndex >= 0 && orientationIndex < 4 && (m_AllowedOrientations & (1 << orientationIndex)) != 0;
}

void SetLowerResBlitTextureFactory(LowerResBlitTextureFactory factory)
{
    s_BlitTextureFactory = factory;
}

void SetOrientationReevaluation(OrientationReevaluation reevaluate)
{
    s_OrientationReevaluation = reevaluate;
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

ScreenManager& GetScreenManager()
{
    // No null check: call this only while a manager is installed, and use GetScreenManagerPtr when
    // that is uncertain.
    return *s_ScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    s_ScreenManager = manager;
}
