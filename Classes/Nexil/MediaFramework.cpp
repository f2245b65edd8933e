/*
 * Plays decoded video through assets, player items, a player and a frame reader. An asset loads
 * its content first, from a raw video file or from the table of registered streams. A player then
 * prepares its current item on a later run-loop turn, and the item becomes ready or failed
 * depending on whether its asset is loaded by that time. A reader walks the frames independently
 * of any player; it needs a loaded asset when constructed and an output before reading starts.
 */
#include "Classes/Nexil/MediaFramework.h"

#include "Classes/Nexil/ShellMediaHost.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Runtime/foundation/files/WholeFile.h"

#include <map>

namespace
{
constexpr const char* kUnreadableMediaError = "The operation could not be completed";

struct RegisteredStream
{
    VideoContent content;
    bool playable;
};

// Main thread only.
std::map<std::string, RegisteredStream>& Streams()
{
    // Built on first use, so the table exists whenever a stream is registered, even during static
    // initialisation.
    static std::map<std::string, RegisteredStream> streams;
    return streams;
}

bool s_AudioSessionActive = false;
} // namespace

void RegisterVideoStream(const std::string& url, const VideoContent& content, bool playable)
{
    // Registering a URL again replaces its entry, but assets that have already loaded keep their
    // own copy of the content.
    Streams()[url] = RegisteredStream{content, playable};
}

void ClearVideoStreams()
{
    Streams().clear();
}

void SetAudioSessionActive(bool active)
{
    s_AudioSessionActive = active;
}

bool IsAudioSessionActive()
{
    return s_AudioSessionActive;
}

std::shared_ptr<VideoAsset> VideoAsset::assetWithURL(const std::string& url)
{
    if (url.empty())
        return nullptr;
    return std::make_shared<VideoAsset>(url);
}

bool VideoAsset::isFileURL() const
{
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    return m_URL.rfind(kMediaFileURLPrefix, 0) == 0;
}

void VideoAsset::loadValuesAsynchronouslyForKeys(const std::vector<std::string>&,
                                                 const std::function<void()>& completion)
{
    // Cleared first, so a failed reload does not leave the previous content or error behind.
    m_Loaded = false;
    m_Playable = false;
    m_Content = VideoContent{};
    m_LoadError.clear();
    if (isFileURL())
    {
        std::string bytes;
        VideoContent content;
        if (ReadStringFromFile(bytes, m_URL.substr(std::string(kMediaFileURLPrefix).size())) &&
            DecodeRawVideo(std::vector<uint8_t>(bytes.begin(), bytes.end()), &content))
        {
            m_Content = std::move(content);
            m_Loaded = true;
            m_Playable = true;
        }
    }
    else if (const auto found = Streams().find(m_URL); found != Streams().end())
    {
        // A registered stream can be loaded without being playable, whereas a decoded file is
        // both.
        m_Content = found->second.content;
        m_Loaded = true;
        m_Playable = found->second.playable;
    }
    if (!m_Loaded)
        m_LoadError = kUnreadableMediaError;
    // Runs before this function returns, with the result already in place for the callback to
    // query.
    if (completion)
        completion();
}

MediaKeyStatus VideoAsset::statusOfValueForKey(const std::string&, std::string* error) const
{
    if (m_Loaded)
        return kMediaKeyStatusLoaded;
    // No content and no error means that no load has finished yet. The key is ignored: one state
    // answers for all of them.
    if (m_LoadError.empty())
        return kMediaKeyStatusUnknown;
    if (error != nullptr)
        *error = m_LoadError;
    return kMediaKeyStatusFailed;
}

MediaTime PlayerItem::duration() const
{
    if (m_Status != kStatusReadyToPlay)
        return MediaTime{};
    return m_Asset->content().duration;
}

void PlayerItem::observeStatus(std::function<void()> observer)
{
    m_StatusObserver = std::move(observer);
    if (m_StatusObserver)
        m_StatusObserver();
}

void PlayerItem::setStatus(Status status)
{
    m_Status = status;
    // A copy: the observer may remove itself.
    if (std::function<void()> observer = m_StatusObserver)
        observer();
}

void PlayerItem::prepareForPlayback()
{
    // An item leaves the unknown state once, so preparing it again, for instance after it becomes
    // current twice, does not notify again.
    if (m_Status != kStatusUnknown)
        return;
    if (m_Asset->loaded())
        setStatus(kStatusReadyToPlay);
    else
        markFailed(kUnreadableMediaError);
}

void PlayerItem::markFailed(const std::string& error)
{
    // Stored before the status changes, so an observer told of the failure can read the reason.
    m_Error = error;
    setStatus(kStatusFailed);
}

