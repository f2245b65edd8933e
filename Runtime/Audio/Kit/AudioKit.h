#pragma once

#include "Runtime/Audio/Kit/AudioDecoders.h"
#include "Runtime/Audio/Kit/AudioKitResult.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The audio kit: a mixer of our own that decodes sounds, plays them on
// channels through a tree of channel groups with volume, pan, 3D placement and
// sample-exact delays on a 64-bit clock (the frames mixed so far), and hands
// float stereo blocks to an output: OpenAL Soft, a silent output that consumes
// blocks in real time, or a manual output that the caller pumps.
//
// Threads: every operation takes the system's lock; the output's thread takes
// it to mix a block. 3D gains, pans and doppler are computed in Update, on the
// caller's (main) thread, where the rolloff callback also runs, and the mixer
// only reads the published results. The rolloff callback must not call the kit.
//
// The mixer never holds the lock while it runs outside code: a custom unit's
// read callback (a script filter) and a user stream's reader run with the lock
// released, on copies of the samples they read and write, so either may call
// any operation of the kit (but MixManual, Close and Release of the system,
// which answer kKitErrInvalidParam there). While a mix is under way a sound,
// unit or group released is unlinked at once and deleted when the block is
// done; releasing, from another thread, the sound or unit whose callback runs
// waits until that call has returned, so that its user data may be freed
// after. Lock order: the mix lock (one block at a time, Close) before the
// system's lock.
namespace audiokit
{
class System;
class Sound;
class ChannelGroup;

struct Vector3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Mode bits of sounds and channels.
enum ModeBits : uint32_t
{
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeAccurateTime = 0x4000,
    kModeMPEGSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kModeIgnoreTags = 0x2000000,
    kModeCustomRolloff = 0x4000000,
};

enum OutputType : int
{
    kOutputAutoDetect = 0,
    kOutputNoSound = 2,
    // Mixed only when the caller asks (MixManual): deterministic, no thread.
    kOutputManual = 100,
};

enum TimeUnit : int
{
    kTimeUnitMilliseconds = 1,
    kTimeUnitPCM = 2,
};

// Kit memory types (the low 16 bits of the value handed to the callbacks).
enum MemoryType : uint32_t
{
    kMemoryStreamFile = 1,
    kMemoryStreamDecode = 2,
    kMemorySampleData = 4,
    kMemoryMixBuffer = 8,
    kMemoryOther = 0x100,
};

using MemoryAllocCallback = void* (*)(unsigned int size, uint32_t type);
using MemoryReallocCallback = void* (*)(void* pointer, unsigned int size, uint32_t type);
using MemoryFreeCallback = void (*)(void* pointer, uint32_t type);
// Null restores malloc, realloc and free. Before any system exists.
int MemoryInitialize(MemoryAllocCallback alloc, MemoryReallocCallback realloc, MemoryFreeCallback free);
int DebugSetLevel(int level);

// Gain 0..1 for a 3D channel at a distance, from the channel's user data.
using RolloffCallback = float (*)(void* channelUserData, float distance);
// Device notifications: 1 = the device list changed. Answers a kit code.
using SystemCallback = int (*)(System* system, int notification);
constexpr int kNotificationDeviceListChanged = 1;
// A user sound's reader: fills `bytes` bytes of floats; answers a kit code. A
// stream's reader and set-position callback run on the mixer's thread, without
// the kit's lock; a sample's run inside CreateSound.
using PCMReadCallback = int (*)(Sound* sound, void* data, unsigned int bytes);
using PCMSetPositionCallback = int (*)(Sound* sound, int subsound, unsigned int position);

// What a sound is made of besides its bytes (the kit's extended information).
struct CreateSoundInfo
{
    unsigned int length = 0;      // bytes of memory data, or of a user sound
    unsigned int fileOffset = 0;  // where the data starts in a file
    int numChannels = 0;          // raw and user sounds
    int defaultFrequency = 0;     // raw and user sounds
    int format = kSampleFormatNone;
    int suggestedSoundType = kSoundTypeUnknown;
    unsigned int decodeBufferSize = 0;
    void* userData = nullptr;
    PCMReadCallback pcmReadCallback = nullptr;
    PCMSetPositionCallback pcmSetPositionCallback = nullptr;
    int audioQueuePolicy = 0;
};

// A channel: a cheap handle to one of the system's virtual channels. Every
// call answers kKitErrInvalidHandle once the channel has finished or was
// stolen for another sound.
class Channel
{
public:
    Channel() = default;
    bool IsNull() const { return m_System == nullptr; }
    bool operator==(const Channel& other) const
    {
        return m_System == other.m_System && m_Index == other.m_Index && m_Generation == other.m_Generation;
    }

