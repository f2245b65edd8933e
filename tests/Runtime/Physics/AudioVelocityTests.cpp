// A sound on a simulated body takes the body's velocity from the physics
// module, and a sound on anything else the change of its position.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"

#include <cmath>

// Checks where a playing source gets the velocity it hands to the audio kit. The physics fixture's
// hooks add the audio classes and an audio manager, a helper starts a generated tone on a game
// object, and each test changes that object, updates the source once and reads the velocity back
// from its main channel.
class AudioVelocityTests : public PhysicsFixture
{
protected:
    void RegisterExtraClasses() override { RegisterAudioClasses(); }
    void CreateExtraManagers() override
    {
        SetAudioKitOutputOverride(audiokit::kOutputManual);
        audio = static_cast<AudioManager*>(
            Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kAudioManager, audio);
        audio->AwakeAfterLoad(0);
    }
    void TearDown() override
    {
        // The physics fixture is torn down with the audio interface still in place. The override
        // goes back to auto-detect last, so the manual output does not carry over into later
        // tests.
        PhysicsFixture::TearDown();
        SetIAudio(nullptr);
        SetAudioKitOutputOverride(audiokit::kOutputAutoDetect);
    }

    AudioSource* NewPlayingSource(GameObject& gameObject)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        const std::vector<uint8_t> wav =
            audiotest::WriteWAV(audiotest::Sine(440.0f, audiotest::kRate), 1, 2, audiotest::kRate);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), true, false, AudioClip::kDecompressOnLoad, 20, 0));
        auto* source = Add<AudioSource>(gameObject);
        source->SetClip(clip);
        source->Play();
        return source;
    }

    static Vector3f ChannelVelocity(const AudioSource& source)
    {
        audiokit::Vector3 position{};
        audiokit::Vector3 velocity{};
        EXPECT_EQ(source.GetMainChannel().Get3DAttributes(&position, &velocity), audiokit::kKitOK);
        return Vector3f(velocity.x, velocity.y, velocity.z);
    }

    AudioManager* audio = nullptr;
};

TEST_F(AudioVelocityTests, SourceOnABody_HearsTheBodysVelocity_NotItsChangeOfPlace)
{
    GameObject* flying = NewGameObject("flying");
    Rigidbody* body = AddRigidbody(*flying);
    body->SetUseGravity(false);
    AudioSource* source = NewPlayingSource(*flying);
    // No physics step follows, so the transform stays put and (7, 0, -2) can come only from the
    // body.
    body->SetVelocity(Vector3f(7, 0, -2));
    source->FixedUpdate();
    // Its position has not changed since it started playing: a measured velocity would be zero.
    ExpectVectorNear(ChannelVelocity(*source), Vector3f(7, 0, -2), 1e-5f);
}

TEST_F(AudioVelocityTests, SourceWithoutABody_HearsItsChangeOfPlaceOverTheStep)
{
    GameObject* carried = NewGameObject("carried");
    AudioSource* source = NewPlayingSource(*carried);
    TransformOf(*carried).SetPosition(Vector3f(1, 0, 0));
    source->Update();
    // One unit moved within one step is 1 / dt units per second: a step of 0.02 would give 50
    // along x.
    const float inverseStep = time->GetInvDeltaTime();
    ExpectVectorNear(ChannelVelocity(*source), Vector3f(inverseStep, 0, 0), 1e-4f);
}
