/*
 * Checks that an avatar constant holds together, and makes and frees the ones assembled at run
 * time. Validation runs one check per part against shared node counts and reports a single problem
 * as text, an empty string meaning that the part passed. Creation links parts that the caller
 * keeps and allocates just the node mapping tables. Destruction therefore frees those tables and
 * the record, and leaves the linked parts alone.
 */
#include "Runtime/Animation/motive/AvatarConstant.h"

#include "Runtime/Animation/motive/HumanValidation.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/serialize/NameConversionTables.h"

namespace motive
{
namespace
{
// A missing skeleton counts as zero nodes, so the checks need no null test of their own: a pose
// without its skeleton passes only when it holds no transforms.
uint32_t NodeCountOf(const Skeleton* skeleton)
{
    return skeleton != nullptr ? skeleton->m_NodeCount : 0;
}

// A null skeleton passes, since the part is optional. The name only prefixes the text from
// ValidateSkeleton, so the message tells the two skeletons apart.
std::string CheckSkeleton(const Skeleton* skeleton, const char* name)
{
    if (skeleton == nullptr)
        return std::string();
    const std::string problem = ValidateSkeleton(*skeleton);
    return problem.empty() ? problem : FormatString("its %s ", name) + problem;
}

// A null pose passes whatever the skeleton is. A present one must match the node count exactly, so
// 20 transforms for 21 nodes are reported.
std::string CheckPose(const SkeletonPose* pose, const Skeleton* skeleton, const char* name)
{
    if (pose == nullptr)
        return std::string();
    if (pose->m_X.count != NodeCountOf(skeleton))
        return FormatString("its %s holds %u transforms for %u nodes", name, pose->m_X.count, NodeCountOf(skeleton));
    return std::string();
}

// count entries or none, each naming a node below nodes or -1.
std::string CheckIndexArray(const OffsetArray<int32_t>& array, uint32_t count, uint32_t nodes, const char* name)
{
    // An empty array passes as an absent mapping, even when count is above 0.
    if (array.count != 0 && array.count != count)
        return FormatString("its %s holds %u entries for %u nodes", name, array.count, count);
    // The sign is tested before the cast to unsigned, which would turn -1 into a huge value and
    // refuse it. With 5 nodes, -1 to 4 pass while -2 and 5 are reported.
    for (const int32_t index : array)
        if (index < -1 || (index >= 0 && uint32_t(index) >= nodes))
            return FormatString("its %s names node %d of %u", name, index, nodes);
    return std::string();
}
} // namespace

std::string ValidateAvatarConstant(const AvatarConstant& constant)
{
    const Skeleton* avatar = constant.m_AvatarSkeleton.Get();
    const Skeleton* rootMotion = constant.m_RootMotionSkeleton.Get();
    const Human* human = constant.m_Human.Get();
    const uint32_t avatarNodes = NodeCountOf(avatar);
    // A human with no skeleton gives 0 nodes here, and the reverse mapping may then hold nothing
    // but -1.
    const uint32_t humanNodes = human != nullptr ? NodeCountOf(human->m_Skeleton.Get()) : 0;
    // All entries are evaluated before the first is looked at, so each check must cope with parts
    // that another one rejects. Their order decides which problem is reported when there are
    // several.
    const std::string problems[] = {
        CheckSkeleton(avatar, "skeleton"),
        CheckSkeleton(rootMotion, "root-motion skeleton"),
        CheckPose(constant.m_AvatarSkeletonPose.Get(), avatar, "skeleton pose"),
        CheckPose(constant.m_DefaultPose.Get(), avatar, "default pose"),
        CheckPose(constant.m_RootMotionSkeletonPose.Get(), rootMotion, "root-motion pose"),
        constant.m_SkeletonNameIDArray.count != 0 && constant.m_SkeletonNameIDArray.count != avatarNodes
            ? FormatString("its name identifiers are %u for %u nodes", constant.m_SkeletonNameIDArray.count,
                           avatarNodes)
            : std::string(),
        human != nullptr ? ValidateHuman(*human) : std::string(),
        // The human index array is rebuilt at load when its count is not the human skeleton's.
        CheckIndexArray(constant.m_HumanSkeletonIndexArray, constant.m_HumanSkeletonIndexArray.count, avatarNodes,
                        "human skeleton mapping"),
        CheckIndexArray(constant.m_HumanSkeletonReverseIndexArray, avatarNodes, humanNodes,
                        "reverse human skeleton mapping"),
        CheckIndexArray(constant.m_RootMotionSkeletonIndexArray, NodeCountOf(rootMotion), avatarNodes,
                        "root-motion mapping"),
        constant.m_RootMotionBoneIndex < -1 ||
                (constant.m_RootMotionBoneIndex >= 0 && uint32_t(constant.m_RootMotionBoneIndex) >= avatarNodes)
            ? FormatString("its root-motion bone is node %d of %u", constant.m_RootMotionBoneIndex, avatarNodes)
            : std::string(),
    };
    for (const std::string& problem : problems)
        if (!problem.empty())
            return problem;
    return std::string();
}

void RegisterAvatarConstantRenames()
{
    // The older stored name comes first, then the field's present name.
    RegisterFieldNameConversion("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldNameConversion("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}
// The name identifiers and the root-motion pose are not filled in here; ValidateAvatarConstant
// accepts both as absent.
AvatarConstant* CreateAvatarConstant(Skeleton* avatarSkeleton, SkeletonPose* avatarSkeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator)
{
    AvatarConstant* constant = NewRecord<AvatarConstant>(allocator, 16);
    if (constant == nullptr)
        return nullptr;
    constant->m_AvatarSkeleton.Set(avatarSkeleton);
    constant->m_AvatarSkeletonPose.Set(avatarSkeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    const Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    const uint32_t avatarNodes = avatarSkeleton != nullptr ? avatarSkeleton->m_NodeCount : 0;
    // Stays true when neither branch applies, as with a human that has no skeleton: having no
    // tables is then a valid result, not a failure.
    bool made = true;
    if (human != nullptr && humanSkeleton != nullptr && avatarSkeleton != nullptr)
    {
        // Both tables start at -1, meaning no counterpart. The second allocation is skipped when
        // the first one fails.
        made = AllocateArray(constant->m_HumanSkeletonIndexArray, humanSkeleton->m_NodeCount, allocator, int32_t(-1)) &&
               AllocateArray(constant->m_HumanSkeletonReverseIndexArray, avatarNodes, allocator, int32_t(-1));
        if (made)
        {
            BuildSkeletonIndexArray(constant->m_HumanSkeletonIndexArray.begin(), *humanSkeleton, *avatarSkeleton);
            // Needs the finished forward table, which it inverts: if human node 2 maps to avatar
            // node 7, entry 7 here becomes 2.
            BuildSkeletonReverseIndexArray(constant->m_HumanSkeletonReverseIndexArray.begin(),
                                           constant->m_HumanSkeletonIndexArray.begin(), *humanSkeleton,
                                           *avatarSkeleton);
        }
    }
    else if (human == nullptr && rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr && avatarSkeleton != nullptr)
    {
        // Without a human a single direction is kept: for each root-motion node, its avatar node.
        made = AllocateArray(constant->m_RootMotionSkeletonIndexArray, rootMotionSkeleton->m_NodeCount, allocator,
                             int32_t(-1));
        if (made)
            BuildSkeletonIndexArray(constant->m_RootMotionSkeletonIndexArray.begin(), *rootMotionSkeleton,
                                    *avatarSkeleton);
    }
    if (!made)
    {
        // The parts passed in survive this, so after a null result they are still the caller's to
        // release.
        DestroyAvatarConstant(constant, allocator);
        return nullptr;
    }
    return constant;
}

void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The tables go first, because the record holds the only references to them. The name
    // identifiers are not freed, since creation never allocates them.
    FreeArray(constant->m_HumanSkeletonIndexArray, allocator);
    FreeArray(constant->m_HumanSkeletonReverseIndexArray, allocator);
    FreeArray(constant->m_RootMotionSkeletonIndexArray, allocator);
    allocator.Deallocate(constant);
}
} // namespace motive
