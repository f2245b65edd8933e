/*
 * Gives test scripts a generated tone clip and a measure of how loud the mix is. A test makes a
 * clip with NewTone, plays it from script, then calls MixPeak, which pulls frames out of the audio
 * system by hand and returns their peak.
 */
#include "tests/game/support/GameTestAudio.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/support/enginehost/EngineHost.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int kWAVType = 20;
constexpr int kFloatFormat = 5;
constexpr float kToneFrequency = 440.0f;

// A mono 440 Hz sine of the seconds at full scale, loaded.
MonoObject* TestAudio_NewTone(float seconds)
{
    // The floor turns zero or negative seconds into 0.001, which also keeps a negative value out
    // of the unsigned cast.
    const auto frames = std::size_t(std::max(seconds, 0.001f) * float(audiotest::kRate));
    const std::vector<uint8_t> bytes = audiotest::WriteWAV(audiotest::Sine(kToneFrequency, frames), 1, kFloatFormat);
    auto* clip = static_cast<AudioClip*>(EngineHost::NewLooseObject(AudioClip::kClassID));
    clip->SetName("Test Tone");
    if (!clip->InitFromMemory(bytes.data(), bytes.size(), false, false, AudioClip::kDecompressOnLoad, kWAVType, 0))
        return nullptr;
    return GetScriptingWrapper(clip);
}

// The loudest sample of the next frames of the mix (both channels), after
// the manager's frame update; -1 without an audio manager.
float TestAudio_MixPeak(int frames)
{
    AudioManager* audio = GetAudioManagerPtr();
    // Also refuses frame counts below 1, since a negative one would become a huge size. A real
    // peak is at least 0, so -1 cannot be mistaken for silence.
    if (audio == nullptr || audio->GetSystem() == nullptr || frames <= 0)
        return -1.0f;
    audio->Update();
    // Two floats per frame: 512 frames need 1024, while MixManual is given the 512.
    std::vector<float> out(std::size_t(frames) * 2);
    if (audio->GetSystem()->MixManual(out.data(), std::size_t(frames)) != audiokit::kKitOK)
        return -1.0f;
    float peak = 0.0f;
    for (const float sample : out)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}
} // namespace

void RegisterGameTestAudioHooks()
{
    AddInternalCall("TestAudio::NewTone", reinterpret_cast<const void*>(&TestAudio_NewTone));
    AddInternalCall("TestAudio::MixPeak", reinterpret_cast<const void*>(&TestAudio_MixPeak));
}
