#pragma once

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A behaviour with a float and a bool field that clips animate by name, and
// the count of the after-load calls that tell it its fields were written.
class AnimatedDial : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AnimatedDial, Behaviour, 234, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()
public:
    AnimatedDial(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    float level = 0.0f;
    bool lit = false;
    std::vector<int> awakeModes;
    // Run from inside the after-load call, once it is recorded.
    std::function<void(int)> onAwake;

    void AwakeAfterLoad(int awakeMode) override
    {
        Super::AwakeAfterLoad(awakeMode);
        awakeModes.push_back(awakeMode);
        if (onAwake)
            onAwake(awakeMode);
    }
};

template <class TransferFunction> void AnimatedDial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(level, "m_Level");
    transfer.Transfer(lit, "m_Lit");
    transfer.Align();
}

// The object model with the real Animation, clip, renderer and mesh renderer
// classes, the binding cache and the legacy binder, the animation manager
// (made by the Animation class's start-up), a game clock the test moves and
// the transform-changed messages of every game object counted.
class LegacyAnimationFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Enters the class callbacks of a test's own classes, before all classes are registered.
    virtual void RegisterExtraClasses() {}

    // The game clock.
    static void SetTime(double seconds);
    static double Now();

    GameObject* NewGameObject(const char* name, GameObject* parent = nullptr);
    AnimatedDial* AddDial(GameObject& gameObject);
    MeshRenderer* AddRenderer(GameObject& gameObject);
    // A legacy clip of the wrap mode, named.
    AnimationClip* NewClip(const char* name, int wrapMode = kWrapDefault);
    // Straight segments through the (time, value) points.
    static AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);
    // One component of a transform property, or a float property of a class, at the path.
    static void SetCurve(AnimationClip& clip, const char* path, int classID, const char* property,
                         const AnimationCurve& curve);
    // The component on the game object, with the clips and the default clip
    // (none for null), awake as made from code (so it plays the default clip).
    Animation* AddAnimation(GameObject& gameObject, std::initializer_list<AnimationClip*> clips,
                            AnimationClip* defaultClip = nullptr);

    // One frame of the manager at the clock's new time.
    void AdvanceTo(double seconds);

    static Vector3f LocalPosition(GameObject& gameObject) { return gameObject.GetTransform()->GetLocalPosition(); }
    // How many "OnTransformChanged" messages game objects with a probe took.
    static int TransformMessages();

    LogCapture& Log() { return *m_Log; }

private:
    std::unique_ptr<LogCapture> m_Log;
};
