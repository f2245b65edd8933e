#include "Runtime/Audio/Kit/AudioDecoders.h"
#include "Runtime/Audio/Kit/AudioKit.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace audiokit;

namespace
{
// A started kit on the manual output.
class AudioKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(System::Create(&system), kKitOK);
        ASSERT_EQ(system->SetOutput(kOutputManual), kKitOK);
        ASSERT_EQ(system->Init(100, 0, 1, false, true), kKitOK);
    }
    void TearDown() override { system->Release(); }

    Sound* MemorySound(const std::vector<uint8_t>& bytes, uint32_t mode, int type = kSoundTypeUnknown)
    {
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        info.suggestedSoundType = type;
        Sound* sound = nullptr;
        EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode | kModeOpenMemory, &info,
                                      &sound),
                  kKitOK);
        return sound;
    }
    std::vector<float> Mix(size_t frames)
    {
        std::vector<float> out(frames * 2);
        EXPECT_EQ(system->MixManual(out.data(), frames), kKitOK);
        return out;
    }

    System* system = nullptr;
};

std::vector<uint8_t> SineWAV(size_t frames = audiotest::kRate, int format = 5, float amplitude = 1.0f)
{
    return audiotest::WriteWAV(audiotest::Sine(440.0f, frames, 1, amplitude), 1, format);
}

// Runs the work on a thread of its own and waits for it. Work that has not
// returned after a generous time has deadlocked inside the kit: the process
// ends with a message, since the stuck thread holds the kit's locks and
// would hold up the rest of the run for ever.
void WithinWatchdog(const char* what, const std::function<void()>& work)
{
    constexpr auto kPatience = std::chrono::seconds(30);
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([work, done] {
        work();
        done->set_value();
    });
    if (finished.wait_for(kPatience) != std::future_status::ready)
    {
        std::fprintf(stderr, "%s: did not return within 30 s, the audio kit deadlocked\n", what);
        std::fflush(stderr);
        std::_Exit(3);
    }
    worker.join();
}
} // namespace

TEST(AudioKitResultTest, CodesHaveTextsAndUnknownCodesSaySo)
{
    EXPECT_STREQ(KitResultText(99), "Unknown error.");
    EXPECT_STREQ(KitResultText(-1), "Unknown error.");
    for (int code : {20, 22, 25, 36, 37, 54})
        EXPECT_STRNE(KitResultText(code), "Unknown error.") << code;
}

// Every container the kit reads reports the length and rate of a 1 s sine.
TEST_F(AudioKitTest, OneSecondSinesDecodeToTheirExactLength)
{
    const std::vector<float> sine = audiotest::Sine(440.0f, audiotest::kRate, 1, 0.5f);
    std::string why;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int type;
    };
    const std::vector<Case> cases = {
        {"wav 8", audiotest::WriteWAV(sine, 1, 1), kSoundTypeWAV},
        {"wav 16", audiotest::WriteWAV(sine, 1, 2), kSoundTypeWAV},
        {"wav 24", audiotest::WriteWAV(sine, 1, 3), kSoundTypeWAV},
        {"wav 32", audiotest::WriteWAV(sine, 1, 4), kSoundTypeWAV},
        {"wav float", audiotest::WriteWAV(sine, 1, 5), kSoundTypeWAV},
        {"aiff", audiotest::WriteAIFF(sine, 1), kSoundTypeAIFF},
        {"ogg", audiotest::EncodeOgg(sine, 1), kSoundTypeOggVorbis},
        {"mp3", audiotest::EncodeMP3(sine, 1, audiotest::kRate, &why), kSoundTypeMPEG},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(c.bytes.empty()) << c.name << " " << why;
        for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateCompressedSample),
                              uint32_t(kModeCreateStream)})
        {
            Sound* sound = MemorySound(c.bytes, mode, kSoundTypeUnknown);
            ASSERT_NE(sound, nullptr) << c.name;
            unsigned int frames = 0;
            unsigned int milliseconds = 0;
            float frequency = 0.0f;
            int type = 0;
            sound->GetLength(&frames, kTimeUnitPCM);
            sound->GetLength(&milliseconds, kTimeUnitMilliseconds);
            sound->GetDefaults(&frequency);
            sound->GetFormat(&type, nullptr, nullptr, nullptr);
            EXPECT_EQ(frames, 44100u) << c.name << " mode " << mode;
            EXPECT_EQ(milliseconds, 1000u) << c.name;
            EXPECT_EQ(frequency, 44100.0f) << c.name;
            EXPECT_EQ(type, c.type) << c.name;
            sound->Release();
        }
    }
}