    int Stop() const;
    int SetPaused(bool paused) const;
    int GetPaused(bool* paused) const;
    int IsPlaying(bool* playing) const;
    int SetVolume(float volume) const;
    int GetVolume(float* volume) const;
    int SetFrequency(float frequency) const;
    int GetFrequency(float* frequency) const;
    int SetPan(float pan) const;
    int SetMute(bool mute) const;
    int SetPriority(int priority) const;
    int SetPosition(unsigned int position, int unit) const;
    int GetPosition(unsigned int* position, int unit) const;
    // Start (start = true) or end of the channel on the mixer clock; 0 clears it.
    int SetDelay(bool start, uint64_t clock) const;
    int GetDelay(bool start, uint64_t* clock) const;
    int SetReverbProperties(int direct, int room) const;
    int SetChannelGroup(ChannelGroup* group) const;
    int Set3DAttributes(const Vector3* position, const Vector3* velocity) const;
    int Get3DAttributes(Vector3* position, Vector3* velocity) const;
    int Set3DMinMaxDistance(float minDistance, float maxDistance) const;
    int Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) const;
    int Set3DConeOrientation(const Vector3& orientation) const;
    int Set3DSpread(float degrees) const;
    int Set3DPanLevel(float level) const;
    int Set3DDopplerLevel(float level) const;
    int GetCurrentSound(Sound** sound) const;
    int SetMode(uint32_t mode) const;
    int GetMode(uint32_t* mode) const;
    int SetUserData(void* data) const;
    int GetUserData(void** data) const;
    // The gain the last Update computed for its 3D placement (1 for 2D).
    int Get3DGain(float* gain) const;

private:
    friend class System;
    Channel(System* system, int index, uint32_t generation)
        : m_System(system), m_Index(index), m_Generation(generation)
    {
    }
    System* m_System = nullptr;
    int m_Index = -1;
    uint32_t m_Generation = 0;
};

// The effect units' type numbers; custom units (CreateDSP) have type 0.
enum DSPType : int
{
    kDSPTypeCustom = 0,
    kDSPTypeLowPass = 3,
    kDSPTypeHighPass = 5,
    kDSPTypeEcho = 6,
    kDSPTypeDistortion = 8,
    kDSPTypeChorus = 12,
    kDSPTypeReverb = 17,
};

// An effect unit: processes the stereo mix of the channel group it is added
// to, before that mix reaches the group's parent. A bypassed or inactive
// unit passes the signal through unchanged. Parameters by index, per type:
// low- and high-pass 0 cutoff (Hz), 1 resonance Q; echo 0 delay (ms),
// 1 decay, 3 dry, 4 wet; distortion 0 level; chorus 0 dry, 1-3 the taps'
// wet mixes, 4 delay (ms), 5 rate (Hz), 6 depth; reverb 0 dry level,
// 1 room, 2 room HF (mB), 3 decay time (s), 4 decay HF ratio, 5 reflections
// level, 6 reflections delay, 7 reverb level, 8 reverb delay, 9 diffusion,
// 10 density, 11 HF reference, 12 room LF, 13 LF reference.
class DSP;
// A custom unit's read callback, on the mixer thread without the kit's lock
// (it may call the kit): `in` holds the block as mixed, `out` is the block
// that goes on, already holding the input, so a callback that writes nothing
// passes the mix through. Lengths in frames. Answers a kit code.
using DSPReadCallback = int (*)(DSP* unit, float* in, float* out, unsigned int length, int inChannels,
                                int outChannels);
