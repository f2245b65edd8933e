/*
 * Implements the kit's sounds, channels, groups and the software mixer behind them, producing
 * interleaved stereo floats. Creating a sound either decodes it into storage or keeps its encoded
 * bytes; playing it claims a channel slot, and callers get a handle of index and generation that
 * is checked on use. Update turns 3D settings into gains, and each mixed block then reads the
 * sounds, resamples them and adds them to the output. One mutex, m_Lock, guards the shared state,
 * but it is let go while user readers and custom units run. Objects released during a mix are
 * therefore parked and deleted when the block ends.
 */
#include "Runtime/Audio/Kit/AudioKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace audiokit
{
namespace
{
MemoryAllocCallback s_Alloc = nullptr;
MemoryReallocCallback s_Realloc = nullptr;
// KitFree uses whatever hook is set at the moment of the free, so the hooks have to be in place
// before the first buffer is allocated and stay the same while buffers live.
MemoryFreeCallback s_Free = nullptr;
int s_DebugLevel = 0;

void* KitAlloc(size_t size, uint32_t type)
{
    // The allocation hook takes an unsigned int, so a larger size is refused here instead of being
    // cut down by the cast into a block that is too small.
    if (size > std::numeric_limits<unsigned int>::max())
        return nullptr;
    return s_Alloc != nullptr ? s_Alloc(static_cast<unsigned int>(size), type) : std::malloc(size);
}

void KitFree(void* pointer, uint32_t type)
{
    if (pointer == nullptr)
        return;
    if (s_Free != nullptr)
        s_Free(pointer, type);
    else
        std::free(pointer);
}

float Length(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
Vector3 Sub(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector shorter than 1e-6 comes back as zero instead of being divided by almost nothing.
// Compute3D relies on this: a zero cone orientation has length 0 and switches the cone off.
Vector3 Normalized(const Vector3& v)
{
    const float length = Length(v);
    return length > 1e-6f ? Vector3{v.x / length, v.y / length, v.z / length} : Vector3{};
}
bool Finite(float v)
{
    return std::isfinite(v);
}

// Distance units per second before m_DistanceFactor scales it; Compute3D uses the product as the
// wave speed for Doppler.
constexpr float kSpeedOfSound = 340.0f;
constexpr int kMaxVirtualChannels = 4093;
// A decoded sample holds at most an hour of 48 kHz sound.
constexpr size_t kMaxDecodedFrames = size_t(48000) * 3600;

// A user sound's reader as a decoder: the callback fills float frames.
class UserDecoder final : public Decoder
{
public:
    UserDecoder(Sound* sound, PCMReadCallback read, PCMSetPositionCallback setPosition, int channels, int frequency,
                uint64_t length)
        : m_Sound(sound), m_Read(read), m_SetPosition(setPosition)
    {
        m_Channels = channels;
        m_Frequency = frequency;
        m_Length = length;
    }
    // Hands the caller's reader a zeroed block and counts the frames as read whatever the reader
    // wrote, so a reader that fills less, or a null one, yields silence and not an early end. The
    // end comes only from m_Length.
    size_t Read(float* out, size_t frames) override
    {
        // m_Position never passes m_Length, so the subtraction cannot wrap; at the end it gives 0
        // and the reader is not called.
        const size_t count = size_t(std::min<uint64_t>(frames, m_Length - m_Position));
        if (count == 0)
            return 0;
        std::fill(out, out + count * size_t(m_Channels), 0.0f);
        // The callback is told a size in bytes, not frames: 512 stereo frames are 512 * 2 * 4 =
        // 4096 bytes.
        if (m_Read != nullptr)
            m_Read(m_Sound, out, static_cast<unsigned int>(count * size_t(m_Channels) * sizeof(float)));
        m_Position += count;
        return count;
    }
    // Succeeds even without a position callback; then just the frame count starts over and the
    // reader goes on from wherever it stands.
    bool Rewind() override
    {
        m_Position = 0;
        if (m_SetPosition != nullptr)
            m_SetPosition(m_Sound, 0, 0);
        return true;
    }

private:
    Sound* m_Sound;
    PCMReadCallback m_Read;
    PCMSetPositionCallback m_SetPosition;
    uint64_t m_Position = 0;
};
} // namespace

int MemoryInitialize(MemoryAllocCallback alloc, MemoryReallocCallback realloc, MemoryFreeCallback free)
{
    s_Alloc = alloc;
    s_Realloc = realloc;
    s_Free = free;
    return kKitOK;
}

int DebugSetLevel(int level)
{
    s_DebugLevel = level;
    return kKitOK;
}

// Buffers

KitBuffer::~KitBuffer()
{
    Free();
}

// Drops the old contents first, even when the new allocation then fails. Zero bytes succeed with a
// null pointer and size 0, so callers that need a real pointer ask for at least one byte.
bool KitBuffer::Allocate(size_t bytes, uint32_t type)
{
    Free();
    if (bytes == 0)
        return true;
    m_Data = static_cast<uint8_t*>(KitAlloc(bytes, type));
    if (m_Data == nullptr)
        return false;
    m_Size = bytes;
    m_Type = type;
    return true;
}

void KitBuffer::Free()
{
    // m_Type still holds the type the block was allocated with, so the free hook sees the same
    // type as the allocation hook did.
    KitFree(m_Data, m_Type);
    m_Data = nullptr;
    m_Size = 0;
}

// Channel state

struct System::ChannelState
{
    // Goes up each time the slot is freed. A handle carries the value from its own play, so an old
    // handle stops resolving once the slot has been freed, even if another sound now uses it.
    uint32_t generation = 1;
    bool inUse = false;
    Sound* sound = nullptr;
    // Compressed samples decode on every channel of their own.
    std::unique_ptr<Decoder> ownDecoder;
    // What the mixer reads from: ownDecoder for a compressed sample, the sound's single
    // m_StreamDecoder for a stream, and null when the sound's decoded storage is read directly.
    Decoder* decoder = nullptr;
    // Interleaved floats decoded but not yet dropped. The first one belongs to frame windowStart,
    // so the two have to change together.
    std::vector<float> window;
    uint64_t windowStart = 0;
    bool decoderEnded = false;
    // In source frames, with a fraction. For stored samples a loop wraps it back into the sound;
    // with a decoder it keeps growing across loops, in step with windowStart.
    double position = 0.0;
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 44100.0f;
    float pan = 0.0f;
    int priority = 128;
    uint32_t mode = 0;
    ChannelGroup* group = nullptr;
    void* userData = nullptr;
    // Both clocks are in mixed output frames, the unit of m_Clock. An endClock of 0 means no end
    // is set, and a startClock already past starts the channel at once.
    uint64_t startClock = 0;
    uint64_t endClock = 0;
    // A running number given at each play; TakeChannel uses it to find the oldest of equally
    // important channels.
    uint32_t startOrder = 0;
    Vector3 position3D, velocity3D, coneOrientation{0, 0, 0};
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
    float spread = 0.0f, panLevel = 1.0f, dopplerLevel = 1.0f;
    // Published by Update for the mixer.
    float gain3D = 1.0f, pan3D = 0.0f, doppler = 1.0f;
    // The room value is in hundredths of a decibel: the mixer turns -2000 into a gain of
    // 10^(-2000/2000) = 0.1, and sends nothing at -10000 or below.
    int reverbDirect = 0, reverbRoom = 0;
    // A unit played as the channel's sound (PlayDSP) instead of a sound.
    DSP* unit = nullptr;
    // A user stream's reader is rewound by the mixer, outside the lock,
    // before it next reads for this channel.
    bool rewindPending = false;
};

struct System::OutputDevice
{
    void* device = nullptr;
    void* context = nullptr;
    unsigned int source = 0;
    std::vector<unsigned int> buffers;
    bool floatFormat = false;
};

// Channels

#define NEXIL_KIT_CHANNEL_OP(body)                                                                                    \
    if (m_System == nullptr)                                                                                           \
        return kKitErrInvalidHandle;                                                                                   \
    std::lock_guard<std::mutex> lock(m_System->m_Lock);                                                                \
    System::ChannelState* state = m_System->Resolve(*this);                                                            \
    if (state == nullptr)                                                                                              \
        return kKitErrInvalidHandle;                                                                                   \
    body return kKitOK;

// Like the other handle methods, this runs its body through the macro: take the lock, resolve the
// handle, and answer kKitErrInvalidHandle if the slot was freed or reused. The state pointer is
// valid only under that lock. FreeChannel raises the generation, so a second Stop on the same
// handle gets the error.
int Channel::Stop() const
{
    NEXIL_KIT_CHANNEL_OP(m_System->FreeChannel(*state);)
}
int Channel::SetPaused(bool paused) const
{
    NEXIL_KIT_CHANNEL_OP(state->paused = paused;)
}
int Channel::GetPaused(bool* paused) const
{
    NEXIL_KIT_CHANNEL_OP(if (paused != nullptr) * paused = state->paused;)
}
// A channel plays as long as its slot is in use, so a paused or delayed one still answers true.
// The false is written before the handle is resolved, so a stale handle leaves false along with
// its error code.
int Channel::IsPlaying(bool* playing) const
{
    if (playing != nullptr)
        *playing = false;
    NEXIL_KIT_CHANNEL_OP(if (playing != nullptr) * playing = true;)
}
int Channel::SetVolume(float volume) const
{
    NEXIL_KIT_CHANNEL_OP(state->volume = Finite(volume) ? std::max(0.0f, volume) : 0.0f;)
}
int Channel::GetVolume(float* volume) const
{
    NEXIL_KIT_CHANNEL_OP(if (volume != nullptr) * volume = state->volume;)
}
int Channel::SetFrequency(float frequency) const
{
    // A value that is not finite keeps the old rate. Zero and negative rates are stored, and the
    // mixer treats them as a step of 0, which holds the position still.
    NEXIL_KIT_CHANNEL_OP(state->frequency = Finite(frequency) ? frequency : state->frequency;)
}
int Channel::GetFrequency(float* frequency) const
{
    NEXIL_KIT_CHANNEL_OP(if (frequency != nullptr) * frequency = state->frequency;)
}
int Channel::SetPan(float pan) const
{
    NEXIL_KIT_CHANNEL_OP(state->pan = Finite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;)
}
int Channel::SetMute(bool mute) const
{
    NEXIL_KIT_CHANNEL_OP(state->mute = mute;)
}
// A larger number means less important: when no slot is free, TakeChannel takes the channel with
// the highest value first.
int Channel::SetPriority(int priority) const
{
    NEXIL_KIT_CHANNEL_OP(state->priority = std::clamp(priority, 0, 256);)
}
// Stored samples can go to any frame; 500 ms at 44100 Hz becomes frame 22050. A channel with a
// decoder can only return to 0, and a channel playing a unit cannot seek at all. Both refusals
// come before anything is changed.
int Channel::SetPosition(unsigned int position, int unit) const
{
    NEXIL_KIT_CHANNEL_OP(
        if (state->sound == nullptr) return kKitErrCannotSeek;
        const double frames = unit == kTimeUnitMilliseconds ? double(position) * state->sound->m_Frequency / 1000.0
                                                            : double(position);
        if (state->decoder != nullptr && frames != 0.0) return kKitErrCannotSeek;
        if (state->decoder != nullptr) {
            // The rewind would call the user's reader, which must not run under m_Lock: a reader
            // that calls back into the kit would lock the same mutex twice. FillUserStreams does
            // it later with the lock released.
            if (state->sound->IsUserStream())
                state->rewindPending = true;
            else
                state->decoder->Rewind();
            // The decoded frames belong to the old place, so they go together with their start
            // index and the end mark; otherwise the mixer would play them as the first frames of
            // the sound.
            state->window.clear();
            state->windowStart = 0;
            state->decoderEnded = false;
        } state->position = frames;)
}
// A looping decoder's position grows past the sound's length, so it is folded back: position 2500
// in a sound of 1000 frames reports 500. Any unit other than milliseconds answers in frames.
int Channel::GetPosition(unsigned int* position, int unit) const
{
    NEXIL_KIT_CHANNEL_OP(
        if (state->sound == nullptr) {
            // A channel that plays a unit has no sound and so no length or rate to convert with;
            // it reports 0 and still succeeds.
            if (position != nullptr) *position = 0;
            return kKitOK;
        } double frames = state->position;
        const uint64_t length = state->sound->m_Length;
        if (length > 0) frames = std::fmod(frames, double(length));
        if (position != nullptr) *position = unit == kTimeUnitMilliseconds
                                                 ? static_cast<unsigned int>(frames * 1000.0 / state->sound->m_Frequency)
                                                 : static_cast<unsigned int>(frames);)
}
// The clock is compared with GetDSPClock's frame count, so a start or end can fall on an exact
// frame inside a block.
int Channel::SetDelay(bool start, uint64_t clock) const
{
    NEXIL_KIT_CHANNEL_OP((start ? state->startClock : state->endClock) = clock;)
}
int Channel::GetDelay(bool start, uint64_t* clock) const
{
    NEXIL_KIT_CHANNEL_OP(if (clock != nullptr) * clock = start ? state->startClock : state->endClock;)
}
int Channel::SetReverbProperties(int direct, int room) const
{
    NEXIL_KIT_CHANNEL_OP(state->reverbDirect = direct; state->reverbRoom = room;)
}
// A null group means the master group, so a playing channel is never left without one by this
// call.
int Channel::SetChannelGroup(ChannelGroup* group) const
{
    NEXIL_KIT_CHANNEL_OP(state->group = group != nullptr ? group : m_System->m_Master;)
}
int Channel::Set3DAttributes(const Vector3* position, const Vector3* velocity) const
{
    NEXIL_KIT_CHANNEL_OP(if (position != nullptr) state->position3D = *position;
                         if (velocity != nullptr) state->velocity3D = *velocity;)
}
int Channel::Get3DAttributes(Vector3* position, Vector3* velocity) const
{
    NEXIL_KIT_CHANNEL_OP(if (position != nullptr) * position = state->position3D;
                         if (velocity != nullptr) * velocity = state->velocity3D;)
}
int Channel::Set3DMinMaxDistance(float minDistance, float maxDistance) const
{
    // Written as negated comparisons so that NaN, for which each comparison is false, is refused
    // as well.
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kKitErrInvalidParam;
    NEXIL_KIT_CHANNEL_OP(state->minDistance = minDistance; state->maxDistance = maxDistance;)
}
int Channel::Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) const
{
    if (!(insideAngle >= 0.0f) || !(outsideAngle >= insideAngle) || !(outsideVolume >= 0.0f && outsideVolume <= 1.0f))
        return kKitErrInvalidParam;
    NEXIL_KIT_CHANNEL_OP(state->coneInside = insideAngle; state->coneOutside = outsideAngle;
                         state->coneOutsideVolume = outsideVolume;)
}
// The vector needs no unit length, as Compute3D normalizes it; a zero vector turns the cone off.
int Channel::Set3DConeOrientation(const Vector3& orientation) const
{
    NEXIL_KIT_CHANNEL_OP(state->coneOrientation = orientation;)
}
int Channel::Set3DSpread(float degrees) const
{
    NEXIL_KIT_CHANNEL_OP(state->spread = Finite(degrees) ? std::clamp(degrees, 0.0f, 360.0f) : 0.0f;)
}
int Channel::Set3DPanLevel(float level) const
{
    NEXIL_KIT_CHANNEL_OP(state->panLevel = Finite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;)
}
int Channel::Set3DDopplerLevel(float level) const
{
    NEXIL_KIT_CHANNEL_OP(state->dopplerLevel = Finite(level) ? std::clamp(level, 0.0f, 5.0f) : 0.0f;)
}
int Channel::GetCurrentSound(Sound** sound) const
{
    if (sound != nullptr)
        *sound = nullptr;
    NEXIL_KIT_CHANNEL_OP(if (sound != nullptr) * sound = state->sound;)
}
// Changes just the pairs that are named and leaves other bits alone. Each pair is exclusive, and
// the later test wins: asking for both 3D and 2D gives 2D, and both loop modes give no loop.
int Channel::SetMode(uint32_t mode) const
{
    NEXIL_KIT_CHANNEL_OP(
        if ((mode & kMode3D) != 0) state->mode = (state->mode & ~kMode2D) | kMode3D;
        if ((mode & kMode2D) != 0) state->mode = (state->mode & ~kMode3D) | kMode2D;
        if ((mode & kModeLoopNormal) != 0) state->mode = (state->mode & ~kModeLoopOff) | kModeLoopNormal;
        if ((mode & kModeLoopOff) != 0) state->mode = (state->mode & ~kModeLoopNormal) | kModeLoopOff;)
}
int Channel::GetMode(uint32_t* mode) const
{
    NEXIL_KIT_CHANNEL_OP(if (mode != nullptr) * mode = state->mode;)
}
int Channel::SetUserData(void* data) const
{
    NEXIL_KIT_CHANNEL_OP(state->userData = data;)
}
int Channel::GetUserData(void** data) const
{
    if (data != nullptr)
        *data = nullptr;
    NEXIL_KIT_CHANNEL_OP(if (data != nullptr) * data = state->userData;)
}
// For a 3D channel this is the value of the last Update, not one computed now; a 2D channel
// answers 1.
int Channel::Get3DGain(float* gain) const
{
    NEXIL_KIT_CHANNEL_OP(if (gain != nullptr) * gain = (state->mode & kMode3D) != 0 ? state->gain3D : 1.0f;)
}
#undef NEXIL_KIT_CHANNEL_OP

// Channel groups

int ChannelGroup::Release()
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    if (this == m_System->m_Master)
        return kKitErrInvalidParam;
    // Unless a mix is under way the group is deleted inside this call, so no member may be touched
    // afterwards.
    m_System->ReleaseGroup(this);
    return kKitOK;
}

int ChannelGroup::SetVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    m_Volume = Finite(volume) ? std::max(0.0f, volume) : 0.0f;
    return kKitOK;
}

