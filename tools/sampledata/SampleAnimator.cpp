#include "tools/sampledata/SampleAnimator.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/motive/CRC32.h"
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
}
} // namespace SampleAnimator