struct DSPDescription
{
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
};

class DSP
{
public:
    static constexpr int kMaxParameters = 16;
    int Release();
    int Remove();
    int SetParameter(int index, float value);
    int GetParameter(int index, float* value) const;
    int SetBypass(bool bypass);
    int GetBypass(bool* bypass) const;
    int SetActive(bool active);
    int GetActive(bool* active) const;
    int GetType() const { return m_Type; }
    ChannelGroup* GetGroup() const { return m_Group; }
    void* GetUserData() const { return m_UserData; }
    struct State;

private:
    friend class System;
    friend class ChannelGroup;
    DSP(System* system, int type);
    ~DSP();
    void Process(float* buffer, size_t frames, int sampleRate);

    System* m_System;
    int m_Type;
    float m_Parameters[kMaxParameters] = {};
    bool m_Bypass = false;
    bool m_Active = true;
    bool m_Dirty = true;
    // Released while a mix was under way: detached, deleted after the block.
    bool m_Released = false;
    ChannelGroup* m_Group = nullptr;
    DSPReadCallback m_Read = nullptr;
    void* m_UserData = nullptr;
    std::unique_ptr<State> m_State;
};

// The 20 fields of a reverb environment: levels in millibels, times in
// seconds, references in hertz, diffusion and density in percent.
struct ReverbProperties
{
    int instance = 0;
    int environment = -1;
    float envDiffusion = 1.0f;
    int room = -10000, roomHF = 0, roomLF = 0;
    float decayTime = 1.0f, decayHFRatio = 0.5f, decayLFRatio = 1.0f;
    int reflections = -10000;
    float reflectionsDelay = 0.02f;
    int reverb = 0;
    float reverbDelay = 0.04f, modulationTime = 0.25f, modulationDepth = 0.0f;
    float hfReference = 5000.0f, lfReference = 250.0f, diffusion = 100.0f, density = 100.0f;
    unsigned int flags = 0;
};

// A sphere of 3D reverb: the listener inside the minimum distance hears its
// environment fully, between minimum and maximum fading out. Where spheres
// overlap, the one heard most strongly sets the environment. Channels send to
// it with their reverb room level (-10000 sends nothing).
class Reverb3D
{
public:
    int Release();
    int Set3DAttributes(const Vector3* position, float minDistance, float maxDistance);
    int Get3DAttributes(Vector3* position, float* minDistance, float* maxDistance) const;
    int SetProperties(const ReverbProperties& properties);
    int GetProperties(ReverbProperties* properties) const;
    int SetActive(bool active);
    int GetActive(bool* active) const;
    // How strongly a listener at the position hears it: 0..1.
    float WeightAt(const Vector3& listener) const;

private:
    friend class System;
    explicit Reverb3D(System* system) : m_System(system) {}
    System* m_System;
    Vector3 m_Position;
    float m_MinDistance = 1.0f, m_MaxDistance = 1.0f;
    ReverbProperties m_Properties;
    bool m_Active = true;
};

class ChannelGroup
{
public:
    // Appends an effect unit to this group's chain (moving it from any other).
    int AddDSP(DSP* unit);
    int Release();
    int SetVolume(float volume);
    int GetVolume(float* volume) const;
    int AddGroup(ChannelGroup* child);
    const std::string& GetName() const { return m_Name; }
    ChannelGroup* GetParent() const { return m_Parent; }
    // The product of this group's volume and its parents'.
    float EffectiveVolume() const;

private:
    friend class System;
    ChannelGroup(System* system, const char* name) : m_System(system), m_Name(name != nullptr ? name : "") {}
    System* m_System;
    std::string m_Name;
    float m_Volume = 1.0f;
    ChannelGroup* m_Parent = nullptr;
    std::vector<DSP*> m_Units;
    // This group's own mix while units are in use.
    std::vector<float> m_Mix;
};

