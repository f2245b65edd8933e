/*
 * Loads a video asset, plays it through a MediaPlayer, and either attaches that player to a view
 * or decodes frames for a GL texture. loadVideo leads to prepareAsset once the asset's keys have
 * loaded; the item's status and the player's current item then report separately, and playback is
 * allowed when both have done so. In texture mode play builds a reader, and curFrameTexture pulls
 * samples from it to keep up with the player's clock. Observers hold a bare pointer to this
 * object, so unloadPlayer removes them.
 */
#include "Classes/Nexil/VideoPlayer.h"

#include "Classes/Nexil/ShellMediaHost.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Runtime/foundation/logging/Logging.h"

namespace
{
constexpr const char* kPrepareAsset = "prepareAsset";
constexpr const char* kPrepareReader = "prepareReader";

// Main thread only.
bool s_AudioRouteChanged = false;
} // namespace

bool GetAudioRouteChangedFlag()
{
    return s_AudioRouteChanged;
}

void SetAudioRouteChangedFlag(bool changed)
{
    s_AudioRouteChanged = changed;
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return url.rfind(kMediaFileURLPrefix, 0) == 0;
}

VideoPlayer::VideoPlayer() : m_AliveToken(std::make_shared<int>(0)) {}

VideoPlayer::~VideoPlayer()
{
    unloadPlayer();
}

bool VideoPlayer::loadVideo(const std::string& url)
{
    std::shared_ptr<VideoAsset> asset = VideoAsset::assetWithURL(url);
    if (!asset)
        return false;
    const std::vector<std::string> keys = {"tracks", "playable"};
    // The completion can outlive this object, so it carries a weak reference to the token, which
    // dies with the player. The test runs inside the scheduled call, on the thread that also
    // destroys the player, so destruction cannot slip in between the test and prepareAsset.
    std::weak_ptr<int> alive = m_AliveToken;
    asset->loadValuesAsynchronouslyForKeys(keys, [this, alive, asset, keys] {
        GetShellMediaHost().scheduleOnNextRunLoopTurn([this, alive, asset, keys] {
            if (alive.lock())
                prepareAsset(asset, keys);
        });
    });
    return true;
}

float VideoPlayer::durationSeconds() const
{
    if ((m_Duration.flags & kMediaTimeFlagValid) == 0)
        return 0.0f;
    return static_cast<float>(MediaTimeGetSeconds(m_Duration));
}

void VideoPlayer::prepareAsset(const std::shared_ptr<VideoAsset>& asset, const std::vector<std::string>& keys)
{
    // The checks come before releaseItem, so a failed load leaves the current item as it was.
    for (const std::string& key : keys)
    {
        std::string error;
        if (asset->statusOfValueForKey(key, &error) == kMediaKeyStatusFailed)
        {
            reportError(error, "", kPrepareAsset);
            return;
        }
    }
    if (!asset->playable())
    {
        reportErrorWithString("Item cannot be played", kPrepareAsset);
        return;
    }

    releaseItem();
    // A new item is not ready because the previous one was.
    m_AssetReady = false;
    m_PlayerReady = false;
    m_PlayerItem = std::make_shared<PlayerItem>(asset);
    m_PlayerItem->observeStatus([this] { itemStatusChanged(); });
    NotificationCenter::defaultCenter().addObserver(this, kPlayerItemDidPlayToEndTimeNotification, m_PlayerItem.get(),
                                                    [this](const Notification&) {
                                                        if (delegate != nullptr)
                                                            delegate->onPlayerDidFinishPlayingVideo();
                                                    });

    if (!m_Player)
    {
        m_Player = std::make_shared<MediaPlayer>(m_PlayerItem);
        m_Player->observeCurrentItem([this] { currentItemChanged(); });
        m_Player->allowsExternalPlayback = false;
        SetAudioSessionActive(true);
        // Registered under the address of m_Player rather than this, because releaseItem removes
        // what is registered under this at each item change, while the route observer has to last
        // as long as the player.
        NotificationCenter::defaultCenter().addObserver(&m_Player, kAudioSessionRouteChangeNotification, nullptr,
                                                        [](const Notification&) { SetAudioRouteChangedFlag(true); });
    }
    // A player just built already holds the new item and only seeks to the start; one kept from an
    // earlier video gets the item swapped in.
    if (m_Player->currentItem() != m_PlayerItem)
        m_Player->replaceCurrentItemWithPlayerItem(m_PlayerItem);
    else
        m_Player->seekToTime(kMediaTimeZero);
}