int ChannelGroup::GetVolume(float* volume) const
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    if (volume != nullptr)
        *volume = m_Volume;
    return kKitOK;
}

int ChannelGroup::AddGroup(ChannelGroup* child)
{
    if (child == nullptr || child == this)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    // No cycles: this group may not hang below the child.
    for (const ChannelGroup* g = this; g != nullptr; g = g->m_Parent)
        if (g == child)
            return kKitErrInvalidParam;
    // Groups know only their parent, so this one pointer is the whole move; the old parent has no
    // list to update.
    child->m_Parent = this;
    return kKitOK;
}

// Multiplies the volumes up to the root: 0.5 under a parent at 0.5 gives 0.25. The walk ends
// because AddGroup refuses cycles. The mixer calls it with the lock held, and it takes none
// itself.
float ChannelGroup::EffectiveVolume() const
{
    float volume = 1.0f;
    for (const ChannelGroup* g = this; g != nullptr; g = g->m_Parent)
        volume *= g->m_Volume;
    return volume;
}

// Sounds

Sound::~Sound() = default;

// Unhooks the sound in a fixed order: wait until its reader is out of a callback, free the
// channels that play it, take it off the list, then delete it. Channels have to go before the
// object, since FreeChannel writes to the sound.
int Sound::Release()
{
    System* system = m_System;
    std::unique_lock<std::mutex> lock(system->m_Lock);
    system->WaitForCallback(lock, this);
    system->ReleaseSoundChannels(this);
    system->m_Sounds.erase(std::remove(system->m_Sounds.begin(), system->m_Sounds.end(), this),
                           system->m_Sounds.end());
    // A mix lets go of the lock during callbacks and may still hold a pointer to this sound, so
    // during a mix the delete waits for DeleteDeferred.
    if (system->m_Mixing)
        system->m_DeferredSounds.push_back(this);
    else
        delete this;
    return kKitOK;
}

