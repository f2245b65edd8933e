// The legacy player's frame for a crowd: 100 characters, each a rig of 40
// bones (8 limbs of 5) whose clip drives every bone's rotation and position,
// playing one state or blending two. Measured: the animation manager's pass
// (advance, weights, curve evaluation, writes and their change marks, the
// notifications still due) against the floor of the same curve evaluations
// and blends into plain arrays, which writes no transforms. Each case runs with every character on its own clip and
// with all characters on one shared clip at different times, where every
// curve's evaluation cache misses (the battle's case). The notifications of
// the changed transforms are timed apart as well.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCharacters = 100;
constexpr int kLimbs = 8;
constexpr int kDepth = 5;
constexpr int kBones = kLimbs * kDepth;
constexpr int kKeys = 10;
constexpr float kClipLength = 1.0f;
constexpr double kFrame = 1.0 / 60.0;

double s_Now = 0.0;

double Now()
{
    return s_Now;
}

int Frame()
{
    return 1;
}

// A smooth curve of kKeys keys over the clip, its phase set by the seed.
AnimationCurve Wave(float seed, float amplitude)
{
    AnimationCurve curve;
    for (int k = 0; k < kKeys; ++k)
    {
        const float t = kClipLength * float(k) / float(kKeys - 1);
        const float angle = 6.2831853f * (t / kClipLength) + seed;
        Keyframe key(t, amplitude * std::sin(angle));
        key.inSlope = key.outSlope = amplitude * 6.2831853f / kClipLength * std::cos(angle);
        curve.AddKey(key);
    }
    return curve;
}

struct BonePaths
{
    std::vector<std::string> paths;
    BonePaths()
    {
        for (int limb = 0; limb < kLimbs; ++limb)
        {
            std::string path;
            for (int depth = 0; depth < kDepth; ++depth)
            {
                path += (path.empty() ? "" : "/") + ("Bone" + std::to_string(limb) + "_" + std::to_string(depth));
                paths.push_back(path);
            }
        }
    }
};

const BonePaths& Paths()
{
    static const BonePaths paths;
    return paths;
}

