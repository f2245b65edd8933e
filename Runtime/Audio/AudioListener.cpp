/*
 * Feeds the kit the position, velocity and orientation of the listener's game object and routes
 * the object's filters into the effects group. The manager drives both update hooks, and a cached
 * mode decides which of them does the work. Velocity comes from the distance to the position kept
 * from the previous update.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
Vector3f UnitOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    // Dividing by a length near zero would blow up, so such vectors become zero; (0, 3, 4) becomes
    // (0, 0.6, 0.8).
    return length > 0.00001f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

AudioListener::AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}

AudioListener::~AudioListener()
{
    // The manager's list links through this node, so it must be unlinked before the memory goes.
    m_Node.RemoveFromList();
}

void AudioListener::AddToManager()
{
    // Without this start value the first velocity would be measured from an old position: from the
    // origin to x = 100 in a 0.02 s step reads as 5000 units per second.
    if (GameObject* gameObject = GetGameObject())
        if (Transform* transform = gameObject->GetTransform())
            m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(*this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
    // Covers the case where there is no manager to unlink the node.
    m_Node.RemoveFromList();
}

void AudioListener::Update()
{
    // Mode 0 means not yet decided. The lookup gives 1 under a rigidbody, which moves in fixed
    // steps, and 2 otherwise.
    if (m_VelocityUpdateMode == 0 && GetGameObject() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(*GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObject() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(*GetGameObject());
    if (m_VelocityUpdateMode == 1)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // With no time manager the velocity is zero.
    const float inverseStep = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    m_LastVelocity = (position - m_LastPosition) * inverseStep;
    const Vector3f up = UnitOrZero(transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    const Vector3f forward = UnitOrZero(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UpdateListenerAttributes(position, m_LastVelocity, up, forward);
    // Stored last, since the velocity above needs the old value.
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    GameObject* gameObject = GetGameObject();
    if (manager == nullptr || gameObject == nullptr || !manager->IsKitRunning())
        return;
    audiokit::ChannelGroup* effects = manager->GetChannelGroup(true, false);
    if (effects == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        audiokit::DSP* unit = component != nullptr ? GetFilterUnitOf(*component, true) : nullptr;
        // This runs again whenever a filter is enabled, so units already in the group are skipped.
        if (unit != nullptr && unit->GetGroup() != effects)
            manager->CheckKitResult(effects->AddDSP(unit), "AudioListener::ApplyFilters");
    }
}

// Called from AudioManager::CloseSystem, so that the units are gone before the kit closes.
void AudioListener::ReleaseFilters()
{
    if (GameObject* gameObject = GetGameObject())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (Component* component = gameObject->GetComponentAtIndex(i))
                ReleaseFilterUnitOf(*component);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AudioListener)