// Treats the storage as a ring and returns up to two parts. With 1000 bytes, an offset of 900 and
// a length of 300, the first part is 100 bytes at 900 and the second 200 bytes from the start. The
// pointers lead straight into the storage, so Unlock has nothing to copy back.
int Sound::Lock(unsigned int offset, unsigned int length, void** first, void** second, unsigned int* firstLength,
                unsigned int* secondLength)
{
    if (first == nullptr || second == nullptr || firstLength == nullptr || secondLength == nullptr)
        return kKitErrInvalidParam;
    *first = *second = nullptr;
    *firstLength = *secondLength = 0;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    if (!IsDecodedSample())
        return kKitErrInvalidParam;
    const size_t total = m_Storage.Size();
    if (offset >= total || length == 0)
        return kKitErrInvalidParam;
    const size_t head = std::min<size_t>(length, total - offset);
    *first = m_Storage.Data() + offset;
    *firstLength = static_cast<unsigned int>(head);
    // Capped at the whole storage, so a length far beyond it can never make the second part run
    // past the end.
    const size_t rest = std::min<size_t>(length - head, total);
    if (rest > 0)
    {
        *second = m_Storage.Data();
        *secondLength = static_cast<unsigned int>(rest);
    }
    return kKitOK;
}

int Sound::Unlock(void*, void*, unsigned int, unsigned int)
{
    return IsDecodedSample() ? kKitOK : kKitErrInvalidParam;
}

int Sound::GetDefaults(float* frequency) const
{
    if (frequency != nullptr)
        *frequency = m_Frequency;
    return kKitOK;
}

// Milliseconds are rounded down: 44100 frames at 44100 Hz give 1000. A rate of 0 gives 0 instead
// of a division by zero, and a value too large for the result is held at its maximum.
int Sound::GetLength(unsigned int* length, int unit) const
{
    if (length == nullptr)
        return kKitErrInvalidParam;
    const uint64_t frames = m_Length;
    const uint64_t value = unit == kTimeUnitMilliseconds
                               ? (m_Frequency > 0.0f ? uint64_t(double(frames) * 1000.0 / m_Frequency) : 0)
                               : frames;
    *length = static_cast<unsigned int>(std::min<uint64_t>(value, std::numeric_limits<unsigned int>::max()));
    return kKitOK;
}

int Sound::GetFormat(int* type, int* format, int* channels, int* bits) const
{
    if (type != nullptr)
        *type = m_Type;
    if (format != nullptr)
        *format = m_Format;
    if (channels != nullptr)
        *channels = m_Channels;
    if (bits != nullptr)
        *bits = BytesPerSample(m_Format) * 8;
    return kKitOK;
}

// Follows the same pair rules as Channel::SetMode. Channels already playing keep their mode,
// because PlaySound copies the bits when a play starts.
int Sound::SetMode(uint32_t mode)
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    if ((mode & kMode3D) != 0)
        m_Mode = (m_Mode & ~kMode2D) | kMode3D;
    if ((mode & kMode2D) != 0)
        m_Mode = (m_Mode & ~kMode3D) | kMode2D;
    if ((mode & kModeLoopNormal) != 0)
        m_Mode = (m_Mode & ~kModeLoopOff) | kModeLoopNormal;
    if ((mode & kModeLoopOff) != 0)
        m_Mode = (m_Mode & ~kModeLoopNormal) | kModeLoopOff;
    return kKitOK;
}

int Sound::GetMode(uint32_t* mode) const
{
    if (mode != nullptr)
        *mode = m_Mode;
    return kKitOK;
}

// The system

System::System()
{
    m_Master = new ChannelGroup(this, "master");
}

System::~System()
{
    // Comes first because it frees the channels, which point to the sounds, units and groups
    // deleted below.
    Close();
    for (Sound* sound : m_Sounds)
        delete sound;
    for (DSP* unit : m_Units)
        delete unit;
    for (Reverb3D* reverb : m_Reverbs)
        delete reverb;
    for (ChannelGroup* group : m_Groups)
        delete group;
    delete m_Master;
}

int System::Create(System** system)
{
    if (system == nullptr)
        return kKitErrInvalidParam;
    *system = new System();
    return kKitOK;
}

int System::Release()
{
    // Not from the kit's own callbacks: the mix that runs them is under way.
    if (OnMixingThread())
        return kKitErrInvalidParam;
    delete this;
    return kKitOK;
}

int System::SetOutput(int output)
{
    if (m_Initialized)
        return kKitErrInvalidParam;
    if (output != kOutputAutoDetect && output != kOutputNoSound && output != kOutputManual)
        return kKitErrInvalidParam;
    m_Output = output;
    return kKitOK;
}

int System::GetOutput(int* output) const
{
    // Before Init this is the requested output, afterwards the one that Init fixed.
    if (output != nullptr)
        *output = m_Initialized ? m_SelectedOutput : m_Output;
    return kKitOK;
}

int System::GetNumDrivers(int* count)
{
    if (count == nullptr)
        return kKitErrInvalidParam;
    if (m_Output == kOutputAutoDetect)
        *count = OpenALDeviceAvailable() ? 1 : 0;
    else
        *count = 1;
    return kKitOK;
}

int System::GetDriver(int* driver) const
{
    if (driver != nullptr)
        *driver = m_Driver;
    return kKitOK;
}

int System::SetDriver(int driver)
{
    int count = 0;
    // The count depends on the chosen output; with automatic output and no device it is 0, and
    // then every index is refused.
    GetNumDrivers(&count);
    if (driver < 0 || driver >= count)
        return kKitErrInvalidParam;
    m_Driver = driver;
    return kKitOK;
}

int System::GetDriverCaps(int, unsigned int* caps, int* controlPanelSpeakerMode)
{
    if (caps != nullptr)
        *caps = 0;
    if (controlPanelSpeakerMode != nullptr)
        *controlPanelSpeakerMode = m_Output == kOutputManual ? m_ManualControlPanelMode : 2;
    return kKitOK;
}

int System::SetSpeakerMode(int mode)
{
    if (m_Initialized)
        return kKitErrInvalidParam;
    // The limit for a manual device comes from SetManualDeviceSpeakerModes, so the output and
    // those modes have to be set before this call.
    const int highest = m_Output == kOutputManual ? m_ManualHighestMode : kMaxSpeakerMode;
    if (mode < 0 || mode > highest)
        return kKitErrInvalidParam;
    m_SpeakerMode = mode;
    return kKitOK;
}

int System::GetSpeakerMode(int* mode) const
{
    if (mode != nullptr)
        *mode = m_SpeakerMode;
    return kKitOK;
}

void System::SetManualDeviceSpeakerModes(int controlPanelMode, int highestMode)
{
    m_ManualControlPanelMode = controlPanelMode;
    m_ManualHighestMode = highestMode;
}

int System::SetDSPBufferSize(unsigned int length, int count)
{
    // Fixed once the system is initialized; the length is 1 to 65536 frames and the count 2 to 32
    // buffers.
    if (m_Initialized || length == 0 || length > 65536 || count < 2 || count > 32)
        return kKitErrInvalidParam;
    m_BufferLength = length;
    m_BufferCount = count;
    return kKitOK;
}

