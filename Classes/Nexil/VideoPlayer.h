#pragma once

#include "Classes/Nexil/CMVideoSampling.h"
#include "Classes/Nexil/MediaFramework.h"
#include "Classes/Platform/View.h"

#include <memory>
#include <string>
#include <vector>

// Told when the player becomes ready and when playback reached the end.
class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

// A view that shows a player's picture.
class VideoPlayerView : public View
{
public:
    explicit VideoPlayerView(const ViewRect& frame) : View(frame) {}
    ~VideoPlayerView() override { m_Player.reset(); }

    const std::shared_ptr<MediaPlayer>& player() const { return m_Player; }
    void setPlayer(std::shared_ptr<MediaPlayer> player) { m_Player = std::move(player); }

private:
    std::shared_ptr<MediaPlayer> m_Player;
};

// Set by any audio route change and cleared by the next frame fetch that
// restarts a stopped texture-mode player. Main thread only.
bool GetAudioRouteChangedFlag();
void SetAudioRouteChangedFlag(bool changed);

// Plays one video file or stream into a view, or into a GL texture that the
// engine draws: in texture mode an asset reader decodes the video track and
// the frame that is about to be due by the player's clock is uploaded. Audio
// always plays through the player. Main thread only; the asset's loading
// completes elsewhere and is brought back to the main run loop before any
// field is touched.
class VideoPlayer
{
public:
    // Texture mode needs a file URL.
    static bool CanPlayToTexture(const std::string& url);

    VideoPlayer();
    // Unloads what is still loaded.
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // False when no asset can be made from the URL; else loading starts.
    bool loadVideo(const std::string& url);
    bool readyToPlay() const { return m_PlayerReady; }
    ViewSize videoSize() const { return m_VideoSize; }
    MediaTime duration() const { return m_Duration; }
    // 0 while the duration is not valid.
    float durationSeconds() const;

    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    bool isPlaying() const;
    void pause();
    void resume();
    void rewind();
    // Whole seconds only: the time is made at timescale 1.
    void seekTo(float seconds);
    // The reader is not restarted.
    void seekToTimestamp(const MediaTime& time);
    // The texture of the frame for the player's current time, or 0. Once per rendered frame.
    GLuint curFrameTexture();
    bool setAudioVolume(float volume);
    // Releases everything; another video can be loaded afterwards.
    void unloadPlayer();

    // "[%s]Error: %s\n" with the category and the description, then the
    // failure reason on a line of its own when there is one.
    static void reportError(const std::string& description, const std::string& failureReason, const char* category);
    static void reportErrorWithString(const char* error, const char* category);

    // Not owned.
    VideoPlayerDelegate* delegate = nullptr;

    // The framework objects, for the stand-in's driver.
    MediaPlayer* player() const { return m_Player.get(); }
    PlayerItem* playerItem() const { return m_PlayerItem.get(); }
    AssetReader* reader() const { return m_Reader.get(); }
    const CMVideoSampling& videoSampling() const { return m_VideoSampling; }

private:
    void prepareAsset(const std::shared_ptr<VideoAsset>& asset, const std::vector<std::string>& keys);
    void itemStatusChanged();
    void currentItemChanged();
    bool play(VideoPlayerView* view);
    void prepareReader();
    void releaseItem();

    std::shared_ptr<PlayerItem> m_PlayerItem;
    std::shared_ptr<MediaPlayer> m_Player;
    std::shared_ptr<AssetReader> m_Reader;
    std::shared_ptr<AssetReaderTrackOutput> m_VideoOut;
    std::shared_ptr<SampleBuffer> m_CMSampleBuffer;
    CMVideoSampling m_VideoSampling;
    MediaTime m_Duration = kMediaTimeZero;
    MediaTime m_CurTime = kMediaTimeZero;
    MediaTime m_CurFrameTimestamp = kMediaTimeZero;
    MediaTime m_LastFrameTimestamp = kMediaTimeZero;
    ViewSize m_VideoSize;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    // Lets the loading's completion find out whether this player still exists.
    std::shared_ptr<int> m_AliveToken;
};
