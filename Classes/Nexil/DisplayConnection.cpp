/*
 * Carries one screen from its mode setup through window, view and GL context to a surface that can
 * be presented. createView makes the window and view, createContext binds the surface to a layer
 * and a context, and recreateSurface compares the wanted state with the current one and rebuilds
 * only what differs. A resolution request is merely noted and takes effect in the next present,
 * once the finished frame has been shown.
 */
#include "Classes/Nexil/DisplayConnection.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Platform/GLView.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/Window.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cmath>

namespace
{
// The source name GL errors of presentation are reported under.
constexpr const char* kDisplayManagerSource = "Classes/Nexil/DisplayManager";
// Full overscan compensation: scale the picture to the screen's safe area.
constexpr int kOverscanCompensationInsetBounds = 2;

// Null for a null view and for a plain View, which has no GL layer; recreateSurface does nothing
// for such a display.
GlesLayer* LayerOf(View* view)
{
    auto* glView = dynamic_cast<GLView*>(view);
    return glView != nullptr ? glView->layer() : nullptr;
}
} // namespace

// The screen must not be null. Until a view exists, screenSize is the size of the current mode, or
// empty when there is no mode.
DisplayConnection::DisplayConnection(PlatformScreen* screenToKeep) : screen(screenToKeep)
{
    if (screen->preferredMode)
        screen->currentMode = screen->preferredMode;
    if (screen->answersOverscanCompensation)
        screen->overscanCompensation = kOverscanCompensationInsetBounds;
    screenSize = screen->currentMode ? screen->currentMode->size : ViewSize{};
}

DisplayConnection::~DisplayConnection()
{
    // The GL objects are destroyed while the surface still holds its context, since they can't be
    // deleted without one. The layer comes from the view, so the surface is cleared before the
    // view is released.
    if (surface.context)
    {
        DestroyDrawableBuffers(&surface);
        DestroyTargetBuffers(&surface);
        DestroyDepthBuffer(&surface);
        DestroyEngineSurfaceHandles(&surface);
    }
    surface = NexilRenderingSurface{};
    view.reset();
    window.reset();
}

DisplayConnection* DisplayConnection::createView(bool useForRendering)
{
    return createView(useForRendering, true);
}

DisplayConnection* DisplayConnection::createView(bool useForRendering, bool showRightAway)
{
    if (view)
        return this;
    window = std::make_shared<Window>(screen->bounds);
    window->setScreen(screen);

    // The main screen shows the view supplied by the app controller; other screens get one made
    // here, with a GL layer only when they are to be rendered to.
    if (screen == GetScreenSource().mainScreen())
    {
        std::shared_ptr<GLView> engineView = GetAppControllerServices().initNexilView();
        if (!engineView)
        {
            AssertString("You MUST use NexilView subclass as nexil view");
            // The window is kept but view stays null, so a later createView call starts over with
            // a new window.
            return this;
        }
        engineView->setContentScaleFactor(screen->nativeScale);
        view = engineView;
    }
    else
    {
        if (useForRendering)
            view = std::make_shared<GLView>(screen->bounds);
        else
            view = std::make_shared<View>(screen->bounds);
        view->setContentScaleFactor(screen->nativeScale);
    }

    // When not shown right away, the view is not yet in the window, and adding it is left to the
    // caller.
    if (showRightAway)
    {
        window->addSubview(view);
        window->makeKeyAndVisible();
    }
    const ViewSize layerSize = view->bounds().size;
    // Points are rounded before scaling, so a width of 375.4 at a factor of 2 gives 750 pixels,
    // not 750.8.
    screenSize = ViewSize{std::round(layerSize.width) * view->contentScaleFactor(),
                          std::round(layerSize.height) * view->contentScaleFactor()};
    return this;
}

// Hiding also detaches the window from its screen, and showing attaches it again. Without a window
// this does nothing.
void DisplayConnection::shouldShowWindow(bool show)
{
    if (!window)
        return;
    if (show)
    {
        window->setHidden(false);
        window->setScreen(screen);
    }
    else
    {
        window->setHidden(true);
        window->setScreen(nullptr);
    }
}

void DisplayConnection::createContext(const std::shared_ptr<GlesContext>& share)
{
    if (surface.context)
        return;
    surface.layer = LayerOf(view.get());
    // A shared context is co-owned through the shared_ptr, so it lives until the last surface
    // using it lets go.
    if (share)
        surface.context = share;
    else
        surface.context = CreateGLContext(nullptr);
}

