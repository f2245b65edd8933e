/*
 * Checks the index links inside skeletons, poses and humans and answers a phrase for the first
 * break it meets, or an empty text. The human check runs the skeleton check first, then uses that
 * skeleton's node count as the bound for the bones and for the hands the human claims to have. The
 * required-bone functions stand apart: they ask only whether a bone is named, not whether its
 * index is in range.
 */
#include "Runtime/Animation/motive/HumanValidation.h"

#include "Runtime/foundation/strings/FormatString.h"

namespace motive
{
namespace
{
// The order decides which absence is reported when several bones are lacking: hips first, right
// hand last.
constexpr int kRequiredBones[] = {kHips,         kLeftUpperLeg,  kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg,
                                  kLeftFoot,     kRightFoot,     kSpine,         kHead,         kLeftUpperArm,
                                  kRightUpperArm, kLeftLowerArm, kRightLowerArm, kLeftHand,     kRightHand};

bool NamesNodeOrNone(int32_t index, uint32_t count)
{
    // The sign is tested before the cast, since -2 as unsigned would be 4294967294. With a count
    // of 0 only -1 passes.
    return index == -1 || (index >= 0 && uint32_t(index) < count);
}

std::string CheckHand(const Hand* hand, const char* side, uint32_t nodeCount)
{
    if (hand == nullptr)
        return FormatString("its %s hand is missing", side);
    for (const int32_t node : hand->m_HandBoneIndex)
        if (!NamesNodeOrNone(node, nodeCount))
            return FormatString("its %s hand names node %d of %u", side, node, nodeCount);
    return std::string();
}
} // namespace

std::string ValidateSkeleton(const Skeleton& skeleton)
{
    const uint32_t count = skeleton.m_NodeCount;
    // An empty skeleton may have null arrays, because the loop below then reads nothing.
    if (count > 0 && (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()))
        return "lacks its nodes";
    for (uint32_t i = 0; i < count; ++i)
    {
        const Node& node = skeleton.m_Node[i];
        // A parent must have a smaller index than its child, which rules out cycles and lets one
        // ascending pass meet parents first: node 3 may hang under 0, 1 or 2, but not under 3 or
        // 5.
        if (i == 0 ? node.m_ParentId != -1 : (node.m_ParentId < 0 || uint32_t(node.m_ParentId) >= i))
            return FormatString("has node %u under parent %d", i, node.m_ParentId);
        if (!NamesNodeOrNone(node.m_AxesId, skeleton.m_AxesArray.count))
            return FormatString("has node %u with axes %d of %u", i, node.m_AxesId, skeleton.m_AxesArray.count);
    }
    return std::string();
}

std::string ValidateSkeletonPose(const SkeletonPose& pose, const Skeleton& skeleton)
{
    if (pose.m_X.count != skeleton.m_NodeCount)
        return FormatString("holds %u transforms for %u nodes", pose.m_X.count, skeleton.m_NodeCount);
    return std::string();
}

std::string ValidateHuman(const Human& human)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    // Without a skeleton the count is 0, so a bone or finger that names a node fails the checks
    // below.
    const uint32_t nodeCount = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    if (skeleton != nullptr)
    {
        std::string problem = ValidateSkeleton(*skeleton);
        if (!problem.empty())
            return "its human skeleton " + problem;
        if (const SkeletonPose* pose = human.m_SkeletonPose.Get())
        {
            problem = ValidateSkeletonPose(*pose, *skeleton);
            if (!problem.empty())
                return "its human skeleton's reference pose " + problem;
        }
        else if (nodeCount > 0)
        {
            return "its human skeleton has no reference pose";
        }
    }
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (!NamesNodeOrNone(human.m_HumanBoneIndex[size_t(bone)], nodeCount))
            return FormatString("its human bone %s names node %d of %u", GetHumanBoneName(bone),
                                human.m_HumanBoneIndex[size_t(bone)], nodeCount);
        if (!NamesNodeOrNone(human.m_ColliderIndex[size_t(bone)], human.m_ColliderArray.count))
            return FormatString("its human bone %s names collider %d", GetHumanBoneName(bone),
                                human.m_ColliderIndex[size_t(bone)]);
    }
    // A null hand is a problem only when its flag is set; with the flag clear the hand is not
    // looked at.
    if (human.m_HasLeftHand)
    {
        std::string problem = CheckHand(human.m_LeftHand.Get(), "left", nodeCount);
        if (!problem.empty())
            return problem;
    }
    if (human.m_HasRightHand)
    {
        std::string problem = CheckHand(human.m_RightHand.Get(), "right", nodeCount);
        if (!problem.empty())
            return problem;
    }
    return std::string();
}

int FindMissingRequiredBone(const Human& human)
{
    for (const int bone : kRequiredBones)
        if (human.m_HumanBoneIndex[size_t(bone)] < 0)
            return bone;
    return -1;
}

bool HasRequiredHumanBones(const Human& human)
{
    return FindMissingRequiredBone(human) == -1;
}
} // namespace motive
