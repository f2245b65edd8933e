/*
 * Checks the audio filters by the parameters they hand to their mixer unit and by the sound that
 * comes out. A typical test puts a filter on the object of a playing source, changes a setting,
 * renders some frames and compares the peak with a level in decibels or a plain ratio. Rendering
 * moves playback forward, so successive measurements hear successive parts of the clip. Sources
 * are stopped between cases where a leftover would add to the next peak.
 */
#include "Runtime/Audio/AudioFilter.h"
#include "tests/Runtime/Audio/AudioFixture.h"

#include <cmath>
#include <limits>

using namespace audiokit;

namespace
{
// Serves both as a bad input for the setters and as the result for a missing unit.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Frames rendered but left out of the peak, so the swing of a filter that has just started or
// changed does not count.
constexpr size_t kSettle = 4096;

std::vector<uint8_t> SineBytes(float frequency, size_t frames = 44100)
{
    return audiotest::WriteWAV(audiotest::Sine(frequency, frames), 1, 5);
}

// Without a unit the result stays NaN, which equals nothing, so a comparison in the caller fails
// instead of crashing on a null pointer.
float UnitParameter(const AudioFilter& filter, int index)
{
    float value = kNaN;
    if (filter.GetUnit() != nullptr)
        filter.GetUnit()->GetParameter(index, &value);
    return value;
}

// A ratio of 1 gives 0 dB and 0.1 gives -20 dB. Silence gives minus infinity.
float Decibels(float ratio)
{
    return 20.0f * std::log10(ratio);
}
} // namespace

class AudioFilterTest : public AudioFixture
{
protected:
    // A source on a new object playing a 1 s sine, with a filter of type F.
    template <class F> F* PlayThrough(float frequency, AudioSource** sourceOut = nullptr)
    {
        AudioSource* source = NewSource(NewClip(SineBytes(frequency), kSoundTypeWAV));
        F* filter = Add<F>(*source->GetGameObject());
        source->Play();
        if (sourceOut != nullptr)
            *sourceOut = source;
        return filter;
    }
    // Renders kSettle frames more than asked for and takes the peak of the first of two
    // interleaved channels after them.
    float SteadyPeak(size_t frames = 8192)
    {
        const std::vector<float> out = Render(kSettle + frames);
        return audiotest::Peak(out, 2, 0, kSettle);
    }
};

TEST_F(AudioFilterTest, SettersClampAndPushTheClampedValues)
{
    AudioEchoFilter* echo = PlayThrough<AudioEchoFilter>(440.0f);
    struct Case
    {
        unsigned int delay;
        float pushed;
    };
    // One value below the range, one above and one inside: 3 becomes 10, 7000 becomes 5000, 250
    // stays. The getter and the unit must agree on the clamped value.
    for (const Case& c : {Case{3, 10.0f}, Case{7000, 5000.0f}, Case{250, 250.0f}})
    {
        echo->SetDelay(c.delay);
        EXPECT_EQ(echo->GetDelay(), unsigned(c.pushed));
        EXPECT_FLOAT_EQ(UnitParameter(*echo, 0), c.pushed);
    }
    // NaN compares false with everything, so a plain min/max clamp could let it through. The
    // setters here turn it into the low end: 0 for this ratio, 0.1 for the chorus value and 10 for
    // the cutoff.
    echo->SetDecayRatio(kNaN);
    EXPECT_FLOAT_EQ(echo->GetDecayRatio(), 0.0f);

    AudioChorusFilter* chorus = PlayThrough<AudioChorusFilter>(440.0f);
    chorus->SetValue(5, 25.0f);
    EXPECT_FLOAT_EQ(chorus->GetValue(5), 20.0f);
    EXPECT_FLOAT_EQ(UnitParameter(*chorus, 5), 20.0f);
    chorus->SetValue(4, kNaN);
    EXPECT_FLOAT_EQ(chorus->GetValue(4), 0.1f);

    AudioLowPassFilter* lowPass = PlayThrough<AudioLowPassFilter>(440.0f);
    lowPass->SetCutoffFrequency(kNaN);
    EXPECT_FLOAT_EQ(lowPass->GetCutoffFrequency(), 10.0f);
    lowPass->SetResonanceQ(50.0f);
    EXPECT_FLOAT_EQ(UnitParameter(*lowPass, 1), 10.0f);
}