void PlayerItem::playedToEnd()
{
    NotificationCenter::defaultCenter().postNotification(kPlayerItemDidPlayToEndTimeNotification, this);
}

MediaPlayer::MediaPlayer(std::shared_ptr<PlayerItem> item) : m_CurrentItem(std::move(item))
{
    itemBecameCurrent();
}

void MediaPlayer::replaceCurrentItemWithPlayerItem(std::shared_ptr<PlayerItem> item)
{
    m_CurrentItem = std::move(item);
    // The observer hears of the new item before its preparation is scheduled, so it can attach a
    // status observer while a fresh item is still unknown. It is called through a copy because it
    // may remove itself.
    if (std::function<void()> observer = m_CurrentItemObserver)
        observer();
    itemBecameCurrent();
}

void MediaPlayer::observeCurrentItem(std::function<void()> observer)
{
    m_CurrentItemObserver = std::move(observer);
    if (m_CurrentItemObserver)
        m_CurrentItemObserver();
}

void MediaPlayer::seekToTime(const MediaTime& time)
{
    m_Seeks.push_back(time);
    m_CurrentTime = time;
}

void MediaPlayer::itemBecameCurrent()
{
    if (!m_CurrentItem)
        return;
    // Held weakly, so the pending turn does not prolong the item's life; an item released before
    // then is skipped.
    std::weak_ptr<PlayerItem> item = m_CurrentItem;
    GetShellMediaHost().scheduleOnNextRunLoopTurn([item] {
        if (std::shared_ptr<PlayerItem> alive = item.lock())
            alive->prepareForPlayback();
    });
}

AssetReader::AssetReader(std::shared_ptr<VideoAsset> asset, std::string* error) : m_Asset(std::move(asset))
{
    // The error set here is permanent: startReading fails on it even if the asset loads later.
    if (!m_Asset || !m_Asset->loaded())
    {
        m_Error = kUnreadableMediaError;
        if (error != nullptr)
            *error = m_Error;
    }
}

void AssetReader::setTimeRange(const MediaTime& start, const MediaTime& duration)
{
    m_RangeStart = start;
    m_RangeDuration = duration;
}

bool AssetReader::canAddOutput(const AssetReaderTrackOutput& output) const
{
    // A reader takes a single output, and only before reading starts.
    return output.trackPresent() && !m_Output && m_Status == kStatusUnknown;
}

void AssetReader::addOutput(std::shared_ptr<AssetReaderTrackOutput> output)
{
    m_Output = std::move(output);
}

bool AssetReader::startReading()
{
    if (!m_Error.empty() || !m_Output)
    {
        if (m_Error.empty())
            m_Error = kUnreadableMediaError;
        m_Status = kStatusFailed;
        return false;
    }
    m_Status = kStatusReading;
    m_NextFrame = 0;
    return true;
}

void AssetReader::cancelReading()
{
    m_Status = kStatusCancelled;
}

std::shared_ptr<SampleBuffer> AssetReader::copyNextSampleBuffer()
{
    if (m_Status != kStatusReading)
        return nullptr;
    const VideoContent& content = m_Asset->content();
    while (m_NextFrame < content.frames.size())
    {
        const VideoContent::Frame& frame = content.frames[m_NextFrame++];
        // The index has already moved on, so a frame before the range is passed over once and not
        // looked at again.
        if (CompareMediaTimes(frame.presentationTime, m_RangeStart) < 0)
            continue;
        // A range duration without the valid flag, as by default, leaves the range open-ended.
        const bool bounded = (m_RangeDuration.flags & kMediaTimeFlagValid) != 0;
        if (bounded)
        {
            // The end is exclusive. At timescale 30, a start of 1 s and a duration of 2 s give
            // 90/30, so frame time 89 is returned and 90 ends the reading.
            const MediaTime end = MakeMediaTimeWithSeconds(
                MediaTimeGetSeconds(m_RangeStart) + MediaTimeGetSeconds(m_RangeDuration), content.duration.timescale);
            if (CompareMediaTimes(frame.presentationTime, end) >= 0)
                break;
        }
        auto sample = std::make_shared<SampleBuffer>();
        sample->presentationTime = frame.presentationTime;
        sample->width = int(content.width);
        sample->height = int(content.height);
        // Points into the asset's frame instead of copying it. The owner reference keeps the asset
        // alive, but loading the asset again replaces the frames and invalidates this pointer.
        sample->bgra = frame.bgra.data();
        sample->owner = m_Asset;
        ++m_FramesCopied;
        return sample;
    }
    m_Status = kStatusCompleted;
    return nullptr;
}
