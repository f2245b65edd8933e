#pragma once

#include "Runtime/Player/ModuleInterfaces.h"

// The audio module's side of IAudio: the player loop's calls reach the audio
// manager in its slot, and do nothing while there is none; the video
// operations walk every video texture.
class AudioModule final : public IAudio
{
public:
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    bool IsFormatSupported(const char* extension) override;
    void AwakeAudioManager(int awakeMode) override;
};

// Enters the audio classes (the manager, listener, source, clip, their base
// AudioBehaviour, the built-in filters and the reverb zone), installs the
// script behaviours' audio filter hooks and stores the module as the core's
// IAudio. Before Object::RegisterAllClasses.
void RegisterAudioClasses();
// The module record: a class-registration callback that the core records but
// does not run, and the interface table stored with SetIAudio.
void RegisterAudioModule();
