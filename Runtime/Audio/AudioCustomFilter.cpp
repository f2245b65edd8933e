/*
 * Runs script audio filters inside the mix. An AudioCustomFilter owns a kit unit whose user data
 * points back at it, so the mixer's ReadCallback can find the script method and managed instance,
 * copy the block into a shared managed array, invoke the script and copy the result out.
 * RefreshInstance publishes method and instance through atomics, which the callback reads on its
 * own thread. The hooks at the end of this code let script behaviours create, enable and destroy
 * filters without knowing their type. Units exist only while the kit runs, so they are made on
 * demand and can be released and made again while the filter object stays.
 */
#include "Runtime/Audio/AudioCustomFilter.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <vector>

namespace
{
// The managed sample arrays handed to filter scripts: one pinned float[] per
// block length, made on first use and kept, so a block costs no allocation.
// Only the mixer thread (there is one) uses them; they are dropped after the
// kit closed, when no block runs.
struct SampleBuffer
{
    size_t length = 0;
    uint32_t handle = 0;
    // A raw pointer that stays valid because the handle pins the array; it must not be used after
    // the handle is freed.
    MonoArray* array = nullptr;
};
// Kept in order of creation, so the front entry is the oldest one made, not the least recently
// used.
std::vector<SampleBuffer> s_SampleBuffers;
// Block lengths change only with the kit's buffer settings; a few suffice.
constexpr size_t kMaxSampleBuffers = 4;

// Returns the array for exactly this many floats, or null when the length exceeds INT32_MAX or no
// array could be made; the caller then skips the script for that block.
MonoArray* ScriptSampleBuffer(size_t length)
{
    for (const SampleBuffer& buffer : s_SampleBuffers)
        if (buffer.length == length)
            return buffer.array;
    if (length > size_t(INT32_MAX))
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), uintptr_t(length));
    if (array == nullptr)
        return nullptr;
    // With four lengths cached, a fifth evicts the first one made. Freeing its handle unpins that
    // array and lets the collector take it, unless a script still holds it.
    if (s_SampleBuffers.size() >= kMaxSampleBuffers)
    {
        mono_gchandle_free(s_SampleBuffers.front().handle);
        s_SampleBuffers.erase(s_SampleBuffers.begin());
    }
    s_SampleBuffers.push_back({length, mono_gchandle_new(reinterpret_cast<MonoObject*>(array), 1), array});
    return array;
}

// The filter travels through the hook table as void*, so the other hooks must cast it back to
// exactly this type.
void* CreateFilterHook(MonoBehaviour& behaviour)
{
    return new AudioCustomFilter(behaviour);
}

void DestroyFilterHook(void* filter)
{
    delete static_cast<AudioCustomFilter*>(filter);
}

void* FilterUnitHook(void* filter, bool create)
{
    auto* custom = static_cast<AudioCustomFilter*>(filter);
    return create ? custom->GetOrCreateUnit() : custom->GetUnit();
}

// Enabling puts the unit where its game object's source or listener mixes;
// disabling bypasses it, so the mix passes unchanged.
void SetBypassHook(MonoBehaviour& behaviour, bool bypass)
{
    // Disabling merely looks the unit up, so a behaviour that never had one does not get one just
    // to be bypassed.
    void* unit = bypass ? behaviour.GetAudioCustomFilterDSP() : behaviour.GetOrCreateAudioCustomFilter();
    if (unit == nullptr)
        return;
    static_cast<audiokit::DSP*>(unit)->SetBypass(bypass);
    if (bypass)
        return;
    // The user data is the filter because CreateUnit stored it there. The managed instance may
    // have changed since the last enable, so the callback's handle is renewed.
    static_cast<AudioCustomFilter*>(static_cast<audiokit::DSP*>(unit)->GetUserData())->RefreshInstance();
    if (GameObject* gameObject = behaviour.GetGameObject())
    {
        // A source wins over a listener when the game object has both; with neither, the unit is
        // left unplaced.
        if (auto* source = static_cast<AudioSource*>(gameObject->QueryComponentDerived(AudioSource::kClassID)))
            source->ApplyFilters();
        else if (auto* listener =
                     static_cast<AudioListener*>(gameObject->QueryComponentDerived(AudioListener::kClassID)))
            listener->ApplyFilters();
    }
}
} // namespace

