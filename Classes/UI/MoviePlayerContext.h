#pragma once

#include "Classes/Nexil/MoviePlayerController.h"
#include "Classes/Platform/View.h"

#include <memory>
#include <string>

class MoviePlayerContext;
class NexilVideoViewController;

// A transparent view over the window that ends the movie when a touch on it ends.
class CancelMovieView : public View
{
public:
    CancelMovieView(const ViewRect& frame, MoviePlayerContext* context) : View(frame), moviePlayerContext(context) {}

    void touchesBegan() {}
    // Removes the view and stops its context.
    void touchesEnded();

    // Not owned.
    MoviePlayerContext* moviePlayerContext;
};

// One full-screen movie playback over the game, with the engine paused while
// it runs. It starts on the next turn of the run loop and is torn down when
// playback ends, the player leaves full screen, or someone stops it. Only one
// playback is current at a time. Main thread only.
class MoviePlayerContext : public std::enable_shared_from_this<MoviePlayerContext>
{
public:
    // Pauses the engine (pause state 2) and schedules the start; the caller
    // keeps the context (destroying it ends the playback).
    static std::shared_ptr<MoviePlayerContext> initAndPlay(const std::string& url, const MovieColor& backgroundColor,
                                                           int movieControlMode, int scalingMode, bool cancelOnTouch);

    MoviePlayerContext(const MovieColor& backgroundColor, int movieControlMode, int scalingMode, bool cancelOnTouch);
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    static bool isPlaying();
    // The current context, or null.
    static MoviePlayerContext* currentPlayingContext();

    // Creates and presents the movie controller. A URL the controller cannot
    // take, or a controller without player, ends the playback and resumes the engine.
    void actuallyStartTheMovie(const std::string& url);
    void moviePlayBackDidFinish();
    void audioRouteChanged();
    void moviePreloadDidFinish() {}
    void stop();
    // Tears the playback down; safe to run more than once.
    void finish();

    MoviePlayerController* moviePlayer() const { return m_MoviePlayer; }
    NexilVideoViewController* movieController() const { return m_MovieController.get(); }
    CancelMovieView* auxView() const { return m_AuxView.get(); }

private:
    // Owned by the movie controller.
    MoviePlayerController* m_MoviePlayer = nullptr;
    std::shared_ptr<NexilVideoViewController> m_MovieController;
    std::shared_ptr<CancelMovieView> m_AuxView;
    int m_MovieControlMode;
    MovieColor m_BackgroundColor;
    int m_ScalingMode;
    bool m_CancelOnTouch;
};

extern "C" void StopCurrentMovie();
