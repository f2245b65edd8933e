#pragma once

#include <string>
#include <vector>

// The platform's movie player as the shell drives it. This platform has no
// movie framework: the stand-in keeps what it is told, plays nothing, and
// ends playback or full screen when told to, posting the platform's
// notifications with itself as sender, as the real player would.
constexpr const char* kMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
constexpr const char* kMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";

struct MovieColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const MovieColor&) const = default;
};

class MoviePlayerController
{
public:
    enum PlaybackState
    {
        kPlaybackStopped,
        kPlaybackPlaying,
        kPlaybackPaused,
    };

    explicit MoviePlayerController(std::string contentURL) : m_ContentURL(std::move(contentURL)) {}

    const std::string& contentURL() const { return m_ContentURL; }

    // The colour of the background view behind the movie.
    void setBackgroundColor(const MovieColor& color) { m_BackgroundColor = color; }
    const MovieColor& backgroundColor() const { return m_BackgroundColor; }
    void setControlStyle(int style) { m_ControlStyle = style; }
    int controlStyle() const { return m_ControlStyle; }
    void setScalingMode(int mode) { m_ScalingMode = mode; }
    int scalingMode() const { return m_ScalingMode; }

    void play();
    void pause();
    void stop();
    PlaybackState playbackState() const { return m_State; }
    // Every play, pause and stop, in order ("play", "pause", "stop").
    const std::vector<std::string>& calls() const { return m_Calls; }

    // The movie reached its end (or failed): playback stops and the finish notification is posted.
    void finishPlayback();
    // The user left full screen: the exit notification is posted.
    void exitFullscreen();

private:
    std::string m_ContentURL;
    MovieColor m_BackgroundColor;
    int m_ControlStyle = 0;
    int m_ScalingMode = 0;
    PlaybackState m_State = kPlaybackStopped;
    std::vector<std::string> m_Calls;
};