// A sine played as a sample, a compressed sample and a stream sounds the
// same: the decoded frames reach the output at full scale, in both ears.
TEST_F(AudioKitTest, SinePlaysIdenticallyDecodedCompressedAndStreamed)
{
    const std::vector<uint8_t> wav = SineWAV(4096);
    std::vector<float> reference;
    for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateCompressedSample),
                          uint32_t(kModeCreateStream)})
    {
        Sound* sound = MemorySound(wav, mode);
        Channel channel;
        ASSERT_EQ(system->PlaySound(sound, false, &channel), kKitOK);
        const std::vector<float> out = Mix(4096);
        EXPECT_NEAR(audiotest::Peak(out, 2, 0), 1.0f, 1e-3f);
        EXPECT_NEAR(audiotest::Peak(out, 2, 1), 1.0f, 1e-3f);
        EXPECT_NEAR(out[2 * 100], std::sin(2.0 * M_PI * 440.0 * 100 / 44100.0), 1e-5);
        if (reference.empty())
            reference = out;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], reference[i], 1e-6f) << "mode " << mode << " sample " << i;
        // The sound has ended: its channel is gone and the next block is silent.
        bool playing = true;
        Mix(16);
        EXPECT_EQ(channel.IsPlaying(&playing), kKitErrInvalidHandle);
        EXPECT_FALSE(playing);
        sound->Release();
    }
}

// At the mix rate every output frame is the source frame times the ear's
// gain, for samples and streams, mono and stereo (the ears kept apart);
// off it, a stream gives what the same sound decoded as a sample gives.
// Blocks of uneven sizes start inside the stream's decoded pieces.
TEST_F(AudioKitTest, AtTheMixRateTheSourceFramesPlayAsTheyAre_AndStreamsAgreeWithSamplesOffIt)
{
    constexpr size_t kFrames = 6000;
    const std::vector<float> mono = audiotest::Sine(440.0f, kFrames);
    std::vector<float> stereo(kFrames * 2);
    for (size_t i = 0; i < kFrames; ++i)
    {
        stereo[2 * i] = mono[i];
        stereo[2 * i + 1] = 0.5f * float(std::sin(2.0 * M_PI * 660.0 * double(i) / 44100.0));
    }
    struct Signal
    {
        const char* name;
        const std::vector<float>* samples;
        int channels;
    };
    for (const Signal& signal : {Signal{"mono", &mono, 1}, Signal{"stereo", &stereo, 2}})
    {
        const std::vector<uint8_t> wav = audiotest::WriteWAV(*signal.samples, signal.channels, 5);
        for (const float frequency : {44100.0f, 33075.0f})
        {
            std::vector<float> reference;
            for (const uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateStream)})
            {
                SCOPED_TRACE(std::string(signal.name) + " at " + std::to_string(frequency) + " mode " +
                             std::to_string(mode));
                Sound* sound = MemorySound(wav, mode);
                Channel channel;
                ASSERT_EQ(system->PlaySound(sound, true, &channel), kKitOK);
                channel.SetFrequency(frequency);
                channel.SetPaused(false);
                std::vector<float> out;
                for (const size_t block : {700u, 1500u, 333u, 2000u})
                {
                    const std::vector<float> part = Mix(block);
                    out.insert(out.end(), part.begin(), part.end());
                }
                const size_t last = size_t(signal.channels) - 1;
                if (frequency == 44100.0f)
                    for (size_t i = 0; i < out.size() / 2; ++i)
                    {
                        ASSERT_EQ(out[2 * i], (*signal.samples)[i * size_t(signal.channels)]) << "frame " << i;
                        ASSERT_EQ(out[2 * i + 1], (*signal.samples)[i * size_t(signal.channels) + last])
                            << "frame " << i;
                    }
                if (reference.empty())
                    reference = out;
                for (size_t i = 0; i < out.size(); ++i)
                    ASSERT_NEAR(out[i], reference[i], 1e-6f) << "sample " << i;
                channel.Stop();
                sound->Release();
            }
        }
    }
}