TEST_F(AudioFilterTest, LowPassResetGivesTheCurveKeyOfItsCutoff)
{
    // A source without a clip is enough, since this test needs its object but renders nothing.
    AudioLowPassFilter* lowPass = Add<AudioLowPassFilter>(*NewSource(nullptr)->GetGameObject());
    lowPass->Reset();
    ASSERT_EQ(lowPass->GetCustomCurve().GetKeyCount(), 1);
    // The key is 17000 / 22000 = 0.7727. Going back, the curve spans 22000 at 0 down to 10 at 1,
    // which gives about 5007.7. With a single key the distance passed in makes no difference.
    EXPECT_NEAR(lowPass->GetCustomCurve().GetKey(0).value, 1.0f - 5000.0f / 22000.0f, 1e-6f);
    EXPECT_NEAR(lowPass->GetCustomCurve().GetKey(0).value, 0.7727f, 1e-4f);
    // The curve drives the cutoff back to where it was set.
    EXPECT_NEAR(lowPass->CutoffAtDistance(0.5f), 22000.0f - 21990.0f * 0.77272727f, 0.01f);
}

TEST_F(AudioFilterTest, ReverbPresetOverwritesItsFieldsButKeepsTheDryLevel)
{
    AudioReverbFilter* reverb = PlayThrough<AudioReverbFilter>(440.0f);
    reverb->SetValue(AudioReverbFilter::kRoom, -5000.0f);
    reverb->SetValue(AudioReverbFilter::kDryLevel, -300.0f);
    reverb->SetValue(AudioReverbFilter::kRoomRolloff, 4.0f);
    EXPECT_FLOAT_EQ(UnitParameter(*reverb, 1), -5000.0f); // preset 27: the fields as set
    // Parameters 1 and 2 now come from the preset, while the dry level in parameter 0 and the room
    // rolloff keep the values set by hand.
    reverb->SetReverbPreset(1);
    EXPECT_FLOAT_EQ(UnitParameter(*reverb, 1), -1000.0f);
    EXPECT_FLOAT_EQ(UnitParameter(*reverb, 2), -100.0f);
    EXPECT_FLOAT_EQ(UnitParameter(*reverb, 0), -300.0f);
    EXPECT_FLOAT_EQ(reverb->GetValue(AudioReverbFilter::kRoomRolloff), 4.0f);
    // Setting a preset field by hand does not stick while the preset holds.
    reverb->SetValue(AudioReverbFilter::kRoomHF, -2000.0f);
    EXPECT_FLOAT_EQ(UnitParameter(*reverb, 2), -100.0f);
    // Clamps: a dry level above 0 comes back to 0, NaN decay to its floor.
    reverb->SetValue(AudioReverbFilter::kDryLevel, 50.0f);
    reverb->SetValue(AudioReverbFilter::kDecayHFRatio, kNaN);
    // The dry level is not a preset field, so its own clamp is visible here. The NaN ratio is
    // replaced twice: first by the clamp, then by the preset.
    EXPECT_FLOAT_EQ(reverb->GetValue(AudioReverbFilter::kDryLevel), 0.0f);
    EXPECT_FLOAT_EQ(reverb->GetValue(AudioReverbFilter::kDecayHFRatio), 0.83f); // the preset's again
}

TEST_F(AudioFilterTest, LowPassCutsHighFrequenciesAndPassesLowOnes)
{
    struct Case
    {
        float frequency;
        float lowDb, highDb;
    };
    // The bounds of -200 dB look loose but reject silence, which would otherwise pass as a very
    // well filtered tone.
    for (const Case& c : {Case{10000.0f, -200.0f, -20.0f}, Case{100.0f, -1.0f, 1.0f}})
    {
        AudioSource* source = nullptr;
        PlayThrough<AudioLowPassFilter>(c.frequency, &source)->SetCutoffFrequency(1000.0f);
        const float db = Decibels(SteadyPeak());
        EXPECT_GE(db, c.lowDb) << c.frequency;
        EXPECT_LE(db, c.highDb) << c.frequency;
        // A source still playing would mix the 10000 Hz tone into the 100 Hz measurement.
        source->Stop(true);
    }
}

TEST_F(AudioFilterTest, HighPassCutsLowFrequenciesAndPassesHighOnes)
{
    struct Case
    {
        float frequency;
        float lowDb, highDb;
    };
    for (const Case& c : {Case{100.0f, -200.0f, -20.0f}, Case{10000.0f, -1.0f, 1.0f}})
    {
        AudioSource* source = nullptr;
        PlayThrough<AudioHighPassFilter>(c.frequency, &source)->SetCutoffFrequency(1000.0f);
        const float db = Decibels(SteadyPeak(16384));
        EXPECT_GE(db, c.lowDb) << c.frequency;
        EXPECT_LE(db, c.highDb) << c.frequency;
        source->Stop(true);
    }
}