int System::GetDSPBufferSize(unsigned int* length, int* count) const
{
    if (length != nullptr)
        *length = m_BufferLength;
    if (count != nullptr)
        *count = m_BufferCount;
    return kKitOK;
}

int System::SetStreamBufferSize(unsigned int bytes)
{
    if (bytes == 0)
        return kKitErrInvalidParam;
    m_StreamBufferSize = bytes;
    return kKitOK;
}

int System::SetCallback(SystemCallback callback)
{
    m_SystemCallback = callback;
    return kKitOK;
}

int System::Set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_RolloffCallback = callback;
    return kKitOK;
}

int System::NotifyDeviceListChanged()
{
    return m_SystemCallback != nullptr ? m_SystemCallback(this, kNotificationDeviceListChanged) : kKitOK;
}

// Opens the output first, so a failure leaves the system uninitialized, then builds the channels,
// and starts the thread last, when everything it mixes from exists. Manual output gets no thread:
// the caller drives the clock through MixManual.
int System::Init(int maxChannels, unsigned int, int, bool, bool)
{
    if (m_Initialized)
        return kKitErrInvalidParam;
    if (maxChannels < 1 || maxChannels > kMaxVirtualChannels)
        return kKitErrInvalidParam;
    m_SelectedOutput = m_Output;
    if (m_SelectedOutput == kOutputAutoDetect && !StartOpenAL())
        return kKitErrOutputInit;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Channels.clear();
        // Each state is allocated on its own and the list keeps its size until Close, so
        // references to a state hold while a mix lets go of the lock.
        for (int i = 0; i < maxChannels; ++i)
            m_Channels.push_back(std::make_unique<ChannelState>());
        m_Clock = 0;
    }
    m_Initialized = true;
    PrepareTrackerModules();
    if (m_SelectedOutput != kOutputManual)
    {
        m_Running = true;
        m_Thread = std::thread(&System::OutputThreadMain, this);
    }
    return kKitOK;
}

int System::Close()
{
    // A callback runs inside the mix that this call has to wait for, so closing from there would
    // wait for itself.
    if (OnMixingThread())
        return kKitErrInvalidParam;
    if (!m_Initialized)
        return kKitOK;
    // Done before either lock is taken, because the output thread needs m_Lock to finish the block
    // it is in.
    StopOutput();
    // A manual mix under way on another thread ends first.
    std::lock_guard<std::mutex> mix(m_MixLock);
    // m_MixLock is taken before m_Lock here and in MixManual; reversing the order in one of them
    // could deadlock the two.
    std::lock_guard<std::mutex> lock(m_Lock);
    for (auto& channel : m_Channels)
        if (channel->inUse)
            FreeChannel(*channel);
    // With the list empty, the index check in Resolve refuses handles that are still around.
    m_Channels.clear();
    m_Initialized = false;
    return kKitOK;
}

int System::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The distance factor has to be above 0 because it scales the speed of sound in Compute3D's
    // Doppler division.
    if (!Finite(dopplerScale) || !Finite(distanceFactor) || !Finite(rolloffScale) || distanceFactor <= 0.0f)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kKitOK;
}

int System::Set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                    const Vector3* forward, const Vector3* up)
{
    // There is a single listener, number 0. A null vector leaves that setting as it was, and the
    // new values reach the gains at the next Update.
    if (listener != 0)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (position != nullptr)
        m_ListenerPosition = *position;
    if (velocity != nullptr)
        m_ListenerVelocity = *velocity;
    if (forward != nullptr)
        m_ListenerForward = *forward;
    if (up != nullptr)
        m_ListenerUp = *up;
    return kKitOK;
}

int System::GetDSPClock(uint64_t* clock) const
{
    if (clock == nullptr)
        return kKitErrInvalidParam;
    // The count moves once per block, after it is mixed, so between blocks it names the first
    // frame of the next one.
    std::lock_guard<std::mutex> lock(m_Lock);
    *clock = m_Clock;
    return kKitOK;
}

int System::GetSoftwareFormat(int* sampleRate, int* outputChannels) const
{
    if (sampleRate != nullptr)
        *sampleRate = m_SampleRate;
    // The mix is stereo whatever speaker mode was set; buffers given to MixManual therefore hold
    // two floats a frame.
    if (outputChannels != nullptr)
        *outputChannels = 2;
    return kKitOK;
}

int System::GetChannelsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    int count = 0;
    for (const auto& channel : m_Channels)
        count += channel->inUse ? 1 : 0;
    return count;
}

int System::CreateChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    *group = new ChannelGroup(this, name);
    (*group)->m_Parent = m_Master;
    m_Groups.push_back(*group);
    return kKitOK;
}

int System::GetMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kKitErrInvalidParam;
    *group = m_Master;
    return kKitOK;
}

// Needs the lock held. The group itself may be gone when this returns.
void System::ReleaseGroup(ChannelGroup* group)
{
    // Its channels and children move up to its parent.
    for (auto& channel : m_Channels)
        if (channel->group == group)
            channel->group = group->m_Parent;
    for (ChannelGroup* other : m_Groups)
        if (other->m_Parent == group)
            other->m_Parent = group->m_Parent;
    // The loop relies on DetachUnit taking the unit off this group's list; each turn removes the
    // last one.
    while (!group->m_Units.empty())
        DetachUnit(group->m_Units.back());
    m_Groups.erase(std::remove(m_Groups.begin(), m_Groups.end(), group), m_Groups.end());
    if (m_Mixing)
        m_DeferredGroups.push_back(group);
    else
        delete group;
}

// Turns a handle into its slot, or null if the index is out of range, the slot is free or its
// generation has moved on. The caller holds m_Lock, and the pointer must not be used after that
// lock is let go without checking again.
System::ChannelState* System::Resolve(const Channel& channel)
{
    if (channel.m_Index < 0 || size_t(channel.m_Index) >= m_Channels.size())
        return nullptr;
    ChannelState* state = m_Channels[size_t(channel.m_Index)].get();
    return state->inUse && state->generation == channel.m_Generation ? state : nullptr;
}

const System::ChannelState* System::Resolve(const Channel& channel) const
{
    return const_cast<System*>(this)->Resolve(channel);
}

// Empties a slot and makes its handles stale. The caller holds the lock.
void System::FreeChannel(ChannelState& state)
{
    // Must run before the pointers below are cleared: comparing decoders is how a stream learns
    // that it no longer has a channel.
    if (state.sound != nullptr && state.decoder == state.sound->m_StreamDecoder.get())
        state.sound->m_StreamChannel = -1;
    state.inUse = false;
    ++state.generation;
    state.sound = nullptr;
    state.unit = nullptr;
    // Cleared along with ownDecoder, since it may point to the very object that is destroyed next.
    state.decoder = nullptr;
    state.ownDecoder.reset();
    state.window.clear();
    state.userData = nullptr;
}

void System::ReleaseSoundChannels(Sound* sound)
{
    for (auto& channel : m_Channels)
        if (channel->inUse && channel->sound == sound)
            FreeChannel(*channel);
}

