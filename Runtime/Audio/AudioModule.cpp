/*
 * Connects the player loop to the audio code through one file-local module object that adds no
 * fields of its own. Pause and the two update calls go to whichever AudioManager is current at
 * that moment, while video calls go to static BaseVideoTexture functions. Both registration
 * functions store that same object with SetIAudio, so running one after the other leaves the same
 * interface in place.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

namespace
{
AudioModule s_Module;

template <class T> void RegisterAudioClass()
{
    // T must supply kClassID, RegisterClass, InitializeClass and CleanupClass as static members; a
    // class lacking one fails to compile here.
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, &T::InitializeClass, nullptr, &T::CleanupClass);
}

void RegisterModuleClasses()
{
    RegisterAudioClasses();
}

void InitializeModule() {}
} // namespace

void AudioModule::SetPause(bool pause)
{
    // The manager is fetched on every call and not cached, so a replaced or destroyed manager
    // leaves no stale pointer in the module.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

void AudioModule::StopVideoTextures()
{
    BaseVideoTexture::StopVideoTextures();
}

void AudioModule::UpdateVideoTextures()
{
    BaseVideoTexture::UpdateVideoTextures();
}

void AudioModule::PauseVideoTextures()
{
    BaseVideoTexture::PauseVideoTextures();
}

bool AudioModule::IsFormatSupported(const char* extension)
{
    return IsAudioFormatSupported(extension);
}

void AudioModule::AwakeAudioManager(int awakeMode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AwakeAfterLoad(awakeMode);
}

void RegisterAudioClasses()
{
    RegisterAudioClass<AudioManager>();
    RegisterAudioClass<AudioListener>();
    RegisterAudioClass<AudioSource>();
    RegisterAudioClass<AudioClip>();
    RegisterAudioClass<AudioBehaviour>();
    RegisterAudioClass<AudioFilter>();
    RegisterAudioClass<AudioLowPassFilter>();
    RegisterAudioClass<AudioHighPassFilter>();
    RegisterAudioClass<AudioEchoFilter>();
    RegisterAudioClass<AudioDistortionFilter>();
    RegisterAudioClass<AudioChorusFilter>();
    RegisterAudioClass<AudioReverbFilter>();
    RegisterAudioClass<AudioReverbZone>();
    RegisterAudioClass<WebCamTexture>();
    SetIAudio(&s_Module);
}

void RegisterAudioModule()
{
    // The record only carries function pointers; the classes are entered when
    // RegisterModuleClasses is run.
    RegisterModule(ModuleRecord{&RegisterModuleClasses, &InitializeModule});
    SetIAudio(&s_Module);
}
