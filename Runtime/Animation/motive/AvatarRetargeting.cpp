/*
 * Turns a frame's human pose into transforms of the avatar's skeleton, in three steps that hand
 * over through the scratch's local human pose. The retarget writes that pose, the IK pass may
 * adjust it, and the last step works on a copy of it to fill the output skeleton pose. They have
 * to run in that order within a frame. The IK pass also leaves the foot goals in the memory for a
 * later frame's retarget.
 */
#include "Runtime/Animation/motive/AvatarRetargeting.h"

#include "Runtime/Animation/motive/HumanGoals.h"
#include "Runtime/Animation/motive/HumanRetargeting.h"
#include "Runtime/Animation/motive/HumanRootMotion.h"

namespace motive
{
void EvaluateRetarget(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                      AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller)
{
    if (!IsHumanAvatar(avatar) || controller == nullptr)
        return;
    const xform placement = memory.m_AvatarX;
    const HumanPose* alternative = nullptr;
    // Pose-only input and a single layer both leave the alternative null, so the retarget then
    // works from the base pose alone.
    if (input.m_PoseOnly)
        *output.m_BaseHumanPose = *output.m_HumanPose;
    else if (controller->m_LayerArray.count >= 2)
    {
        // The human pose is the retarget's destination: the layers' result goes in as a copy.
        *scratch.m_HumanPose = *output.m_HumanPose;
        alternative = scratch.m_HumanPose;
    }
    RetargetHumanPoseToSkeleton(*avatar.m_Human, *output.m_BaseHumanPose, alternative, &placement, *output.m_HumanPose,
                                *scratch.m_HumanLocalPose, *scratch.m_HumanGlobalPose);
    if (scratch.m_IKOnFeet)
    {
        StabilizeFoot(true, avatar, input, memory, scratch, output);
        StabilizeFoot(false, avatar, input, memory, scratch, output);
    }
}

void EvaluateIK(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output, AvatarMemory& memory,
                AvatarScratch& scratch, const ControllerConstant* controller)
{
    if (!IsHumanAvatar(avatar) || controller == nullptr)
        return;
    const Human& human = *avatar.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    SkeletonPose& local = *scratch.m_HumanLocalPose;
    // The pose's root replaces the local root even when no goal needs solving, because the
    // skeleton write later derives the placement of human node 1 from it.
    local.m_X[0] = pose.m_RootX;
    if (HumanPoseNeedsGoals(pose))
    {
        // The root has just changed, so the global pose is rebuilt before the solver receives it.
        LocalToGlobalPose(*human.m_Skeleton, local, *scratch.m_HumanGlobalPose);
        SolveHumanGoals(human, pose, local, *scratch.m_HumanGlobalPose, *scratch.m_HumanWritePose);
    }
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    pose.m_LookAtWeight = float4{0.0f, 0.0f, 0.0f, 0.0f};
    // Only the weights are cleared and the goal transforms stay. A second call on the same pose
    // would find no weight and skip the solve.
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_WeightT = 0.0f;
        goal.m_WeightR = 0.0f;
    }
}

void EvaluateHumanSkeleton(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output,
                           AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant*)
{
    if (!IsHumanAvatar(avatar))
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    // A damaged avatar may map fewer human nodes than its skeleton has: it has no human pose to write.
    if (avatar.m_AvatarSkeleton.IsNull() || avatar.m_HumanSkeletonIndexArray.count < humanSkeleton.m_NodeCount)
        return;
    const Skeleton& avatarSkeleton = *avatar.m_AvatarSkeleton;
    const int32_t holder = avatar.m_HumanSkeletonIndexArray[0];

    SkeletonPose& work = *scratch.m_HumanGlobalPose;
    // The steps below alter a copy, so the local pose keeps the retarget and IK result. The global
    // pose merely lends its storage.
    CopySkeletonPose(*scratch.m_HumanLocalPose, work);
    DistributeLimbTwist(human, work, *scratch.m_HumanWritePose);

    SkeletonPose& out = *output.m_SkeletonPose;
    // Avatar nodes that no human node maps to keep the transforms copied here.
    CopySkeletonPose(*avatar.m_AvatarSkeletonPose, out);
    out.m_X[0] = memory.m_AvatarX;
    // Both conversions run in place: a chain is made global parents first and local children first.
    LocalToGlobalChain(avatarSkeleton, out, out, holder, -1);
    LocalToGlobalChain(humanSkeleton, work, work, 1, 1);
    // Node 1 is global by now, so giving it the holder's global transform as parent lets the
    // conversion back keep its placement. Ignoring rotation and scale, node 1 at global x 3 under
    // a holder at 0.5 becomes local 2.5.
    work.m_X[0] = out.m_X[uint32_t(holder)];
    GlobalToLocalChain(avatarSkeleton, out, out, holder, -1);
    GlobalToLocalChain(humanSkeleton, work, work, 1, 1);
    // Human node 0 maps to the holder, so the copy below writes the holder's own local transform
    // back to it. This must wait until node 1 has been made local against the global value.
    work.m_X[0] = out.m_X[uint32_t(holder)];
    CopySkeletonPoseByIndex(work, out, humanSkeleton.m_NodeCount, avatar.m_HumanSkeletonIndexArray.begin());
}
} // namespace motive