// Picks the type, opens a decoder to learn channels, rate and length, and then takes one of three
// ways: keep the encoded bytes for a stream or compressed sample, copy PCM in its own format, or
// decode everything to floats. On failure the half-filled sound is left for CreateSound to delete.
int System::LoadSoundData(Sound& sound, const uint8_t* bytes, size_t size)
{
    const CreateSoundInfo& info = sound.m_Info;
    int type = info.suggestedSoundType;
    // Opening as raw overrides both the suggested type and detection, since raw samples have no
    // header to recognize.
    if ((sound.m_Mode & kModeOpenRaw) != 0)
        type = kSoundTypeRaw;
    if (type == kSoundTypeUnknown)
        type = DetectSoundType(bytes, size);
    if (type == kSoundTypeXMA)
        return kKitErrFormat;
    const PCMLayout* raw = nullptr;
    if (type == kSoundTypeRaw)
    {
        sound.m_RawLayout.format = info.format;
        sound.m_RawLayout.channels = info.numChannels;
        sound.m_RawLayout.frequency = info.defaultFrequency;
        raw = &sound.m_RawLayout;
    }
    // Such sounds are decoded while they play, so they need the encoded bytes for their whole
    // life.
    const bool keepEncoded = (sound.m_Mode & (kModeCreateStream | kModeCreateCompressedSample)) != 0;
    if (keepEncoded)
    {
        const uint32_t memoryType = sound.IsStream() ? kMemoryStreamFile : kMemorySampleData;
        if (!sound.m_Encoded.Allocate(size, memoryType))
            return kKitErrMemory;
        if (size > 0)
            std::memcpy(sound.m_Encoded.Data(), bytes, size);
        // From here on the decoder must read the sound's own copy: the caller's memory, such as
        // the file buffer in CreateSound, may be gone after loading, and a decoder needs its bytes
        // to outlive it.
        bytes = sound.m_Encoded.Data();
    }
    std::unique_ptr<Decoder> decoder;
    const int result = OpenDecoder(type, bytes, size, raw, decoder);
    if (result != kKitOK)
        return result;
    sound.m_Type = type;
    sound.m_Channels = decoder->Channels();
    sound.m_Frequency = float(decoder->Frequency());
    sound.m_Length = decoder->LengthFrames();
    if (keepEncoded)
    {
        sound.m_Format = kSampleFormatFloat;
        // A stream keeps this one decoder for its plays. For a compressed sample it served only to
        // read the properties and is dropped here; PlaySound opens a new one per channel.
        if (sound.IsStream())
            sound.m_StreamDecoder = std::move(decoder);
        return kKitOK;
    }
    // A sample: PCM keeps its own format, anything else is decoded to floats.
    PCMLayout layout;
    const bool pcm = (type == kSoundTypeWAV && ParseWAV(bytes, size, layout) == kKitOK) ||
                     (type == kSoundTypeAIFF && ParseAIFF(bytes, size, layout) == kKitOK);
    if (type == kSoundTypeRaw)
    {
        layout = *raw;
        // Used to cut off a partial last frame: with 16-bit stereo a frame is 4 bytes, so 1003
        // bytes keep 1000.
        const size_t frameBytes = size_t(BytesPerSample(layout.format) * layout.channels);
        layout.data = bytes;
        layout.byteCount = size / frameBytes * frameBytes;
    }
    if (pcm || type == kSoundTypeRaw)
    {
        sound.m_Format = layout.format;
        // At least one byte, so a sound without frames still gets a real allocation.
        if (!sound.m_Storage.Allocate(std::max<size_t>(layout.byteCount, 1), kMemorySampleData))
            return kKitErrMemory;
        CopyPCMToStorage(layout, sound.m_Storage.Data());
        return kKitOK;
    }
    // Decoded as far as the data goes, not as far as its header claims: the
    // storage grows with what the decoder gives, up to a bound of the kit.
    sound.m_Format = kSampleFormatFloat;
    const size_t channels = size_t(sound.m_Channels);
    // The header's length only sizes the first reservation, and no more than
    // the input could plausibly decode to.
    constexpr size_t kPiece = 4096;
    // Bounds what a false length in a header can reserve: 1000 input bytes allow 64000 frames at
    // first, however many the header names. Sounds that really are longer grow in the loop below.
    const size_t plausible = std::max<size_t>(size, 1) * 64;
    std::vector<float> decoded(std::min<size_t>(size_t(sound.m_Length), plausible) * channels + kPiece * channels);
    size_t frames = 0;
    while (frames < kMaxDecodedFrames)
    {
        // One doubling is enough: the buffer starts with room for at least one piece and is never
        // smaller than the frames already read, so twice its size fits them and one more piece.
        if (decoded.size() < (frames + kPiece) * channels)
            decoded.resize(decoded.size() * 2);
        const size_t got = decoder->Read(decoded.data() + frames * channels, kPiece);
        if (got == 0)
            break;
        frames += got;
    }
    decoded.resize(frames * channels);
    // The frames actually decoded replace the header's claim, so the mixer's loop and end tests
    // match the storage.
    sound.m_Length = frames;
    if (!sound.m_Storage.Allocate(std::max<size_t>(decoded.size(), 1) * sizeof(float), kMemorySampleData))
        return kKitErrMemory;
    if (!decoded.empty())
        std::memcpy(sound.m_Storage.Data(), decoded.data(), decoded.size() * sizeof(float));
    return kKitOK;
}

// Builds the sound from a user's reader, from memory or from a file, without holding the lock, so
// slow loading and the reader's callbacks do not stall the mixer. It joins the system's list only
// once complete, and until then a failure simply deletes it.
int System::CreateSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kKitErrInvalidParam;
    *sound = nullptr;
    if (!m_Initialized)
        return kKitErrUninitialized;
    auto* created = new Sound();
    created->m_System = this;
    created->m_Mode = mode;
    // Every sound ends up with one bit of each pair: 2D unless told otherwise, and no loop unless
    // asked for.
    if ((created->m_Mode & (kMode2D | kMode3D)) == 0)
        created->m_Mode |= kMode2D;
    if ((created->m_Mode & (kModeLoopOff | kModeLoopNormal)) == 0)
        created->m_Mode |= kModeLoopOff;
    if (info != nullptr)
    {
        created->m_Info = *info;
        created->m_UserData = info->userData;
    }
    int result = kKitOK;
    if ((mode & kModeOpenUser) != 0)
    {
        const CreateSoundInfo& i = created->m_Info;
        if (i.numChannels < 1 || i.numChannels > 8 || i.defaultFrequency < 1 || i.length == 0)
            result = kKitErrInvalidParam;
        else
        {
            // The length is given in bytes of float samples: 8000 bytes of stereo are 8000 / (4 *
            // 2) = 1000 frames, and a partial frame is dropped.
            const uint64_t frames = i.length / (sizeof(float) * size_t(i.numChannels));
            created->m_Channels = i.numChannels;
            created->m_Frequency = float(i.defaultFrequency);
            created->m_Length = frames;
            created->m_Format = kSampleFormatFloat;
            created->m_Type = kSoundTypeRaw;
            auto user = std::make_unique<UserDecoder>(created, i.pcmReadCallback, i.pcmSetPositionCallback,
                                                      i.numChannels, i.defaultFrequency, frames);
            // A stream only stores the reader, which is first called by the mixer. A sample is
            // read to its end right here, on the calling thread, and its decoder is then
            // discarded.
            if (created->IsStream())
                created->m_StreamDecoder = std::move(user);
            else if (!created->m_Storage.Allocate(size_t(frames) * size_t(i.numChannels) * sizeof(float),
                                                  kMemorySampleData))
                result = kKitErrMemory;
            else
            {
                // Read in pieces the size of the decode buffer, as a reader expects.
                auto* out = reinterpret_cast<float*>(created->m_Storage.Data());
                // 4096 floats at a time whatever the channel count, so 2048 frames for stereo.
                const size_t piece = std::max<size_t>(1, 4096 / size_t(i.numChannels));
                for (uint64_t done = 0; done < frames;)
                {
                    const size_t got = user->Read(out + done * size_t(i.numChannels), piece);
                    if (got == 0)
                        break;
                    done += got;
                }
            }
        }
    }
    else if ((mode & kModeOpenMemory) != 0)
    {
        // A null pointer is accepted only together with a length of 0.
        if (info == nullptr || (nameOrData == nullptr && info->length != 0))
            result = kKitErrInvalidParam;
        else
            result = LoadSoundData(*created, reinterpret_cast<const uint8_t*>(nameOrData), info->length);
    }
    else
    {
        // A file, or a range of it.
        std::vector<uint8_t> bytes;
        FILE* file = nameOrData != nullptr ? std::fopen(nameOrData, "rb") : nullptr;
        if (file == nullptr)
            result = kKitErrFormat;
        else
        {
            std::fseek(file, 0, SEEK_END);
            const long fileSize = std::ftell(file);
            const size_t offset = info != nullptr ? info->fileOffset : 0;
            // Without a length the range runs from the offset to the end of the file. The offset
            // is capped so that the subtraction cannot wrap; one past the end gives 0 here and is
            // refused by the check below.
            size_t length = info != nullptr && info->length != 0 ? info->length
                                                                 : size_t(std::max(0L, fileSize)) - std::min<size_t>(offset, size_t(std::max(0L, fileSize)));
            // The range must lie inside the file.
            if (fileSize < 0 || offset > size_t(fileSize) || length > size_t(fileSize) - offset)
                result = kKitErrFormat;
            else
            {
                bytes.resize(length);
                std::fseek(file, long(offset), SEEK_SET);
                if (std::fread(bytes.data(), 1, length, file) != length)
                    result = kKitErrFormat;
            }
            std::fclose(file);
        }
        if (result == kKitOK)
            result = LoadSoundData(*created, bytes.data(), bytes.size());
    }
    if (result != kKitOK)
    {
        delete created;
        return result;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Sounds.push_back(created);
    *sound = created;
    return kKitOK;
}