TEST_F(AudioKitTest, PausedChannelHoldsItsPlaceAndDelayedStartIsSampleExact)
{
    Sound* sound = MemorySound(SineWAV(), kModeCreateSample);
    Channel channel;
    ASSERT_EQ(system->PlaySound(sound, true, &channel), kKitOK);
    EXPECT_EQ(audiotest::Peak(Mix(1000), 2, 0), 0.0f);
    channel.SetPaused(false);
    const std::vector<float> first = Mix(100);
    // Paused channels do not advance: the sine starts at its first frame.
    EXPECT_NEAR(first[2 * 10], std::sin(2.0 * M_PI * 440.0 * 10 / 44100.0), 1e-6);

    Channel delayed;
    ASSERT_EQ(system->PlaySound(sound, false, &delayed), kKitOK);
    channel.Stop();
    uint64_t clock = 0;
    system->GetDSPClock(&clock);
    EXPECT_EQ(clock, 1100u);
    delayed.SetDelay(true, 1100 + 517);
    const std::vector<float> out = Mix(2048);
    // Frame 0 of a sine is 0: its frame 1 lands one frame after the start.
    EXPECT_EQ(audiotest::FirstAbove(out, 2, 0, 0.0f), 517 + 1);
}

TEST_F(AudioKitTest, GroupVolumesMultiplyDownTheTree)
{
    ChannelGroup* master = nullptr;
    ChannelGroup* parent = nullptr;
    ChannelGroup* child = nullptr;
    system->GetMasterChannelGroup(&master);
    system->CreateChannelGroup("parent", &parent);
    system->CreateChannelGroup("child", &child);
    ASSERT_EQ(master->AddGroup(parent), kKitOK);
    ASSERT_EQ(parent->AddGroup(child), kKitOK);
    EXPECT_EQ(child->AddGroup(parent), kKitErrInvalidParam);
    parent->SetVolume(0.8f);
    child->SetVolume(0.5f);
    Sound* sound = MemorySound(SineWAV(), kModeCreateSample);
    Channel channel;
    system->PlaySound(sound, false, &channel);
    channel.SetChannelGroup(child);
    channel.SetVolume(0.5f);
    EXPECT_NEAR(audiotest::Peak(Mix(4096), 2, 0), 0.2f, 1e-4f);
    // Releasing a group hangs its channels on its parent.
    child->Release();
    EXPECT_NEAR(audiotest::Peak(Mix(4096), 2, 0), 0.4f, 1e-4f);
}

TEST_F(AudioKitTest, PanAndPitchShapeTheOutput)
{
    Sound* sound = MemorySound(SineWAV(), kModeCreateSample);
    Channel channel;
    system->PlaySound(sound, false, &channel);
    channel.SetPan(-1.0f);
    std::vector<float> out = Mix(2048);
    EXPECT_NEAR(audiotest::Peak(out, 2, 0), 1.0f, 1e-3f);
    EXPECT_EQ(audiotest::Peak(out, 2, 1), 0.0f);
    // Twice the frequency: the sound runs through in half the time.
    channel.SetPan(0.0f);
    channel.SetFrequency(88200.0f);
    Mix(44100 / 2 - 2048 / 2 + 8);
    bool playing = true;
    EXPECT_EQ(channel.IsPlaying(&playing), kKitErrInvalidHandle);
}

TEST_F(AudioKitTest, ChannelsBeyondTheLimitStealTheLeastImportant)
{
    Sound* sound = MemorySound(SineWAV(), kModeCreateSample | kModeLoopNormal);
    std::vector<Channel> channels(100);
    for (size_t i = 0; i < channels.size(); ++i)
    {
        ASSERT_EQ(system->PlaySound(sound, false, &channels[i]), kKitOK);
        channels[i].SetPriority(i == 42 ? 250 : 0);
    }
    Channel extra;
    ASSERT_EQ(system->PlaySound(sound, false, &extra), kKitOK);
    bool playing = false;
    EXPECT_EQ(channels[42].IsPlaying(&playing), kKitErrInvalidHandle);
    EXPECT_EQ(channels[41].IsPlaying(&playing), kKitOK);
    EXPECT_EQ(system->GetChannelsPlaying(), 100);
}

