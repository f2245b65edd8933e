#pragma once

#include "Classes/Engine/ScreenManagerServices.h"

// The shell's view of the engine's screen manager and deferred events. While
// the engine has no screen manager of this platform, the shell's defaults answer.
class ScreenManagerShellServices : public ScreenManagerServices
{
public:
    void requestResolution(int width, int height, bool fullScreen, int refreshRate) override;
    void getRequestedSize(int* width, int* height) override;
    void getSurfaceSize(int* width, int* height) override;
    void updateSurfaceSize(int width, int height, int orientation) override;
    void setSurfaceSize(int width, int height) override;
    bool isOrientationAllowed(int orientationBit) override;
    int requestedOrientation() override;

    void setDisplaysUpdatedPending() override;
    void setBannerClickedPending() override;
    void setBannerLoadedPending() override;
    void setInterstitialLoadedPending() override;
};

// Has the screen manager's new sizes reach the render manager's window (the
// shell engine link's). Main thread only.
void InstallScreenWindowSizeListener();
