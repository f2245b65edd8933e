/*
 * Manages the life of an avatar's constant and keeps its users informed. The constant lives in the
 * avatar's own allocator: CreateAvatarConstant makes its root there, reading fills it, validation
 * drops it or lets it pass, and CheckConsistency may give it a new index array. Users linked into
 * the list are told by message when the avatar wakes after a load or is destroyed, so that they
 * can let go of what they took from it.
 */
#include "Runtime/Animation/Animator/Avatar.h"

#include "Runtime/Animation/motive/HumanValidation.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/serialize/TransferFunctions.h"

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Avatar)

Avatar::Avatar(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Allocator(kBlobBlockSize), m_Users(this, label)
{
}

Avatar::~Avatar()
{
    // The users drop what they took from the constant while it is still there.
    m_Users.SendMessage(kOnDidModifyAvatar);
    m_Users.Clear();
    m_TOS.clear();
    ClearAvatarConstant();
}

void Avatar::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    m_Users.SendMessage(kOnDidModifyAvatar);
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Avatar == nullptr)
        return;
    const motive::Human* human = m_Avatar->m_Human.Get();
    const motive::Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    const motive::Skeleton* avatarSkeleton = m_Avatar->m_AvatarSkeleton.Get();
    // Without human nodes there is nothing to map, and a full array is kept: only the count is
    // compared, not the entries. A human skeleton of 25 nodes with an empty array gets 25 entries,
    // each the avatar node with the same identifier, or -1.
    if (humanSkeleton == nullptr || humanSkeleton->m_NodeCount == 0 ||
        m_Avatar->m_HumanSkeletonIndexArray.count == humanSkeleton->m_NodeCount)
        return;
    const uint32_t count = humanSkeleton->m_NodeCount;
    auto* entries = static_cast<int32_t*>(m_Allocator.Allocate(count * sizeof(int32_t), alignof(int32_t)));
    if (entries == nullptr)
        return;
    // The old entries stay in the allocator until the avatar goes.
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = avatarSkeleton != nullptr ? motive::FindSkeletonNode(*avatarSkeleton, humanSkeleton->m_ID[i]) : -1;
    m_Avatar->m_HumanSkeletonIndexArray.data.Set(entries);
    m_Avatar->m_HumanSkeletonIndexArray.count = count;
}

bool Avatar::IsHumanoid() const
{
    if (m_Avatar == nullptr)
        return false;
    const motive::Human* human = m_Avatar->m_Human.Get();
    if (human == nullptr || human->m_Skeleton.IsNull() || human->m_Skeleton->m_NodeCount == 0)
        return false;
    return motive::HasRequiredHumanBones(*human);
}

std::string Avatar::GetNameForID(uint32_t id) const
{
    const auto found = m_TOS.find(id);
    return found != m_TOS.end() ? found->second : std::string();
}

motive::AvatarConstant* Avatar::CreateAvatarConstant(UInt64 reserve)
{
    // An existing constant is returned as it is and the reserve goes unused, so a repeated read
    // fills the same root.
    if (m_Avatar != nullptr)
        return m_Avatar;
    m_Avatar = motive::memory::NewBlobRoot<motive::AvatarConstant>(m_Allocator, size_t(reserve));
    return m_Avatar;
}

void Avatar::ClearAvatarConstant()
{
    // The pointer goes first because the reset takes back the memory it points to.
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::ValidateAvatarConstantAfterRead()
{
    if (m_Avatar == nullptr)
        return;
    // The constant is checked as a whole before the bone test below follows its pointers.
    const std::string problem = motive::ValidateAvatarConstant(*m_Avatar);
    if (!problem.empty())
    {
        const std::string message =
            std::string("The avatar '") + GetName() + "' is dropped: " + problem + ".";
        ErrorStringObject(message.c_str(), GetInstanceID());
        ClearAvatarConstant();
        return;
    }
    const motive::Human* human = m_Avatar->m_Human.Get();
    // An avatar with no human nodes is simply generic, so it gets no missing-bone warning.
    if (human == nullptr || human->m_Skeleton.IsNull() || human->m_Skeleton->m_NodeCount == 0)
        return;
    const int missing = motive::FindMissingRequiredBone(*human);
    if (missing != -1)
    {
        const std::string message = FormatString("The avatar '%s' has no %s bone: it is used as a generic avatar.",
                                                 GetName(), motive::GetHumanBoneName(missing));
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
    }
}