TEST_F(AudioKitTest, ThreeDimensionalGainFollowsTheRolloffCallback)
{
    static float s_SeenDistance = -1.0f;
    system->Set3DRolloffCallback([](void*, float distance) {
        s_SeenDistance = distance;
        return 1.0f / (1.0f + distance);
    });
    Sound* sound = MemorySound(SineWAV(), kModeCreateSample | kMode3D | kModeCustomRolloff);
    Channel channel;
    system->PlaySound(sound, false, &channel);
    const Vector3 position{3.0f, 0.0f, 0.0f};
    channel.Set3DAttributes(&position, nullptr);
    system->Update();
    EXPECT_FLOAT_EQ(s_SeenDistance, 3.0f);
    float gain = 0.0f;
    channel.Get3DGain(&gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    const std::vector<float> out = Mix(4096);
    // To the listener's right: the right ear only.
    EXPECT_NEAR(audiotest::Peak(out, 2, 1), 0.25f, 1e-3f);
    EXPECT_NEAR(audiotest::Peak(out, 2, 0), 0.0f, 1e-6f);
}

// Damaged files are refused with the format error and never read past their
// bytes (the address sanitizer and the fuzz target watch the reads).
TEST_F(AudioKitTest, MalformedFilesAreRefusedWithTheFormatError)
{
    std::vector<uint8_t> wav = SineWAV(64, 2);
    std::vector<uint8_t> badChannels = wav;
    badChannels[22] = 0;
    std::vector<uint8_t> badBits = wav;
    badBits[34] = 12;
    std::vector<uint8_t> fmtTooLong = wav;
    fmtTooLong[16] = 0xFF;
    fmtTooLong[17] = 0xFF;
    std::vector<uint8_t> aiff = audiotest::WriteAIFF(audiotest::Sine(440.0f, 64), 1);
    std::vector<uint8_t> ogg = audiotest::EncodeOgg(audiotest::Sine(440.0f, 4096), 1);
    ogg.resize(40);
    const std::vector<uint8_t> cases[] = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<uint8_t>(wav.begin(), wav.begin() + 30),
        badChannels,
        badBits,
        fmtTooLong,
        std::vector<uint8_t>(aiff.begin(), aiff.begin() + 20),
        ogg,
        std::vector<uint8_t>(300, 0xFF),
    };
    int index = 0;
    for (const std::vector<uint8_t>& bytes : cases)
    {
        Sound* sound = nullptr;
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        const int result = system->CreateSound(reinterpret_cast<const char*>(bytes.data()),
                                               kModeOpenMemory | kModeCreateSample, &info, &sound);
        EXPECT_EQ(result, kKitErrFormat) << "case " << index;
        EXPECT_EQ(sound, nullptr);
        ++index;
    }
    // A data chunk that claims more than the file holds plays what is there.
    std::vector<uint8_t> cut = wav;
    cut.resize(cut.size() - 20);
    Sound* sound = MemorySound(cut, kModeCreateSample);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->LengthFrames(), 54u);
}

// The sample layouts a file may announce: up to eight channels and up to
// 384 kHz are read, one channel or one hertz more is refused.
TEST(AudioDecoderLimitsTest, ChannelsAndRatesUpToTheLimitAreRead_OnePastIsRefused)
{
    struct Case
    {
        int channels;
        int rate;
        bool readable;
    };
    const Case cases[] = {{8, 48000, true}, {9, 48000, false}, {1, 384000, true}, {1, 384001, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate) + " Hz");
        const std::vector<float> samples = audiotest::Sine(440.0f, 16, c.channels, 1.0f, c.rate);
        const std::vector<uint8_t> wav = audiotest::WriteWAV(samples, c.channels, 2, c.rate);
        const std::vector<uint8_t> aiff = audiotest::WriteAIFF(samples, c.channels, c.rate);
        for (const bool isWAV : {true, false})
        {
            SCOPED_TRACE(isWAV ? "WAV" : "AIFF");
            const std::vector<uint8_t>& bytes = isWAV ? wav : aiff;
            PCMLayout layout;
            const int result =
                isWAV ? ParseWAV(bytes.data(), bytes.size(), layout) : ParseAIFF(bytes.data(), bytes.size(), layout);
            EXPECT_EQ(result, c.readable ? kKitOK : kKitErrFormat);
            if (c.readable)
            {
                EXPECT_EQ(layout.channels, c.channels);
                EXPECT_EQ(layout.frequency, c.rate);
                EXPECT_EQ(layout.FrameCount(), 16u);
            }
        }
    }
}

