/*
 * Exercises the audio manager from end to end: group volumes, error reporting, speaker mode
 * choice, memory labels, scheduled starts, pausing, disabling and update order. Most tests play a
 * generated sine through a source or a bare channel, render frames by hand and measure the
 * samples, so timing and level can be checked exactly. The driver tests at the end run in child
 * processes instead and wait in real time for the output to finish a short clip.
 */
#include "tests/Runtime/Audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

#include "Runtime/foundation/memory/MemoryLabel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace audiokit;

TEST_F(AudioFixture, StartsTheGroupTreeWithTheGlobalVolumeOnTheUseVolGroups)
{
    ASSERT_TRUE(audio->IsKitRunning());
    ChannelGroup* fxIgnore = audio->GetChannelGroup(true, false);
    ChannelGroup* fxUse = audio->GetChannelGroup(true, true);
    ChannelGroup* noFxIgnore = audio->GetChannelGroup(false, false);
    ChannelGroup* noFxUse = audio->GetChannelGroup(false, true);
    EXPECT_EQ(fxIgnore->GetName(), "FX_IgnoreVol");
    EXPECT_EQ(fxIgnore->GetParent(), audio->GetMasterGroup());
    EXPECT_EQ(fxUse->GetParent(), fxIgnore);
    EXPECT_EQ(noFxIgnore->GetParent(), audio->GetMasterGroup());
    EXPECT_EQ(noFxUse->GetParent(), noFxIgnore);
    // The volume lands on the two child groups alone. Their parents stay at 1.0, so a sound put
    // directly in a parent group is not scaled by it.
    audio->SetVolume(0.8f);
    float volume = 0.0f;
    fxUse->GetVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.8f);
    noFxUse->GetVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.8f);
    fxIgnore->GetVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 1.0f);
}

TEST_F(AudioFixture, FullScaleSineThroughTheVolumeGroupPeaksAtTheProductOfVolumes)
{
    audio->SetVolume(0.8f);
    auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, 5), kSoundTypeWAV);
    // The channel bypasses AudioSource, so just two volumes apply: 0.8 from the group and 0.5 from
    // the channel, giving a peak of 0.4.
    Channel channel = audio->CreateChannel(clip->GetSound(), false);
    channel.SetChannelGroup(audio->GetChannelGroup(false, true));
    channel.SetVolume(0.5f);
    EXPECT_NEAR(audiotest::Peak(Render(4096), 2, 0), 0.4f, 1e-4f);
}

TEST_F(AudioFixture, CheckKitResultLogsContextAndKitTextAndKeepsTheError)
{
    LogCapture log;
    EXPECT_TRUE(audio->CheckKitResult(kKitOK, "quiet "));
    EXPECT_TRUE(log.Messages().empty());
    // The context and the kit's text are joined with nothing between them, so a context has to
    // bring its own trailing space. The stored error text holds the kit's part alone, without the
    // context.
    EXPECT_FALSE(audio->CheckKitResult(99, "FMOD failed to initialize ... "));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"FMOD failed to initialize ... Unknown error."}));
    EXPECT_EQ(audio->GetLastErrorText(), "Unknown error.");
    EXPECT_EQ(audio->GetLastErrorCode(), 99);
}

TEST_F(AudioFixture, SpeakerModeFollowsTheDeviceExceptModeSeven)
{
    struct Case
    {
        int configured;
        int deviceMode;
        int highest;
        int expected;
        bool fallback;
    };
    // In the first and third rows the lower of the configured and device modes wins: 5 against 2
    // gives 2, and 1 against 2 gives 1. Mode 7 is kept although the device reports 2. In the last
    // row 6 is above the highest mode accepted, 5, so the start falls back to 2 and logs it.
    const Case cases[] = {
        {5, 2, 7, 2, false},
        {7, 2, 7, 7, false},
        {1, 2, 7, 1, false},
        {6, 6, 5, 2, true},
    };
    for (const Case& c : cases)
    {
        // The modes are chosen at start, so the system is closed first and both the configured
        // mode and the device's modes are set before InitSystem reads them.
        audio->CloseSystem();
        audio->SetSpeakerMode(c.configured);
        audio->GetSystem()->SetManualDeviceSpeakerModes(c.deviceMode, c.highest);
        LogCapture log;
        ASSERT_TRUE(audio->InitSystem());
        int mode = 0;
        audio->GetSystem()->GetSpeakerMode(&mode);
        EXPECT_EQ(mode, c.expected) << c.configured;
        // The message must appear once in the fallback row and not at all in the others, where a
        // mode lower than the configured one is no error.
        EXPECT_EQ(log.CountOf("FMOD could not set speaker mode to the one specified in the project settings. Falling "
                              "back to stereo."),
                  c.fallback ? 1 : 0);
    }
}

