// Sound: decoding 10 s of Ogg Vorbis and of MP3 through an audio clip against
// the libraries called directly on the same bytes; mixing one second of 32
// playing voices through the kit's mixer beside a plain loop summing the same
// float buffers (a floor), and of 32 voices streamed from Ogg Vorbis against
// 32 vorbisfile decoders whose output is summed (the anchor); and one block
// through an effects reverb against the same block mixed without it.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace audiokit;

namespace
{
// Times sound work on generated 440 Hz sines, setting the engine's clips and mixer against direct
// library calls, a plain loop or the same mix with one part left out. The ten-second sine and its
// encoded forms are made once and then shared read-only. An AudioWorld holds global engine state
// for the length of one benchmark run, and the mixing benchmarks start their voices in it before
// timing begins. They pull output with MixManual, so the loop sets the pace rather than an audio
// device.
constexpr size_t kTenSeconds = size_t(audiotest::kRate) * 10;
constexpr int kVoices = 32;
// Counted in frames, not floats: a stereo block takes kBlock * 2 = 2,048 interleaved floats.
constexpr size_t kBlock = 1024;
constexpr size_t kOneSecond = size_t(audiotest::kRate);

// The audio classes with the manager on the kit's manual output.
class AudioWorld
{
public:
    // The output override is set before the manager is produced and woken, and the manager sits in
    // its slot before AwakeAfterLoad runs. Keep that order, since the manager's start-up may
    // depend on either.
    AudioWorld()
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksWithoutColliders();
        RegisterAudioClasses();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        InitializeManagerTable();
        // Clears the table before any manager exists, so no slot carries a pointer from an earlier
        // world.
        for (Object*& slot : GetManagerTable().m_Managers)
            slot = nullptr;
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        SetAudioKitOutputOverride(kOutputManual);
        manager = static_cast<AudioManager*>(
            Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kAudioManager, manager);
        manager->AwakeAfterLoad(0);
    }
    // Deleting the live objects also deletes the manager, so the slots are nulled straight
    // afterwards to leave no dangling pointer. The override goes back to automatic detection last,
    // so the manual output does not outlast this world.
    ~AudioWorld()
    {
        DeleteAllLiveObjects();
        for (Object*& slot : GetManagerTable().m_Managers)
            slot = nullptr;
        SetIAudio(nullptr);
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
        SetAudioKitOutputOverride(kOutputAutoDetect);
    }
    AudioManager* manager = nullptr;
};

// Built on the first call and kept until the program ends, so the references handed out stay
// valid. Callers fetch the data before their timed loops, which keeps generating and encoding out
// of the results.
const std::vector<float>& TenSecondSine()
{
    static const std::vector<float> s_Sine = audiotest::Sine(440.0f, kTenSeconds, 1, 0.5f);
    return s_Sine;
}
const std::vector<uint8_t>& TenSecondOgg()
{
    static const std::vector<uint8_t> s_Bytes = audiotest::EncodeOgg(TenSecondSine(), 1);
    return s_Bytes;
}
const std::vector<uint8_t>& TenSecondMP3()
{
    static const std::vector<uint8_t> s_Bytes = audiotest::EncodeMP3(TenSecondSine(), 1);
    return s_Bytes;
}

// Each iteration creates, loads and destroys a clip, so the time covers the object's life as well
// as the decoding. The frame count of the last clip must equal kTenSeconds exactly: missing frames
// and leftover encoder padding both fail the run.
void DecodeThroughClip(benchmark::State& state, const std::vector<uint8_t>& bytes, int type)
{
    // Empty bytes mean that the sound could not be encoded; leaving here also avoids setting up a
    // world for nothing.
    if (bytes.empty())
    {
        state.SkipWithError("no encoder for the sound");
        return;
    }
    AudioWorld world;
    size_t frames = 0;
    for (auto _ : state)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        clip->InitFromMemory(bytes.data(), bytes.size(), false, false, AudioClip::kDecompressOnLoad, type, 0);
        frames = clip->GetSampleCount();
        // Destroyed within the iteration, or every pass would leave another ten seconds of decoded
        // sound in memory.
        DestroyObjectByInstanceID(clip->GetInstanceID());
    }
    if (frames != kTenSeconds)
        state.SkipWithError("the clip did not decode the whole sound");
    state.counters["frames"] = double(frames);
}