// Records the domain current on the constructing thread, which ReadCallback later attaches the
// mixer thread to. Instance and method are set before the unit exists, so its first block already
// finds them.
AudioCustomFilter::AudioCustomFilter(MonoBehaviour& behaviour) : m_Domain(mono_domain_get()), m_Behaviour(behaviour)
{
    RefreshInstance();
    CreateUnit();
}

AudioCustomFilter::~AudioCustomFilter()
{
    // No block runs through the unit once it is released.
    ReleaseUnit();
    if (const uint32_t handle = m_InstanceHandle.exchange(0))
        mono_gchandle_free(handle);
}

void AudioCustomFilter::RefreshInstance()
{
    m_Method.store(m_Behaviour.GetMethod(kOnAudioFilterRead), std::memory_order_release);
    MonoObject* instance = m_Behaviour.GetInstance();
    const uint32_t current = m_InstanceHandle.load(std::memory_order_acquire);
    // The same instance keeps its handle, so enabling a behaviour repeatedly does not pile up
    // handles.
    if (current != 0 && mono_gchandle_get_target(current) == instance)
        return;
    // A strong but unpinned handle: the object may move, so the callback asks for its target on
    // every block instead of keeping a pointer. No instance gives handle 0, which makes the
    // callback skip the script.
    const uint32_t handle = instance != nullptr ? mono_gchandle_new(instance, 0) : 0;
    // A block still inside the old instance keeps it alive from its stack.
    if (const uint32_t old = m_InstanceHandle.exchange(handle, std::memory_order_acq_rel))
        mono_gchandle_free(old);
}

// Does nothing when a unit exists. If the kit is not running or refuses the unit, m_Unit stays
// null and a later GetOrCreateUnit tries again.
void AudioCustomFilter::CreateUnit()
{
    if (m_Unit != nullptr)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || !manager->IsKitRunning())
        return;
    audiokit::DSPDescription description;
    description.read = &ReadCallback;
    description.userData = this;
    if (!manager->CheckKitResult(manager->GetSystem()->CreateDSP(&description, &m_Unit),
                                 "AudioCustomFilter::CreateUnit"))
    {
        m_Unit = nullptr;
        return;
    }
    // The behaviour clears the bypass when it is enabled.
    m_Unit->SetBypass(true);
}

audiokit::DSP* AudioCustomFilter::GetOrCreateUnit()
{
    CreateUnit();
    return m_Unit;
}

void AudioCustomFilter::ReleaseUnit()
{
    if (m_Unit == nullptr)
        return;
    // The source plays this unit as its channel, so it is stopped before the unit goes away.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    m_PlayingSource = nullptr;
    const int result = m_Unit->Release();
    if (result != audiokit::kKitOK)
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->CheckKitResult(result, "AudioCustomFilter::ReleaseUnit");
    // Forgotten even when the release reported an error, so the next request makes a new unit.
    m_Unit = nullptr;
}