// Claims a slot, gives it a source of samples and resets its state. Stored samples need no
// decoder, a stream lends its only one, and a compressed sample opens a decoder for this channel.
// The output handle is cleared first, so a failed play leaves an invalid one.
int System::PlaySound(Sound* sound, bool paused, Channel* channel)
{
    if (channel != nullptr)
        *channel = Channel();
    if (sound == nullptr)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Initialized || m_Channels.empty())
        return kKitErrUninitialized;
    int freeIndex = -1;
    ChannelState* free = TakeChannel(&freeIndex);
    std::unique_ptr<Decoder> own;
    Decoder* decoder = nullptr;
    if (sound->IsStream())
    {
        // A stream plays on one channel at a time: a new play takes it over.
        if (sound->m_StreamChannel >= 0 && size_t(sound->m_StreamChannel) < m_Channels.size())
        {
            // The slot may have been reused since, so it is freed only if it still plays this very
            // sound.
            ChannelState& previous = *m_Channels[size_t(sound->m_StreamChannel)];
            if (previous.inUse && previous.sound == sound)
                FreeChannel(previous);
        }
        decoder = sound->m_StreamDecoder.get();
        // A user stream's reader is the caller's code: the mixer rewinds it
        // outside the lock before the channel's first block.
        if (decoder == nullptr || (!sound->IsUserStream() && !decoder->Rewind()))
            return kKitErrFormat;
        // FreeChannel sets this back to -1 when the channel ends, is stopped or is stolen.
        sound->m_StreamChannel = freeIndex;
    }
    else if (!sound->IsDecodedSample())
    {
        // The new decoder reads the sound's encoded bytes, which stay alive because Sound::Release
        // frees the channels before the sound is deleted.
        const int result = OpenDecoder(sound->m_Type, sound->m_Encoded.Data(), sound->m_Encoded.Size(),
                                       sound->m_Type == kSoundTypeRaw ? &sound->m_RawLayout : nullptr, own);
        if (result != kKitOK)
            return result;
        decoder = own.get();
    }
    // Kept across the reset: starting again at 1 could bring old handles to this slot back to
    // life.
    const uint32_t generation = free->generation;
    *free = ChannelState();
    free->generation = generation;
    free->inUse = true;
    free->sound = sound;
    free->ownDecoder = std::move(own);
    free->decoder = decoder;
    free->paused = paused;
    free->frequency = sound->m_Frequency;
    // Only the bits the mixer and Compute3D look at are copied; how the sound was opened does not
    // matter to a channel.
    free->mode = sound->m_Mode & (kMode2D | kMode3D | kModeLoopOff | kModeLoopNormal | kModeCustomRolloff);
    free->group = m_Master;
    free->startOrder = ++m_NextStart;
    free->rewindPending = sound->IsUserStream();
    if (channel != nullptr)
        *channel = Channel(this, freeIndex, generation);
    return kKitOK;
}

// Returns the first free slot, or frees one by stealing. With priorities 128, 200, 200 and start
// orders 5, 9, 7 the third is taken: least important, and older than its equal. Callers make sure
// there is at least one channel, so the result is never null.
System::ChannelState* System::TakeChannel(int* index)
{
    ChannelState* free = nullptr;
    int freeIndex = -1;
    for (size_t i = 0; i < m_Channels.size(); ++i)
        if (!m_Channels[i]->inUse)
        {
            free = m_Channels[i].get();
            freeIndex = int(i);
            break;
        }
    if (free == nullptr)
    {
        // Steal the least important channel (the highest priority number), the oldest of equals.
        for (size_t i = 0; i < m_Channels.size(); ++i)
        {
            ChannelState* c = m_Channels[i].get();
            if (free == nullptr || c->priority > free->priority ||
                (c->priority == free->priority && c->startOrder < free->startOrder))
            {
                free = c;
                freeIndex = int(i);
            }
        }
        FreeChannel(*free);
    }
    *index = freeIndex;
    return free;
}

// Plays a unit's output as if it were a sound. The channel has no sound and no decoder, so code
// reached from here must test for that.
int System::PlayDSP(DSP* unit, bool paused, Channel* channel)
{
    if (channel != nullptr)
        *channel = Channel();
    if (unit == nullptr || unit->m_System != this)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Initialized || m_Channels.empty())
        return kKitErrUninitialized;
    // A unit runs in one place at a time: it leaves the group it was attached to, and any channel
    // already playing it is freed. That happens before a slot is taken, so the freed slot can
    // serve the new play.
    DetachUnit(unit);
    for (auto& other : m_Channels)
        if (other->inUse && other->unit == unit)
            FreeChannel(*other);
    int freeIndex = -1;
    ChannelState* free = TakeChannel(&freeIndex);
    const uint32_t generation = free->generation;
    *free = ChannelState();
    free->generation = generation;
    free->inUse = true;
    free->unit = unit;
    free->paused = paused;
    free->frequency = float(m_SampleRate);
    free->mode = kMode2D;
    free->group = m_Master;
    free->startOrder = ++m_NextStart;
    if (channel != nullptr)
        *channel = Channel(this, freeIndex, generation);
    return kKitOK;
}

// Works out gain, pan and pitch factor of one channel against the listener and stores them for the
// mixer. Update calls it under the lock, so a block never sees half of a new set.
void System::Compute3D(ChannelState& c)
{
    const Vector3 toSource = Sub(c.position3D, m_ListenerPosition);
    const float distance = Length(toSource);
    float gain = 1.0f;
    // The callback replaces the distance curve below, but not the cone. It runs with m_Lock held,
    // so it must not call kit functions that take that lock.
    if ((c.mode & kModeCustomRolloff) != 0 && m_RolloffCallback != nullptr)
        gain = m_RolloffCallback(c.userData, distance);
    else
    {
        const float d = std::clamp(distance, c.minDistance, std::max(c.minDistance, c.maxDistance));
        // With a minimum distance of 1 and a scale of 1, a source at 4 gives 1 / (1 + 3) = 0.25. A
        // scale of 0 gives full gain at any distance, and beyond the maximum distance the gain
        // stops falling.
        const float denominator = c.minDistance + m_RolloffScale * (d - c.minDistance);
        gain = denominator > 0.0f ? c.minDistance / denominator : 1.0f;
    }
    gain = Finite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    // The cone: full inside, the outside volume outside, linear between.
    const Vector3 cone = Normalized(c.coneOrientation);
    if (Length(cone) > 0.0f && c.coneInside < 360.0f && distance > 0.0f)
    {
        const Vector3 toListener = Normalized(Sub(m_ListenerPosition, c.position3D));
        // Doubled because the cone settings are full opening angles: a listener 45 degrees off the
        // axis counts as 90. The clamp keeps rounding from pushing acos outside its range.
        const float angle = std::acos(std::clamp(Dot(cone, toListener), -1.0f, 1.0f)) * 2.0f * 57.29578f;
        float coneGain = 1.0f;
        if (angle >= c.coneOutside)
            coneGain = c.coneOutsideVolume;
        else if (angle > c.coneInside)
            coneGain = 1.0f + (c.coneOutsideVolume - 1.0f) * (angle - c.coneInside) /
                                  std::max(1e-6f, c.coneOutside - c.coneInside);
        gain *= coneGain;
    }
    // Pan from where the source lies across the listener's right.
    const Vector3 right = Normalized(Cross(m_ListenerUp, m_ListenerForward));
    float pan = distance > 0.0f ? Dot(Normalized(toSource), right) : 0.0f;
    // A spread of 0 leaves the pan alone, 180 degrees centres it, and 360 swaps the sides.
    pan *= std::cos(c.spread * 0.5f * 0.01745329f);
    // Doppler along the line between listener and source.
    float doppler = 1.0f;
    const float scale = m_DopplerScale * c.dopplerLevel;
    if (scale > 0.0f && distance > 0.0f)
    {
        // Points from listener to source, so positive speeds mean a listener approaching and a
        // source receding. A source moving away at 34 against a wave speed of 340 gives 340 / 374,
        // about 0.91, a lower pitch.
        const Vector3 direction = Normalized(toSource);
        const float c0 = kSpeedOfSound * m_DistanceFactor;
        const float listenerSpeed = Dot(m_ListenerVelocity, direction) * scale;
        const float sourceSpeed = Dot(c.velocity3D, direction) * scale;
        const float denominator = c0 + sourceSpeed;
        doppler = denominator > 0.0f ? (c0 + listenerSpeed) / denominator : 1.0f;
        // Held to a tenth and ten times the normal rate, which also bounds the source frames a
        // block has to fetch.
        doppler = Finite(doppler) ? std::clamp(doppler, 0.1f, 10.0f) : 1.0f;
    }
    c.gain3D = gain;
    c.pan3D = Finite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    c.doppler = doppler;
}

// Changes to positions, cones and the listener are heard only after this call. 2D channels are
// skipped.
int System::Update()
{
    if (!m_Initialized)
        return kKitErrUninitialized;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (auto& channel : m_Channels)
        if (channel->inUse && (channel->mode & kMode3D) != 0)
            Compute3D(*channel);
    UpdateZoneReverb();
    return kKitOK;
}