TEST_F(AudioFilterTest, EchoAddsAHalfAmplitudeCopyAfterItsDelay)
{
    // A click: one full-scale frame, then silence.
    std::vector<float> click(30000, 0.0f);
    click[0] = 1.0f;
    AudioSource* source = NewSource(NewClip(audiotest::WriteWAV(click, 1, 5), kSoundTypeWAV));
    AudioEchoFilter* echo = Add<AudioEchoFilter>(*source->GetGameObject());
    // 500 ms at 44100 Hz is 22050 frames. The second echo would fall at frame 44100, beyond the
    // 30000 rendered.
    echo->SetDelay(500);
    echo->SetDecayRatio(0.5f);
    source->Play();
    const std::vector<float> out = Render(30000);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // Output is interleaved stereo, so a frame number is doubled to index its first channel.
    EXPECT_FLOAT_EQ(out[22050 * 2], 0.5f);
    // Skipping the two samples of the click's own frame shifts the result by one. Finding the echo
    // first also shows that nothing sounds between click and echo.
    EXPECT_EQ(audiotest::FirstAbove(std::vector<float>(out.begin() + 2, out.end()), 2, 0, 0.01f), 22050 - 1);
}

TEST_F(AudioFilterTest, DistortionAndChorusChangeTheSignalAndBypassRestoresIt)
{
    AudioSource* source = nullptr;
    AudioDistortionFilter* distortion = PlayThrough<AudioDistortionFilter>(440.0f, &source);
    distortion->SetDistortionLevel(0.9f);
    // A soft clip lifts a half-scale sine toward full scale, never past it.
    source->SetVolume(0.5f);
    // Undistorted, the peak would be 0.5, so a value above 0.8 can only come from the filter.
    const float peak = SteadyPeak();
    EXPECT_GT(peak, 0.8f);
    EXPECT_LE(peak, 1.0f);
    // Disabled, the unit is bypassed: the plain half-scale sine.
    distortion->SetEnabled(false);
    EXPECT_NEAR(SteadyPeak(), 0.5f, 0.01f);
    // The chorus gets a source of its own, and its dry peak of 1 holds only if this one is silent.
    source->Stop(true);

    AudioChorusFilter* chorus = PlayThrough<AudioChorusFilter>(440.0f, &source);
    // Value 0 is the dry level and 1 to 3 are the delayed taps, which start at zero so the first
    // render holds the plain sine.
    chorus->SetValue(0, 1.0f);
    chorus->SetValue(1, 0.0f);
    chorus->SetValue(2, 0.0f);
    chorus->SetValue(3, 0.0f);
    const std::vector<float> dryOnly = Render(2048);
    chorus->SetValue(1, 1.0f);
    const std::vector<float> wet = Render(8192);
    // Dry alone is the sine; one tap at 40 ms lies a delay behind and changes the sum.
    EXPECT_NEAR(audiotest::Peak(dryOnly, 2, 0), 1.0f, 0.01f);
    // A 40 ms delay is 1764 frames, so after 4096 the tap is filled. The limit lies above the dry
    // peak of 1, which the sine alone cannot pass.
    EXPECT_GT(audiotest::Peak(wet, 2, 0, 4096), 1.05f);
}

TEST_F(AudioFilterTest, WetGroupUnitAffectsOnlyItsSource)
{
    AudioSource* plain = NewSource(NewClip(SineBytes(10000.0f), kSoundTypeWAV));
    plain->Play();
    PlayThrough<AudioLowPassFilter>(10000.0f)->SetCutoffFrequency(1000.0f);
    const float peak = SteadyPeak();
    // The filtered tone is at least 20 dB down, so it adds 0.1 at most to the plain sine's 1. If
    // the filter reached both sources the peak would be near 0.2 or lower; if it reached neither,
    // near 2.
    EXPECT_GT(peak, 0.95f);
    EXPECT_LT(peak, 1.1f);
}

TEST_F(AudioFilterTest, ListenerUnitSkipsSourcesThatBypassListenerEffects)
{
    GameObject* ears = NewGameObject("ears");
    Add<AudioListener>(*ears);
    // A filter on the listener's object works on the mix of the sources that do not bypass it, not
    // on one source.
    Add<AudioLowPassFilter>(*ears)->SetCutoffFrequency(1000.0f);
    for (bool bypass : {false, true})
    {
        AudioSource* source = NewSource(NewClip(SineBytes(10000.0f), kSoundTypeWAV));
        // Set before Play, so the source is routed past the listener's filter from its first
        // frame.
        source->SetBypassListenerEffects(bypass);
        source->Play();
        const float db = Decibels(SteadyPeak());
        if (bypass)
            EXPECT_NEAR(db, 0.0f, 0.5f);
        else
            EXPECT_LT(db, -20.0f);
        // Ends this tone before the next case starts, so the bypassed source is measured alone
        // against 0 dB.
        source->Stop(true);
    }
}
