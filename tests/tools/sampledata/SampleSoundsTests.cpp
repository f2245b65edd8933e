#include "tools/sampledata/sounds/SampleSounds.h"
#include "tools/sampledata/sounds/SampleTune.h"

#include "Runtime/Audio/Kit/AudioKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace audiokit;

namespace
{
// The authored clip as the player's kit decodes it: its frames, its rate.
struct Decoded
{
    std::vector<float> frames;
    int channels = 0;
    float rate = 0.0f;
};

class SampleSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(System::Create(&system), kKitOK);
        ASSERT_EQ(system->SetOutput(kOutputManual), kKitOK);
        ASSERT_EQ(system->Init(8, 0, 1, false, true), kKitOK);
    }
    void TearDown() override { system->Release(); }

    bool Decode(const SampleSounds::Clip& clip, Decoded& decoded)
    {
        CreateSoundInfo info;
        info.length = unsigned(clip.bytes.size());
        info.suggestedSoundType = clip.type;
        Sound* sound = nullptr;
        if (system->CreateSound(reinterpret_cast<const char*>(clip.bytes.data()), kModeOpenMemory | kModeCreateSample,
                                &info, &sound) != kKitOK)
            return false;
        sound->GetDefaults(&decoded.rate);
        sound->GetFormat(nullptr, nullptr, &decoded.channels, nullptr);
        Channel channel;
        system->PlaySound(sound, false, &channel);
        // The kit's output is stereo at its own rate; the length in frames
        // at the clip's rate is what counts.
        const size_t frames = size_t(sound->LengthFrames());
        decoded.frames.assign(frames * 2, 0.0f);
        const int mixed = system->MixManual(decoded.frames.data(), frames);
        sound->Release();
        return mixed == kKitOK;
    }

    float Peak(const std::vector<float>& frames)
    {
        float peak = 0.0f;
        for (float v : frames)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }

    System* system = nullptr;
};
} // namespace

// Every effect voice in every file form but the tracker module's decodes in
// the kit to a short sound that is heard and does not clip.
TEST_F(SampleSoundsTest, EveryEffectVoiceDecodesInEveryFormAudibly)
{
    for (const std::string& voice : SampleSounds::Voices())
        for (const char* format : {"wav", "aiff", "ogg", "mp3"})
        {
            SCOPED_TRACE(voice + " as " + format);
            SampleSounds::Clip clip;
            std::string error;
            ASSERT_TRUE(SampleSounds::Author({format, voice, 440.0f}, clip, &error)) << error;
            EXPECT_FALSE(clip.music);
            Decoded decoded;
            ASSERT_TRUE(Decode(clip, decoded));
            EXPECT_EQ(decoded.channels, 1);
            EXPECT_GT(Peak(decoded.frames), 0.2f);
            EXPECT_LE(Peak(decoded.frames), 1.0f);
            const double seconds = double(decoded.frames.size() / 2) / decoded.rate;
            EXPECT_GT(seconds, 0.02);
            EXPECT_LT(seconds, 2.5);
        }
}

// Every music style is a loop of whole bars: rendered, it lasts its tune's
// length exactly; as a tracker module it plays through the kit's module
// decoder for about as long and is heard.
TEST_F(SampleSoundsTest, MusicStylesLoopWholeBarsInEveryForm)
{
    for (const std::string& style : SampleSounds::MusicStyles())
    {
        SCOPED_TRACE(style);
        SampleTune::Tune tune;
        ASSERT_TRUE(SampleTune::Compose(style, 220.0f, tune));
        const double loop = tune.StepSeconds() * tune.steps;
        std::vector<float> samples;
        int channels = 0;
        ASSERT_TRUE(SampleSounds::Synthesise(style, 220.0f, samples, channels));
        EXPECT_EQ(channels, 2);
        EXPECT_NEAR(double(samples.size() / 2) / SampleSounds::kRate, loop, 0.01);
        for (const char* format : {"wav", "mod", "ogg"})
        {
            SCOPED_TRACE(format);
            SampleSounds::Clip clip;
            std::string error;
            ASSERT_TRUE(SampleSounds::Author({format, style, 220.0f}, clip, &error)) << error;
            EXPECT_TRUE(clip.music);
            Decoded decoded;
            ASSERT_TRUE(Decode(clip, decoded));
            EXPECT_GT(Peak(decoded.frames), 0.1f);
            const double seconds = double(decoded.frames.size() / 2) / decoded.rate;
            EXPECT_NEAR(seconds, loop, std::string(format) == "mod" ? 0.6 : 0.05);
        }
    }
}

// Another voice or another pitch is another sound; the same recipe is the
// same bytes on every build.
TEST(SampleSoundsRecipeTest, RecipesAreDistinctAndRepeatable)
{
    auto bytes = [](const char* format, const char* voice, float pitch) {
        SampleSounds::Clip clip;
        EXPECT_TRUE(SampleSounds::Author({format, voice, pitch}, clip, nullptr));
        return clip.bytes;
    };
    EXPECT_EQ(bytes("wav", "chime", 880.0f), bytes("wav", "chime", 880.0f));
    EXPECT_EQ(bytes("ogg", "calm", 220.0f), bytes("ogg", "calm", 220.0f));
    EXPECT_NE(bytes("wav", "chime", 880.0f), bytes("wav", "chime", 660.0f));
    EXPECT_NE(bytes("wav", "chime", 880.0f), bytes("wav", "coin", 880.0f));
    EXPECT_NE(bytes("mod", "battle", 196.0f), bytes("mod", "march", 196.0f));
    SampleSounds::Clip clip;
    std::string error;
    EXPECT_FALSE(SampleSounds::Author({"wav", "no-such-voice", 440.0f}, clip, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SampleSounds::Author({"mod", "chime", 440.0f}, clip, &error));
    EXPECT_FALSE(SampleSounds::Author({"flac", "chime", 440.0f}, clip, &error));
}
