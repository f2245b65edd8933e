#include "Classes/Engine/ShellEngineServices.h"
#include "Classes/Nexil/MediaTime.h"
#include "Classes/Nexil/RawVideoFile.h"
#include "Classes/Nexil/VideoPlayer.h"
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Runtime/foundation/files/WholeFile.h"
#include "tests/Classes/Nexil/FakeMediaHost.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Classes/support/FakeEngineServices.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace
{
constexpr int kWidth = 4;
constexpr int kHeight = 2;
constexpr int kTimescale = 10;

// Frame i is solid (B, G, R, A) = (i * 10, 100, 200, 255) at i / 10 s.
VideoContent MakeVideo(int frameCount, std::vector<int32_t> audioTracks = {}, bool videoTrack = true)
{
    VideoContent content;
    content.hasVideoTrack = videoTrack;
    content.audioTrackIDs = std::move(audioTracks);
    content.duration = MakeMediaTime(frameCount, kTimescale);
    if (!videoTrack)
        return content;
    content.width = kWidth;
    content.height = kHeight;
    for (int i = 0; i < frameCount; ++i)
    {
        VideoContent::Frame frame;
        frame.presentationTime = MakeMediaTime(i, kTimescale);
        for (int p = 0; p < kWidth * kHeight; ++p)
            frame.bgra.insert(frame.bgra.end(), {uint8_t(i * 10), 100, 200, 255});
        content.frames.push_back(frame);
    }
    return content;
}

class RecordingDelegate : public VideoPlayerDelegate
{
public:
    void onPlayerReady() override { calls.push_back("ready"); }
    void onPlayerDidFinishPlayingVideo() override { calls.push_back("finished"); }
    std::vector<std::string> calls;
};

class VideoPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nexil-video-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        player.delegate = &delegate;
        SetAudioRouteChangedFlag(false);
    }
    void TearDown() override
    {
        player.unloadPlayer();
        if (context)
        {
            glDeleteFramebuffers(1, &readFramebuffer);
            GlesContext::setCurrentContext(nullptr);
        }
        context.reset();
        ClearVideoStreams();
        SetAudioRouteChangedFlag(false);
        std::filesystem::remove_all(folder);
    }

    void useGL()
    {
        context = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
        ASSERT_TRUE(context);
        ASSERT_TRUE(GlesContext::setCurrentContext(context.get()));
        glGenFramebuffers(1, &readFramebuffer);
    }

    std::string writeVideo(const VideoContent& content, const std::string& name = "clip.nxrv")
    {
        const std::string path = folder + "/" + name;
        const std::vector<uint8_t> bytes = EncodeRawVideo(content);
        EXPECT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
        return "file://" + path;
    }

    // Loads and lets the run loop turn until the player is ready (or gives up).
    bool loadAndWait(const std::string& url)
    {
        if (!player.loadVideo(url))
            return false;
        for (int turn = 0; turn < 4 && !player.readyToPlay(); ++turn)
            host.runScheduledTasks();
        return player.readyToPlay();
    }

    GLuint frameAt(int tenths)
    {
        player.player()->setCurrentTime(MakeMediaTime(tenths, kTimescale));
        return player.curFrameTexture();
    }

    // The blue byte of the texture's first pixel, which names the frame it holds.
    int frameIndexOf(GLuint texture)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        uint8_t rgba[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(rgba[0], 200);
        EXPECT_EQ(rgba[1], 100);
        return rgba[2] / 10;
    }

    std::string folder;
    FakeMediaHost host;
    RecordingDelegate delegate;
    VideoPlayer player;
    std::unique_ptr<GlesContext> context;
    GLuint readFramebuffer = 0;
};
} // namespace

TEST(MediaTimeTest, SecondsAtTimescaleOne_AreTruncatedToWholeSeconds)
{
    struct Case
    {
        double seconds;
        int64_t value;
    };
    for (const Case& c : {Case{2.7, 2}, Case{2.0, 2}, Case{0.99, 0}, Case{-1.5, -1}})
    {
        SCOPED_TRACE(c.seconds);
        const MediaTime time = MakeMediaTimeWithSeconds(c.seconds, 1);
        EXPECT_EQ(time.value, c.value);
        EXPECT_EQ(time.timescale, 1);
        EXPECT_EQ(time.flags, kMediaTimeFlagValid);
    }
}

