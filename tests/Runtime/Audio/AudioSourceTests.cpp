/*
 * Plays sources in a fixture, renders their output by hand with Render, and checks channel state,
 * peak levels and log messages against exact numbers. Time moves on in these tests as frames are
 * rendered, while the manager's Update does the upkeep, so the order of Play, Update and Render
 * decides what each check sees. Most sound comes from one full-scale sine, which lets an expected
 * peak be read directly as the product of the gains on its way.
 */
#include "tests/Runtime/Audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>

using namespace audiokit;

namespace
{
// A mono full-scale sine stored as 32-bit float, so the file itself adds no rounding to the peaks
// that the tests measure.
std::vector<uint8_t> SineClipBytes(size_t frames = 44100)
{
    return audiotest::WriteWAV(audiotest::Sine(440.0f, frames), 1, 5);
}

// The volume starts at -1, which no test expects, so a query that writes nothing cannot pass for a
// real gain.
float ChannelVolume(const Channel& channel)
{
    float volume = -1.0f;
    channel.GetVolume(&volume);
    return volume;
}
} // namespace

TEST_F(AudioFixture, PlayRestartsAPlayingSourceAndResumesAPausedOne)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV);
    AudioClip* shot = NewClip(SineClipBytes(), kSoundTypeWAV, 0, false, "shot");
    AudioSource* source = NewSource(clip);
    source->Play();
    source->PlayOneShot(*shot);
    // At pitch 1 the clip advances one frame for each rendered frame, so 1000 rendered frames put
    // the main channel at exactly 1000.
    Render(1000);
    unsigned int position = 0;
    source->GetMainChannel().GetPosition(&position, kTimeUnitPCM);
    EXPECT_EQ(position, 1000u);
    // Again: the main channel starts over, the one-shot goes on.
    source->Play();
    // Read before anything more is rendered: the 0 shows that Play itself rewinds the channel, not
    // a later mix.
    source->GetMainChannel().GetPosition(&position, kTimeUnitPCM);
    EXPECT_EQ(position, 0u);
    bool playing = false;
    EXPECT_EQ(source->GetOneShotChannel(0).IsPlaying(&playing), kKitOK);
    Render(500);
    // Paused, then played: it goes on from where it stopped.
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // These 700 frames pass while the source is paused and must not count. The position read below
    // is the 500 rendered since the restart, not 1200.
    Render(700);
    source->Play();
    source->GetMainChannel().GetPosition(&position, kTimeUnitPCM);
    EXPECT_EQ(position, 500u);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioFixture, OneShotsPlayAtTheSourceVolumeTimesTheirScale)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    // The source volume multiplies each shot's own scale: 0.8 * 0.5 = 0.4 and 0.8 * 1.0 = 0.8.
    // Changing the volume to 0.5 later reaches shots that are already playing, which then stand at
    // 0.25 and 0.5. Both play the same clip from the same frame, so their waves line up and the
    // peaks simply add.
    source->SetVolume(0.8f);
    source->PlayOneShot(*clip, 0.5f);
    source->PlayOneShot(*clip, 1.0f);
    ASSERT_EQ(source->GetOneShotCount(), 2u);
    EXPECT_FLOAT_EQ(ChannelVolume(source->GetOneShotChannel(0)), 0.4f);
    EXPECT_FLOAT_EQ(ChannelVolume(source->GetOneShotChannel(1)), 0.8f);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(ChannelVolume(source->GetOneShotChannel(0)), 0.25f);
    EXPECT_FLOAT_EQ(ChannelVolume(source->GetOneShotChannel(1)), 0.5f);
    // Heard together: 0.75 of full scale.
    EXPECT_NEAR(audiotest::Peak(Render(4096), 2, 0), 0.75f, 1e-3f);
    // Stop ends the one-shots too, although the main channel was never started here.
    source->Stop();
    EXPECT_EQ(source->GetOneShotCount(), 0u);
}

