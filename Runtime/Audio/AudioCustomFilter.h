#pragma once

#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

#include <atomic>

class AudioSource;
class Component;
class MonoBehaviour;
struct ScriptingMethodHandle;

// The native side of a script audio filter: a custom kit unit that passes
// every mixed block through the behaviour's OnAudioFilterRead on the mixer
// thread. The behaviour owns it through the script behaviours' table
// (AddAudioScriptFilterHooks) and it lives no longer than the behaviour.
//
// Threads: the read callback runs on the mixer thread under the kit's lock
// while the main thread goes on running scripts. It attaches the mixer thread
// to the recorded scripting domain only for the call, and never waits while
// attached. The main thread releases the unit through the kit, which takes
// the same lock, so a unit never goes away in the middle of its block.
class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour& behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    audiokit::DSP* GetOrCreateUnit();
    audiokit::DSP* GetUnit() const { return m_Unit; }
    // Stops a source that plays the unit directly, releases the unit and
    // forgets it; a later GetOrCreateUnit makes a new one.
    void ReleaseUnit();
    MonoBehaviour& GetBehaviour() const { return m_Behaviour; }
    bool IsInCallback() const { return m_InCallback.load(std::memory_order_acquire); }
    // The source that plays the unit as its channel (a source without a clip), or null.
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    // Takes the behaviour's current managed instance and method for the
    // callback (main thread; at creation and whenever the behaviour is enabled).
    void RefreshInstance();

private:
    void CreateUnit();
    static int ReadCallback(audiokit::DSP* unit, float* in, float* out, unsigned int length, int inChannels,
                            int outChannels);

    ScriptingDomainPtr m_Domain = nullptr;
    audiokit::DSP* m_Unit = nullptr;
    MonoBehaviour& m_Behaviour;
    std::atomic<bool> m_InCallback{false};
    AudioSource* m_PlayingSource = nullptr;
    // The callback's own strong handle on the managed instance: the behaviour
    // lets go of its instance before it destroys its filter, and the mixer
    // may be inside the script then.
    std::atomic<uint32_t> m_InstanceHandle{0};
    std::atomic<ScriptingMethodHandle*> m_Method{nullptr};
};

// The script filter unit of a component when it is a script behaviour whose
// script reads audio (made when `create` and missing), else null.
audiokit::DSP* GetScriptFilterUnit(Component& component, bool create);
// The script behaviour's filter when it has one.
AudioCustomFilter* GetScriptFilter(Component& component);
// The unit of a component that filters sound: a built-in filter's (made when
// missing) or a script filter's (made when createScriptUnit); else null.
audiokit::DSP* GetFilterUnitOf(Component& component, bool createScriptUnit);
// Releases the unit of a built-in or script filter; nothing for other components.
void ReleaseFilterUnitOf(Component& component);
// Frees the managed sample arrays the filters share; after the kit closed.
void DropScriptSampleBuffers();
// Gives every script behaviour its unit again after the sound system restarts,
// bypassed while the behaviour is disabled.
void ReloadScriptFilterUnits();
// Fills the script behaviours' audio filter entries (the application builds the table).
struct MonoBehaviourHooks;
void AddAudioScriptFilterHooks(MonoBehaviourHooks& hooks);
