#pragma once

#include "Runtime/Audio/Kit/AudioKit.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/IntrusiveList.h"

// A sphere of 3D reverb around its game object: inside the minimum distance
// the listener hears the zone's environment fully, out to the maximum it fades.
// The environment is one of the 27 presets or, for any other preset number,
// the zone's own fields.
class AudioReverbZone : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour, 167, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AudioReverbZone(MemoryLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;
    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(int awakeMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Each frame, from the audio manager: follows the transform.
    void Update() override;

    // Creates the kit reverb when missing, activates it and sets its properties.
    void Init();
    void ReleaseReverb();
    void SetProperties();
    // The preset's record, or one made of the fields for a number outside 0..26.
    audiokit::ReverbProperties GetProperties() const;
    // Copies the record's values into the fields; the rolloff factor becomes 0.
    void ApplyPreset();

    int GetReverbPreset() const { return m_ReverbPreset; }
    void SetReverbPreset(int preset);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    int GetRoom() const { return m_Room; }
    void SetRoom(int room);
    float GetDecayTime() const { return m_DecayTime; }
    void SetDecayTime(float seconds);
    float GetRoomRolloffFactor() const { return m_RoomRolloffFactor; }
    void SetRoomRolloffFactor(float factor);
    int GetReverb() const { return m_Reverb; }
    void SetReverb(int level);
    audiokit::Reverb3D* GetKitReverb() const { return m_KitReverb; }
    IntrusiveListNode<AudioReverbZone>& GetNode() { return m_Node; }

private:
    void Apply3DAttributes();

    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int m_ReverbPreset = 1;
    int m_Room = -1000;
    int m_RoomHF = -100;
    float m_DecayTime = 1.49f;
    float m_DecayHFRatio = 0.83f;
    int m_Reflections = -2602;
    float m_ReflectionsDelay = 0.007f;
    int m_Reverb = 200;
    float m_ReverbDelay = 0.011f;
    float m_HFReference = 5000.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;
    float m_LFReference = 250.0f;
    int m_RoomLF = 0;
    audiokit::Reverb3D* m_KitReverb = nullptr;
    IntrusiveListNode<AudioReverbZone> m_Node{this};
};

template <class TransferFunction> void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}
