/*
 * Bends an already posed human skeleton toward its look-at point and limb goals. GoalPass works on
 * a local and a global pose together: a step turns or solves bones, and the global chain is
 * rebuilt from the local one before a later step reads it. Look-at runs first, as turning the
 * spine moves the arms, then the limbs reach their positions, and rotations come last because
 * reaching changes the bones above each hand and foot.
 */
#include "Runtime/Animation/motive/HumanGoals.h"

#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/LimbTwist.h"
#include "Runtime/Animation/motive/TwoBoneSolver.h"

#include <algorithm>
#include <cmath>

namespace motive
{
namespace
{
// The head is turned in three passes: each one refines the eye point's aim.
constexpr int kHeadPasses = 3;
// The look direction is the opposite of these axes, since ComputeLookAtRotation subtracts them:
// the head looks along -Y of its joint frame and the eyes along +X of theirs.
const float4 kHeadLookAxis{0.0f, 1.0f, 0.0f, 0.0f};
const float4 kEyeLookAxis{-1.0f, 0.0f, 0.0f, 0.0f};

float4 Splat(float v)
{
    return {v, v, v, v};
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Holds only references to the skeleton and both poses, so it must not outlive the call that
// creates it.
class GoalPass
{
public:
    GoalPass(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose)
        : m_Human(human), m_Skeleton(*human.m_Skeleton), m_Local(localPose), m_Global(globalPose)
    {
    }

    int32_t Node(int bone) const { return HumanBoneNode(m_Human, bone); }
    // A missing bone has a negative node number, which must be ruled out before it is used as an
    // index here.
    xform& Global(int32_t node) { return m_Global.m_X[uint32_t(node)]; }

    // Look axes and goal rotations are expressed in this frame rather than in the node's own
    // rotation, so both are compared or blended through it.
    float4 JointFrame(int32_t node)
    {
        float4 frame;
        RotationToJointFrame(frame, m_Human, node, Global(node).q);
        return frame;
    }

    void Refresh(int32_t node, int32_t stop) { LocalToGlobalChain(m_Skeleton, m_Local, m_Global, node, stop); }

    // Applies a world rotation to one bone and writes it back to the local pose. The bones below
    // keep their old global transforms until Refresh is called for them.
    void Turn(int32_t node, const float4& r)
    {
        Global(node).q = QuatNormalize(QuatMul(r, Global(node).q));
        GlobalToLocalChainRotation(m_Skeleton, m_Global, m_Local, node, node);
    }

    // Between the eyes when the avatar has both, else the head's own position.
    float4 EyePoint()
    {
        const xform& head = Global(Node(kHead));
        const int32_t left = Node(kLeftEye);
        const int32_t right = Node(kRightEye);
        if (left < 0 || right < 0)
            return head.t;
        const SkeletonPose& reference = *m_Human.m_SkeletonPose;
        xform between;
        // The midpoint comes from the reference pose and is carried by the head, so turning the
        // eyes does not shift the point from which the aim is measured.
        between.t = (reference.m_X[uint32_t(left)].t + reference.m_X[uint32_t(right)].t) * 0.5f;
        return ComposeXform(head, between).t;
    }

    float4 LookAt(const float4& pivot, const float4& bonePoint, const float4& frame, const float4& axis,
                  const float4& target, float weight)
    {
        float4 r;
        const float4 w = Splat(weight);
        ComputeLookAtRotation(&r, &pivot, &bonePoint, &frame, &axis, &target, &w);
        return r;
    }

    // A target off the head's look direction by more than the overall
    // weight allows (the arc's half angle past (1 - weight) quarter turns)
    // is pulled back toward it.
    float4 LimitTarget(const float4& target, float overall)
    {
        const float4 eye = EyePoint();
        const float4 frame = JointFrame(Node(kHead));
        const float distance = Length3(target - eye);
        const float4 look = QuatRotate(frame, {0.0f, distance, 0.0f, 0.0f});
        // The joint frame's axis points away from where the head looks, hence the sign; the vector
        // is as long as the distance to the target.
        const float4 from = -look;
        float4 q = ShortestArcRotation(from, target - eye);
        // q and -q are the same rotation; with w non-negative it is the cosine of a half angle of
        // at most a quarter turn and can be compared with c.
        if (q.w < 0.0f)
            q = -q;
        // At a weight of 0.5 the limit on the half angle is 45 degrees, so targets up to 90
        // degrees off the look direction pass unchanged.
        const float c = std::cos((1.0f - overall) * kHalfPi);
        if (!(c > q.w))
            return target;
        // The arc cut down to the cone's edge, applied as it stands (not made unit again).
        const float share = q.w / c;
        const float4 u{q.x * share, q.y * share, q.z * share, 0.0f};
        const float w = c + (1.0f - c) * (1.0f - share);
        const float4 v = from * (2.0f * w * w - 1.0f) + u * (2.0f * Dot3(u, from)) + Cross3(u, from) * (2.0f * w);
        return eye + float4{v.x, v.y, v.z, 0.0f};
    }

    void LookAtTarget(const HumanPose& pose)
    {
        // Each lane drives its own step: x the limit on the target, y the spine and chest, z the
        // neck and head, w the eyes.
        const float4 weights{Clamp01(pose.m_LookAtWeight.x), Clamp01(pose.m_LookAtWeight.y),
                             Clamp01(pose.m_LookAtWeight.z), Clamp01(pose.m_LookAtWeight.w)};
        // Limited once, from the head's pose before any turn, so that all the steps below aim at
        // the same point.
        const float4 target = LimitTarget(pose.m_LookAtPosition, weights.x);
        const int32_t spine = Node(kSpine);
        const int32_t chest = Node(kChest);
        const int32_t neck = Node(kNeck);
        const int32_t head = Node(kHead);

        if (weights.y > 0.0f)
        {
            // With a chest to share the turn the spine takes half: for a weight of 0.8 the spine
            // gets 0.4 and the chest then 0.8 of what is left.
            const float spineWeight = chest >= 0 ? weights.y * 0.5f : weights.y;
            Turn(spine, LookAt(Global(spine).t, Global(head).t, JointFrame(head), kHeadLookAxis, target, spineWeight));
            // The chest's aim reads the head's position and frame, which the spine's turn has just
            // moved.
            Refresh(head, spine);
            if (chest >= 0)
                Turn(chest,
                     LookAt(Global(chest).t, Global(head).t, JointFrame(head), kHeadLookAxis, target, weights.y));
        }
        if (weights.z > 0.0f)
        {
            // Brings in the chest's turn, which has not reached the head's global transform yet.
            Refresh(head, spine);
            if (neck >= 0)
                Turn(neck,
                     LookAt(Global(neck).t, EyePoint(), JointFrame(head), kHeadLookAxis, target, 0.5f * weights.z));
            for (int pass = 0; pass < kHeadPasses; ++pass)
            {
                // The squared weight makes partial settings gentler: 0.5 gives 0.25 in each pass,
                // and a full weight stays full.
                Turn(head, LookAt(Global(head).t, EyePoint(), JointFrame(head), kHeadLookAxis, target,
                                  weights.z * weights.z));
                // Without this the next pass would measure its aim from the head's old frame and
                // eye point.
                Refresh(head, head);
            }
        }
        if (weights.w > 0.0f)
        {
            for (const int bone : {int(kLeftEye), int(kRightEye)})
            {
                const int32_t eye = Node(bone);
                if (eye < 0)
                    continue;
                // Carries the turns of the spine, neck and head down to the eye before its own aim
                // is measured.
                Refresh(eye, spine);
                Turn(eye, LookAt(Global(eye).t, Global(eye).t, JointFrame(eye), kEyeLookAxis, target, weights.w));
            }
        }
    }

    void ReachGoal(const HumanPose& pose, int goal)
    {
        const HumanGoal& g = pose.m_GoalArray[size_t(goal)];
        const int32_t end = Node(kGoalChains[goal][0]);
        const int32_t top = Node(kGoalChains[goal][1]);
        const int32_t middle = Node(kGoalChains[goal][2]);
        // Starts from the hips, because the look-at turns above may have moved the whole arm.
        Refresh(end, Node(kHips));
        const float w = Clamp01(g.m_WeightT);
        // The solver gets a point part of the way to the goal: a weight of 0.25 puts it a quarter
        // of the way from the limb's present end.
        const float4 target = Global(end).t + (g.m_X.t - Global(end).t) * w;
        const float4 stretch =
            Splat(w * (goal == kLeftFootGoal || goal == kRightFootGoal ? m_Human.m_LegStretch : m_Human.m_ArmStretch));
        // Stretching comes first and the chain is refreshed after it, so that the two-bone solver
        // works with the lengthened limb.
        StretchTwoBoneChain(m_Skeleton, top, middle, end, &target, &stretch, m_Local, m_Global);
        Refresh(end, top);
        SolveTwoBoneIK(m_Skeleton, top, middle, end, &target, w, m_Local, m_Global);
    }

    void TurnGoal(const HumanPose& pose, int goal, SkeletonPose& scratchPose)
    {
        const HumanGoal& g = pose.m_GoalArray[size_t(goal)];
        const int32_t end = Node(kGoalChains[goal][0]);
        Refresh(end, Node(kHips));
        // The blend takes place in the joint frame, where the goal's rotation is given; the result
        // is converted back to a node rotation before it is applied.
        const float4 rotation = QuatNlerp(JointFrame(end), g.m_X.q, Clamp01(g.m_WeightR));
        float4 q;
        RotationFromJointFrame(q, m_Human, end, rotation);
        ApplyGoalRotation(m_Human, &q, goal, m_Local, m_Global, scratchPose);
    }

private:
    const Human& m_Human;
    const Skeleton& m_Skeleton;
    SkeletonPose& m_Local;
    SkeletonPose& m_Global;
};
} // namespace

void ComputeLookAtRotation(float4* out, const float4* pivot, const float4* bonePoint, const float4* boneFrame,
                           const float4* lookAxis, const float4* target, const float4* weight)
{
    const float4 A = *pivot;
    const float4 P = *bonePoint;
    const float4 T = *target;
    const float distance = Length3(T - P);
    const float4 along = P - QuatRotate(*boneFrame, *lookAxis * distance);
    // Rotates about the pivot from where the look ray ends, at the target's distance, to the
    // target itself. Scaling x, y and z but not w makes weight 0 the identity and 1 the full turn;
    // in between it is not linear in the angle, a 90 degree turn at 0.5 giving about 53 degrees.
    const float4 r = ShortestArcRotation(along - A, T - A);
    *out = QuatNormalize({r.x * weight->x, r.y * weight->y, r.z * weight->z, r.w});
}

void ApplyGoalRotation(const Human& human, const float4* q, int goal, SkeletonPose& localPose, SkeletonPose& globalPose,
                       SkeletonPose& scratchPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int end = kGoalChains[goal][0];
    const int32_t endNode = HumanBoneNode(human, end);
    // The end bone must exist and have a parent; neither is checked here.
    const int32_t parent = skeleton.m_Node[uint32_t(endNode)].m_ParentId;
    // Removing the parent's global rotation turns q into a local one, so the parent's global
    // transform has to be up to date. The end bone's own global transform is not updated.
    localPose.m_X[uint32_t(endNode)].q = QuatNormalize(QuatMul(QuatConj(globalPose.m_X[uint32_t(parent)].q), *q));
    TransferEndTwist(human, localPose, scratchPose, kGoalChains[goal][2], end);
}

void SolveHumanGoals(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose,
                     SkeletonPose& scratchPose)
{
    GoalPass pass(human, localPose, globalPose);
    // The first lane switches the whole look-at step: at 0 the other three have no effect.
    if (pose.m_LookAtWeight.x > 0.0f)
        pass.LookAtTarget(pose);
    for (int goal = 0; goal < int(kHumanGoalCount); ++goal)
        if (pose.m_GoalArray[size_t(goal)].m_WeightT > 0.0f)
            pass.ReachGoal(pose, goal);
    for (int goal = 0; goal < int(kHumanGoalCount); ++goal)
        if (pose.m_GoalArray[size_t(goal)].m_WeightR > 0.0f)
            pass.TurnGoal(pose, goal, scratchPose);
}

bool HumanPoseNeedsGoals(const HumanPose& pose)
{
    // A negative weight counts as none, in keeping with the tests in SolveHumanGoals.
    const float4& look = pose.m_LookAtWeight;
    if (look.x > 0.0f || look.y > 0.0f || look.z > 0.0f || look.w > 0.0f)
        return true;
    for (const HumanGoal& goal : pose.m_GoalArray)
        if (goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f)
            return true;
    return false;
}
} // namespace motive