TEST(MediaTimeTest, Compare_WorksAcrossTimescalesAndPutsInvalidTimesLast)
{
    EXPECT_EQ(CompareMediaTimes(MakeMediaTime(1, 10), MakeMediaTime(100, 1000)), 0);
    EXPECT_EQ(CompareMediaTimes(MakeMediaTime(1, 10), MakeMediaTime(101, 1000)), -1);
    EXPECT_EQ(CompareMediaTimes(MakeMediaTime(INT64_MAX, 1), MakeMediaTime(INT64_MAX, 2)), 1);
    EXPECT_EQ(CompareMediaTimes(MediaTime{}, MakeMediaTime(5, 1)), 1);
    EXPECT_EQ(CompareMediaTimes(MakeMediaTime(5, 1), MediaTime{}), -1);
    EXPECT_EQ(CompareMediaTimes(MediaTime{}, MediaTime{}), 0);
}

TEST(RawVideoFileTest, RoundTrip_KeepsTracksFramesAndTimes)
{
    const VideoContent original = MakeVideo(3, {7, 9});
    VideoContent decoded;
    ASSERT_TRUE(DecodeRawVideo(EncodeRawVideo(original), &decoded));
    EXPECT_TRUE(decoded.hasVideoTrack);
    EXPECT_EQ(decoded.audioTrackIDs, (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(decoded.width, 4u);
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_EQ(decoded.frames[2].presentationTime.value, 2);
    EXPECT_EQ(decoded.frames[2].bgra, original.frames[2].bgra);
    EXPECT_EQ(CompareMediaTimes(decoded.duration, MakeMediaTime(3, 10)), 0);
}

TEST(RawVideoFileTest, Decode_RefusesInconsistentBytes)
{
    const std::vector<uint8_t> good = EncodeRawVideo(MakeVideo(2));
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const std::vector<Case> cases = {
        {"truncated", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"trailing byte", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"bad magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"frame count beyond the bytes", [](std::vector<uint8_t>& b) { b[32] = 0xFF; }},
        {"zero timescale", [](std::vector<uint8_t>& b) { std::fill(b.begin() + 20, b.begin() + 24, 0); }},
        {"huge frames", [](std::vector<uint8_t>& b) { std::fill(b.begin() + 12, b.begin() + 20, 0xFF); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(10); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        VideoContent decoded;
        EXPECT_FALSE(DecodeRawVideo(bytes, &decoded));
    }
}

// A picture track of zero width or height, with frames of the no pixels it
// claims, is refused rather than giving frames nothing can show.
TEST(RawVideoFileTest, Decode_RefusesAZeroSizedPictureTrack)
{
    for (const auto& [width, height] : {std::pair{0u, 2u}, std::pair{4u, 0u}, std::pair{0u, 0u}})
    {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        VideoContent content = MakeVideo(2);
        content.width = width;
        content.height = height;
        for (VideoContent::Frame& frame : content.frames)
            frame.bgra.clear();
        VideoContent decoded;
        EXPECT_FALSE(DecodeRawVideo(EncodeRawVideo(content), &decoded));
    }
}

// A frame may hold up to 64 MiB of pixels: a picture of exactly that size is
// read (here without frames, so nothing is allocated), one row more is refused.
TEST(RawVideoFileTest, Decode_TakesFramesUpToTheSizeLimit)
{
    for (const auto& [height, accepted] : {std::pair{4096u, true}, std::pair{4097u, false}})
    {
        SCOPED_TRACE(height);
        VideoContent content = MakeVideo(0);
        content.width = 4096;
        content.height = height;
        VideoContent decoded;
        EXPECT_EQ(DecodeRawVideo(EncodeRawVideo(content), &decoded), accepted);
    }
}

TEST_F(VideoPlayerTest, Load_BecomesReadyOnALaterRunLoopTurnAndTellsTheDelegateOnce)
{
    EXPECT_FALSE(player.loadVideo(""));
    ASSERT_TRUE(player.loadVideo(writeVideo(MakeVideo(5))));
    EXPECT_FALSE(player.readyToPlay());
    for (int turn = 0; turn < 4; ++turn)
        host.runScheduledTasks();
    EXPECT_TRUE(player.readyToPlay());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(player.videoSize(), (ViewSize{4, 2}));
    EXPECT_FLOAT_EQ(player.durationSeconds(), 0.5f);
    EXPECT_FALSE(player.player()->allowsExternalPlayback);
    EXPECT_TRUE(IsAudioSessionActive());
}

TEST_F(VideoPlayerTest, UnusableAssets_AreReportedAndNeverReady)
{
    RegisterVideoStream("http://example.com/locked", MakeVideo(2), false);
    struct Case
    {
        std::string url;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"file://" + folder + "/missing.nxrv", "[prepareAsset]Error: The operation could not be completed\n"},
        {"http://example.com/unknown", "[prepareAsset]Error: The operation could not be completed\n"},
        {"http://example.com/locked", "[prepareAsset]Error: Item cannot be played\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        ConsoleRecorder console;
        EXPECT_FALSE(loadAndWait(c.url));
        EXPECT_EQ(console.text(), c.printed);
        EXPECT_TRUE(delegate.calls.empty());
    }
}

TEST_F(VideoPlayerTest, SecondLoad_ReusesThePlayerAndWaitsForTheNewItem)
{
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(5))));
    MediaPlayer* first = player.player();
    ASSERT_TRUE(player.loadVideo(writeVideo(MakeVideo(8), "second.nxrv")));
    host.runScheduledTasks();
    EXPECT_EQ(player.player(), first);
    EXPECT_EQ(player.player()->currentItem().get(), player.playerItem());
    EXPECT_FALSE(player.readyToPlay());
    host.runScheduledTasks();
    EXPECT_TRUE(player.readyToPlay());
    EXPECT_FLOAT_EQ(player.durationSeconds(), 0.8f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"ready", "ready"}));
}