TEST_F(AudioKitTest, TrackerModulesAndRawPCMPlay)
{
    Sound* module = MemorySound(audiotest::WriteMOD(), kModeCreateSample, kSoundTypeMOD);
    ASSERT_NE(module, nullptr);
    int channels = 0;
    module->GetFormat(nullptr, nullptr, &channels, nullptr);
    EXPECT_EQ(channels, 2);
    EXPECT_GT(module->LengthFrames(), 44100u);
    Channel channel;
    system->PlaySound(module, false, &channel);
    EXPECT_GT(audiotest::Peak(Mix(8192), 2, 0), 0.01f);

    std::vector<int16_t> pcm = {0, 16384, -16384, 32767};
    CreateSoundInfo info;
    info.length = unsigned(pcm.size() * 2);
    info.format = kSampleFormatPCM16;
    info.numChannels = 1;
    info.defaultFrequency = 44100;
    Sound* raw = nullptr;
    ASSERT_EQ(system->CreateSound(reinterpret_cast<const char*>(pcm.data()),
                                  kModeOpenMemory | kModeOpenRaw | kModeCreateSample, &info, &raw),
              kKitOK);
    EXPECT_EQ(raw->LengthFrames(), 4u);
}

// The kit readies the tracker decoder as it starts, by a read that takes no
// module: readying again and again leaves modules opening as before, and the
// bytes it reads are refused as a module of any tracker type.
TEST(AudioTrackerPreparationTest, ReadyingAgainLeavesModulesOpening_ItsOwnBytesAreNoModule)
{
    PrepareTrackerModules();
    PrepareTrackerModules();
    const std::vector<uint8_t> empty(64, 0);
    for (const int type : {kSoundTypeMOD, kSoundTypeIT, kSoundTypeS3M, kSoundTypeXM})
    {
        std::unique_ptr<Decoder> decoder;
        EXPECT_EQ(OpenDecoder(type, empty.data(), empty.size(), nullptr, decoder), kKitErrFormat) << type;
        EXPECT_EQ(decoder, nullptr);
    }
    const std::vector<uint8_t> module = audiotest::WriteMOD();
    std::unique_ptr<Decoder> decoder;
    ASSERT_EQ(OpenDecoder(kSoundTypeMOD, module.data(), module.size(), nullptr, decoder), kKitOK);
    EXPECT_EQ(decoder->Channels(), 2);
    EXPECT_GT(decoder->LengthFrames(), 44100u);
}

TEST(AudioKitMemoryTest, KitAllocationsNameTheirMemoryType)
{
    static std::vector<uint32_t> s_Types;
    s_Types.clear();
    MemoryInitialize(
        [](unsigned int size, uint32_t type) {
            s_Types.push_back(type);
            return std::malloc(size);
        },
        [](void* p, unsigned int size, uint32_t) { return std::realloc(p, size); },
        [](void* p, uint32_t) { std::free(p); });
    System* system = nullptr;
    System::Create(&system);
    system->SetOutput(kOutputManual);
    system->Init(8, 0, 1, false, true);
    const std::vector<uint8_t> wav = SineWAV(128);
    CreateSoundInfo info;
    info.length = unsigned(wav.size());
    Sound* sample = nullptr;
    Sound* stream = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeCreateSample, &info,
                        &sample);
    system->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeCreateStream, &info,
                        &stream);
    system->Release();
    MemoryInitialize(nullptr, nullptr, nullptr);
    EXPECT_EQ(s_Types, (std::vector<uint32_t>{kMemorySampleData, kMemoryStreamFile}));
}

