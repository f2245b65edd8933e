#pragma once

// The engine's screen manager: the screen size and orientation scripts see,
// resolution and orientation requests, the sleep time-out and which
// orientations auto-rotation may use. This base keeps the requests; the
// platform's subclass answers the queries. Main thread only.
class ScreenManager
{
public:
    struct Resolution
    {
        int width = 0;
        int height = 0;
        int refreshRate = 0;
    };

    // Auto-rotation orientations as bits of the orientation index (0 portrait,
    // 1 portrait upside down, 2 landscape right, 3 landscape left).
    static constexpr int kAllOrientationBits = 0xF;

    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    virtual void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual Resolution GetCurrentResolution() const;
    // Seconds; -1 for never.
    virtual int GetSleepTimeout() const;
    virtual void SetSleepTimeout(int seconds);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual float GetDPI() const;
    virtual void SetRequestedOrientation(int orientation);
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    virtual int GetScreenOrientation() const;
    virtual void SetScreenOrientation(int orientation);
    virtual bool GetLockCursor() const { return false; }

    bool GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

    void SetAllowedOrientations(int orientationBits) { m_AllowedOrientations = orientationBits & kAllOrientationBits; }
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    bool IsOrientationEnabled(int orientationIndex) const;

private:
    bool m_RequestedFullScreen = true;
    int m_RequestedRefreshRate = 0;
    int m_RequestedOrientation = 0;
    int m_AllowedOrientations = kAllOrientationBits;
};

// The engine's screen manager, null before start-up made it. Not owned.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
void SetScreenManager(ScreenManager* manager);
