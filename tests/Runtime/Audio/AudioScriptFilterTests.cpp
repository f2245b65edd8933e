#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/CoreBindings.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

using namespace audiokit;

namespace
{
constexpr const char* kAssembly = "AudioFilterScripts.dll";
constexpr const char* kNamespace = "AudioFilterFixtures";
constexpr int kFloatFormat = 5;

// Script behaviours with "OnAudioFilterRead" on real script filters over the
// audio manager, in the engine's own host: the mixer hands the scripts its
// blocks, on the manual output in the test's thread or on the silent output's
// own mixer thread.
class AudioScriptFilterTest : public EngineHostTest
{
protected:
    AudioScriptFilterTest() : EngineHostTest(EngineHostOptions({kAssembly}))
    {
        Options().registerExtraClasses = [] { RegisterAudioClasses(); };
    }
    void SetUp() override
    {
        EngineHostTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Log = std::make_unique<LogCapture>();
        StartAudio(kOutputManual);
        Invoke("HalvingFilter", "Clear");
    }
    void TearDown() override
    {
        // The kit closes while the behaviours and their game objects are
        // whole; the host deletes objects without detaching them.
        if (audio != nullptr)
        {
            SetManagerInSlot(ManagerContext::kAudioManager, nullptr);
            DestroyObjectWithChecks(audio);
            audio = nullptr;
        }
        EngineHostTest::TearDown();
        m_Log.reset();
        SetAudioKitOutputOverride(kOutputAutoDetect);
    }
    void StartAudio(int output)
    {
        SetAudioKitOutputOverride(output);
        audio = static_cast<AudioManager*>(EngineHost::NewLooseObject(AudioManager::kClassID));
        SetManagerInSlot(ManagerContext::kAudioManager, audio);
        audio->AwakeAfterLoad(0);
        ASSERT_TRUE(audio->IsKitRunning());
    }

    MonoClass* FixtureClass(const char* name)
    {
        MonoClass* klass = mono_class_from_name(Host().ScriptImage(), kNamespace, name);
        EXPECT_NE(klass, nullptr) << name;
        return klass;
    }
    MonoObject* Invoke(const char* className, const char* method, void** arguments = nullptr, int count = 0)
    {
        MonoMethod* m = mono_class_get_method_from_name(FixtureClass(className), method, count);
        EXPECT_NE(m, nullptr) << method;
        MonoObject* exception = nullptr;
        MonoObject* result = m != nullptr ? mono_runtime_invoke(m, nullptr, arguments, &exception) : nullptr;
        EXPECT_EQ(exception, nullptr) << method;
        return result;
    }
    template <class T> T Static(const char* field)
    {
        MonoClass* klass = FixtureClass("HalvingFilter");
        T value{};
        mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass),
                                    mono_class_get_field_from_name(klass, field), &value);
        return value;
    }

    // A 2D source on a new object playing a looping full-scale 440 Hz sine,
    // with a script of the class after it.
    AudioSource* PlayThroughScript(const char* className, MonoBehaviour** behaviourOut = nullptr, bool withClip = true)
    {
        GameObject* gameObject = EngineHost::NewGameObject("speaker");
        AudioSource* source = AddSource(*gameObject);
        if (withClip)
        {
            auto* clip = static_cast<AudioClip*>(EngineHost::NewLooseObject(AudioClip::kClassID));
            const std::vector<uint8_t> bytes = audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, kFloatFormat);
            EXPECT_TRUE(clip->InitFromMemory(bytes.data(), bytes.size(), false, false, AudioClip::kDecompressOnLoad,
                                             kSoundTypeWAV, 0));
            source->SetClip(clip);
            source->SetLoop(true);
        }
        MonoBehaviour* behaviour =
            EngineHost::AttachScript(*gameObject, *EngineHost::NewScript(className, kNamespace, kAssembly));
        if (behaviourOut != nullptr)
            *behaviourOut = behaviour;
        source->Play();
        audio->Update();
        return source;
    }
    static AudioSource* AddSource(GameObject& gameObject)
    {
        auto* source = static_cast<AudioSource*>(EngineHost::NewLooseObject(AudioSource::kClassID));
        gameObject.AttachComponent(*source);
        return source;
    }
    std::vector<float> Mix(size_t frames)
    {
        std::vector<float> out(frames * 2);
        EXPECT_EQ(audio->GetSystem()->MixManual(out.data(), frames), kKitOK);
        return out;
    }

    AudioManager* audio = nullptr;
    std::unique_ptr<LogCapture> m_Log;
    // Streamed clips call their scripts' readers as in the player; the link
    // outlives the mixer, which TearDown stops.
    AudioClipUserSoundLink m_UserSounds{AudioClipUserSoundTable()};
    // Script behaviours make their filters through their table, as in the player.
    const MonoBehaviourLink m_FilterLink{[]
                                         {
                                             MonoBehaviourHooks hooks;
                                             AddAudioScriptFilterHooks(hooks);
                                             return hooks;
                                         }()};
};

