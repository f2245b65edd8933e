#pragma once

#include <vector>

class LowerResBlitTexture;

// The engine's screen manager: the screen size and orientation scripts see,
// resolution and orientation requests (applied by the platform between
// frames), full-screen and cursor state, the sleep time-out and which
// orientations auto-rotation may use. This base keeps the requests and the
// stored state; the platform's subclass answers the platform's queries. It
// also owns the texture that stands for the intermediate image when frames
// are rendered below the native resolution. Main thread only.
class ScreenManager
{
public:
    struct Resolution
    {
        int width = 0;
        int height = 0;
        int refreshRate = 0;
    };

    // Auto-rotation orientations as bits of the orientation: orientation n
    // (1 to 4, the numbers of the platform's interface orientations) is bit
    // 1 << (n - 1). The player settings' "landscape right" is orientation 4
    // and their "landscape left" orientation 3, for the default orientation
    // and the auto-rotation set alike.
    static constexpr int kAllOrientationBits = 0xF;
    // A request value meaning "no request".
    static constexpr int kNoRequest = -1;

    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    virtual void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    // Applies a pending resolution or full-screen request; true when one was handled.
    virtual bool ApplyRequestedResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    // While true the GUI input sees the mouse far outside the screen.
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    // Seconds; -1 for never.
    virtual int GetSleepTimeout() const;
    virtual void SetSleepTimeout(int seconds);
    virtual bool GetCursorInWindow() const { return m_CursorInWindow; }
    // Stores the flag, then re-applies the cursor's visibility.
    virtual void SetCursorInWindow(bool inWindow);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetDPI() const;
    virtual bool GetIsFullscreen() const { return m_IsFullscreen; }
    virtual void RequestOrientation(int orientation);
    virtual int GetScreenOrientation() const;
    virtual void SetScreenOrientation(int orientation);
    // Rounds each side to the nearest whole pixel.
    virtual void SetCurrentSize(float width, float height);
    // Sets or clears one orientation bit, then asks the platform to look at
    // the device's orientation again.
    virtual void SetAllowedOrientation(int orientationBit, bool enabled);

    // With false also unlocks the cursor (pause and quit).
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    void SetIsFullscreenImmediate(bool fullScreen);
    // The four auto-rotation settings (portrait, portrait upside down,
    // landscape right, landscape left) as the allowed orientations.
    void InitAllowedOrientations(const bool autorotationAllowed[4]);
    // The default-orientation setting (0 portrait, 1 upside down, 2
    // landscape right, 3 landscape left) as an orientation request.
    void SetOrientationFromSettings(int defaultOrientation);
    // Made on first use through the installed factory; null without one.
    LowerResBlitTexture* GetLowerResBlitTexture();

    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    // -1 unchanged, 0 windowed, 1 full screen.
    int GetRequestedFullscreenMode() const { return m_RequestedFullscreen; }
    // True unless a windowed mode was requested.
    bool GetRequestedFullScreen() const { return m_RequestedFullscreen != 0; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

    void SetAllowedOrientations(int orientationBits) { m_AllowedOrientations = orientationBits & kAllOrientationBits; }
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    // By index (orientation - 1).
    bool IsOrientationEnabled(int orientationIndex) const;

protected:
    int m_RequestedWidth = kNoRequest;
    int m_RequestedHeight = kNoRequest;
    int m_RequestedFullscreen = kNoRequest;
    int m_RequestedRefreshRate = kNoRequest;
    bool m_AllowCursorLock = true;
    bool m_CursorInWindow = false;
    bool m_IsFullscreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 0;
    int m_ScreenOrientation = 1;
    int m_RequestedOrientation = 0;

private:
    // Owned by the object registry once made (a hidden, unsaved texture).
    LowerResBlitTexture* m_LowerResBlitTexture = nullptr;
};

// Makes the lower-resolution blit texture; the texture layer installs it.
using LowerResBlitTextureFactory = LowerResBlitTexture* (*)();
void SetLowerResBlitTextureFactory(LowerResBlitTextureFactory factory);

// Asks the platform to re-evaluate the device's orientation after the allowed
// set changed. Null: nothing is asked.
using OrientationReevaluation = void (*)();
void SetOrientationReevaluation(OrientationReevaluation reevaluate);

// The engine's screen manager, null before start-up made it and after release.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// Tests and platform start-up; the manager is not owned.
void SetScreenManager(ScreenManager* manager);
// The platform's screen manager, made at start-up and destroyed at shutdown
// (defined with the platform's subclass).
ScreenManager* InitScreenManager();
void ReleaseScreenManager();
