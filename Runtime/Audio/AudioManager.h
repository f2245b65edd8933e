#pragma once

#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstdint>
#include <string>

class AudioListener;
class AudioReverbZone;
class AudioSource;
class GameObject;

// The names of the four channel groups every sound is mixed through.
constexpr const char* kFXIgnoreVolGroupName = "FX_IgnoreVol";
constexpr const char* kFXUseVolGroupName = "FX_UseVol";
constexpr const char* kNoFXIgnoreVolGroupName = "NoFX_IgnoreVol";
constexpr const char* kNoFXUseVolGroupName = "NoFX_UseVol";

// The output the kit is started on: 0 lets it find a device (silent without
// one); a test asks for the manual output. Takes effect at the next start.
void SetAudioKitOutputOverride(int output);
int GetAudioKitOutputOverride();
// The memory label of a kit allocation of the memory type.
int AudioMemoryLabelForType(uint32_t type);

// The global manager of sound: the project's audio settings, the kit's system
// and its channel-group tree, the lists of live sources and listeners, and
// the per-frame and per-step drive of them; pause and resume, and the
// sample-exact start times of delayed plays. Main thread only.
class AudioManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kVirtualChannelCount = 100;
    static constexpr unsigned int kStreamBufferBytes = 64000;
    static constexpr int kDSPBufferCount = 4;

    AudioManager(MemoryLabel label, ObjectCreationMode mode);
    ~AudioManager() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;

    bool InitSystem();
    bool SetupDriverAndSpeakers();
    void CloseSystem();
    void ReloadSystem();
    // True for 0; otherwise logs context + the kit's text, keeps both as the last error.
    bool CheckKitResult(int result, const char* context);

    void Update();
    void FixedUpdate();
    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }

    void MoveSource(AudioSource& source, bool paused);
    void ScheduleSource(AudioSource& source, double delay);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);
    int GetReverbZoneCount() const { return int(m_ReverbZones.size()); }
    AudioListener* GetFirstListener() const;
    void UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward);
    // 1 when the object or an ancestor has a rigid body (fixed step), else 2 (frame step).
    static int GetVelocityUpdateMode(GameObject& gameObject);

    // The kit factories of clips: null without a kit or on a kit error (kept as the last error, not logged).
    audiokit::Sound* CreateSound(const char* nameOrData, const audiokit::CreateSoundInfo* info, uint32_t mode,
                                 bool useHardware);
    audiokit::Channel CreateChannel(audiokit::Sound* sound, bool paused);

    audiokit::System* GetSystem() const { return m_System; }
    bool IsKitRunning() const { return m_System != nullptr && m_Master != nullptr; }
    audiokit::ChannelGroup* GetChannelGroup(bool effects, bool useVolume) const;
    audiokit::ChannelGroup* GetMasterGroup() const { return m_Master; }

    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetRolloffScale() const { return m_RolloffScale; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    int GetSpeakerMode() const { return m_SpeakerMode; }
    void SetSpeakerMode(int mode) { m_SpeakerMode = mode; }
    int GetStartedSpeakerMode() const { return m_StartedSpeakerMode; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }
    void SetDSPBufferSize(int size) { m_DSPBufferSize = size; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    void SetAudioDisabled(bool disabled) { m_DisableAudio = disabled; }
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }
    uint64_t GetPausedTicks() const { return m_PausedTicks; }
    // The kit's output sample rate (44,100 without a kit).
    int GetOutputSampleRate() const;
    int GetActiveSourceCount() const { return m_Sources.size(); }
    int GetPausedSourceCount() const { return m_PausedSources.size(); }

private:
    void ProcessScheduledSources();

    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int m_SpeakerMode = 2;
    int m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

    float m_AppliedVolume = 1.0f;
    bool m_IsPaused = false;
    IntrusiveList<AudioSource> m_Sources;
    IntrusiveList<AudioSource> m_PausedSources;
    IntrusiveList<AudioListener> m_Listeners;
    IntrusiveList<AudioSource> m_ScheduledSources;
    IntrusiveList<AudioReverbZone> m_ReverbZones;
    audiokit::System* m_System = nullptr;
    audiokit::ChannelGroup* m_Master = nullptr;
    audiokit::ChannelGroup* m_FXIgnoreVol = nullptr;
    audiokit::ChannelGroup* m_FXUseVol = nullptr;
    audiokit::ChannelGroup* m_NoFXIgnoreVol = nullptr;
    audiokit::ChannelGroup* m_NoFXUseVol = nullptr;
    int m_StartedSpeakerMode = 2;
    unsigned int m_DriverCaps = 0;
    int m_ControlPanelSpeakerMode = 2;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    uint64_t m_PausedTicks = 0;
    uint64_t m_PauseStartTicks = 0;
};

AudioManager* GetAudioManagerPtr();
AudioManager& GetAudioManager();

template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_SpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    transfer.Align();
}
