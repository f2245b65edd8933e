/*
 * Records playback commands and the state they lead to, and announces the end of playback or of
 * full screen through the notification center.
 */
#include "Classes/Nexil/MoviePlayerController.h"

#include "Classes/Platform/NotificationCenter.h"

void MoviePlayerController::play()
{
    m_State = kPlaybackPlaying;
    m_Calls.push_back("play");
}

void MoviePlayerController::pause()
{
    m_State = kPlaybackPaused;
    m_Calls.push_back("pause");
}

void MoviePlayerController::stop()
{
    m_State = kPlaybackStopped;
    m_Calls.push_back("stop");
}

void MoviePlayerController::finishPlayback()
{
    // Set before posting, so observers see the stopped state; the call list is left alone.
    m_State = kPlaybackStopped;
    NotificationCenter::defaultCenter().postNotification(kMoviePlayerPlaybackDidFinishNotification, this);
}

void MoviePlayerController::exitFullscreen()
{
    NotificationCenter::defaultCenter().postNotification(kMoviePlayerDidExitFullscreenNotification, this);
}
