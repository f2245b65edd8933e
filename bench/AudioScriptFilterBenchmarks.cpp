// One mixed block (512 stereo frames, the kit's block) through a script audio
// filter on a mixer thread of its own, which attaches to the scripting runtime
// for the call, hands the script the shared sample array and copies it back;
// against the same block through a native unit doing the same work.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/ManagerContext.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bindings/CoreBindings.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/support/enginehost/EngineHost.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

using namespace audiokit;

namespace
{
constexpr size_t kBlock = System::kDefaultBufferLength;

AudioManager* s_Audio = nullptr;
MonoBehaviour* s_Script = nullptr;
DSP* s_Native = nullptr;

int HalveBlock(DSP*, float*, float* out, unsigned int length, int inChannels, int)
{
    for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i)
        out[i] *= 0.5f;
    return kKitOK;
}

AudioSource* PlayingSource(const char* name)
{
    GameObject* gameObject = EngineHost::NewGameObject(name);
    auto* source = static_cast<AudioSource*>(EngineHost::NewLooseObject(AudioSource::kClassID));
    gameObject->AttachComponent(*source);
    auto* clip = static_cast<AudioClip*>(EngineHost::NewLooseObject(AudioClip::kClassID));
    const std::vector<uint8_t> bytes = audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, 5);
    if (!clip->InitFromMemory(bytes.data(), bytes.size(), false, false, AudioClip::kDecompressOnLoad, kSoundTypeWAV, 0))
        return nullptr;
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    return source;
}

// The audio manager on the manual output with two playing sources: one with
// the filter script, one with the native unit in its Wet Group. Each
// benchmark bypasses the other's filter.
bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    EngineHostOptions options({assembly});
    options.registerExtraClasses = [] { RegisterAudioClasses(); };
    if (!host.Start(options))
        return false;
    SetAudioKitOutputOverride(kOutputManual);
    s_Audio = static_cast<AudioManager*>(EngineHost::NewLooseObject(AudioManager::kClassID));
    SetManagerInSlot(ManagerContext::kAudioManager, s_Audio);
    s_Audio->AwakeAfterLoad(0);
    // Script behaviours make their filters through their table, as in the
    // player; linked for the process's life, as the scene is.
    static const MonoBehaviourLink s_FilterLink{[]
                                                {
                                                    MonoBehaviourHooks hooks;
                                                    AddAudioScriptFilterHooks(hooks);
                                                    return hooks;
                                                }()};
    AudioSource* scripted = PlayingSource("scripted");
    AudioSource* native = PlayingSource("native");
    if (!s_Audio->IsKitRunning() || scripted == nullptr || native == nullptr)
        return false;
    MonoScript* script = EngineHost::NewScript("GainFilterScript", "NexilEngine.Benchmarks", assembly);
    if (script == nullptr || script->GetClass() == nullptr)
        return false;
    s_Script = EngineHost::AttachScript(*scripted->GetGameObject(), *script);
    DSPDescription description;
    description.read = &HalveBlock;
    if (s_Audio->GetSystem()->CreateDSP(&description, &s_Native) != kKitOK ||
        native->GetWetGroup()->AddDSP(s_Native) != kKitOK)
        return false;
    s_Audio->Update();
    return s_Script->GetAudioCustomFilterDSP() != nullptr;
}

// The kit mixes on its own thread in the player: so does the benchmark, so
// that each block attaches to the runtime as it would there.
void MixOnMixerThread(benchmark::State& state)
{
    std::thread mixer(
        [&state]
        {
            std::vector<float> out(kBlock * 2);
            for (auto _ : state)
            {
                s_Audio->GetSystem()->MixManual(out.data(), kBlock);
                benchmark::DoNotOptimize(out.data());
            }
        });
    mixer.join();
}

void BM_BlockThroughScriptFilter(benchmark::State& state)
{
    s_Script->SetEnabled(true);
    s_Native->SetBypass(true);
    MixOnMixerThread(state);
}
BENCHMARK(BM_BlockThroughScriptFilter)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_BlockThroughScriptFilter, BM_BlockThroughNativeFilter);

// Baseline: the same block through a native unit doing the script's work.
void BM_BlockThroughNativeFilter(benchmark::State& state)
{
    s_Script->SetEnabled(false);
    s_Native->SetBypass(false);
    MixOnMixerThread(state);
}
BENCHMARK(BM_BlockThroughNativeFilter)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