TEST_F(VideoPlayerTest, Transport_ActsOnlyWhenReady)
{
    EXPECT_FALSE(player.playToTexture());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.setAudioVolume(0.5f));
    player.pause();
    player.resume();

    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(5))));
    VideoPlayerView view(ViewRect{{0, 0}, {4, 2}});
    EXPECT_TRUE(player.playToView(&view));
    EXPECT_EQ(view.player().get(), player.player());
    EXPECT_TRUE(player.isPlaying());
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    player.resume();
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(VideoPlayerTest, SeekTo_ReachesOnlyWholeSeconds)
{
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(50))));
    player.seekTo(2.7f);
    ASSERT_FALSE(player.player()->seeks().empty());
    const MediaTime seek = player.player()->seeks().back();
    EXPECT_EQ(seek.value, 2);
    EXPECT_EQ(seek.timescale, 1);
    player.rewind();
    EXPECT_EQ(player.player()->seeks().back().value, 0);
}

TEST_F(VideoPlayerTest, AudioVolume_MixesEveryAudioTrack)
{
    for (const std::vector<int32_t>& tracks : {std::vector<int32_t>{}, std::vector<int32_t>{3, 4}})
    {
        SCOPED_TRACE(tracks.size());
        ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(2, tracks))));
        EXPECT_TRUE(player.setAudioVolume(0.25f));
        ASSERT_TRUE(player.playerItem()->audioMix().has_value());
        const std::vector<PlayerItem::AudioMixInput>& mix = *player.playerItem()->audioMix();
        ASSERT_EQ(mix.size(), tracks.size());
        for (size_t i = 0; i < mix.size(); ++i)
        {
            EXPECT_EQ(mix[i].trackID, tracks[i]);
            EXPECT_FLOAT_EQ(mix[i].volume, 0.25f);
        }
        player.unloadPlayer();
    }
}

TEST_F(VideoPlayerTest, PlayedToEnd_TellsTheDelegate)
{
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(2))));
    player.playerItem()->playedToEnd();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"ready", "finished"}));
}

TEST_F(VideoPlayerTest, TextureMode_UploadsTheFrameAboutToBeDue)
{
    useGL();
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(5))));
    ASSERT_TRUE(player.playToTexture());
    // The clock has not left zero: nothing is read yet, and the answer is the
    // texture the next frame will not go into.
    EXPECT_EQ(player.curFrameTexture(), player.videoSampling().glTex[0]);
    EXPECT_EQ(player.reader()->framesCopied(), 0);

    const GLuint first = frameAt(1);
    ASSERT_NE(first, 0u);
    // Frames 0 and 1 are due by 0.1 s; frame 2 is the next one.
    EXPECT_EQ(frameIndexOf(first), 2);
    const int copied = player.reader()->framesCopied();
    EXPECT_EQ(player.curFrameTexture(), first);
    EXPECT_EQ(player.reader()->framesCopied(), copied);
}

TEST_F(VideoPlayerTest, FrameUpload_KeepsTheColoursWithOrWithoutTheBgraExtension)
{
    useGL();
    for (bool hidden : {false, true})
    {
        SCOPED_TRACE(hidden ? "swapped to RGBA" : "uploaded as BGRA");
        RecordingGraphicsDevice device;
        if (hidden)
            device.hiddenExtensions.insert("GL_EXT_texture_format_BGRA8888");
        ShellEngineServices engine;
        engine.graphicsDevice = &device;
        const ShellEngineLink link(engine);
        ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(5))));
        ASSERT_TRUE(player.playToTexture());
        ConsoleRecorder console;
        const GLuint texture = frameAt(1);
        EXPECT_EQ(frameIndexOf(texture), 2);
        EXPECT_EQ(console.text(), "");
        player.unloadPlayer();
    }
}