// A block of kit memory of one memory type, through the installed callbacks.
class KitBuffer
{
public:
    KitBuffer() = default;
    ~KitBuffer();
    KitBuffer(const KitBuffer&) = delete;
    KitBuffer& operator=(const KitBuffer&) = delete;
    bool Allocate(size_t bytes, uint32_t type);
    void Free();
    uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    uint32_t m_Type = 0;
};

class Sound
{
public:
    int Release();
    // Raw access to a sample's storage (little-endian signed PCM or floats):
    // two regions when the range runs past the end and continues at the start.
    int Lock(unsigned int offset, unsigned int length, void** first, void** second, unsigned int* firstLength,
             unsigned int* secondLength);
    int Unlock(void* first, void* second, unsigned int firstLength, unsigned int secondLength);
    int GetDefaults(float* frequency) const;
    int GetLength(unsigned int* length, int unit) const;
    int GetFormat(int* type, int* format, int* channels, int* bits) const;
    int SetMode(uint32_t mode);
    int GetMode(uint32_t* mode) const;
    void* GetUserData() const { return m_UserData; }
    uint64_t LengthFrames() const { return m_Length; }
    int Channels() const { return m_Channels; }

private:
    friend class System;
    friend class Channel;
    Sound() = default;
    ~Sound();
    bool IsStream() const { return (m_Mode & kModeCreateStream) != 0; }
    // A stream whose frames come from the caller's reader, which runs outside the lock.
    bool IsUserStream() const { return IsStream() && (m_Mode & kModeOpenUser) != 0; }
    bool IsDecodedSample() const { return m_Storage.Data() != nullptr; }

    System* m_System = nullptr;
    uint32_t m_Mode = 0;
    int m_Type = kSoundTypeUnknown;
    int m_Format = kSampleFormatNone;
    int m_Channels = 0;
    float m_Frequency = 0.0f;
    uint64_t m_Length = 0;
    void* m_UserData = nullptr;
    // Decoded samples (sample mode), in m_Format.
    KitBuffer m_Storage;
    // The encoded bytes, for compressed samples and streams.
    KitBuffer m_Encoded;
    PCMLayout m_RawLayout;
    CreateSoundInfo m_Info;
    // A stream plays on one channel at a time, through this decoder.
    std::unique_ptr<Decoder> m_StreamDecoder;
    int m_StreamChannel = -1;
};

class System
{
public:
    static int Create(System** system);
    int Release();

