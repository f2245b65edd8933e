#include "Runtime/Animation/motive/AvatarConstant.h"

#include "Runtime/Animation/motive/HumanValidation.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/serialize/NameConversionTables.h"

namespace motive
{
namespace
{
uint32_t NodeCountOf(const Skeleton* skeleton)
{
    return skeleton != nullptr ? skeleton->m_NodeCount : 0;
}

std::string CheckSkeleton(const Skeleton* skeleton, const char* name)
{
    if (skeleton == nullptr)
        return std::string();
    const std::string problem = ValidateSkeleton(*skeleton);
    return problem.empty() ? problem : FormatString("its %s ", name) + problem;
}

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
    if (array.count != 0 && array.count != count)
        return FormatString("its %s holds %u entries for %u nodes", name, array.count, count);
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
    const uint32_t humanNodes = human != nullptr ? NodeCountOf(human->m_Skeleton.Get()) : 0;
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
    RegisterFieldNameConversion("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldNameConversion("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}
} // namespace motive
