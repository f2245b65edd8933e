#pragma once

#include "Runtime/Animation/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animation/motive/Memory.h"

#include <vector>

// One swapped clip: where the base controller plays the original, the
// override plays instead.
struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

// Plays another controller's state machines with some of its clips swapped:
// the base's constant and texts, and an animation set of its own built from
// the base's constant over the overridden clip list. The set is dropped when
// the base or one of the clips changes and rebuilt on the next request; the
// animators playing this controller are told, so none keeps the dropped set.
class AnimatorOverrideController : public RuntimeAnimatorController
{
    NEXIL_DECLARE_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController, 221, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    static void InitializeClass();
    void AwakeAfterLoad(int awakeMode) override;

    const motive::ControllerConstant* GetControllerConstant() const override;
    const AnimationSetBindings* GetAnimationSetBindings() override;
    ClipList GetAnimationClips() const override;
    size_t GetAnimationClipCount() const override;
    PPtr<AnimationClip> GetAnimationClip(size_t index) const override;
    std::string GetNameForID(uint32_t id) const override;
    ClipList GetClipsForRegistration() const override;
    virtual void BuildAnimationSet();
    virtual void ClearAnimationSet();

    RuntimeAnimatorController* GetBase() const { return m_Controller; }
    void SetBase(RuntimeAnimatorController* base) { m_Controller = base; }
    std::vector<AnimationClipOverride>& GetOverrides() { return m_Clips; }

private:
    ClipList OverriddenClips(bool forRegistration) const;

    PPtr<RuntimeAnimatorController> m_Controller;
    std::vector<AnimationClipOverride> m_Clips;
    AnimationSetBindings* m_AnimationSet = nullptr;
    motive::memory::MotiveAllocator m_Allocator;
    UserListNode m_ControllerNode;
};

template <class TransferFunction> void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_Clips, "m_Clips");
}

// Enters the override controller into the class list. The player's list
// leaves it out (no scene of the game plays one); tools and tests add it.
void RegisterAnimatorOverrideControllerClass();
