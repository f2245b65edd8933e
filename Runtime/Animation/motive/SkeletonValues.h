#pragma once

#include "Runtime/Animation/motive/Skeleton.h"
#include "Runtime/Animation/motive/ValueArray.h"

#include <cstdint>

// A skeleton pose to and from an animator's dynamic values: the animator's
// bindings give each skeleton node the values of its three channels.
namespace motive
{
// Where a skeleton node's translation, rotation and scale sit among the
// dynamic values (their indices within their kinds), -1 for a channel that
// is not animated.
struct SkeletonValueIndices
{
    int32_t position = -1;
    int32_t rotation = -1;
    int32_t scale = -1;
};

// One node's transform from the values, the rest where a channel is not animated.
xform XformFromValues(const ValueArray& values, const SkeletonValueIndices& at, const xform& rest);
// One node's animated channels written into the values.
void XformToValues(const xform& x, const SkeletonValueIndices& at, ValueArray& values);

// Fills the pose's nodes from firstNode on from the values through the
// table (one entry per node), or from the default pose for a channel that is
// not animated; with a node mask only the nodes whose entry is -1.
void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const SkeletonValueIndices* table, SkeletonPose& pose, const int32_t* nodeMask,
                            uint32_t firstNode);
// The other way: every animated channel of every node takes the pose's value.
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonValueIndices* table,
                            ValueArray& values);
} // namespace motive
