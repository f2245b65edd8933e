/*
 * Stands in for a base controller: the constant, identifier texts and clip count come straight
 * from the base, while clip lists pass through the override entries first. The animation set is
 * built on the first request from the base's constant and the swapped clips, then kept. A change
 * message from the base or a clip drops it and goes on to this controller's own users, and the
 * next request builds a fresh one.
 */
#include "Runtime/Animation/Animator/AnimatorOverrideController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AnimatorOverrideController)

namespace
{
void OnChangedMessage(Object* receiver, int, MessageData&)
{
    static_cast<AnimatorOverrideController*>(receiver)->ClearAnimationSet();
}
} // namespace

AnimatorOverrideController::AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(label), m_ControllerNode(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    // Freed directly rather than through ClearAnimationSet, so the destructor sends no change
    // message that could make a user ask for a new set here.
    DestroyAnimationSetBindings(m_AnimationSet, m_Allocator);
    m_AnimationSet = nullptr;
    m_ControllerNode.Clear();
}

void AnimatorOverrideController::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyAnimatorController, &OnChangedMessage, 0);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMotion, &OnChangedMessage, 0);
}

void AnimatorOverrideController::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Linking into the base's user list is what brings its change messages to OnChangedMessage;
    // without it a set built from the old constant would live on.
    if (RuntimeAnimatorController* base = m_Controller)
        m_ControllerNode.SetTarget(&base->GetUserList());
    NotifyUsers(kOnDidModifyAnimatorController);
}

const motive::ControllerConstant* AnimatorOverrideController::GetControllerConstant() const
{
    const RuntimeAnimatorController* base = m_Controller;
    return base != nullptr ? base->GetControllerConstant() : nullptr;
}

const AnimationSetBindings* AnimatorOverrideController::GetAnimationSetBindings()
{
    if (m_AnimationSet == nullptr)
        BuildAnimationSet();
    return m_AnimationSet;
}

RuntimeAnimatorController::ClipList AnimatorOverrideController::OverriddenClips(bool forRegistration) const
{
    const RuntimeAnimatorController* base = m_Controller;
    ClipList clips = base != nullptr ? base->GetAnimationClips() : ClipList();
    for (PPtr<AnimationClip>& clip : clips)
    {
        // The first entry for an original wins.
        const auto found =
            std::find_if(m_Clips.begin(), m_Clips.end(),
                         [&](const AnimationClipOverride& entry) { return entry.m_OriginalClip == clip; });
        if (found == m_Clips.end())
            continue;
        // An override that does not resolve leaves the original playing, but registration still
        // takes its reference. With clips A and B, A swapped for a loaded X and B for a Y that
        // cannot be loaded, the playing list is X, B and the registration list X, Y.
        if (forRegistration || static_cast<AnimationClip*>(found->m_OverrideClip) != nullptr)
            clip = found->m_OverrideClip;
    }
    return clips;
}

RuntimeAnimatorController::ClipList AnimatorOverrideController::GetAnimationClips() const
{
    return OverriddenClips(false);
}

size_t AnimatorOverrideController::GetAnimationClipCount() const
{
    // Swaps replace clips one for one, so the base's count and order hold here too.
    const RuntimeAnimatorController* base = m_Controller;
    return base != nullptr ? base->GetAnimationClipCount() : 0;
}

PPtr<AnimationClip> AnimatorOverrideController::GetAnimationClip(size_t index) const
{
    // An index below GetAnimationClipCount implies a base, as the count is 0 without one.
    const RuntimeAnimatorController* base = m_Controller;
    const PPtr<AnimationClip> original = base->GetAnimationClip(index);
    // As in OverriddenClips: the first entry for the original, when its override resolves.
    const auto found = std::find_if(m_Clips.begin(), m_Clips.end(),
                                    [&](const AnimationClipOverride& entry) { return entry.m_OriginalClip == original; });
    if (found != m_Clips.end() && static_cast<AnimationClip*>(found->m_OverrideClip) != nullptr)
        return found->m_OverrideClip;
    return original;
}

RuntimeAnimatorController::ClipList AnimatorOverrideController::GetClipsForRegistration() const
{
    return OverriddenClips(true);
}

std::string AnimatorOverrideController::GetNameForID(uint32_t id) const
{
    const RuntimeAnimatorController* base = m_Controller;
    return base != nullptr ? base->GetNameForID(id) : std::string();
}

void AnimatorOverrideController::BuildAnimationSet()
{
    ClearAnimationSet();
    const motive::ControllerConstant* constant = GetControllerConstant();
    if (constant == nullptr)
    {
        std::vector<AnimationClipOverride>().swap(m_Clips);
        return;
    }
    RegisterAsClipUser();
    m_AnimationSet = CreateAnimationSetBindings(constant, GetAnimationClips(), m_Allocator);
}

void AnimatorOverrideController::ClearAnimationSet()
{
    // With no set built there are no pointers into one, so the users are not told.
    if (m_AnimationSet == nullptr)
        return;
    DestroyAnimationSetBindings(m_AnimationSet, m_Allocator);
    // Null before the users are told: one that asks for the set during the message then gets a new
    // one, not the freed one.
    m_AnimationSet = nullptr;
    // The animators playing this controller hold pointers into the dropped
    // set: they unbind now and ask for the new set when they rebind.
    NotifyUsers(kOnDidModifyAnimatorController);
}

void RegisterAnimatorOverrideControllerClass()
{
    Object::RegisterClassCallbacks(AnimatorOverrideController::kClassID, &AnimatorOverrideController::RegisterClass,
                                   &AnimatorOverrideController::InitializeClass, nullptr, nullptr);
}