// Without a device the kit runs on its silent output, in real time.
TEST(AudioKitOutputTest, SilentOutputEndsChannelsInRealTime)
{
    System* system = nullptr;
    System::Create(&system);
    ASSERT_EQ(system->SetOutput(kOutputNoSound), kKitOK);
    ASSERT_EQ(system->Init(8, 0, 1, false, true), kKitOK);
    const std::vector<uint8_t> wav = SineWAV(441);
    CreateSoundInfo info;
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeCreateSample, &info, &sound);
    Channel channel;
    system->PlaySound(sound, false, &channel);
    bool playing = true;
    for (int i = 0; i < 400 && channel.IsPlaying(&playing) == kKitOK; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(channel.IsPlaying(&playing), kKitErrInvalidHandle);
    uint64_t clock = 0;
    system->GetDSPClock(&clock);
    EXPECT_GE(clock, 441u);
    system->Release();
}

// A constant signal, so that every frame of it is heard: a sound played once
// gives exactly its own frames and then silence, whichever way it is decoded,
// never a frame past its end (which would read its first frame again).
TEST_F(AudioKitTest, SoundPlayedOnceEndsAtItsLastFrame)
{
    constexpr size_t kFrames = 1000;
    const std::vector<uint8_t> wav = audiotest::WriteWAV(std::vector<float>(kFrames, 0.5f), 1, 5);
    for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateCompressedSample),
                          uint32_t(kModeCreateStream)})
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Sound* sound = MemorySound(wav, mode);
        ASSERT_NE(sound, nullptr);
        Channel channel;
        ASSERT_EQ(system->PlaySound(sound, false, &channel), kKitOK);
        // Its own length exactly, in two blocks: the channel has ended with
        // its last frame, and what follows is silence.
        std::vector<float> out = Mix(kFrames - 100);
        const std::vector<float> rest = Mix(100);
        out.insert(out.end(), rest.begin(), rest.end());
        for (size_t i = 0; i < kFrames; ++i)
            ASSERT_FLOAT_EQ(out[2 * i], 0.5f) << "frame " << i;
        bool playing = true;
        EXPECT_EQ(channel.IsPlaying(&playing), kKitErrInvalidHandle);
        EXPECT_EQ(audiotest::Peak(Mix(24), 2, 0), 0.0f);
        // Played again past its end in one block: the frames after it are silent.
        ASSERT_EQ(system->PlaySound(sound, false, &channel), kKitOK);
        out = Mix(kFrames + 24);
        EXPECT_FLOAT_EQ(out[2 * (kFrames - 1)], 0.5f);
        for (size_t i = kFrames; i < kFrames + 24; ++i)
            ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;
        sound->Release();
    }
}