// Fills out with count consecutive source frames from first, with silence where there are none,
// and always returns count. Stored samples are read in place; decoders only go forward, so their
// frames pass through the channel's window. A caller therefore may not ask for frames earlier than
// the last first it passed.
size_t System::GatherFrames(ChannelState& c, uint64_t first, size_t count, float* out, bool* ended)
{
    const Sound& sound = *c.sound;
    const size_t channels = size_t(sound.m_Channels);
    const bool loop = (c.mode & kModeLoopNormal) != 0;
    const uint64_t length = sound.m_Length;
    *ended = false;
    if (c.decoder == nullptr)
    {
        const int format = sound.m_Format;
        const size_t width = size_t(BytesPerSample(format));
        const uint8_t* data = sound.m_Storage.Data();
        for (size_t i = 0; i < count; ++i)
        {
            uint64_t frame = first + i;
            // Past the end without a loop, the rest of the request is silence in one go. With a
            // loop the modulo below wraps instead, so frame 1001 of 1000 is frame 1 and
            // interpolation runs smoothly across the seam.
            if (length == 0 || (!loop && frame >= length))
            {
                std::fill(out + i * channels, out + count * channels, 0.0f);
                break;
            }
            frame %= length;
            const uint8_t* in = data + size_t(frame) * channels * width;
            if (format == kSampleFormatFloat)
                std::memcpy(out + i * channels, in, channels * sizeof(float));
            else
                for (size_t ch = 0; ch < channels; ++ch)
                    out[i * channels + ch] = ReadPCMSample(in + ch * width, format, false, false);
        }
        *ended = !loop && first >= length;
        return count;
    }
    // Decoded in order into a window of frames [windowStart, windowStart + size).
    const uint64_t windowFrames = c.window.size() / channels;
    if (first > c.windowStart)
    {
        // Drops what has been played. If first lies beyond the window, all of it goes and
        // windowStart stops at the decoder's place; the loop below then decodes up to first, so
        // the numbering stays true.
        const uint64_t drop = std::min<uint64_t>(first - c.windowStart, windowFrames);
        c.window.erase(c.window.begin(), c.window.begin() + std::ptrdiff_t(drop * channels));
        c.windowStart += drop;
    }
    // A user stream's frames were read before the block (FillUserStreams):
    // what is not there yet plays as silence.
    int emptyRewinds = 0;
    while (!c.decoderEnded && !sound.IsUserStream() && c.windowStart + c.window.size() / channels < first + count)
    {
        const size_t want = size_t(first + count - (c.windowStart + c.window.size() / channels));
        // Decodes at least 1024 frames at a time, so small requests do not each cost a decoder
        // call.
        const size_t piece = std::max<size_t>(want, 1024);
        const size_t old = c.window.size();
        c.window.resize(old + piece * channels);
        const size_t got = c.decoder->Read(c.window.data() + old, piece);
        c.window.resize(old + got * channels);
        if (got < piece)
        {
            // Fewer frames than asked means the end; a loop rewinds and goes on filling the same
            // window. The count of empty reads stops a source that gives nothing even after a
            // rewind from spinning here forever.
            if (loop && emptyRewinds < 2 && c.decoder->Rewind())
                emptyRewinds += got == 0 ? 1 : 0;
            else
                c.decoderEnded = true;
        }
    }
    // The frames asked for are consecutive: silence before the window, the
    // window's frames in one copy, silence past what was decoded. A copy a
    // frame was a library call per sample of every streamed voice.
    const uint64_t available = c.windowStart + c.window.size() / channels;
    size_t i = first < c.windowStart ? size_t(std::min<uint64_t>(c.windowStart - first, count)) : 0;
    std::fill(out, out + i * channels, 0.0f);
    if (i < count && first + i < available)
    {
        const size_t run = size_t(std::min<uint64_t>(available - (first + i), count - i));
        std::memcpy(out + i * channels, c.window.data() + size_t(first + i - c.windowStart) * channels,
                    run * channels * sizeof(float));
        i += run;
    }
    std::fill(out + i * channels, out + count * channels, 0.0f);
    *ended = c.decoderEnded && first >= available;
    return count;
}

// Adds one channel to the block: finds which part of it is audible, fetches the source frames,
// resamples them to the mix rate and frees the channel once it has ended. Called with the lock
// held; only a unit's callback lets go of it.
void System::MixChannel(std::unique_lock<std::mutex>& lock, ChannelState& c, float* out, size_t frames)
{
    // A paused channel also ignores its clocks, so an end that passes during the pause takes
    // effect once it resumes.
    if (c.paused)
        return;
    size_t begin = 0;
    if (c.startClock > m_Clock)
    {
        if (c.startClock >= m_Clock + frames)
            return;
        // With the clock at 1000 and blocks of 512 frames, a start at 1100 leaves the first 100
        // output frames untouched.
        begin = size_t(c.startClock - m_Clock);
    }
    size_t end = frames;
    bool stopAtEnd = false;
    if (c.endClock != 0 && c.endClock < m_Clock + frames)
    {
        // An end that already lies behind the clock gives 0: nothing is added and the channel is
        // freed below.
        end = c.endClock > m_Clock ? size_t(c.endClock - m_Clock) : 0;
        stopAtEnd = true;
    }
    const bool is3D = (c.mode & kMode3D) != 0;
    const bool send = m_ZoneWeight > 0.0f && c.reverbRoom > -10000;
    const float sendGain = send ? std::pow(10.0f, float(c.reverbRoom) / 2000.0f) : 0.0f;
    if (c.unit != nullptr)
    {
        // False means the slot was freed or reused during the callback; freeing it here would then
        // cut off someone else's sound.
        if (MixUnitChannel(lock, c, out, frames, begin, end, is3D, sendGain) && stopAtEnd)
            FreeChannel(c);
        return;
    }
    // Source frames per output frame: a 22050 Hz sound in a 44100 Hz mix advances 0.5. The floor
    // of 0 rules out playing backwards, which decoders cannot do.
    const double step = std::max(0.0, double(c.frequency) * (is3D ? c.doppler : 1.0) / double(m_SampleRate));
    float left = 0.0f, right = 0.0f;
    StereoGains(c, is3D, left, right);
    const size_t channels = size_t(c.sound->m_Channels);
    const size_t count = end > begin ? end - begin : 0;
    bool ended = false;
    if (count > 0 && step > 0.0)
    {
        const uint64_t first = uint64_t(c.position);
        const double last = c.position + double(count - 1) * step;
        // One frame for the last position and one for its right-hand neighbour. From 10.5 with a
        // step of 1.5 and 4 output frames, the last position is 15.0, so 15 - 10 + 2 = 7 frames,
        // 10 to 16, are fetched.
        const size_t span = size_t(uint64_t(last) - first) + 2;
        if (m_Scratch.size() < span * channels)
            m_Scratch.resize(span * channels);
        float* source = m_Scratch.data();
        GatherFrames(c, first, span, source, &ended);
        if (step == 1.0 && c.position == double(first))
        {
            // Played at the mix rate from a whole frame: every output frame
            // is a source frame, and the next frame's weight would be 0. A
            // mono voice without a send (most streamed voices) has a loop
            // of its own that tests nothing per frame.
            float* into = out + 2 * begin;
            if (channels == 1 && !send)
            {
                for (size_t i = 0; i < count; ++i)
                {
                    into[2 * i] += source[i] * left;
                    into[2 * i + 1] += source[i] * right;
                }
            }
            else
            {
                for (size_t i = 0; i < count; ++i)
                {
                    const float* a = source + i * channels;
                    const float l = a[0];
                    // Mono goes to both sides, and of a sound with more than two channels only the
                    // first two are heard.
                    const float r = channels > 1 ? a[1] : l;
                    into[2 * i] += l * left;
                    into[2 * i + 1] += r * right;
                    if (send)
                    {
                        m_ZoneSend[2 * (begin + i)] += l * left * sendGain;
                        m_ZoneSend[2 * (begin + i) + 1] += r * right * sendGain;
                    }
                }
            }
        }
        else
        {
            for (size_t i = 0; i < count; ++i)
            {
                // Computed from the start of the block each time, not by adding step again and
                // again, so rounding errors do not pile up within it.
                const double at = c.position + double(i) * step - double(first);
                const size_t index = size_t(at);
                const float t = float(at - double(index));
                const float* a = source + index * channels;
                const float* b = a + channels;
                const float l = a[0] + (b[0] - a[0]) * t;
                const float r = channels > 1 ? a[1] + (b[1] - a[1]) * t : l;
                out[2 * (begin + i)] += l * left;
                out[2 * (begin + i) + 1] += r * right;
                if (send)
                {
                    m_ZoneSend[2 * (begin + i)] += l * left * sendGain;
                    m_ZoneSend[2 * (begin + i) + 1] += r * right * sendGain;
                }
            }
        }
        c.position += double(count) * step;
        // Ended once the position has passed the last frame.
        const uint64_t length = c.sound->m_Length;
        const bool loop = (c.mode & kModeLoopNormal) != 0;
        // Stored samples end by their known length. With a decoder the end shows only in what it
        // delivers, whatever length its header named.
        if (c.decoder == nullptr)
            ended = !loop && c.position >= double(length);
        else
        {
            bool tailEnded = false;
            float probe[16];
            if (channels <= 8)
            {
                // Asks for one frame at the new position, just to learn whether anything is left,
                // so the channel is freed in this block and not in a silent one after it. It also
                // drops the played frames from the window.
                GatherFrames(c, uint64_t(c.position), 1, probe, &tailEnded);
                ended = tailEnded;
            }
        }
        // Only stored samples wrap. A decoder's position has to keep counting up, because the
        // window numbers its frames straight through the loops.
        if (loop && c.decoder == nullptr && length > 0 && c.position >= double(length))
            c.position = std::fmod(c.position, double(length));
    }
    if (ended || stopAtEnd)
        FreeChannel(c);
}

