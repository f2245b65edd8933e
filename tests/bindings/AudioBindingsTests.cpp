#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/CoreBindings.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kWAVType = 20;
constexpr int kFloatFormat = 5;

// The audio classes and the audio manager on the kit's manual output, so
// that clips load their sounds and sources play without a device.
class AudioBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override { RegisterAudioClasses(); }
    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        SetAudioKitOutputOverride(audiokit::kOutputManual);
        audio = static_cast<AudioManager*>(NewLooseObject(AudioManager::kClassID));
        SetManagerInSlot(ManagerContext::kAudioManager, audio);
        audio->AwakeAfterLoad(0);
    }
    void TearDown() override
    {
        BindingsTestFixture::TearDown();
        SetAudioKitOutputOverride(audiokit::kOutputAutoDetect);
    }

    // A mono float clip of the samples, loaded.
    AudioClip* NewClip(const std::vector<float>& samples)
    {
        auto* clip = static_cast<AudioClip*>(NewLooseObject(AudioClip::kClassID));
        clip->SetName("clip");
        const std::vector<uint8_t> bytes = audiotest::WriteWAV(samples, 1, kFloatFormat);
        EXPECT_TRUE(clip->InitFromMemory(bytes.data(), bytes.size(), false, false, AudioClip::kDecompressOnLoad,
                                         kWAVType, 0));
        return clip;
    }

    AudioManager* audio = nullptr;
    // Script-made clips call their scripts' readers as in the player; the
    // link outlives the mixer, which TearDown stops.
    AudioClipUserSoundLink userSounds{AudioClipUserSoundTable()};
};

TEST_F(AudioBindings, SourceSettings_VolumeAndPriorityClamped_PitchRefusesInfinitiesAndNaN)
{
    AudioClip* clip = NewClip(std::vector<float>(100, 0.1f));
    EXPECT_EQ(Call("AudioScenarios", "SourceSettings", {Wrapper(clip)}),
              "1 | 0 | 255 | 1.5 | True | True");
    EXPECT_EQ(LoggedContaining("Attempt to set pitch to infinite value from script ignored!").size(), 2u);
    EXPECT_EQ(LoggedContaining("Attempt to set pitch to NaN value from script ignored!").size(), 1u);
}

TEST_F(AudioBindings, ClipData_CopiesFrames_AndSetDataChecksTheOffsetBeforeTheArray)
{
    AudioClip* clip = NewClip({0.0f, 0.0f, 0.0f});
    const std::string result = Call("AudioScenarios", "ClipData", {Wrapper(clip)});
    // Reading 4 frames of a 3-frame clip copies the 3 (and says so); the
    // offset equal to the length, an empty array and a negative offset with
    // no array each raise, the offset checked first.
    EXPECT_EQ(result.substr(0, result.find(" | System")), "3 | 1 | 44100 | 0 | True | 0.5 | -0.25") << result;
    EXPECT_NE(result.find("System.ArgumentException: AudioClip.SetData failed; invalid offsetSamples | "
                          "System.ArgumentException: AudioClip.SetData failed; invalid data | "
                          "System.ArgumentException: AudioClip.SetData failed; invalid offsetSamples"),
              std::string::npos)
        << result;
    EXPECT_EQ(LoggedContaining("Data longer than the AudioClip").size(), 1u);
}

TEST_F(AudioBindings, Playback_PlaysPausesAndStops_TheDelayedPlayIsDeprecated)
{
    AudioClip* clip = NewClip(std::vector<float>(44100, 0.1f));
    EXPECT_EQ(Call("AudioScenarios", "Playback", {Wrapper(clip)}), "True | False | False | True");
    EXPECT_EQ(LoggedContaining("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed "
                               "instead!")
                  .size(),
              1u);
    EXPECT_EQ(Call("AudioScenarios", "ADestroyedSource").rfind("System.NullReferenceException", 0), 0u);
}
TEST_F(AudioBindings, Create_ChecksItsArgumentsInOrder)
{
    EXPECT_EQ(Call("AudioScenarios", "CreateChecks"),
              "System.ArgumentException: Length of created clip must be larger than 0 | "
              "System.ArgumentException: Number of channels in created clip must be greater than 0 | "
              "System.ArgumentException: Frequency in created clip must be greater than 0 | "
              "System.NullReferenceException: Object reference not set to an instance of an object.");
}

// A script-made sample is read through the reader in pieces when made; one
// without a reader is silence; a reader that throws is logged with the clip.
TEST_F(AudioBindings, ScriptMadeSample_ReadsTheWholeClipThroughTheReader)
{
    EXPECT_EQ(Call("AudioScenarios", "ScriptMadeSample"), "ramp | 5000 | 2 | 22050 | 0.226 | 3 | True | 0 | 100");
    EXPECT_EQ(Call("AudioScenarios", "ThrowingReader"), "0");
    EXPECT_EQ(LoggedContaining("no samples").size(), 1u);
}

// A streamed one is read as the mixer plays it, here on the manual output.
TEST_F(AudioBindings, ScriptMadeStream_IsReadAsItPlays)
{
    // The kit reports a stream's length, as it does for streamed files.
    EXPECT_EQ(Call("AudioScenarios", "PlayScriptMadeStream"), "44100 | True");
    std::vector<float> mixed(2 * 1024);
    ASSERT_EQ(audio->GetSystem()->MixManual(mixed.data(), 1024), audiokit::kKitOK);
    float peak = 0.0f;
    for (const float sample : mixed)
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.1f);
    EXPECT_EQ(Call("AudioScenarios", "StreamReads"), "True | True");
}
} // namespace
