/*
 * Sends mixed stereo blocks to an OpenAL source, or discards them on a timer when there is no
 * device. StartOpenAL builds the device, context, source and buffers and only then stores them in
 * m_Device, which OutputThreadMain checks to choose between its two ways of running. The thread
 * calls MixBlock under m_MixLock and refills buffers as the source finishes them. StopOutput has
 * to end the thread before it takes the OpenAL objects down, since the thread uses them without a
 * lock.
 */
#include "Runtime/Audio/Kit/AudioKit.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

// The outputs that run on a thread of their own: OpenAL Soft (one source with
// direct channels and a ring of queued buffers) and the silent output, which
// mixes and drops blocks at the pace of real time so that channels still end.
namespace audiokit
{
bool System::OpenALDeviceAvailable()
{
    // Negative means not asked yet; 0 and 1 are kept answers, so later calls do not open a device
    // again.
    if (m_OpenALProbe < 0)
    {
        // Asking for a device on a machine without one makes the sound
        // libraries print their failures; the answer "no device" is all the
        // kit needs (it then runs silently), so the probe runs with the
        // error stream put aside.
        std::fflush(stderr);
        const int savedError = dup(STDERR_FILENO);
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (savedError >= 0 && nothing >= 0)
            dup2(nothing, STDERR_FILENO);
        ALCdevice* device = alcOpenDevice(nullptr);
        std::fflush(stderr);
        if (savedError >= 0 && nothing >= 0)
            dup2(savedError, STDERR_FILENO);
        if (savedError >= 0)
            close(savedError);
        if (nothing >= 0)
            close(nothing);
        m_OpenALProbe = device != nullptr ? 1 : 0;
        if (device != nullptr)
            alcCloseDevice(device);
    }
    return m_OpenALProbe == 1;
}

bool System::StartOpenAL()
{
    auto device = std::make_unique<OutputDevice>();
    ALCdevice* alDevice = alcOpenDevice(nullptr);
    if (alDevice == nullptr)
        return false;
    ALCcontext* context = alcCreateContext(alDevice, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
    {
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(alDevice);
        return false;
    }
    ALCint frequency = 0;
    alcGetIntegerv(alDevice, ALC_FREQUENCY, 1, &frequency);
    // The mix takes over the device's rate. OutputThreadMain derives its block time from
    // m_SampleRate once at its start, so the rate has to be settled before that.
    if (frequency > 0)
        m_SampleRate = frequency;
    device->device = alDevice;
    device->context = context;
    device->floatFormat = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    alGenSources(1, &device->source);
    device->buffers.resize(size_t(m_BufferCount));
    alGenBuffers(ALsizei(device->buffers.size()), device->buffers.data());
    if (alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE)
        alSourcei(device->source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // OpenAL keeps the first error until it is read, so this one check covers the source, the
    // buffers and the direct-channel setting.
    if (alGetError() != AL_NO_ERROR)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(alDevice);
        return false;
    }
    m_Device = std::move(device);
    return true;
}

void System::StopOutput()
{
    if (m_Thread.joinable())
    {
        m_Running = false;
        m_Wake.notify_all();
        m_Thread.join();
    }
    if (m_Device != nullptr)
    {
        alSourceStop(m_Device->source);
        // Buffers still queued on a source cannot be deleted, so the queue is dropped first. The
        // context is likewise released as current before it is destroyed, and destroyed before its
        // device closes.
        alSourcei(m_Device->source, AL_BUFFER, 0);
        alDeleteSources(1, &m_Device->source);
        alDeleteBuffers(ALsizei(m_Device->buffers.size()), m_Device->buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_Device->context));
        alcCloseDevice(static_cast<ALCdevice*>(m_Device->device));
        m_Device.reset();
    }
}

void System::OutputThreadMain()
{
    const size_t frames = m_BufferLength;
    KitBuffer mixBuffer;
    if (!mixBuffer.Allocate(frames * 2 * sizeof(float), kMemoryMixBuffer))
        return;
    auto* block = reinterpret_cast<float*>(mixBuffer.Data());
    std::vector<int16_t> shorts(frames * 2);
    const auto blockTime = std::chrono::duration<double>(double(frames) / double(m_SampleRate));
    auto submit = [&](ALuint buffer) {
        {
            std::lock_guard<std::mutex> mix(m_MixLock);
            MixBlock(block, frames);
        }
        if (m_Device->floatFormat)
            alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, block, ALsizei(frames * 2 * sizeof(float)), m_SampleRate);
        else
        {
            // Clamping first keeps the product inside int16_t: 1.7 becomes 32767, -1 becomes
            // -32767, and 0.5 rounds from 16383.5 to 16384.
            for (size_t i = 0; i < frames * 2; ++i)
                shorts[i] = int16_t(std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f));
            alBufferData(buffer, AL_FORMAT_STEREO16, shorts.data(), ALsizei(shorts.size() * sizeof(int16_t)),
                         m_SampleRate);
        }
        alSourceQueueBuffers(m_Device->source, 1, &buffer);
    };
    if (m_Device != nullptr)
    {
        // The whole ring is filled before playback starts. Four buffers of 1024 frames at 48000 Hz
        // would queue about 85 ms of sound.
        for (ALuint buffer : m_Device->buffers)
            submit(buffer);
        alSourcePlay(m_Device->source);
    }
    auto next = std::chrono::steady_clock::now();
    std::mutex waitLock;
    while (m_Running)
    {
        if (m_Device == nullptr)
        {
            // Silent: one block per block of real time.
            {
                std::lock_guard<std::mutex> mix(m_MixLock);
                MixBlock(block, frames);
            }
            // Counting from the last deadline instead of from now keeps mixing time from adding up
            // as drift; after a late block the next wait is shorter.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(blockTime);
        }
        else
        {
            ALint processed = 0;
            alGetSourcei(m_Device->source, AL_BUFFERS_PROCESSED, &processed);
            while (processed-- > 0)
            {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(m_Device->source, 1, &buffer);
                submit(buffer);
            }
            ALint state = 0;
            alGetSourcei(m_Device->source, AL_SOURCE_STATE, &state);
            // A source that runs out of queued buffers stops by itself, so it is started again
            // once the finished buffers have been refilled.
            if (state != AL_PLAYING)
                alSourcePlay(m_Device->source);
            // Polling four times per block, about every 5.3 ms for 1024 frames at 48000 Hz,
            // refills a finished buffer well before the next one ends.
            next = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(blockTime / 4);
        }
        std::unique_lock<std::mutex> wait(waitLock);
        m_Wake.wait_until(wait, next, [this] { return !m_Running.load(); });
    }
}
} // namespace audiokit
