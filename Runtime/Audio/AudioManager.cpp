/*
 * Owns the kit's system object and the lists of active listeners, sources and reverb zones, and
 * drives them every frame. AwakeAfterLoad starts the kit, or restarts it when the requested
 * speaker mode has changed; closing and reloading walk the audio objects in a fixed order, because
 * they hold kit objects that depend on one another. Started sources wait in a scheduled list until
 * the next Update gives them their delay and moves them to the playing or the paused list. A
 * global pause is measured on the kit's clock, so that delayed starts can be shifted by its
 * length.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr int kStereoSpeakerMode = 2;
// Passed to the kit as requested, even when it is above the mode the device reports.
constexpr int kAlwaysRequestedSpeakerMode = 7;
constexpr unsigned int kProfilerInitFlag = 0x20;
constexpr int kSessionPlayAndRecord = 4;
constexpr int kSessionSoloAmbient = 2;
constexpr int kSessionAmbient = 1;
// Used for both allocating and reallocating, so a block keeps its alignment when it grows.
constexpr int kKitAlignment = 16;

// Read in InitSystem, so a change takes effect at the next start of the kit.
int s_OutputOverride = audiokit::kOutputAutoDetect;

// The three memory hooks derive the label from the kit's type in the same way, so a block is freed
// under the label it was allocated with as long as the kit passes the same type.
void* KitMemoryAlloc(unsigned int size, uint32_t type)
{
    return GetMemoryManager().Allocate(size, kKitAlignment, MemoryLabel(AudioMemoryLabelForType(type)));
}

void* KitMemoryRealloc(void* pointer, unsigned int size, uint32_t type)
{
    return GetMemoryManager().Reallocate(pointer, size, kKitAlignment, MemoryLabel(AudioMemoryLabelForType(type)));
}

void KitMemoryFree(void* pointer, uint32_t type)
{
    GetMemoryManager().Deallocate(pointer, MemoryLabel(AudioMemoryLabelForType(type)));
}

// The kit calls this with the channel's user data; a channel that leads to no source gets 0.
float KitRolloff(void* channelUserData, float distance)
{
    const AudioSource* source = AudioSource::GetSourceFromChannelUserData(channelUserData);
    return source != nullptr ? source->ComputeRolloff(distance) : 0.0f;
}

int KitSystemCallback(audiokit::System* system, int notification)
{
    if (notification != audiokit::kNotificationDeviceListChanged)
        return audiokit::kKitOK;
    // With no driver left there is nothing to switch to, so the notification is accepted and the
    // current state stays.
    int drivers = 0;
    if (system->GetNumDrivers(&drivers) != audiokit::kKitOK || drivers == 0)
        return audiokit::kKitOK;
    // Driver 0 is the first in the kit's list. If it cannot be opened the error is logged and also
    // returned to the kit.
    const int result = system->SetDriver(0);
    if (result != audiokit::kKitOK)
    {
        const std::string message =
            std::string("Default audio device was changed, but the audio system failed to initialize it (") +
            audiokit::KitResultText(result) +
            "). This may be because the audio device that Nexil was started on and the device switched to have "
            "different sampling rates or speaker configurations. To get sound back you can either adjust the "
            "sampling rate on the new device (on Windows using the control panel, on Mac via the Audio MIDI Setup "
            "application), switch back to the old device or restart Nexil.";
        ErrorString(message.c_str());
    }
    return result;
}

audiokit::Vector3 ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

// A delay in seconds times the rate as a clock count: not-a-number and
// negative products give 0, and products past the clock's range are held at
// its end, so no conversion is undefined.
uint64_t DelayTicks(double seconds, int rate)
{
    const double ticks = seconds * double(rate);
    // Written as a negated test because NaN compares false with everything and so lands here too.
    if (!(ticks > 0.0))
        return 0;
    // The limit is 2 to the power 64 minus 2048, the largest double below the end of the 64-bit
    // range.
    if (ticks >= 18446744073709549568.0)
        return std::numeric_limits<uint64_t>::max();
    // The fraction is cut off: 0.5 seconds at 48000 gives 24000 ticks.
    return uint64_t(ticks);
}
} // namespace

void SetAudioKitOutputOverride(int output)
{
    s_OutputOverride = output;
}

int GetAudioKitOutputOverride()
{
    return s_OutputOverride;
}

int AudioMemoryLabelForType(uint32_t type)
{
    // Only the low 16 bits select the label, so flags in the upper half do not matter. Both stream
    // types share one label, and unknown types fall back to the general one.
    switch (type & 0xFFFFu)
    {
    case audiokit::kMemoryStreamFile:
    case audiokit::kMemoryStreamDecode:
        return kMemFMODStream;
    case audiokit::kMemorySampleData:
        return kMemFMODSample;
    case audiokit::kMemoryMixBuffer:
        return kMemFMODExtraDSP;
    default:
        return kMemFMOD;
    }
}

// Null while the manager slot is empty, so callers have to test the result.
AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerFromSlotIfExists(ManagerContext::kAudioManager));
}

// For callers that know the manager exists; the pointer is dereferenced without a test.
AudioManager& GetAudioManager()
{
    return *GetAudioManagerPtr();
}

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager()
{
    // Closing comes first because it makes sources, filters and clips give up their kit objects
    // while the system still exists. CloseSystem keeps m_System for a restart, so the release
    // happens here.
    CloseSystem();
    if (m_System != nullptr)
        m_System->Release();
    m_System = nullptr;
}

// Sets the stored settings without touching a running kit; AwakeAfterLoad is what applies them.
void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_SpeedOfSound = 347.0f;
    m_DopplerFactor = 1.0f;
    m_SpeakerMode = kStereoSpeakerMode;
    // Zero means SetupDriverAndSpeakers leaves the kit's own buffer size alone.
    m_DSPBufferSize = 0;
    m_DisableAudio = false;
}

// Turns a kit result into a bool so that start-up steps can be chained with ||. A failure is
// logged and remembered; a success does not clear the remembered error. The context is joined
// directly to the error text, so it should bring its own separator.
bool AudioManager::CheckKitResult(int result, const char* context)
{
    if (result == audiokit::kKitOK)
        return true;
    m_LastErrorText = audiokit::KitResultText(result);
    m_LastErrorCode = result;
    const std::string message = std::string(context != nullptr ? context : "") + m_LastErrorText;
    ErrorString(message.c_str());
    return false;
}

// Brings the kit up in a fixed order: system object, output, driver and speakers, callbacks, then
// groups. It stops at the first failure and returns false.
bool AudioManager::InitSystem()
{
    const std::string debugLevel = GetFirstCommandLineValue("fmoddebuglevel");
    audiokit::DebugSetLevel(std::atoi(debugLevel.c_str()));
    // A restart finds the system object still there, since CloseSystem does not release it, and
    // skips this step. The memory hooks are installed before Create so that the system's own
    // allocations go through them.
    if (m_System == nullptr)
    {
        audiokit::MemoryInitialize(&KitMemoryAlloc, &KitMemoryRealloc, &KitMemoryFree);
        if (!CheckKitResult(audiokit::System::Create(&m_System), "FMOD failed to initialize ... "))
            return false;
    }
    // The output a test asked for; otherwise the kit looks for a device.
    m_System->SetOutput(s_OutputOverride);
    if (!SetupDriverAndSpeakers())
        return false;
    if (!CheckKitResult(m_System->SetStreamBufferSize(kStreamBufferBytes), "FMOD failed to initialize ... ") ||
        !CheckKitResult(m_System->SetCallback(&KitSystemCallback), "FMOD failed to setup system callbacks ... ") ||
        !CheckKitResult(m_System->Set3DRolloffCallback(&KitRolloff), "FMOD failed to setup channel callbacks ... "))
        return false;
    const char* kGroups = "FMOD failed to setup channel groups ... ";
    // Builds two chains under the master: FXIgnoreVol with FXUseVol inside it, and NoFXIgnoreVol
    // with NoFXUseVol inside it. Listener effects sit on FXIgnoreVol and so reach both groups of
    // the first chain, while SetVolume scales just the two inner groups.
    if (!CheckKitResult(m_System->GetMasterChannelGroup(&m_Master), kGroups) ||
        !CheckKitResult(m_System->CreateChannelGroup(kFXIgnoreVolGroupName, &m_FXIgnoreVol), kGroups) ||
        !CheckKitResult(m_System->CreateChannelGroup(kFXUseVolGroupName, &m_FXUseVol), kGroups) ||
        !CheckKitResult(m_System->CreateChannelGroup(kNoFXIgnoreVolGroupName, &m_NoFXIgnoreVol), kGroups) ||
        !CheckKitResult(m_System->CreateChannelGroup(kNoFXUseVolGroupName, &m_NoFXUseVol), kGroups) ||
        !CheckKitResult(m_Master->AddGroup(m_FXIgnoreVol), kGroups) ||
        !CheckKitResult(m_FXIgnoreVol->AddGroup(m_FXUseVol), kGroups) ||
        !CheckKitResult(m_Master->AddGroup(m_NoFXIgnoreVol), kGroups) ||
        !CheckKitResult(m_NoFXIgnoreVol->AddGroup(m_NoFXUseVol), kGroups))
    {
        m_Master = nullptr;
        return false;
    }
    // Records the requested mode, not the one the device allowed. AwakeAfterLoad compares against
    // the request, so storing a lowered mode would make it restart the kit on each load.
    m_StartedSpeakerMode = m_SpeakerMode;
    return true;
}

bool AudioManager::SetupDriverAndSpeakers()
{
    int drivers = 0;
    if (!CheckKitResult(m_System->GetNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    // A machine without an audio device still gets a running kit, with its output discarded.
    if (drivers == 0 &&
        !CheckKitResult(m_System->SetOutput(audiokit::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    const char* kCaps = "FMOD failed to get driver capabilities ... ";
    if (!CheckKitResult(m_System->GetDriver(&driver), kCaps) ||
        !CheckKitResult(m_System->GetDriverCaps(driver, &m_DriverCaps, &m_ControlPanelSpeakerMode), kCaps))
        return false;
    // The request is capped at the device's reported mode: a request of 6 on a device reporting 2
    // becomes 2, while 7 passes through.
    const int mode = m_SpeakerMode <= m_ControlPanelSpeakerMode || m_SpeakerMode == kAlwaysRequestedSpeakerMode
                         ? m_SpeakerMode
                         : m_ControlPanelSpeakerMode;
    // Tested directly and not through CheckKitResult, because a refusal here is not final: stereo
    // is tried next, and the start fails if that is refused as well.
    if (m_System->SetSpeakerMode(mode) != audiokit::kKitOK)
    {
        ErrorString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                    "stereo.");
        if (!CheckKitResult(m_System->SetSpeakerMode(kStereoSpeakerMode), "FMOD failed to set speaker mode ... "))
            return false;
    }
    const unsigned int flags = HasCommandLineSwitch("fmodprofiler") ? kProfilerInitFlag : 0;
    // The audio session of the device (stored by the kit; a desktop output has none).
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const bool recording = settings != nullptr && settings->prepareIOSForRecording;
    const bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    // Recording takes precedence over overriding the music, so with both set the play-and-record
    // session is chosen.
    const int category = recording ? kSessionPlayAndRecord : overrideMusic ? kSessionSoloAmbient : kSessionAmbient;
    if (m_DSPBufferSize != 0 &&
        !CheckKitResult(m_System->SetDSPBufferSize(static_cast<unsigned int>(m_DSPBufferSize), kDSPBufferCount),
                        "FMOD failed to set DSP Buffer size ... "))
        return false;
    // Last, since the output, speaker mode and buffer size above have to be in place when the kit
    // starts.
    return CheckKitResult(m_System->Init(kVirtualChannelCount, flags, category, false, !overrideMusic),
                          "FMOD failed to initialize ... ");
}

void AudioManager::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // First load, or an earlier start that failed: try to start, and give up quietly if the kit
    // still does not run. A fresh start begins unpaused.
    if (!IsKitRunning())
    {
        InitSystem();
        m_IsPaused = false;
        if (!IsKitRunning())
            return;
    }
    // The speaker mode is chosen before Init, so changing it takes a full restart.
    if (m_SpeakerMode != m_StartedSpeakerMode)
    {
        ReloadSystem();
        if (!IsKitRunning())
            return;
    }
    // A start or restart creates new groups, which do not know the volume yet, so it is applied
    // after both branches. The same goes for the 3D settings.
    SetVolume(m_Volume);
    m_System->Set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// The value is kept even when there are no groups, and AwakeAfterLoad applies it once the kit
// runs. The groups that ignore the volume are left out.
void AudioManager::SetVolume(float volume)
{
    m_Volume = volume;
    m_AppliedVolume = volume;
    if (m_FXUseVol != nullptr)
        m_FXUseVol->SetVolume(m_AppliedVolume);
    if (m_NoFXUseVol != nullptr)
        m_NoFXUseVol->SetVolume(m_AppliedVolume);
}

// Takes things down from users to resources: sources, listener filters and reverb zones first,
// then the groups, then the clips' sounds, and the system last. The system object itself stays for
// a later InitSystem.
void AudioManager::CloseSystem()
{
    if (m_System != nullptr)
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(AudioSource::kClassID, &objects, false);
        for (Object* object : objects)
            static_cast<AudioSource*>(object)->ReleaseAll();
        objects.clear();
        Object::FindAllDerivedObjectPointers(AudioListener::kClassID, &objects, false);
        for (Object* object : objects)
            static_cast<AudioListener*>(object)->ReleaseFilters();
        objects.clear();
        Object::FindAllDerivedObjectPointers(AudioReverbZone::kClassID, &objects, false);
        for (Object* object : objects)
            static_cast<AudioReverbZone*>(object)->ReleaseReverb();
        // Clearing the members lets SetVolume skip the groups until new ones exist.
        for (audiokit::ChannelGroup** group : {&m_FXIgnoreVol, &m_NoFXIgnoreVol, &m_FXUseVol, &m_NoFXUseVol})
        {
            if (*group != nullptr)
                (*group)->Release();
            *group = nullptr;
        }
        // Just forgotten, not released: the master was obtained from the system, not created here.
        m_Master = nullptr;
        objects.clear();
        Object::FindAllDerivedObjectPointers(AudioClip::kClassID, &objects, false);
        for (Object* object : objects)
            static_cast<AudioClip*>(object)->ReleaseSounds();
        m_System->Close();
        DropScriptSampleBuffers();
    }
}

// Restarts the kit and rebuilds in order of dependence: clips get their sounds back before the
// sources that play them wake, and script filter units are remade before sources and listeners
// attach filters.
void AudioManager::ReloadSystem()
{
    CloseSystem();
    InitSystem();
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(AudioClip::kClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioClip*>(object)->ReloadAfterRestart();
    ReloadScriptFilterUnits();
    objects.clear();
    Object::FindAllDerivedObjectPointers(AudioSource::kClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioSource*>(object)->AwakeAfterLoad(0);
    objects.clear();
    Object::FindAllDerivedObjectPointers(AudioListener::kClassID, &objects, false);
    for (Object* object : objects)
        static_cast<AudioListener*>(object)->ApplyFilters();
    objects.clear();
    Object::FindAllDerivedObjectPointers(AudioReverbZone::kClassID, &objects, false);
    for (Object* object : objects)
        if (static_cast<AudioReverbZone*>(object)->GetNode().IsInList())
            static_cast<AudioReverbZone*>(object)->Init();
}

int AudioManager::GetOutputSampleRate() const
{
    // The default is the answer when there is no system.
    int rate = audiokit::System::kDefaultSampleRate;
    if (m_System != nullptr)
        m_System->GetSoftwareFormat(&rate, nullptr);
    return rate;
}

// Starts what ScheduleSource queued since the last Update. A negative delay counts from now; a
// positive one is a point on a time line that leaves out global pauses; zero, NaN and infinity set
// no delay. At 48000 with the clock at 96000, -0.5 starts at 120000, while 3.0 with 4800 paused
// ticks starts at 148800.
void AudioManager::ProcessScheduledSources()
{
    for (auto* node = m_ScheduledSources.first(); node != nullptr;)
    {
        auto* next = m_ScheduledSources.next(node);
        AudioSource& source = *node->GetOwner();
        const double delay = source.GetScheduledDelay();
        const audiokit::Channel& channel = source.GetMainChannel();
        if (delay != 0.0 && std::isfinite(delay))
        {
            const int rate = GetOutputSampleRate();
            uint64_t clock = 0;
            m_System->GetDSPClock(&clock);
            const uint64_t ticks = DelayTicks(std::fabs(delay), rate);
            uint64_t start = delay < 0.0 ? clock + ticks : ticks + m_PausedTicks;
            // An unsigned sum that overflows ends up below its operands; the start is then held at
            // the last possible tick.
            if (start < ticks)
                start = std::numeric_limits<uint64_t>::max();
            channel.SetDelay(true, start);
            source.SetHasStartDelay(true);
        }
        // The delay is set before the channel is let go, so a delayed sound cannot begin early. A
        // global pause holds the source back unless it ignores listener pauses.
        const bool paused = source.IsPausedByUser() || (m_IsPaused && !source.GetIgnoreListenerPause());
        channel.SetPaused(paused);
        MoveSource(source, paused);
        node = next;
    }
    // Emptied once all entries are handled, so that the next frame does not start them again.
    while (auto* node = m_ScheduledSources.first())
        node->RemoveFromList();
}

// Listeners, sources and zones are brought up to date before the kit's own update, so it mixes
// with this frame's positions.
void AudioManager::Update()
{
    if (!IsKitRunning())
        return;
    ProcessScheduledSources();
    for (auto* node = m_Listeners.first(); node != nullptr;)
    {
        // Read before the call, because an owner may unlink itself while it updates. The other
        // loops do the same.
        auto* next = m_Listeners.next(node);
        node->GetOwner()->Update();
        node = next;
    }
    for (auto* node = m_Sources.first(); node != nullptr;)
    {
        auto* next = m_Sources.next(node);
        node->GetOwner()->Update();
        node = next;
    }
    for (auto* node = m_ReverbZones.first(); node != nullptr;)
    {
        auto* next = m_ReverbZones.next(node);
        node->GetOwner()->Update();
        node = next;
    }
    m_System->Update();
}

// Gives listeners and sources their fixed step. A listener acts on it only in velocity mode 1 and
// otherwise waits for Update.
void AudioManager::FixedUpdate()
{
    if (!IsKitRunning())
        return;
    for (auto* node = m_Listeners.first(); node != nullptr;)
    {
        auto* next = m_Listeners.next(node);
        node->GetOwner()->FixedUpdate();
        node = next;
    }
    for (auto* node = m_Sources.first(); node != nullptr;)
    {
        auto* next = m_Sources.next(node);
        node->GetOwner()->FixedUpdate();
        node = next;
    }
}

void AudioManager::SetPause(bool pause)
{
    // A repeated pause must not reach the code below, as it would overwrite the start tick and
    // lose part of the paused time.
    if (pause == m_IsPaused)
        return;
    m_IsPaused = pause;
    if (!IsKitRunning())
        return;
    if (pause)
    {
        m_System->GetDSPClock(&m_PauseStartTicks);
        // Copied first because pausing and MoveSource can change m_Sources during the walk.
        std::vector<AudioSource*> playing;
        for (auto* node = m_Sources.first(); node != nullptr; node = m_Sources.next(node))
            playing.push_back(node->GetOwner());
        for (AudioSource* source : playing)
        {
            if (!source->GetIgnoreListenerPause() && source->IsPlaying())
                source->Pause();
            source->PauseOneShots(true);
        }
        for (AudioSource* source : playing)
            if (source->IsPausedByUser() && source->GetMembershipNode().IsInList())
                MoveSource(*source, true);
        return;
    }
    uint64_t now = 0;
    m_System->GetDSPClock(&now);
    // A pause from tick 48000 to 72000 gives 24000. The sum in m_PausedTicks serves sources
    // scheduled later, while ShiftDelays corrects those that already have a delay.
    const uint64_t pausedFor = now - m_PauseStartTicks;
    m_PausedTicks += pausedFor;
    std::vector<AudioSource*> paused;
    for (auto* node = m_PausedSources.first(); node != nullptr; node = m_PausedSources.next(node))
        paused.push_back(node->GetOwner());
    for (AudioSource* source : paused)
    {
        source->ResumeFromGlobalPause();
        source->ShiftDelays(pausedFor);
    }
    for (auto* node = m_Sources.first(); node != nullptr; node = m_Sources.next(node))
        node->GetOwner()->PauseOneShots(false);
}

// A source has one membership node, so it is either in the playing list or in the paused list, not
// in both.
void AudioManager::MoveSource(AudioSource& source, bool paused)
{
    IntrusiveListNode<AudioSource>& node = source.GetMembershipNode();
    node.RemoveFromList();
    (paused ? m_PausedSources : m_Sources).push_back(node);
}

// Nothing starts here; the next Update does that. Scheduling the same source again replaces its
// delay and moves it to the end of the queue.
void AudioManager::ScheduleSource(AudioSource& source, double delay)
{
    source.SetScheduledDelay(delay);
    IntrusiveListNode<AudioSource>& node = source.GetScheduledNode();
    node.RemoveFromList();
    m_ScheduledSources.push_back(node);
}

// Both nodes have to go, or a source removed before its start would still be handled by
// ProcessScheduledSources.
void AudioManager::RemoveSource(AudioSource& source)
{
    source.GetMembershipNode().RemoveFromList();
    source.GetScheduledNode().RemoveFromList();
}

void AudioManager::AddListener(AudioListener& listener)
{
    // Unlinking first makes a repeated add move the listener to the end, where it would otherwise
    // be linked twice.
    listener.GetNode().RemoveFromList();
    m_Listeners.push_back(listener.GetNode());
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.GetNode().RemoveFromList();
}

void AudioManager::AddReverbZone(AudioReverbZone& zone)
{
    zone.GetNode().RemoveFromList();
    m_ReverbZones.push_back(zone.GetNode());
}

void AudioManager::RemoveReverbZone(AudioReverbZone& zone)
{
    zone.GetNode().RemoveFromList();
}

// The listener that has been in the list longest, or null when there is none.
AudioListener* AudioManager::GetFirstListener() const
{
    auto* node = m_Listeners.first();
    return node != nullptr ? node->GetOwner() : nullptr;
}

void AudioManager::UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                            const Vector3f& forward)
{
    if (!IsKitRunning())
        return;
    const audiokit::Vector3 p = ToKit(position), v = ToKit(velocity), f = ToKit(forward), u = ToKit(up);
    // The kit takes forward before up, the reverse of this method's parameters. Everything goes to
    // listener 0, so with several active listeners the last one to report wins.
    m_System->Set3DListenerAttributes(0, &p, &v, &f, &u);
}

// Looks for a rigidbody on the object and then on its parents, since a body higher up moves the
// whole branch. 1 stands for the fixed step, 2 for the frame update.
int AudioManager::GetVelocityUpdateMode(GameObject& gameObject)
{
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner != nullptr && owner->QueryComponentDerived(kRigidbodyClassID) != nullptr)
            return 1;
    }
    return 2;
}

// The flags pick one of the four groups: effects without volume gives FXIgnoreVol, where listener
// filters go. The result is null while the kit is closed.
audiokit::ChannelGroup* AudioManager::GetChannelGroup(bool effects, bool useVolume) const
{
    if (effects)
        return useVolume ? m_FXUseVol : m_FXIgnoreVol;
    return useVolume ? m_NoFXUseVol : m_NoFXIgnoreVol;
}

audiokit::Sound* AudioManager::CreateSound(const char* nameOrData, const audiokit::CreateSoundInfo* info,
                                           uint32_t mode, bool useHardware)
{
    if (!IsKitRunning())
        return nullptr;
    // The info is changed below, so a copy is used and the caller's stays untouched; a null info
    // means defaults.
    audiokit::CreateSoundInfo extended;
    if (info != nullptr)
        extended = *info;
    if ((mode & audiokit::kModeCreateStream) != 0)
    {
        // A stream given as MPEG is first tried through the audio queue, where useHardware picks
        // the policy.
        if (extended.suggestedSoundType == audiokit::kSoundTypeMPEG)
            extended.suggestedSoundType = audiokit::kSoundTypeAudioQueue;
        extended.audioQueuePolicy = useHardware ? 0 : 1;
    }
    audiokit::Sound* sound = nullptr;
    int result = m_System->CreateSound(nameOrData, mode, &extended, &sound);
    // The suggested type did not fit the data, so MPEG gets one more try. Other errors are not
    // retried.
    if (result == audiokit::kKitErrFormat)
    {
        extended.suggestedSoundType = audiokit::kSoundTypeMPEG;
        result = m_System->CreateSound(nameOrData, mode, &extended, &sound);
    }
    if (result != audiokit::kKitOK)
    {
        // Remembered but not logged, unlike in CheckKitResult, so the caller has to react to the
        // null.
        m_LastErrorText = audiokit::KitResultText(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    sound->SetMode(audiokit::kModeLoopOff);
    return sound;
}

audiokit::Channel AudioManager::CreateChannel(audiokit::Sound* sound, bool paused)
{
    audiokit::Channel channel;
    if (!IsKitRunning() || sound == nullptr)
        return channel;
    // During a global pause a new channel starts paused whatever the caller asked for. On failure
    // the caller gets a default channel.
    const int result = m_System->PlaySound(sound, paused || m_IsPaused, &channel);
    if (result != audiokit::kKitOK)
    {
        m_LastErrorText = audiokit::KitResultText(result);
        m_LastErrorCode = result;
        return audiokit::Channel();
    }
    return channel;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioManager)
