/*
 * Builds a complete human with fingers from a fixed table and a few loops. MakeHumanBody copies
 * the table, appends the finger nodes, turns the list into a skeleton with axes and a reference
 * pose, and then maps human bones to nodes. The options act on that last mapping alone, so the
 * skeleton has the same nodes and indices whatever is chosen.
 */
#include "tests/support/animation/HumanBody.h"

#include "Runtime/Animation/motive/RecordAllocation.h"

#include <cmath>
#include <vector>

using namespace motive;

namespace human_body
{
namespace
{
struct BodyNode
{
    // Index of an earlier entry, or -1 for the root; the search for a first child relies on this
    // order.
    int32_t parent;
    int bone;
    float4 offset;
};

// Nodes 0-24: the root and the body; the fingers follow, made in code.
const BodyNode kBody[] = {
    {-1, -1, {0, 0, 0, 0}},
    {0, kHips, {0, kHipHeight, 0, 0}},
    {1, kSpine, {0, 0.1f, 0, 0}},
    {2, kChest, {0, 0.2f, 0, 0}},
    {3, kNeck, {0, 0.25f, 0, 0}},
    {4, kHead, {0, 0.1f, 0, 0}},
    {5, kLeftEye, {-0.03f, 0.06f, 0.08f, 0}},
    {5, kRightEye, {0.03f, 0.06f, 0.08f, 0}},
    {5, kJaw, {0, -0.02f, 0.05f, 0}},
    {3, kLeftShoulder, {-0.05f, 0.2f, 0, 0}},
    {9, kLeftUpperArm, {-0.1f, 0, 0, 0}},
    {10, kLeftLowerArm, {-kUpperArmLength, 0, 0, 0}},
    {11, kLeftHand, {-kLowerArmLength, 0, 0, 0}},
    {3, kRightShoulder, {0.05f, 0.2f, 0, 0}},
    {13, kRightUpperArm, {0.1f, 0, 0, 0}},
    {14, kRightLowerArm, {kUpperArmLength, 0, 0, 0}},
    {15, kRightHand, {kLowerArmLength, 0, 0, 0}},
    {1, kLeftUpperLeg, {-0.1f, -0.05f, 0, 0}},
    {17, kLeftLowerLeg, {0, -kUpperLegLength, 0, 0}},
    {18, kLeftFoot, {0, -kLowerLegLength, 0, 0}},
    {19, kLeftToes, {0, -0.05f, kFootLength, 0}},
    {1, kRightUpperLeg, {0.1f, -0.05f, 0, 0}},
    {21, kRightLowerLeg, {0, -kUpperLegLength, 0, 0}},
    {22, kRightFoot, {0, -kLowerLegLength, 0, 0}},
    {23, kRightToes, {0, -0.05f, kFootLength, 0}},
};
constexpr uint32_t kBodyNodeCount = sizeof(kBody) / sizeof(kBody[0]);
// The fingers are appended by loops, so this ties the table to the announced size: 25 body nodes
// and two hands of 15 make 55.
static_assert(kBodyNodeCount + 2 * kHandBoneCount == kNodeCount);

float Length(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}
} // namespace

Human* MakeHumanBody(memory::Allocator& allocator, const Options& options)
{
    // A copy that can grow, as the fingers are added behind the body nodes.
    std::vector<BodyNode> nodes(kBody, kBody + kBodyNodeCount);
    // Five fingers of three phalanges on each hand, spread along z.
    const int32_t hands[2] = {12, 16};
    for (int side = 0; side < 2; ++side)
    {
        const float outward = side == 0 ? -1.0f : 1.0f;
        for (int finger = 0; finger < kFingerCount; ++finger)
            for (int phalange = 0; phalange < kPhalangesPerFinger; ++phalange)
            {
                // A first phalange hangs on the hand, nodes 12 and 16 of the table; a later one
                // hangs on the node pushed just before it. The left hand's fingers become nodes 25
                // to 39 and the right hand's 40 to 54.
                const int32_t parent = phalange == 0 ? hands[side] : int32_t(nodes.size()) - 1;
                // Centred on the middle finger, so the five start at -0.04 to 0.04 along z.
                const float spread = phalange == 0 ? 0.02f * float(finger - 2) : 0.0f;
                nodes.push_back({parent, -1, {outward * (phalange == 0 ? 0.08f : 0.03f), 0, spread, 0}});
            }
    }

    Skeleton* skeleton = NewRecord<Skeleton>(allocator);
    AllocateArray(skeleton->m_AxesArray, kNodeCount - 1, allocator, Axes{});
    Node* nodeArray = static_cast<Node*>(allocator.Allocate(sizeof(Node) * kNodeCount, alignof(Node)));
    uint32_t* ids = static_cast<uint32_t*>(allocator.Allocate(sizeof(uint32_t) * kNodeCount, alignof(uint32_t)));
    SkeletonPose* reference = NewRecord<SkeletonPose>(allocator, 16);
    AllocateArray(reference->m_X, kNodeCount, allocator, xform{}, 16);
    for (uint32_t i = 0; i < kNodeCount; ++i)
    {
        // Axes are numbered one behind the nodes, which gives the root -1, no axes.
        nodeArray[i] = Node{nodes[i].parent, int32_t(i) - 1};
        // The nodes have no names to hash, so the ids are simply distinct numbers.
        ids[i] = 1000u + i;
        reference->m_X[i].t = nodes[i].offset;
    }
    skeleton->m_Node.Set(nodeArray);
    skeleton->m_ID.Set(ids);
    skeleton->m_NodeCount = kNodeCount;
    for (uint32_t i = 1; i < kNodeCount; ++i)
    {
        Axes& axes = skeleton->m_AxesArray[i - 1];
        axes.m_Type = 1;
        axes.m_Limit.m_Min = {-1.0f, -1.0f, -1.0f, 0.0f};
        axes.m_Limit.m_Max = {1.0f, 1.0f, 1.0f, 0.0f};
        axes.m_Length = 0.0f;
        // The first child decides the length: the chest takes the neck's 0.25, not a shoulder's
        // offset. Nodes without children, such as toes and fingertips, keep 0.
        for (uint32_t child = i + 1; child < kNodeCount; ++child)
            if (nodes[child].parent == int32_t(i))
            {
                axes.m_Length = Length(nodes[child].offset);
                break;
            }
    }

    Human* human = NewRecord<Human>(allocator, 16);
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(reference);
    // Stops before the fingers, whose bone is -1 and which are mapped through the hands instead.
    for (uint32_t i = 1; i < kBodyNodeCount; ++i)
        human->m_HumanBoneIndex[size_t(nodes[i].bone)] = int32_t(i);
    // Unmaps a bone after the loop above has mapped it. Its node stays in the chain, so without
    // the chest the neck still hangs on node 3.
    auto drop = [&](int bone) { human->m_HumanBoneIndex[size_t(bone)] = -1; };
    if (!options.chest)
        drop(kChest);
    if (!options.neck)
        drop(kNeck);
    if (!options.shoulders)
    {
        drop(kLeftShoulder);
        drop(kRightShoulder);
    }
    if (!options.eyes)
    {
        drop(kLeftEye);
        drop(kRightEye);
    }
    // Without hands no hand records are attached, though the finger nodes are still in the
    // skeleton.
    if (options.hands)
    {
        Hand* hand[2] = {NewRecord<Hand>(allocator), NewRecord<Hand>(allocator)};
        for (int side = 0; side < 2; ++side)
            for (int b = 0; b < kHandBoneCount; ++b)
                hand[side]->m_HandBoneIndex[size_t(b)] = int32_t(kBodyNodeCount) + side * kHandBoneCount + b;
        human->m_LeftHand.Set(hand[0]);
        human->m_RightHand.Set(hand[1]);
        human->m_HasLeftHand = true;
        human->m_HasRightHand = true;
    }
    return human;
}
} // namespace human_body