    int SetOutput(int output);
    int GetOutput(int* output) const;
    int GetNumDrivers(int* count);
    int GetDriver(int* driver) const;
    int SetDriver(int driver);
    int GetDriverCaps(int driver, unsigned int* caps, int* controlPanelSpeakerMode);
    int SetSpeakerMode(int mode);
    int GetSpeakerMode(int* mode) const;
    int SetDSPBufferSize(unsigned int length, int count);
    int GetDSPBufferSize(unsigned int* length, int* count) const;
    int SetStreamBufferSize(unsigned int bytes);
    int SetCallback(SystemCallback callback);
    int Set3DRolloffCallback(RolloffCallback callback);
    int Init(int maxChannels, unsigned int flags, int sessionCategory, bool forceSpeakerOutput, bool mixWithOthers);
    int Close();
    int Update();
    int Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int Set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity, const Vector3* forward,
                                const Vector3* up);
    int GetDSPClock(uint64_t* clock) const;
    int GetSoftwareFormat(int* sampleRate, int* outputChannels) const;
    int CreateSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound);
    int PlaySound(Sound* sound, bool paused, Channel* channel);
    int CreateChannelGroup(const char* name, ChannelGroup** group);
    int GetMasterChannelGroup(ChannelGroup** group);
    // A new effect unit of a kDSPType, with that type's default parameters.
    int CreateDSPByType(int type, DSP** unit);
    // A new custom unit running the description's read callback.
    int CreateDSP(const DSPDescription* description, DSP** unit);
    // Plays a unit as a channel's sound: each block it reads silence and
    // writes what the channel plays (the unit leaves its group's chain).
    int PlayDSP(DSP* unit, bool paused, Channel* channel);
    // A new 3D reverb, active, with the "off" environment until set.
    int CreateReverb(Reverb3D** reverb);
    // The weight of the environment the listener hears (0: none), as Update found it.
    float GetZoneReverbWeight() const;

    // The manual output: mixes `frames` stereo frames into out (2 x frames
    // floats) and advances the clock. kKitErrInvalidParam on another output.
    int MixManual(float* out, size_t frames);
    // A stand-in device for tests of the manual output: its control-panel
    // speaker mode, and the highest speaker mode it accepts.
    void SetManualDeviceSpeakerModes(int controlPanelMode, int highestMode);
    // Tells the device-change callback (as a device notification would).
    int NotifyDeviceListChanged();
    bool IsInitialized() const { return m_Initialized; }
    // Channels taken (playing, paused or waiting for their start).
    int GetChannelsPlaying() const;

    // Frames one mixing block has, and how many blocks the output queues:
    // 3 x 512 frames at 44.1 kHz put a sound 35 ms behind its play call,
    // inside the 50 ms a tap's sound may lag before players notice.
    static constexpr unsigned int kDefaultBufferLength = 512;
    static constexpr int kDefaultBufferCount = 3;
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr int kMaxSpeakerMode = 7;

    struct ChannelState;
    struct OutputDevice;