TEST_F(AudioFixture, DistancesStayOrdered)
{
    AudioSource* source = NewSource(nullptr);
    source->SetMinDistance(10.0f);
    source->SetMaxDistance(5.0f);
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 10.0f);
    // After the NaN the maximum must still read 10, which is also the minimum; no NaN may reach
    // the distance arithmetic.
    source->SetMaxDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 10.0f);
    source->SetMaxDistance(3.0f);
    source->CheckConsistency();
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 10.0f);
    // A NaN volume turns into silence, not into the volume set before.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->GetVolume(), 0.0f);
}

TEST_F(AudioFixture, CheckConsistencyRaisesMaxAboveMin)
{
    AudioSource* source = NewSource(nullptr);
    source->SetMinDistance(4.0f);
    // Stored as read from data, below the minimum.
    source->SetMaxDistance(4.0f);
    // The order of the setters makes the case: a maximum of 4 is valid while the minimum is 4, and
    // only then does the minimum move above it. CheckConsistency has to put the maximum just past
    // 6, so that the range between the two is not empty.
    source->SetMinDistance(6.0f);
    source->CheckConsistency();
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 6.0f + 0.000001f);
}

TEST_F(AudioFixture, RolloffCurvesGiveTheirGains)
{
    AudioSource* source = NewSource(nullptr);
    struct Case
    {
        int mode;
        float minDistance, maxDistance, rolloffScale, distance, gain;
    };
    // The logarithmic rows follow min / (min + scale * (distance - min)): 1 / (1 + 1 * 3) = 0.25,
    // and with scale 2, 1 / (1 + 2 * 3) = 1/7. Closer than the minimum the gain stays 1. The
    // linear rows follow (max - distance) / (max - min): (10 - 6) / (10 - 2) = 0.5, and 0 beyond
    // the maximum. Equal distances leave no range to divide by and give 1, as does the unknown
    // mode 7.
    const Case cases[] = {
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 4, 0.25f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 2, 4, 1.0f / 7.0f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 0.5f, 1.0f},
        {AudioSource::kRolloffLinear, 2, 10, 1, 6, 0.5f},
        {AudioSource::kRolloffLinear, 5, 5, 1, 100, 1.0f},
        {AudioSource::kRolloffLinear, 2, 10, 1, 20, 0.0f},
        {AudioSource::kRolloffCustom, 0, 10, 1, 5, 0.5f},
        {7, 1, 10, 1, 5, 1.0f},
    };
    for (const Case& c : cases)
    {
        source->SetRolloffMode(c.mode);
        // The minimum goes first because a maximum below the current minimum is not kept; set the
        // other way round, a row could be held to the minimum of the row before it.
        source->SetMinDistance(c.minDistance);
        source->SetMaxDistance(c.maxDistance);
        audio->SetRolloffScale(c.rolloffScale);
        EXPECT_NEAR(source->ComputeRolloff(c.distance), c.gain, 1e-5f) << c.mode << " " << c.distance;
    }
}

// Heard through the listener: a source 4 units away is a quarter as loud.
TEST_F(AudioFixture, DistanceAttenuatesTheRenderedSound)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV, 0, true);
    GameObject* ears = NewGameObject("ears");
    Add<AudioListener>(*ears);
    AudioSource* source = NewSource(clip, Vector3f(0.0f, 0.0f, 4.0f));
    source->Play();
    audio->Update();
    // The peak of 0.25 is the gain the logarithmic curve gives at distance 4 with a minimum of 1,
    // here measured in the mix instead of computed.
    const std::vector<float> out = Render(4096);
    // Straight ahead: both ears alike.
    EXPECT_NEAR(audiotest::Peak(out, 2, 0), 0.25f, 1e-3f);
    EXPECT_NEAR(audiotest::Peak(out, 2, 1), 0.25f, 1e-3f);
}