TEST_F(AudioScriptFilterTest, AStereoBlockReachesTheScriptWholeAndItsOutputGoesOn)
{
    MonoBehaviour* behaviour = nullptr;
    AudioSource* source = PlayThroughScript("HalvingFilter", &behaviour);
    ASSERT_NE(behaviour->GetAudioCustomFilterDSP(), nullptr);
    EXPECT_EQ(static_cast<DSP*>(behaviour->GetAudioCustomFilterDSP())->GetGroup(), source->GetWetGroup())
        << "the unit sits in the source's Wet Group";
    const std::vector<float> out = Mix(1024);
    EXPECT_EQ(Static<int>("Blocks"), 1);
    EXPECT_EQ(Static<int>("LastLength"), 2048);
    EXPECT_EQ(Static<int>("LastChannels"), 2);
    EXPECT_NEAR(Static<float>("LastInputPeak"), 1.0f, 1e-3f);
    EXPECT_NEAR(audiotest::Peak(out, 2, 0), 0.5f, 1e-3f);
    EXPECT_NEAR(audiotest::Peak(out, 2, 1), 0.5f, 1e-3f);
}

TEST_F(AudioScriptFilterTest, AThrowingScriptLeavesEachBlockAsMixedAndIsLoggedEveryBlock)
{
    PlayThroughScript("ThrowingFilter");
    const std::vector<float> first = Mix(512);
    const std::vector<float> second = Mix(512);
    EXPECT_NEAR(audiotest::Peak(first, 2, 0), 1.0f, 1e-2f) << "not the script's 9.0";
    EXPECT_NEAR(audiotest::Peak(second, 2, 0), 1.0f, 1e-2f);
    EXPECT_EQ(m_Log->CountContaining("filter failed"), 2);
}

TEST_F(AudioScriptFilterTest, ADisabledBehaviourIsBypassedAndEnablingBringsItBack)
{
    MonoBehaviour* behaviour = nullptr;
    PlayThroughScript("HalvingFilter", &behaviour);
    behaviour->SetEnabled(false);
    bool bypassed = false;
    static_cast<DSP*>(behaviour->GetAudioCustomFilterDSP())->GetBypass(&bypassed);
    EXPECT_TRUE(bypassed);
    EXPECT_NEAR(audiotest::Peak(Mix(1024), 2, 0), 1.0f, 1e-3f) << "the mix passes unchanged";
    EXPECT_EQ(Static<int>("Blocks"), 0);
    behaviour->SetEnabled(true);
    EXPECT_NEAR(audiotest::Peak(Mix(1024), 2, 0), 0.5f, 1e-3f);
    EXPECT_EQ(Static<int>("Blocks"), 1);
}

TEST_F(AudioScriptFilterTest, ASourceWithoutAClipPlaysItsScriptFilter)
{
    MonoBehaviour* behaviour = nullptr;
    AudioSource* source = PlayThroughScript("ToneFilter", &behaviour, false);
    EXPECT_TRUE(source->IsPlaying());
    const std::vector<float> out = Mix(1024);
    // A 3D channel with the listener nowhere: rolled off, but the script's level.
    EXPECT_GT(audiotest::Peak(out, 2, 0), 0.0f);
    EXPECT_LE(audiotest::Peak(out, 2, 0), 0.25f + 1e-6f);
    source->Stop();
    EXPECT_EQ(audiotest::Peak(Mix(1024), 2, 0), 0.0f);
    // Destroying the behaviour releases its unit while it is still known to the source.
    source->Play();
    DestroyObjectWithChecks(behaviour);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audiotest::Peak(Mix(1024), 2, 0), 0.0f);
}

