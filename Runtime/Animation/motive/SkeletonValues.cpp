/*
 * Moves transforms between a pose, with one xform per node, and a value array that stores
 * positions, rotations and scales separately. A table entry per node gives the index of each
 * channel, and a negative index means the node has no such value: reading then falls back to the
 * rest transform, and writing skips the channel.
 */
#include "Runtime/Animation/motive/SkeletonValues.h"

namespace motive
{
xform XformFromValues(const ValueArray& values, const SkeletonValueIndices& at, const xform& rest)
{
    xform x;
    // With position 4 and the other two indices -1, the translation comes from position value 4,
    // rotation and scale from rest.
    x.t = at.position >= 0 ? values.m_PositionValues[uint32_t(at.position)] : rest.t;
    x.q = at.rotation >= 0 ? values.m_QuaternionValues[uint32_t(at.rotation)] : rest.q;
    x.s = at.scale >= 0 ? values.m_ScaleValues[uint32_t(at.scale)] : rest.s;
    return x;
}

void XformToValues(const xform& x, const SkeletonValueIndices& at, ValueArray& values)
{
    if (at.position >= 0)
        values.m_PositionValues[uint32_t(at.position)] = x.t;
    if (at.rotation >= 0)
        values.m_QuaternionValues[uint32_t(at.rotation)] = x.q;
    if (at.scale >= 0)
        values.m_ScaleValues[uint32_t(at.scale)] = x.s;
}

void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const SkeletonValueIndices* table, SkeletonPose& pose, const int32_t* nodeMask,
                            uint32_t firstNode)
{
    for (uint32_t node = firstNode; node < skeleton.m_NodeCount; ++node)
    {
        // A mask entry of -1 selects the node; one with any other entry keeps the xform already in
        // the pose.
        if (nodeMask != nullptr && nodeMask[node] != -1)
            continue;
        pose.m_X[node] = XformFromValues(values, table[node], defaultPose.m_X[node]);
    }
}

void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonValueIndices* table,
                            ValueArray& values)
{
    for (uint32_t node = 0; node < skeleton.m_NodeCount; ++node)
        XformToValues(pose.m_X[node], table[node], values);
}
} // namespace motive
