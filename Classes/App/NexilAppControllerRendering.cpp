/*
 * Turns display link ticks into engine frames and answers the engine's graphics callbacks. A tick
 * passes through repaintDisplayLink to repaint, which settles orientation and surface before input
 * and the frame itself; the engine presents through callbackPresent. Ticks and presents are both
 * dropped while the application has resigned active.
 */
#include "Classes/App/NexilAppController.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/DisplayLink.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/OrientationHelpers.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>

namespace
{
constexpr int kDefaultFrameRate = 30;
constexpr int kMaximumFrameRate = 60;
constexpr double kDisplayRefreshRate = 60.0;
constexpr float kDisplayRefreshRateSingle = 60.0f;
} // namespace

int FrameIntervalForTargetFrameRate(int rate)
{
    if (rate <= 0)
        rate = kDefaultFrameRate;
    rate = std::min(rate, kMaximumFrameRate);
    // The rate is now 1 to 60, so the result is too: 45 gives 1.33, cut to 1, and 25 gives 2.4,
    // cut to 2.
    return static_cast<int>(kDisplayRefreshRate / rate);
}

int FrameIntervalForFramerateChange(int rate)
{
    // Unlike at creation, a rate of 0 does not mean 30 here: it gives interval 1, where creation
    // gives 2.
    if (rate < 1)
        return 1;
    // Rates above 60 truncate to 0, as 60 / 120 = 0.5 does, and are raised to 1.
    return std::max(static_cast<int>(kDisplayRefreshRateSingle / static_cast<float>(rate)), 1);
}

NexilAppController::NexilAppController() = default;

NexilAppController::~NexilAppController() = default;

void NexilAppController::createDisplayLink()
{
    int interval = FrameIntervalForTargetFrameRate(ShellGetTargetFrameRate());
    if (interval < 1)
    {
        AssertString("animationFrameInterval >= 1");
        interval = 1;
    }
    displayLink = std::make_unique<DisplayLink>([this] { repaintDisplayLink(); });
    displayLink->setFrameInterval(interval);
}

void NexilAppController::repaintDisplayLink()
{
    if (GetShellState().didResignActive)
        return;
    repaint();
    DisplayManager::Instance()->presentAllButMain();
    // Presenting the other displays may leave another surface bound, so the main one is made the
    // back buffer again.
    if (mainDisplay != nullptr)
        SetSurfaceAsBackBuffer(&mainDisplay->surface);
}

void NexilAppController::repaint()
{
    if (mainDisplay == nullptr || !nexilView)
        return;
    ScopedGlesContext scope(mainDisplay->surface.context.get());
    SetSurfaceAsBackBuffer(&mainDisplay->surface);

    const int requested = ShellGetRequestedOrientation();
    // With autorotation requested the view keeps its orientation; otherwise it turns only when the
    // request differs from the current one.
    if (requested != kEngineOrientationAutoRotation && requested != nexilView->curOrientation)
        orientNexil(requested);

    // Comes after the turn, so that a surface the turn made outdated is renewed before the frame
    // is drawn into it.
    nexilView->recreateGLESSurfaceIfNeeded();
    ShellUpdateInput();
    ShellRunFrame();
}

void NexilAppController::callbackGfxInited()
{
    if (mainDisplay == nullptr)
        return;
    NexilRenderingSurface& surface = mainDisplay->surface;
    GlesCapabilities& caps = GetGlesCapabilities();
    // OpenGL ES 3 has these three features in its core; earlier contexts have to be asked for the
    // extensions.
    if (surface.context && surface.context->API() == kGlesRenderingAPI3)
    {
        caps.supportsDiscardFramebuffer = true;
        caps.supportsMSAA = true;
        caps.supportsPackedDepthStencil = true;
    }
    else
    {
        caps.supportsDiscardFramebuffer = ShellHasGLExtension("GL_EXT_discard_framebuffer");
        caps.supportsMSAA = ShellHasGLExtension("GL_APPLE_framebuffer_multisample");
        caps.supportsPackedDepthStencil = ShellHasGLExtension("GL_OES_packed_depth_stencil");
    }
    GetShellState().graphicsInited = true;

    // Runs before renderDelegate is read, so a subclass can still assign one here.
    shouldAttachRenderDelegate();
    if (renderDelegate)
        renderDelegate->mainDisplayInited(&surface);

    if (nexilView)
        nexilView->recreateGLESSurface();
    surface.allowScreenshot = true;
    SetSurfaceAsBackBuffer(&surface);
    ScopedGlesContext scope(surface.context.get());
    // The size is read after the surface was recreated, so the viewport fits the new one.
    glViewport(0, 0, static_cast<GLsizei>(surface.targetW), static_cast<GLsizei>(surface.targetH));
}

void NexilAppController::callbackPresent(void*)
{
    const ShellState& state = GetShellState();
    // showGameUI suppresses presenting for its first frame, which is run but not shown.
    if (state.suppressPresent || state.didResignActive || mainDisplay == nullptr)
        return;
    mainDisplay->present();
}

void NexilAppController::callbackFramerateChange(int rate)
{
    // There is no link until startNexil has run; createDisplayLink then asks for the target rate
    // itself.
    if (displayLink)
        displayLink->setFrameInterval(FrameIntervalForFramerateChange(rate));
}
