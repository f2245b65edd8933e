#pragma once

#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/UserList.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

// A character's rig for the state-machine animation: the avatar constant
// (skeleton, poses, humanoid description, root-motion bone) in one blob of
// the avatar's own chained allocator, and the texts of the identifiers used
// in it. Animators link themselves into its user list and hear
// "OnDidModifyAvatar" when it is read anew or goes away.
class Avatar : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Avatar, NamedObject, 90, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr size_t kBlobBlockSize = 4096;

    Avatar(MemoryLabel label, ObjectCreationMode mode);
    ~Avatar() override;

    void AwakeAfterLoad(int awakeMode) override;
    // Rebuilds the human skeleton's mapping onto the avatar skeleton when it
    // does not hold one entry per human skeleton node.
    void CheckConsistency() override;

    // Null until the avatar is read, and after a constant that does not hold together is dropped.
    const motive::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    motive::AvatarConstant* GetAvatarConstant() { return m_Avatar; }
    // A constant whose human has a skeleton with nodes and every bone the body needs.
    bool IsHumanoid() const;
    // The identifier's text, or an empty one.
    std::string GetNameForID(uint32_t id) const;
    const std::map<uint32_t, std::string>& GetIdentifierTexts() const { return m_TOS; }
    std::map<uint32_t, std::string>& GetIdentifierTexts() { return m_TOS; }

    UserList& GetUserList() { return m_Users; }
    motive::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    UInt32 GetAvatarSize() const { return m_AvatarSize; }
    void SetAvatarSize(UInt32 size) { m_AvatarSize = size; }
    // A default constant in the avatar's allocator when it has none (null only
    // when the heap has no block for one).
    motive::AvatarConstant* CreateAvatarConstant(UInt64 reserve);

private:
    // A constant that does not hold together is dropped with one error
    // naming the avatar; a human without the bones a body needs is kept and
    // used as a generic avatar, with a warning.
    void ValidateAvatarConstantAfterRead();
    void ClearAvatarConstant();

    motive::memory::ChainedAllocator m_Allocator;
    motive::AvatarConstant* m_Avatar = nullptr;
    std::map<uint32_t, std::string> m_TOS;
    UInt32 m_AvatarSize = 0;
    UserList m_Users;
};

template <class TransferFunction> void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // Neither the constant nor the texts hold object references.
        return;
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        motive::AvatarConstant prototype;
        transfer.Transfer(prototype, "m_Avatar");
        transfer.Transfer(m_TOS, "m_TOS");
    }
    else
    {
        // The stored size only sizes the first block, and no further than the
        // bytes the stream still holds.
        UInt64 reserve = 0;
        if constexpr (TransferFunction::IsReading())
            reserve = std::min<UInt64>(m_AvatarSize, transfer.GetCachedReader().GetBytesLeft());
        motive::AvatarConstant* constant = CreateAvatarConstant(reserve);
        void* previous = transfer.GetUserData();
        transfer.SetUserData(constant != nullptr ? &m_Allocator : nullptr);
        motive::AvatarConstant skipped;
        transfer.Transfer(constant != nullptr ? *constant : skipped, "m_Avatar");
        transfer.SetUserData(previous);
        // Reading keeps the first text of a key that comes twice.
        transfer.Transfer(m_TOS, "m_TOS");
        if constexpr (TransferFunction::IsReading())
            ValidateAvatarConstantAfterRead();
    }
}
