#pragma once

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/Animation/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

// The controller asset: the compiled controller (layers, state machines,
// blend trees, parameters and their defaults) in one blob of its own chained
// allocator, the clips it plays, and the texts of its identifiers. When it is
// loaded it links itself to its clips and builds its animation set, once.
class AnimatorController : public RuntimeAnimatorController
{
    NEXIL_DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kVersion = 2;
    static constexpr size_t kBlobBlockSize = 4096;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode);
    ~AnimatorController() override;

    // The handler of its clips' changes, and the older stored field names of
    // the state-machine animation's blobs (before any is read).
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    // A clip changed or goes: the set is built anew, so that no slot keeps a
    // compiled clip that is gone. The old set stays in the controller's
    // blocks until the controller goes, so users still holding it read
    // valid memory until they rebuild on the controller's change message.
    void RebuildAnimationSet();

    const motive::ControllerConstant* GetControllerConstant() const override { return m_Controller; }
    const AnimationSetBindings* GetAnimationSetBindings() override { return m_AnimationSet; }
    ClipList GetAnimationClips() const override { return m_AnimationClips; }
    size_t GetAnimationClipCount() const override { return m_AnimationClips.size(); }
    PPtr<AnimationClip> GetAnimationClip(size_t index) const override { return m_AnimationClips[index]; }
    std::string GetNameForID(uint32_t id) const override;
    ClipList GetClipsForRegistration() const override { return m_AnimationClips; }

    motive::ControllerConstant* GetMutableControllerConstant() { return m_Controller; }
    void SetAnimationClips(ClipList clips) { m_AnimationClips = std::move(clips); }
    std::map<uint32_t, std::string>& GetIdentifierTexts() { return m_TOS; }
    motive::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    UInt32 GetControllerSize() const { return m_ControllerSize; }
    void SetControllerSize(UInt32 size) { m_ControllerSize = size; }
    // A zeroed constant in the controller's allocator when it has none (null
    // only when the heap has no block for one).
    motive::ControllerConstant* CreateControllerConstant(UInt64 reserve);

private:
    // A constant that does not hold together is dropped with one error naming the controller.
    void ValidateControllerConstantAfterRead();

    ClipList m_AnimationClips;
    motive::memory::ChainedAllocator m_Allocator;
    motive::ControllerConstant* m_Controller = nullptr;
    UInt32 m_ControllerSize = 0;
    AnimationSetBindings* m_AnimationSet = nullptr;
    std::map<uint32_t, std::string> m_TOS;
};

template <class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        motive::ControllerConstant prototype;
        transfer.Transfer(prototype, "m_Controller");
        transfer.Transfer(m_TOS, "m_TOS");
    }
    else if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // The stored size only sizes the first block, and no further than the
        // bytes the stream still holds.
        UInt64 reserve = 0;
        if constexpr (TransferFunction::IsReading())
            reserve = std::min<UInt64>(m_ControllerSize, transfer.GetCachedReader().GetBytesLeft());
        motive::ControllerConstant* constant = CreateControllerConstant(reserve);
        void* previous = transfer.GetUserData();
        transfer.SetUserData(constant != nullptr ? &m_Allocator : nullptr);
        motive::ControllerConstant skipped;
        transfer.Transfer(constant != nullptr ? *constant : skipped, "m_Controller");
        transfer.SetUserData(previous);
        // Reading keeps the first text of a key that comes twice.
        transfer.Transfer(m_TOS, "m_TOS");
    }
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        ValidateControllerConstantAfterRead();
}
