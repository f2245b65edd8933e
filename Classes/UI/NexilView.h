#pragma once

#include "Classes/Platform/GLView.h"

#include <memory>

// The posted notifications around the engine view's rotation (object: the view).
inline constexpr const char* kNexilViewWillRotate = "kNexilViewWillRotate";
inline constexpr const char* kNexilViewDidRotate = "kNexilViewDidRotate";

// The engine's rendering view: reports its size and orientation to the
// engine and rebuilds the main display's surface when they change.
class NexilView : public GLView
{
public:
    // The main screen's bounds and scale.
    static std::shared_ptr<NexilView> initFromMainScreen();
    // Scale 1.
    explicit NexilView(const ViewRect& frame);
    NexilView(const ViewRect& frame, float scaleFactor);

    // Reports the size (points) to the engine in pixels, with the engine orientation.
    void onUpdateSurfaceSize(const ViewSize& size);
    void layoutSubviews() override;
    void willRotateTo(int orientation);
    void didRotate();
    int contentOrientation() const { return curOrientation; }

    // Rebuilds the main display's surface unless it already matches what the engine asks for.
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();

    // Points: the size last reported to the engine.
    ViewSize surfaceSize;
    // Engine orientation of the content; 0 until the first rotation.
    int curOrientation = 0;
    // The bounds changed since the surface was built.
    bool recreateView = false;

private:
    void initImpl(const ViewRect& frame, float scaleFactor);
};