// One half of a handshake with itemStatusChanged. Each callback sets its own flag, and the one
// that finds the other's flag already set marks the player ready and tells the delegate, so their
// order does not matter.
void VideoPlayer::currentItemChanged()
{
    if (!m_Player || !m_Player->currentItem())
        return;
    m_ItemReady = true;
    if (m_AssetReady)
    {
        m_PlayerReady = true;
        if (delegate != nullptr)
            delegate->onPlayerReady();
    }
}

void VideoPlayer::itemStatusChanged()
{
    switch (m_PlayerItem->status())
    {
    case PlayerItem::kStatusFailed:
        reportError(m_PlayerItem->error(), "", kPrepareAsset);
        break;
    case PlayerItem::kStatusReadyToPlay:
    {
        const VideoContent& content = m_PlayerItem->asset()->content();
        if (content.hasVideoTrack)
            m_VideoSize = ViewSize{float(content.width), float(content.height)};
        m_Duration = m_PlayerItem->duration();
        m_AssetReady = true;
        if (m_ItemReady)
        {
            m_PlayerReady = true;
            if (delegate != nullptr)
                delegate->onPlayerReady();
        }
        break;
    }
    default:
        break;
    }
}

bool VideoPlayer::play(VideoPlayerView* view)
{
    if (!m_PlayerReady)
        return false;
    if (view != nullptr)
        view->setPlayer(m_Player);
    else
        prepareReader();
    // A new reader starts at zero, so timestamps from an earlier run would hold it back: with
    // m_CurFrameTimestamp still at 10 s, curFrameTexture would read nothing until the clock
    // reached 10 s.
    m_LastFrameTimestamp = kMediaTimeZero;
    m_CurFrameTimestamp = kMediaTimeZero;
    m_Player->play();
    return true;
}

bool VideoPlayer::playToView(VideoPlayerView* view)
{
    return play(view);
}

bool VideoPlayer::playToTexture()
{
    return play(nullptr);
}

bool VideoPlayer::isPlaying() const
{
    // Readiness is tested first because m_Player is null until an item has been prepared.
    return m_PlayerReady && m_Player->rate() != 0.0f;
}

void VideoPlayer::pause()
{
    if (m_PlayerReady && m_Player->rate() != 0.0f)
        m_Player->pause();
}

void VideoPlayer::resume()
{
    if (m_PlayerReady && m_Player->rate() == 0.0f)
        m_Player->play();
}

void VideoPlayer::rewind()
{
    seekToTimestamp(kMediaTimeZero);
}

void VideoPlayer::seekTo(float seconds)
{
    seekToTimestamp(MakeMediaTimeWithSeconds(seconds, 1));
}

// After a jump from 2 s to 5 s, the next curFrameTexture call reads past the samples up to 5 s and
// uploads the first later one, if the reader still has it.
void VideoPlayer::seekToTimestamp(const MediaTime& time)
{
    if (m_Player)
        m_Player->seekToTime(time);
    m_LastFrameTimestamp = time;
    m_CurFrameTimestamp = time;
}

void VideoPlayer::prepareReader()
{
    if (!m_PlayerReady)
        return;
    m_Reader.reset();
    m_VideoOut.reset();

    const std::shared_ptr<VideoAsset>& asset = m_PlayerItem->asset();
    // A stream leaves here with m_Reader null, so curFrameTexture returns 0, while play still
    // starts the player.
    if (!asset->isFileURL())
    {
        reportErrorWithString("non-file url. no video to texture.", kPrepareReader);
        return;
    }
    std::string error;
    m_Reader = std::make_shared<AssetReader>(asset, &error);
    if (!error.empty())
        reportError(error, "", kPrepareReader);
    m_Reader->setTimeRange(kMediaTimeZero, m_Duration);

    m_VideoOut = std::make_shared<AssetReaderTrackOutput>(asset->content().hasVideoTrack, true);
    m_VideoOut->alwaysCopiesSampleData = false;
    if (!m_Reader->canAddOutput(*m_VideoOut))
    {
        reportErrorWithString("canAddOutput returned false", kPrepareReader);
        return;
    }
    m_Reader->addOutput(m_VideoOut);
    if (m_Reader->startReading())
    {
        ReleaseVideoSampling(&m_VideoSampling);
        InitVideoSampling(&m_VideoSampling);
    }
    else
    {
        reportError(m_Reader->error(), "", kPrepareReader);
    }
}

