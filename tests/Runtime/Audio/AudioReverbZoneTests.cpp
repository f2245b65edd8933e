/*
 * Checks reverb zones from their fields to what is heard: clamping, presets, weight by distance,
 * following the transform and surviving a kit restart. A zone passes its properties to a reverb
 * object in the kit, and the system weighs it by the listener's distance. The sound tests play a
 * short dry burst and look for energy long after it has ended, which only the reverb can supply.
 */
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "tests/Runtime/Audio/AudioFixture.h"

#include <cmath>
#include <limits>

using namespace audiokit;

namespace
{
// A tenth of a second of sine: anything heard a second later is the zone's tail.
constexpr size_t kBurst = 4410;
// Half a second at 44,100 Hz, well after the burst's last frame at 4,410, so the dry sound cannot
// be taken for a tail.
constexpr size_t kTailFrom = 22050;

float TailPeak(const std::vector<float>& out)
{
    return audiotest::Peak(out, 2, 0, kTailFrom);
}
} // namespace

class AudioReverbZoneTest : public AudioFixture
{
protected:
    AudioReverbZone* NewZone(const Vector3f& position, float minDistance, float maxDistance, int preset = 1)
    {
        GameObject* gameObject = NewGameObject("zone", position);
        auto* zone = Add<AudioReverbZone>(*gameObject);
        // The minimum goes first, because raising it above the current maximum lifts the maximum
        // too. Setting the maximum afterwards gives it the last word.
        zone->SetMinDistance(minDistance);
        zone->SetMaxDistance(maxDistance);
        zone->SetReverbPreset(preset);
        return zone;
    }
    // The listener at the position and a 2D source next to it playing the burst.
    AudioSource* PlayBurstHeardFrom(const Vector3f& listenerPosition)
    {
        Add<AudioListener>(*NewGameObject("ears", listenerPosition));
        AudioSource* source =
            NewSource(NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, kBurst), 1, 5), kSoundTypeWAV));
        source->Play();
        return source;
    }
};

TEST_F(AudioReverbZoneTest, ResetTakesPresetOneAndTheClampsHoldTheRanges)
{
    AudioReverbZone* zone = Add<AudioReverbZone>(*NewGameObject("zone"));
    EXPECT_EQ(zone->GetReverbPreset(), 1);
    EXPECT_EQ(zone->GetRoom(), -1000);
    EXPECT_FLOAT_EQ(zone->GetDecayTime(), 1.49f);
    EXPECT_EQ(zone->GetReverb(), 200);
    EXPECT_FLOAT_EQ(zone->GetMinDistance(), 10.0f);
    EXPECT_FLOAT_EQ(zone->GetMaxDistance(), 15.0f);

    zone->SetMinDistance(-3.0f);
    EXPECT_FLOAT_EQ(zone->GetMinDistance(), 0.0f);
    // The maximum is still 15 from the reset, so a minimum of 20 drags it up to 20.
    zone->SetMinDistance(20.0f);
    EXPECT_FLOAT_EQ(zone->GetMaxDistance(), 20.0f) << "a maximum below the minimum is raised to it";
    // Preset 27 leaves the zone on its own fields, so the values set next are not those of a
    // preset row.
    zone->SetReverbPreset(27);
    zone->SetRoom(-20000);
    EXPECT_EQ(zone->GetRoom(), -10000);
    // NaN compares false with every number, so a clamp has to be written to catch it. Here it must
    // end at the lower bound, 0.1.
    zone->SetDecayTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(zone->GetDecayTime(), 0.1f);
    zone->SetReverb(5000);
    EXPECT_EQ(zone->GetReverb(), 2000);
}

TEST_F(AudioReverbZoneTest, PropertiesComeFromThePresetRowOrFromTheFields)
{
    AudioReverbZone* zone = NewZone(Vector3f(0, 0, 0), 1.0f, 2.0f, 4);
    ReverbProperties kit;
    ASSERT_NE(zone->GetKitReverb(), nullptr);
    ASSERT_EQ(zone->GetKitReverb()->GetProperties(&kit), kKitOK);
    // Preset 4's row whole, its fields copied into the zone.
    EXPECT_EQ(kit.environment, 3);
    EXPECT_EQ(kit.roomHF, -1200);
    EXPECT_EQ(kit.reverb, 1030);
    EXPECT_FLOAT_EQ(kit.density, 60.0f);
    EXPECT_EQ(kit.flags, 63u);
    EXPECT_EQ(zone->GetReverb(), 1030);

    // Switching to 27 keeps the values copied from preset 4, so only the room changes here. The
    // environment of -1 and the flags of 831 replace the 3 and 63 of the preset's row.
    zone->SetReverbPreset(27);
    zone->SetRoom(-500);
    // There is no manager update in between: the setters must reach the kit's reverb at once.
    ASSERT_EQ(zone->GetKitReverb()->GetProperties(&kit), kKitOK);
    EXPECT_EQ(kit.environment, -1);
    EXPECT_EQ(kit.room, -500);
    EXPECT_EQ(kit.reverb, 1030) << "the fields as the last preset left them";
    EXPECT_FLOAT_EQ(kit.modulationTime, 0.25f);
    EXPECT_EQ(kit.flags, 831u);
}