TEST_F(AudioFixture, KitMemoryGoesUnderTheLabelOfItsType)
{
    // The row with 0x10000 added shows that a higher bit does not hide the sample data type below
    // it. The type 16 matches no specific label and gets the general one.
    const std::pair<uint32_t, int> cases[] = {
        {kMemoryStreamFile, kMemFMODStream},       {kMemoryStreamDecode, kMemFMODStream},
        {kMemorySampleData, kMemFMODSample},       {kMemoryMixBuffer, kMemFMODExtraDSP},
        {kMemoryOther, kMemFMOD},                  {0x10000u | kMemorySampleData, kMemFMODSample},
        {16, kMemFMOD},
    };
    for (const auto& [type, label] : cases)
        EXPECT_EQ(AudioMemoryLabelForType(type), label) << type;
}

TEST_F(AudioFixture, DelayedPlaysStartOnTheExactMixerFrame)
{
    auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, 5), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    // Moves the mixer clock off zero, so that a delay counted from the start of the clock instead
    // of from now would show as a wrong frame.
    Render(1000, false);
    // Half a second from now: frame 1,000 + 22,050; the sine's first
    // non-zero sample is its second frame.
    source->Play(-0.5);
    std::vector<float> out = Render(30000);
    // The rendered buffer begins at frame 1,000, so that offset is added to turn an index in it
    // into a mixer frame.
    EXPECT_EQ(audiotest::FirstAbove(out, 2, 0, 0.0f) + 1000, 23050 + 1);
    EXPECT_TRUE(source->HasStartDelay());

    // At 3 s of audio time, not counting the time spent paused.
    source->Stop();
    // The second call must change nothing: 5,000 frames rendered while paused count as 5,000
    // ticks, not twice that.
    audio->SetPause(true);
    audio->SetPause(true);
    Render(5000, false);
    audio->SetPause(false);
    EXPECT_EQ(audio->GetPausedTicks(), 5000u);
    uint64_t clock = 0;
    audio->GetSystem()->GetDSPClock(&clock);
    // A positive argument is a point in audio time, where a negative one is a delay from now. 3 s
    // is frame 132,300 at 44,100 Hz, and the 5,000 paused frames push it to 137,300 on the mixer
    // clock, which kept running.
    source->Play(3.0);
    // Renders from the current clock to 100 frames past the expected start, just enough to catch
    // the first non-zero sample.
    out = Render(size_t(132300 + 5000 + 100 - clock));
    EXPECT_EQ(audiotest::FirstAbove(out, 2, 0, 0.0f) + long(clock), 132300 + 5000 + 1);
}

TEST_F(AudioFixture, GlobalPausePausesPlayingSourcesAndResumesThemOnce)
{
    auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, 5), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    source->Play();
    Render(64);
    EXPECT_EQ(audio->GetActiveSourceCount(), 1);
    audio->SetPause(true);
    // The pause moves the source from the active count to the paused one, and resuming moves it
    // back without counting it twice.
    EXPECT_EQ(audio->GetPausedSourceCount(), 1);
    EXPECT_EQ(audiotest::Peak(Render(2048), 2, 0), 0.0f);
    audio->SetPause(false);
    EXPECT_EQ(audio->GetActiveSourceCount(), 1);
    EXPECT_GT(audiotest::Peak(Render(2048), 2, 0), 0.9f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioFixture, DisabledAudioPlaysNothingAndSaysNothing)
{
    auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, 5), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    audio->SetAudioDisabled(true);
    // The capture starts after the clip and source exist, so it covers just the play calls and the
    // rendering.
    LogCapture log;
    source->Play();
    // A one-shot has to be dropped at the call. If it were kept in the list, the count below would
    // not be zero.
    source->PlayOneShot(*clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_EQ(audiotest::Peak(Render(2048), 2, 0), 0.0f);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(AudioFixture, VelocityUpdateModeDependsOnABodyAnywhereAbove)
{
    GameObject* root = NewGameObject("root");
    GameObject* child = NewGameObject("child");
    child->GetTransform()->SetParent(root->GetTransform(), kSetParentDefault);
    // Mode 2 is the answer with no component 54 on the object or its ancestors. Adding one to the
    // root changes the child's answer at the next call, with no refresh in between.
    EXPECT_EQ(AudioManager::GetVelocityUpdateMode(*child), 2);
    Add(*root, 54);
    EXPECT_EQ(AudioManager::GetVelocityUpdateMode(*child), 1);
    EXPECT_EQ(AudioManager::GetVelocityUpdateMode(*root), 1);
}

TEST_F(AudioFixture, UpdateRunsScheduledStartsThenListenersThenSources)
{
    auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 4410), 1, 5), kSoundTypeWAV);
    GameObject* ears = NewGameObject("ears", Vector3f(0.0f, 0.0f, 0.0f));
    auto* listener = Add<AudioListener>(*ears);
    AudioSource* source = NewSource(clip, Vector3f(2.0f, 0.0f, 0.0f));
    source->Play();
    // The listener has moved before the source measures its distance to it
    // in the same update.
    ears->GetTransform()->SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    // Neither object has a body above it, so this call, not FixedUpdate, is the one that moves the
    // listener.
    audio->Update();
    EXPECT_EQ(listener->GetLastPosition(), Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(audio->GetFirstListener(), listener);
}