// A looping clip that turns and moves every bone.
AnimationClip* NewRigClip(const char* name, float seed)
{
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    clip->SetName(name);
    clip->SetWrapMode(kWrapLoop);
    const char* rotation[] = {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
    const char* position[] = {"m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z"};
    for (size_t bone = 0; bone < Paths().paths.size(); ++bone)
    {
        const std::string& path = Paths().paths[bone];
        const float phase = seed + 0.37f * float(bone);
        for (int c = 0; c < 3; ++c)
        {
            const AnimationCurve curve = Wave(phase + float(c), 0.3f);
            clip->SetCurve(path, 4, PPtr<MonoScript>(), rotation[c], &curve);
        }
        AnimationCurve w;
        w.AddKey(Keyframe(0.0f, 1.0f));
        w.AddKey(Keyframe(kClipLength, 1.0f));
        clip->SetCurve(path, 4, PPtr<MonoScript>(), rotation[3], &w);
        for (int c = 0; c < 3; ++c)
        {
            const AnimationCurve curve = Wave(phase + 2.0f * float(c), 0.1f);
            clip->SetCurve(path, 4, PPtr<MonoScript>(), position[c], &curve);
        }
    }
    return clip;
}

// The object model with the animation classes and the crowd.
class Crowd
{
public:
    Crowd(int states, bool shared)
    {
        SetGameTimeSource({&Now, &Frame});
        s_Now = 0.0;
        InitializeObjectRegistry();
        RegisterStandInClassCallbacks();
        RegisterAnimationClasses();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateAnimationBindingCache();
        CreateAnimationBinder();
        if (shared)
            for (int s = 0; s < states; ++s)
                clips.push_back(NewRigClip(s == 0 ? "walk" : "run", float(s)));
        for (int c = 0; c < kCharacters; ++c)
        {
            GameObject* root = NewRig(c);
            std::vector<PPtr<AnimationClip>> own;
            for (int s = 0; s < states; ++s)
            {
                AnimationClip* clip = shared ? clips[size_t(s)] : NewRigClip(s == 0 ? "walk" : "run", float(c + s));
                if (!shared)
                    clips.push_back(clip);
                own.emplace_back(clip);
            }
            auto* animation = static_cast<Animation*>(
                Object::Produce(Animation::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            animation->SetClips(own);
            root->AttachComponent(*animation);
            animation->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            // Two states blend half and half; every character at its own time.
            for (int s = 0; s < states; ++s)
            {
                const char* name = s == 0 ? "walk" : "run";
                animation->Blend(name, states == 1 ? 1.0f : 0.5f, 0.0f);
                animation->GetState(name)->SetTime(float(c) * 0.0173f);
            }
            animations.push_back(animation);
        }
        Advance();
    }
    ~Crowd()
    {
        DestroyAnimationBinder();
        DestroyAnimationBindingCache();
        DeleteAllLiveObjects();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        SetGameTimeSource(GameTimeSource());
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void Advance()
    {
        s_Now += kFrame;
        GetAnimationManager()->UpdateList(false, s_Now);
    }

    std::vector<AnimationClip*> clips;
    std::vector<Animation*> animations;

private:
    static GameObject* NewObject(const std::string& name)
    {
        GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
        gameObject->SetName(name.c_str());
        gameObject->AttachComponent(*static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)));
        gameObject->Activate();
        return gameObject;
    }

    static GameObject* NewRig(int index)
    {
        GameObject* root = NewObject("Character" + std::to_string(index));
        for (int limb = 0; limb < kLimbs; ++limb)
        {
            Transform* parent = root->GetTransform();
            for (int depth = 0; depth < kDepth; ++depth)
            {
                GameObject* bone = NewObject("Bone" + std::to_string(limb) + "_" + std::to_string(depth));
                bone->GetTransform()->SetParent(parent, kSetParentDefault);
                parent = bone->GetTransform();
            }
        }
        return root;
    }
};

void BM_LegacyAnimationUpdate(benchmark::State& state)
{
    Crowd crowd(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        crowd.Advance();
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_LegacyAnimationUpdate)
    ->ArgNames({"states", "shared"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1});

// The same curves evaluated at the same times and blended into plain
// arrays: no binding, no weights by layer, no writes into transforms.
void BM_PlainCurveEvaluation(benchmark::State& state)
{
    const int states = int(state.range(0));
    Crowd crowd(states, state.range(1) != 0);
    std::vector<Quaternionf> rotations(kBones);
    std::vector<Vector3f> positions(kBones);
    std::vector<float> times(size_t(kCharacters) * size_t(states));
    for (size_t i = 0; i < times.size(); ++i)
        times[i] = float(i) * 0.0173f;
    const float weight = 1.0f / float(states);
    for (auto _ : state)
    {
        for (int c = 0; c < kCharacters; ++c)
        {
            for (int b = 0; b < kBones; ++b)
            {
                rotations[size_t(b)] = Quaternionf(0, 0, 0, 0);
                positions[size_t(b)] = Vector3f(0, 0, 0);
            }
            for (int s = 0; s < states; ++s)
            {
                AnimationClip& clip = *crowd.animations[size_t(c)]->GetStates()[size_t(s)]->GetClip();
                float& time = times[size_t(c * states + s)];
                time = std::fmod(time + float(kFrame), kClipLength);
                for (int b = 0; b < kBones; ++b)
                {
                    rotations[size_t(b)] =
                        rotations[size_t(b)] + clip.GetRotationCurves()[size_t(b)].curve.Evaluate(time) * weight;
                    positions[size_t(b)] =
                        positions[size_t(b)] + clip.GetPositionCurves()[size_t(b)].curve.Evaluate(time) * weight;
                }
            }
            for (int b = 0; b < kBones; ++b)
                rotations[size_t(b)] = Normalize(rotations[size_t(b)]);
            benchmark::DoNotOptimize(rotations.data());
            benchmark::DoNotOptimize(positions.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_PlainCurveEvaluation)
    ->ArgNames({"states", "shared"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1});
NEXIL_BENCHMARK_BASELINE(BM_LegacyAnimationUpdate, BM_PlainCurveEvaluation);

// The change notification of the animated transforms as the pass sent it
// before it marked them while writing (and still sends it where a subtree
// holds a listener or a transform it does not drive): the topmost animated
// bones of every character (each limb's first), recursing into their chains.
void BM_TransformChangedNotifications(benchmark::State& state)
{
    Crowd crowd(1, false);
    for (auto _ : state)
    {
        for (Animation* animation : crowd.animations)
            for (Transform* transform : animation->GetAffectedTransforms())
                transform->SendTransformChanged(animation->GetTransformChangeMask());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_TransformChangedNotifications);
} // namespace

BENCHMARK_MAIN();