// Heard fully inside the minimum distance, half-way between minimum and
// maximum at half weight, not at all beyond; a source bypassing zones and a
// disabled zone give no tail.
TEST_F(AudioReverbZoneTest, TheListenerHearsTheZoneByDistanceAndSourcesCanBypassIt)
{
    struct Case
    {
        const char* name;
        Vector3f listener;
        bool bypassZones;
        bool zoneEnabled;
        float weight;
        bool tail;
    };
    // At 15 units, between 10 and 20, the weight is (20 - 15) / (20 - 10) = 0.5. The bypassing row
    // still expects a weight of 1, because the weight depends on listener and zone, while the
    // bypass belongs to the source.
    const Case cases[] = {
        {"inside", Vector3f(1, 0, 0), false, true, 1.0f, true},
        {"half-way", Vector3f(15, 0, 0), false, true, 0.5f, true},
        {"beyond", Vector3f(30, 0, 0), false, true, 0.0f, false},
        {"bypassing", Vector3f(1, 0, 0), true, true, 1.0f, false},
        {"disabled", Vector3f(1, 0, 0), false, false, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Restarts the managers for each row, so that no listener, zone or ringing tail from the
        // row before affects this one.
        TearDown();
        StartManagers();
        AudioReverbZone* zone = NewZone(Vector3f(0, 0, 0), 10.0f, 20.0f, 10);
        zone->SetEnabled(c.zoneEnabled);
        AudioSource* source = PlayBurstHeardFrom(c.listener);
        source->SetBypassReverbZones(c.bypassZones);
        // The source is already playing when the bypass is set, so the settings are applied again
        // before any frame is rendered.
        source->ApplyAllSettings();
        const std::vector<float> out = Render(kTailFrom + 8192);
        EXPECT_FLOAT_EQ(audio->GetSystem()->GetZoneReverbWeight(), c.weight);
        EXPECT_NEAR(audiotest::Peak(out, 2, 0), 1.0f, 0.2f) << "the dry burst is heard either way";
        if (c.tail)
            EXPECT_GT(TailPeak(out), 1e-4f);
        else
            EXPECT_EQ(TailPeak(out), 0.0f);
    }
}

// The zone moves with its transform each frame.
TEST_F(AudioReverbZoneTest, UpdateFollowsTheTransform)
{
    AudioReverbZone* zone = NewZone(Vector3f(0, 0, 0), 1.0f, 2.0f);
    Add<AudioListener>(*NewGameObject("ears", Vector3f(50, 0, 0)));
    audio->Update();
    EXPECT_FLOAT_EQ(audio->GetSystem()->GetZoneReverbWeight(), 0.0f);
    // Puts the zone on top of the listener, which stays still. The weight goes from 0 to 1 through
    // the zone's movement alone.
    zone->GetGameObject()->GetTransform()->SetPosition(Vector3f(50, 0, 0));
    audio->Update();
    EXPECT_FLOAT_EQ(audio->GetSystem()->GetZoneReverbWeight(), 1.0f);
}

// Closing the kit releases the zone's reverb and the restart makes a new one.
TEST_F(AudioReverbZoneTest, TheKitRestartReleasesAndRecreatesTheReverb)
{
    AudioReverbZone* zone = NewZone(Vector3f(0, 0, 0), 1.0f, 2.0f);
    ASSERT_NE(zone->GetKitReverb(), nullptr);
    // The zone's reverb pointer is fetched again after this call, since the one from before the
    // restart no longer holds.
    audio->ReloadSystem();
    ASSERT_NE(zone->GetKitReverb(), nullptr);
    Add<AudioListener>(*NewGameObject("ears"));
    audio->Update();
    EXPECT_FLOAT_EQ(audio->GetSystem()->GetZoneReverbWeight(), 1.0f);
    // The zone must still be registered once, not added a second time by the restart.
    EXPECT_EQ(audio->GetReverbZoneCount(), 1);
}