TEST_F(AudioScriptFilterTest, ABuiltInFilterFirstCannotBePlayedWithoutAClip)
{
    GameObject* gameObject = EngineHost::NewGameObject("speaker");
    AudioSource* source = AddSource(*gameObject);
    gameObject->AttachComponent(*static_cast<Component*>(EngineHost::NewLooseObject(AudioLowPassFilter::kClassID)));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(m_Log->CountContaining("Only custom filters can be played. Please add a custom filter or an audioclip "
                                     "to the audiosource (speaker)."),
              1);
}

// A script filter and a streamed clip's reader that call the audio API back
// from the mix (a source's volume, another clip's samples): every block goes
// through both, and the calls take effect. A mix that does not return has
// deadlocked on the kit's lock: the process ends rather than hang the run.
TEST_F(AudioScriptFilterTest, AScriptFilterAndAStreamReaderCallTheAudioAPIFromTheMix)
{
    MonoBehaviour* behaviour = nullptr;
    AudioSource* source = PlayThroughScript("CallingFilter", &behaviour);
    void* aim[] = {GetScriptingWrapper(source), GetScriptingWrapper(source->GetClip())};
    Invoke("CallingFilter", "Aim", aim, 2);
    auto* stream = ScriptingObjectToObject<AudioClip>(Invoke("CallingFilter", "MakeStream"));
    ASSERT_NE(stream, nullptr);
    AudioSource* streamed = AddSource(*EngineHost::NewGameObject("reader"));
    streamed->SetClip(stream);
    streamed->Play();
    audio->Update();

    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread mixer([this, done] {
        for (int block = 0; block < 4; ++block)
            Mix(1024);
        done->set_value();
    });
    if (finished.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    {
        std::fprintf(stderr, "the mix with the script's calls into the audio API did not return: deadlocked\n");
        std::fflush(stderr);
        std::_Exit(3);
    }
    mixer.join();
    MonoClass* klass = FixtureClass("CallingFilter");
    auto count = [&](const char* field) {
        int value = 0;
        mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass),
                                    mono_class_get_field_from_name(klass, field), &value);
        return value;
    };
    EXPECT_GE(count("Blocks"), 4);
    EXPECT_GE(count("Reads"), 1);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    EXPECT_TRUE(m_Log->Entries().empty()) << m_Log->Messages().front();
}

// The silent output's mixer thread runs the script for two seconds while the
// main thread makes garbage and forces collections: every block mixed passes
// through the script once, whole, with no exception.
TEST_F(AudioScriptFilterTest, UnderLoadOnTheMixerThreadNoBlockIsLost)
{
    TearDown();
    EngineHostTest::SetUp();
    m_Log = std::make_unique<LogCapture>();
    StartAudio(kOutputNoSound);
    Invoke("HalvingFilter", "Clear");
    MonoBehaviour* behaviour = nullptr;
    PlayThroughScript("HalvingFilter", &behaviour);
    uint64_t startClock = 0;
    audio->GetSystem()->GetDSPClock(&startClock);
    const int startBlocks = Static<int>("Blocks");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < until)
    {
        int work = 64;
        void* arguments[] = {&work};
        Invoke("HalvingFilter", "Churn", arguments, 1);
        audio->Update();
        ++rounds;
    }
    const int blocks = Static<int>("Blocks") - startBlocks;
    uint64_t clock = 0;
    audio->GetSystem()->GetDSPClock(&clock);
    const long mixed = long((clock - startClock) / 512);
    // Two seconds at 44.1 kHz are about 172 blocks; one may be in flight at either reading.
    EXPECT_GT(mixed, 100);
    EXPECT_NEAR(double(blocks), double(mixed), 1.0) << "rounds of churn: " << rounds;
    EXPECT_EQ(Static<int>("ShortBlocks"), 0);
    EXPECT_NEAR(Static<float>("LastInputPeak"), 1.0f, 1e-2f);
    // Destroyed while the mixer runs: its unit goes out after the block in flight.
    DestroyObjectWithChecks(behaviour);
    const int afterDestroy = Static<int>("Blocks");
    audio->GetSystem()->GetDSPClock(&startClock);
    do
        audio->GetSystem()->GetDSPClock(&clock);
    while (clock < startClock + 2048);
    EXPECT_EQ(Static<int>("Blocks"), afterDestroy);
    EXPECT_TRUE(m_Log->Entries().empty()) << m_Log->Messages().front();
}
} // namespace

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindings);
}