void BM_DecodeOggThroughClip_10s(benchmark::State& state)
{
    DecodeThroughClip(state, TenSecondOgg(), kSoundTypeOggVorbis);
}
BENCHMARK(BM_DecodeOggThroughClip_10s)->Unit(benchmark::kMillisecond);

void BM_DecodeMP3ThroughClip_10s(benchmark::State& state)
{
    DecodeThroughClip(state, TenSecondMP3(), kSoundTypeMPEG);
}
BENCHMARK(BM_DecodeMP3ThroughClip_10s)->Unit(benchmark::kMillisecond);

// A read cursor over bytes it does not own; the shared vectors outlive it. The position must never
// exceed the size, because ReadMemory subtracts the two as unsigned values.
struct MemoryReader
{
    const uint8_t* bytes;
    size_t size;
    size_t position = 0;
};

// Follows fread's contract, returning whole items rather than bytes. With an item size of 1, a
// request for 4,096 and 100 bytes left, it copies 100 and returns 100; the next call returns 0,
// which marks the end. An item size of 0 returns early instead of dividing by zero.
size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto* reader = static_cast<MemoryReader*>(source);
    const size_t bytes = std::min(size * count, reader->size - reader->position);
    std::memcpy(out, reader->bytes + reader->position, bytes);
    reader->position += bytes;
    return size == 0 ? 0 : bytes / size;
}

// Works in signed 64-bit values so that offsets may be negative: with 1,000 bytes, SEEK_END and
// -100 give position 900. Landing exactly on the end is allowed, and a target outside the data
// returns -1 and leaves the position alone.
int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* reader = static_cast<MemoryReader*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(reader->position) : int64_t(reader->size);
    const int64_t target = base + int64_t(offset);
    if (target < 0 || target > int64_t(reader->size))
        return -1;
    reader->position = size_t(target);
    return 0;
}

long TellMemory(void* source)
{
    return long(static_cast<MemoryReader*>(source)->position);
}

// vorbisfile on the same bytes, into a float buffer of the whole sound.
void BM_DecodeOggWithVorbisfile_10s(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = TenSecondOgg();
    size_t frames = 0;
    for (auto _ : state)
    {
        MemoryReader reader{bytes.data(), bytes.size()};
        OggVorbis_File file;
        // Without a seek callback vorbisfile treats the source as a plain stream, which is enough
        // for one pass from front to back. With no close callback, ov_clear leaves the bytes
        // alone.
        ov_callbacks callbacks{&ReadMemory, nullptr, nullptr, nullptr};
        if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        {
            state.SkipWithError("vorbisfile refused the sound");
            return;
        }
        std::vector<float> out;
        out.reserve(kTenSeconds);
        int section = 0;
        for (;;)
        {
            float** pcm = nullptr;
            // A call may return fewer samples than asked for, so the loop runs until 0 (the end)
            // or a negative value (an error). The samples sit in the decoder's own buffer and have
            // to be copied out before the next read; channel 0 is enough because the sound is
            // mono.
            const long got = ov_read_float(&file, &pcm, 4096, &section);
            if (got <= 0)
                break;
            out.insert(out.end(), pcm[0], pcm[0] + got);
        }
        frames = out.size();
        benchmark::DoNotOptimize(out.data());
        ov_clear(&file);
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_DecodeOggWithVorbisfile_10s)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_DecodeOggThroughClip_10s, BM_DecodeOggWithVorbisfile_10s);

