/*
 * Checks how a listener turns its transform's movement into a position and velocity, which manager
 * update drives it, and which of two listeners is heard. Calls are made by hand, so a listener's
 * stored values change only when an update reaches it.
 */
#include "tests/Runtime/Audio/AudioFixture.h"

TEST_F(AudioFixture, ListenerVelocityIsMeasuredOverTheStep)
{
    GameObject* ears = NewGameObject("ears");
    auto* listener = Add<AudioListener>(*ears);
    time->SetFixedDeltaTime(0.02f);
    time->ResetTime();
    ASSERT_TRUE(time->StepFixed());
    ASSERT_FLOAT_EQ(time->GetInvDeltaTime(), 50.0f);
    listener->UpdateAttributes();
    EXPECT_EQ(listener->GetLastVelocity(), Vector3f(0.0f, 0.0f, 0.0f));
    // One unit moved since the last call, times the inverse step of 50, gives 50 units a second.
    ears->GetTransform()->SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    listener->UpdateAttributes();
    EXPECT_EQ(listener->GetLastVelocity(), Vector3f(50.0f, 0.0f, 0.0f));
}

TEST_F(AudioFixture, ListenerUnderABodyUpdatesInTheFixedStep)
{
    GameObject* body = NewGameObject("body");
    Add(*body, 54);
    GameObject* ears = NewGameObject("ears");
    ears->GetTransform()->SetParent(body->GetTransform(), kSetParentDefault);
    auto* listener = Add<AudioListener>(*ears);
    ears->GetTransform()->SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    // The parent's component 54 puts the listener in mode 1, so Update must leave its position
    // alone and FixedUpdate must pick it up.
    audio->Update();
    EXPECT_EQ(listener->GetLastPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    audio->FixedUpdate();
    EXPECT_EQ(listener->GetVelocityUpdateMode(), 1);
    EXPECT_EQ(listener->GetLastPosition(), Vector3f(2.0f, 0.0f, 0.0f));
}

// Two listeners both place kit listener 0, the later one last; sources
// measure their distance to the first.
TEST_F(AudioFixture, WithTwoListenersTheLaterWritesLastAndTheFirstIsMeasured)
{
    GameObject* near = NewGameObject("near", Vector3f(0.0f, 0.0f, 1.0f));
    GameObject* far = NewGameObject("far", Vector3f(0.0f, 0.0f, 50.0f));
    auto* first = Add<AudioListener>(*near);
    Add<AudioListener>(*far);
    EXPECT_EQ(audio->GetFirstListener(), first);
    AudioClip* clip = NewClip(audiotest::WriteWAV(audiotest::Sine(440.0f, 44100), 1, 5), audiokit::kSoundTypeWAV, 0, true);
    AudioSource* source = NewSource(clip, Vector3f(0.0f, 0.0f, 0.0f));
    source->Play();
    audio->Update();
    // The kit hears from the far listener (the last write): 50 units away.
    const std::vector<float> out = Render(4096);
    // Heard from the near listener, one unit away, the peak would be about 1 instead of 0.02.
    EXPECT_NEAR(audiotest::Peak(out, 2, 0), 1.0f / 50.0f, 1e-3f);
}
