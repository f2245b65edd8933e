#pragma once

#include <cstddef>
#include <cstdint>

// Per-vertex bone influences of a skinned mesh. Both records are plain data of
// fixed width (no pointers), so arrays of them may be read straight from
// stored mesh data.

// Two bones: weights, then indices.
struct alignas(8) BoneInfluence2
{
    float weight[2];
    std::int32_t boneIndex[2];
};

// Four bones: weights, then indices.
struct alignas(16) BoneInfluence
{
    float weight[4];
    std::int32_t boneIndex[4];
};

static_assert(sizeof(BoneInfluence2) == 16 && alignof(BoneInfluence2) == 8, "BoneInfluence2 is a 16-byte record");
static_assert(offsetof(BoneInfluence2, boneIndex) == 8, "BoneInfluence2 keeps the weights first");
static_assert(sizeof(BoneInfluence) == 32 && alignof(BoneInfluence) == 16, "BoneInfluence is a 32-byte record");
static_assert(offsetof(BoneInfluence, boneIndex) == 16, "BoneInfluence keeps the weights first");