// libmpg123 fed the same bytes, gapless float output of the whole sound.
void BM_DecodeMP3WithMpg123_10s(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = TenSecondMP3();
    if (bytes.empty())
    {
        state.SkipWithError("no encoder for the sound");
        return;
    }
    mpg123_init();
    size_t frames = 0;
    for (auto _ : state)
    {
        mpg123_handle* handle = mpg123_new(nullptr, nullptr);
        // Gapless decoding trims the encoder's delay and padding, so the frame count can be
        // compared with the clip's. Forced float output is what allows the float buffer to be
        // handed over as raw bytes.
        mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
        mpg123_open_feed(handle);
        // The whole sound is fed at once, so a later request for more input means that it has been
        // used up.
        mpg123_feed(handle, bytes.data(), bytes.size());
        // The spare 4,096 floats leave room for a decoder that delivers slightly more than ten
        // seconds.
        std::vector<float> out(kTenSeconds + 4096);
        size_t done = 0;
        for (;;)
        {
            size_t got = 0;
            const size_t room = (out.size() - done) * sizeof(float);
            const int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(out.data() + done), room, &got);
            // Counted before the result is examined, because a call that ends the stream can still
            // deliver samples. The library reports bytes, hence the division.
            done += got / sizeof(float);
            // The format is announced before the first samples, so this status is not an end and
            // reading goes on.
            if (result == MPG123_NEW_FORMAT)
                continue;
            if (result != MPG123_OK || room == 0)
                break;
        }
        frames = done;
        benchmark::DoNotOptimize(out.data());
        mpg123_delete(handle);
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_DecodeMP3WithMpg123_10s)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_DecodeMP3ThroughClip_10s, BM_DecodeMP3WithMpg123_10s);