// The sound data's offset of an AIFF file is checked against its chunk: up to
// the chunk's end it reads what is left (nothing at the end), one byte past
// is refused.
TEST(AudioDecoderLimitsTest, AIFFSoundDataOffsetStaysInsideItsChunk)
{
    const std::vector<uint8_t> aiff = audiotest::WriteAIFF(std::vector<float>(16, 0.5f), 1);
    size_t ssnd = 12;
    while (ssnd + 8 <= aiff.size() && std::memcmp(aiff.data() + ssnd, "SSND", 4) != 0)
        ssnd += 8 + ((size_t(aiff[ssnd + 4]) << 24) | (size_t(aiff[ssnd + 5]) << 16) | (size_t(aiff[ssnd + 6]) << 8) |
                     size_t(aiff[ssnd + 7]));
    ASSERT_LT(ssnd + 16, aiff.size());
    const uint32_t chunkSize = (uint32_t(aiff[ssnd + 4]) << 24) | (uint32_t(aiff[ssnd + 5]) << 16) |
                               (uint32_t(aiff[ssnd + 6]) << 8) | uint32_t(aiff[ssnd + 7]);
    ASSERT_EQ(chunkSize, 8u + 16u * 2u);
    struct Case
    {
        uint32_t offset;
        int result;
        size_t frames;
    };
    const Case cases[] = {{0, kKitOK, 16}, {8, kKitOK, 12}, {chunkSize - 8, kKitOK, 0},
                          {chunkSize - 7, kKitErrFormat, 0}, {0xFFFFFFFFu, kKitErrFormat, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        std::vector<uint8_t> bytes = aiff;
        for (int b = 0; b < 4; ++b)
            bytes[ssnd + 8 + size_t(b)] = uint8_t(c.offset >> (24 - 8 * b));
        PCMLayout layout;
        EXPECT_EQ(ParseAIFF(bytes.data(), bytes.size(), layout), c.result);
        if (c.result == kKitOK)
        {
            EXPECT_EQ(layout.FrameCount(), c.frames);
            EXPECT_LE(layout.data + layout.byteCount, bytes.data() + bytes.size());
        }
    }
}

// A script filter (a custom unit) and a stream reader (a user stream) are the
// kit's callers' code, and they call the kit back: volumes, clocks, a
// sample's bytes, even a new channel. Both run while a block is mixed; the
// mix must not hold its lock around them.
TEST_F(AudioKitTest, ScriptFilterAndStreamReaderMayCallTheKit)
{
    struct Calls
    {
        System* system = nullptr;
        Sound* sample = nullptr;
        ChannelGroup* group = nullptr;
        Channel played;
        std::atomic<int> filterCalls{0};
        std::atomic<int> readerCalls{0};
        std::atomic<int> positionCalls{0};
    };
    static Calls* s_Calls = nullptr;
    Calls calls;
    s_Calls = &calls;
    calls.system = system;
    calls.sample = MemorySound(SineWAV(256), kModeCreateSample);
    ASSERT_NE(calls.sample, nullptr);
    ASSERT_EQ(system->CreateChannelGroup("filtered", &calls.group), kKitOK);

    DSPDescription filter;
    filter.read = [](DSP*, float* in, float* out, unsigned int length, int, int) -> int {
        Calls& c = *s_Calls;
        ++c.filterCalls;
        float volume = 0.0f;
        c.group->GetVolume(&volume);
        uint64_t clock = 0;
        c.system->GetDSPClock(&clock);
        void* first = nullptr;
        void* second = nullptr;
        unsigned int firstLength = 0, secondLength = 0;
        c.sample->Lock(0, 16, &first, &second, &firstLength, &secondLength);
        c.sample->Unlock(first, second, firstLength, secondLength);
        // A one-shot started from the filter, as a script might.
        if (c.played.IsNull())
            c.system->PlaySound(c.sample, false, &c.played);
        for (unsigned int i = 0; i < length * 2; ++i)
            out[i] = in[i] * 0.5f;
        return kKitOK;
    };
    DSP* unit = nullptr;
    ASSERT_EQ(system->CreateDSP(&filter, &unit), kKitOK);
    ASSERT_EQ(calls.group->AddDSP(unit), kKitOK);

    CreateSoundInfo info;
    info.numChannels = 1;
    info.defaultFrequency = 44100;
    info.length = 44100 * sizeof(float);
    info.pcmReadCallback = [](Sound* sound, void* data, unsigned int bytes) -> int {
        Calls& c = *s_Calls;
        ++c.readerCalls;
        sound->SetMode(kModeLoopOff);
        c.system->GetChannelsPlaying();
        float volume = 0.0f;
        c.group->GetVolume(&volume);
        auto* samples = static_cast<float*>(data);
        for (unsigned int i = 0; i < bytes / sizeof(float); ++i)
            samples[i] = 0.25f;
        return kKitOK;
    };
    info.pcmSetPositionCallback = [](Sound*, int, unsigned int) -> int {
        ++s_Calls->positionCalls;
        s_Calls->system->GetChannelsPlaying();
        return kKitOK;
    };
    Sound* stream = nullptr;
    ASSERT_EQ(system->CreateSound(nullptr, kModeOpenUser | kModeCreateStream, &info, &stream), kKitOK);
    std::vector<float> out;
    // Playing a stream rewinds its reader, which calls the kit too.
    WithinWatchdog("a stream played and mixed with callbacks into the kit", [&] {
        Channel streamed;
        ASSERT_EQ(system->PlaySound(stream, false, &streamed), kKitOK);
        ASSERT_EQ(streamed.SetChannelGroup(calls.group), kKitOK);
        out = Mix(1024);
    });
    ASSERT_EQ(out.size(), 2048u);
    EXPECT_GE(calls.filterCalls.load(), 1);
    EXPECT_GE(calls.readerCalls.load(), 1);
    EXPECT_EQ(calls.positionCalls.load(), 1);
    // The reader's frames, through the filter's half: on time, at full length.
    EXPECT_FLOAT_EQ(out[2 * 10], 0.125f);
    EXPECT_FLOAT_EQ(out[2 * 1023 + 1], 0.125f);
    bool playing = false;
    EXPECT_EQ(calls.played.IsPlaying(&playing), kKitOK);
    EXPECT_TRUE(playing);
    s_Calls = nullptr;
}

// Units and sounds released from inside their own callbacks are gone at
// once for everyone else, and deleted once the block is done; their
// callbacks are not called again.
TEST_F(AudioKitTest, UnitAndStreamReleasedFromTheirOwnCallbacks)
{
    static std::atomic<int> s_FilterCalls{0};
    static std::atomic<int> s_ReaderCalls{0};
    s_FilterCalls = 0;
    s_ReaderCalls = 0;
    ChannelGroup* master = nullptr;
    system->GetMasterChannelGroup(&master);
    DSPDescription filter;
    filter.read = [](DSP* unit, float*, float*, unsigned int, int, int) -> int {
        ++s_FilterCalls;
        return unit->Release();
    };
    DSP* unit = nullptr;
    ASSERT_EQ(system->CreateDSP(&filter, &unit), kKitOK);
    ASSERT_EQ(master->AddDSP(unit), kKitOK);

    CreateSoundInfo info;
    info.numChannels = 1;
    info.defaultFrequency = 44100;
    info.length = 44100 * sizeof(float);
    info.pcmReadCallback = [](Sound* sound, void*, unsigned int) -> int {
        ++s_ReaderCalls;
        return sound->Release();
    };
    Sound* stream = nullptr;
    ASSERT_EQ(system->CreateSound(nullptr, kModeOpenUser | kModeCreateStream, &info, &stream), kKitOK);
    Channel channel;
    WithinWatchdog("callbacks releasing themselves", [&] {
        ASSERT_EQ(system->PlaySound(stream, false, &channel), kKitOK);
        Mix(512);
        Mix(512);
    });
    EXPECT_EQ(s_FilterCalls.load(), 1);
    EXPECT_EQ(s_ReaderCalls.load(), 1);
    bool playing = true;
    EXPECT_EQ(channel.IsPlaying(&playing), kKitErrInvalidHandle);
    EXPECT_EQ(system->GetChannelsPlaying(), 0);
}

// On the kit's own mixer thread (the silent output), a filter that calls
// the kit while the main thread keeps calling it too; releasing the unit
// from the main thread waits for a call under way, after which none comes.
TEST(AudioKitOutputTest, FilterOnTheMixerThreadCallsTheKitWhileTheCallerDoes)
{
    struct Shared
    {
        System* system = nullptr;
        std::atomic<int> calls{0};
        std::atomic<bool> released{false};
        std::atomic<bool> calledAfterRelease{false};
    };
    static Shared* s_Shared = nullptr;
    Shared shared;
    s_Shared = &shared;
    System* system = nullptr;
    System::Create(&system);
    shared.system = system;
    ASSERT_EQ(system->SetOutput(kOutputNoSound), kKitOK);
    ASSERT_EQ(system->Init(8, 0, 1, false, true), kKitOK);
    DSPDescription filter;
    filter.read = [](DSP*, float*, float*, unsigned int, int, int) -> int {
        Shared& s = *s_Shared;
        if (s.released)
            s.calledAfterRelease = true;
        ++s.calls;
        uint64_t clock = 0;
        s.system->GetDSPClock(&clock);
        s.system->GetChannelsPlaying();
        // Long enough that the main thread's release often meets a call.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return kKitOK;
    };
    DSP* unit = nullptr;
    ASSERT_EQ(system->CreateDSP(&filter, &unit), kKitOK);
    ChannelGroup* master = nullptr;
    system->GetMasterChannelGroup(&master);
    ASSERT_EQ(master->AddDSP(unit), kKitOK);
    WithinWatchdog("the mixer thread's filter calling the kit", [&] {
        for (int i = 0; i < 2000 && shared.calls < 5; ++i)
        {
            system->GetChannelsPlaying();
            unit->SetBypass(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        unit->Release();
        shared.released = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        system->Release();
    });
    EXPECT_GE(shared.calls.load(), 5);
    EXPECT_FALSE(shared.calledAfterRelease.load());
    s_Shared = nullptr;
}
