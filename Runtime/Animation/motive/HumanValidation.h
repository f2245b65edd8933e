#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/Skeleton.h"

#include <string>

// Skeletons and humans come with avatars from asset files; the pose code
// trusts their indices, so they are checked once, when the avatar is read.
// Each check answers an empty text when the record holds together, else what
// is wrong with it (for a skeleton and a pose, to follow the record's name).
namespace motive
{
// Node 0 is the only root, every other node's parent comes before it, every
// axes index names one of the skeleton's axes.
std::string ValidateSkeleton(const Skeleton& skeleton);
// A pose made for the skeleton: one transform per node.
std::string ValidateSkeletonPose(const SkeletonPose& pose, const Skeleton& skeleton);
// The human skeleton holds together and its reference pose fits it; every
// bone, phalange and collider index names a node or collider or none (-1).
std::string ValidateHuman(const Human& human);
// Whether the bones that the humanoid body computations read without a
// presence check are all there (hips, spine, head, legs, feet, arms and
// hands); a human without them is used as a generic avatar.
bool HasRequiredHumanBones(const Human& human);
// The first required bone the human lacks, or -1.
int FindMissingRequiredBone(const Human& human);
} // namespace motive
