/*
 * Works out the size and orientation the engine sees from the view's surface and the pending
 * requests, all held in m_State. RequestResolution and RequestOrientation only record what is
 * wanted; UpdateSurfaceSize then settles the actual orientation and the current size.
 * SetSurfaceSize overwrites the current size directly and tells the listener. The requested size
 * stays in m_State after use, so each later layout applies it again.
 */
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/foundation/logging/Logging.h"

#include <SDL.h>
#include <utility>

namespace
{
constexpr int kNeverSleep = -1;

float DefaultScreenDPI()
{
    // The display can be queried only once SDL's video subsystem is up.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return 0.0f;
    float diagonal = 0.0f;
    return SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 ? diagonal : 0.0f;
}

ScreenDPIQuery s_DPIQuery = &DefaultScreenDPI;
WindowSizeListener s_WindowSizeListener = nullptr;
} // namespace

bool IsPortraitLike(int orientation)
{
    return orientation == 1 || orientation == 2;
}

bool IsLandscapeLike(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// With orientation 1, 1136x640 becomes 640x1136. Square sizes and orientations outside 1 to 4,
// auto-rotation included, are left as they are.
void MatchSizeToOrientation(int& width, int& height, int orientation)
{
    if ((IsPortraitLike(orientation) && height < width) || (IsLandscapeLike(orientation) && width < height))
        std::swap(width, height);
}

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    // The base keeps the sides as they were asked for; only the copy in m_State is turned to fit
    // the orientation.
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    // Auto-rotation has no shape of its own, so the orientation the view actually has decides.
    const int orientation = m_State.requestedOrientation == kAutoRotationOrientation ? m_State.actualOrientation
                                                                                     : m_State.requestedOrientation;
    if (width >= 1 && height >= 1)
        MatchSizeToOrientation(width, height, orientation);
    m_State.requestedWidth = width;
    m_State.requestedHeight = height;
}

bool ScreenManagerIPhone::SetResolutionImmediate(int, int, bool, int)
{
    // Nothing is left to do, since RequestResolution has already put the size in m_State.
    // ApplyRequestedResolution clears the base's request but not that copy.
    return true;
}

ScreenManager::Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return Resolution{m_State.currentWidth, m_State.currentHeight, kRefreshRate};
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return IsIdleTimerDisabled() ? kNeverSleep : kIdleSleepTimeout;
}

void ScreenManagerIPhone::SetSleepTimeout(int seconds)
{
    // Only "never" or "not never" is kept, so a time-out of 30 is not stored and GetSleepTimeout
    // answers with kIdleSleepTimeout.
    SetIdleTimerDisabled(seconds == kNeverSleep);
}

int ScreenManagerIPhone::GetWidth() const
{
    return m_State.currentWidth;
}

int ScreenManagerIPhone::GetHeight() const
{
    return m_State.currentHeight;
}

int ScreenManagerIPhone::GetDPI() const
{
    return int(GetScreenDPI() + 0.5f);
}

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    m_State.requestedOrientation = orientation;
    if (m_State.HasRequestedSize())
        MatchSizeToOrientation(m_State.requestedWidth, m_State.requestedHeight, orientation);
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return m_State.actualOrientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void ScreenManagerIPhone::UpdateSurfaceSize(int width, int height, int viewOrientation)
{
    m_State.surfaceWidth = width;
    m_State.surfaceHeight = height;

    // The surface's shape corrects the view's orientation.
    int actual = viewOrientation;
    // A view reporting 1 with a 1136x640 surface becomes 3, and 2 becomes 4. A view reporting 3
    // with a 640x1136 surface becomes 2, and 4 becomes 1. A square surface corrects nothing.
    if (IsPortraitLike(viewOrientation) && height < width)
        actual = viewOrientation == 1 ? 3 : 4;
    else if (IsLandscapeLike(viewOrientation) && width < height)
        actual = viewOrientation == 3 ? 2 : 1;
    m_State.actualOrientation = actual;

    // Must follow the correction above and precede the current size. With a 640x960 request and a
    // 1136x640 surface reported as 1, the actual orientation is 3, the request turns to 960x640
    // and that becomes the current size.
    if (m_State.HasRequestedSize())
        MatchSizeToOrientation(m_State.requestedWidth, m_State.requestedHeight, actual);
    // Each side falls back to the surface on its own when it has no request.
    m_State.currentWidth = m_State.requestedWidth > 0 ? m_State.requestedWidth : width;
    m_State.currentHeight = m_State.requestedHeight > 0 ? m_State.requestedHeight : height;
}

void ScreenManagerIPhone::SetSurfaceSize(int width, int height)
{
    // Stored before the listener is called, so a listener that reads the manager gets the new
    // size.
    m_State.currentWidth = width;
    m_State.currentHeight = height;
    if (s_WindowSizeListener != nullptr)
        s_WindowSizeListener(width, height);
}

namespace
{
// The one instance, between InitScreenManager and ReleaseScreenManager.
ScreenManagerIPhone* s_PlatformScreenManager = nullptr;
} // namespace

ScreenManager* InitScreenManager()
{
    // A repeated call destroys the earlier instance, so pointers to it must not be kept across
    // this.
    delete s_PlatformScreenManager;
    s_PlatformScreenManager = new ScreenManagerIPhone();
    SetScreenManager(s_PlatformScreenManager);
    return s_PlatformScreenManager;
}

void ReleaseScreenManager()
{
    // Compared before the delete, and cleared only if ours is the one installed; a manager that
    // someone else installed stays in place.
    if (GetScreenManagerPtr() == s_PlatformScreenManager)
        SetScreenManager(nullptr);
    delete s_PlatformScreenManager;
    s_PlatformScreenManager = nullptr;
}

void SetWindowSizeListener(WindowSizeListener listener)
{
    s_WindowSizeListener = listener;
}

void SetScreenDPIQuery(ScreenDPIQuery query)
{
    // The pointer is never null, which lets GetScreenDPI call it unchecked.
    s_DPIQuery = query != nullptr ? query : &DefaultScreenDPI;
}

float GetScreenDPI()
{
    return s_DPIQuery();
}