int AudioCustomFilter::ReadCallback(audiokit::DSP* unit, float* in, float* out, unsigned int length, int inChannels,
                                    int /*outChannels*/)
{
    auto* filter = static_cast<AudioCustomFilter*>(unit->GetUserData());
    if (filter == nullptr)
        return audiokit::kKitOK;
    MonoBehaviour& behaviour = filter->m_Behaviour;
    if (!behaviour.GetEnabled())
        return audiokit::kKitOK;
    filter->m_InCallback.store(true, std::memory_order_release);
    // Attached only for this call; nothing below waits.
    const bool attachHere = !IsMainScriptingThread() && !IsCurrentThreadAttachedToScripting();
    // True also when the thread needed no attaching. Only an attachment made here is undone below;
    // a thread that was already attached stays so.
    const bool attached = !attachHere || AttachCurrentThreadToScripting(filter->m_Domain).has_value();
    if (attached)
    {
        // The length counts frames: 1024 frames of 2 channels give 2048 floats, or 8192 bytes to
        // copy. A negative channel count gives an empty block.
        const size_t n = size_t(length) * size_t(inChannels > 0 ? inChannels : 0);
        MonoArray* samples = ScriptSampleBuffer(n);
        const uint32_t handle = filter->m_InstanceHandle.load(std::memory_order_acquire);
        MonoObject* instance = handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
        ScriptingMethodHandle* method = filter->m_Method.load(std::memory_order_acquire);
        if (samples != nullptr && instance != nullptr && method != nullptr)
        {
            float* data = reinterpret_cast<float*>(mono_array_addr_with_size(samples, sizeof(float), 0));
            // The script edits this copy in place, so the input stays untouched and a failed call
            // leaves nothing half-written in the output.
            std::memcpy(data, in, n * sizeof(float));
            ScriptingInvocation invocation(method);
            invocation.object = instance;
            invocation.logContext = behaviour.GetInstanceID();
            invocation.AddObject(reinterpret_cast<MonoObject*>(samples));
            invocation.AddInt(inChannels);
            MonoException* exception = nullptr;
            invocation.Invoke(&exception);
            // A throwing script leaves the block as mixed (the exception is logged).
            if (exception == nullptr)
                std::memcpy(out, data, n * sizeof(float));
        }
        if (attachHere)
            DetachCurrentThreadFromScripting();
    }
    filter->m_InCallback.store(false, std::memory_order_release);
    return audiokit::kKitOK;
}

audiokit::DSP* GetScriptFilterUnit(Component& component, bool create)
{
    // The class check must come before the static_cast, which does no checking of its own.
    if (!Object::IsDerivedFromClassID(component.GetClassID(), MonoBehaviour::kClassID))
        return nullptr;
    auto& behaviour = static_cast<MonoBehaviour&>(component);
    return static_cast<audiokit::DSP*>(create ? behaviour.GetOrCreateAudioCustomFilter()
                                              : behaviour.GetAudioCustomFilterDSP());
}

AudioCustomFilter* GetScriptFilter(Component& component)
{
    audiokit::DSP* unit = GetScriptFilterUnit(component, false);
    return unit != nullptr ? static_cast<AudioCustomFilter*>(unit->GetUserData()) : nullptr;
}

audiokit::DSP* GetFilterUnitOf(Component& component, bool createScriptUnit)
{
    // Built-in filters ignore createScriptUnit: their unit is made whenever it is missing.
    if (Object::IsDerivedFromClassID(component.GetClassID(), AudioFilter::kClassID))
        return static_cast<AudioFilter&>(component).GetOrCreateUnit();
    return GetScriptFilterUnit(component, createScriptUnit);
}

void ReleaseFilterUnitOf(Component& component)
{
    if (Object::IsDerivedFromClassID(component.GetClassID(), AudioFilter::kClassID))
        static_cast<AudioFilter&>(component).ReleaseUnit();
    else if (AudioCustomFilter* filter = GetScriptFilter(component))
        filter->ReleaseUnit();
}

// Freeing the handles leaves the cached pointers unprotected, so the list is cleared with them; a
// later block would build its arrays anew.
void DropScriptSampleBuffers()
{
    for (const SampleBuffer& buffer : s_SampleBuffers)
        mono_gchandle_free(buffer.handle);
    s_SampleBuffers.clear();
}

void ReloadScriptFilterUnits()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(MonoBehaviour::kClassID, &objects, false);
    for (Object* object : objects)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(object);
        // A new unit starts bypassed, so enabled behaviours need it cleared here. Behaviours that
        // yield no unit are passed over.
        if (auto* unit = static_cast<audiokit::DSP*>(behaviour->GetOrCreateAudioCustomFilter()))
            unit->SetBypass(!behaviour->GetEnabled());
    }
}

void AddAudioScriptFilterHooks(MonoBehaviourHooks& hooks)
{
    hooks.createAudioCustomFilter = &CreateFilterHook;
    hooks.destroyAudioCustomFilter = &DestroyFilterHook;
    hooks.getAudioCustomFilterDSP = &FilterUnitHook;
    hooks.setAudioFilterBypass = &SetBypassHook;
}
