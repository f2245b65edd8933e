#pragma once

#include "Runtime/Animation/motive/ClipConstant.h"

#include <cstdint>

// The per-controller table that turns the leaf clips of every state into
// clips: one clip slot per leaf position, numbered across the controller's
// layers and states by the leaves' index offsets. The controller side builds
// and owns it; the state machines read the leaf capacity and the clips.
namespace motive
{
struct AnimationSetClip
{
    // The slot's compiled clip; null when the clip is missing.
    const ClipMuscleConstant* m_Constant = nullptr;
};

struct AnimationSet
{
    // Twice the most clips one blend tree can blend at once, at least 2: the
    // size of every blend-tree and state-machine output.
    uint32_t m_MaxBlendedClipCount = 2;
    uint32_t m_ClipCount = 0;
    const AnimationSetClip* m_ClipArray = nullptr;
};

// The compiled clip of a slot, or null when the slot is missing or past the set's clips.
inline const ClipMuscleConstant* GetAnimationSetClip(const AnimationSet* set, uint64_t slot)
{
    if (set == nullptr || slot >= set->m_ClipCount)
        return nullptr;
    return set->m_ClipArray[slot].m_Constant;
}
} // namespace motive
