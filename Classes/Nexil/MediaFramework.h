#pragma once

#include "Classes/Nexil/MediaTime.h"
#include "Classes/Nexil/RawVideoFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The platform's media playback framework (assets, player items, players,
// asset readers) as the video player drives it. This platform has no such
// framework: the stand-in plays the raw video files of RawVideoFile.h (file
// URLs) and streams registered in code (other URLs). Its clock does not run
// by itself: the player's current time is set by whoever drives it, as the
// audio clock would move it. Everything here is main-thread only, except the
// asset's key loading, whose completion runs on the loading side.

constexpr const char* kPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";
constexpr const char* kMediaFileURLPrefix = "file://";

// Content a non-file URL streams; playable false makes the asset unplayable.
void RegisterVideoStream(const std::string& url, const VideoContent& content, bool playable = true);
void ClearVideoStreams();

void SetAudioSessionActive(bool active);
bool IsAudioSessionActive();

enum MediaKeyStatus
{
    kMediaKeyStatusUnknown,
    kMediaKeyStatusLoaded,
    kMediaKeyStatusFailed,
};

class VideoAsset
{
public:
    // Null when the URL is empty.
    static std::shared_ptr<VideoAsset> assetWithURL(const std::string& url);
    explicit VideoAsset(std::string url) : m_URL(std::move(url)) {}

    const std::string& url() const { return m_URL; }
    bool isFileURL() const;

    // Reads the content behind the URL and then calls the completion.
    void loadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, const std::function<void()>& completion);
    // error receives the failure's description.
    MediaKeyStatus statusOfValueForKey(const std::string& key, std::string* error) const;
    bool playable() const { return m_Playable; }
    // The content once loaded (empty before, or after a failure).
    const VideoContent& content() const { return m_Content; }
    bool loaded() const { return m_Loaded; }

private:
    std::string m_URL;
    bool m_Loaded = false;
    bool m_Playable = false;
    std::string m_LoadError;
    VideoContent m_Content;
};

class PlayerItem
{
public:
    enum Status
    {
        kStatusUnknown,
        kStatusReadyToPlay,
        kStatusFailed,
    };

    struct AudioMixInput
    {
        int32_t trackID;
        float volume;
    };

    explicit PlayerItem(std::shared_ptr<VideoAsset> asset) : m_Asset(std::move(asset)) {}

    const std::shared_ptr<VideoAsset>& asset() const { return m_Asset; }
    Status status() const { return m_Status; }
    const std::string& error() const { return m_Error; }
    // The asset's duration once ready, else invalid.
    MediaTime duration() const;

    // Called once at once with the current status, then on every change.
    void observeStatus(std::function<void()> observer);
    void removeStatusObserver() { m_StatusObserver = nullptr; }
    bool hasStatusObserver() const { return bool(m_StatusObserver); }

    void setAudioMix(std::vector<AudioMixInput> mix) { m_AudioMix = std::move(mix); }
    const std::optional<std::vector<AudioMixInput>>& audioMix() const { return m_AudioMix; }

    // The framework prepares an item once it is a player's: ready when its
    // asset has content, else failed.
    void prepareForPlayback();
    void markFailed(const std::string& error);
    // The play-to-end notification, with the item as sender.
    void playedToEnd();

private:
    void setStatus(Status status);

    std::shared_ptr<VideoAsset> m_Asset;
    Status m_Status = kStatusUnknown;
    std::string m_Error;
    std::function<void()> m_StatusObserver;
    std::optional<std::vector<AudioMixInput>> m_AudioMix;
};

class MediaPlayer
{
public:
    // The item becomes current; it is prepared on a later run-loop turn.
    explicit MediaPlayer(std::shared_ptr<PlayerItem> item);

    const std::shared_ptr<PlayerItem>& currentItem() const { return m_CurrentItem; }
    void replaceCurrentItemWithPlayerItem(std::shared_ptr<PlayerItem> item);
    // Called once at once, then on every change of the current item.
    void observeCurrentItem(std::function<void()> observer);
    void removeCurrentItemObserver() { m_CurrentItemObserver = nullptr; }
    bool hasCurrentItemObserver() const { return bool(m_CurrentItemObserver); }

    float rate() const { return m_Rate; }
    void setRate(float rate) { m_Rate = rate; }
    void play() { m_Rate = 1.0f; }
    void pause() { m_Rate = 0.0f; }

    MediaTime currentTime() const { return m_CurrentTime; }
    // The clock, as playback moves it.
    void setCurrentTime(const MediaTime& time) { m_CurrentTime = time; }
    void seekToTime(const MediaTime& time);
    const std::vector<MediaTime>& seeks() const { return m_Seeks; }

    bool allowsExternalPlayback = true;

private:
    void itemBecameCurrent();

    std::shared_ptr<PlayerItem> m_CurrentItem;
    std::function<void()> m_CurrentItemObserver;
    float m_Rate = 0.0f;
    MediaTime m_CurrentTime = kMediaTimeZero;
    std::vector<MediaTime> m_Seeks;
};

// One decoded frame; its pixels stay owned by the asset.
struct SampleBuffer
{
    MediaTime presentationTime;
    int width = 0;
    int height = 0;
    const uint8_t* bgra = nullptr;
    std::shared_ptr<const VideoAsset> owner;
};

class AssetReaderTrackOutput
{
public:
    // trackPresent false: made for a track the asset does not have.
    AssetReaderTrackOutput(bool trackPresent, bool bgra) : m_TrackPresent(trackPresent), m_BGRA(bgra) {}
    bool trackPresent() const { return m_TrackPresent; }
    bool bgra() const { return m_BGRA; }
    bool alwaysCopiesSampleData = true;

private:
    bool m_TrackPresent;
    bool m_BGRA;
};

class AssetReader
{
public:
    enum Status
    {
        kStatusUnknown,
        kStatusReading,
        kStatusCompleted,
        kStatusFailed,
        kStatusCancelled,
    };

    // A reader for the asset; *error is set when its content cannot be read.
    explicit AssetReader(std::shared_ptr<VideoAsset> asset, std::string* error);

    void setTimeRange(const MediaTime& start, const MediaTime& duration);
    bool canAddOutput(const AssetReaderTrackOutput& output) const;
    void addOutput(std::shared_ptr<AssetReaderTrackOutput> output);
    // False (status failed) without a readable asset or an output.
    bool startReading();
    void cancelReading();
    Status status() const { return m_Status; }
    const std::string& error() const { return m_Error; }
    // The next frame of the time range, or null at its end (status completed).
    std::shared_ptr<SampleBuffer> copyNextSampleBuffer();
    int framesCopied() const { return m_FramesCopied; }

private:
    std::shared_ptr<VideoAsset> m_Asset;
    std::shared_ptr<AssetReaderTrackOutput> m_Output;
    Status m_Status = kStatusUnknown;
    std::string m_Error;
    MediaTime m_RangeStart = kMediaTimeZero;
    MediaTime m_RangeDuration;
    size_t m_NextFrame = 0;
    int m_FramesCopied = 0;
};
