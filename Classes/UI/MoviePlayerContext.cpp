/*
 * Plays one full-screen film at a time over the paused shell. initAndPlay records the context as
 * current, pauses the player and schedules actuallyStartTheMovie, which builds the controller,
 * registers observers and presents it. The end of playback, a touch on the cancel view, a stop
 * call and destruction with a controller still held all lead to finish, which undoes that set-up.
 * The playing flag and the current pointer are shared by all contexts.
 */
#include "Classes/UI/MoviePlayerContext.h"

#include "Classes/UI/NexilVideoViewController.h"
#include "Classes/Nexil/ShellMediaHost.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Platform/ViewController.h"
#include "Classes/Platform/Window.h"
#include "Runtime/PlatformIOS/BundleInfo.h"

namespace
{
constexpr int kPlayerPausedBySystem = 2;

// Main thread only.
bool s_IsPlaying = false;
// Does not own the context, so both finish and the destructor clear it before it can dangle.
MoviePlayerContext* s_Current = nullptr;
} // namespace

void CancelMovieView::touchesEnded()
{
    // The context may release this view while stopping.
    const std::shared_ptr<View> keepAlive = shared_from_this();
    removeFromSuperview();
    if (moviePlayerContext != nullptr)
        moviePlayerContext->stop();
}

std::shared_ptr<MoviePlayerContext> MoviePlayerContext::initAndPlay(const std::string& url,
                                                                    const MovieColor& backgroundColor,
                                                                    int movieControlMode, int scalingMode,
                                                                    bool cancelOnTouch)
{
    auto context = std::make_shared<MoviePlayerContext>(backgroundColor, movieControlMode, scalingMode, cancelOnTouch);
    // Set before the scheduled start runs, so isPlaying is already true when initAndPlay returns,
    // although no film is on screen yet.
    s_IsPlaying = true;
    s_Current = context.get();
    GetShellMediaHost().setPlayerPause(kPlayerPausedBySystem);
    // The scheduled start keeps the context alive until it has run.
    GetShellMediaHost().scheduleOnNextRunLoopTurn([context, url] { context->actuallyStartTheMovie(url); });
    return context;
}

MoviePlayerContext::MoviePlayerContext(const MovieColor& backgroundColor, int movieControlMode, int scalingMode,
                                       bool cancelOnTouch)
    : m_MovieControlMode(movieControlMode), m_BackgroundColor(backgroundColor), m_ScalingMode(scalingMode),
      m_CancelOnTouch(cancelOnTouch)
{
}

MoviePlayerContext::~MoviePlayerContext()
{
    // A controller still held means the observers are registered with a raw pointer to this
    // object; finish removes them before it goes away.
    if (m_MovieController)
        finish();
    if (s_Current == this)
        s_Current = nullptr;
}

bool MoviePlayerContext::isPlaying()
{
    return s_IsPlaying;
}

MoviePlayerContext* MoviePlayerContext::currentPlayingContext()
{
    return s_Current;
}

void MoviePlayerContext::actuallyStartTheMovie(const std::string& url)
{
    ShellMediaHost& host = GetShellMediaHost();
    const std::shared_ptr<ViewController> root = host.rootViewController();
    std::shared_ptr<NexilVideoViewController> controller = NexilVideoViewController::create(url);
    if (!controller || controller->moviePlayer() == nullptr)
    {
        // Nothing was presented, so nothing else would ever end the pause.
        finish();
        host.setShellPaused(false);
        return;
    }
    m_MovieController = std::move(controller);
    // A plain pointer obtained from the controller, valid here only while m_MovieController is
    // held. That is why finish clears both together.
    m_MoviePlayer = m_MovieController->moviePlayer();
    m_MoviePlayer->setBackgroundColor(m_BackgroundColor);
    m_MoviePlayer->setControlStyle(m_MovieControlMode);
    m_MoviePlayer->setScalingMode(m_ScalingMode);

    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Either this or the exit from full screen ends the film; whichever comes first removes all
    // three observers through finish.
    center.addObserver(this, kMoviePlayerPlaybackDidFinishNotification, m_MoviePlayer,
                       [this](const Notification&) { moviePlayBackDidFinish(); });
    center.addObserver(this, kMoviePlayerDidExitFullscreenNotification, m_MoviePlayer,
                       [this](const Notification&) { moviePlayBackDidFinish(); });
    center.addObserver(this, kAudioSessionRouteChangeNotification, nullptr,
                       [this](const Notification&) { audioRouteChanged(); });

    if (root)
        host.presentViewController(*root, m_MovieController);

    Window* window = host.firstWindow();
    if (m_CancelOnTouch && window != nullptr)
    {
        // The view takes the window's whole frame and holds a plain pointer back to this context,
        // which finish clears.
        m_AuxView = std::make_shared<CancelMovieView>(window->frame(), this);
        window->addSubview(m_AuxView);
    }
}

void MoviePlayerContext::moviePlayBackDidFinish()
{
    finish();
    // Stays false, which shows the status bar, if the bundle has no such key to write it.
    bool hidden = false;
    GetBundleInfo().getBool("UIStatusBarHidden", &hidden);
    GetShellMediaHost().setStatusBarHidden(hidden);
}

void MoviePlayerContext::audioRouteChanged()
{
    // Calls play again after the audio output changes, so a film that the change paused carries
    // on.
    if (m_MoviePlayer != nullptr)
        m_MoviePlayer->play();
}

void MoviePlayerContext::stop()
{
    finish();
}

void MoviePlayerContext::finish()
{
    // A newer context may have taken over as current, and ending an older one must not clear it.
    if (s_Current == this)
        s_Current = nullptr;
    if (m_AuxView)
    {
        // Cut before the view is released, since a touch still being handled may keep the view
        // alive; touchesEnded checks this pointer for null.
        m_AuxView->moviePlayerContext = nullptr;
        m_AuxView->removeFromSuperview();
        m_AuxView.reset();
    }
    if (m_MoviePlayer != nullptr)
    {
        // Playback ends and the observers go while the controller still keeps the player alive.
        m_MoviePlayer->pause();
        m_MoviePlayer->stop();
        NotificationCenter::defaultCenter().removeObserver(this);
    }
    if (m_MovieController)
    {
        ShellMediaHost& host = GetShellMediaHost();
        if (const std::shared_ptr<ViewController> root = host.rootViewController())
            host.dismissPresentedViewController(*root);
        // The platform tells a dismissed controller that its view has gone.
        const std::shared_ptr<NexilVideoViewController> dismissed = std::move(m_MovieController);
        // Both members are emptied before viewDidDisappear runs, so a call back into finish from
        // there finds nothing left to dismiss. The local pointer keeps the controller alive until
        // that call returns.
        m_MovieController.reset();
        m_MoviePlayer = nullptr;
        dismissed->viewDidDisappear();
    }
    s_IsPlaying = false;
}

extern "C" void StopCurrentMovie()
{
    // Does nothing when no film is current, which includes a second call after the first has
    // stopped it.
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
        context->stop();
}
