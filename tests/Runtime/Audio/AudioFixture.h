#pragma once

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <vector>

// A registry with the scene classes, the time manager and the audio classes;
// the audio manager in slot 3 started on the kit's manual output (unless a
// test picks another output before SetUp), the time manager in slot 7.
class AudioFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Registers, creates and wakes the managers (SetUp runs it).
    void StartManagers();

    GameObject* NewGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f));
    // A component added as from code (reset and awake).
    Component* Add(GameObject& gameObject, int classID);
    template <class T> T* Add(GameObject& gameObject) { return static_cast<T*>(Add(gameObject, T::kClassID)); }
    // A clip made from the file bytes, loaded.
    AudioClip* NewClip(const std::vector<uint8_t>& bytes, int type, int loadMode = AudioClip::kDecompressOnLoad,
                       bool is3D = false, const char* name = "clip");
    // A 2D source with the clip on a new game object (not playing).
    AudioSource* NewSource(AudioClip* clip, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f));
    // The manual output's next frames (stereo), after the manager's frame update.
    std::vector<float> Render(size_t frames, bool update = true);

    AudioManager* audio = nullptr;
    TimeManager* time = nullptr;
    int output = audiokit::kOutputManual;
};
