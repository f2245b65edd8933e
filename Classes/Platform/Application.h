#pragma once

class Window;

// Interface orientations of the platform: 1 portrait, 2 portrait upside down,
// 3 landscape right, 4 landscape left. The mask bit of orientation o is 1 << o.
enum InterfaceOrientation : int
{
    kInterfaceOrientationPortrait = 1,
    kInterfaceOrientationPortraitUpsideDown = 2,
    kInterfaceOrientationLandscapeRight = 3,
    kInterfaceOrientationLandscapeLeft = 4,
};

inline constexpr unsigned InterfaceOrientationMaskBit(int orientation)
{
    return 1u << orientation;
}

// The application-wide state of the platform layer. On this platform the
// device orientation is whatever the window system (or a test) says it is.
struct PlatformApplication
{
    Window* keyWindow = nullptr;
    int statusBarOrientation = kInterfaceOrientationPortrait;
    int deviceOrientation = kInterfaceOrientationPortrait;
    bool statusBarHidden = true;
};

// Main thread only.
PlatformApplication& SharedApplication();