// Combines channel volume, group volumes and pan into one gain per side. Mute zeroes the gain
// only, so a muted channel keeps advancing and can end.
void System::StereoGains(const ChannelState& c, bool is3D, float& left, float& right)
{
    float gain = c.mute ? 0.0f : c.volume * (c.group != nullptr ? c.group->EffectiveVolume() : 1.0f);
    float pan = c.pan;
    if (is3D)
    {
        // The pan level blends from 2D to 3D: a 3D gain of 0.25 at level 0.5 gives 1 - 0.75 * 0.5
        // = 0.625, and the pan is mixed in the same proportion.
        gain *= 1.0f + (c.gain3D - 1.0f) * c.panLevel;
        pan = c.pan3D * c.panLevel + c.pan * (1.0f - c.panLevel);
    }
    // Panning only turns down the far side: 0.5 gives left 0.5 and right 1, and the centre leaves
    // both at full gain.
    left = gain * (pan <= 0.0f ? 1.0f : 1.0f - pan);
    right = gain * (pan >= 0.0f ? 1.0f : 1.0f + pan);
}

bool System::MixUnitChannel(std::unique_lock<std::mutex>& lock, ChannelState& c, float* out, size_t frames,
                            size_t begin, size_t end, bool is3D, float sendGain)
{
    // The unit reads silence and writes the channel's sound, placed and
    // attenuated as a sound's would be. A custom unit's callback runs without
    // the lock, so the channel is looked at again after it.
    const uint32_t generation = c.generation;
    DSP* unit = c.unit;
    // The unit is run for the whole block even if the channel starts or ends inside it; only
    // frames from begin to end are added to the output.
    m_UnitBlock.assign(frames * 2, 0.0f);
    RunUnit(lock, unit, m_UnitBlock.data(), frames);
    // While the lock was free another thread may have stopped the channel or played something else
    // on the slot, so all three are compared before c is used again.
    if (!c.inUse || c.generation != generation || c.unit != unit)
        return false;
    float left = 0.0f, right = 0.0f;
    StereoGains(c, is3D, left, right);
    for (size_t i = begin; i < end; ++i)
    {
        out[2 * i] += m_UnitBlock[2 * i] * left;
        out[2 * i + 1] += m_UnitBlock[2 * i + 1] * right;
        m_ZoneSend[2 * i] += m_UnitBlock[2 * i] * left * sendGain;
        m_ZoneSend[2 * i + 1] += m_UnitBlock[2 * i + 1] * right * sendGain;
    }
    return true;
}

// Mixes one block with the lock held on entry and on return. The reverb send is cleared first,
// collected by the channels, and turned into output at the end.
void System::MixLocked(std::unique_lock<std::mutex>& lock, float* out, size_t frames)
{
    std::fill(out, out + frames * 2, 0.0f);
    m_ZoneSend.assign(frames * 2, 0.0f);
    if (m_AttachedUnits > 0)
        MixThroughUnits(lock, out, frames);
    else
        // The channel list keeps its size through a mix (Close waits for
        // it), so the walk survives the lock let go for a unit's callback.
        for (size_t i = 0; i < m_Channels.size(); ++i)
            if (m_Channels[i]->inUse)
                MixChannel(lock, *m_Channels[i], out, frames);
    MixZoneReverb(out, frames);
    // Moved on only after every channel is mixed, so all of them measure their start and end
    // against the same first frame.
    m_Clock += frames;
}

// Runs one block from start to end: reads the user streams, mixes, then deletes what was released
// meanwhile. Both the output thread's blocks and manual ones have to keep this order.
void System::MixBlock(float* out, size_t frames)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // Set under the lock and kept set while callbacks run without it, so a release from any thread
    // parks its object instead of deleting what the mix still points to.
    m_Mixing = true;
    m_MixingThread = std::this_thread::get_id();
    FillUserStreams(lock, frames);
    MixLocked(lock, out, frames);
    m_MixingThread = std::thread::id();
    m_Mixing = false;
    DeleteDeferred();
}

// Calls the user streams' readers ahead of the mix, so that GatherFrames never has to run caller
// code while a channel is half mixed. Each channel gets enough frames for the coming block.
void System::FillUserStreams(std::unique_lock<std::mutex>& lock, size_t frames)
{
    for (size_t i = 0; i < m_Channels.size(); ++i)
    {
        ChannelState& c = *m_Channels[i];
        if (!c.inUse || c.paused || c.sound == nullptr || c.decoder == nullptr || !c.sound->IsUserStream())
            continue;
        // Copied while the lock is held. The slot may be reused during the callback, but the sound
        // and its decoder stay alive: Release waits for the reader or, from the reader itself,
        // defers the delete.
        Sound* sound = c.sound;
        Decoder* decoder = c.decoder;
        const size_t channels = size_t(std::max(sound->m_Channels, 1));
        const bool is3D = (c.mode & kMode3D) != 0;
        const double step = std::max(0.0, double(c.frequency) * (is3D ? c.doppler : 1.0) / double(m_SampleRate));
        // The block reads up to one frame past its last position, and then
        // one more to learn whether the stream has ended.
        const uint64_t needed = uint64_t(c.position + double(frames) * step) + 3;
        const uint64_t have = c.windowStart + c.window.size() / channels;
        const bool rewind = c.rewindPending;
        if (!rewind && (c.decoderEnded || have >= needed))
            continue;
        const size_t want = size_t(needed > have ? needed - have : 0);
        const bool loop = (c.mode & kModeLoopNormal) != 0;
        const uint32_t generation = c.generation;
        // Cleared before the lock is let go, so that a seek made during the callback sets it again
        // and can be noticed afterwards.
        c.rewindPending = false;
        // A buffer of the mixer's own, because another thread may clear the channel's window while
        // the reader is writing.
        m_StreamPiece.resize(want * channels);
        float* piece = m_StreamPiece.data();
        size_t got = 0;
        bool ended = false;
        EnterCallback(lock, sound);
        if (rewind)
            decoder->Rewind();
        int emptyRewinds = 0;
        while (got < want)
        {
            const size_t read = decoder->Read(piece + got * channels, want - got);
            got += read;
            if (got < want)
            {
                // Loops as GatherFrames does, with the same limit on empty reads, so a stream of
                // no frames ends instead of holding up the mixer.
                if (loop && emptyRewinds < 2 && decoder->Rewind())
                    emptyRewinds += read == 0 ? 1 : 0;
                else
                {
                    ended = true;
                    break;
                }
            }
        }
        LeaveCallback(lock);
        // The frames go to the channel only if it still plays this stream.
        if (c.inUse && c.generation == generation && c.sound == sound && !c.rewindPending)
        {
            c.window.insert(c.window.end(), m_StreamPiece.begin(),
                            m_StreamPiece.begin() + std::ptrdiff_t(got * channels));
            c.decoderEnded = c.decoderEnded || ended;
        }
    }
}

// Names the object whose callback is about to run, then lets go of the lock. The name is set
// first, so a thread that gets the lock next already sees that it has to wait.
void System::EnterCallback(std::unique_lock<std::mutex>& lock, const void* object)
{
    m_InCallback = object;
    lock.unlock();
}

void System::LeaveCallback(std::unique_lock<std::mutex>& lock)
{
    // The lock is taken back before the name is cleared, so a waiter cannot miss the change
    // between its test and its sleep.
    lock.lock();
    m_InCallback = nullptr;
    m_CallbackDone.notify_all();
}

void System::WaitForCallback(std::unique_lock<std::mutex>& lock, const void* object)
{
    // On the mixing thread the caller is inside the callback itself, and waiting for it to finish
    // would never end; the deferred delete covers this case.
    if (OnMixingThread())
        return;
    m_CallbackDone.wait(lock, [&] { return m_InCallback != object; });
}

// Called by MixBlock with the lock held, after the mixing mark is cleared and no step of the block
// still uses the parked objects.
void System::DeleteDeferred()
{
    for (Sound* sound : m_DeferredSounds)
        delete sound;
    m_DeferredSounds.clear();
    for (DSP* unit : m_DeferredUnits)
        delete unit;
    m_DeferredUnits.clear();
    for (ChannelGroup* group : m_DeferredGroups)
        delete group;
    m_DeferredGroups.clear();
}

// Mixes frames stereo frames into out on the caller's thread; only for the manual output. A call
// from inside a callback is refused, since it would lock m_MixLock a second time on the same
// thread.
int System::MixManual(float* out, size_t frames)
{
    if (out == nullptr || m_SelectedOutput != kOutputManual || !m_Initialized || OnMixingThread())
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> mix(m_MixLock);
    // Tested again because Close may have held m_MixLock while this call waited, and the channels
    // are gone after it.
    if (!m_Initialized)
        return kKitErrInvalidParam;
    MixBlock(out, frames);
    return kKitOK;
}
} // namespace audiokit