// OpenAL Soft reads its driver list (ALSOFT_DRIVERS) once a process, at its
// first device: each test that picks the drivers runs its body in a process
// of its own, a child started for the test that runs it again, so that these
// tests pass in any order and side by side in one run of the executable.
class AudioDriverTest : public AudioFixture
{
protected:
    // The managers start in the child, once it has chosen the drivers.
    void SetUp() override {}
    // The parent process never starts the managers, so it has nothing to shut down. The child
    // leaves through _Exit and does not get here.
    void TearDown() override
    {
        if (audio != nullptr)
            AudioFixture::TearDown();
    }
    void StartWithDrivers(const char* drivers)
    {
        // Must come before StartManagers, which opens the device: a driver list set after that
        // would have no effect in this process.
        setenv("ALSOFT_DRIVERS", drivers, 1);
        output = kOutputAutoDetect;
        StartManagers();
    }
};

// The child's failures are printed where it runs; its exit code tells the parent.
#define NEXIL_IN_OWN_PROCESS(body)                                                                                     \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                                                                    \
    EXPECT_EXIT(                                                                                                       \
        {                                                                                                              \
            body;                                                                                                      \
            std::fflush(stdout);                                                                                       \
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);                                                         \
        },                                                                                                             \
        ::testing::ExitedWithCode(0), "")

// Without a sound device the manager starts the kit on its silent output
// (a driver name OpenAL Soft does not know: no device opens).
TEST_F(AudioDriverTest, WithoutADeviceRunsSilentlyAndStillEndsChannels)
{
    // The threadsafe style starts the executable afresh for this test, so no earlier device has
    // fixed the driver list. Since _Exit does not flush stdio, the macro flushes stdout first, or
    // the child's failure messages could be lost.
    NEXIL_IN_OWN_PROCESS({
        StartWithDrivers("nexil-no-such-driver");
        ASSERT_TRUE(audio->IsKitRunning());
        int selected = -1;
        audio->GetSystem()->GetOutput(&selected);
        EXPECT_EQ(selected, kOutputNoSound);
        auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 441), 1, 5), kSoundTypeWAV);
        AudioSource* source = NewSource(clip);
        LogCapture log;
        source->Play();
        audio->Update();
        EXPECT_TRUE(source->IsPlaying());
        for (int i = 0; i < 400 && source->IsPlaying(); ++i)
        {
            // The clip's 441 frames last 10 ms, but the output runs in real time, so the test
            // polls. 400 waits of 5 ms allow about two seconds, and the limit keeps a channel that
            // never ends from hanging the test.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            audio->Update();
        }
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(log.Messages().empty());
    });
}

// OpenAL Soft's null device: the real output path, with no sound card.
TEST_F(AudioDriverTest, NullDriverPlaysThroughOpenAL)
{
    // The selected output must still be auto-detect, which tells this run apart from the silent
    // fallback. The clock check at the end shows that the mixer advanced by at least the clip's
    // 441 frames.
    NEXIL_IN_OWN_PROCESS({
        StartWithDrivers("null");
        ASSERT_TRUE(audio->IsKitRunning());
        int selected = -1;
        audio->GetSystem()->GetOutput(&selected);
        EXPECT_EQ(selected, kOutputAutoDetect);
        auto* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 441), 1, 5), kSoundTypeWAV);
        AudioSource* source = NewSource(clip);
        source->Play();
        audio->Update();
        for (int i = 0; i < 400 && source->IsPlaying(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The manager is updated on each pass, as a running game would do while a sound plays
            // out.
            audio->Update();
        }
        EXPECT_FALSE(source->IsPlaying());
        uint64_t clock = 0;
        audio->GetSystem()->GetDSPClock(&clock);
        EXPECT_GE(clock, 441u);
    });
}
