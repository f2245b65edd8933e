#pragma once

#include "Runtime/PlatformIOS/ScreenManager.h"

// The game view's surface and the sizes and orientations derived from it.
// Orientations: 1 portrait, 2 portrait upside down, 3 landscape right, 4
// landscape left, and 5 for auto-rotation in requests.
struct IOSScreenState
{
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    int currentWidth = 0;
    int currentHeight = 0;
    // Sides below 1 mean no request.
    int requestedWidth = -1;
    int requestedHeight = -1;
    int actualOrientation = 0;
    int requestedOrientation = 0;

    bool HasRequestedSize() const { return requestedWidth >= 1 && requestedHeight >= 1; }
};

constexpr int kAutoRotationOrientation = 5;

bool IsPortraitLike(int orientation);
bool IsLandscapeLike(int orientation);
// Swaps the sides when the size does not match the orientation's shape.
void MatchSizeToOrientation(int& width, int& height, int orientation);

// The screen manager of this platform. A resolution request takes effect when
// the game view next lays out or recreates its surface. Main thread only.
class ScreenManagerIPhone : public ScreenManager
{
public:
    static constexpr int kRefreshRate = 60;
    static constexpr int kIdleSleepTimeout = 15;

    void RequestResolution(int width, int height, bool fullScreen, int refreshRate) override;
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    Resolution GetCurrentResolution() const override;
    int GetSleepTimeout() const override;
    void SetSleepTimeout(int seconds) override;
    int GetWidth() const override;
    int GetHeight() const override;
    int GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Prints a warning and changes nothing: orientation changes go through requests.
    void SetScreenOrientation(int orientation) override;

    // The game view laid out its surface (pixels, the view's orientation).
    void UpdateSurfaceSize(int width, int height, int viewOrientation);
    // The game view recreated its drawable at this size; the window-size
    // listener hears it.
    void SetSurfaceSize(int width, int height);

    const IOSScreenState& GetState() const { return m_State; }

private:
    IOSScreenState m_State;
};

// Hears each size SetSurfaceSize sets; the application passes it to the render
// manager as the window cameras render into. Null (the default) tells nobody.
using WindowSizeListener = void (*)(int width, int height);
void SetWindowSizeListener(WindowSizeListener listener);

// The screen's dots per inch, from the device settings; 0 when unknown.
using ScreenDPIQuery = float (*)();
// Null restores the default (the window system's figure once its video is up, else 0).
void SetScreenDPIQuery(ScreenDPIQuery query);
float GetScreenDPI();
