#include "tools/sampledata/SampleAnimator.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/animation/AnimatorAssets.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

namespace SampleAnimator
{
namespace
{
constexpr float kRestLift = 0.02f;
constexpr float kStrideLift = 0.1f;

AnimationClip& AddClip(std::vector<Object*>& objects, const char* name, float seconds, float lift)
{
    auto* clip = static_cast<AnimationClip*>(ProduceByClassName("AnimationClip"));
    clip->SetName(name);
    clip->SetSampleRate(30.0f);
    animator_assets::FillCompiledClip(*clip, seconds, lift);
    // The three curves (streamed, dense, constant) drive the animator's own
    // floats: gravity's weight, a sway and a lift.
    const uint16_t animator = 95;
    clip->GetBindingConstant().genericBindings = {
        GenericBinding{0, ComputeCRC32(kGravityWeightValue), 0, animator, 0, 0},
        GenericBinding{0, ComputeCRC32(kSwayValue), 0, animator, 0, 0},
        GenericBinding{0, ComputeCRC32(kLiftValue), 0, animator, 0, 0}};
    objects.push_back(clip);
    return *clip;
}

// A clip whose three curves move the figure's hips: the rise along x, the
// sine along y and the constant lift along z, as one position.
AnimationClip& AddHipsClip(std::vector<Object*>& objects, const char* name, float seconds, float lift)
{
    auto* clip = static_cast<AnimationClip*>(ProduceByClassName("AnimationClip"));
    clip->SetName(name);
    clip->SetSampleRate(30.0f);
    animator_assets::FillCompiledClip(*clip, seconds, lift);
    const uint16_t transform = 4;
    const uint32_t position = 1;
    const uint32_t hips = PathHashOfRegister(HashChildPath(kRootPathRegister, kHipsBoneName));
    clip->GetBindingConstant().genericBindings = {GenericBinding{hips, position, 0, transform, 0, 0}};
    objects.push_back(clip);
    return *clip;
}

// The figure's transforms under its root, node by node, and the animator on the root.
void AddFigure(std::vector<Object*>& objects, Avatar& avatar, RuntimeAnimatorController& controller)
{
    const std::vector<animator_assets::FigureNodeInfo> nodes = animator_assets::HumanoidFigureNodes();
    std::vector<GameObject*> made;
    for (const animator_assets::FigureNodeInfo& node : nodes)
    {
        GameObject& gameObject = *AddGameObject(objects, node.parent < 0 ? kFigureObjectName : node.name);
        Transform& transform = *gameObject.GetTransform();
        if (node.parent >= 0)
            transform.SetParent(made[size_t(node.parent)]->GetTransform(), kSetParentDefault);
        transform.SetLocalPosition(Vector3f(node.offset.x, node.offset.y, node.offset.z));
        made.push_back(&gameObject);
    }
    auto& animator = AttachNewComponent<Animator>(*made[0], "Animator");
    animator.SetAvatar(&avatar);
    animator.SetController(&controller);
    for (GameObject* gameObject : made)
        AppendComponents(*gameObject, objects);
}
} // namespace

void Add(std::vector<Object*>& objects)
{
    auto* avatar = static_cast<Avatar*>(ProduceByClassName("Avatar"));
    avatar->SetName(kAvatarName);
    animator_assets::FillHumanoidAvatar(*avatar);
    objects.push_back(avatar);

    AnimationClip& rest = AddClip(objects, kRestClipName, kRestSeconds, kRestLift);
    AnimationClip& stride = AddClip(objects, kStrideClipName, kStrideSeconds, kStrideLift);
    auto* controller = static_cast<AnimatorController*>(ProduceByClassName("AnimatorController"));
    controller->SetName(kControllerName);
    animator_assets::FillTwoStateController(*controller);
    // One clip per leaf slot: Idle's rest, then Walk's rest and stride.
    controller->SetAnimationClips({PPtr<AnimationClip>(&rest), PPtr<AnimationClip>(&rest), PPtr<AnimationClip>(&stride)});
    objects.push_back(controller);

    auto* walk = static_cast<AnimationClip*>(ProduceByClassName("AnimationClip"));
    walk->SetName(kWalkCycleClipName);
    walk->SetSampleRate(30.0f);
    animator_assets::FillHumanoidWalkClip(*walk, kWalkCycleSeconds);
    objects.push_back(walk);

    AnimationClip& hipsRest = AddHipsClip(objects, kHipsRestClipName, kRestSeconds, kHipsRestLift);
    auto* motion = static_cast<AnimatorController*>(ProduceByClassName("AnimatorController"));
    motion->SetName(kFigureControllerName);
    animator_assets::FillTwoStateController(*motion);
    // Idle moves the hips by generic curves; Walk plays the walk cycle at
    // every speed, its pose retargeted onto the figure, which it carries forward.
    motion->SetAnimationClips({PPtr<AnimationClip>(&hipsRest), PPtr<AnimationClip>(walk), PPtr<AnimationClip>(walk)});
    objects.push_back(motion);
    AddFigure(objects, *avatar, *motion);
}
} // namespace SampleAnimator
