/*
 * Builds a small animated figure in code and plays it frame by frame, so that a test can watch its
 * hips move. Both figure makers take their clip and controller from one builder and end in the
 * same attach step; one gives the hips a Transform, the other leaves them to an avatar's skeleton.
 * A caller registers the classes and starts the services first, then makes a figure and steps it,
 * and stops the services last.
 */
#include "tests/Runtime/Animation/AnimatorSkinningFigure.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/animation/AnimatorAssets.h"

namespace
{
template <class T> T* Produce(MemoryLabel label)
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, label, ObjectCreationMode::CreateDefault));
}

GameObject* NewObject(const char* name)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    gameObject->SetName(name);
    Transform* transform = Produce<Transform>(kMemBaseObject);
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->Activate();
    return gameObject;
}
} // namespace

void RegisterSwayingFigureClasses()
{
    RegisterAnimationClipClasses();
    RegisterAnimatorClasses();
}

void StartSwayingFigureServices()
{
    CreateAnimationBindingCache();
}

void StopSwayingFigureServices()
{
    DestroyAnimationBindingCache();
}

AnimatorController* SwayController(float clipSeconds, float lift)
{
    auto* clip = Produce<AnimationClip>(kMemAnimation);
    clip->SetName("Sway");
    clip->SetSampleRate(30.0f);
    animator_assets::FillCompiledClip(*clip, clipSeconds, lift);
    // The path starts below the animator's own object, so the hash covers "Hips" alone and one
    // binding serves both kinds of figure.
    const uint32_t hipsPath = PathHashOfRegister(HashChildPath(kRootPathRegister, "Hips"));
    clip->GetBindingConstant().genericBindings = {GenericBinding{hipsPath, 1, 0, 4, 0, 0}};
    clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
    auto* controller = Produce<AnimatorController>(kMemAnimation);
    animator_assets::FillTwoStateController(*controller);
    // One clip fills all three entries, so whichever entry a state picks, the hips follow the same
    // curve.
    controller->SetAnimationClips({PPtr<AnimationClip>(clip), PPtr<AnimationClip>(clip), PPtr<AnimationClip>(clip)});
    controller->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return controller;
}

// The controller, the avatar and the hierarchy flag go in before the component is attached and
// awakened; the callers ask IsInitialized() straight after this returns.
Animator& AttachAnimator(GameObject& figure, AnimatorController& controller, Avatar* avatar, bool hierarchy)
{
    auto* animator = Produce<Animator>(kMemBaseObject);
    animator->Reset();
    animator->SetController(&controller);
    animator->SetAvatar(avatar);
    animator->SetHasTransformHierarchy(hierarchy);
    figure.AttachComponent(*animator);
    animator->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return *animator;
}

Transform* MakeSwayingFigure(float clipSeconds, float lift)
{
    AnimatorController* controller = SwayController(clipSeconds, lift);
    GameObject* figure = NewObject("Figure");
    GameObject* hips = NewObject("Hips");
    hips->GetTransform()->SetParent(figure->GetTransform(), kSetParentDefault);
    hips->GetTransform()->SetLocalPosition(Vector3f(0, 0, lift));
    Animator& animator = AttachAnimator(*figure, *controller, nullptr, true);
    // Null tells the test that the animator did not bind, before it draws anything.
    return animator.IsInitialized() ? hips->GetTransform() : nullptr;
}

Transform* MakeOptimizedSwayingFigure(float clipSeconds, float lift, unsigned& hipsID)
{
    AnimatorController* controller = SwayController(clipSeconds, lift);
    auto* avatar = Produce<Avatar>(kMemAnimation);
    avatar->SetName("Optimized Figure");
    animator_assets::FillHumanoidAvatar(*avatar);
    // A generic avatar over the figure's skeleton: a human's bones would
    // follow its human pose, not the generic curve that sways the hips.
    avatar->GetAvatarConstant()->m_Human.Set(nullptr);
    avatar->AwakeAfterLoad(kDefaultAwakeFromLoad);
    // Node 1 is the hips. The test gives this identifier to the mesh as its only bone name hash
    // and later expects the renderer to map that bone to index 1.
    hipsID = avatar->GetAvatarConstant()->m_AvatarSkeleton->m_ID[1];
    GameObject* figure = NewObject("Figure");
    Animator& animator = AttachAnimator(*figure, *controller, avatar, false);
    return animator.IsInitialized() ? figure->GetTransform() : nullptr;
}

// Ten frames of 0.1 s make 1 s, half of the test's 2 s clip.
void StepAnimators(int frames, float dt)
{
    const std::vector<Animator*>& animators = GetAnimatorManager()->GetFrameList();
    for (int frame = 0; frame < frames; ++frame)
        UpdateAnimatorBatch(animators.data(), animators.size(), dt, true, true, dt);
}