TEST_F(VideoPlayerTest, TextureMode_WithoutTextureCacheAlternatesTwoTextures)
{
    useGL();
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(8))));
    ASSERT_TRUE(player.playToTexture());
    const GLuint a = frameAt(1);
    const GLuint b = frameAt(2);
    const GLuint c = frameAt(3);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a);
    EXPECT_EQ(frameIndexOf(b), 3);
    EXPECT_EQ(frameIndexOf(c), 4);
}

TEST_F(VideoPlayerTest, TextureMode_AfterTheLastFrameGivesNoTexture)
{
    useGL();
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(3))));
    ASSERT_TRUE(player.playToTexture());
    EXPECT_NE(frameAt(1), 0u);
    EXPECT_EQ(frameAt(5), 0u);
    EXPECT_EQ(player.videoSampling().glTex[0], 0u);
    EXPECT_EQ(player.videoSampling().glTex[1], 0u);
    EXPECT_EQ(frameAt(6), 0u);
}

TEST_F(VideoPlayerTest, TextureMode_IsRefusedForStreamsAndVideosWithoutPicture)
{
    RegisterVideoStream("http://example.com/live", MakeVideo(3));
    struct Case
    {
        std::string url;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"http://example.com/live", "[prepareReader]Error: non-file url. no video to texture.\n"},
        {writeVideo(MakeVideo(0, {1}, false), "audio.nxrv"), "[prepareReader]Error: canAddOutput returned false\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(loadAndWait(c.url));
        ConsoleRecorder console;
        EXPECT_TRUE(player.playToTexture());
        EXPECT_EQ(console.text(), c.printed);
        player.player()->setCurrentTime(MakeMediaTime(1, kTimescale));
        EXPECT_EQ(player.curFrameTexture(), 0u);
        player.unloadPlayer();
    }
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://example.com/live"));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///data/clip.nxrv"));
}

TEST_F(VideoPlayerTest, VideoWithoutPicture_KeepsAZeroSize)
{
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(0, {1}, false))));
    EXPECT_EQ(player.videoSize(), (ViewSize{0, 0}));
}

TEST_F(VideoPlayerTest, AudioRouteChange_RestartsAStoppedTexturePlayerOnce)
{
    useGL();
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(8))));
    ASSERT_TRUE(player.playToTexture());
    player.pause();
    NotificationCenter::defaultCenter().postNotification(kAudioSessionRouteChangeNotification, nullptr);
    EXPECT_TRUE(GetAudioRouteChangedFlag());
    frameAt(1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(GetAudioRouteChangedFlag());

    // A pause after the restart holds.
    player.pause();
    frameAt(2);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, Unload_ClearsEverythingAndAllowsAnotherLoad)
{
    useGL();
    ASSERT_TRUE(loadAndWait(writeVideo(MakeVideo(4))));
    ASSERT_TRUE(player.playToTexture());
    frameAt(1);
    const size_t observers = NotificationCenter::defaultCenter().observerCount();
    player.unloadPlayer();
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observers - 2);
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_EQ(player.player(), nullptr);
    EXPECT_EQ(player.reader(), nullptr);
    EXPECT_EQ(player.videoSize(), (ViewSize{0, 0}));
    EXPECT_FLOAT_EQ(player.durationSeconds(), 0.0f);
    EXPECT_EQ(player.curFrameTexture(), 0u);
    EXPECT_TRUE(loadAndWait(writeVideo(MakeVideo(2), "again.nxrv")));
}

TEST_F(VideoPlayerTest, PlayerDestroyedWhileLoading_IgnoresTheCompletion)
{
    auto transient = std::make_unique<VideoPlayer>();
    ASSERT_TRUE(transient->loadVideo(writeVideo(MakeVideo(2))));
    transient.reset();
    host.runScheduledTasks();
    host.runScheduledTasks();
}

TEST(VideoPlayerErrors, FailureReason_IsPrintedOnItsOwnLineWhenThereIsOne)
{
    ConsoleRecorder console;
    VideoPlayer::reportError("Cannot Open", "", "prepareAsset");
    EXPECT_EQ(console.text(), "[prepareAsset]Error: Cannot Open\n");
    ConsoleRecorder second;
    VideoPlayer::reportError("Cannot Open", "The file is damaged.", "prepareReader");
    EXPECT_EQ(second.text(), "[prepareReader]Error: Cannot Open\nThe file is damaged.\n");
}