// One second of 32 looping 3D voices through the mixer: the per-block update
// (3D placement) and the mix of 43 blocks of 1,024 frames.
void BM_Mix32Voices_1s(benchmark::State& state)
{
    AudioWorld world;
    System* system = world.manager->GetSystem();
    const std::vector<uint8_t> wav = audiotest::WriteWAV(audiotest::Sine(440.0f, kOneSecond, 1, 0.5f), 1, 5);
    CreateSoundInfo info;
    // The sound is passed as a bare pointer, so its size has to travel in the info structure.
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(wav.data()),
                        kModeOpenMemory | kModeCreateSample | kMode3D | kModeLoopNormal, &info, &sound);
    std::vector<Channel> channels(kVoices);
    for (int i = 0; i < kVoices; ++i)
    {
        system->PlaySound(sound, false, &channels[size_t(i)]);
        // Spreads the voices over a grid of eight columns and four rows: voice 0 stands at (-4, 0,
        // 1), voice 13 at (1, 0, 2) and voice 31 at (3, 0, 4).
        const Vector3 position{float(i % 8) - 4.0f, 0.0f, float(i / 8) + 1.0f};
        channels[size_t(i)].Set3DAttributes(&position, nullptr);
        channels[size_t(i)].SetChannelGroup(world.manager->GetChannelGroup(true, true));
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state)
    {
        for (size_t done = 0; done < kOneSecond; done += kBlock)
        {
            system->Update();
            system->MixManual(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // The voices loop, so all 32 must still be playing; with fewer, the time would describe a
    // lighter mix.
    if (system->GetChannelsPlaying() != kVoices)
        state.SkipWithError("a voice stopped");
}
BENCHMARK(BM_Mix32Voices_1s)->Unit(benchmark::kMicrosecond);

// The bandwidth floor: the same frames summed from 32 float buffers into a
// stereo block with a gain per voice and ear.
void BM_PlainSum32Buffers_1s(benchmark::State& state)
{
    const std::vector<float> sine = audiotest::Sine(440.0f, kOneSecond, 1, 0.5f);
    std::vector<float> out(kBlock * 2);
    float gains[kVoices][2];
    for (int i = 0; i < kVoices; ++i)
    {
        // The two gains of a voice add up to 1: voice 0 gets 0.50 and 0.50, voice 31 gets 0.81 and
        // 0.19.
        gains[i][0] = 0.5f + 0.01f * float(i);
        gains[i][1] = 0.5f - 0.01f * float(i);
    }
    for (auto _ : state)
    {
        for (size_t done = 0; done < kOneSecond; done += kBlock)
        {
            // The voices are added into the block, so it has to start from silence each time.
            std::fill(out.begin(), out.end(), 0.0f);
            // Cuts the last block to the frames that are left, so the read stays inside the
            // one-second sine.
            const size_t count = std::min(kBlock, kOneSecond - done);
            for (int v = 0; v < kVoices; ++v)
            {
                const float* in = sine.data() + done;
                for (size_t f = 0; f < count; ++f)
                {
                    out[2 * f] += in[f] * gains[v][0];
                    out[2 * f + 1] += in[f] * gains[v][1];
                }
            }
            // Placed inside the block loop because the next block overwrites the buffer; otherwise
            // the compiler could drop sums that nobody reads.
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_PlainSum32Buffers_1s)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_FLOOR(BM_Mix32Voices_1s, BM_PlainSum32Buffers_1s);

// One second of 32 looping 3D voices streamed from Ogg Vorbis through the
// mixer: each voice decodes its own stream as it plays.
void BM_Mix32OggVoices_1s(benchmark::State& state)
{
    AudioWorld world;
    System* system = world.manager->GetSystem();
    const std::vector<uint8_t>& ogg = TenSecondOgg();
    // One stream per voice, since each needs its own decoding position; the sample benchmark can
    // share a single sound among all its voices.
    std::vector<Sound*> sounds(kVoices, nullptr);
    std::vector<Channel> channels(kVoices);
    for (int i = 0; i < kVoices; ++i)
    {
        CreateSoundInfo info;
        info.length = unsigned(ogg.size());
        system->CreateSound(reinterpret_cast<const char*>(ogg.data()),
                            kModeOpenMemory | kModeCreateStream | kMode3D | kModeLoopNormal, &info,
                            &sounds[size_t(i)]);
        // The pointer stays null if creation fails. Returning here leaves the sounds already made
        // to the world's teardown.
        if (sounds[size_t(i)] == nullptr)
        {
            state.SkipWithError("the mixer refused the Ogg stream");
            return;
        }
        system->PlaySound(sounds[size_t(i)], false, &channels[size_t(i)]);
        const Vector3 position{float(i % 8) - 4.0f, 0.0f, float(i / 8) + 1.0f};
        channels[size_t(i)].Set3DAttributes(&position, nullptr);
        channels[size_t(i)].SetChannelGroup(world.manager->GetChannelGroup(true, true));
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state)
    {
        for (size_t done = 0; done < kOneSecond; done += kBlock)
        {
            system->Update();
            system->MixManual(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
    }
    if (system->GetChannelsPlaying() != kVoices)
        state.SkipWithError("a voice stopped");
}
BENCHMARK(BM_Mix32OggVoices_1s)->Unit(benchmark::kMicrosecond);

// The anchor of the streamed mix: 32 vorbisfile decoders on the same bytes,
// each second of each decoded in blocks and summed into a stereo block with a
// gain per voice and ear, every stream going back to its start at its end.
void BM_DecodeAndSum32Ogg_1s(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = TenSecondOgg();
    // Both vectors get their full size here and must not grow later: each open decoder keeps a
    // pointer to its reader, and an open OggVorbis_File must not be moved.
    std::vector<MemoryReader> readers(kVoices, MemoryReader{bytes.data(), bytes.size()});
    std::vector<OggVorbis_File> files(kVoices);
    float gains[kVoices][2];
    for (int v = 0; v < kVoices; ++v)
    {
        // Seek and tell are supplied because ov_pcm_seek, used below to loop, works only on a
        // seekable source.
        ov_callbacks callbacks{&ReadMemory, &SeekMemory, nullptr, &TellMemory};
        if (ov_open_callbacks(&readers[size_t(v)], &files[size_t(v)], nullptr, 0, callbacks) != 0)
        {
            // Closes just the decoders opened so far: if number 3 is refused, 0, 1 and 2 are
            // cleared. A failed open needs no ov_clear.
            for (int opened = 0; opened < v; ++opened)
                ov_clear(&files[size_t(opened)]);
            state.SkipWithError("vorbisfile refused the sound");
            return;
        }
        gains[v][0] = 0.5f + 0.01f * float(v);
        gains[v][1] = 0.5f - 0.01f * float(v);
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state)
    {
        for (size_t done = 0; done < kOneSecond; done += kBlock)
        {
            std::fill(out.begin(), out.end(), 0.0f);
            const size_t count = std::min(kBlock, kOneSecond - done);
            for (int v = 0; v < kVoices; ++v)
            {
                size_t filled = 0;
                // One read seldom fills a block, so reads are chained. Asking for count - filled
                // at most keeps the writes inside the block.
                while (filled < count)
                {
                    float** pcm = nullptr;
                    int section = 0;
                    const long got = ov_read_float(&files[size_t(v)], &pcm, int(count - filled), &section);
                    if (got <= 0)
                    {
                        // Rewinds without touching filled, so the block carries on from the start
                        // of the sound with no gap.
                        ov_pcm_seek(&files[size_t(v)], 0);
                        continue;
                    }
                    for (long f = 0; f < got; ++f)
                    {
                        // Frames already written shift the target: with filled at 600 and f at 3,
                        // the sample goes to out[1206] and out[1207].
                        out[2 * (filled + size_t(f))] += pcm[0][f] * gains[v][0];
                        out[2 * (filled + size_t(f)) + 1] += pcm[0][f] * gains[v][1];
                    }
                    filled += size_t(got);
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    for (OggVorbis_File& file : files)
        ov_clear(&file);
}
BENCHMARK(BM_DecodeAndSum32Ogg_1s)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_AIM(BM_Mix32OggVoices_1s, BM_DecodeAndSum32Ogg_1s, 1.2);

// One block of one looping voice through its group, with an effects reverb
// on the group (`withReverb`) or without: the reverb's cost per block.
void MixOneBlock(benchmark::State& state, bool withReverb)
{
    AudioWorld world;
    System* system = world.manager->GetSystem();
    const std::vector<uint8_t> wav = audiotest::WriteWAV(audiotest::Sine(440.0f, kOneSecond, 1, 0.5f), 1, 5);
    CreateSoundInfo info;
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeCreateSample | kModeLoopNormal,
                        &info, &sound);
    ChannelGroup* group = nullptr;
    system->CreateChannelGroup("Wet Group", &group);
    DSP* reverb = nullptr;
    if (withReverb)
    {
        system->CreateDSPByType(kDSPTypeReverb, &reverb);
        // The effect hangs on the group rather than the voice, so it acts only on what is routed
        // there; the voice joins the group before the first block is mixed.
        group->AddDSP(reverb);
    }
    Channel channel;
    system->PlaySound(sound, false, &channel);
    channel.SetChannelGroup(group);
    std::vector<float> out(kBlock * 2);
    for (auto _ : state)
    {
        system->MixManual(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    // Released while the world is still alive, as its destructor runs only when the function
    // returns. The plain run has no reverb, hence the null test.
    if (reverb != nullptr)
        reverb->Release();
}

void BM_MixBlockThroughReverb(benchmark::State& state)
{
    MixOneBlock(state, true);
}
BENCHMARK(BM_MixBlockThroughReverb)->Unit(benchmark::kMicrosecond);

void BM_MixBlockPlain(benchmark::State& state)
{
    MixOneBlock(state, false);
}
BENCHMARK(BM_MixBlockPlain)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_MixBlockThroughReverb, BM_MixBlockPlain);
} // namespace
BENCHMARK_MAIN();
