#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/Skeleton.h"

#include <cstdint>
#include <string>

// A character's rig as the state-machine animation reads it: the skeleton of
// its transform hierarchy with rest and default poses, the humanoid
// description (a human whose skeleton has no node marks a generic avatar),
// the mappings between the two skeletons, and the root-motion bone. One
// relocatable blob, owned by its avatar asset.
namespace motive
{
struct alignas(16) AvatarConstant
{
    static constexpr int kVersion = 3;

    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    // The skeleton's node identifiers, matched against transform path hashes.
    OffsetArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    // Per human skeleton node, the avatar skeleton node of the same identifier or -1.
    OffsetArray<int32_t> m_HumanSkeletonIndexArray;
    // Per avatar skeleton node, the human skeleton node that maps to it or -1.
    OffsetArray<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    OffsetArray<int32_t> m_RootMotionSkeletonIndexArray;

    static const char* GetTypeString() { return "AvatarConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(kVersion);
        TransferBlobPointer(m_AvatarSkeleton, "m_AvatarSkeleton", transfer);
        TransferBlobPointer(m_AvatarSkeletonPose, "m_AvatarSkeletonPose", transfer);
        TransferBlobPointer(m_DefaultPose, "m_DefaultPose", transfer);
        TransferBlobArray(m_SkeletonNameIDArray, "m_SkeletonNameIDArray", transfer);
        TransferBlobPointer(m_Human, "m_Human", transfer);
        TransferBlobArray(m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray", transfer);
        TransferBlobArray(m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray", transfer);
        transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
        TransferBlobPointer(m_RootMotionSkeleton, "m_RootMotionSkeleton", transfer);
        TransferBlobPointer(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose", transfer);
        TransferBlobArray(m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray", transfer);
        transfer.Align();
    }
};

// An avatar made at run time (an animator's empty avatar when it has none,
// or one for sampling a single clip): the given parts, referenced and not
// owned, with the tables from the human's nodes to the avatar's and back
// (with a human) or from the root-motion skeleton's nodes (without one, when
// a root-motion bone is given). 16-byte aligned. Null (having freed what it
// made) when the allocator runs out.
AvatarConstant* CreateAvatarConstant(Skeleton* avatarSkeleton, SkeletonPose* avatarSkeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator);
// Frees the index tables it made and the block, not the parts it references.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

// Everything the avatar's users index without a check: the three skeletons
// and the human hold together, each pose fits its skeleton, the name
// identifiers are one per node (or none), the index arrays name nodes of
// the skeletons they map into, the root-motion bone is a node or none. An
// empty text when it holds together, else what is wrong with it.
std::string ValidateAvatarConstant(const AvatarConstant& constant);

// The older stored names of the avatar constant's fields.
void RegisterAvatarConstantRenames();
} // namespace motive