// Compares first, then stores the new values, then builds, because the build functions are given
// only the surface. Returns 0 when nothing differed, and also when there is no context or layer
// yet.
unsigned DisplayConnection::recreateSurface(RenderingSurfaceParams params)
{
    // The main display is its own mainConnection, so on its first call the share is null and a
    // context is made.
    createContext(mainConnection != nullptr ? mainConnection->surface.context : nullptr);
    // A context made before the view existed has no layer yet.
    if (surface.layer == nullptr)
        surface.layer = LayerOf(view.get());
    if (!surface.context || surface.layer == nullptr)
        return 0;

    const ViewSize layerSize = surface.layer->bounds().size;
    screenSize = ViewSize{std::round(layerSize.width) * screen->scale, std::round(layerSize.height) * screen->scale};
    const unsigned newSystemW = static_cast<unsigned>(screenSize.width);
    const unsigned newSystemH = static_cast<unsigned>(screenSize.height);
    const bool msaaSupported = GetGlesCapabilities().supportsMSAA;

    // Against the surface as it stands.
    const bool sizeChanged = newSystemW != surface.systemW || newSystemH != surface.systemH;
    // Without multisampling support a requested count is ignored and stored as 0, so it doesn't
    // cause a rebuild at every call.
    const bool msaaChanged = msaaSupported && params.msaaSampleCount != surface.msaaSamples;
    bool targetChanged = false;
    // A size of 0 or less means "follow the drawable". With a 1920 wide drawable and a 1280 wide
    // target, renderW = -1 counts as a change and brings the target back to 1920.
    if (params.renderW > 0 && static_cast<unsigned>(params.renderW) != surface.targetW)
        targetChanged = true;
    else if (params.renderH > 0 && static_cast<unsigned>(params.renderH) != surface.targetH)
        targetChanged = true;
    else if (params.renderW <= 0 && surface.targetW != surface.systemW)
        targetChanged = true;
    else if (params.renderH <= 0 && surface.targetH != surface.systemH)
        targetChanged = true;
    const bool colorChanged = params.use32bitColor != surface.use32bitColor;
    const bool depthChanged = params.use24bitDepth != surface.use24bitDepth;
    const bool cvChanged = params.useCVTextureCache != surface.useCVTextureCache;
    const bool noSystemSurface = surface.systemFB == 0;

    // From here on the old values are gone, so the comparisons above have to stay ahead of these
    // lines.
    surface.use32bitColor = params.use32bitColor;
    surface.use24bitDepth = params.use24bitDepth;
    surface.useCVTextureCache = params.useCVTextureCache;
    surface.systemW = newSystemW;
    surface.systemH = newSystemH;
    surface.targetW = params.renderW > 0 ? static_cast<unsigned>(params.renderW) : newSystemW;
    surface.targetH = params.renderH > 0 ? static_cast<unsigned>(params.renderH) : newSystemH;
    surface.msaaSamples = msaaSupported ? params.msaaSampleCount : 0;

    unsigned rebuilt = 0;
    if (noSystemSurface || sizeChanged || colorChanged)
    {
        BuildDrawableBuffers(&surface);
        rebuilt |= kSurfaceRebuildDrawable;
    }
    // A color change rebuilds drawable and target but not depth by itself; the existing depth
    // buffer is then attached again below, unless it is gone.
    if (sizeChanged || targetChanged || msaaChanged || colorChanged || cvChanged)
    {
        BuildTargetBuffers(&surface);
        rebuilt |= kSurfaceRebuildTarget;
    }
    // The depth buffer hangs on the framebuffer that renders. When that
    // framebuffer was made anew the depth buffer is attached to the new one,
    // and made anew itself when it went with the old drawable.
    if (sizeChanged || targetChanged || msaaChanged || depthChanged || surface.depthRB == 0)
    {
        BuildDepthBuffer(&surface);
        rebuilt |= kSurfaceRebuildDepth;
    }
    else if (rebuilt != 0)
    {
        AttachDepthBuffer(&surface);
    }
    // The engine's handles describe the buffers, so any rebuild, even of depth alone, has to renew
    // them.
    if (rebuilt != 0)
    {
        BuildEngineSurfaceHandles(&surface);
        rebuilt |= kSurfaceRebuildHandles;
    }
    return rebuilt;
}

void DisplayConnection::present()
{
    if (!surface.context)
        return;
    GlesContext* mainContext = mainConnection != nullptr ? mainConnection->surface.context.get() : nullptr;
    PreparePresentRenderingSurface(&surface, mainContext);

    // Lives to the end of the function, so it also covers the recreateSurface call below.
    ScopedGlesContext scope(surface.context.get());
    glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRB);
    ReportGLError(kDisplayManagerSource, __LINE__);
    surface.context->presentRenderbuffer(GL_RENDERBUFFER);

    if (needRecreateSurface)
    {
        // Only the rendering size comes from the request; the other parameters repeat what the
        // surface has now.
        RenderingSurfaceParams params;
        params.msaaSampleCount = surface.msaaSamples;
        params.renderW = static_cast<int>(requestedRenderingSize.width);
        params.renderH = static_cast<int>(requestedRenderingSize.height);
        params.use32bitColor = surface.use32bitColor;
        params.use24bitDepth = surface.use24bitDepth;
        params.useCVTextureCache = surface.cvTextureCache != nullptr;
        recreateSurface(params);
        needRecreateSurface = false;
        // Replaces the request by the size in force: after a request of -1x-1 on a 1920x1080
        // drawable this holds 1920x1080.
        requestedRenderingSize = ViewSize{static_cast<float>(surface.targetW), static_cast<float>(surface.targetH)};
    }
}

// Only notes the wish. Of several requests made before a present, the last one counts.
void DisplayConnection::requestRenderingResolution(const ViewSize& size)
{
    requestedRenderingSize = size;
    needRecreateSurface = true;
}