GLuint VideoPlayer::curFrameTexture()
{
    if (!m_Reader)
        return 0;
    GLuint result = LastSampledVideoTexture(&m_VideoSampling);
    const MediaTime now = m_Player ? m_Player->currentTime() : kMediaTimeZero;

    // This has to come before the time comparison: a stopped player's clock stands still, so the
    // early return there would keep the restart from being reached.
    if (GetAudioRouteChangedFlag() && m_Player && m_Player->rate() == 0.0f)
    {
        m_Player->setRate(1.0f);
        // Once restarted, a later pause must hold.
        SetAudioRouteChangedFlag(false);
    }

    if (CompareMediaTimes(now, m_CurTime) == 0)
        return result;

    if (m_Reader->status() == AssetReader::kStatusReading)
    {
        m_CurTime = now;
        // With the clock at 1.00 s and samples at 0.96, 1.00 and 1.04 s, the loop passes over the
        // first two and stops at 1.04, which is uploaded below. At a clock of 1.02 s nothing is
        // read, the two timestamps are equal, and the earlier texture is returned.
        while (m_Reader->status() == AssetReader::kStatusReading &&
               CompareMediaTimes(m_CurFrameTimestamp, m_CurTime) <= 0)
        {
            m_CMSampleBuffer.reset();
            m_CMSampleBuffer = m_Reader->copyNextSampleBuffer();
            // Without a further sample the sampling state is released, so the texture fetched into
            // result above must not be returned.
            if (!m_CMSampleBuffer)
            {
                ReleaseVideoSampling(&m_VideoSampling);
                return 0;
            }
            m_CurFrameTimestamp = m_CMSampleBuffer->presentationTime;
        }
        if (CompareMediaTimes(m_LastFrameTimestamp, m_CurFrameTimestamp) < 0)
        {
            m_LastFrameTimestamp = m_CurFrameTimestamp;
            result = SampleVideoFrame(&m_VideoSampling, *m_CMSampleBuffer, int(m_VideoSize.width),
                                      int(m_VideoSize.height));
        }
    }
    return result;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    std::vector<PlayerItem::AudioMixInput> mix;
    // Volume is set per audio track. An item without audio tracks gets an empty mix and the call
    // still returns true.
    for (int32_t trackID : m_PlayerItem->asset()->content().audioTrackIDs)
        mix.push_back({trackID, volume});
    m_PlayerItem->setAudioMix(std::move(mix));
    return true;
}

void VideoPlayer::releaseItem()
{
    if (!m_PlayerItem)
        return;
    m_PlayerItem->removeStatusObserver();
    NotificationCenter::defaultCenter().removeObserver(this);
    m_PlayerItem.reset();
}

void VideoPlayer::unloadPlayer()
{
    m_CMSampleBuffer.reset();
    ReleaseVideoSampling(&m_VideoSampling);
    if (m_Reader)
        m_Reader->cancelReading();
    m_Reader.reset();
    m_VideoOut.reset();
    if (m_Player)
    {
        // The observers go before pause and reset, so that neither step can call back into an
        // object being torn down. With m_Player null, the next prepareAsset builds a player and
        // registers them again.
        NotificationCenter::defaultCenter().removeObserver(&m_Player);
        if (m_Player->currentItem())
            m_Player->currentItem()->removeStatusObserver();
        m_Player->removeCurrentItemObserver();
        m_Player->pause();
        m_Player.reset();
    }
    releaseItem();
    m_VideoSize = ViewSize{};
    m_Duration = kMediaTimeZero;
    m_CurTime = kMediaTimeZero;
    m_CurFrameTimestamp = kMediaTimeZero;
    m_LastFrameTimestamp = kMediaTimeZero;
    m_PlayerReady = false;
    m_AssetReady = false;
    m_ItemReady = false;
}

void VideoPlayer::reportError(const std::string& description, const std::string& failureReason, const char* category)
{
    PrintConsole("[%s]Error: %s\n", category, description.c_str());
    if (!failureReason.empty())
        PrintConsole("%s\n", failureReason.c_str());
}

void VideoPlayer::reportErrorWithString(const char* error, const char* category)
{
    PrintConsole("[%s]Error: %s\n", category, error);
}