private:
    friend class Channel;
    friend class Sound;
    friend class ChannelGroup;
    friend class DSP;
    friend class Reverb3D;
    System();
    ~System();
    ChannelState* Resolve(const Channel& channel);
    const ChannelState* Resolve(const Channel& channel) const;
    void FreeChannel(ChannelState& state);
    void ReleaseSoundChannels(Sound* sound);
    void ReleaseGroup(ChannelGroup* group);
    int LoadSoundData(Sound& sound, const uint8_t* bytes, size_t size);
    // Mixes one block into out: the caller holds the mix lock, not the
    // system's lock, which this takes and lets go around outside code.
    void MixBlock(float* out, size_t frames);
    void MixLocked(std::unique_lock<std::mutex>& lock, float* out, size_t frames);
    void MixChannel(std::unique_lock<std::mutex>& lock, ChannelState& channel, float* out, size_t frames);
    // Reads, before the block is mixed, what the user streams' channels will
    // need of it, each reader called without the lock.
    void FillUserStreams(std::unique_lock<std::mutex>& lock, size_t frames);
    // Runs a unit over a block: a custom unit's callback without the lock.
    void RunUnit(std::unique_lock<std::mutex>& lock, DSP* unit, float* buffer, size_t frames);
    // Marks the sound or unit whose callback is about to run, lets the lock
    // go; and takes it again, waking those who wait for the call to end.
    void EnterCallback(std::unique_lock<std::mutex>& lock, const void* object);
    void LeaveCallback(std::unique_lock<std::mutex>& lock);
    // Waits, holding the lock otherwise, until the object's callback is not
    // running; returns at once on the mixing thread itself.
    void WaitForCallback(std::unique_lock<std::mutex>& lock, const void* object);
    bool OnMixingThread() const { return m_MixingThread.load() == std::this_thread::get_id(); }
    // Deletes what was released during the block; the caller holds the lock.
    void DeleteDeferred();
    // The channel's left and right gains: its volume under its group's, panned,
    // and for a 3D channel its distance gain and placement blended by its pan level.
    static void StereoGains(const ChannelState& channel, bool is3D, float& left, float& right);
    // False when the channel was stopped or taken while its unit ran.
    bool MixUnitChannel(std::unique_lock<std::mutex>& lock, ChannelState& channel, float* out, size_t frames,
                        size_t begin, size_t end, bool is3D, float sendGain);
    // A free channel, or the least important one stopped; the caller holds the lock.
    ChannelState* TakeChannel(int* index);
    // Mixes through the group tree, each group's units on its own mix.
    void MixThroughUnits(std::unique_lock<std::mutex>& lock, float* out, size_t frames);
    void DetachUnit(DSP* unit);
    // Picks the environment the listener hears; the caller holds the lock.
    void UpdateZoneReverb();
    // Adds the zones' reverb of the channels' sends to out.
    void MixZoneReverb(float* out, size_t frames);
    size_t GatherFrames(ChannelState& channel, uint64_t first, size_t count, float* out, bool* ended);
    void Compute3D(ChannelState& channel);
    void StopOutput();
    void OutputThreadMain();
    bool StartOpenAL();
    bool OpenALDeviceAvailable();

    // One block at a time; Close waits here for a manual mix to end.
    std::mutex m_MixLock;
    mutable std::mutex m_Lock;
    // The thread mixing a block now (none outside a mix).
    std::atomic<std::thread::id> m_MixingThread{};
    // Under m_Lock: a block is being mixed, so releases are deferred; the
    // sound or unit whose outside code runs now, and its end's signal.
    bool m_Mixing = false;
    const void* m_InCallback = nullptr;
    std::condition_variable m_CallbackDone;
    std::vector<Sound*> m_DeferredSounds;
    std::vector<DSP*> m_DeferredUnits;
    std::vector<ChannelGroup*> m_DeferredGroups;
    // The mixer's own copies: a user stream's frames as its reader gave
    // them, and a group's units as the block found them.
    std::vector<float> m_StreamPiece;
    std::vector<DSP*> m_UnitsToRun;
    int m_Output = kOutputAutoDetect;
    int m_SelectedOutput = kOutputAutoDetect;
    int m_Driver = 0;
    int m_SpeakerMode = 2;
    int m_ManualControlPanelMode = 2;
    int m_ManualHighestMode = kMaxSpeakerMode;
    unsigned int m_BufferLength = kDefaultBufferLength;
    int m_BufferCount = kDefaultBufferCount;
    unsigned int m_StreamBufferSize = 16384;
    int m_SampleRate = kDefaultSampleRate;
    bool m_Initialized = false;
    SystemCallback m_SystemCallback = nullptr;
    RolloffCallback m_RolloffCallback = nullptr;
    float m_DopplerScale = 1.0f;
    float m_DistanceFactor = 1.0f;
    float m_RolloffScale = 1.0f;
    Vector3 m_ListenerPosition, m_ListenerVelocity, m_ListenerForward{0, 0, 1}, m_ListenerUp{0, 1, 0};
    uint64_t m_Clock = 0;
    uint32_t m_NextStart = 0;
    ChannelGroup* m_Master = nullptr;
    std::vector<ChannelGroup*> m_Groups;
    std::vector<DSP*> m_Units;
    size_t m_AttachedUnits = 0;
    std::vector<Reverb3D*> m_Reverbs;
    // The zones' shared reverb, its send bus and the weight it is heard with.
    DSP* m_ZoneUnit = nullptr;
    std::vector<float> m_ZoneSend;
    float m_ZoneWeight = 0.0f;
    std::vector<float> m_UnitBlock;
    std::vector<std::pair<int, ChannelGroup*>> m_MixOrder;
    std::vector<Sound*> m_Sounds;
    std::vector<std::unique_ptr<ChannelState>> m_Channels;
    std::vector<float> m_Scratch;
    int m_OpenALProbe = -1; // -1 not asked, 0 no device, 1 a device opens
    std::unique_ptr<OutputDevice> m_Device;
    std::thread m_Thread;
    std::atomic<bool> m_Running{false};
    std::condition_variable m_Wake;
};
} // namespace audiokit
