#pragma once

#include "Classes/Nexil/NexilRenderingSurface.h"
#include "Classes/Platform/Geometry.h"

#include <memory>

class GlesContext;
class PlatformScreen;
class View;
class Window;

// Which parts of a surface a recreateSurface call rebuilt.
enum SurfaceRebuild : unsigned
{
    kSurfaceRebuildDrawable = 1u << 0,
    kSurfaceRebuildTarget = 1u << 1,
    kSurfaceRebuildDepth = 1u << 2,
    kSurfaceRebuildHandles = 1u << 3,
};

// One screen's window, view and rendering surface, and the rules for which
// parts of the surface are rebuilt when the drawable or the request changes.
// Main thread only.
class DisplayConnection
{
public:
    // Sets the screen's preferred mode and full overscan compensation when it
    // answers them. No window, view or surface yet.
    explicit DisplayConnection(PlatformScreen* screen);
    // Destroys the surface's GL objects and handles, then lets go of the context, view and window.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    DisplayConnection* createView(bool useForRendering);
    // Does nothing when a view exists.
    DisplayConnection* createView(bool useForRendering, bool showRightAway);
    void shouldShowWindow(bool show);
    // When the surface has no context yet: takes the view's layer and a
    // context. Every display renders with the main display's context (see
    // mainConnection), since the engine binds every display's framebuffers
    // from it and framebuffers are not shared between contexts on this
    // platform; the main display's first call (no share context) makes the context.
    void createContext(const std::shared_ptr<GlesContext>& share);
    // SurfaceRebuild bits of what was rebuilt.
    unsigned recreateSurface(RenderingSurfaceParams params);
    void present();
    // Applied after the next present.
    void requestRenderingResolution(const ViewSize& size);

    // Not owned: the screen outlives its connection.
    PlatformScreen* screen;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> view;
    // Drawable size in pixels.
    ViewSize screenSize;
    NexilRenderingSurface surface;
    bool needRecreateSurface = false;
    // (-1, -1) until a request is made.
    ViewSize requestedRenderingSize{-1.0f, -1.0f};
    // The main display's connection, whose context this one renders with and
    // presents from: set by the display manager for every connection it keeps
    // (the main display's own included). Not owned; null for a connection of
    // no manager, which then makes a context of its own.
    DisplayConnection* mainConnection = nullptr;
};
