#pragma once

#include "Runtime/Audio/AudioSource.h"

// The component that hears: each step it hands its game object's position,
// velocity and orientation to the kit as listener 0.
class AudioListener : public AudioBehaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AudioListener(MemoryLabel label, ObjectCreationMode mode);
    ~AudioListener() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void FixedUpdate() override;

    void UpdateAttributes();
    // Filters on the listener's object are added to the effects group
    // (FX_IgnoreVol), which every source not bypassing listener effects feeds.
    void ApplyFilters();
    void ReleaseFilters();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    const Vector3f& GetLastVelocity() const { return m_LastVelocity; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    IntrusiveListNode<AudioListener>& GetNode() { return m_Node; }

private:
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    int m_VelocityUpdateMode = 0;
    IntrusiveListNode<AudioListener> m_Node{this};
};

template <class TransferFunction> void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
