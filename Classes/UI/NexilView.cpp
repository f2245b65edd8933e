#include "Classes/UI/NexilView.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/UI/OrientationHelpers.h"

#include <cstdint>

namespace
{
DisplayConnection* MainDisplay()
{
    return GetAppControllerServices().mainDisplay();
}
} // namespace

std::shared_ptr<NexilView> NexilView::initFromMainScreen()
{
    const PlatformScreen& screen = *GetScreenSource().mainScreen();
    return std::make_shared<NexilView>(screen.bounds, screen.scale);
}

NexilView::NexilView(const ViewRect& frame) : GLView(frame)
{
    initImpl(frame, 1.0f);
}

NexilView::NexilView(const ViewRect& frame, float scaleFactor) : GLView(frame)
{
    initImpl(frame, scaleFactor);
}

void NexilView::initImpl(const ViewRect& frame, float scaleFactor)
{
    multipleTouchEnabled = true;
    exclusiveTouch = true;
    setContentScaleFactor(scaleFactor);
    isAccessibilityElement = true;
    accessibilityTraits = kAccessibilityTraitAllowsDirectInteraction;
    onUpdateSurfaceSize(frame.size);
}

void NexilView::onUpdateSurfaceSize(const ViewSize& size)
{
    surfaceSize = size;
    ShellOnViewSizeChanged(static_cast<int>(size.width * contentScaleFactor()),
                           static_cast<int>(size.height * contentScaleFactor()),
                           ConvertToEngineOrientation(curOrientation));
}

void NexilView::layoutSubviews()
{
    const ViewSize size = bounds().size;
    if (size.width != surfaceSize.width || size.height != surfaceSize.height)
        recreateView = true;
    onUpdateSurfaceSize(size);
    GLView::layoutSubviews();
}

void NexilView::willRotateTo(int orientation)
{
    curOrientation = orientation;
    ShellNotifyRenderDelegateWithArg(kRenderPluginOnOrientationChange,
                                     reinterpret_cast<void*>(static_cast<intptr_t>(orientation)));
    NotificationCenter::defaultCenter().postNotification(kNexilViewWillRotate, this);
}

void NexilView::didRotate()
{
    if (recreateView)
    {
        recreateGLESSurface();
        ShellRunFrame();
    }
    NotificationCenter::defaultCenter().postNotification(kNexilViewDidRotate, this);
}

void NexilView::recreateGLESSurfaceIfNeeded()
{
    DisplayConnection* display = MainDisplay();
    if (display == nullptr)
        return;
    int renderW = 0;
    int renderH = 0;
    int systemW = 0;
    int systemH = 0;
    ShellGetRenderingResolution(&renderW, &renderH);
    ShellGetSystemResolution(&systemW, &systemH);
    const int msaaSamples = ShellGetMSAASamples(0);

    const NexilRenderingSurface& surface = display->surface;
    const bool matches = surface.use32bitColor == ShellUse32BitColor() &&
                         surface.use24bitDepth == ShellUse24BitDepth() &&
                         static_cast<int>(surface.targetW) == renderW && static_cast<int>(surface.targetH) == renderH &&
                         static_cast<int>(surface.systemW) == systemW && static_cast<int>(surface.systemH) == systemH &&
                         (!GetGlesCapabilities().supportsMSAA || surface.msaaSamples == msaaSamples) && !recreateView;
    if (!matches)
        recreateGLESSurface();
}

void NexilView::recreateGLESSurface()
{
    DisplayConnection* display = MainDisplay();
    ShellState& state = GetShellState();
    if (state.graphicsInited && display != nullptr)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = ShellGetMSAASamples(0);
        ShellGetRenderingResolution(&params.renderW, &params.renderH);
        params.use32bitColor = ShellUse32BitColor();
        params.use24bitDepth = ShellUse24BitDepth();
        params.useCVTextureCache = false;
        ShellNotifyRenderDelegateWithArg(kRenderPluginOnBeforeMainDisplaySurfaceRecreate, &params);
        display->recreateSurface(params);
        SetSurfaceAsBackBuffer(&display->surface);
        ShellOnSurfaceRecreated(static_cast<int>(display->surface.targetW), static_cast<int>(display->surface.targetH));
        ShellNotifyRenderDelegate(kRenderPluginOnAfterMainDisplaySurfaceRecreate);
        if (state.engineStarted)
        {
            state.suppressPresent = true;
            ShellRunFrame();
            ShellFinishRendering();
            state.suppressPresent = false;
        }
    }
    recreateView = false;
}
