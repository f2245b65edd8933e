#pragma once

#include <cstdint>
#include <vector>

class Transform;

// Transforms below an animated root are named by the CRC-32 of their path
// (the names from a child of the root down, joined by "/"), computed
// incrementally: the root's register is 0xFFFFFFFF and its hash 0; a child's
// register runs on from its parent's with "/" fed first unless the parent is
// the root; a hash is the complement of the register.
constexpr uint32_t kRootPathRegister = 0xFFFFFFFFu;
uint32_t HashChildPath(uint32_t parentRegister, const char* childName);
inline uint32_t PathHashOfRegister(uint32_t pathRegister)
{
    return ~pathRegister;
}

// A skeleton as the avatar root search reads it: nodes in order, each with
// its parent's index (-1 for none) and its ID (its path hash).
struct SkeletonNodes
{
    int count = 0;
    const int32_t* parents = nullptr;
    const uint32_t* ids = nullptr;
};

// The transform at or below start that carries the skeleton best: with
// matchHierarchy, the one under which most of the skeleton's node paths
// exist; without, the one whose children's name hashes appear most often
// among the first node-count name IDs. The first of equal scores in
// pre-order; null when nothing scores.
Transform* FindAvatarRoot(const SkeletonNodes& skeleton, const uint32_t* nameIDs, Transform& start,
                          bool matchHierarchy);