TEST_F(AudioFixture, InvalidPitchIsRefusedWithItsMessage)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    source->Play();
    source->SetPitch(2.0f);
    float frequency = 0.0f;
    source->GetMainChannel().GetFrequency(&frequency);
    EXPECT_FLOAT_EQ(frequency, 88200.0f);
    // The capture starts after the valid pitch was set, so the list compared below holds just the
    // two refusals, in order. The pitch of 2 survives both.
    LogCapture log;
    source->SetPitch(std::numeric_limits<float>::quiet_NaN());
    source->SetPitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!",
                                        "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"}));
    EXPECT_FLOAT_EQ(source->GetPitch(), 2.0f);
}

TEST_F(AudioFixture, DisabledSourceWarnsAndStaysSilent)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    const std::vector<LogCapture::Entry> entries = log.Entries();
    // An assertion, not an expectation, since the lines below index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Can not play a disabled audio source");
    EXPECT_EQ(entries[0].instanceID, source->GetInstanceID());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, SourcesRouteThroughTheirGroupsByTheirBypassFlags)
{
    AudioSource* source = NewSource(nullptr);
    source->SetupGroups();
    EXPECT_EQ(source->GetDryGroup()->GetParent(), source->GetWetGroup());
    EXPECT_EQ(source->GetWetGroup()->GetParent(), audio->GetChannelGroup(true, true));
    // With both bypass flags on, the dry group no longer passes through the wet group but hangs
    // directly under a group of the manager. The flags are set before SetupGroups, which is called
    // again to rebuild the routing.
    source->SetBypassEffects(true);
    source->SetBypassListenerEffects(true);
    source->SetupGroups();
    EXPECT_EQ(source->GetDryGroup()->GetParent(), audio->GetChannelGroup(false, true));
}

TEST_F(AudioFixture, SettingAnotherClipStopsEverything)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV);
    AudioClip* other = NewClip(SineClipBytes(), kSoundTypeWAV, 0, false, "other");
    AudioSource* source = NewSource(clip);
    source->Play();
    source->PlayOneShot(*clip);
    // Setting the clip that is already set changes nothing, so playback goes on; only a different
    // clip stops the main channel and the one-shots.
    source->SetClip(clip);
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(other);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_EQ(audiotest::Peak(Render(1024), 2, 0), 0.0f);
}

// A one-shot at pitch 0 would stand still for ever: the next upkeep releases
// its channel, as it does an ended one's, whether the pitch was 0 when it
// started or became 0 while it played; the main channel is left to its
// pitch (a tween may raise it again).
TEST_F(AudioFixture, OneShotAtPitchZeroReleasesItsChannel)
{
    AudioClip* clip = NewClip(SineClipBytes(), kSoundTypeWAV);
    AudioSource* source = NewSource(clip);
    source->SetLoop(true);
    source->Play();
    source->SetPitch(0.0f);
    source->PlayOneShot(*clip);
    ASSERT_EQ(source->GetOneShotCount(), 1u);
    // A copy of the handle, kept so that the channel can still be asked after the source has
    // dropped it; it must then report an invalid handle.
    const Channel still = source->GetOneShotChannel(0);
    // Both channels stand on the clip's first frame, where the sine is 0, so the output is exactly
    // silent. Rendering does not release the shot; the Update that follows does.
    EXPECT_EQ(audiotest::Peak(Render(1024), 2, 0), 0.0f);
    audio->Update();
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    bool playing = true;
    EXPECT_EQ(still.IsPlaying(&playing), kKitErrInvalidHandle);
    EXPECT_EQ(audio->GetSystem()->GetChannelsPlaying(), 1);

    source->SetPitch(1.0f);
    source->PlayOneShot(*clip);
    // Only 256 of the shot's 44100 frames are played, so its release below comes from the pitch
    // and not from reaching its end. The one channel still counted is the main one.
    Render(256);
    ASSERT_EQ(source->GetOneShotCount(), 1u);
    source->SetPitch(0.0f);
    audio->Update();
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_EQ(audio->GetSystem()->GetChannelsPlaying(), 1);
    EXPECT_TRUE(source->IsPlaying());
}
